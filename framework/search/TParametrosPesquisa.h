// What the caller of the multi-select search dialog fills before Open.
#pragma once

#include "framework/search/pgStyle.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

struct TParametrosPesquisa
{
    QString Sql;
    /// The data column returned, 1-based among the data columns (the check-box column not counted).
    QVariant ResultField = 1;
    /// 1-based entry of the column list.
    QVariant DefaultField = 2;
    /// 1-based entry of the operator list (3 is "Contendo").
    QVariant DefaultOperator = 3;
    /// Upper-case name of the active-flag column; empty for none.
    QString nomeCampoAtivo;
    /// Kept for callers; the dialog always shows its search bar.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    /// Values of the statement's own parameters.
    QVariantMap Params;
};
