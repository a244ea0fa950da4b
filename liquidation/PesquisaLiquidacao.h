// The search dialog as the liquidation editor and its panels use it.
#pragma once

#include <QVariant>

#include <functional>

class Query;
class QWidget;

/// Opens the global search over sql (prepara, when given, sets its parameters) and returns the chosen
/// row's column resultado (1-based), or null when nothing was chosen.
QVariant PesquisaLiquidacao(QWidget* dono, const QString& sql, int resultado, const std::function<void(Query&)>& prepara = {},
                            bool buscaPalavra = true);
