// The write-off dialog's received customer cheques (type "T"): the panel "Cheques Selecionados"
// over IN-clause key 9 and the posting that pays the titles with them.
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro.h"

#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Key 9 of the IN-clause table decides which cheques appear here, and the other conditions can
// only narrow that list. A company of 0 switches off the first company filter, while
// CODIGO_EMPRESA_LOCAL must match in every case. TOTAL_VALOR is an analytic sum with an empty OVER
// (), so each row carries the grand total: cheques updated to 100.00 and 250.00 both show 350.00.
// Code that needs the total can therefore read it from whichever row is current.
constexpr auto kChequesSelecionados = R"(SELECT /*PRG #0000*/ C.SEQUENCIAL_CHEQUE_PRE, C.CODIGO_BANCO, C.CODIGO_AGENCIA, C.NUMERO_CONTA,
       C.NUMERO_CHEQUE, C.VENCIMENTO DATA_VENCIMENTO, C.DATA_BAIXA, C.CODIGO_CLIENTE, C.CODIGO_EMPRESA, C.VALOR,
       C.VALOR_BAIXADO, C.CODIGO_TIPO_BAIXA, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)) VALOR_ABERTO,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)) VALOR_ATUALIZADO,
       C.CODIGO_EMPENHO,
       SUM(KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE))) OVER () TOTAL_VALOR
  FROM KORVA_FIN.CHEQUE_PRE C, KORVA_FIN.CLIENTE CL
 WHERE C.SEQUENCIAL_CHEQUE_PRE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9 AND NUMERO IS NOT NULL)
   AND CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND KORVA.PERMISSAO_EMPRESA(C.CODIGO_EMPRESA) = 1
   AND (:CODIGO_EMPRESA = 0 OR C.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND C.DATA_BAIXA IS NULL
   AND C.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL
 ORDER BY C.SEQUENCIAL_CHEQUE_PRE, C.CODIGO_BANCO)";

// Road 2's payment of one title line: an invoice payment and its effected row, no bank movement.
constexpr auto kPagamentoFatura = R"(INSERT INTO /*PRG# 3739*/ KORVA_FIN.PAGAMENTO_FATURA
  (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,
   ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,
   NUMERO_RECIBO, OBSERVACAO)
VALUES (:ID_PAGAMENTO_FATURA, :SEQUENCIAL_TITULO_PAGAR, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO,
        :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1,
        :CONTA_DESCONTO2, :NUMERO_RECIBO, :OBSERVACAO))";
// The server's check of the line against what its title may still take, in this transaction.
constexpr auto kValidaValor = R"(BEGIN /*PRG# 3739*/
  KORVA_FIN.PKG_TITULO_PAGAR.VALIDA_VALOR_BAIXA(:SEQUENCIAL_TITULO_PAGAR, :VALOR_BRUTO, :DATA, :MOEDA_PAGAMENTO);
END;)";
// Ties the payment header, the title line and the invoice payment together. ID_PAGAMENTO_FATURA
// has to be the number used for the PAGAMENTO_FATURA insert of the same line.
constexpr auto kPagarEfetuada = R"(INSERT INTO /*PRG# 3739*/ KORVA_FIN.TRANSACAO_PAGAR_EFETUADA
  (ID_TRANSACAO_PAGAR_EFETUADA, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR,
   ID_TRANSACAO_TITULO_PAGAR, ID_PAGAMENTO_FATURA)
VALUES (:ID_TRANSACAO_PAGAR_EFETUADA, :ID_TRANSACAO_PAGAMENTO, NULL, :SEQUENCIAL_TITULO_PAGAR, :ID_TRANSACAO_TITULO_PAGAR,
        :ID_PAGAMENTO_FATURA))";

// Besides formatting amounts for messages, this text is what ConfereChequesTerceiro compares, so
// changing the number of decimals also changes how strict that check is.
QString formata(double v)
{
    return DisplayFormat::formatFloat(u"#,###,###,##0.00"_s, v);
}

// True while a row has an open edit or insert. The posting asks this before it posts the header,
// before it cancels rows and before it puts the header back into edit.
bool editando(const Query& q)
{
    return q.State() == dsEdit || q.State() == dsInsert;
}

} // namespace

// Builds the grid, buttons and menu inside Pn_ChequesSelecionados, which must already exist. The
// query only receives its SQL here; it stays closed until AbreChequesSelecionados fills the
// company parameters and opens it.
void TF_Pagamento_Titulo_Novo_Baixa::criaChequesTerceiro()
{
    Q_ChequesSelecionados = std::make_unique<Query>(&DataBase());
    Q_ChequesSelecionados->Name = u"Q_ChequesSelecionados"_s;
    Q_ChequesSelecionados->SQL.setText(QString::fromUtf8(kChequesSelecionados));
    auto* l = new QVBoxLayout(Pn_ChequesSelecionados);
    l->setContentsMargins(0, 0, 0, 0);
    auto* grupo = new QGroupBox(u"Cheques Selecionados"_s, Pn_ChequesSelecionados);
    l->addWidget(grupo);
    auto* g = new QHBoxLayout(grupo);
    g->setContentsMargins(6, 4, 6, 6);
    View_Cheques = new DBGrid(grupo);
    const QString valor = u"##,###,##0.00"_s;
    View_Cheques->addColumns({
        {.field = u"CODIGO_EMPRESA"_s, .caption = u"Empresa"_s, .width = 55},
        {.field = u"SEQUENCIAL_CHEQUE_PRE"_s, .caption = u"Chave"_s, .width = 55, .footer = GridSummary::Count},
        {.field = u"CODIGO_BANCO"_s, .caption = u"Banco"_s, .width = 50},
        {.field = u"CODIGO_AGENCIA"_s, .caption = u"Agência"_s, .width = 60},
        {.field = u"NUMERO_CONTA"_s, .caption = u"Conta"_s, .width = 75},
        {.field = u"NUMERO_CHEQUE"_s, .caption = u"Cheque"_s, .width = 65},
        {.field = u"DATA_VENCIMENTO"_s, .caption = u"Vencimento"_s, .width = 80, .displayFormat = u"dd/mm/yyyy"_s},
        {.field = u"RAZAO_SOCIAL_CLIENTE"_s, .caption = u"Sacado"_s, .width = 150},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 90, .displayFormat = valor},
        {.field = u"VALOR_ABERTO"_s, .caption = u"Valor Aberto"_s, .width = 90, .displayFormat = valor},
        {.field = u"VALOR_ATUALIZADO"_s, .caption = u"Valor Atualizado"_s, .width = 105, .displayFormat = valor,
         .footer = GridSummary::Sum, .footerFormat = u"#,###,###,##0.00"_s},
    });
    View_Cheques->setReadOnly(true);
    View_Cheques->setRowSelect(true);
    View_Cheques->setShowFooter(true);
    View_Cheques->setMinimumHeight(150);
    // The query belongs to the dialog's member and the data source merely points at it, so
    // replacing the query object would also require a new data source.
    View_Cheques->setDataSource(new DataSource(Q_ChequesSelecionados.get(), View_Cheques));
    g->addWidget(View_Cheques, 1);
    auto* botoes = new QVBoxLayout;
    btn_AdicionaCheque = new SpeedButton(u"Adicionar"_s);
    btn_ExcluiCheque = new SpeedButton(u"Exclui"_s);
    for (SpeedButton* b : {btn_AdicionaCheque, btn_ExcluiCheque}) {
        b->setFixedSize(80, 24);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    g->addLayout(botoes);
    auto* menu = new QMenu(View_Cheques);
    QAction* adiciona = menu->addAction(u"&Adcionar"_s);
    adiciona->setShortcut(Qt::Key_Return);
    QAction* exclui = menu->addAction(u"&Exclui"_s);
    exclui->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Qt emits customContextMenuRequested only under this policy. The position arrives in the
    // grid's own coordinates, hence the conversion to global ones before the menu pops up.
    View_Cheques->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(View_Cheques, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& p) { menu->popup(View_Cheques->mapToGlobal(p)); });

    // Button, menu entry and double-click share one wrapped handler for adding, and button and
    // menu entry share one for removing, so every route behaves alike.
    const auto adicionar = guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::btn_AdicionaChequeClick);
    const auto excluir = guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::btn_ExcluiChequeClick);
    connect(btn_AdicionaCheque, &SpeedButton::clicked, this, adicionar);
    connect(adiciona, &QAction::triggered, this, adicionar);
    connect(View_Cheques, &DBGrid::DblClick, this, adicionar);
    connect(btn_ExcluiCheque, &SpeedButton::clicked, this, excluir);
    connect(exclui, &QAction::triggered, this, excluir);
}

// Must run after each change to key 9, because an open dataset keeps showing the rows it read
// before. Closing first makes the query run again with the current company choice and the new
// list.
void TF_Pagamento_Titulo_Novo_Baixa::AbreChequesSelecionados()
{
    Query& q = *Q_ChequesSelecionados;
    q.Close();
    q.ParamByName(u"CODIGO_EMPRESA"_s).setAsInteger(m_janela.EmpresaEscolhida());
    q.ParamByName(u"CODIGO_EMPRESA_LOCAL"_s).setAsInteger(m_janela.LocalEscolhido());
    q.Open();
}

// Does nothing for other write-off types. For "T" it puts the cheque panel in place of the advance
// panel and reads the list afresh.
void TF_Pagamento_Titulo_Novo_Baixa::MostraChequesTerceiro()
{
    if (tipoBaixa() != QLatin1String("T"))
        return;
    PanelAdiantamento->hide();
    Pn_ChequesSelecionados->show();
    AbreChequesSelecionados();
}

void TF_Pagamento_Titulo_Novo_Baixa::btn_AdicionaChequeClick()
{
    // The callback captures this dialog and reopens the list once cheques were added. The search
    // dialog is destroyed when this method returns, so it must be shown modally, and its two
    // company values have to be set before ShowModal.
    auto dialogo = std::make_unique<TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro>(
        [this] { AbreChequesSelecionados(); }, this);
    dialogo->codigo_empresa = static_cast<double>(m_janela.EmpresaEscolhida());
    dialogo->codigo_empresa_local = static_cast<double>(m_janela.LocalEscolhido());
    dialogo->ShowModal();
}

void TF_Pagamento_Titulo_Novo_Baixa::btn_ExcluiChequeClick()
{
    Query& q = *Q_ChequesSelecionados;
    if (!q.Active() || q.IsEmpty())
        return;
    // The key is taken before the loop below moves the cursor away from the row the user picked.
    const double chave = q.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).AsFloat();
    if (MessageDlg(u"Deseja excluir registro?"_s, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // Removal rebuilds the list: key 9 is emptied and every other row of the still open dataset is
    // written back. With cheques 11, 12 and 13 and the cursor on 12, only 11 and 13 return.
    // Reopening has to come last, since the dataset is the source of the keys being restored.
    // Entries of key 9 that the query had filtered out are not put back.
    LimpaClausulaIn(9);
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).AsFloat() != chave)
            InsereClausulaIn(9, q.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).AsFloat());
    AbreChequesSelecionados();
}

// Compares the cheques' updated total with the net total l of the titles and returns false, after
// telling the user, when there is no cheque or the amounts differ. It changes no data.
bool TF_Pagamento_Titulo_Novo_Baixa::ConfereChequesTerceiro(double l)
{
    Query& q = *Q_ChequesSelecionados;
    if (!q.Active() || q.IsEmpty()) {
        MessageDlg(u"ATENÇÃO! Nenhum Cheque foi informado. Por favor verifique."_s, DialogKind::Warning, {DialogButton::Ok});
        return false;
    }
    // Both amounts are compared as two-decimal text, so floating-point residue below a cent does
    // not block the payment: 350.004 and 350.00 both read as 350.00, whereas 350.01 is refused.
    const QString cheques = formata(q.FieldByName(u"TOTAL_VALOR"_s).AsFloat());
    if (cheques == formata(l))
        return true;
    MessageDlg(u"Operação não permitida! O valor líquido total do(s) título(s) R$"_s + formata(l)
                   + u" não confere com o valor total R$ "_s + cheques + u" do(s) cheque(s)."_s,
               DialogKind::Error, {DialogButton::Ok});
    return false;
}

// First of the three settlement steps; it creates the settlement under the given number. The call
// carries no cheque list as a parameter; BaixaChequesTerceiro fills IN-clause keys 2 and 10
// beforehand.
void TF_Pagamento_Titulo_Novo_Baixa::gera_transacao_liquidacao_chq(double P_id_transacao_liquidacao)
{
    Query q(&DataBase());
    q.SQL.setText(u"BEGIN\n  korva_fin.pkg_transacao_liquidacao_chq.gera_transacao_liquidacao_chq(:id_transacao_liquidacao_cheque, "
                  ":codigo_empresa, :codigo_empresa_local, :data_base);\nEND;"_s);
    q.ParamByName(u"id_transacao_liquidacao_cheque"_s).setAsFloat(P_id_transacao_liquidacao);
    q.ParamByName(u"codigo_empresa"_s).setAsInteger(m_janela.EmpresaEscolhida());
    q.ParamByName(u"codigo_empresa_local"_s).setAsInteger(m_janela.LocalEscolhido());
    q.ParamByName(u"data_base"_s).setAsDate(DataHoraServidor().date());
    // The base date comes from the server, so a wrong workstation clock cannot shift it.
    try {
        q.ExecSQL();
    } catch (...) {
        // Clears the member so that it does not keep the number of a settlement that was never
        // created. The rethrow lets BaixaChequesTerceiro roll back the whole posting.
        v_id_transacao_liquidacao = 0;
        throw;
    }
}

// Second step: records the payment type and cheque total under the settlement number. Both are
// read from current rows, the type from the title lines and the total from the selected cheques,
// so the cheque cursor must stand on a row when this is called.
void TF_Pagamento_Titulo_Novo_Baixa::gera_transacao_tipo_baixa_chq(double P_id_transacao_liquidacao)
{
    Query q(&DataBase());
    q.SQL.setText(u"BEGIN\n  korva_fin.pkg_transacao_liquidacao_chq.gera_transacao_tipo_baixa_chq(:id_transacao_tipo_baixa, "
                  ":id_transacao_liquidacao, :codigo_tipo_baixa, :valor, :valor_troco_cheque);\nEND;"_s);
    q.ParamByName(u"id_transacao_tipo_baixa"_s).setAsFloat(ProximaSequencia(u"korva_fin.sq_transacao_tipo_baixa_cheque"_s));
    q.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(P_id_transacao_liquidacao);
    q.ParamByName(u"codigo_tipo_baixa"_s).setValue(m_janela.Q_Pagamento_Titulo->FieldByName(u"CODIGO_TIPO_BAIXA"_s).Value());
    q.ParamByName(u"valor"_s).setAsFloat(Q_ChequesSelecionados->FieldByName(u"TOTAL_VALOR"_s).AsFloat());
    q.ParamByName(u"valor_troco_cheque"_s).setAsFloat(0);
    q.ExecSQL();
}

// Last step, working on the settlement by number alone, so the two steps before it must have run
// with the same number. An error passes straight to the caller's rollback.
void TF_Pagamento_Titulo_Novo_Baixa::liquidacao_Cheques(double P_id_transacao_liquidacao)
{
    Query q(&DataBase());
    q.SQL.setText(u"BEGIN\n  korva_fin.pkg_transacao_liquidacao_chq.liquidacao_Cheques(:id_transacao_liquidacao);\nEND;"_s);
    q.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(P_id_transacao_liquidacao);
    q.ExecSQL();
}

// Applies the header, then stores, checks and pays each title line, and finally settles the
// cheques through the three package calls. Without an open, non-empty cheque list it stops before
// touching the database.
void TF_Pagamento_Titulo_Novo_Baixa::BaixaChequesTerceiro()
{
    TF_Pagamento_Titulo_Novo& w = m_janela;
    Database& db = DataBase();
    Query& cab = *w.Q_TransacaoPag;
    Query& linhas = *w.Q_Pagamento_Titulo;
    Query& postadas = *w.Q_Transacao;
    Query& cheques = *Q_ChequesSelecionados;
    if (!cheques.Active() || cheques.IsEmpty()) {
        MessageDlg(u"Nenhum cheque foi selecionado! Por favor Verifique"_s, DialogKind::Information, {DialogButton::Ok});
        Abort();
    }
    // One transaction for the header, every title's payment and the cheques' liquidation: a failure
    // anywhere leaves none of them.
    try {
        // A transaction that is already open is joined instead of nested, so the commit or
        // rollback below also decides the fate of work done in it earlier.
        if (!db.InTransaction())
            db.StartTransaction();
        // An open edit has to be posted first, otherwise ApplyUpdates would not send it. The
        // header goes before the lines because their rows refer to it.
        if (editando(cab))
            cab.Post();
        cab.ApplyUpdates();
        postadas.Close();
        postadas.Open();
        Query fatura(&db);
        fatura.SQL.setText(QString::fromUtf8(kPagamentoFatura));
        Query efetuada(&db);
        efetuada.SQL.setText(QString::fromUtf8(kPagarEfetuada));
        Query valida(&db);
        valida.SQL.setText(QString::fromUtf8(kValidaValor));
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            const auto l = [&linhas](const char* nome) -> Field& { return linhas.FieldByName(QLatin1String(nome)); };
            postadas.Append();
            // Field names are the same in both datasets, so a column added to the title lines
            // reaches the stored row only if it is listed here too. The payment insert further
            // down has its own list.
            for (const char* nome : {"ID_TRANSACAO_TITULO_PAGAR", "ID_TRANSACAO_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR",
                                     "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1",
                                     "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "DATA", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1",
                                     "CONTA_DESCONTO2", "MOEDA_PAGAMENTO", "VALOR_COTACAO", "VALOR_ABERTO", "VALOR_BRUTO2",
                                     "NUMERO_RECIBO", "OBSERVACAO"})
                postadas.FieldByName(QLatin1String(nome)).setValue(l(nome).Value());
            postadas.Post();
            postadas.ApplyUpdates();
            postadas.CommitUpdates();
            for (const char* nome : {"SEQUENCIAL_TITULO_PAGAR", "VALOR_BRUTO", "DATA", "MOEDA_PAGAMENTO"})
                valida.ParamByName(QLatin1String(nome)).setValue(l(nome).Value());
            // Runs before this line's payment row is inserted. If it raises, the loop ends and the
            // rollback also removes the lines already paid.
            valida.ExecSQL();
            // Drawn once per line and used in both inserts: if the sequence yields 501, the
            // invoice payment gets key 501 and the effected row refers to 501. Drawing it twice
            // would break that link.
            const double pagamento = ProximaSequencia(u"KORVA_FIN.SQ_PAGAMENTO_TITULO"_s);
            for (const char* nome : {"SEQUENCIAL_TITULO_PAGAR", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO",
                                     "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "DATA",
                                     "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2", "NUMERO_RECIBO", "OBSERVACAO"})
                fatura.ParamByName(QLatin1String(nome)).setValue(l(nome).Value());
            fatura.ParamByName(u"ID_PAGAMENTO_FATURA"_s).setAsFloat(pagamento);
            fatura.ExecSQL();
            efetuada.ParamByName(u"ID_TRANSACAO_PAGAR_EFETUADA"_s)
                .setAsFloat(ProximaSequencia(u"KORVA_FIN.SQ_TRANSACAO_PAGAR_EFETUADA"_s));
            efetuada.ParamByName(u"ID_TRANSACAO_PAGAMENTO"_s).setAsFloat(w.seqTransacaoPag);
            efetuada.ParamByName(u"SEQUENCIAL_TITULO_PAGAR"_s).setValue(l("SEQUENCIAL_TITULO_PAGAR").Value());
            efetuada.ParamByName(u"ID_TRANSACAO_TITULO_PAGAR"_s).setValue(l("ID_TRANSACAO_TITULO_PAGAR").Value());
            efetuada.ParamByName(u"ID_PAGAMENTO_FATURA"_s).setAsFloat(pagamento);
            efetuada.ExecSQL();
        }
        // Both keys are emptied before filling so that entries from an earlier posting cannot join
        // this one. Key 10 receives the payment header's number, and key 2 the cheques shown in
        // the panel, which may be fewer than those stored under key 9.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, w.seqTransacaoPag);
        LimpaClausulaIn(2);
        for (cheques.First(); !cheques.Eof(); cheques.Next())
            InsereClausulaIn(2, cheques.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).AsFloat());
        // The loop left the cursor past the last row; going back to the first gives
        // gera_transacao_tipo_baixa_chq a current row for TOTAL_VALOR.
        cheques.First();
        // One number links all three calls, and their order matters: create the settlement, add
        // its payment type, then settle the cheques.
        v_id_transacao_liquidacao = ProximaSequencia(u"korva_fin.sq_transacao_liquidacao_cheque"_s);
        gera_transacao_liquidacao_chq(v_id_transacao_liquidacao);
        gera_transacao_tipo_baixa_chq(v_id_transacao_liquidacao);
        liquidacao_Cheques(v_id_transacao_liquidacao);
        db.Commit();
        // The header's cached changes are confirmed only once the commit has succeeded; after a
        // rollback they are still pending and can be applied again.
        cab.CommitUpdates();
    } catch (const std::exception& e) {
        // The text is taken before the cleanup, which makes further database calls. KorvaError
        // supplies its own message; other exceptions offer only what(), read as UTF-8.
        const QString mensagem = dynamic_cast<const KorvaError*>(&e) ? static_cast<const KorvaError&>(e).message()
                                                                     : QString::fromUtf8(e.what());
        if (db.InTransaction())
            db.Rollback();
        v_id_transacao_liquidacao = 0;
        if (editando(linhas))
            linhas.Cancel();
        linhas.CancelUpdates();
        // The dataset can still be closed here, for instance when posting the header failed before
        // it was reopened.
        if (postadas.Active()) {
            if (editando(postadas))
                postadas.Cancel();
            postadas.CancelUpdates();
        }
        // Keys 2 and 10 serve only this posting and are emptied. Key 9 is left alone, so the
        // user's chosen cheques survive the failure.
        LimpaClausulaIn(2);
        LimpaClausulaIn(10);
        // A silent abort goes on unchanged, without a message box. Other errors are shown first,
        // and the header returns to edit so the user can correct it and try again.
        if (dynamic_cast<const SilentAbort*>(&e))
            throw;
        MessageBox(mensagem, u".:: Advertência ::."_s, MB_ICONERROR);
        if (!editando(cab))
            cab.Edit();
        Abort();
    }
}
