// The data-bound edit and text that windows lay out field by field, and the row and search button they
// sit in. Made in one place so every window builds them the same way and a change to how they look
// reaches all of them.
#pragma once

#include <QFrame>
#include <QString>

#include <initializer_list>

class DataSource;
class DBEdit;
class DBText;
class SpeedButton;

/// An edit of field campo of ds, largura pixels wide.
DBEdit* novoDBEdit(DataSource* ds, const char* campo, int largura);

/// A read-only text of field campo of ds, at least largura pixels wide (0: as wide as its text), framed
/// like an edit unless moldura says otherwise.
DBText* novoDBText(DataSource* ds, const char* campo, int largura = 0, QFrame::Shape moldura = QFrame::StyledPanel);

/// The widgets side by side, espaco pixels apart, kept to the left of their row.
QWidget* linhaDeControles(std::initializer_list<QWidget*> widgets, int espaco = 4);

/// The "..." search button beside a box: 24 pixels wide, altura high, with its hint when given.
SpeedButton* botaoDePesquisa(const QString& dica = QString(), int altura = 22);
