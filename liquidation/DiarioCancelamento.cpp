/*
 * Checks that the accounting month of a liquidation being cancelled is still open and writes the
 * cancellation into the cash-register journal. The two functions share no state: the check runs a
 * stored procedure, while the posting reads the transaction's titles and inserts one journal row
 * for each. The text stored in a row comes from LinhaAutenticacao, built from that same title's
 * data.
 */
#include "liquidation/DiarioCancelamento.h"

#include "host/LibraryGlobals.h"
#include "liquidation/CancelamentoLiquidacaoSql.h"
#include "liquidation/LinhaAutenticacao.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto kJournal = "INSERT INTO korva_fin.caixa_financeira (id_caixa_financeira, sequencial_conta_corrente, valor, tipo, "
                          "linha_impressa, sequencial) VALUES (korva_fin.sq_caixa_financeira.NEXTVAL, :sequencial_conta_corrente, "
                          ":valor, '-', :linha_impressa, 0)";

constexpr auto kFechado = "BEGIN\n   korva_fis.pkg_fechamento.fechado(:codigo_empresa, :data, 'TRANSACAO_LIQUIDACAO', "
                          ":id_transacao_liquidacao, 'F');\nEND;";

} // namespace

namespace DiarioCancelamento {

void VerificaFechamento(qint64 empresa, const QVariant& data, qint64 transacao)
{
    // ExecSQL returns no rows here; a refusal by the procedure reaches the caller as an exception.
    Query fechado(&DataBase());
    fechado.SQL.setText(QString::fromUtf8(kFechado));
    fechado.ParamByName(u"codigo_empresa"_s).setAsInteger(empresa);
    fechado.ParamByName(u"data"_s).setValue(data);
    fechado.ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(transacao);
    fechado.ExecSQL();
}

void LancaSemImpressao(qint64 transacao, qint64 empresa)
{
    Query titulos(&DataBase());
    titulos.SQL.setText(CancelamentoLiquidacaoSql::Titulos());
    titulos.ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(transacao);
    titulos.Open();
    // With no titles there is no row to read the last document number from, so nothing is written.
    if (titulos.IsEmpty())
        return;
    // Read once from the first row, before any insert, so every title of the cancellation carries
    // the same document number: a SEQUENCIAL of 41 gives 42 on all rows.
    const int sequencia = static_cast<int>(titulos.FieldByName(u"SEQUENCIAL"_s).AsInteger()) + 1;
    Query ins(&DataBase());
    ins.SQL.setText(QString::fromUtf8(kJournal));
    // The insert statement is set once and run again per title, so all three of its parameters
    // must be assigned on every pass.
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const double valor = titulos.FieldByName(u"VALOR_LIQUIDADO"_s).AsFloat();
        const LinhaAutenticacao::Campos campos{
            .codigoEmpresa = static_cast<int>(empresa),
            .transacao = transacao,
            .sequencia = sequencia,
            .data = titulos.FieldByName(u"DATA"_s).AsDateTime().date(),
            .usuario = titulos.FieldByName(u"USUARIO"_s).AsString(),
            .cliente = titulos.FieldByName(u"CODIGO_CLIENTE"_s).AsInteger(),
            .titulo = titulos.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger(),
            .valor = valor,
        };
        ins.ParamByName(u"sequencial_conta_corrente"_s).setValue(titulos.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).Value());
        ins.ParamByName(u"valor"_s).setAsFloat(valor);
        ins.ParamByName(u"linha_impressa"_s).setAsString(LinhaAutenticacao::Linha(campos, u'-'));
        ins.ExecSQL();
    }
}

} // namespace DiarioCancelamento
