// The write-off dialog's advances: the group "Adiantamentos" of type "A" (advances offset against
// the titles, one session row each in KORVA_FIN.TEMP_PAG_ADIANTAMENTOS), the alert
// "Existem Adiantamentos..." of the types that ask for it and the alert "Existem Créditos..." on
// pending supplier credits.
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Adiantamento.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Credito.h"

#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The window SUM repeats the total of all rows on each row, so the total can be read from
// whichever row is current. An empty result has no row to read it from, which is why the readers
// of TOTAL_ADIANTAMENTO test IsEmpty first and take 0.
constexpr auto kAdiantamentos = R"(SELECT /*PRG 1766*/ A.ID_TEMP_PAG_ADIANTAMENTOS, A.SEQUENCIAL_TITULO_ADIANTAMENTO, T.NUMERO_TITULO,
       F.RAZAO_SOCIAL, A.VALOR, A.VALOR_ABERTO_ADIANTAMENTO, SUM(A.VALOR) OVER () TOTAL_ADIANTAMENTO
  FROM KORVA_FIN.TEMP_PAG_ADIANTAMENTOS A, KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F
 WHERE T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_ADIANTAMENTO
   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
 ORDER BY A.ID_TEMP_PAG_ADIANTAMENTOS)";
// Only VALOR is written back; the other columns of the joined query are there to be shown or
// checked.
constexpr auto kAtualizaAdiantamento =
    "UPDATE KORVA_FIN.TEMP_PAG_ADIANTAMENTOS SET VALOR = :VALOR WHERE ID_TEMP_PAG_ADIANTAMENTOS = :OLD_ID_TEMP_PAG_ADIANTAMENTOS";
constexpr auto kInsereAdiantamento = R"(BEGIN
  INSERT INTO KORVA_FIN.TEMP_PAG_ADIANTAMENTOS (ID_TEMP_PAG_ADIANTAMENTOS, VALOR, SEQUENCIAL_TITULO_PAGAR,
                                                SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_ABERTO_ADIANTAMENTO)
  VALUES (:ID_TEMP_PAG_ADIANTAMENTOS, :VALOR, :SEQUENCIAL_TITULO_PAGAR, :SEQUENCIAL_TITULO_ADIANTAMENTO,
          :VALOR_ABERTO_ADIANTAMENTO);
END;)";
// Key 0 empties the table for the session, any other key removes one row. This works because real
// ids start at 1: b_add_receberClick increments the counter before it inserts.
constexpr auto kDeleteAdiantamentos = R"(BEGIN
  DELETE FROM KORVA_FIN.TEMP_PAG_ADIANTAMENTOS
   WHERE :ID_TEMP_PAG_ADIANTAMENTOS = 0 OR ID_TEMP_PAG_ADIANTAMENTOS = :ID_TEMP_PAG_ADIANTAMENTOS;
END;)";
constexpr auto kAlertaAdiantamento =
    "select /*PRG# 3740*/ exibir_alerta_adiantamento from KORVA_FIN.TIPO_BAIXA where codigo_tipo_baixa = :codigo_tipo_baixa";

// Cents with halves to even, as the amounts typed on the advances are compared.
double centavosPar(double v)
{
    // Under the default rounding mode 0.125 becomes 12.5 and then 0.12, while 0.375 becomes 37.5
    // and then 0.38. Both sides of a comparison must go through here, or a binary remainder far
    // below a cent would make equal amounts differ.
    return std::nearbyint(v * 100) / 100;
}

// A click on a label runs its action.
class Clique : public QObject
{
public:
    // The label is the parent, so it deletes the filter and callers need not keep the pointer.
    Clique(QLabel* rotulo, std::function<void()> acao) : QObject(rotulo), m_acao(std::move(acao))
    {
        rotulo->installEventFilter(this);
        rotulo->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            m_acao();
        // Returning false lets the label still handle the event itself.
        return false;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

// Has to run before the other advance methods, which use the dialog, queries and grid created here
// without testing them. It in turn needs gbAdiantamentos and PanelAdiantamento to exist already,
// the panel with its label inside.
void TF_Pagamento_Titulo_Novo_Baixa::criaAdiantamentos()
{
    F_Adiantamento = new TF_Pagamento_Titulo_Novo_Baixa_Adiantamento(this);
    const auto consulta = [](const char* sql) {
        auto q = std::make_unique<Query>(&DataBase());
        q->SQL.setText(QString::fromUtf8(sql));
        return q;
    };
    Q_Adiantamentos = consulta(kAdiantamentos);
    Q_Adiantamentos->Name = u"Q_Adiantamentos"_s;
    upd_Adiantamentos = std::make_unique<UpdateSQL>();
    upd_Adiantamentos->ModifySQL.setText(QString::fromUtf8(kAtualizaAdiantamento));
    // With cached updates a Post changes only the local row. The table is written when AfterPost
    // applies the cache through the update object, which is needed because the query joins three
    // tables.
    Q_Adiantamentos->CachedUpdates = true;
    Q_Adiantamentos->UpdateObject = upd_Adiantamentos.get();
    Q_Adiantamentos->AfterOpen = [this](DataSet&) {
        if (Field* f = Q_Adiantamentos->FindField(u"VALOR"_s))
            f->DisplayFormat = u",0.00"_s;
    };
    // An amount above what the advance had open when added, or below 0, is refused: the old amount stays.
    Q_Adiantamentos->BeforePost = [this](DataSet&) {
        // The comparison is made in whole cents: with 100.00 open, a typed 100.004 rounds to
        // 100.00 and passes, while 100.01 is refused.
        Field& valor = Q_Adiantamentos->FieldByName(u"VALOR"_s);
        const double novo = centavosPar(valor.AsFloat());
        const double aberto = centavosPar(Q_Adiantamentos->FieldByName(u"VALOR_ABERTO_ADIANTAMENTO"_s).AsFloat());
        // A negative amount would match the sum while the liquidation skips it.
        if (novo < 0) {
            MessageDlg(u"ATENÇÃO! O Valor do pagamento não pode ser negativo. Por favor verifique."_s, DialogKind::Warning,
                       {DialogButton::Ok});
            // The handler does not stop the post. It puts the loaded amount back and the post goes
            // on with that, so the row leaves edit mode unchanged.
            valor.setValue(valor.OldValue());
        } else if (novo > aberto) {
            MessageDlg(u"ATENÇÃO! O Valor em aberto do Título de Adiantamento é de R$ "_s
                           + DisplayFormat::formatFloat(u"#,###,###,##0.00"_s, aberto)
                           + u"\r\nO Valor do pagamento não poderá exeder este valor. Por favor verifique."_s,
                       DialogKind::Warning, {DialogButton::Ok});
            valor.setValue(valor.OldValue());
        }
    };
    // The order matters: ApplyUpdates sends the UPDATE, then CommitUpdates drops the cached change
    // so that it is not sent again by the next post.
    Q_Adiantamentos->AfterPost = [this](DataSet&) {
        Q_Adiantamentos->ApplyUpdates();
        Q_Adiantamentos->CommitUpdates();
    };
    Q_InsereAdiantamento = consulta(kInsereAdiantamento);
    Q_DeleteAdiantamentos = consulta(kDeleteAdiantamentos);

    auto* l = new QHBoxLayout(gbAdiantamentos);
    l->setContentsMargins(6, 4, 6, 6);
    View_Adiantamentos = new DBGrid(gbAdiantamentos);
    View_Adiantamentos->addColumns({
        {.field = u"SEQUENCIAL_TITULO_ADIANTAMENTO"_s, .visible = false, .readOnly = true},
        {.field = u"NUMERO_TITULO"_s, .caption = u"Título"_s, .width = 140, .readOnly = true, .footer = GridSummary::Count},
        {.field = u"RAZAO_SOCIAL"_s, .caption = u"Razão Social"_s, .width = 420, .readOnly = true},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 130, .displayFormat = u",0.00"_s, .footer = GridSummary::Sum},
    });
    View_Adiantamentos->setShowFooter(true);
    View_Adiantamentos->setMinimumHeight(130);
    View_Adiantamentos->setDataSource(new DataSource(Q_Adiantamentos.get(), View_Adiantamentos));
    l->addWidget(View_Adiantamentos, 1);
    auto* botoes = new QVBoxLayout;
    b_add_receber = new SpeedButton(u"Adicionar"_s);
    b_exclui_receber = new SpeedButton(u"Excluir"_s);
    for (SpeedButton* b : {b_add_receber, b_exclui_receber}) {
        b->setFixedSize(80, 24);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    l->addLayout(botoes);

    // The alert's label in red, clicked to list the advances.
    lbExistemAdiantamento = PanelAdiantamento->findChild<QLabel*>();
    QPalette vermelho = lbExistemAdiantamento->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    lbExistemAdiantamento->setPalette(vermelho);
    QFont negrito = lbExistemAdiantamento->font();
    negrito.setBold(true);
    lbExistemAdiantamento->setFont(negrito);
    new Clique(lbExistemAdiantamento, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::lbExistemAdiantamentoClick));

    connect(b_add_receber, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::b_add_receberClick));
    connect(b_exclui_receber, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::b_exclui_receberClick));
    // A typed amount is posted as soon as the editor closes.
    connect(View_Adiantamentos->View()->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, guarded([this] {
                // An editor can also close without a change, and then there is no edit to post.
                if (Q_Adiantamentos->State() == dsEdit)
                    Q_Adiantamentos->Post();
            }));
}

// Creates the credits dialog that MostraCreditos and lbExistemCreditoClick use, so it must run
// before either of them.
void TF_Pagamento_Titulo_Novo_Baixa::criaCreditos()
{
    F_Credito = new TF_Pagamento_Titulo_Novo_Baixa_Credito(this);
    lbExistemCredito = PanelCredito->findChild<QLabel*>();
    QPalette vermelho = lbExistemCredito->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    lbExistemCredito->setPalette(vermelho);
    QFont negrito = lbExistemCredito->font();
    negrito.setBold(true);
    lbExistemCredito->setFont(negrito);
    new Clique(lbExistemCredito, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::lbExistemCreditoClick));
}

// Runs the credits query again at each call, so the panel follows the current data and is hidden
// again once no credit is left.
void TF_Pagamento_Titulo_Novo_Baixa::MostraCreditos()
{
    Query& q = *F_Credito->Q_Credito;
    q.Close();
    q.Open();
    PanelCredito->setVisible(!q.IsEmpty());
}

void TF_Pagamento_Titulo_Novo_Baixa::lbExistemCreditoClick()
{
    if (PanelCredito->isHidden())
        return;
    F_Credito->ShowModal();
}

// Reopening is what refreshes TOTAL_ADIANTAMENTO after an insert, delete or edit, since the sum is
// computed by the database. It also loses an edit not yet posted, so a caller that cares for one
// posts it first, as ConfereAdiantamentos does.
void TF_Pagamento_Titulo_Novo_Baixa::abreAdiantamentos()
{
    Q_Adiantamentos->Close();
    Q_Adiantamentos->Open();
}

// Works in one direction: what is hidden for type "A" is not shown again here. The captions are
// found by their exact text, so renaming "Documento", "Data" or "Nominal" on the form means
// changing the comparison too.
void TF_Pagamento_Titulo_Novo_Baixa::ConfiguraTelaAdiantamento()
{
    if (tipoBaixa() != QLatin1String("A"))
        return;
    dbDocumento->hide();
    dbdDataBaixa->hide();
    dbNominal->hide();
    // Their captions go with them.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QLatin1String("Documento") || l->text() == QLatin1String("Data") || l->text() == QLatin1String("Nominal"))
            l->hide();
    PanelChequePre->hide();
    PanelRecibo->hide();
    pnlQtdeValorCheque->hide();
    gbAdiantamentos->show();
    // The exit handlers are called directly, with no sender, because no focus change takes place
    // to trigger them.
    dbHistBancExit(nullptr);
    dbEspMovExit(nullptr);
}

// Type "A" prepares an empty list of offsets; the other types only decide whether the alert shows.
// For "A" the delete has to come before the open, or rows left by an earlier write-off would be
// listed and counted in the total.
void TF_Pagamento_Titulo_Novo_Baixa::MostraAdiantamentos()
{
    if (tipoBaixa() == QLatin1String("A")) {
        // The counter restarts together with the emptied table, so the first advance added gets id
        // 1 and meets no older row.
        idPagamentoAdiantamento = 0;
        // Rows of an earlier write-off of the connection are not this one's.
        Q_DeleteAdiantamentos->ParamByName(u"ID_TEMP_PAG_ADIANTAMENTOS"_s).setAsInteger(0);
        Q_DeleteAdiantamentos->ExecSQL();
        ConfiguraTelaAdiantamento();
        abreAdiantamentos();
        return;
    }
    Query tipo(&DataBase());
    tipo.SQL.setText(QString::fromUtf8(kAlertaAdiantamento));
    // Text that is not a number converts to 0 here rather than failing.
    tipo.ParamByName(u"codigo_tipo_baixa"_s).setAsFloat(m_janela.Edit2->text().trimmed().toDouble());
    tipo.Open();
    // When the type is not found or does not ask for the alert, the panel keeps the visibility it
    // had.
    if (!tipo.IsEmpty() && tipo.FieldByName(u"exibir_alerta_adiantamento"_s).AsInteger() == 1) {
        F_Adiantamento->CompensacaoDeAdiantamentos = false;
        F_Adiantamento->Q_Titulo->Close();
        F_Adiantamento->Q_Titulo->Open();
        PanelAdiantamento->setVisible(!F_Adiantamento->Q_Titulo->IsEmpty());
    }
}

// Proposes for the chosen advance the smaller of its open amount and what the titles still lack.
// With titles of 1000.00 and 700.00 already offset, resta is 300.00: an advance with 450.00 open
// enters with 300.00, one with 200.00 open enters with 200.00. With 1100.00 already offset resta
// is -100.00 and the row enters with 0.
void TF_Pagamento_Titulo_Novo_Baixa::b_add_receberClick()
{
    abreAdiantamentos();
    const double resta = TotalLiquidoTitulos()
                         - (Q_Adiantamentos->IsEmpty() ? 0 : Q_Adiantamentos->FieldByName(u"TOTAL_ADIANTAMENTO"_s).AsFloat());
    if (tipoBaixa() != QLatin1String("A"))
        return;
    const Query& linha = *m_janela.Q_Pagamento_Titulo;
    Query& lista = *F_Adiantamento->Q_TitulosAdiantamento;
    lista.Close();
    lista.ParamByName(u"CODIGO_EMPRESA"_s).setValue(linha.FieldByName(u"CODIGO_EMPRESA"_s).Value());
    lista.ParamByName(u"CGC_FORNECEDOR"_s).setAsString(linha.FieldByName(u"CGC_FORNECEDOR"_s).AsString());
    lista.Open();
    // The dialog is shared with the alert, which sets this flag to false, so it has to be set
    // before each use.
    F_Adiantamento->CompensacaoDeAdiantamentos = true;
    // Even an accepted dialog has no current row to read when the list is empty.
    if (F_Adiantamento->ShowModal() != QDialog::Accepted || lista.IsEmpty())
        return;
    const double aberto = lista.FieldByName(u"VALOR_ABERTO"_s).AsFloat();
    // Advances already above the titles leave nothing to take: never a negative amount, which the
    // liquidation would skip while the sum still matched.
    const double valor = std::max(0.0, aberto <= resta ? aberto : resta);
    // The counter only grows until the next reset, so an id freed by a deletion is not given out
    // again.
    idPagamentoAdiantamento += 1;
    Query& insere = *Q_InsereAdiantamento;
    insere.ParamByName(u"ID_TEMP_PAG_ADIANTAMENTOS"_s).setAsFloat(idPagamentoAdiantamento);
    insere.ParamByName(u"VALOR"_s).setAsFloat(valor);
    // Both keys come from a column called SEQUENCIAL_TITULO_PAGAR, but of different queries: here
    // the title being paid, on the next line the advance. Swapping them would offset the wrong
    // title.
    insere.ParamByName(u"SEQUENCIAL_TITULO_PAGAR"_s).setValue(linha.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).Value());
    insere.ParamByName(u"SEQUENCIAL_TITULO_ADIANTAMENTO"_s).setValue(lista.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).Value());
    // The whole open amount is stored, not the part taken, because BeforePost uses it as the
    // ceiling when the user later raises the amount.
    insere.ParamByName(u"VALOR_ABERTO_ADIANTAMENTO"_s).setAsFloat(aberto);
    insere.ExecSQL();
    abreAdiantamentos();
}

void TF_Pagamento_Titulo_Novo_Baixa::b_exclui_receberClick()
{
    if (!Q_Adiantamentos->Active() || Q_Adiantamentos->IsEmpty()) {
        MessageDlg(u"ATENÇÃO! Não existem adiantamentos lançados!"_s, DialogKind::Error, {DialogButton::Ok});
        return;
    }
    // The id of the current row goes to the shared delete statement; it is at least 1, so the
    // "delete all" case of key 0 is not reached from here.
    Q_DeleteAdiantamentos->ParamByName(u"ID_TEMP_PAG_ADIANTAMENTOS"_s)
        .setValue(Q_Adiantamentos->FieldByName(u"ID_TEMP_PAG_ADIANTAMENTOS"_s).Value());
    Q_DeleteAdiantamentos->ExecSQL();
    abreAdiantamentos();
}

// Enters the amount through the grid's model. RecNo counts from 1 and model rows from 0, so record
// 3 is row 2. No editor opens and closes on this path, so the post is made here, and with it the
// checks of BeforePost.
void TF_Pagamento_Titulo_Novo_Baixa::EditaValorAdiantamento(const QString& texto)
{
    const int coluna = View_Adiantamentos->ColumnByField(u"VALOR"_s)->Index();
    View_Adiantamentos->setCurrentCell(Q_Adiantamentos->RecNo() - 1, coluna);
    View_Adiantamentos->model()->setData(View_Adiantamentos->model()->index(Q_Adiantamentos->RecNo() - 1, coluna), texto, Qt::EditRole);
    if (Q_Adiantamentos->State() == dsEdit)
        Q_Adiantamentos->Post();
}

void TF_Pagamento_Titulo_Novo_Baixa::lbExistemAdiantamentoClick()
{
    if (PanelAdiantamento->isHidden())
        return;
    F_Adiantamento->ShowModal();
}

// True when the offsets equal the titles to the cent; otherwise it warns and returns false. The
// steps depend on their order: the pending amount is posted, which writes it to the table, and
// only the reopened query then has it in its sum. No advances count as 0, which matches only
// titles that also total 0.
bool TF_Pagamento_Titulo_Novo_Baixa::ConfereAdiantamentos()
{
    if (Q_Adiantamentos->State() == dsEdit)
        Q_Adiantamentos->Post();
    abreAdiantamentos();
    const double adiantamentos =
        Q_Adiantamentos->IsEmpty() ? 0 : Q_Adiantamentos->FieldByName(u"TOTAL_ADIANTAMENTO"_s).AsFloat();
    if (centavosPar(adiantamentos) == centavosPar(TotalLiquidoTitulos()))
        return true;
    MessageDlg(u"ATENÇÃO! O Valor Total dos Adiantamentos é diferente do Valor Total dos Títulos. Por favor verifique."_s,
               DialogKind::Warning, {DialogButton::Ok});
    return false;
}
