/*
 * Drives a payment file from header to trailer: write() walks the batches, writeBatch() reopens
 * the items of each one, and the derived class writes their segments through writeItem(). The
 * records print their counters and totals from m_ctx, so a value must be set before the put that
 * uses it and reset only afterwards. m_senha counts the records of the file alongside.
 */
#include "remittance/Cnab240WriterBase.h"

#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"

// Both name the same two parameters and differ only in order. writeBatch searches the text for
// :FINALIDADE_DOC, so the names must match those it binds.
const QStringList Cnab240WriterBase::kFiltroModalidadeFinalidade = {
    QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "),
    QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ")};
const QStringList Cnab240WriterBase::kFiltroFinalidadeModalidade = {
    QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC"),
    QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};

Cnab240WriterBase::Cnab240WriterBase(RemittanceRun& run, const Moldura& moldura)
    : RemittanceWriter(run),
      m_headerArquivo(moldura.headerArquivo),
      m_headerLote(moldura.headerLote),
      m_trailerLote(moldura.trailerLote),
      m_trailerArquivo(moldura.trailerArquivo)
{
}

void Cnab240WriterBase::write()
{
    TF_Enviar_Pagamento_Banco& j = m_run.janela();
    preparaArquivo();
    // Starts at 1 to count the batch trailer in advance. With the header and three segments it
    // reaches 5 by the time the trailer is written.
    m_ctx[Num::QtdeRegistrosLote] = 1;
    m_ctx[Num::ValorLote] = 0;
    Query& lote = *j.Q_Lote;
    lote.Close();
    lote.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
        .setAsFloat(j.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsFloat());
    lote.Open();
    aposAbrirLotes(lote);
    for (lote.First(); !lote.Eof(); lote.Next()) {
        // The flag allows a derived class to write the header earlier, from aposAbrirLotes for
        // example, without a second one appearing here.
        if (!m_headerArquivoEscrito)
            escreveHeaderArquivo();
        writeBatch(lote);
    }
    // Raised before the put so that the file trailer includes itself in the count it prints.
    m_senha.QtdeEnviar += 1;
    m_senha.QtdeGerada += 1;
    m_ctx[Num::QtdeEnviar] = m_senha.QtdeEnviar;
    put(m_trailerArquivo);
}

void Cnab240WriterBase::escreveHeaderArquivo()
{
    put(m_headerArquivo);
    m_senha.QtdeGerada += 1;
    m_senha.QtdeEnviar += 1;
    m_headerArquivoEscrito = true;
}

void Cnab240WriterBase::iniciaLote(Query& /*lote*/)
{
    put(m_headerLote);
    m_ctx[Num::QtdeRegistrosLote] += 1;
    m_senha.QtdeGerada += 1;
    m_senha.QtdeEnviar += 1;
}

void Cnab240WriterBase::writeBatch(Query& lote)
{
    iniciaLote(lote);

    const QString modalidade = lote.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
    const QString finalidade = lote.FieldByName(QStringLiteral("FINALIDADE_DOC")).AsString();
    const QStringList filtro = filtroDoLote(modalidade);
    const bool comFinalidade = filtro.join(QLatin1Char(' ')).contains(QLatin1String(":FINALIDADE_DOC"));
    m_run.abreItens(filtro, [&](Query& q) {
        q.ParamByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setAsString(modalidade);
        if (comFinalidade)
            q.ParamByName(QStringLiteral("FINALIDADE_DOC")).setAsString(finalidade);
    });
    Query& itens = *m_run.janela().Q_Arquivo;
    // With the flag set and no items, the record number keeps its value from the previous batch
    // instead of going back to 0.
    if (!m_numeraSoLoteComItens || !itens.IsEmpty()) {
        m_ctx[Num::RegistroLote] = 0;
        for (itens.First(); !itens.Eof(); itens.Next())
            writeItem(modalidade);
    }

    put(trailerLote(modalidade));
    m_senha.QtdeEnviar += 1;
    m_senha.QtdeGerada += 1;
    m_ctx[Num::QtdeRegistrosLote] = 1;
    m_ctx[Num::ValorLote] = 0;
}

void Cnab240WriterBase::contaSegmento()
{
    m_ctx[Num::QtdeRegistrosLote] += 1;
    m_state.QtdeDetalhes += 1;
    m_senha.QtdeEnviar += 1;
}

void Cnab240WriterBase::segmentoSeguinte()
{
    contaSegmento();
    m_ctx[Num::RegistroLote] += 1;
}

// Counts the previous segment, so the last one of an item is left for writeItem to count with
// contaSegmento or segmentoSeguinte.
void Cnab240WriterBase::next(const RecordFormatter& record)
{
    segmentoSeguinte();
    put(record);
}

// Only items of TIPO "D" get charges and deductions; for others the nominal value equals the
// gross. The nominal value undoes both: gross 1000, charges 20 and deductions 50 give 1000 - 20 +
// 50 = 1030.
void Cnab240WriterBase::valoresPadrao()
{
    const auto value = [&](const char* name) { return m_run.item(name).AsFloat(); };
    const double valor = value("VALOR_BRUTO");
    double acrescimos = 0;
    double deducoes = 0;
    if (m_run.item("TIPO").AsString() == QLatin1String("D")) {
        acrescimos = value("DESPESAS") + value("TAXA_BOLETO") + value("VALOR_MORA") + value("MULTA");
        deducoes = value("ABATIMENTO");
        // A limit date equal to the payment date still earns the discount. Type "P" is a
        // percentage of the gross value: 5 on 1000 deducts 50.
        if (dateOf(m_run.item("DATA_DESCONTO1")) >= m_dataPagamento)
            deducoes += m_run.item("TIPO_DESCONTO").AsString() == QLatin1String("P")
                            ? valor * value("DESCONTO") / 100.0
                            : value("DESCONTO");
        const QDate vencimento = dateOf(m_run.item("DATA_VENCIMENTO_ORIGINAL"));
        // The daily discount is multiplied by the days from today to the due date: 2.00 a day,
        // three days ahead, deducts 6.00.
        if (vencimento >= m_dataPagamento && m_hoje < vencimento)
            deducoes += value("DESCONTO_DIARIO") * static_cast<double>(m_hoje.daysTo(vencimento));
    }
    m_ctx[Num::Valor] = valor;
    m_ctx[Num::Acrescimos] = acrescimos;
    m_ctx[Num::Deducoes] = deducoes;
    m_ctx[Num::ValorNominal] = valor - acrescimos + deducoes;
    m_ctx[Num::MoraOutras] = value("VALOR_MORA") + value("VALOR_OUTRAS_ENTIDADES");
}
