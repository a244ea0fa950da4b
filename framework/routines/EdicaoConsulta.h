// Editing a query's statement (optional blocks, text replacement) and reading its row state.
//
// An optional block is statement text between two markers, named by letters, digits, "-" and "_":
//   active:   /*NAME(I)*/ ... :PARAM ... /*NAME(F)*/
//   inactive: /*NAME(R) ... ::PARAM ... NAME(R)*/
// The inactive form is one comment whose doubled colons are no parameters of the statement.
// Statements are written in the active form; a block must not contain "*/" itself.
#pragma once

#include <QString>
#include <QStringList>

class DataSet;
class Query;

/// Switches every occurrence of each named block to the active (ativar) or the inactive form and
/// stores the text back, so that the query re-reads its parameters. A block already in the
/// requested form is left as it is.
void AtivaBlocosSQL(Query& consulta, const QStringList& blocos, bool ativar);
/// Replaces antigo by novo in each line of the statement (a text spanning two lines is not found).
void SubstituiSQL(Query& consulta, const QString& antigo, const QString& novo);
/// Every occurrence of antigo replaced by novo, left to right, never re-scanning a replacement;
/// case-sensitive; an empty antigo leaves the text unchanged.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
/// Whether the current row holds a change: false for a missing or closed dataset or one without a
/// current row. In edit state a field counts when the text of its value differs from the text of
/// its old value, in insert state when it is not null; a blob counts when its bytes changed.
bool RegistroAlterado(const DataSet* consulta);
