// The match of a detail record: one statement of the reader, run for each record with the
// parameter "sequencial"; the first row's values, or none. Any failure means no match.
//
// A reading matches every detail record, so the statement is translated and prepared once, at the
// first lookup, and only reset and bound again for each record. One object serves one reading.
#pragma once

#include "platform/db/FieldType.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

class Statement;

class LocalizaItem
{
public:
    /// sql in the Oracle dialect, on the "Data_Base" database.
    explicit LocalizaItem(const QString& sql);
    ~LocalizaItem();
    LocalizaItem(const LocalizaItem&) = delete;
    LocalizaItem& operator=(const LocalizaItem&) = delete;

    std::optional<QVariantList> busca(const QVariant& sequencial);
    /// The same for a number read from the file, its row's values as numbers (none for a null),
    /// without a list made per record: they stay valid until the next lookup; null when nothing
    /// matches.
    const std::vector<std::optional<double>>* buscaNumero(double sequencial);

private:
    void prepara();
    QVariant valor(int coluna) const;
    /// valor(coluna) as a number, read without a variant when it is stored as one.
    std::optional<double> numero(int coluna) const;
    /// Binds by liga(statement, index) and, when a row comes, reads it by le(); whether one came.
    template <class Liga, class Le>
    bool procura(Liga liga, bool data, Le le);

    QString m_sql;
    /// Null until the first lookup prepares it; a failed preparation is tried again next time.
    std::unique_ptr<Statement> m_statement;
    /// The declared type of each column, read as a dataset would read it.
    std::vector<FieldType> m_tipos;
    /// Where "sequencial" is bound, and the flags that tell a date from a number for it.
    std::vector<int> m_indices;
    std::vector<int> m_indicesData;
    /// The last match's values, kept for the next one to reuse their room.
    std::vector<QVariant> m_valores;
    std::vector<std::optional<double>> m_numeros;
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
