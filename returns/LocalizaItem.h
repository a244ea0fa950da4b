// The match of a detail record: one statement of the reader, run for each record with the
// parameter "sequencial"; the first row's values, or none. Any failure means no match.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

class Query;

class LocalizaItem
{
public:
    /// sql in the Oracle dialect, on the "Data_Base" database.
    explicit LocalizaItem(const QString& sql);
    ~LocalizaItem();

    std::optional<QVariantList> busca(const QVariant& sequencial);

private:
    std::unique_ptr<Query> m_query;
};

/// The statements of the readers, with their program tags.
namespace SqlRetorno {
/// rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade of an unsettled item.
QString itemEletronico(const char* tag);
/// rownum, id_item_pagamento_transf of an unsettled transfer.
QString transferencia(const char* tag);
/// rownum, id_titulo_pagar_modalidade of an unsettled item.
QString modalidadeItem(const char* tag);
/// rownum, id_titulo_pagar_modalidade of the modality with a tracking code.
QString rastreamento(const char* tag);
} // namespace SqlRetorno
