// The receipts window's "Títulos Liquidados" tab: what was settled in a period, one line per direct
// write-off, bank movement, post-dated cheque or conversion with the titles it settled; cancelling a
// line, taking one title out of a bank movement and changing the ledger accounts of one receipt.
#include "receivables/TF_Recebimento_Titulo.h"
#include "platform/core/Centavos.h"
#include "platform/core/Errors.h"
#include "receivables/ConversaoRecebimento.h"

#include "framework/TF_EntryGrid2.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "receivables/RecebimentosLiquidadosSql.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace RecebimentosLiquidadosSql;

namespace {

// Reads the literal as UTF-8 whatever the platform's locale, so the accented captions, questions
// and SQL text in this file come through intact.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// The order is also an index: abreTitulosBaixa uses it for porLinha and, plus one, for
// m_fontesLiquidados, and b_modificaClick uses it for recebimentos. A value added or moved here
// has to be added or moved in those places too.
enum class Linha { Titulo, Movimento, Cheque, Conversao };

// The columns are tested in order and the first nonzero one decides, so a line that carries both a
// bank movement and a title counts as Movimento. With MOVIMENTO_BANCARIO, CHEQUE_PRE and TITULO
// all 0, what is left is a conversion.
Linha tipoLinha(const Query& q)
{
    if (q.FieldByName(u"MOVIMENTO_BANCARIO"_s).AsFloat() != 0)
        return Linha::Movimento;
    if (q.FieldByName(u"CHEQUE_PRE"_s).AsFloat() != 0)
        return Linha::Cheque;
    if (q.FieldByName(u"TITULO"_s).AsFloat() != 0)
        return Linha::Titulo;
    return Linha::Conversao;
}

// Runs one statement with a single parameter and neither starts nor commits a transaction. The
// cancellations call it from the steps handed to cancelaNaTransacao, so that several calls stand
// or fall together.
void executa(const char* sql, const char* parametro, const QVariant& valor)
{
    Query q(&DataBase());
    q.SQL.setText(s(sql));
    q.ParamByName(QLatin1String(parametro)).setValue(valor);
    q.ExecSQL();
}

// Undoing a conversion reopens its origins and deletes its notes, not only its header and items:
// otherwise the origins stay settled by notes that no longer exist.
void cancelaConversao(Database& db, qint64 sequencialConversao)
{
    CancelaConversaoRecebimento(db, sequencialConversao);
}

// A reconciled movement (SITUACAO "C") is on the bank statement: its receipts stay as they are.
void recusaMovimentoConciliado(const QVariant& movimento)
{
    Query q(&DataBase());
    q.SQL.setText(u"SELECT SITUACAO FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"_s);
    q.ParamByName(u"movimento"_s).setValue(movimento);
    q.Open();
    // The code is trimmed before comparing, so padding around the "C" doesn't let a reconciled
    // movement through. A movement that isn't found is not refused.
    if (!q.IsEmpty() && q.Fields(0).AsString().trimmed() == u"C") {
        MessageDlg(s("Movimento bancário já conciliado! A baixa não pode ser cancelada."), DialogKind::Error,
                   {DialogButton::Ok});
        // The callers get no result to test: they rely on Abort leaving their click handler too,
        // before any question is asked or any row is changed.
        Abort();
    }
}

void imprimeNotasConversao(QWidget* parent, qint64 sequencialConversao)
{
    ImprimeNotasConversao(parent, sequencialConversao);
}

/// Runs a cancellation in the connection's transaction (started when none runs): a failure undoes
/// all of it and goes on. In goods-return mode it is one unit inside the return's transaction, which
/// keeps the return's other receipts whatever happens to it.
template <typename Passos>
void cancelaNaTransacao(TF_Recebimento_Titulo& janela, const QString& oQue, Passos passos)
{
    Database& db = DataBase();
    // Here the return's own transaction is in charge, so this branch must not start, commit or
    // roll back anything; UnidadeDevolucao gets the steps and a description of them.
    if (janela.devolucao) {
        janela.UnidadeDevolucao(oQue, [&] { passos(db); });
        return;
    }
    // A transaction already running is joined rather than nested. The Commit or Rollback below
    // then ends it together with whatever it already held.
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        passos(db);
    } catch (...) {
        // Tested again because a failing step may already have ended the transaction; a Rollback
        // with none running could replace the original error with its own.
        if (db.InTransaction())
            db.Rollback();
        throw;
    }
    db.Commit();
}

} // namespace

// Builds the tab in dependency order: queries and their data sources first, because the grids and
// total boxes bind to them, then the widgets, then the signals. TabSheet2, PageControl1,
// ComboBox1's window parts and DBGrid3 have to exist before this runs, since it lays out on or
// connects to them.
void TF_Recebimento_Titulo::CreateLiquidados()
{
    const auto nova = [this](const char* nome, const char* sql) { return m_queries.nova(QLatin1String(nome), s(sql)); };
    // The position in m_fontesLiquidados matters, because the grids pick their source by index.
    // Calling this in another order binds DBGrid2 to the wrong titles.
    const auto fonte = [this](Query* q) {
        m_fontesLiquidados.push_back(new DataSource(q, this));
        return m_fontesLiquidados.back();
    };
    Q_Tipo_Baixa = nova("Q_Tipo_Baixa", kTipoBaixa);
    Q_Baixa = nova("Q_Baixa", kBaixa);
    // Takes index 0, which is why the title sources start at 1.
    DS_Baixa = fonte(Q_Baixa);
    Q_Recebimento_Fatura = nova("Q_Recebimento_Fatura", kRecebimentoFatura);
    Q_Recebimento = nova("Q_Recebimento", kRecebimento);
    Q_Recebimento_Titulo_Cheque = nova("Q_Recebimento_Titulo_Cheque", kRecebimentoTituloCheque);
    Q_Recebimento_Conversao = nova("Q_Recebimento_Conversao", kRecebimentoConversao);
    Q_Soma_Liquido = nova("Q_Soma_Liquido", kSomaLiquido);
    // Same order as Linha: direct write-offs get source 1, movements 2, cheques 3 and conversions
    // 4. The loop also gives the four queries the same amount format, so they must all return
    // these four columns.
    for (Query* q : {Q_Recebimento_Fatura, Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Conversao}) {
        fonte(q);
        // Set in AfterOpen so the formats are applied again each time abreTitulosBaixa reopens the
        // query for another line.
        q->AfterOpen = [q](DataSet&) {
            for (const char* nome : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
                q->FieldByName(QLatin1String(nome)).DisplayFormat = u",0.00"_s;
        };
    }
    const auto atualiza = [this](const ContasRecebimento& contas) {
        return m_queries.atualizacao(s(contas.modifica), s(contas.exclui));
    };
    // One update object for each receipt table whose accounts can be changed. Conversions have
    // none, and b_modificaClick turns them away.
    Upd_Recebimento_Titulo2 = atualiza(kContasTitulo);
    Upd_Recebimento_Titulo3 = atualiza(kContasCheque);
    Upd_Recebimento_Titulo4 = atualiza(kContasFatura);
    Q_Baixa->AfterOpen = [this](DataSet&) { Q_BaixaAfterOpen(); };
    Q_Baixa->AfterScroll = [this](DataSet&) { Q_BaixaAfterScroll(); };

    auto* aba = new QVBoxLayout(TabSheet2);
    aba->setContentsMargins(4, 4, 4, 4);
    auto* filtro = new QHBoxLayout;
    AdrockDateTimeEdit1 = new DateEdit;
    AdrockDateTimeEdit1->setFixedWidth(100);
    AdrockDateTimeEdit2 = new DateEdit;
    AdrockDateTimeEdit2->setFixedWidth(100);
    DBLookupComboBox2 = new QComboBox;
    DBLookupComboBox2->setFixedWidth(260);
    SpeedButton1 = new SpeedButton(s("Pesquisar"));
    SpeedButton1->setFixedSize(90, 24);
    SpeedButton1->setHint(s("Executa a consulta (F9)"));
    filtro->addWidget(new QLabel(s("Período")));
    filtro->addWidget(AdrockDateTimeEdit1);
    filtro->addWidget(new QLabel(s("a")));
    filtro->addWidget(AdrockDateTimeEdit2);
    filtro->addSpacing(12);
    filtro->addWidget(new QLabel(s("Tipo Baixa")));
    filtro->addWidget(DBLookupComboBox2);
    filtro->addWidget(SpeedButton1);
    filtro->addStretch(1);
    aba->addLayout(filtro);

    // Takes the column by value and returns it locked, so neither grid on this tab can be edited
    // in place; changes go through the buttons.
    const auto so = [](GridColumnSpec c) {
        c.readOnly = true;
        return c;
    };
    const QString valor = u"##,###,##0.00"_s;
    DBGrid1 = new DBGrid(TabSheet2);
    DBGrid1->addColumns({
        so({.field = u"DATA"_s, .caption = s("Data"), .width = 85, .displayFormat = u"dd/mm/yyyy"_s}),
        so({.field = u"CODIGO_TIPO_BAIXA"_s, .caption = s("Tipo"), .width = 45}),
        so({.field = u"ESPECIE"_s, .caption = s("Esp."), .width = 50}),
        so({.field = u"DOCUMENTO"_s, .caption = s("Documento"), .width = 120}),
        so({.field = u"DESCRICAO_HISTORICO"_s, .caption = s("Histórico"), .width = 300}),
        so({.field = u"VALOR"_s, .caption = s("Valor"), .width = 110, .displayFormat = valor, .alignment = Qt::AlignRight}),
    });
    DBGrid1->setDataSource(DS_Baixa);
    aba->addWidget(DBGrid1, 3);

    auto* totais = new QHBoxLayout;
    // The totals are columns of Q_Baixa's current row, not sums made here: whatever changes the
    // lines has to reopen the query for these boxes to follow.
    const auto total = [this](const char* campo, int largura) {
        auto* t = new DBText;
        t->setDataSource(DS_Baixa);
        t->setDataField(QLatin1String(campo));
        t->setFixedSize(largura, 22);
        t->setFrameShape(QFrame::StyledPanel);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return t;
    };
    DBText_Valor_Total = total("VALOR_TOTAL", 120);
    DBText_Quantidade = total("QUANTIDADE_TOTAL", 60);
    // Buttons start disabled because no line is loaded yet; Q_BaixaAfterOpen and abreTitulosBaixa
    // enable them according to the result and the line.
    const auto botao = [](const char* legenda, const char* dica) {
        auto* b = new SpeedButton(s(legenda));
        b->setFixedSize(90, 24);
        b->setHint(s(dica));
        b->setEnabled(false);
        return b;
    };
    b_cancelar = botao("C&ancelar", "Cancela a baixa");
    b_modifica = botao("&Modifica", "Modifica as contas do título");
    B_Imprime = botao("Im&prime", "Imprime as notas promissórias da conversão");
    // The exception to the disabled start: this button is governed by visibility, which
    // abreTitulosBaixa sets for each line.
    B_Imprime->setEnabled(true);
    totais->addWidget(b_cancelar);
    totais->addWidget(b_modifica);
    totais->addWidget(B_Imprime);
    totais->addStretch(1);
    totais->addWidget(new QLabel(s("Valor Total")));
    totais->addWidget(DBText_Valor_Total);
    totais->addSpacing(12);
    totais->addWidget(new QLabel(s("Quantidade")));
    totais->addWidget(DBText_Quantidade);
    aba->addLayout(totais);

    auto* grupo = new QGroupBox(s("Detalhes do Movimento"), TabSheet2);
    auto* detalhes = new QVBoxLayout(grupo);
    detalhes->setContentsMargins(4, 4, 4, 4);
    DBGrid2 = new DBGrid(grupo);
    DBGrid2->addColumns({
        so({.field = u"CODIGO_ESPECIE"_s, .caption = s("Espécie"), .width = 60}),
        so({.field = u"NUMERO_TITULO"_s, .caption = s("Título"), .width = 110}),
        so({.field = u"CODIGO_CLIENTE"_s, .caption = s("Cliente"), .width = 60}),
        so({.field = u"DESCRICAO"_s, .caption = s("Sacado"), .width = 260}),
        so({.field = u"VALOR_BRUTO"_s, .caption = s("Bruto"), .width = 95, .displayFormat = u",0.00"_s,
            .alignment = Qt::AlignRight}),
        so({.field = u"ACRESCIMOS"_s, .caption = s("Acrésc."), .width = 80, .displayFormat = u",0.00"_s,
            .alignment = Qt::AlignRight}),
        so({.field = u"DESCONTOS"_s, .caption = s("Desc."), .width = 80, .displayFormat = u",0.00"_s,
            .alignment = Qt::AlignRight}),
        so({.field = u"VALOR_LIQUIDO"_s, .caption = s("Líquido"), .width = 95, .displayFormat = u",0.00"_s,
            .alignment = Qt::AlignRight}),
    });
    // Only a starting value, the direct write-offs' source; abreTitulosBaixa switches it to match
    // the line.
    DBGrid2->setDataSource(m_fontesLiquidados[1]);
    auto* linhaTitulo = new QHBoxLayout;
    SpeedButton2 = botao("Ca&ncelar", "Retira o título do movimento");
    linhaTitulo->addWidget(SpeedButton2);
    linhaTitulo->addStretch(1);
    detalhes->addWidget(DBGrid2, 1);
    detalhes->addLayout(linhaTitulo);
    aba->addWidget(grupo, 2);

    connect(PageControl1, &PageControl::Change, this, guarded(this, &TF_Recebimento_Titulo::PageControl1Change));
    connect(SpeedButton1, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::SpeedButton1Click));
    connect(b_cancelar, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::b_cancelarClick));
    connect(SpeedButton2, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::SpeedButton2Click));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::b_modificaClick));
    connect(B_Imprime, &SpeedButton::clicked, this, guarded(this, &TF_Recebimento_Titulo::B_ImprimeClick));
    // A double click calls the handler directly, past the button, so the button's state is checked
    // here to keep both ways in under the same rule.
    connect(DBGrid2, &DBGrid::DblClick, this, guarded([this] {
                if (b_modifica->isEnabled() && b_modifica->isVisible())
                    b_modificaClick();
            }));
    // The grid pointer is captured by value, since the loop variable is gone by the time a title
    // is clicked.
    for (DBGrid* g : {DBGrid1, DBGrid2, DBGrid3})
        connect(g, &DBGrid::TitleClick, this, guarded([g](GridColumn* c) { CliqueTituloEntryGrid(g, c); }));
}

// Prepares the tab on arrival: takes over the period, fills the write-off types once and runs a
// first search when both dates are known. Leaving it only gives b_detalhes back its state, which
// depends on the open titles' query having rows.
void TF_Recebimento_Titulo::PageControl1Change()
{
    if (PageControl1->ActivePage() != TabSheet2) {
        b_detalhes->setEnabled(Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty());
        return;
    }
    b_detalhes->setEnabled(false);
    const bool periodo = ComboBox1->currentIndex() == 3; // "Período"
    // Copied only while both dates here are empty, so a period already typed on this tab, even
    // half of one, is not overwritten.
    if (periodo && AdrockDateTimeEdit1->Date().isNull() && AdrockDateTimeEdit2->Date().isNull()) {
        AdrockDateTimeEdit1->setDate(DateEdit1->Date());
        AdrockDateTimeEdit2->setDate(DateEdit2->Date());
    }
    // The open query doubles as the "already loaded" mark: later visits skip this block and keep
    // the user's choice in the list.
    if (!Q_Tipo_Baixa->Active()) {
        Q_Tipo_Baixa->Open();
        DBLookupComboBox2->clear();
        for (Q_Tipo_Baixa->First(); !Q_Tipo_Baixa->Eof(); Q_Tipo_Baixa->Next())
            DBLookupComboBox2->addItem(Q_Tipo_Baixa->FieldByName(u"DESCRICAO"_s).AsString(),
                                       Q_Tipo_Baixa->FieldByName(u"CODIGO_TIPO_BAIXA"_s).AsInteger());
        // Preselects the type with code 0. If the list has no such code, findData gives -1 and
        // nothing is selected, which SpeedButton1Click handles.
        DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->findData(0));
    }
    // Searches by itself only while Q_Baixa is closed; coming back to the tab keeps the lines
    // already shown until Pesquisar is pressed.
    if (!Q_Baixa->Active() && !AdrockDateTimeEdit1->Date().isNull() && !AdrockDateTimeEdit2->Date().isNull())
        SpeedButton1Click();
}

// Reruns the search with the filters as they stand now. The cancellations call it as their refresh
// as well, so a filter edited since the last search takes effect then.
void TF_Recebimento_Titulo::SpeedButton1Click()
{
    Query& q = *Q_Baixa;
    q.Close();
    q.ParamByName(u"DATA_INICIAL"_s).setValue(AdrockDateTimeEdit1->Date());
    q.ParamByName(u"DATA_FINAL"_s).setValue(AdrockDateTimeEdit2->Date());
    q.ParamByName(u"EMPRESA"_s).setValue(EmpresaEscolhida());
    q.ParamByName(u"LOCAL"_s).setValue(Local());
    // With nothing selected currentData is invalid, and 0 is sent instead, the same code the list
    // preselects.
    q.ParamByName(u"TIPO_BAIXA"_s).setValue(DBLookupComboBox2->currentData().isValid() ? DBLookupComboBox2->currentData()
                                                                                        : QVariant(0));
    q.Open();
}

void TF_Recebimento_Titulo::Q_BaixaAfterOpen()
{
    Query& q = *Q_Baixa;
    for (const char* nome : {"VALOR", "VALOR_TOTAL"})
        q.FieldByName(QLatin1String(nome)).DisplayFormat = u"##,###,##0.00"_s;
    const bool linhas = !q.IsEmpty();
    // Cancelling needs both a line and permite_cancelar equal to 1; changing accounts needs only a
    // line, and abreTitulosBaixa then narrows it by line type.
    b_cancelar->setEnabled(linhas && permite_cancelar == 1);
    b_modifica->setEnabled(linhas);
    // abreTitulosBaixa returns at once on an empty result, so without this the titles of the
    // previous search would stay in the lower grid under no line.
    if (!linhas) {
        for (Query* t : {Q_Recebimento_Fatura, Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Conversao})
            t->Close();
        SpeedButton2->setEnabled(false);
    }
}

void TF_Recebimento_Titulo::Q_BaixaAfterScroll()
{
    abreTitulosBaixa();
}

// Shows the titles of the current line: the line's type picks one of four queries, which is
// reopened with the line's key, and the grid, sources and buttons are switched to match. It runs
// on each scroll of Q_Baixa and again after a title is taken out.
void TF_Recebimento_Titulo::abreTitulosBaixa()
{
    Query& b = *Q_Baixa;
    if (!b.Active() || b.IsEmpty())
        return;
    struct Titulos
    {
        Query* q;
        const char* parametro;
        const char* chave;
    };
    // Indexed by Linha. Parameter and column names differ for conversions: their number arrives in
    // SEQUENCIAL_RECEBIMENTO_FATURA but is bound as SEQUENCIAL_CONVERSAO.
    const Titulos porLinha[] = {
        {Q_Recebimento_Fatura, "SEQUENCIAL_RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA"},
        {Q_Recebimento, "MOVIMENTO_BANCARIO", "MOVIMENTO_BANCARIO"},
        {Q_Recebimento_Titulo_Cheque, "CHEQUE_PRE", "CHEQUE_PRE"},
        {Q_Recebimento_Conversao, "SEQUENCIAL_CONVERSAO", "SEQUENCIAL_RECEBIMENTO_FATURA"},
    };
    const Linha linha = tipoLinha(b);
    const Titulos& t = porLinha[static_cast<int>(linha)];
    // Closing the others keeps titles of an earlier line from staying open; SpeedButton2Click and
    // b_modificaClick test Active to know there is something to act on.
    for (const Titulos& outro : porLinha)
        if (outro.q != t.q)
            outro.q->Close();
    t.q->Close();
    t.q->ParamByName(QLatin1String(t.parametro)).setValue(b.FieldByName(QLatin1String(t.chave)).Value());
    t.q->Open();
    // One past the enum value, as index 0 is Q_Baixa's own source: a cheque line is 2, so it shows
    // source 3.
    DBGrid2->setDataSource(m_fontesLiquidados[1 + static_cast<int>(linha)]);
    b_modifica->setEnabled(linha != Linha::Conversao);
    // Only a bank movement can lose a single title; the other kinds of line are cancelled whole
    // with b_cancelar.
    SpeedButton2->setEnabled(linha == Linha::Movimento && permite_cancelar == 1);
    B_Imprime->setVisible(linha == Linha::Conversao);
}

// Cancels the whole current line. Refusal and confirmation come before the transaction, so no
// transaction started here waits on the user's answer; the line's type then decides which
// statements run.
void TF_Recebimento_Titulo::b_cancelarClick()
{
    Query& b = *Q_Baixa;
    if (!b.Active() || b.IsEmpty())
        return;
    const Linha linha = tipoLinha(b);
    if (linha == Linha::Movimento)
        recusaMovimentoConciliado(b.FieldByName(u"MOVIMENTO_BANCARIO"_s).Value());
    // A cheque's receipt goes whole: the other cheques that paid it are cancelled with it.
    QString pergunta = s("Deseja Realmente Cancelar a Baixa ?");
    if (linha == Linha::Cheque) {
        Query outros(&::DataBase());
        outros.SQL.setText(s(kOutrosChequesDoRecebimento));
        outros.ParamByName(u"sequencial_cheque_pre"_s).setValue(b.FieldByName(u"CHEQUE_PRE"_s).Value());
        outros.Open();
        QStringList numeros;
        for (; !outros.Eof(); outros.Next())
            numeros << outros.Fields(0).AsString();
        // With no other cheque on the receipt the list is empty and the plain question is asked.
        if (!numeros.isEmpty())
            pergunta = s("O recebimento deste cheque também foi pago pelo(s) cheque(s) %1, que será(ão) cancelado(s) "
                         "com ele.\r")
                           .arg(numeros.join(u", "_s))
                       + pergunta;
    }
    if (MessageDlg(pergunta, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes)
        return;
    // Keys and description are copied out of the row first, so the steps don't depend on Q_Baixa
    // staying on this line. For a conversion, fatura holds the conversion's number.
    const QVariant fatura = b.FieldByName(u"SEQUENCIAL_RECEBIMENTO_FATURA"_s).Value();
    const QVariant movimento = b.FieldByName(u"MOVIMENTO_BANCARIO"_s).Value();
    const QVariant cheque = b.FieldByName(u"CHEQUE_PRE"_s).Value();
    const QString oQue = s("o cancelamento da baixa %1 (%2)")
                             .arg(b.FieldByName(u"DOCUMENTO"_s).AsString(),
                                  DisplayFormat::formatFloat(u"#,###,###,##0.00"_s, b.FieldByName(u"VALOR"_s).AsFloat()));
    cancelaNaTransacao(*this, oQue, [&](Database& db) {
        switch (linha) {
        case Linha::Titulo:
            executa(kCancelaFatura, "sequencial_recebimento_fatura", fatura);
            break;
        case Linha::Movimento:
            // Two statements for one line: the movement's receipts, then the movement. Sharing the
            // transaction, a failure in the second also undoes the first.
            executa(kCancelaRecebimentos, "sequencial_movimento_bancario", movimento);
            executa(kCancelaMovimento, "sequencial_movimento_bancario", movimento);
            break;
        case Linha::Cheque:
            executa(kCancelaCheque, "sequencial_cheque_pre", cheque);
            break;
        case Linha::Conversao:
            cancelaConversao(db, fatura.toLongLong());
            break;
        }
    });
    // Reached after the steps have been committed. Outside goods-return mode a failed cancellation
    // is rethrown and skips both refreshes.
    Reativa_Sql();
    SpeedButton1Click();
}

// Takes the title selected in the lower grid out of its bank movement, then either lowers the
// movement's value or, when no title is left, deletes the movement.
void TF_Recebimento_Titulo::SpeedButton2Click()
{
    Query& b = *Q_Baixa;
    Query& r = *Q_Recebimento;
    if (!b.Active() || b.IsEmpty() || tipoLinha(b) != Linha::Movimento || !r.Active() || r.IsEmpty())
        return;
    // Copied now because the refresh below closes Q_Baixa, and the movement is needed afterwards
    // to find its line again.
    const QVariant movimento = b.FieldByName(u"MOVIMENTO_BANCARIO"_s).Value();
    const QVariant titulo = r.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value();
    recusaMovimentoConciliado(movimento);
    bool semTitulos = false;
    const QString oQue = s("a retirada do título %1 do movimento %2")
                             .arg(r.FieldByName(u"NUMERO_TITULO"_s).AsString(), b.FieldByName(u"DOCUMENTO"_s).AsString());
    cancelaNaTransacao(*this, oQue, [&](Database&) {
        Query retira(&::DataBase());
        retira.SQL.setText(s(kRetiraTitulo));
        retira.ParamByName(u"movimento_bancario"_s).setValue(movimento);
        retira.ParamByName(u"titulo"_s).setValue(titulo);
        retira.ExecSQL();
        // No reset of the title's settlement here: the delete's trigger works it out again from the
        // receipts it has left, so another receipt keeps its amount (and the title settled if it covers it).
        Query& soma = *Q_Soma_Liquido;
        // Has to be read after the delete, so that the count and the sum cover only the titles
        // that remain.
        soma.Close();
        soma.ParamByName(u"movimento_bancario"_s).setValue(movimento);
        soma.Open();
        semTitulos = soma.FieldByName(u"CONTADOR"_s).AsInteger() <= 0;
        if (semTitulos) {
            executa(kExcluiMovimento, "movimento_bancario", movimento);
        } else {
            // For example, a movement of 35,30 that loses a title of 5,00 is written back as
            // 30,30, the sum of the 10,10 and 20,20 still on it.
            Query valor(&::DataBase());
            valor.SQL.setText(s(kValorMovimento));
            // In cents: the sum of what is left is a binary sum (30,299999999999997 for 10,10 + 20,20).
            valor.ParamByName(u"valor"_s).setValue(Centavos(soma.FieldByName(u"VALOR"_s).AsFloat()));
            valor.ParamByName(u"movimento_bancario"_s).setValue(movimento);
            valor.ExecSQL();
        }
        soma.Close();
    });
    // The lines are read again either way, so the movement's line shows its lowered value.
    SpeedButton1Click();
    // A deleted movement has no line to return to, so the search is skipped and the cursor stays
    // where the reopened query put it.
    if (!semTitulos)
        b.Locate(u"MOVIMENTO_BANCARIO"_s, movimento);
    // Called directly so the lower grid loses the removed title even if Locate doesn't move the
    // cursor; on an empty result it does nothing.
    abreTitulosBaixa();
    Reativa_Sql();
}

// Opens the account dialog for one receipt. The line's type picks the table, its keys and the
// update object, and the work query Q_Recebimento_Titulo is rebuilt around them, so one dialog
// serves three receipt tables.
void TF_Recebimento_Titulo::b_modificaClick()
{
    Query& b = *Q_Baixa;
    if (!b.Active() || b.IsEmpty())
        return;
    struct Recebimento
    {
        Query* titulos;
        const ContasRecebimento& contas;
        UpdateSQL* atualiza;
        // An entry with a single key leaves the second pointer null, and the loop that fills the
        // parameters skips it.
        const char* chaves[2];
    };
    // Must return before the table below is indexed: it has three entries, and Conversao, value 3,
    // would read past its end.
    const Linha linha = tipoLinha(b);
    if (linha == Linha::Conversao)
        return;
    // In the order of Linha. A movement can settle several titles, so its receipt needs the
    // title's key beside the movement's; the other two are found by one key.
    const Recebimento recebimentos[] = {
        {Q_Recebimento_Fatura, kContasFatura, Upd_Recebimento_Titulo4, {"SEQUENCIAL_RECEBIMENTO_FATURA"}},
        {Q_Recebimento, kContasTitulo, Upd_Recebimento_Titulo2, {"SEQUENCIAL_MOVIMENTO_BANCARIO", "SEQUENCIAL_TITULO_RECEBER"}},
        {Q_Recebimento_Titulo_Cheque, kContasCheque, Upd_Recebimento_Titulo3, {"ID_RECEBIMENTO_TITULO_CHEQUE"}},
    };
    const Recebimento& r = recebimentos[static_cast<int>(linha)];
    if (!r.titulos->Active() || r.titulos->IsEmpty())
        return;
    Query& w = *Q_Recebimento_Titulo;
    w.Close();
    // The table name and condition are put into the text, while the key values go in as
    // parameters. The condition's parameter names therefore have to match the entry's chaves.
    w.SQL.setText(s(kContasRecebimento).arg(QLatin1String(r.contas.tabela), QLatin1String(r.contas.condicao)));
    // Has to change along with the SQL, since it decides which receipt table a save writes to.
    w.UpdateObject = r.atualiza;
    for (const char* chave : r.chaves)
        if (chave)
            w.ParamByName(QLatin1String(chave)).setValue(r.titulos->FieldByName(QLatin1String(chave)).Value());
    w.Open();
    // The receipt tables are wider than the work table: their account codes are what a save writes.
    for (const char* conta : {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"})
        w.FieldByName(QLatin1String(conta)).ProviderFlags = pfInUpdate | pfInWhere;
    TF_Recebimento_Titulo_Banco_Detalhe dialogo(*this, this);
    // Locked before the dialog opens on the record, because these fields are not among the
    // accounts being changed.
    for (DBEdit* e : {dialogo.DBEdit1, dialogo.DBEdit6})
        e->setReadOnly(true);
    for (DBEdit* e : dialogo.Valores)
        e->setReadOnly(true);
    dialogo.AlteraRegistro(w);
}

void TF_Recebimento_Titulo::B_ImprimeClick()
{
    // The button stays enabled, and an empty result leaves its visibility as the last line set it,
    // so the line is checked again here.
    Query& b = *Q_Baixa;
    if (!b.Active() || b.IsEmpty() || tipoLinha(b) != Linha::Conversao)
        return;
    imprimeNotasConversao(this, b.FieldByName(u"SEQUENCIAL_RECEBIMENTO_FATURA"_s).AsInteger());
}
