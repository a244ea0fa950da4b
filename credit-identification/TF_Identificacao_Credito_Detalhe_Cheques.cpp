// The "Cheques" tab of the identification of one credit: received pre-dated cheques settled with the
// credit's money, each a cheque movement on the credit's bank movement and a link of that movement
// to the credit, written together.
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"

#include "credit-identification/AbaBaixaCredito.h"
#include "credit-identification/IdentificacaoChequeSql.h"
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Cheque.h"
#include "framework/routines/Consultas.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace Sql = IdentificacaoChequeSql;

namespace {

using AbaBaixaCredito::Erro;
using AbaBaixaCredito::NumeroDigitado;

// The values are positions in the search combo box, in the order criaAbaCheques lists its
// captions, because they are compared with currentIndex(). The two lists must be reordered
// together, or a typed number would be searched in the wrong column.
enum Criterio { Chave = 0, NumeroCheque = 1, CodigoBarra = 2 };

} // namespace

// Builds the tab in dependency order: datasets and their events, then the controls bound to them,
// then the dialog that edits the rows. DS_Cheque has to exist before Monta receives it as the
// grid's list, and the bank, agency and account widgets exist only once Monta has run the
// depoisDoCriterio callback.
void TF_Identificacao_Credito_Detalhe::criaAbaCheques()
{
    Q_Cheque = NovaConsulta(u"Q_Cheque"_s, Sql::kCheque);
    Upd_Cheque_Aberto.InsertSQL.setText(QString::fromUtf8(Sql::kInsere));
    Upd_Cheque_Aberto.ModifySQL.setText(QString::fromUtf8(Sql::kModifica));
    Upd_Cheque_Aberto.DeleteSQL.setText(QString::fromUtf8(Sql::kExclui));
    // Posted rows wait in the dataset's cache until they are applied through the three statements
    // of Upd_Cheque_Aberto. That is why undoing a failed settlement needs CancelUpdates as well as
    // a database rollback.
    Q_Cheque->CachedUpdates = true;
    Q_Cheque->UpdateObject = &Upd_Cheque_Aberto;
    Q_Cheque->AfterOpen = [](DataSet& q) {
        // Sums and amounts take their type from the rows read: whole amounts must not make them
        // integers, or the amounts the insert writes would lose their cents.
        for (const char* c : {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "ACRESCIMOS",
                              "DESCONTOS", "VALOR", "VALOR_ABERTO", "VALOR_ABERTO_DIA", "VALOR_ATUALIZADO"}) {
            // This runs again at every Open, so the list keeps these types each time AbreCheques
            // rereads it.
            Field& f = q.FieldByName(QLatin1String(c));
            f.DataType = FieldType::Float;
            f.DisplayFormat = u"##,###,###,##0.00"_s;
        }
        for (const char* c : {"DATA", "DATA_DIA", "VENCIMENTO"})
            q.FieldByName(QLatin1String(c)).DataType = FieldType::DateTime;
    };
    // The row's rules hang on the dataset and not on the buttons, so the quick settlement and the
    // dialog pass through the same defaults, checks and link removal. A handler that calls Abort
    // stops the operation that triggered it.
    Q_Cheque->AfterInsert = [this](DataSet&) { Q_ChequeAfterInsert(); };
    Q_Cheque->BeforePost = [this](DataSet&) { Q_ChequeBeforePost(); };
    Q_Cheque->BeforeDelete = [this](DataSet&) { Q_ChequeBeforeDelete(); };
    Q_Cheque->AfterPost = [this](DataSet&) { AjustaControlesCabecalho(); };
    Q_Cheque->AfterDelete = [this](DataSet&) { AjustaControlesCabecalho(); };
    DS_Cheque = new DataSource(Q_Cheque, this);
    Q_Cheque_Selecionado = NovaConsulta(u"Q_Cheque_Selecionado"_s, Sql::kChequeSelecionado);

    const QString valor = u"##,###,###,##0.00"_s;
    const AbaBaixaCredito::Controles c = AbaBaixaCredito::Monta(
        TabCheques,
        {.criterios = {u"Chave"_s, u"Numero Cheque"_s, u"Código Barra"_s},
         .depoisDoCriterio =
             [this] {
                 // These six widgets serve the search by cheque number alone. They are returned in
                 // display order, each label before its field, and start out hidden to match the
                 // first criterion.
                 lbBancoCheque = new QLabel(u"Bco"_s);
                 lbAgenciaCheque = new QLabel(u"Ag."_s);
                 lbContaCheque = new QLabel(u"Conta"_s);
                 edBancoCheque = new QLineEdit;
                 edAgenciaCheque = new QLineEdit;
                 edContaCheque = new QLineEdit;
                 edBancoCheque->setFixedWidth(40);
                 edAgenciaCheque->setFixedWidth(55);
                 edContaCheque->setFixedWidth(90);
                 return std::vector<QWidget*>{lbBancoCheque, edBancoCheque, lbAgenciaCheque, edAgenciaCheque, lbContaCheque, edContaCheque};
             },
         .colunas = {{.field = u"SEQUENCIAL_CHEQUE_PRE"_s, .caption = u"Chave"_s, .width = 70},
                     {.field = u"NUMERO_CHEQUE"_s, .caption = u"Cheque"_s, .width = 90},
                     {.field = u"CODIGO_ESPECIE"_s, .caption = u"Espécie"_s, .width = 55},
                     {.field = u"CLIENTE"_s, .caption = u"Cliente"_s, .width = 230},
                     {.field = u"VALOR_BRUTO"_s, .caption = u"Bruto"_s, .width = 95, .displayFormat = valor},
                     {.field = u"ACRESCIMOS"_s, .caption = u"Acréscimos"_s, .width = 85, .displayFormat = valor},
                     {.field = u"DESCONTOS"_s, .caption = u"Descontos"_s, .width = 85, .displayFormat = valor},
                     {.field = u"VALOR_LIQUIDO"_s, .caption = u"Líquido"_s, .width = 95, .displayFormat = valor}},
         .lista = DS_Cheque,
         .total = DS_Total_Cheque},
        this,
        {.pesquisa = [this] { b_PesquisaChequeClick(); },
         .baixar = [this] { b_BaixarChequeClick(); },
         .baixarDetalhes = [this] { b_BaixarDetalhesChequeClick(); },
         .modifica = [this] { b_ModificaChequeClick(); },
         .exclui = [this] { b_ExcluiChequeClick(); }});
    // The handlers below work on these members, so they must be filled before any of them can run.
    cbCriterioCheque = c.criterio;
    edPesquisaCheque = c.pesquisa;
    b_PesquisaCheque = c.botaoPesquisa;
    b_BaixarCheque = c.baixar;
    b_BaixarDetalhesCheque = c.baixarDetalhes;
    DataIdentificacaoCheque = c.data;
    DBGridCheque = c.grade;
    b_ModificaCheque = c.modifica;
    b_ExcluiCheque = c.exclui;
    lbTotalCheque = c.total;
    edPesquisaCheque->setFixedWidth(345);
    for (QWidget* w : std::initializer_list<QWidget*>{lbBancoCheque, edBancoCheque, lbAgenciaCheque, edAgenciaCheque, lbContaCheque,
                                                      edContaCheque})
        w->setVisible(false);
    // Qt emits activated only when the user picks an entry, not when code calls setCurrentIndex.
    // This is why iniciaAbaCheques calls cbCriterioChequeChange itself after setting the index.
    connect(cbCriterioCheque, &QComboBox::activated, this, guarded([this](int) { cbCriterioChequeChange(); }));

    // One dialog instance serves every settlement, change and removal of this tab. State set on
    // it, such as OnCommit, survives from one use to the next, so a handler that replaces it has
    // to put it back.
    F_Identificacao_Credito_Cheque = new TF_Identificacao_Credito_Cheque(*this, this);
}

// Brings the tab to its starting state for the current credit: search by key with empty fields,
// the list reread for the credit's bank movement, then the totals, which come last so that they
// follow the new list.
void TF_Identificacao_Credito_Detalhe::iniciaAbaCheques()
{
    cbCriterioCheque->setCurrentIndex(Chave);
    cbCriterioChequeChange();
    cbCriterioCheque->setFocus();
    AbreCheques(Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
    AtualizaTotais(0);
}

// Rereads the list from the database. The parameter is the bank movement, so the same call serves
// both the first display and the refresh after a write or an undo.
void TF_Identificacao_Credito_Detalhe::AbreCheques(const QVariant& movimento)
{
    Q_Cheque->Close();
    Q_Cheque->ParamByName(u"sequencial_movimento_bancario"_s).setValue(movimento);
    Q_Cheque->Open();
}

// ---- Search ----

void TF_Identificacao_Credito_Detalhe::cbCriterioChequeChange()
{
    // Text typed under one criterion means nothing under another, so a change of criterion starts
    // with all the search fields empty.
    edPesquisaCheque->clear();
    const bool numero = cbCriterioCheque->currentIndex() == NumeroCheque;
    for (QLineEdit* e : {edBancoCheque, edAgenciaCheque, edContaCheque})
        e->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{lbBancoCheque, edBancoCheque, lbAgenciaCheque, edAgenciaCheque, lbContaCheque,
                                                      edContaCheque})
        w->setVisible(numero);
    // The number field shrinks to make room for the three extra fields: 75 + 40 + 55 + 90 gives
    // 260 pixels, and their labels take part of what remains of the 345 used by the other
    // criteria.
    edPesquisaCheque->setFixedWidth(numero ? 75 : 345);
}

// The search returns the cheque's key whatever the criterion is. The handler then fills the fields
// as if the user had typed them, and the settlement buttons find the cheque again through
// LocalizaCheque. Nothing is settled here.
void TF_Identificacao_Credito_Detalhe::b_PesquisaChequeClick()
{
    Query& c = Credito();
    // The credit's date is a bound value, never text of the statement.
    const QVariantMap params{{u"DATA_CREDITO"_s, c.FieldByName(u"DATA"_s).AsDateTime().date()},
                             {u"CODIGO_EMPRESA"_s, Registro().EmpresaSelecionada()},
                             {u"CODIGO_INDICE"_s, c.FieldByName(u"CODIGO_INDICE"_s).Value()}};
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    const QVariant chave = PesquisaGlobal2(this, proprio).Open(QString::fromUtf8(Sql::kPesquisa), 1, 2, 1, pgWordSearch, params);
    edPesquisaCheque->clear();
    for (QLineEdit* e : {edBancoCheque, edAgenciaCheque, edContaCheque})
        e->clear();
    // A null key means that no cheque was chosen. The fields stay cleared, and the settlement
    // buttons do nothing while the search text is empty.
    if (chave.isNull())
        return;
    // Reads one column of the chosen cheque per call and turns null into empty text, so a cheque
    // without an agency, for example, leaves that field blank.
    const auto doCheque = [&chave](const char* coluna) {
        const QVariant v = BuscaValor(u"KORVA_FIN.CHEQUE_PRE"_s, QLatin1String(coluna), u"SEQUENCIAL_CHEQUE_PRE"_s, QString(), chave);
        return v.isNull() ? QString() : v.toString();
    };
    switch (cbCriterioCheque->currentIndex()) {
    case NumeroCheque:
        // A cheque number can repeat across accounts, so bank, agency and account are filled in
        // with it to narrow the later search.
        edPesquisaCheque->setText(doCheque("NUMERO_CHEQUE"));
        edBancoCheque->setText(doCheque("CODIGO_BANCO"));
        edAgenciaCheque->setText(doCheque("CODIGO_AGENCIA"));
        edContaCheque->setText(doCheque("NUMERO_CONTA"));
        break;
    case CodigoBarra:
        edPesquisaCheque->setText(doCheque("CODIGO_BARRA"));
        break;
    default:
        // Search by key needs no further lookup: the key itself becomes the search text.
        edPesquisaCheque->setText(chave.toString());
    }
    edPesquisaCheque->setFocus();
}

// Turns the search text into vChequeSelecionado, the key that Q_ChequeAfterInsert and
// InsereCreditoIdentificadoCheque rely on later. An unknown cheque or one in another currency ends
// in Abort, so the caller continues only with an accepted cheque. Empty text returns without
// touching the key, which is why the callers test for it first.
void TF_Identificacao_Credito_Detalhe::LocalizaCheque()
{
    const QString texto = edPesquisaCheque->text();
    if (texto.isEmpty())
        return;
    const int criterio = cbCriterioCheque->currentIndex();
    QString sql = QString::fromUtf8(Sql::kLocaliza);
    if (criterio == NumeroCheque)
        sql += QString::fromUtf8(Sql::kLocalizaNumero);
    else if (criterio == CodigoBarra)
        sql += QString::fromUtf8(Sql::kLocalizaCodigoBarra);
    // Only the text of the active criterion is converted, and the other numbers are passed as 0.
    // With a bar code, both chave and numero are 0 and the typed text goes in its own parameter.
    const qint64 chave = criterio == Chave ? NumeroDigitado(texto) : 0;
    const qint64 numero = criterio == NumeroCheque ? NumeroDigitado(texto) : 0;
    Query q(&DataBase());
    q.SQL.setText(sql);
    q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(Registro().EmpresaSelecionada());
    q.ParamByName(u"SEQUENCIAL"_s).setAsInteger(chave);
    q.ParamByName(u"CHEQUE"_s).setAsInteger(numero);
    // The text form is made from the converted number and not from what was typed, so it carries
    // no leading zeros.
    q.ParamByName(u"CHEQUE_TEXTO"_s).setAsString(QString::number(numero));
    // These parameters belong to the fragment appended for the same criterion above. The condition
    // here and the one that builds the statement must stay in step.
    if (criterio == NumeroCheque) {
        q.ParamByName(u"AGENCIA"_s).setAsString(edAgenciaCheque->text().trimmed());
        q.ParamByName(u"BANCO"_s).setAsString(edBancoCheque->text().trimmed());
        q.ParamByName(u"CONTA"_s).setAsString(edContaCheque->text().trimmed());
    } else if (criterio == CodigoBarra) {
        q.ParamByName(u"CODIGO_BARRA"_s).setAsString(texto.trimmed());
    }
    q.Open();
    // Zero stands for "not found", and the next check depends on it.
    vChequeSelecionado = q.IsEmpty() ? 0 : q.FieldByName(u"CHAVE"_s).AsInteger();
    // Both refusals leave the field focused and empty for a new attempt. Abort leaves the method
    // by an exception, so the currency check below is reached only when a row was found.
    const auto recusa = [this](const QString& mensagem) {
        Erro(mensagem);
        edPesquisaCheque->setFocus();
        edPesquisaCheque->clear();
        Abort();
    };
    if (vChequeSelecionado == 0)
        recusa(u"Cheque Inexistente nesta empresa!"_s);
    if (q.FieldByName(u"CODIGO_INDICE"_s).AsInteger() != Credito().FieldByName(u"CODIGO_INDICE"_s).AsInteger())
        recusa(u"Moeda do Cheque e da Conta Corrente devem ser iguais !"_s);
}

// ---- The new row ----

void TF_Identificacao_Credito_Detalhe::Q_ChequeAfterInsert()
{
    // Fills the new row from three sources: the credit, the company's financial parameters and the
    // chosen cheque. An Abort in here leaves the dataset in insert state, and the settlement
    // handlers cancel the row when they catch it.
    Query& c = Credito();
    Query& m = *Q_Cheque;
    // A settlement type without a value for this flag gives 0, which means no interest is added.
    const int calculaJuro = BuscaValor(u"KORVA_FIN.TIPO_BAIXA"_s, u"CALCULAR_JURO"_s, u"CODIGO_TIPO_BAIXA"_s, QString(),
                                       c.FieldByName(u"CODIGO_TIPO_BAIXA"_s).Value())
                                .toInt();
    Query par(&DataBase());
    par.SQL.setText(QString::fromUtf8(Sql::kParametros));
    par.ParamByName(u"CODIGO_EMPRESA"_s).setValue(Registro().EmpresaSelecionada());
    par.Open();
    if (par.IsEmpty()) {
        MessageDlg(u"Atenção! É preciso configurar a tabela de parâmetros financeiros!"_s, DialogKind::Warning, {DialogButton::Ok});
        Abort();
    }
    // The parameters name the accounts of the two additions and tell which of the two receives the
    // interest for late payment.
    const QVariant contaAcrescimo1 = par.FieldByName(u"REC_ACRESCIMO1"_s).Value();
    const QVariant contaAcrescimo2 = par.FieldByName(u"REC_ACRESCIMO2"_s).Value();
    const bool moraNoAcrescimo1 = par.FieldByName(u"REC_ACRESCIMO1_MORA"_s).AsInteger() == 1;

    // The cheque is read again with the credit's date as the base date, because the amounts below
    // must be those of the day the money arrived. The existence and currency checks are repeated
    // on this second reading, as it is the one the row is built from.
    Query& sel = *Q_Cheque_Selecionado;
    sel.Close();
    sel.ParamByName(u"CHEQUE"_s).setAsInteger(vChequeSelecionado);
    sel.ParamByName(u"DATA_BASE"_s).setAsDate(c.FieldByName(u"DATA"_s).AsDateTime().date());
    sel.Open();
    if (sel.IsEmpty()) {
        Erro(u"Cheque Inexistente nesta empresa!"_s);
        Abort();
    }
    if (sel.FieldByName(u"CODIGO_INDICE"_s).AsInteger() != c.FieldByName(u"CODIGO_INDICE"_s).AsInteger()) {
        Erro(u"Moeda do Cheque e da Conta Corrente devem ser iguais !"_s);
        Abort();
    }
    const auto f = [&m](const char* nome) -> Field& { return m.FieldByName(QLatin1String(nome)); };
    const auto s = [&sel](const char* nome) { return sel.FieldByName(QLatin1String(nome)).Value(); };
    f("SEQUENCIAL_MOVIMENTO_BANCARIO").setValue(c.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
    f("SEQUENCIAL_CHEQUE_PRE").setAsInteger(vChequeSelecionado);
    f("CODIGO_TIPO_BAIXA").setValue(c.FieldByName(u"CODIGO_TIPO_BAIXA"_s).Value());
    f("TIPO").setAsInteger(1);
    const QDate identificacao = DataIdentificacaoCheque->Date();
    // The same day is accepted: a credit of the 10th can be identified on the 10th but not on the
    // 9th.
    if (c.FieldByName(u"DATA"_s).AsDateTime().date() > identificacao) {
        Erro(u"Data da Identificação não pode ser menor que a data de entrada do crédito!"_s);
        DataIdentificacaoCheque->setFocus();
        Abort();
    }
    // DATA is the identification date chosen on the tab, while DATA_DIA is today by the local
    // clock. The two differ when the user enters a past date.
    f("DATA").setAsDate(identificacao);
    f("DATA_DIA").setAsDate(localClock().now().date());
    for (const char* nome : {"VENCIMENTO", "NUMERO_CHEQUE", "CODIGO_ESPECIE", "CLIENTE", "VALOR_ATUALIZADO", "VALOR_ABERTO",
                             "VALOR_ABERTO_DIA", "VALOR"})
        f(nome).setValue(s(nome));
    // In cents, as the two values it is the difference of.
    const double mora = static_cast<double>(qRound64(sel.FieldByName(u"VALOR_MORA"_s).AsFloat() * 100)) / 100;
    // A movement dated after the credit's date is not off the open value at that date, yet it settled
    // part of the cheque: the gross never exceeds what its movements have left, or the cheque would be
    // settled beyond its value.
    const double restante = sel.FieldByName(u"VALOR"_s).AsFloat() - sel.FieldByName(u"VALOR_BAIXADO"_s).AsFloat();
    // For a cheque of 1000.00 with 700.00 already settled and 500.00 open at the credit's date,
    // restante is 300.00 and the gross becomes 300.00, not 500.00.
    const double aberto = std::min(sel.FieldByName(u"VALOR_ABERTO"_s).AsFloat(), restante);
    f("VALOR_BRUTO").setAsFloat(aberto);
    // Interest enters the net and never the gross. With 300.00 open and interest of 12.3456, mora
    // is 1235 / 100 = 12.35 and the net is 312.35, or 300.00 when the settlement type charges no
    // interest.
    f("VALOR_LIQUIDO").setAsFloat(calculaJuro == 1 ? aberto + mora : aberto);
    for (const char* nome : {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"})
        f(nome).setAsFloat(0);
    // The interest goes to exactly one addition, together with that addition's account, so the net
    // stays equal to the gross plus additions. Without interest no account is set and both
    // additions remain 0.
    if (mora > 0 && calculaJuro == 1) {
        if (moraNoAcrescimo1) {
            f("ACRESCIMO1").setAsFloat(mora);
            f("CONTA_ACRESCIMO1").setValue(contaAcrescimo1);
        } else {
            f("ACRESCIMO2").setAsFloat(mora);
            f("CONTA_ACRESCIMO2").setValue(contaAcrescimo2);
        }
    }
    sel.Close();
}

// Last gate before a row is accepted, for new and changed rows alike. It completes the derived
// columns first and then weighs the row against the credit.
void TF_Identificacao_Credito_Detalhe::Q_ChequeBeforePost()
{
    Query& m = *Q_Cheque;
    ValidaContasDaLinha(m);
    Query nomes(&DataBase());
    nomes.SQL.setText(QString::fromUtf8(Sql::kReleCheque));
    nomes.ParamByName(u"SEQUENCIAL_CHEQUE_PRE"_s).setValue(m.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).Value());
    nomes.Open();
    // The descriptive columns are taken again from the cheque at each post, and become null when
    // the cheque is not found.
    for (const char* nome : {"NUMERO_CHEQUE", "CODIGO_ESPECIE", "CLIENTE"})
        m.FieldByName(QLatin1String(nome)).setValue(nomes.IsEmpty() ? QVariant() : nomes.FieldByName(QLatin1String(nome)).Value());
    const auto v = [&m](const char* nome) { return m.FieldByName(QLatin1String(nome)).AsFloat(); };
    // The two sums shown in the grid are derived, so they are recalculated at each post: an
    // addition of 12.35 and one of 0 give 12.35.
    m.FieldByName(u"ACRESCIMOS"_s).setAsFloat(v("ACRESCIMO1") + v("ACRESCIMO2"));
    m.FieldByName(u"DESCONTOS"_s).setAsFloat(v("DESCONTO1") + v("DESCONTO2"));
    // The row's net value is tested together with the rest of the list, since the settlements may
    // not add up to more than the credit. On excess the totals are recalculated without a pending
    // amount, and Abort keeps the row unposted.
    if (TotalUltrapassaCredito(ValorPendenteDaLinha(m, u"VALOR_LIQUIDO"_s))) {
        AtualizaTotais(0);
        Abort();
    }
    RecusaValoresNegativos(m);
}

// This statement goes to the database at once, unlike the cached delete of the row, so only a
// surrounding transaction can take it back. Movement and cheque are both bound, because one bank
// movement can carry several cheques.
void TF_Identificacao_Credito_Detalhe::Q_ChequeBeforeDelete()
{
    Query links(&DataBase());
    links.SQL.setText(QString::fromUtf8(Sql::kExcluiLinks));
    links.ParamByName(u"sequencial_movimento_bancario"_s).setValue(Q_Cheque->FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
    links.ParamByName(u"sequencial_cheque_pre"_s).setValue(Q_Cheque->FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).Value());
    links.ExecSQL();
}

// Serves as the dialog's OnCommit during the quick settlement and writes the link of the cheque
// just located. A removal needs nothing here, since Q_ChequeBeforeDelete has already dealt with
// the links.
void TF_Identificacao_Credito_Detalhe::InsereCreditoIdentificadoCheque(bool exclusao)
{
    if (exclusao)
        return;
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(Sql::kInsereLink));
    q.ParamByName(u"id_credito_indefinido"_s).setValue(Credito().FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Value());
    q.ParamByName(u"sequencial_movimento_bancario"_s).setValue(Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
    q.ParamByName(u"sequencial_cheque_pre"_s).setAsInteger(vChequeSelecionado);
    q.ExecSQL();
}

// ---- Settlements ----

void TF_Identificacao_Credito_Detalhe::b_BaixarChequeClick()
{
    // Quick settlement: inserts and saves with the default values, using the dialog's saving logic
    // without showing it.
    if (edPesquisaCheque->text().isEmpty())
        return;
    // The cheque is checked before the credit is saved, so a refused cheque ends the click with
    // the credit untouched.
    LocalizaCheque();
    GravaCreditoAntesDeAdicionar();
    TF_Identificacao_Credito_Cheque& dialogo = *F_Identificacao_Credito_Cheque;
    // The unshown dialog fills an addition's account from the company's defaults: read them now, not
    // at some earlier showing (or never).
    dialogo.PreparaBaixaRapida();
    dialogo.Tag = 1;

    // Movement and link in one transaction: a failure at either, or a movement date the user does
    // not correct, leaves neither.
    Database& db = DataBase();
    if (!db.InTransaction())
        db.StartTransaction();
    // Used when saving throws and when it returns false. The order matters: after the rollback, an
    // open row is cancelled first, then the rows already posted to the cache are dropped, and the
    // list is reread so that it shows what the database holds.
    const auto desfaz = [&] {
        dialogo.OnCommit = [&dialogo](bool exclusao) { dialogo.InsereLink(exclusao); };
        if (db.InTransaction())
            db.Rollback();
        if (Q_Cheque->State() == DataSetState::dsInsert || Q_Cheque->State() == DataSetState::dsEdit)
            Q_Cheque->Cancel();
        Q_Cheque->CancelUpdates();
        AbreCheques(Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
    };
    bool salvo = false;
    try {
        // Insert stays inside the try block because Q_ChequeAfterInsert can abort, for example on
        // an identification date before the credit's, and the row would otherwise remain open.
        Q_Cheque->Insert();
        dialogo.MainTable = Q_Cheque;
        // For this one save the link is written by the tab instead of by the dialog's InsereLink.
        // The dialog is shared, so the usual handler returns on every way out.
        dialogo.OnCommit = [this](bool exclusao) { InsereCreditoIdentificadoCheque(exclusao); };
        salvo = dialogo.GravaCheque();
    } catch (...) {
        desfaz();
        throw;
    }
    if (!salvo)
        desfaz();
    dialogo.OnCommit = [&dialogo](bool exclusao) { dialogo.InsereLink(exclusao); };
    // After a failure desfaz has already reread the list, so only a successful save needs it here.
    if (salvo)
        AbreCheques(Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
    AtualizaTotais(0);
    AtualizaDataIdentificacao();
    // An exception never gets this far, so the typed search text remains for another attempt.
    edPesquisaCheque->clear();
    edPesquisaCheque->setFocus();
}

// Detailed settlement: the same search and saving of the credit as in b_BaixarChequeClick, but the
// user completes the row in the dialog with the values open for editing.
void TF_Identificacao_Credito_Detalhe::b_BaixarDetalhesChequeClick()
{
    if (edPesquisaCheque->text().isEmpty())
        return;
    LocalizaCheque();
    GravaCreditoAntesDeAdicionar();
    TF_Identificacao_Credito_Cheque& dialogo = *F_Identificacao_Credito_Cheque;
    AbaBaixaCredito::ValoresEditaveis(dialogo, true);
    dialogo.Tag = 0;
    // Runs after success and failure alike, so here the search text is cleared even when the
    // dialog throws.
    const auto atualiza = [this] {
        AbreCheques(Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
        AtualizaTotais(0);
        AtualizaDataIdentificacao();
        edPesquisaCheque->clear();
        edPesquisaCheque->setFocus();
    };
    try {
        dialogo.NovoRegistro(*Q_Cheque);
    } catch (...) {
        // If the insert was aborted the row is still open, and it is cancelled before the list is
        // closed and reread.
        if (Q_Cheque->State() == DataSetState::dsInsert)
            Q_Cheque->Cancel();
        atualiza();
        throw;
    }
    atualiza();
}

void TF_Identificacao_Credito_Detalhe::b_ModificaChequeClick()
{
    // With an empty list there is no current row for the dialog to edit.
    if (Q_Cheque->IsEmpty())
        return;
    TF_Identificacao_Credito_Cheque& dialogo = *F_Identificacao_Credito_Cheque;
    // Values are locked when an existing settlement is changed, in contrast to the detailed
    // addition, and the lock has to be set at each use because the dialog is shared.
    AbaBaixaCredito::ValoresEditaveis(dialogo, false);
    dialogo.Tag = 1;
    dialogo.AlteraRegistro(*Q_Cheque);
    AtualizaTotais(0);
    AtualizaDataIdentificacao();
}

void TF_Identificacao_Credito_Detalhe::b_ExcluiChequeClick()
{
    if (Q_Cheque->IsEmpty())
        return;
    // The links (before the delete), then the movement, in the dialog's one transaction.
    F_Identificacao_Credito_Cheque->ExcluiRegistro(*Q_Cheque);
    // Reached only if the removal did not throw. The removed row no longer counts towards the
    // settled total, so the totals and the identification date are worked out again.
    AtualizaTotais(0);
    AtualizaDataIdentificacao();
    B_Sair->setEnabled(true);
}
