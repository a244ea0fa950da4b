// The data-bound edit and text that windows lay out field by field. Made in one place so every window
// binds them the same way and a change to how a bound field looks reaches all of them.
#pragma once

#include <QFrame>

class DataSource;
class DBEdit;
class DBText;

/// An edit of field campo of ds, largura pixels wide.
DBEdit* novoDBEdit(DataSource* ds, const char* campo, int largura);

/// A read-only text of field campo of ds, at least largura pixels wide (0: as wide as its text), framed
/// like an edit unless moldura says otherwise.
DBText* novoDBText(DataSource* ds, const char* campo, int largura = 0, QFrame::Shape moldura = QFrame::StyledPanel);
