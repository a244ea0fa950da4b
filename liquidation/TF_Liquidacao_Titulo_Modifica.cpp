/*
 * Edits the amounts and accounts of one title inside a settlement and, from the criterion box,
 * adds another title to that settlement. The rows, settlement ids, currencies and configuration
 * belong to the editor passed to the constructor; the dialog works directly on them. DetailShow
 * prepares the controls from vCancelamento, vAlterar and vSomenteValores, and leaving Edit1 starts
 * the adding path. That path turns the typed text into a key, checks the title, refuses
 * duplicates, cancels the current settlement and has the editor rebuild it through validarTitulos.
 * In cancellation mode the settlement being rebuilt is a mirror of the original one. Refusals end
 * in Abort, and the steps after them rely on it not returning.
 */
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"

#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/routines/EdicaoConsulta.h"
#include "host/LibraryGlobals.h"
#include "liquidation/ParametrosDialogoSql.h"
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

// Points to the dialog constructed last. As a QPointer it becomes null by itself when that dialog
// is destroyed, so the destructor has nothing to reset.
QPointer<TF_Liquidacao_Titulo_Modifica> F_Liquidacao_Titulo_Modifica;

namespace {

// The literals here hold accented text, in messages and also in SQL column aliases, so they must
// be read as UTF-8; a Latin-1 conversion would garble them.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Indexed by the account slot, in parallel with kContas, kDescricoes and m_conta. ContaExit uses
// one slot number for all four, so their order must stay the same.
const char* const kNaoUltimoNivel[] = {"Conta Acréscimo não é de último nível ou não é visível no módulo financeiro!",
                                       "Conta Acréscimo não é de último nível ou não é visível no módulo financeiro!",
                                       "Conta Desconto não é de último nível ou não é visível no módulo financeiro !",
                                       "Conta Desconto não é de último nível ou não é visível no módulo financeiro!"};

// An account currency of 0 is converted as currency 1: a title in currency 2 with account currency
// 0 asks for the rate from 2 to 1. DetailShow repeats this mapping when it decides whether a rate
// is worth showing, so both places must change together.
constexpr auto kCotacao = "SELECT /*PRG #6028*/ korva_fin.conversao_moedas(:indice_titulo, decode(:indice_conta,0,1,:indice_conta),"
                          ":data_base,'R') valor_indice  FROM dual ";
// Returns a row only for an account that has no children, is visible to the financial module and
// belongs to the given company, either directly or through a row of filial. ContaExit uses only
// whether a row came back.
constexpr auto kUltimoNivel = R"(SELECT /*PRG #6028*/ descricao FROM KORVA_FIS.CONTA_CONTABIL
 WHERE conta = :p_conta
   AND korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0
   AND visivel_financeiro = 1
   AND (codigo_empresa = :p_empresa
        OR codigo_empresa IN (SELECT e.codigo_empresa FROM korva_fis.filial e WHERE e.codigo_empresa_filial = :p_empresa)))";
constexpr auto kPesquisaConta = R"(SELECT /*PRG #6028*/ Descricao "Descrição", Conta "Conta Contábil" FROM KORVA_FIS.CONTA_CONTABIL
 WHERE descricao like :wordsearch
   AND korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0
   AND (codigo_empresa = :empresa
        OR codigo_empresa IN (SELECT e.codigo_empresa FROM korva_fis.filial e WHERE e.codigo_empresa_filial = :empresa))
   AND Ativa = 1
   AND visivel_financeiro = 1)";
// Company 0 means any company, because decode then compares the column with itself. Several open
// titles may share a number; the ordering makes the first row the lowest key, and that is the one
// ChaveDigitada takes.
constexpr auto kChavePorNumero = R"(SELECT /*PRG# 6024*/ sequencial_titulo_receber FROM korva_fin.titulo_receber
 WHERE numero_titulo = :numero_titulo
   AND data_baixa IS NULL
   AND codigo_empresa            = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa)
   AND codigo_empresa_local      = :local
 ORDER BY sequencial_titulo_receber)";
// Applies the open, company and local conditions to a key. A key typed directly has passed through
// no query before this one, so the conditions cannot be left to the search by number.
constexpr auto kTituloAberto = R"(SELECT /*PRG# 6024*/ sequencial_titulo_receber FROM korva_fin.titulo_receber
 WHERE sequencial_titulo_receber = :sequencial_titulo_receber
   AND data_baixa IS NULL
   AND codigo_empresa            = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa)
   AND codigo_empresa_local      = :local)";
// Existence probe: any row means the title is already in the given settlement. Both adding paths
// run it with the editor's current settlement id, not with the id of the settlement being
// cancelled.
constexpr auto kTransacao = "SELECT /*PRG #6028*/ 1 FROM korva_fin.transacao_titulo_receber "
                            "WHERE sequencial_titulo_receber = :sequencial_titulo_receber "
                            "AND id_transacao_liquidacao = :Id_Transacao_espelho";
// Does not filter on data_baixa, unlike the query for the normal path. A title settled by the very
// settlement being cancelled has to be accepted, so the date and the membership count are returned
// for Edit1Exit to judge together.
constexpr auto kTituloCancelamento = R"(SELECT /*PRG# 6024*/ t.data_baixa,
       (SELECT COUNT(*) FROM korva_fin.transacao_titulo_receber x
         WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber
           AND x.id_transacao_liquidacao = :id_transacao_liquidacao) PertenceLiquidacao
  FROM korva_fin.titulo_receber t
 WHERE t.sequencial_titulo_receber = :sequencial_titulo_receber
   AND t.codigo_empresa            = decode(:codigo_empresa, 0, t.codigo_empresa, :codigo_empresa)
   AND t.codigo_empresa_local      = :local)";
// Filters by neither company nor local. Edit1Exit applies those limits afterwards, when it looks
// the chosen key up with kTituloCancelamento.
constexpr auto kAbertosPorNumero = R"(SELECT /*PRG# 6024*/ sequencial_titulo_receber FROM korva_fin.titulo_receber
 WHERE numero_titulo = :numero_titulo
   AND data_baixa IS NULL
 ORDER BY sequencial_titulo_receber)";
constexpr auto kPesquisaPorNumero = R"(SELECT /*PRG #6028*/ t.sequencial_titulo_receber "Chave", t.numero_titulo "Número Título ",
       e.codigo_especie "Espécie", t.data_emissao "Data Emissão", t.data_vencimento "Data Vencimento"
  FROM korva_fin.titulo_receber t, korva_fin.especie_titulo e
 WHERE e.sequencial_especie_titulo(+) = t.sequencial_especie_titulo
   AND t.numero_titulo = :numero_titulo
   AND t.data_baixa IS NULL)";
// Takes surcharges out and puts discounts back, leaving the part of the title's own value that was
// settled. With 107 paid, surcharges of 5 and 2 and no discount, the result is 100; with 95 paid
// and a discount of 5 it is also 100.
constexpr auto kValorBaixado = "SELECT /*PRG #6028*/ (t.valor_liquidado - t.acrescimo1_dado - t.acrescimo2_dado + t.desconto1_dado + "
                               "t.desconto2_dado) valor_baixado    FROM korva_fin.transacao_titulo_receber t   WHERE "
                               "t.id_transacao_liquidacao   = :id_transacao_liquidacao     AND t.sequencial_titulo_receber = "
                               ":sequencial_titulo_receber ";
// The block commits by itself, so after it runs the cancellation cannot be rolled back, whatever
// happens in the later steps. Checks that may refuse the operation have to come before it.
constexpr auto kCancela = "BEGIN korva_fin.pkg_transacao_liquidacao.cancela_transacao_liquidacao(:id_transacao_liquidacao); "
                          "COMMIT; END;";

} // namespace

// The editor is kept by reference and used by nearly every method, so it must outlive the dialog.
// CreateControls already reads its data source, which is why m_editor is set in the initializer
// list.
TF_Liquidacao_Titulo_Modifica::TF_Liquidacao_Titulo_Modifica(TF_Liquidacao_Titulo_Detalhe& editor, QWidget* parent)
    : DialogoValoresBaixa(parent), m_editor(editor)
{
    setObjectName(u"F_Liquidacao_Titulo_Modifica"_s);
    CreateControls();
    F_Liquidacao_Titulo_Modifica = this;
}

TF_Liquidacao_Titulo_Modifica::~TF_Liquidacao_Titulo_Modifica() = default;

void TF_Liquidacao_Titulo_Modifica::CreateControls()
{
    setCaption(s("Detalhes Liquidação Título"));
    resize(620, 400);
    DataSource* ds = m_editor.DS_Transacao_Titulo_Receber;

    panelCriterio = new Panel(this);
    auto* c = new QHBoxLayout(panelCriterio);
    c->setContentsMargins(8, 4, 8, 4);
    ComboBox1 = new QComboBox;
    ComboBox1->addItems({u"Chave"_s, s("Número Título")});
    Edit1 = new QLineEdit;
    Edit1->setFixedWidth(160);
    c->addWidget(new QLabel(s("Critério")));
    c->addWidget(ComboBox1);
    c->addWidget(Edit1);
    c->addStretch(1);
    ClientLayout()->addWidget(panelCriterio);

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(8, 6, 8, 6);
    g->setVerticalSpacing(4);
    // Row counter of the grid: it is incremented by the last widget placed in a row, so a widget
    // added after that one lands on the next row.
    int linha = 0;
    lblTitulo = new QLabel;
    g->addWidget(new QLabel(s("Título")), linha, 0);
    g->addWidget(lblTitulo, linha++, 1, 1, 3);
    auto* vencimento = new DBText;
    vencimento->setDataSource(ds);
    vencimento->setDataField(u"DATA_VENCIMENTO"_s);
    g->addWidget(new QLabel(u"Vencimento"_s), linha, 0);
    g->addWidget(vencimento, linha++, 1);
    auto* valor = new DBText;
    valor->setDataSource(ds);
    valor->setDataField(u"VALOR"_s);
    lblCotacao = new QLabel(s("Cotação Dia"));
    Label3 = new QLabel(s("Vlr Cotação"));
    g->addWidget(new QLabel(u"Valor"_s), linha, 0);
    g->addWidget(valor, linha, 1);
    g->addWidget(lblCotacao, linha, 2);
    g->addWidget(Label3, linha++, 3);
    dbValorAberto = new DBText;
    dbValorAberto->setDataSource(ds);
    dbValorAberto->setDataField(u"VALOR_ABERTO"_s);
    // Shares one grid cell with dbValorAberto. DetailShow shows one of the two: the bound field
    // normally, this computed label during a cancellation.
    lblValorAberto = new QLabel;
    lblValorAberto->hide();
    auto* aberto = new QHBoxLayout;
    aberto->setContentsMargins(0, 0, 0, 0);
    aberto->addWidget(dbValorAberto);
    aberto->addWidget(lblValorAberto);
    lblSugerido = new QLabel(u"Acr/Desc Sugerido"_s);
    Label2 = new QLabel;
    g->addWidget(new QLabel(u"Valor em Aberto"_s), linha, 0);
    g->addLayout(aberto, linha, 1);
    g->addWidget(lblSugerido, linha, 2);
    g->addWidget(Label2, linha++, 3);

    CriaValores(g, linha, ds);
    g->setColumnStretch(3, 1);
    g->setRowStretch(linha, 1);
    ClientLayout()->addWidget(corpo, 1);

    setTabOrder(Edit1, rbBruto);
    // Qt emits activated only for a choice made by the user. When DetailShow resets the index from
    // code, ComboBox1Change does not run and the typed text is left alone.
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, guarded([this](int) { ComboBox1Change(); }));
    connect(Edit1, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo_Modifica::Edit1Exit));
    // With "Chave" only digits reach the text.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this);
    // Set by hand because the combo box already stands at index 0 and no index change has been
    // signalled yet. From here on, currentIndexChanged swaps the validator, for changes made by
    // code as well.
    Edit1->setValidator(digitos);
    connect(ComboBox1, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, digitos](int i) { Edit1->setValidator(i == 0 ? digitos : nullptr); });
}

// Hands out the editor's own query, not a copy: moving, editing or cancelling through it changes
// the row the editor is on.
Query& TF_Liquidacao_Titulo_Modifica::Linha() const
{
    return *m_editor.Q_Transacao_Titulo_Receber;
}

QString TF_Liquidacao_Titulo_Modifica::PesquisaConta() const
{
    return s(kPesquisaConta);
}

// Runs on each showing and so resets what an earlier mode may have left behind: visibility,
// enabled state, rate label and criterion.
void TF_Liquidacao_Titulo_Modifica::DetailShow()
{
    Query& t = *m_editor.Q_Transacao_Titulo_Receber;
    dbValorAberto->setVisible(!vCancelamento);
    lblValorAberto->setVisible(vCancelamento);
    if (vCancelamento)
        MostraValorAberto();
    DBEdit6->setEnabled(true);
    // Chosen before the base DetailShow is called so that the base already finds it set. It
    // follows the rbBruto option: DBEdit1 when checked, DBEdit6 otherwise.
    FirstTabField = rbBruto->isChecked() ? static_cast<QWidget*>(DBEdit1) : static_cast<QWidget*>(DBEdit6);
    TF_DetailGrid2::DetailShow();
    B_Novo->setEnabled(false);
    Verifica_Opcao();
    lblTitulo->setText(t.FieldByName(u"CODIGO_ESPECIE"_s).AsString() + u"-"_s + t.FieldByName(u"NUMERO_TITULO"_s).AsString());

    AplicaParametros(ParametrosDialogoSql::parametrosComTag(QStringLiteral("PRG #6028")), true);
    lblSugerido->hide();
    Label2->hide();

    Query& cab = *m_editor.Q_Transacao_Liquidacao;
    const qint64 indiceTitulo = t.FieldByName(u"CODIGO_INDICE"_s).AsInteger();
    const qint64 indiceConta = cab.FieldByName(u"CODIGO_INDICE"_s).AsInteger();
    Query cot(&DataBase());
    cot.SQL.setText(s(kCotacao));
    cot.ParamByName(u"indice_titulo"_s).setAsInteger(indiceTitulo);
    cot.ParamByName(u"indice_conta"_s).setAsInteger(indiceConta);
    cot.ParamByName(u"data_base"_s).setValue(cab.FieldByName(u"DATA_BAIXA"_s).Value());
    cot.Open();
    // No rate is shown when both sides are in the same currency, with account currency 0 counting
    // as 1. Title 1 with account 0 hides the labels; title 2 with account 1 shows them.
    if (indiceTitulo == (indiceConta == 0 ? 1 : indiceConta)) {
        lblCotacao->hide();
        Label3->hide();
    } else {
        Query& moeda = *m_editor.Q_Moeda;
        const double taxa = cot.FieldByName(u"valor_indice"_s).AsFloat();
        QString texto = cab.FieldByName(u"DATA_BAIXA"_s).AsString() + u" - "_s;
        // The national currency keeps the text format of the field itself, while the others are
        // forced to four decimals, so a rate of 5.25 gets the digits 5.2500.
        if (indiceConta == moeda.FieldByName(u"moeda_nacional"_s).AsInteger())
            texto += moeda.FieldByName(u"cifra_nacional"_s).AsString() + u" "_s + cot.FieldByName(u"valor_indice"_s).AsString();
        else if (indiceConta == moeda.FieldByName(u"moeda_estrangeira1"_s).AsInteger())
            texto += moeda.FieldByName(u"cifra_estrangeira1"_s).AsString() + u" "_s + DisplayFormat::formatFloat(u",0.0000"_s, taxa);
        else
            texto += moeda.FieldByName(u"cifra_estrangeira2"_s).AsString() + u" "_s + DisplayFormat::formatFloat(u",0.0000"_s, taxa);
        Label3->setText(texto);
        lblCotacao->show();
        Label3->show();
    }
    ComboBox1->setCurrentIndex(0);
    panelCriterio->setVisible(vAlterar);
    // Placed after the base DetailShow and Verifica_Opcao, so this call is the last one here to
    // touch these six edits.
    if (vSomenteValores)
        for (DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
            pinta(e, false);
}

// Looks up the description first and writes it only while the row is being edited, since assigning
// a field outside edit mode is an error. An empty account ends there and is accepted; a filled one
// must also pass kUltimoNivel for v_codigo_empresa_local, or focus returns to it and the exit is
// aborted.
void TF_Liquidacao_Titulo_Modifica::ContaExit(int slot)
{
    Query& t = *m_editor.Q_Transacao_Titulo_Receber;
    Field& conta = t.FieldByName(QLatin1String(kContas[slot]));
    const QVariant descricao = DescricaoConta(conta.Value(), true);
    if (editando())
        t.FieldByName(QLatin1String(kDescricoes[slot])).setValue(descricao);
    if (conta.AsString().trimmed().isEmpty())
        return;
    Query q(&DataBase());
    q.SQL.setText(s(kUltimoNivel));
    q.ParamByName(u"p_conta"_s).setAsInteger(conta.AsInteger());
    q.ParamByName(u"p_empresa"_s).setAsInteger(v_codigo_empresa_local);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(s(kNaoUltimoNivel[slot]), DialogKind::Error, {DialogButton::Ok});
        m_conta[slot]->setFocus();
        Abort();
    }
}

void TF_Liquidacao_Titulo_Modifica::ComboBox1Change()
{
    Edit1->clear();
}

// Adds the typed title to the settlement. editingFinished fires on Enter and again when focus
// leaves, so both successful paths clear the text, and the second call returns at the empty check.
void TF_Liquidacao_Titulo_Modifica::Edit1Exit()
{
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty())
        return;
    if (vCancelamento) {
        TF_Cancelamento_Liquidacao_Titulo* cancelamento = F_Cancelamento_Liquidacao_Titulo;
        // Without the cancellation window, the company falls back to 0, meaning any, and the local
        // to the session's own. The normal path below uses the same fallbacks with its own window.
        const qint64 empresa = cancelamento ? cancelamento->EmpresaEscolhida() : 0;
        const qint64 local = cancelamento ? cancelamento->LocalEscolhido() : v_codigo_empresa_local;
        const qint64 chave = ChaveDigitada(texto, empresa, local);
        Query titulo(&DataBase());
        titulo.SQL.setText(s(kTituloCancelamento));
        titulo.ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(chave);
        titulo.ParamByName(u"codigo_empresa"_s).setAsInteger(empresa);
        titulo.ParamByName(u"local"_s).setAsInteger(local);
        titulo.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(m_editor.v_id_transacao_liquidacao_cancela);
        titulo.Open();
        const auto recusa = [this](const char* mensagem) {
            MessageDlg(s(mensagem), DialogKind::Error, {DialogButton::Ok});
            Edit1->setFocus();
            Abort();
        };
        if (titulo.IsEmpty())
            recusa("Título receber inexistente nesta empresa ou não pertence a esta Liquidação!");
        // An open title passes, and so does a settled one that belongs to the settlement being
        // cancelled. Settled with a count of 0 is refused; settled with a count of 1 is accepted.
        if (!titulo.FieldByName(u"data_baixa"_s).IsNull() && titulo.FieldByName(u"PertenceLiquidacao"_s).AsInteger() == 0)
            recusa("Título receber baixado ou não perternce a esta liquidação!");
        Query existe(&DataBase());
        existe.SQL.setText(s(kTransacao));
        existe.ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(chave);
        existe.ParamByName(u"Id_Transacao_espelho"_s).setAsFloat(m_editor.v_id_transacao_liquidacao);
        existe.Open();
        if (!existe.IsEmpty()) {
            MessageDlg(u"Este Título já existe nesta Liquidação! "_s, DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
        AdicionaTituloEspelho(chave);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    TF_Liquidacao_Titulo* janela = F_Liquidacao_Titulo;
    const qint64 empresa = janela ? janela->EmpresaEscolhida() : 0;
    const qint64 local = janela ? janela->LocalEscolhido() : v_codigo_empresa_local;
    const qint64 chave = ChaveDigitada(texto, empresa, local);
    Query aberto(&DataBase());
    aberto.SQL.setText(s(kTituloAberto));
    aberto.ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(chave);
    aberto.ParamByName(u"codigo_empresa"_s).setAsInteger(empresa);
    aberto.ParamByName(u"local"_s).setAsInteger(local);
    aberto.Open();
    if (aberto.IsEmpty()) {
        MessageDlg(s("Título receber inexistente nesta empresa ou já liquidado!"), DialogKind::Error, {DialogButton::Ok});
        Edit1->setFocus();
        Abort();
    }
    // The duplicate is refused before either list is written: the editor rebuilds from list 2.
    Query existe(&DataBase());
    existe.SQL.setText(s(kTransacao));
    existe.ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(chave);
    existe.ParamByName(u"Id_Transacao_espelho"_s).setAsFloat(m_editor.v_id_transacao_liquidacao);
    existe.Open();
    if (!existe.IsEmpty()) {
        MessageDlg(u"Este Título já existe nesta Liquidação! "_s, DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    InsereClausulaIn(1, static_cast<double>(chave));
    InsereClausulaIn(2, static_cast<double>(chave));

    // A pending edit is dropped before the settlement under it is cancelled and its rows are
    // rebuilt.
    Query& t = *m_editor.Q_Transacao_Titulo_Receber;
    if (editando())
        t.Cancel();
    Query cancela(&DataBase());
    cancela.SQL.setText(s(kCancela));
    cancela.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(m_editor.v_id_transacao_liquidacao);
    cancela.ExecSQL();
    // Follows the cancellation and the list insertions, because the rebuild takes its titles from
    // list 2, which by now includes the new key.
    m_editor.validarTitulos();

    if (janela) {
        Query& aux = *janela->Q_Auxiliar;
        const QDate hoje = DataHoraServidor().date();
        // Refreshes the settlement window's two lists after the rebuild. FindParam returns null
        // when a query's current SQL lacks a parameter, so each one is set only if present. For
        // Q_Auxiliar, AtualizaMoeda then runs once per row with its currency and key.
        for (Query* q : {&aux, janela->Q_Titulo_Aberto}) {
            q->Close();
            // The window's lists take the parameters their active blocks hold.
            if (Param* p = q->Params.FindParam(u"empresa"_s))
                p->setAsInteger(empresa);
            if (Param* p = q->Params.FindParam(u"local"_s))
                p->setAsInteger(local);
            if (Param* p = q->Params.FindParam(u"data_base"_s))
                p->setAsDate(hoje);
            q->Open();
            if (q == &aux)
                for (aux.First(); !aux.Eof(); aux.Next())
                    janela->AtualizaMoeda(aux.FieldByName(u"codigo_indice"_s).AsFloat(),
                                          aux.FieldByName(u"sequencial_titulo_receber"_s).AsFloat());
        }
    }
    Edit1->clear();
    Edit1->setFocus();
    // The rebuild may leave the query on another row, so the new title is located by key and
    // opened for editing at once. If it is not found, no row enters edit mode.
    if (t.Locate(u"sequencial_titulo_receber"_s, chave))
        t.Edit();
}

// Turns the typed text into a title key, or 0 when there is none. Text that is not a number or
// overflows also gives 0, and the caller's own query then decides whether such a title exists.
qint64 TF_Liquidacao_Titulo_Modifica::ChaveDigitada(const QString& texto, qint64 empresa, qint64 local)
{
    if (ComboBox1->currentIndex() != 1)
        return texto.toLongLong();
    Query q(&DataBase());
    if (!vCancelamento) {
        q.SQL.setText(s(kChavePorNumero));
        q.ParamByName(u"numero_titulo"_s).setAsString(texto);
        q.ParamByName(u"codigo_empresa"_s).setAsInteger(empresa);
        q.ParamByName(u"local"_s).setAsInteger(local);
        q.Open();
        return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
    }
    // Any company's open titles of that number; the typed text is always a bound value.
    q.SQL.setText(s(kAbertosPorNumero));
    q.ParamByName(u"numero_titulo"_s).setAsString(texto);
    q.Open();
    // No match gives 0 and a single match is taken without asking. With two or more titles of the
    // same number, the user picks one in the search dialog.
    if (q.RecordCount() <= 1)
        return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5();
    // Owns a dialog only when no shared one exists. The temporary one is destroyed on return,
    // while the shared one is never deleted here.
    std::unique_ptr<TF_PesquisaGlobal5> proprio;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal5>(this);
        dialogo = proprio.get();
    }
    const QVariant escolhida = dialogo->Open(s(kPesquisaPorNumero), 1, 2, 1, pgWordSearch, {}, {{u"numero_titulo"_s, texto}});
    // Closing the search without a choice stops the whole addition; the typed number stays in
    // Edit1.
    if (escolhida.isNull())
        Abort();
    return escolhida.toLongLong();
}

// Swaps the current mirror for a new one that includes the title. The new copy is created first
// and the old one cancelled only afterwards, since the cancellation commits.
void TF_Liquidacao_Titulo_Modifica::AdicionaTituloEspelho(qint64 chave)
{
    Query& t = *m_editor.Q_Transacao_Titulo_Receber;
    if (editando())
        t.Cancel();
    // List 2 is rebuilt from scratch: the new key, then the keys of the rows now loaded. With 10
    // and 11 in the mirror and 15 typed, it receives 15, 10 and 11. This must happen while the
    // query still holds the old mirror's rows.
    LimpaClausulaIn(2);
    InsereClausulaIn(2, static_cast<double>(chave));
    for (t.First(); !t.Eof(); t.Next())
        InsereClausulaIn(2, t.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value());
    const qint64 original = static_cast<qint64>(m_editor.v_id_transacao_liquidacao_cancela);
    // A missing cancellation window also gives 0, and so ends in the same Abort as a failed copy.
    const qint64 novo = F_Cancelamento_Liquidacao_Titulo ? F_Cancelamento_Liquidacao_Titulo->CriarEspelhoTransacao(original) : 0;
    // A copy that failed was shown and left nothing; the current mirror stays as it was.
    if (novo == 0)
        Abort();
    Query cancela(&DataBase());
    cancela.SQL.setText(s(kCancela));
    cancela.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(m_editor.v_id_transacao_liquidacao);
    cancela.ExecSQL();
    // Has to come after the cancellation, which takes the old mirror's id from the editor. From
    // here on, the editor's current id is the new mirror.
    m_editor.Set_ID_TRANSACAO_LIQUIDACAO(static_cast<double>(novo));

    // Bank only for a title in a currency the configuration does not settle otherwise. The editor
    // chose its filter when it opened; that choice stands (the comment is gone by now).
    Query& config = *m_editor.Q_Config;
    // A null setting reads as 0, which the test below treats as a currency that is not configured.
    const auto codigo = [&config](const char* nome) {
        const Field& f = config.FieldByName(QLatin1String(nome));
        return f.IsNull() ? 0 : f.AsInteger();
    };
    const qint64 moeda = BuscaValor(u"KORVA_FIN.TITULO_RECEBER"_s, u"CODIGO_INDICE"_s, u"SEQUENCIAL_TITULO_RECEBER"_s, QString(), chave)
                             .toLongLong();
    const qint64 nacional = codigo("MOEDA_NACIONAL"), e1 = codigo("MOEDA_ESTRANGEIRA1"), e2 = codigo("MOEDA_ESTRANGEIRA2");
    // With national 1, first foreign 2, second 0 and the international flag off, a title in
    // currency 3 gives true and one in currency 2 gives false. With the flag on, currency 2 gives
    // true as well. With neither foreign currency set and the flag off, the result is false.
    const bool soBanco = (codigo("CONTA_MOEDA_INTERNACIONAL") == 1 && moeda != nacional)
                         || ((e1 != 0 || e2 != 0) && moeda != nacional && moeda != e1 && moeda != e2);
    SubstituiSQL(*m_editor.Q_Transacao_Tipo_Baixa, u"/*FILTRO*/"_s,
                 soBanco ? u"AND t.tipo  = 'B' "_s : u"AND t.tipo  IN ('C', 'B', 'N', 'D', 'F', 'V', 'P') "_s);
    m_editor.validarTitulos();
    if (t.Locate(u"sequencial_titulo_receber"_s, chave))
        t.Edit();
    MostraValorAberto();
}

// Shows what would be open if the original settlement were undone: the part it settled plus what
// is still open. With 100 settled and 50 open, the label reads 150. It reads the current row, so
// it must be called again whenever that row changes.
void TF_Liquidacao_Titulo_Modifica::MostraValorAberto()
{
    Query& t = *m_editor.Q_Transacao_Titulo_Receber;
    double baixado = 0;
    try {
        Query q(&DataBase());
        q.SQL.setText(s(kValorBaixado));
        q.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(m_editor.v_id_transacao_liquidacao_cancela);
        q.ParamByName(u"sequencial_titulo_receber"_s).setValue(t.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value());
        q.Open();
        baixado = q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
    } catch (const std::exception&) {
        baixado = 0;
    }
    lblValorAberto->setText(DisplayFormat::formatFloat(u"###,###,##0.00"_s, baixado + t.FieldByName(u"VALOR_ABERTO"_s).AsFloat()));
}

// Both calls come before the base class saves, so their changes are in the row by then. If either
// ends in an Abort, as ContaExit does for a refused account, the save is not reached.
void TF_Liquidacao_Titulo_Modifica::B_GravaClick()
{
    ExecutaOnExit();
    Atualiza_Valor();
    TF_DetailGrid2::B_GravaClick();
}
