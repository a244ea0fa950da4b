// The liquidation editor's header: the receiving account, the receipt currency and the exchange value.
// Choosing a currency or typing a rate saves the header and has the package restate the titles.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "host/LibraryGlobals.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Active accounts that a receivable payment type the user may use may also use; with the company
// block, only those of the company of the liquidation or of a company it is a branch of.
constexpr auto kPesquisaConta = R"(SELECT /*PRG #6025*/ C.NUMERO_CONTA "Conta", C.NOME_CONTA "Nome", B.NOME "Banco", A.NOME "Agência"
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE A.CODIGO_BANCO(+) = C.CODIGO_BANCO
   AND A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA
   AND B.CODIGO_BANCO(+) = C.CODIGO_BANCO
   AND C.ATIVA = 'S'
   /*EMPRESA(I)*/AND (C.CODIGO_EMPRESA = :empresa
        OR C.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :empresa))/*EMPRESA(F)*/
   AND EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_BAIXA T WHERE T.RECEBER = 1
                  AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(T.CODIGO_TIPO_BAIXA) = 1
                  AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(T.CODIGO_TIPO_BAIXA, C.SEQUENCIAL_CONTA_CORRENTE) = 1))";
// Repeats the conditions of the search for a typed number, so an account that the search would not
// offer is not accepted by typing either. Here the company condition is switched by a parameter
// instead of being cut from the text. The column names equal the header's fields, which lets
// dbNumeroContaExit copy them by name.
constexpr auto kConta = R"(SELECT /*PRG #6025*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME_CONTA,
       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA, B.CODIGO_BANCO || ' - ' || B.NOME BANCO
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE A.CODIGO_BANCO(+) = C.CODIGO_BANCO
   AND A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA
   AND B.CODIGO_BANCO(+) = C.CODIGO_BANCO
   AND C.ATIVA = 'S'
   AND C.NUMERO_CONTA = :numero_conta
   AND (:utiliza_empresa_local <> 1 OR C.CODIGO_EMPRESA = :empresa
        OR C.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :empresa))
   AND EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_BAIXA T WHERE T.RECEBER = 1
                  AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(T.CODIGO_TIPO_BAIXA) = 1
                  AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(T.CODIGO_TIPO_BAIXA, C.SEQUENCIAL_CONTA_CORRENTE) = 1))";
// CONFIG_KORVA is joined without a condition, so it must hold a single row or each currency would
// be repeated. A foreign currency that is not configured stands as -1 in the list.
constexpr auto kPesquisaMoeda = R"(SELECT /*PRG #6025*/ I.DESCRICAO "Descricao", I.CODIGO_INDICE "Código"
  FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA K
 WHERE (:internacional = 1
        OR I.CODIGO_INDICE IN (K.MOEDA_NACIONAL, NVL(K.MOEDA_ESTRANGEIRA1, -1), NVL(K.MOEDA_ESTRANGEIRA2, -1))))";
// Here a foreign currency that is not configured comes back as 0, the value that dbMoedaExit and
// DefineTcValorMoeda test for. TC_VALOR is the currency's value on the receipt date.
constexpr auto kMoedaEscolhida = R"(SELECT /*PRG #6025*/ I.CODIGO_INDICE, K.MOEDA_NACIONAL,
       NVL(K.MOEDA_ESTRANGEIRA1, 0) MOEDA_ESTRANGEIRA1, NVL(K.MOEDA_ESTRANGEIRA2, 0) MOEDA_ESTRANGEIRA2,
       NVL(K.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, KORVA_FIN.VALOR_INDICE(I.CODIGO_INDICE, :data_baixa) TC_VALOR
  FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA K
 WHERE I.CODIGO_INDICE = :codigo)";
// Both blocks commit inside the call, so the restated values cannot be rolled back afterwards by
// the caller.
constexpr auto kConversaoValores = "BEGIN korva_fin.pkg_transacao_liquidacao.atualiza_conversao_valores(:Id_Transacao_Liquidacao, "
                                   ":Indice_Conta, :Data_Base, :Empresa_Local); COMMIT; END;";
constexpr auto kConversao = "BEGIN korva_fin.pkg_transacao_liquidacao.atualiza_conversao(:Id_Transacao_Liquidacao, "
                            ":valor_conversao, :Data_Base, :Empresa_Local); COMMIT; END;";

bool editando(const Query& q)
{
    return q.State() == DataSetState::dsEdit || q.State() == DataSetState::dsInsert;
}

} // namespace

// Can be called at any point before writing a header field: a header already in edit or insert
// keeps its pending changes.
void TF_Liquidacao_Titulo_Detalhe::editaCabecalho()
{
    if (!editando(*Q_Transacao_Liquidacao))
        Q_Transacao_Liquidacao->Edit();
}

void TF_Liquidacao_Titulo_Detalhe::b_contaClick()
{
    dbNumeroConta->setFocus();
    QString sql = s(kPesquisaConta);
    if (ValorConfig(u"utiliza_empresa_local"_s).toInt() != 1) {
        const qsizetype i = sql.indexOf(u"/*EMPRESA(I)*/"_s);
        // The 14 is the length of the closing marker, so the removal takes both markers and the
        // company condition between them.
        const qsizetype f = sql.indexOf(u"/*EMPRESA(F)*/"_s) + 14;
        sql.remove(i, f - i);
    }
    const QVariant escolhida = PesquisaLiquidacao(this, sql, 1, [&](Query& q) {
        // The parameter went away with the block if the condition was cut, so it is looked for
        // before it is bound.
        if (q.Params.FindParam(u"empresa"_s))
            q.ParamByName(u"empresa"_s).setAsInteger(EmpresaLiquidacao());
    });
    if (escolhida.isNull())
        return;
    editaCabecalho();
    Q_Transacao_Liquidacao->FieldByName(u"NUMERO_CONTA"_s).setValue(escolhida);
    // Writing the field does not count as leaving the edit, so the check that fills the account's
    // name, branch and bank is called here.
    dbNumeroContaExit();
}

// Resolves the account number in the header into its key, name, branch and bank, or blanks them if
// no usable account has that number. It does nothing while the search button is disabled or the
// header has no row.
void TF_Liquidacao_Titulo_Detalhe::dbNumeroContaExit()
{
    if (!b_conta->isEnabled() || !Q_Transacao_Liquidacao->Active() || Q_Transacao_Liquidacao->IsEmpty())
        return;
    Query& cab = *Q_Transacao_Liquidacao;
    Query conta(&DataBase());
    conta.SQL.setText(s(kConta));
    conta.ParamByName(u"numero_conta"_s).setValue(cab.FieldByName(u"NUMERO_CONTA"_s).Value());
    conta.ParamByName(u"utiliza_empresa_local"_s).setAsInteger(ValorConfig(u"utiliza_empresa_local"_s).toInt());
    conta.ParamByName(u"empresa"_s).setAsInteger(EmpresaLiquidacao());
    conta.Open();
    // Both outcomes below write header fields, so editing is started before the result is
    // examined.
    editaCabecalho();
    if (!conta.IsEmpty()) {
        for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA", "AGENCIA", "BANCO"})
            cab.FieldByName(QLatin1String(c)).setValue(conta.FieldByName(QLatin1String(c)).Value());
        AtualizaSaldo();
        return;
    }
    // The previous account's data is removed before the message, so a refused number never stays
    // beside another account's name. If utiliza_caixa_financeira is not 1, the number is let
    // through with key 0 and no message.
    cab.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsInteger(0);
    for (const char* c : {"NOME_CONTA", "AGENCIA", "BANCO"})
        cab.FieldByName(QLatin1String(c)).Clear();
    if (ValorConfig(u"utiliza_caixa_financeira"_s).toInt() == 1) {
        MessageDlg(s("Número de Conta Corrente Inválido !"), DialogKind::Error, {DialogButton::Ok});
        dbNumeroConta->setFocus();
        Abort();
    }
}

void TF_Liquidacao_Titulo_Detalhe::b_moedaClick()
{
    dbMoeda->setFocus();
    // The code is the second column of this search, hence the 2.
    const QVariant escolhida = PesquisaLiquidacao(this, s(kPesquisaMoeda), 2, [&](Query& q) {
        q.ParamByName(u"internacional"_s).setAsInteger(v_conta_moeda_internacional);
    });
    if (escolhida.isNull())
        return;
    editaCabecalho();
    Q_Transacao_Liquidacao->FieldByName(u"CODIGO_INDICE"_s).setValue(escolhida);
    dbMoedaExit();
}

// Stores the header and leaves it open for editing again. The header must be in edit or insert on
// entry, because Post comes first; then the cached change is sent and cleared, and the row is
// reread by its key. The final Edit matters to dbMoedaExit and dbTcValorExit, which return at once
// on a header that is not being edited.
void TF_Liquidacao_Titulo_Detalhe::SalvaCabecalho()
{
    Query& cab = *Q_Transacao_Liquidacao;
    cab.Post();
    cab.ApplyUpdates();
    cab.CommitUpdates();
    cab.Close();
    cab.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    cab.Open();
    cab.Edit();
}

// Sets the header's exchange value and shows its edit only where a rate applies. Without the
// international account, the national currency gets 1 and another one its value on the receipt
// date. With it, the rate is asked for only when the receipt is in national currency and the
// title's currency is not a configured one; otherwise it is 1.
void TF_Liquidacao_Titulo_Detalhe::DefineTcValorMoeda(qint64 codigo, double tcValorMoeda, qint64 nacional, qint64 e1, qint64 e2,
                                                      int internacional)
{
    Query& titulos = *Q_Transacao_Titulo_Receber;
    Field& tc = Q_Transacao_Liquidacao->FieldByName(u"TC_VALOR"_s);
    const bool semEstrangeira = e1 == 0 && e2 == 0;
    bool mostra = false;
    if (internacional == 1) {
        // The currency is that of the row the titles dataset stands on; without titles the
        // national one is assumed.
        const qint64 moedaTitulo = titulos.IsEmpty() ? nacional : titulos.FieldByName(u"CODIGO_INDICE"_s).AsInteger();
        const bool foraDaConfiguracao = moedaTitulo != nacional && moedaTitulo != e1 && moedaTitulo != e2;
        // With national 1 and foreign 2 configured, receiving in 1 a title in currency 5 asks for
        // the rate, while a title in 2 gives rate 1. With no foreign currency configured, a title
        // in any currency but 1 asks for it.
        if (codigo == nacional && ((semEstrangeira && codigo != moedaTitulo) || (!semEstrangeira && foraDaConfiguracao))) {
            // In a cancellation the rate already in the header is kept and shown, and the window
            // is not opened.
            if (!vCancelamento)
                tc.setAsFloat(tcValorJanela());
            mostra = true;
        } else {
            tc.setAsFloat(1);
        }
    } else if (codigo == nacional) {
        tc.setAsFloat(1);
    } else {
        tc.setAsFloat(tcValorMoeda);
        mostra = true;
    }
    lblCambio->setVisible(mostra);
    dbTcValor->setVisible(mostra);
}

// Validates the receipt currency, sets the exchange value, saves the header and has the database
// package restate the titles, in that order. Leaving the edit without a change of currency stops
// before the save.
void TF_Liquidacao_Titulo_Detalhe::dbMoedaExit()
{
    Query& cab = *Q_Transacao_Liquidacao;
    if (!editando(cab))
        return;
    if (cab.FieldByName(u"CODIGO_INDICE"_s).IsNull()) {
        MessageDlg(u"Moeda Inválida"_s, DialogKind::Warning, {DialogButton::Ok});
        dbMoeda->setFocus();
        return;
    }
    // Goes through all titles of the liquidation and leaves the dataset past its last row.
    if (!vCancelamento && F_Liquidacao_Titulo) {
        Query& titulos = *Q_Transacao_Titulo_Receber;
        for (titulos.First(); !titulos.Eof(); titulos.Next())
            F_Liquidacao_Titulo->AtualizaMoeda(titulos.FieldByName(u"CODIGO_INDICE"_s).AsFloat(),
                                               titulos.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat());
    }
    editaCabecalho();
    Query moeda(&DataBase());
    moeda.SQL.setText(s(kMoedaEscolhida));
    moeda.ParamByName(u"codigo"_s).setValue(cab.FieldByName(u"CODIGO_INDICE"_s).Value());
    moeda.ParamByName(u"data_baixa"_s).setValue(cab.FieldByName(u"DATA_BAIXA"_s).Value());
    moeda.Open();
    if (moeda.IsEmpty()) {
        MessageDlg(s("A moeda selecionada não existe !"), DialogKind::Error, {DialogButton::Ok});
        dbMoeda->setFocus();
        Abort();
    }
    const auto n = [&moeda](const char* c) { return moeda.FieldByName(QLatin1String(c)).AsInteger(); };
    const qint64 codigo = n("CODIGO_INDICE"), nacional = n("MOEDA_NACIONAL"), e1 = n("MOEDA_ESTRANGEIRA1"),
                 e2 = n("MOEDA_ESTRANGEIRA2");
    // With national 1, foreign 2 and no second one (0), currency 3 is refused unless the
    // international account setting is 1. The tests for 0 keep an unconfigured slot from being
    // taken as a match.
    if (codigo != nacional && (e1 == 0 || codigo != e1) && (e2 == 0 || codigo != e2) && v_conta_moeda_internacional != 1) {
        MessageDlg(s("A moeda selecionada não pode ser utilizada para recebimento !"), DialogKind::Error, {DialogButton::Ok});
        dbMoeda->setFocus();
        Abort();
    }
    // The titles already stand in this currency, so merely passing through the edit does not save
    // the header or convert again.
    if (codigo == v_moeda_aplicada)
        return;
    DefineTcValorMoeda(codigo, moeda.FieldByName(u"TC_VALOR"_s).AsFloat(), nacional, e1, e2, v_conta_moeda_internacional);
    // The call below carries no rate, only the key, currency, date and company, so the rate chosen
    // above has to be stored in the header first.
    SalvaCabecalho();

    Query conversao(&DataBase());
    conversao.SQL.setText(s(kConversaoValores));
    conversao.ParamByName(u"Id_Transacao_Liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    conversao.ParamByName(u"Indice_Conta"_s).setAsInteger(codigo);
    conversao.ParamByName(u"Data_Base"_s).setValue(cab.FieldByName(u"DATA_BAIXA"_s).Value());
    conversao.ParamByName(u"Empresa_Local"_s).setAsInteger(EmpresaLiquidacao());
    conversao.ExecSQL();
    reabreTitulos();
    // Recorded last: if a step above fails, the currency does not count as applied and leaving the
    // edit again repeats the conversion.
    v_moeda_aplicada = static_cast<int>(codigo);
}

// Restates the titles with a typed rate. This applies only to the international account setting;
// otherwise, or with a header that is not being edited, nothing happens.
void TF_Liquidacao_Titulo_Detalhe::dbTcValorExit()
{
    if (v_conta_moeda_internacional != 1 || !editando(*Q_Transacao_Liquidacao))
        return;
    Query& cab = *Q_Transacao_Liquidacao;
    SalvaCabecalho();
    Query conversao(&DataBase());
    conversao.SQL.setText(s(kConversao));
    conversao.ParamByName(u"Id_Transacao_Liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    // SalvaCabecalho has reopened the header, so this is the rate as stored and not merely as
    // typed.
    conversao.ParamByName(u"valor_conversao"_s).setAsFloat(cab.FieldByName(u"TC_VALOR"_s).AsFloat());
    conversao.ParamByName(u"Data_Base"_s).setValue(cab.FieldByName(u"DATA_BAIXA"_s).Value());
    conversao.ParamByName(u"Empresa_Local"_s).setAsInteger(EmpresaLiquidacao());
    conversao.ExecSQL();
    reabreTitulos();
    // Marks the currency as applied, so that a later dbMoedaExit with the same currency returns
    // early and does not replace the typed rate.
    v_moeda_aplicada = static_cast<int>(cab.FieldByName(u"CODIGO_INDICE"_s).AsInteger());
}
