// A value chosen in the search dialog whose caller writes the whole statement: the set-up every
// search button of a detail dialog makes, in one place.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class Query;
class QWidget;

/// Shows the shared search dialog (or, while the host made none, one of its own parented to dono) over
/// sql, with the word-search panel when palavra. The chosen row's column resultado (1-based), null when
/// cancelled. parametros, when given, binds the statement's other parameters once its text is set.
QVariant EscolhePesquisaGlobal(QWidget* dono, const QString& sql, bool palavra, int resultado,
                               const std::function<void(Query&)>& parametros = {});
