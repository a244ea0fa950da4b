// What the demo steps share: printing a query's rows and acting on the next modal window as a person.
#pragma once

#include <QTextStream>

#include <functional>

class QWidget;
struct sqlite3;

namespace DemoApoio {

/// Prints titulo, then every row of sql, its columns separated by tabs.
void imprime(sqlite3* db, QTextStream& out, const char* titulo, const char* sql);

/// Acts once on the next modal window (the one qual accepts, when given), as the user would; the
/// action closes it.
void quandoModal(std::function<void(QWidget*)> acao, std::function<bool(QWidget*)> qual = {});

} // namespace DemoApoio
