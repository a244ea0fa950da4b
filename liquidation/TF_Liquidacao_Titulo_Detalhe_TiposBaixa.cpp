// The liquidation editor's payment types: the grid of the types the user may use, each row written
// through the liquidation package as soon as it is posted, the two totals whose balance enables
// "&OK", and the detail panel of the current row's kind with its items.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// NVL turns the sum of no rows into 0, so the query returns one row with a usable TOTAL even
// before a type has been written.
constexpr auto kTotalTiposBaixa = "SELECT /*PRG #6025*/ NVL(SUM(TR.VALOR), 0) TOTAL FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA TR "
                                  "WHERE TR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao";
// The block ends with its own COMMIT, so a successful call cannot be undone by a later rollback in
// the editor.
constexpr auto kGeraTipoBaixa =
    "BEGIN korva_fin.pkg_transacao_liquidacao.gera_transacao_tipo_baixa(:id_transacao_tipo_baixa, "
    ":id_transacao_liquidacao, :codigo_tipo_baixa, :valor, :valor_troco_cheque, :numero_comprovante_retencao, "
    ":data_pagamento, :numero_fatura); COMMIT; END;";
// A title of the transaction in another currency than the receipt's.
constexpr auto kVerificaIndice = R"(SELECT /*PRG #6025*/ COUNT(*) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER TR,
       KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.TRANSACAO_LIQUIDACAO L
 WHERE T.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
   AND L.ID_TRANSACAO_LIQUIDACAO = TR.ID_TRANSACAO_LIQUIDACAO
   AND TR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao
   AND T.CODIGO_INDICE <> L.CODIGO_INDICE)";

bool editando(const DataSet& q)
{
    return q.State() == DataSetState::dsEdit || q.State() == DataSetState::dsInsert;
}

// Formats with the Brazilian separators whatever locale the machine uses: 1234.5 becomes
// "1.234,50".
QString dinheiro(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Reloads an item query for another payment type row. The query is closed first so that the new
// identifier takes effect at the next Open, and a null query is skipped.
void reabre(Query* q, double id)
{
    if (!q)
        return;
    q->Close();
    q->ParamByName(u"id_transacao_tipo_baixa"_s).setAsFloat(id);
    q->Open();
}

// Edits (data, number and date edits alike), memos, grids and buttons of a panel, group boxes and
// panels inside it included.
void travaPainel(QWidget* painel, bool trava)
{
    if (!painel)
        return;
    // findChildren searches the whole tree below the panel, which is how controls inside nested
    // boxes are reached.
    for (QWidget* w : painel->findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(trava);
            QPalette p = e->palette();
            // A locked edit takes the button colour of the application palette as its background,
            // so the user sees at once that typing has no effect.
            p.setColor(QPalette::Base, trava ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white));
            e->setPalette(p);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            m->setReadOnly(trava);
        } else if (auto* b = qobject_cast<SpeedButton*>(w)) {
            // Unlocking enables every speed button in the panel without distinction. A caller that
            // wants one to stay disabled must disable it after the unlock, as is done with
            // b_imprime.
            b->setEnabled(!trava);
        } else if (auto* g = qobject_cast<DBGrid*>(w)) {
            // Only the background of a grid follows the lock. Its read-only setting is left as the
            // panel's creator made it.
            QPalette p = g->View()->palette();
            p.setColor(QPalette::Base, trava ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white));
            g->View()->setPalette(p);
        }
    }
}

// Adds a titled page to the stack and gives it a vertical layout. The panel builders rely on that
// layout: CriaPainelConversao casts it to QVBoxLayout without a check.
QGroupBox* pagina(QStackedWidget* paginas, const QString& titulo)
{
    auto* g = new QGroupBox(titulo);
    new QVBoxLayout(g);
    paginas->addWidget(g);
    return g;
}

} // namespace

void TF_Liquidacao_Titulo_Detalhe::BloqueiaPainel(QWidget* painel)
{
    travaPainel(painel, true);
}

void TF_Liquidacao_Titulo_Detalhe::LiberaPainel(QWidget* painel)
{
    travaPainel(painel, false);
}

// Creates the queries, connects the dataset events and builds the grid and detail pages. The types
// must not be opened before this has finished, because their AfterOpen handler writes to the total
// label created further down.
void TF_Liquidacao_Titulo_Detalhe::CriaTiposBaixa()
{
    // The unique_ptr member owns the query and the returned raw pointer is only a view of it,
    // valid as long as the member is not replaced.
    const auto consulta = [](std::unique_ptr<Query>& dono, const char* nome, const char* sql) {
        dono = std::make_unique<Query>(&DataBase());
        dono->Name = QLatin1String(nome);
        dono->SQL.setText(s(sql));
        return dono.get();
    };
    Q_Total_Transacao_Tipo_Baixa = consulta(m_totalTiposBaixa, "Q_Total_Transacao_Tipo_Baixa", kTotalTiposBaixa);
    Q_Gera_Transacao_Tipo_Baixa = consulta(m_geraTipoBaixa, "Q_Gera_Transacao_Tipo_Baixa", kGeraTipoBaixa);

    Query& tipos = *Q_Transacao_Tipo_Baixa;
    // BeforePost writes the row to the database and AfterPost reacts to what was written. The two
    // scroll events save the detail being left and load the detail being entered.
    tipos.BeforePost = [this](DataSet&) { Q_Transacao_Tipo_BaixaBeforePost(); };
    tipos.AfterPost = [this](DataSet&) { Q_Transacao_Tipo_BaixaAfterPost(); };
    tipos.BeforeScroll = [this](DataSet&) { Q_Transacao_Tipo_BaixaBeforeScroll(); };
    tipos.AfterScroll = [this](DataSet&) { Q_Transacao_Tipo_BaixaAfterScroll(); };
    // Rows are the types themselves: none is added or removed here.
    tipos.BeforeInsert = [](DataSet&) { Abort(); };
    tipos.BeforeDelete = [](DataSet&) { Abort(); };
    // The fields can be configured only once the query is open, so this is repeated at each
    // opening, and the total is read afterwards.
    tipos.AfterOpen = [this](DataSet& d) {
        // The union's columns have no declared type: money stays money even when every row is whole.
        for (const char* nome : {"VALOR", "VALOR_TROCO_CHEQUE"}) {
            d.FieldByName(QLatin1String(nome)).DataType = FieldType::Float;
            d.FieldByName(QLatin1String(nome)).DisplayFormat = u"##,###,##0.00"_s;
        }
        d.FieldByName(u"DATA_PAGAMENTO"_s).DataType = FieldType::Date;
        AtualizaTotalTiposBaixa();
    };

    grpTiposBaixa = new QGroupBox(s(" Tipos de &Baixa "), this);
    auto* linha = new QHBoxLayout(grpTiposBaixa);
    auto* esquerda = new QVBoxLayout;
    GridTiposBaixa = new DBGrid(grpTiposBaixa);
    GridTiposBaixa->setDataSource(DS_Transacao_Tipo_Baixa);
    // The order of the columns matters: the ColEnter handler below addresses VALOR by its
    // position, index 2.
    GridTiposBaixa->addColumns({
        {.field = u"CODIGO_TIPO_BAIXA"_s, .caption = s("Cód."), .width = 45, .readOnly = true},
        {.field = u"DESCRICAO"_s, .caption = s("Descrição"), .width = 190, .readOnly = true},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 100, .displayFormat = u"##,###,##0.00"_s},
    });
    GridTiposBaixa->setMinimumWidth(360);
    esquerda->addWidget(GridTiposBaixa, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(u"Total"_s));
    lblTotalTiposBaixa = new QLabel(u"0,00"_s);
    lblTotalTiposBaixa->setMinimumWidth(100);
    lblTotalTiposBaixa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(lblTotalTiposBaixa);
    esquerda->addLayout(rodape);
    linha->addLayout(esquerda, 2);

    PaginasTipoBaixa = new QStackedWidget(grpTiposBaixa);
    // The empty page is what MostraPainel shows when a type has no detail, so the stack keeps a
    // current page in that case too.
    pgSemDetalhe = new QWidget;
    PaginasTipoBaixa->addWidget(pgSemDetalhe);
    grpRecebimentoBanco = pagina(PaginasTipoBaixa, s(" De&talhes Recebimento Banco "));
    grpCheques = pagina(PaginasTipoBaixa, s(" C&heques "));
    grpTitulosConversao = pagina(PaginasTipoBaixa, s(" &Títulos "));
    grpGraos = pagina(PaginasTipoBaixa, s("Detalhes Recebimento de &Grãos"));
    grpRetencao = pagina(PaginasTipoBaixa, s("Compensação com Comprovante de Retenção"));
    grpObservacoes = pagina(PaginasTipoBaixa, s(" Detalhes do Cancelamento - Observações"));
    grpTitulosPagar = pagina(PaginasTipoBaixa, s("Títulos a Pagar selecionados"));
    linha->addWidget(PaginasTipoBaixa, 3);
    // Each builder fills a group box created above, so these calls must stay after the pagina
    // calls.
    CriaPainelBanco();
    CriaPainelCheques();
    CriaPainelConversao();
    CriaPainelGraos();
    CriaPainelRetencao();
    CriaPainelObservacoes();
    CriaPainelTitulosPagar();
    MostraPainel(PainelTipoBaixa::Nenhum);

    // Events of the table view now pass through this editor's eventFilter before the view handles
    // them.
    GridTiposBaixa->View()->installEventFilter(this);
    // Every column leads to the value, the only one the user types in.
    connect(GridTiposBaixa, &DBGrid::ColEnter, this, [this] {
        // Entering column 0 or 1 jumps to 2. The test stops the handler from selecting again when
        // its own change raises ColEnter for column 2.
        if (GridTiposBaixa->SelectedIndex() != 2)
            GridTiposBaixa->setSelectedIndex(2);
    });
    // Closing the cell editor posts the row, so a typed value is written without waiting for the
    // user to leave the row. The posting can end in an error or an Abort, which is why the slot is
    // wrapped in guarded.
    connect(GridTiposBaixa->View()->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            guarded(this, &TF_Liquidacao_Titulo_Detalhe::GridTiposBaixaColExit));
}

// Derives the panel from the current row's TIPO and grain flag. A closed or empty dataset gives
// Nenhum, and a null flag counts as 0.
PainelTipoBaixa TF_Liquidacao_Titulo_Detalhe::PainelAtual() const
{
    const Query& t = *Q_Transacao_Tipo_Baixa;
    if (!t.Active() || t.IsEmpty())
        return PainelTipoBaixa::Nenhum;
    const Field& graos = t.FieldByName(u"RECEBIMENTO_GRAOS"_s);
    return PainelDoTipo(t.FieldByName(u"TIPO"_s).AsString(), graos.IsNull() ? 0 : static_cast<int>(graos.AsInteger()));
}

void TF_Liquidacao_Titulo_Detalhe::MostraPainel(PainelTipoBaixa painel)
{
    // The empty page is the starting choice, so Nenhum and any value without a case of its own end
    // up there.
    QWidget* pagina = pgSemDetalhe;
    switch (painel) {
    case PainelTipoBaixa::Banco: pagina = grpRecebimentoBanco; break;
    case PainelTipoBaixa::Cheques: pagina = grpCheques; break;
    case PainelTipoBaixa::Titulos: pagina = grpTitulosConversao; break;
    case PainelTipoBaixa::Graos: pagina = grpGraos; break;
    case PainelTipoBaixa::Retencao: pagina = grpRetencao; break;
    case PainelTipoBaixa::Cancelamento: pagina = grpObservacoes; break;
    case PainelTipoBaixa::TitulosPagar: pagina = grpTitulosPagar; break;
    case PainelTipoBaixa::Nenhum: break;
    }
    PaginasTipoBaixa->setCurrentWidget(pagina);
}

// Reads the total of the selected titles again, shows it and rechecks the balance. It has to be
// called after each change to the titles, as b_excluiClick does.
void TF_Liquidacao_Titulo_Detalhe::AtualizaTotalTitulos()
{
    Query& total = *Q_Total_Transacao_Titulo_Receber;
    total.Close();
    total.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    total.Open();
    lblTotalTitulos->setText(dinheiro(total.FieldByName(u"TOTAL"_s).AsFloat()));
    // ConfereTotais reads both totals, so it may run only when the other query exists and is open.
    // The query is null until CriaTiposBaixa has created it.
    if (Q_Total_Transacao_Tipo_Baixa && Q_Total_Transacao_Tipo_Baixa->Active())
        ConfereTotais();
}

// Counterpart of AtualizaTotalTitulos for the payment types. It runs when the types are opened and
// after each post that wrote something.
void TF_Liquidacao_Titulo_Detalhe::AtualizaTotalTiposBaixa()
{
    Query& total = *Q_Total_Transacao_Tipo_Baixa;
    total.Close();
    total.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    total.Open();
    lblTotalTiposBaixa->setText(dinheiro(total.FieldByName(u"TOTAL"_s).AsFloat()));
    if (Q_Total_Transacao_Titulo_Receber->Active())
        ConfereTotais();
    // This depends on the total just read, so it must come after the reopening.
    HabilitaMoedaRecebimento();
}

// Both total queries must be open when this is called. In viewing mode the button stays disabled
// even if the totals agree.
void TF_Liquidacao_Titulo_Detalhe::ConfereTotais()
{
    // Whole cents: a balanced spread whose double sum carries binary noise still balances.
    B_OK->setEnabled(!v_consultando
                     && MesmoValorEmCentavos(Q_Total_Transacao_Titulo_Receber->FieldByName(u"TOTAL"_s).AsFloat(),
                                             Q_Total_Transacao_Tipo_Baixa->FieldByName(u"TOTAL"_s).AsFloat()));
}

void TF_Liquidacao_Titulo_Detalhe::HabilitaMoedaRecebimento()
{
    // The receipt currency can be changed only while no amount has been spread. The total is
    // compared in whole cents: 0.004 rounds to 0 and leaves the currency free, while 0.01 gives 1
    // and locks it.
    const bool livre = !Q_Total_Transacao_Tipo_Baixa->Active()
                       || qRound64(Q_Total_Transacao_Tipo_Baixa->FieldByName(u"TOTAL"_s).AsFloat() * 100) <= 0;
    dbMoeda->setEnabled(livre);
    b_moeda->setEnabled(livre);
}

// Refuses a value on a type of kind N, V or P when a selected title has another currency than the
// receipt. It returns quietly if the rule does not apply, and otherwise resets the value and
// aborts the post that called it.
void TF_Liquidacao_Titulo_Detalhe::VerificaMoedaTipoBaixa()
{
    Query& t = *Q_Transacao_Tipo_Baixa;
    if (!t.Active() || t.IsEmpty())
        return;
    const QString tipo = t.FieldByName(u"TIPO"_s).AsString().trimmed().toUpper();
    if ((tipo != QLatin1String("N") && tipo != QLatin1String("V") && tipo != QLatin1String("P"))
        || qRound64(t.FieldByName(u"VALOR"_s).AsFloat() * 100) <= 0)
        return;
    // Without a value in moeda_estrangeira1 the comparison is skipped and the titles are not
    // queried.
    if (!Q_Transacao_Liquidacao->Active() || Q_Transacao_Liquidacao->FieldByName(u"moeda_estrangeira1"_s).IsNull())
        return;
    Query indice(&DataBase());
    indice.Name = u"Q_VerificaIndice"_s;
    indice.SQL.setText(s(kVerificaIndice));
    indice.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    indice.Open();
    if (indice.Fields(0).AsInteger() == 0)
        return;
    MessageDlg(s("Atenção! A moeda do cancelamento deve ser igual a moeda do(s) título(s) selecionado(s)!"),
               DialogKind::Error, {DialogButton::Ok});
    // From BeforePost the row is already being edited. Edit is needed only if the method is called
    // while the dataset is browsing.
    if (!editando(t))
        t.Edit();
    // The row stays in edit with the value zeroed. If it already had an identifier, the next post
    // therefore classifies it as Excluido.
    t.FieldByName(u"VALOR"_s).setAsFloat(0);
    // The currency edit is disabled while other types already add up to a positive total, and
    // focus is moved only if the control can take it.
    if (dbMoeda->isEnabled() && dbMoeda->isVisible())
        dbMoeda->setFocus();
    Abort();
}

// Classifies the row by whether it has an identifier and a value, then writes it through the
// package. The class is kept in m_classeTipoBaixa for AfterPost, which can no longer tell what the
// row was before.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Tipo_BaixaBeforePost()
{
    // The currency check comes first, so a refused value draws no sequence number and writes
    // nothing.
    VerificaMoedaTipoBaixa();
    Query& t = *Q_Transacao_Tipo_Baixa;
    Field& id = t.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s);
    const double valor = t.FieldByName(u"VALOR"_s).AsFloat();
    // Both null and 0 mean that the type has not been written yet; 0 is what a cleared type is
    // given at the end of this method.
    const bool temId = !id.IsNull() && id.AsFloat() != 0;
    const bool temValor = qRound64(valor * 100) != 0;
    // Every type brings money in: a negative one would balance a larger amount typed elsewhere.
    if (qRound64(valor * 100) < 0) {
        MessageDlg(s("O valor do tipo de baixa não pode ser negativo!"), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // With no identifier, 150.00 gives Novo and 0.00 gives Inalterado. With identifier 42, 150.00
    // gives Alterado and 0.00 gives Excluido.
    m_classeTipoBaixa = !temId ? (temValor ? ClasseTipoBaixa::Novo : ClasseTipoBaixa::Inalterado)
                               : (temValor ? ClasseTipoBaixa::Alterado : ClasseTipoBaixa::Excluido);
    if (m_classeTipoBaixa == ClasseTipoBaixa::Inalterado)
        return;
    // The identifier is drawn before the call because the package receives it as a parameter and
    // the row keeps the same number.
    if (m_classeTipoBaixa == ClasseTipoBaixa::Novo)
        id.setAsFloat(ProximaSequencia(u"korva_fin.sq_transacao_tipo_baixa"_s));

    // Written and committed at once, whatever else the editor does later.
    Query& gera = *Q_Gera_Transacao_Tipo_Baixa;
    gera.ParamByName(u"id_transacao_tipo_baixa"_s).setAsFloat(id.AsFloat());
    gera.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    gera.ParamByName(u"codigo_tipo_baixa"_s).setValue(t.FieldByName(u"CODIGO_TIPO_BAIXA"_s).Value());
    gera.ParamByName(u"valor"_s).setAsFloat(valor);
    gera.ParamByName(u"valor_troco_cheque"_s).setAsFloat(t.FieldByName(u"VALOR_TROCO_CHEQUE"_s).AsFloat());
    gera.ParamByName(u"numero_comprovante_retencao"_s).setValue(t.FieldByName(u"NUMERO_COMPROVANTE_RETENCAO"_s).Value());
    const Field& pagamento = t.FieldByName(u"DATA_PAGAMENTO"_s);
    if (pagamento.IsNull())
        gera.ParamByName(u"data_pagamento"_s).Clear();
    else
        gera.ParamByName(u"data_pagamento"_s).setAsDate(pagamento.AsDateTime().date());
    gera.ParamByName(u"numero_fatura"_s).setValue(t.FieldByName(u"NUMERO_FATURA"_s).Value());
    try {
        gera.ExecSQL();
    } catch (...) {
        // The identifier drawn above belongs to no stored row if the call failed. Clearing it
        // makes the next attempt Novo again instead of Alterado.
        if (m_classeTipoBaixa == ClasseTipoBaixa::Novo)
            id.Clear();
        throw;
    }
    // A cleared type is absent again: a later value makes it new, under a new identifier.
    if (m_classeTipoBaixa == ClasseTipoBaixa::Excluido)
        id.setAsFloat(0);
}

// Brings the totals and the detail panel in line with what BeforePost has just written. The
// advance check runs on each post, even if the row did not change.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Tipo_BaixaAfterPost()
{
    VerificaAdiantamento();
    // The class is taken and reset in one step, so no later call can act on the result of this
    // post.
    const ClasseTipoBaixa classe = std::exchange(m_classeTipoBaixa, ClasseTipoBaixa::Inalterado);
    if (classe == ClasseTipoBaixa::Inalterado)
        return;
    AtualizaTotalTiposBaixa();
    const PainelTipoBaixa painel = PainelAtual();
    if (classe == ClasseTipoBaixa::Novo) {
        switch (painel) {
        // A new bank type gets its receipt record at once, now that the row has the identifier the
        // record must refer to.
        case PainelTipoBaixa::Banco: CriaRecebimentoBanco(); break;
        case PainelTipoBaixa::Cheques: LiberaPainel(grpCheques); break;
        case PainelTipoBaixa::Titulos:
        case PainelTipoBaixa::Graos:
            LiberaPainel(painel == PainelTipoBaixa::Titulos ? grpTitulosConversao : grpGraos);
            // Unlocking the titles panel has just enabled its print button too, so it is switched
            // off again here.
            if (b_imprime)
                b_imprime->setEnabled(false);
            break;
        case PainelTipoBaixa::Retencao: LiberaPainel(grpRetencao); break;
        default: break;
        }
    } else if (classe == ClasseTipoBaixa::Alterado && painel == PainelTipoBaixa::Banco) {
        AcompanhaValorBanco();
    } else if (classe == ClasseTipoBaixa::Excluido) {
        // The cursor has not moved, so the scroll handlers are run by hand. The value is now zero,
        // so the first saves no bank receipt, and the second reloads the items for identifier 0
        // and locks the panel again if there are none.
        Q_Transacao_Tipo_BaixaBeforeScroll();
        Q_Transacao_Tipo_BaixaAfterScroll();
    }
}

// Saves a bank receipt still being edited before the cursor leaves its type. With a zero value
// there is no receipt to keep, so nothing is posted.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Tipo_BaixaBeforeScroll()
{
    Query* recebimento = Q_Transacao_Recebimento_Titulo;
    if (PainelAtual() == PainelTipoBaixa::Banco && recebimento && editando(*recebimento)
        && qRound64(Q_Transacao_Tipo_Baixa->FieldByName(u"VALOR"_s).AsFloat() * 100) != 0)
        recebimento->Post();
}

// Shows the page of the new current row, reloads its items and decides whether they can be edited.
// The page is locked first and unlocked only if the row qualifies.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Tipo_BaixaAfterScroll()
{
    const PainelTipoBaixa painel = PainelAtual();
    MostraPainel(painel);
    if (painel == PainelTipoBaixa::Nenhum)
        return;
    Query& t = *Q_Transacao_Tipo_Baixa;
    const double id = t.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).AsFloat();
    const bool semValor = qRound64(t.FieldByName(u"VALOR"_s).AsFloat() * 100) == 0;
    // MostraPainel has just made this page current, so it is the group box of the row's kind.
    QWidget* grupo = PaginasTipoBaixa->currentWidget();
    Query* itens = nullptr;
    switch (painel) {
    case PainelTipoBaixa::Banco: itens = Q_Transacao_Recebimento_Titulo; break;
    case PainelTipoBaixa::Cheques: itens = Q_Transacao_Recebimento_Cheque; break;
    case PainelTipoBaixa::Titulos: itens = Q_Transacao_Recebimento_Conversao; break;
    case PainelTipoBaixa::Graos: break;
    case PainelTipoBaixa::Retencao:
        // The retention receipt is the row's own: editable once the row has a value.
        if (v_consultando || semValor)
            BloqueiaPainel(grupo);
        else
            LiberaPainel(grupo);
        return;
    default:
        if (v_consultando)
            BloqueiaPainel(grupo);
        return;
    }
    BloqueiaPainel(grupo);
    if (painel == PainelTipoBaixa::Graos) {
        // The grain items have their own reload method, so the query is picked up only after it
        // has run.
        ReabreGraos();
        itens = Q_Recebimento_Graos;
    } else {
        reabre(itens, id);
    }
    // The lock above disabled the print button, so it is enabled again here. In viewing mode the
    // method ends right after this, which leaves printing available on a locked panel.
    if (b_imprime && (painel == PainelTipoBaixa::Titulos || painel == PainelTipoBaixa::Graos))
        b_imprime->setEnabled(true);
    if (v_consultando)
        return;
    const bool vazio = !itens || !itens->Active() || itens->IsEmpty();
    // The panel stays locked only when there are neither items nor a value. A row with 0.00 but
    // with items left can still be opened and corrected.
    if (!(vazio && semValor)) {
        LiberaPainel(grupo);
        if (painel == PainelTipoBaixa::Banco) {
            ConfiguraEdicaoRecebimentoBanco();
            // The bank receipt is edited directly in its panel, so it is kept in edit mode.
            // BeforeScroll saves it when the row is left.
            if (!editando(*Q_Transacao_Recebimento_Titulo))
                Q_Transacao_Recebimento_Titulo->Edit();
        }
    }
    if (b_imprime && painel == PainelTipoBaixa::Titulos)
        b_imprime->setEnabled(false);
}

// Runs when a cell editor closes. Posting comes first because the first cheque needs a type row
// that already has its identifier.
void TF_Liquidacao_Titulo_Detalhe::GridTiposBaixaColExit()
{
    Query& t = *Q_Transacao_Tipo_Baixa;
    if (!t.Active())
        return;
    if (editando(t))
        t.Post();
    if (PainelAtual() == PainelTipoBaixa::Cheques)
        NovoChequeSeVazio();
}

// Posts a value still pending when the focus leaves the grid, then sets the currency controls
// again from the current total.
void TF_Liquidacao_Titulo_Detalhe::GridTiposBaixaExit()
{
    Query& t = *Q_Transacao_Tipo_Baixa;
    if (t.Active() && editando(t))
        t.Post();
    HabilitaMoedaRecebimento();
}

// Lets the title dialog delete the current title and then rereads the total, which may change the
// balance and with it the OK button.
void TF_Liquidacao_Titulo_Detalhe::b_excluiClick()
{
    if (!b_exclui->isEnabled() || Q_Transacao_Titulo_Receber->IsEmpty())
        return;
    auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Modifica>(*this, this);
    dialogo->set_codigo_empresa_local(static_cast<int>(EmpresaLiquidacao()));
    dialogo->ExcluiRegistro(*Q_Transacao_Titulo_Receber);
    // The dialog is destroyed before the total is read again, so whatever it does on closing has
    // already happened.
    dialogo.reset();
    AtualizaTotalTitulos();
}
