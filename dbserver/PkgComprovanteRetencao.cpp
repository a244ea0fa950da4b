// KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA: the IVA retention receipt of a write-off (companies of
// country 5860), and KORVA.EXTENSO_ESPANHOL, the amount in Spanish words it prints.
//
// Where the amounts come from: KORVA_FIS.RETENCAO_IVA_TITULO, one row per IVA rate of a payable
// title (see 96_recibo_retencao.sql): VALOR_GRAVADO is the title's amount taxed at ALIQUOTA_IVA (5 or
// 10 %, IVA included) and VALOR the retention withheld on it.
//
// VALOR_LIQUIDACAO_RETENCAO (p_id_transacao, p_data_base): the retention of the session's working
//   lines of the transaction (KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR), each title's rounded to the cent
//   as the lines show it; 0 without lines. The date is not used: a retention does not change with it.
// GERAR_COMPROVANTE_RETENCAO_IVA (p_id_transacao_pagamento, p_codigo_fornecedor, p_data_base): fills
//   every receipt related to the transaction (KORVA_FIS.RELACIONAMENTO_COMPROVANTE) over the titles
//   posted (KORVA_FIN.TRANSACAO_TITULO_PAGAR) by all the transactions related to that receipt:
//   VALOR_RETENCAO5 and VALOR_RETENCAO10 (the retentions at each rate), VALOR_TOTAL_RETENCAO (every
//   retention row), VALOR_TOTAL_TRANSACAO (the taxed amounts), IVA_INCLUIDO (the IVA inside them:
//   amount × rate / (100 + rate), per row to the cent), the transaction's company and write-off date
//   (DATA_PAGAMENTO_FATURA), the transaction when the receipt names none and the supplier when one is
//   given (not 0). A transaction without a related receipt changes nothing. In the caller's
//   transaction.
// RETORNA_TITULOS_COMPROVANTE (receipt): the numbers of the titles its transactions posted, in order,
//   separated by ", ".
// KORVA.EXTENSO_ESPANHOL (valor, codigo_indice): valor in Spanish words in the currency of the index
//   (its CIFRA: framework/text/ExtensoEspanhol.h); null for a null amount.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "framework/text/ExtensoEspanhol.h"

using namespace RoutineArgs;

namespace {

QVariant valorLiquidacaoRetencao(RoutineContext& ctx, QVariantList& args)
{
    double total = 0;
    for (const QVariantList& r : ctx.rows(R"(SELECT (SELECT SUM(r.VALOR) FROM "KORVA_FIS.RETENCAO_IVA_TITULO" r
                                                      WHERE r.SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR)
                                               FROM "KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR" t
                                              WHERE t.ID_TRANSACAO_PAGAMENTO = ?1 AND t.SEQUENCIAL_TITULO_PAGAR > 0)",
                                          {integer(args[0])}))
        total += money(number(r[0]));
    return money(total);
}

// The transactions a receipt covers: those related to it and the one it names.
constexpr auto kTransacoesDoComprovante = R"(SELECT ID_TRANSACAO_PAGAMENTO FROM "KORVA_FIS.RELACIONAMENTO_COMPROVANTE"
                                              WHERE ID_COMPROVANTE_RETENCAO = ?1
                                             UNION
                                             SELECT ID_TRANSACAO_PAGAMENTO FROM "KORVA_FIS.COMPROVANTE_RETENCAO_IVA"
                                              WHERE ID_RELACIONAMENTO_RETENCAO_IVA = ?1 AND ID_TRANSACAO_PAGAMENTO IS NOT NULL)";

QString titulosDoComprovante()
{
    return QStringLiteral(R"(SELECT DISTINCT l.SEQUENCIAL_TITULO_PAGAR FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR" l
                              WHERE l.ID_TRANSACAO_PAGAMENTO IN (%1))")
        .arg(QLatin1String(kTransacoesDoComprovante));
}

QVariant gerarComprovanteRetencaoIva(RoutineContext& ctx, QVariantList& args)
{
    const qint64 transacao = integer(args[0]);
    const qint64 fornecedor = integer(args[1]);
    const auto cab = ctx.rows(R"(SELECT CODIGO_EMPRESA, DATA_BAIXA FROM "KORVA_FIN.TRANSACAO_PAGAMENTO"
                                  WHERE ID_TRANSACAO_PAGAMENTO = ?1)",
                              {transacao});
    const QVariant empresa = cab.isEmpty() ? QVariant() : cab.first()[0];
    const QVariant dataBaixa = cab.isEmpty() ? QVariant() : cab.first()[1];
    const QByteArray retencoes = QStringLiteral(R"(SELECT ALIQUOTA_IVA, VALOR_GRAVADO, VALOR FROM "KORVA_FIS.RETENCAO_IVA_TITULO"
                                                    WHERE SEQUENCIAL_TITULO_PAGAR IN (%1))")
                                     .arg(titulosDoComprovante())
                                     .toUtf8();
    for (const QVariantList& c : ctx.rows(R"(SELECT DISTINCT ID_COMPROVANTE_RETENCAO FROM "KORVA_FIS.RELACIONAMENTO_COMPROVANTE"
                                              WHERE ID_TRANSACAO_PAGAMENTO = ?1)",
                                          {transacao})) {
        const qint64 comprovante = integer(c[0]);
        double r5 = 0, r10 = 0, total = 0, gravado = 0, iva = 0;
        for (const QVariantList& r : ctx.rows(retencoes.constData(), {comprovante})) {
            const double aliquota = number(r[0]);
            const double valor = number(r[2]);
            total += valor;
            if (aliquota == 5)
                r5 += valor;
            else if (aliquota == 10)
                r10 += valor;
            gravado += number(r[1]);
            if (aliquota > 0)
                iva += money(number(r[1]) * aliquota / (100 + aliquota));
        }
        ctx.exec(R"(UPDATE "KORVA_FIS.COMPROVANTE_RETENCAO_IVA"
                       SET ID_TRANSACAO_PAGAMENTO = COALESCE(ID_TRANSACAO_PAGAMENTO, ?2),
                           CODIGO_FORNECEDOR = COALESCE(?3, CODIGO_FORNECEDOR), CODIGO_EMPRESA = ?4,
                           DATA_PAGAMENTO_FATURA = ?5, VALOR_RETENCAO5 = ?6, VALOR_RETENCAO10 = ?7,
                           VALOR_TOTAL_RETENCAO = ?8, VALOR_TOTAL_TRANSACAO = ?9, IVA_INCLUIDO = ?10
                     WHERE ID_RELACIONAMENTO_RETENCAO_IVA = ?1)",
                 {comprovante, transacao, fornecedor != 0 ? QVariant(fornecedor) : QVariant(), empresa, dataBaixa,
                  money(r5), money(r10), money(total), money(gravado), money(iva)});
    }
    return {};
}

QVariant retornaTitulosComprovante(RoutineContext& ctx, QVariantList& args)
{
    const QByteArray sql = QStringLiteral(R"(SELECT t.NUMERO_TITULO FROM "KORVA_FIN.TITULO_PAGAR" t
                                              WHERE t.SEQUENCIAL_TITULO_PAGAR IN (%1)
                                              ORDER BY t.NUMERO_TITULO, t.SEQUENCIAL_TITULO_PAGAR)")
                               .arg(titulosDoComprovante())
                               .toUtf8();
    QStringList numeros;
    for (const QVariantList& r : ctx.rows(sql.constData(), {integer(args[0])}))
        numeros << text(r[0]).trimmed();
    return numeros.join(QStringLiteral(", "));
}

QVariant extensoEspanhol(RoutineContext& ctx, QVariantList& args)
{
    if (isNull(args[0]))
        return {};
    const QVariant cifra = args.size() > 1 && !isNull(args[1])
                               ? ctx.scalar(R"(SELECT CIFRA FROM "KORVA_FIN.INDICE" WHERE CODIGO_INDICE = ?1)", {integer(args[1])})
                               : QVariant();
    return ExtensoEspanhol(number(args[0]), MoedaEspanhol(text(cifra)));
}

} // namespace

const RoutineTable kPkgComprovanteRetencao = {
    {.name = "KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.VALOR_LIQUIDACAO_RETENCAO", .minArgs = 1, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &valorLiquidacaoRetencao},
    {.name = "KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.GERAR_COMPROVANTE_RETENCAO_IVA", .minArgs = 1, .maxArgs = 3,
     .kind = RoutineKind::Procedure, .impl = &gerarComprovanteRetencaoIva},
    {.name = "KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &retornaTitulosComprovante},
    {.name = "KORVA.EXTENSO_ESPANHOL", .minArgs = 1, .maxArgs = 2, .kind = RoutineKind::Function, .impl = &extensoEspanhol},
};
