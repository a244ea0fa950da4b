// Offsetting receivable titles in the write-off dialog: its panel with "Adicionar" and "Exclui", the
// offer when the dialog shows, and the offsetting the posting runs on the server.
#include "payments/EncontroContas.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"

#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao.h"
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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The "CD" tests on B_OK compare the label's text with formata(0), so the net value must reach the
// label through this same format.
QString formata(double v)
{
    return DisplayFormat::formatFloat(QStringLiteral("#,###,###,##0.00"), v);
}

// The rows come from key list 7, so a change to that list shows only after the query is closed and
// opened again. TOTAL_COMPENSAR is an analytic sum and repeats the grand total on every row. The
// customer is an outer join: without one, the payee column falls back to the description of the
// EMPENHO row.
constexpr auto kSqlCompensacao = R"(SELECT /*PRG# 3740*/ E.CODIGO_ESPECIE, R.SEQUENCIAL_TITULO_RECEBER, R.NUMERO_TITULO,
       R.DATA_EMISSAO, R.DATA_VENCIMENTO, SUBSTR(NVL(CL.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) FAVORECIDO, R.VALOR,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,
       SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER)) OVER () TOTAL_COMPENSAR
  FROM KORVA_FIN.TITULO_RECEBER R, KORVA_FIN.ESPECIE_TITULO E, KORVA_GER.EMPENHO EM, KORVA_FIN.CLIENTE CL
 WHERE R.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)
   AND R.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO
   AND R.CODIGO_EMPENHO = EM.CODIGO_EMPENHO
   AND R.CODIGO_CLIENTE = CL.CODIGO_CLIENTE(+)
 ORDER BY R.DATA_VENCIMENTO)";

// The supplier's open receivables, the customer found by its entity.
constexpr auto kSqlAReceber = R"(SELECT /*PRG# 3740*/ NVL(SUM(R.VALOR_ABERTO), 0) TOTAL_COMPENSAR FROM (
SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO
  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.CLIENTE CL, KORVA_VEN.ENTIDADE EN,
       KORVA_GER.EMPENHO EM
 WHERE T.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO
   AND T.CODIGO_CLIENTE = CL.CODIGO_CLIENTE(+)
   AND CL.ID_ENTIDADE = EN.ID_ENTIDADE
   AND T.CODIGO_EMPENHO = EM.CODIGO_EMPENHO
   AND CL.ID_ENTIDADE = :CODIGO_CLIENTE) R
 WHERE R.VALOR_ABERTO > 0)";

} // namespace

void TF_Pagamento_Titulo_Novo_Baixa::criaCompensacao()
{
    Q_Titulo_Compensacao = std::make_unique<Query>(&DataBase());
    Q_Titulo_Compensacao->Name = QStringLiteral("Q_Titulo_Compensacao");
    Q_Titulo_Compensacao->SQL.setText(QString::fromUtf8(kSqlCompensacao));
    Q_Titulo_Compensacao->CachedUpdates = true;
    // Hooked to the opening itself, so code that changes the selection only has to close and
    // reopen the query to get a new net value and label.
    Q_Titulo_Compensacao->AfterOpen = [this](DataSet&) { Q_Titulo_CompensacaoAfterOpen(); };

    auto* painel = new QVBoxLayout(Pn_CompensacaoFinanceira);
    painel->setContentsMargins(4, 2, 4, 2);
    auto* grupo = new QGroupBox(QStringLiteral(" Título a Receber Selecionados "), Pn_CompensacaoFinanceira);
    auto* l = new QHBoxLayout(grupo);
    GridCompensacao = new DBGrid(grupo);
    const QString valor = QStringLiteral("###,###,##0.00");
    GridCompensacao->addColumns({
        {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60},
        {.field = QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), .caption = QStringLiteral("Chave"), .width = 70},
        {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 110},
        {.field = QStringLiteral("FAVORECIDO"), .caption = QStringLiteral("Cliente"), .width = 300},
        {.field = QStringLiteral("VALOR_ABERTO"), .caption = QStringLiteral("Valor Aberto"), .width = 120, .displayFormat = valor,
         .footer = GridSummary::Sum, .footerFormat = QStringLiteral(",0.00")},
    });
    GridCompensacao->setShowFooter(true);
    GridCompensacao->setReadOnly(true);
    GridCompensacao->setRowSelect(true);
    // The data source gets a bare pointer to the query that the member owns; replacing that query
    // later would leave the grid on a destroyed one.
    GridCompensacao->setDataSource(new DataSource(Q_Titulo_Compensacao.get(), this));
    l->addWidget(GridCompensacao, 1);
    auto* botoes = new QVBoxLayout;
    btn_AdicionaCompensacao = new SpeedButton(QStringLiteral("Adicionar"));
    btn_ExcluiCompensacao = new SpeedButton(QStringLiteral("Exclui"));
    for (SpeedButton* b : {btn_AdicionaCompensacao, btn_ExcluiCompensacao}) {
        b->setFixedSize(80, 24);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    l->addLayout(botoes);
    painel->addWidget(grupo);
    connect(btn_AdicionaCompensacao, &SpeedButton::clicked, this,
            guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::btn_AdicionaCompensacaoClick));
    connect(btn_ExcluiCompensacao, &SpeedButton::clicked, this,
            guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::btn_ExcluiCompensacaoClick));
}

// Derives the net value from the titles' total and the offset total, and leaves it both in
// liquido, which compensaAntesDaBaixa reads, and in the label, which the "CD" button tests read.
void TF_Pagamento_Titulo_Novo_Baixa::Q_Titulo_CompensacaoAfterOpen()
{
    Query& q = *Q_Titulo_Compensacao;
    for (const char* nome : {"VALOR_ABERTO", "TOTAL_COMPENSAR"})
        q.FieldByName(QLatin1String(nome)).DisplayFormat = QStringLiteral("###,###,##0.00");
    const double s = TotalLiquidoTitulos();
    const double compensar = CalculaTotalCompensar();
    // Receivables above the debt never give a negative net: 1000 owed against 300 leaves 700,
    // against 1200 leaves 0.
    liquido = compensar >= s ? 0 : s - compensar;
    lblLiquidoValor->setText(formata(liquido));
}

namespace {

/// The lines' first supplier, company and currency; the warning of the first line that differs.
std::optional<QString> divergencia(Query& linhas, double& somaAberto)
{
    // The walk moves the query's own cursor and does not put it back, so callers switch the
    // controls off around it. With no lines there is no warning and the sum is 0.
    somaAberto = 0;
    QVariant fornecedor, empresa, indice;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const auto f = [&linhas](const char* nome) { return linhas.FieldByName(QLatin1String(nome)).Value(); };
        // The first record sets the reference and each later one is compared with it in the order
        // supplier, company, currency; a line that differs in several gets the warning of the
        // first.
        if (linhas.RecNo() == 1) {
            fornecedor = f("CODIGO");
            empresa = f("CODIGO_EMPRESA");
            indice = f("CODIGO_INDICE");
        } else if (f("CODIGO") != fornecedor) {
            return QStringLiteral("Operação não permitida! Os Títulos selecionados não são do mesmo Fornecedor!");
        } else if (f("CODIGO_EMPRESA") != empresa) {
            return QStringLiteral("Operação não permitida! Os Títulos selecionados não são da mesma Empresa!");
        } else if (f("CODIGO_INDICE") != indice) {
            return QStringLiteral("Operação não permitida! Os Títulos selecionados não são da mesma Moeda!");
        }
        // Reached only by lines that agree, so after a warning the sum covers just the lines
        // before the differing one and must not be used.
        somaAberto += linhas.FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat();
    }
    return std::nullopt;
}

} // namespace

/// The chooser on the customer of the payment window's current open title; shown only when it lists
/// something. Whether it added titles.
static bool escolheTitulos(TF_Pagamento_Titulo_Novo& janela, double soma, QWidget* dono)
{
    TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao escolha(dono);
    escolha.vValorTotalTituloSelecionados = soma;
    const Query& aberto = *janela.Q_Titulo_Aberto;
    // A closed or empty query of open titles gives null parameters instead of a field access
    // without a record.
    const auto valor = [&aberto](const char* nome) {
        return aberto.Active() && !aberto.IsEmpty() ? aberto.FieldByName(QLatin1String(nome)).Value() : QVariant();
    };
    Query& q = *escolha.Q_Titulo_Compensacao;
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).setValue(valor("CODIGO_FORNECEDOR"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(valor("CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("MOEDA")).setValue(valor("CODIGO_INDICE"));
    q.Open();
    // Nothing to choose counts as nothing added: the user gets the message here and the caller
    // sees the same false as for a chooser closed without a choice.
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Não há títulos a receber desse fornecedor para realizar a compensação financeira!"),
                   DialogKind::Information, {DialogButton::Ok});
        return false;
    }
    escolha.ShowModal();
    return escolha.InseriuCompensacao;
}

// Checks that the lines share supplier, company and currency before the chooser opens, then
// reloads the selection and, for "CD", decides whether OK may be pressed.
void TF_Pagamento_Titulo_Novo_Baixa::btn_AdicionaCompensacaoClick()
{
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    double soma = 0;
    linhas.DisableControls();
    std::optional<QString> recusa;
    // The controls come back on both ways out, and before the warning box, so the grid is not left
    // frozen behind a message or after a database error.
    try {
        recusa = divergencia(linhas, soma);
    } catch (...) {
        linhas.EnableControls();
        throw;
    }
    linhas.EnableControls();
    if (recusa) {
        MessageDlg(*recusa, DialogKind::Warning, {DialogButton::Ok});
        return;
    }
    escolheTitulos(m_janela, soma, this);
    // Reopened whatever the chooser answered. It has to come before the button test, because the
    // opening rewrites the label that the test reads.
    Q_Titulo_Compensacao->Close();
    Q_Titulo_Compensacao->Open();
    // OK needs a net value that reads as zero. Comparing texts gives a tolerance of two decimals:
    // a remainder of 0.003 left by floating-point sums is formatted as zero and passes.
    if (tipoBaixa() == QLatin1String("CD"))
        B_OK->setEnabled(lblLiquidoValor->text() == formata(0));
}

// Takes the current title out of the selection by rewriting key list 7 from the loaded rows
// without it; the receivable itself is not touched.
void TF_Pagamento_Titulo_Novo_Baixa::btn_ExcluiCompensacaoClick()
{
    Query& q = *Q_Titulo_Compensacao;
    if (q.Active() && !q.IsEmpty()) {
        // Kept before the loop below moves the cursor off the row the user chose.
        const QVariant chave = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value();
        if (MessageDlg(QStringLiteral("Deseja excluir registro?"), DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
            == DialogButton::Yes) {
            // The open query is the source of the new list, so it is closed only after the loop.
            // With keys 11, 12 and 13 and 12 chosen, the list becomes 11 and 13.
            LimpaClausulaIn(7);
            for (q.First(); !q.Eof(); q.Next()) {
                const QVariant k = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value();
                if (k != chave)
                    InsereClausulaIn(7, k.toDouble());
            }
            q.Close();
            q.Open();
        }
    }
    if (tipoBaixa() == QLatin1String("CD"))
        B_OK->setEnabled(lblLiquidoValor->text() == formata(0));
}

// Hands both sides of the offsetting to the server through key lists: receivables in 7, the
// payment's titles in 10. It opens and commits no transaction itself; baixaCompensacao puts one
// around it.
void TF_Pagamento_Titulo_Novo_Baixa::EncontroContasReceber()
{
    // isHidden looks at the panel's own state, so a panel already shown inside a dialog that is
    // not yet on screen counts as shown. A hidden panel means that no offsetting was accepted.
    if (Pn_CompensacaoFinanceira->isHidden())
        return;
    TotalCompensacao = CalculaTotalCompensar();
    if (TotalCompensacao <= 0)
        return;
    Query& q = *Q_Titulo_Compensacao;
    // Rebuilt from the rows in the grid, so that the server offsets the titles the user sees,
    // whatever the list held before.
    LimpaClausulaIn(7);
    for (q.First(); !q.Eof(); q.Next())
        InsereClausulaIn(7, q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    LimpaClausulaIn(10);
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        InsereClausulaIn(10, linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat());
    // The call passes only the mode and the chosen local company, not the titles, so both lists
    // must be complete before it runs.
    Query encontro(&DataBase());
    encontro.SQL.setText(QStringLiteral("BEGIN ") +
                         QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.TituloPagarEncontroContas('I', :codigo_empresa_local); ")
                         + QStringLiteral("END; "));
    encontro.ParamByName(QStringLiteral("codigo_empresa_local")).setAsInteger(m_janela.LocalEscolhido());
    encontro.ExecSQL();
}

// Prepares the panel for the kind of write-off. "CD" always shows it; other kinds offer it at most
// once, for the first line with the offsetting flag and open receivables. False comes back only
// when the lines disagree and the cancel has been queued.
bool TF_Pagamento_Titulo_Novo_Baixa::mostraCompensacao(const QString& tipo)
{
    Panel& painel = *Pn_CompensacaoFinanceira;
    if (tipo == QLatin1String("CD")) {
        PanelAdiantamento->hide();
        painel.setFixedHeight(278);
        painel.show();
        // Key list 7 may already hold titles; the reopening loads them and sets the net value
        // before the dialog is used.
        Q_Titulo_Compensacao->Close();
        Q_Titulo_Compensacao->Open();
        return true;
    }
    painel.hide();
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    if (!linhas.Active() || linhas.IsEmpty())
        return true;
    View_Titulos->setEnabled(false);
    linhas.DisableControls();
    // Shared by the three ways out after the controls are switched off: the refusal, an exception
    // and the normal end.
    const auto libera = [&] {
        linhas.EnableControls();
        View_Titulos->setEnabled(true);
    };
    try {
        bool oferece = false;
        // No pending messages are let through here: the dialog is not up yet and must not be acted on.
        for (linhas.First(); !linhas.Eof() && !oferece; linhas.Next()) {
            if (linhas.FieldByName(QStringLiteral("UTILIZA_COMPENSACAO_FINANCEIRA")).AsInteger() != 1)
                continue;
            Query aReceber(&DataBase());
            aReceber.SQL.setText(QString::fromUtf8(kSqlAReceber));
            aReceber.ParamByName(QStringLiteral("CODIGO_CLIENTE")).setValue(linhas.FieldByName(QStringLiteral("CODIGO")).Value());
            aReceber.Open();
            // The sum has no grouping and is wrapped in NVL, so the query gives exactly one row, 0
            // when there are no receivables, and the field can be read without an empty check.
            if (aReceber.FieldByName(QStringLiteral("TOTAL_COMPENSAR")).AsFloat() <= 0)
                continue;
            oferece = true;
            if (MessageDlg(QStringLiteral("Identificamos que o Fornecedor ") + linhas.FieldByName(QStringLiteral("CODIGO")).AsString()
                               + QStringLiteral(" - ") + linhas.FieldByName(QStringLiteral("DESCRICAO_TITULO")).AsString()
                               + QStringLiteral(" possui Títulos a Receber abertos. Deseja compensá-los?"),
                           DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
                != DialogButton::Yes) {
                // Without offsetting the compensation query is not opened here, so its hook does
                // not fill the net label; the text of Label9 is taken instead.
                lblLiquidoValor->setText(Label9->text());
                break;
            }
            // divergencia walks the same query as this loop and loses its place. That is harmless
            // only because both paths from here leave the loop.
            double soma = 0;
            if (const auto recusa = divergencia(linhas, soma)) {
                MessageDlg(*recusa, DialogKind::Warning, {DialogButton::Ok});
                libera();
                // Abandoned as "&Cancela" does, once the dialog's loop runs.
                QTimer::singleShot(0, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::B_CancelaClick));
                return false;
            }
            PanelAdiantamento->hide();
            painel.setFixedHeight(245);
            painel.show();
            if (escolheTitulos(m_janela, soma, this)) {
                Q_Titulo_Compensacao->Close();
                Q_Titulo_Compensacao->Open();
            } else {
                // Hiding the panel again is what makes EncontroContasReceber do nothing at posting
                // time.
                painel.hide();
            }
            break;
        }
    } catch (...) {
        libera();
        throw;
    }
    // The search stopped on some line or past the end; the cursor returns to the first before the
    // controls are live, so the grid does not show the jump.
    linhas.First();
    libera();
    return true;
}

// Runs the offsetting ahead of the payment and answers whether something is left to pay.
bool TF_Pagamento_Titulo_Novo_Baixa::compensaAntesDaBaixa()
{
    EncontroContasReceber();
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    // Reloaded because the server call has just worked on these titles, and the rows in memory
    // date from before it.
    linhas.Close();
    linhas.Open();
    CompensouTitulosReceber = true;
    // liquido is not recalculated here; it is the value from the last opening of the compensation
    // query. A net of 700 lets the payment go on, 0 means the offsetting covered it all.
    return liquido > 0;
}

// Posts a write-off settled by offsetting alone: header and offsetting go into one transaction, so
// a failure in either takes back both.
void TF_Pagamento_Titulo_Novo_Baixa::baixaCompensacao()
{
    if (MessageDlg(QStringLiteral("Confirma baixa do título!"), DialogKind::Information, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes) {
        // Declined as road 1 declines: the provisional transaction goes.
        cancelaTransacao(true);
        return;
    }
    Database& db = DataBase();
    Query& cab = *m_janela.Q_TransacaoPag;
    try {
        // A transaction that is already open is joined, not nested; the commit or rollback below
        // then ends that one, with whatever it already holds.
        if (!db.InTransaction())
            db.StartTransaction();
        // The header (its date is the offsetting's) is written inside, as the posting writes it.
        if (cab.State() == dsEdit || cab.State() == dsInsert)
            cab.Post();
        cab.ApplyUpdates();
        EncontroContasReceber();
        m_janela.Q_Pagamento_Titulo->Close();
        m_janela.Q_Pagamento_Titulo->Open();
        CompensouTitulosReceber = true;
        if (db.InTransaction())
            db.Commit();
        // Comes after the database commit, so a failed posting never reaches it and the header's
        // cached changes are not marked as done.
        cab.CommitUpdates();
    } catch (const SilentAbort&) {
        // An abort is silent: the work is rolled back and passed on without the message box that
        // other errors get.
        if (db.InTransaction())
            db.Rollback();
        throw;
    } catch (const std::exception& e) {
        // Read while the exception is at hand: the project's own errors carry a QString, others a
        // byte string taken as UTF-8.
        const QString mensagem = dynamic_cast<const KorvaError*>(&e) ? static_cast<const KorvaError&>(e).message()
                                                                     : QString::fromUtf8(e.what());
        VerificaExcecao = false;
        ArmazenaPropriedades();
        // Rolled back before the box opens, so that no transaction or row lock waits for the user
        // to answer.
        if (db.InTransaction())
            db.Rollback();
        MessageBox(mensagem, QStringLiteral(".:: Advertência ::."), MB_ICONERROR);
        // The header was posted inside the try, so it is put back into editing for another
        // attempt; the state check covers a failure that came before the posting.
        if (cab.State() != dsEdit && cab.State() != dsInsert)
            cab.Edit();
        Abort();
    }
}

// Finds the payment transaction for an id whose meaning depends on the kind: for "T" and "CD" it
// is returned as it stands, for other kinds it is an invoice payment to look up.
QVariant TransacaoDaCompensacao(const QString& tipo, const QVariant& idPagamentoFatura)
{
    if (tipo == QLatin1String("T") || tipo == QLatin1String("CD"))
        return idPagamentoFatura;
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT /*PRG# 3739*/ ID_TRANSACAO_PAGAMENTO FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA "
                                 "WHERE ID_PAGAMENTO_FATURA = :id_pagamento_fatura"));
    q.ParamByName(QStringLiteral("id_pagamento_fatura")).setValue(idPagamentoFatura);
    q.Open();
    // No row gives 0 rather than null, so callers must treat 0 as no transaction. With several
    // rows the first one fetched counts, as the query sets no order.
    return q.IsEmpty() ? QVariant(0) : q.FieldByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).Value();
}
