// What the paid tab needs of an offsetting.
#pragma once

#include <QString>
#include <QVariant>

/// The payment transaction of a paid-list row of origin 'LTP': the row's key for kinds 'T' and 'CD'
/// (a transaction row), else the transaction of the payment the row names.
QVariant TransacaoDaCompensacao(const QString& tipo, const QVariant& idPagamentoFatura);
