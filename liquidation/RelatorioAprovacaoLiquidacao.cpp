/*
 * Turns the approved cancellations of one liquidation into PDFs and writes each back to its
 * approval row. Grava drives the work: it opens Q_TitulosWF for the whole transaction to get the
 * list, then opens it again with one approval key for each row. That narrowed query feeds
 * ppRelatorio, whose export goes to a temporary file that is read back and bound to the UPDATE.
 * The query must stay open and alive while its report is in use, because the report works on a
 * plain pointer to it.
 */
#include "liquidation/RelatorioAprovacaoLiquidacao.h"

#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLabel.h"

#include <QFile>
#include <QVariant>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace RelatorioAprovacaoLiquidacao {

namespace {

// Factor from the title's currency to the liquidation's, at today's date, so the converted amounts
// depend on the day the report runs. With no first foreign currency configured it is 1. Otherwise
// a title in either configured foreign currency converts from its own, and any other title from
// the national one: with foreign 5 and 7, a title in 7 converts from 7, a title in 3 from the
// national currency. It relies on the aliases K, T and L of the query below. VALOR and the
// approval row's own amounts are printed without it.
#define KORVA_CONVERTE                                                                                                  \
    "DECODE(K.MOEDA_ESTRANGEIRA1, NULL, 1, KORVA_FIN.CONVERSAO_MOEDAS(DECODE(T.CODIGO_INDICE, K.MOEDA_ESTRANGEIRA1, "   \
    "T.CODIGO_INDICE, K.MOEDA_ESTRANGEIRA2, T.CODIGO_INDICE, K.MOEDA_NACIONAL), L.CODIGO_INDICE, TRUNC(SYSDATE), 'R'))"
// somente cancelamentos
constexpr auto kTitulosWF =
    "SELECT /*PRG #6025*/ WF.ID_RECEBIMENTO_FATURA_WF SEQUENCIAL_RECEBIMENTO_FAT_WF, TR.ID_TRANSACAO_TITULO_RECEBER,\n"
    "       TO_CHAR(L.DATA, 'DD/MM/YYYY HH24:MI:SS') DATA_TRANSACAO, TO_CHAR(L.DATA_BAIXA, 'DD/MM/YYYY HH24:MI:SS') DATA_LIQUIDACAO,\n"
    "       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.CODIGO_CLIENTE, T.VALOR,\n"
    "       WF.USUARIO, WF.ACRESCIMO, WF.DESCONTO, WF.NUMERO_FATURA, WF.NUMERO_COMPROVANTE_RETENCAO, WF.VALOR_BRUTO,\n"
    "       WF.VALOR_LIQUIDO, WF.CODIGO_TIPO_BAIXA, WF.OBSERVACAO, WF.DATA DATA_WF,\n"
    "       EL.RAZAO_SOCIAL DESCRICAO_LOCAL, E.RAZAO_SOCIAL DESCRICAO_EMPRESA, C.RAZAO_SOCIAL DESCRICAO_CLIENTE,\n"
    "       I.DESCRICAO DESCRICAO_MOEDA, B.DESCRICAO DESCRICAO_TIPO_BAIXA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
    "       BC.NOME DESCRICAO_BANCO, CC.NOME_CONTA DESCRICAO_CONTA,\n"
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) * " KORVA_CONVERTE " VALOR_ABERTO,\n"
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) * " KORVA_CONVERTE " VALOR_ATUALIZADO,\n"
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL(T.SEQUENCIAL_TITULO_RECEBER) * " KORVA_CONVERTE " VALOR_LIQUIDADO\n"
    "  FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER TR, KORVA_FIN.TRANSACAO_LIQUIDACAO L, KORVA_FIN.TITULO_RECEBER T,\n"
    "       KORVA_GER.RECEBIMENTO_FATURA_WF WF, KORVA_FIN.TIPO_BAIXA B, KORVA.CONFIG_KORVA K, KORVA_FIS.EMPRESA EL,\n"
    "       KORVA_FIS.EMPRESA E, KORVA_FIN.CLIENTE C, KORVA_FIN.INDICE I, KORVA_FIN.ESPECIE_COBRANCA EC, KORVA_FIN.BANCO BC,\n"
    "       KORVA_FIN.CONTA_CORRENTE CC\n"
    " WHERE TR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao\n"
    "   AND L.ID_TRANSACAO_LIQUIDACAO = TR.ID_TRANSACAO_LIQUIDACAO\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
    "   AND WF.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "   AND B.CODIGO_TIPO_BAIXA = WF.CODIGO_TIPO_BAIXA\n"
    "   AND B.TIPO = 'N'\n"
    "   AND EL.CODIGO_EMPRESA(+) = T.CODIGO_EMPRESA_LOCAL\n"
    "   AND E.CODIGO_EMPRESA(+) = T.CODIGO_EMPRESA\n"
    "   AND C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE\n"
    "   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE\n"
    "   AND EC.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA\n"
    "   AND BC.CODIGO_BANCO(+) = T.CODIGO_BANCO\n"
    "   AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = T.SEQUENCIAL_CONTA_CORRENTE\n"
    "   AND (:sequencial_recebimento_fat_wf IS NULL OR WF.ID_RECEBIMENTO_FATURA_WF = :sequencial_recebimento_fat_wf)\n"
    " ORDER BY TR.ID_TRANSACAO_TITULO_RECEBER";
#undef KORVA_CONVERTE
// The key is the same column that the query above returns under the alias
// SEQUENCIAL_RECEBIMENTO_FAT_WF.
constexpr auto kGrava = "UPDATE KORVA_GER.RECEBIMENTO_FATURA_WF SET RELATORIO_LIQUIDACAO = :RELATORIO_LIQUIDACAO "
                        "WHERE ID_RECEBIMENTO_FATURA_WF = :SEQUENCIAL_RECEBIMENTO_FAT_WF";

/// Caption and value side by side; the value is a field of the dataset.
void par(ReportBand* b, Query& q, double x, double y, const QString& rotulo, const char* campo, double largura = 60)
{
    // The caption takes 30 units and the value starts right after it. With the default width a
    // pair spans 90, so pairs at x = 0 and x = 95 share a line without touching; a wider value
    // needs the line to itself.
    b->addLabel(x, y, 30, 4.5, rotulo);
    b->addDBText(x + 30, y, largura, 4.5, &q, QLatin1String(campo));
}

} // namespace

// Titles without an approval row drop out through the inner joins, while a missing bank, account,
// customer or company only leaves its description null. The configuration table is joined without
// a condition, so it must hold exactly one row: none would empty the result, two would double it.
std::unique_ptr<Query> Q_TitulosWF(double idTransacao, const QVariant& aprovacao)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->Name = u"Q_TitulosWF"_s;
    q->SQL.setText(QString::fromUtf8(kTitulosWF));
    q->ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(idTransacao);
    // A null key makes the IS NULL half of the condition true and lets every approval row of the
    // transaction through.
    q->ParamByName(u"sequencial_recebimento_fat_wf"_s).setValue(aprovacao);
    q->Open();
    // Runs after Open because it works on the fields of the result. The names must match the
    // aliases in the SELECT; a new amount column needs an entry here to print with two decimals,
    // such as 0.00 for zero.
    for (const char* nome : {"VALOR", "VALOR_ATUALIZADO", "VALOR_LIQUIDADO", "VALOR_ABERTO", "ACRESCIMO", "DESCONTO", "VALOR_BRUTO",
                             "VALOR_LIQUIDO"}) {
        Field& f = q->FieldByName(QLatin1String(nome));
        f.DataType = FieldType::Float;
        f.DisplayFormat = u"##,###,##0.00"_s;
    }
    return q;
}

std::unique_ptr<Report> ppRelatorio(Query& q)
{
    auto r = std::make_unique<Report>();
    r->Name = u"ppRelatorio"_s;
    r->Title = u"Liquidação por Cancelamento - Receber"_s;
    r->DataSet = &q;
    ReportBand* cab = r->addBand(BandType::PageHeader, 62);
    ReportLabel* titulo = cab->addLabel(0, 0, 190, 7, r->Title);
    titulo->Font.setBold(true);
    titulo->Font.setPointSizeF(titulo->Font.pointSizeF() + 3);
    // Rows in this band are 5 units apart and 4.5 high. The last one, at 54, ends at 58.5 of the
    // band's 62, so a further row needs a taller band.
    par(cab, q, 0, 9, u"Empresa:"_s, "DESCRICAO_EMPRESA", 150);
    par(cab, q, 0, 14, u"Cliente:"_s, "DESCRICAO_CLIENTE", 150);
    par(cab, q, 0, 19, u"Emissão:"_s, "DATA_EMISSAO");
    par(cab, q, 95, 19, u"Vencimento:"_s, "DATA_VENCIMENTO");
    par(cab, q, 0, 24, u"Moeda:"_s, "DESCRICAO_MOEDA");
    par(cab, q, 95, 24, u"Chave::"_s, "SEQUENCIAL_TITULO_RECEBER");
    par(cab, q, 0, 29, u"Número:"_s, "NUMERO_TITULO");
    par(cab, q, 95, 29, u"Local::"_s, "DESCRICAO_LOCAL");
    par(cab, q, 0, 34, u"Valor Original:"_s, "VALOR");
    par(cab, q, 95, 34, u"Atualizado:"_s, "VALOR_ATUALIZADO");
    par(cab, q, 0, 39, u"Liquidado:"_s, "VALOR_LIQUIDADO");
    par(cab, q, 95, 39, u"Em Aberto:"_s, "VALOR_ABERTO");
    par(cab, q, 0, 44, u"Espécie Cobrança:"_s, "DESCRICAO_ESPECIE_COBRANCA");
    par(cab, q, 0, 49, u"Banco:"_s, "DESCRICAO_BANCO");
    par(cab, q, 0, 54, u"Conta Corrente:"_s, "DESCRICAO_CONTA");

    // Grouping needs equal keys on adjacent rows, which the query's ORDER BY on this same column
    // provides. A title with two approval rows gives two details under one heading.
    ReportBand* grupo = r->addGroupHeader(6, u"ID_TRANSACAO_TITULO_RECEBER"_s);
    grupo->addLabel(0, 0, 60, 5, u" Dados da Baixa "_s);
    ReportBand* d = r->addBand(BandType::Detail, 42);
    // Two captions here read "Data:". This one is the liquidation's DATA, the one beside the user
    // its DATA_BAIXA; both arrive as text already formatted with the time.
    par(d, q, 0, 0, u"Data:"_s, "DATA_TRANSACAO");
    par(d, q, 95, 0, u"Tipo de Baixa:"_s, "DESCRICAO_TIPO_BAIXA");
    par(d, q, 0, 5, u"Moeda:"_s, "DESCRICAO_MOEDA");
    par(d, q, 95, 5, u"Documento:"_s, "NUMERO_FATURA");
    par(d, q, 0, 10, u"Usuário:"_s, "USUARIO");
    par(d, q, 95, 10, u"Data:"_s, "DATA_LIQUIDACAO");
    par(d, q, 0, 15, u"Valor Bruto:"_s, "VALOR_BRUTO");
    par(d, q, 95, 15, u"Acréscimos:"_s, "ACRESCIMO");
    par(d, q, 0, 20, u"Descontos:"_s, "DESCONTO");
    par(d, q, 95, 20, u"Valor Líquido:"_s, "VALOR_LIQUIDO");
    par(d, q, 0, 25, u"Observações:"_s, "OBSERVACAO", 155);

    ReportBand* rodape = r->addBand(BandType::PageFooter, 8);
    rodape->addLabel(0, 0, 40, 5, u"TOLVARIN Software"_s);
    rodape->addSysData(ReportSysData::Kind::DateTime, 45, 0, 55, 5, u"Emissão "_s);
    rodape->addSysData(ReportSysData::Kind::PageNumber, 105, 0, 20, 5);
    rodape->addLabel(130, 0, 20, 5, u"Usuário"_s);
    // The user shown is the one recorded in the approval row, not whoever runs the report.
    rodape->addDBText(150, 0, 40, 5, &q, u"USUARIO"_s);
    return r;
}

void Grava(double idTransacao)
{
    // With no approval rows the loop below does not run and nothing is written.
    const std::unique_ptr<Query> titulos = Q_TitulosWF(idTransacao);
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw KorvaError(u"Não foi possível criar a pasta temporária do relatório de aprovação."_s);
    for (titulos->First(); !titulos->Eof(); titulos->Next()) {
        const QString arquivo = pasta.filePath(u"RELATORIO_LIQUIDACAO"_s + titulos->FieldByName(u"NUMERO_TITULO"_s).AsString()
                                               + u".PDF"_s);
        struct Remove
        {
            QString caminho;
            // Runs at the end of each pass and also when something throws. Two rows with the same
            // title number can therefore use the same path in turn.
            ~Remove() { QFile::remove(caminho); }
        } remove{arquivo};
        // One title per file: the report reads its own copy of the current row.
        const QVariant aprovacao = titulos->FieldByName(u"SEQUENCIAL_RECEBIMENTO_FAT_WF"_s).Value();
        // Handing over the outer query instead would put all its rows in each PDF and tie the
        // report to the cursor this loop advances.
        const std::unique_ptr<Query> linha = Q_TitulosWF(idTransacao, aprovacao);
        ppRelatorio(*linha)->ExportToPdf(arquivo);
        QFile f(arquivo);
        // A file that cannot be opened stops the whole run: rows of earlier passes have already
        // been updated, later ones are not reached.
        if (!f.open(QIODevice::ReadOnly))
            throw KorvaError(u"Relatório de aprovação não gerado: "_s + arquivo);
        const QByteArray pdf = f.readAll();
        f.close();
        // The outer query does not select the column written here, so updating during the walk
        // leaves the values it reads unaffected.
        Query grava(&DataBase());
        grava.SQL.setText(QString::fromUtf8(kGrava));
        grava.ParamByName(u"RELATORIO_LIQUIDACAO"_s).setValue(pdf);
        grava.ParamByName(u"SEQUENCIAL_RECEBIMENTO_FAT_WF"_s).setValue(aprovacao);
        grava.ExecSQL();
    }
}

} // namespace RelatorioAprovacaoLiquidacao
