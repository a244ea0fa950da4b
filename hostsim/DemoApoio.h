// What the demo steps share: printing a query's rows and acting on the next modal window as a person.
#pragma once

#include <QTextStream>

#include <functional>
#include <initializer_list>

class KorvaLibrary;
class QWidget;
struct sqlite3;

namespace DemoApoio {

/// Prints titulo, then every row of sql, its columns separated by tabs.
void imprime(sqlite3* db, QTextStream& out, const char* titulo, const char* sql);

/// Acts once on the next modal window (the one qual accepts, when given), as the user would; the
/// action closes it.
void quandoModal(std::function<void(QWidget*)> acao, std::function<bool(QWidget*)> qual = {});

/// Draws each named window through the library's registry into pasta/NOME.png and prints where; false
/// when any was not drawn. recuo goes before each printed line.
bool desenhaJanelas(const KorvaLibrary& library, const QString& pasta, std::initializer_list<const char*> nomes,
                    QTextStream& out, const char* recuo = "");

} // namespace DemoApoio
