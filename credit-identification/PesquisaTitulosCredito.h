// The statement of the title search of a credit's titles tab: the open, approved titles, restricted by
// the credit's client (C) or, for an undefined credit, by the client of its first identified title (F)
// to that client, its network (clients sharing a head-office CNPJ) and the titles they assign.
#pragma once

#include <QString>
#include <QVariantMap>

struct PesquisaTitulosCredito
{
    QString sql;
    /// C and F, bound (never written into the text).
    QVariantMap params;
};

/// adiantamento: the credit's type is "A"; cliente: the trimmed client edit (empty: none);
/// primeiraIdentificacao: CLIENTE_PRIMEIRA_IDENTIFICACAO (0 when empty).
PesquisaTitulosCredito MontaPesquisaTitulosCredito(bool adiantamento, const QString& cliente, qint64 primeiraIdentificacao);
