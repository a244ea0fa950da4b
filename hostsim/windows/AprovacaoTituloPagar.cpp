/*
 * Shows payable titles from returns in two read-only lists, split by whether an approval mark
 * exists, and rereads both on a timer. The queries and the timer come from the base class; the
 * data sources, grids and buttons are made here. The constructor only prepares the SQL, so nothing
 * is listed until abre() opens the queries and starts the timer. The receivable-title button stops
 * that timer, and within this class only abre() starts it again.
 */
#include "hostsim/windows/AprovacaoTituloPagar.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The payable titles of returns, approved (an "A" mark) or not, with the receivable title of the
// returned invoice.
QString sqlTitulos(bool aprovados)
{
    // The placeholder before EXISTS becomes empty or "NOT", so both lists share every other
    // condition. MIN picks one receivable title when the invoice has several, and as a subquery it
    // leaves the column null, rather than dropping the payable, when there is none.
    return QStringLiteral(
               "SELECT P.SEQUENCIAL_TITULO_PAGAR, P.NUMERO_TITULO, P.CODIGO_EMPRESA, P.CODIGO_FORNECEDOR, "
               "P.DATA_VENCIMENTO, P.VALOR, D.ID_DEVOLUCAO_PEDIDO, D.SEQUENCIAL_PEDIDO, "
               "(SELECT MIN(R.SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
               "WHERE R.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_TITULO_RECEBER "
               "FROM KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR L, KORVA_FIN.TITULO_PAGAR P, KORVA_VEN.DEVOLUCAO_PEDIDO D "
               "WHERE P.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR "
               "AND D.ID_DEVOLUCAO_PEDIDO = L.ID_DEVOLUCAO_PEDIDO "
               "AND %1 EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A "
               "WHERE A.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'A') "
               "ORDER BY P.SEQUENCIAL_TITULO_PAGAR")
        .arg(aprovados ? QString() : QStringLiteral("NOT"));
}

// The grid is created without a parent; adding it to the window's layout gives it one.
DBGrid* grade(DataSource* ds)
{
    auto* g = new DBGrid;
    g->addColumns({{.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Título Pagar"), .width = 90},
                   {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Número"), .width = 100},
                   {.field = QStringLiteral("CODIGO_EMPRESA"), .caption = QStringLiteral("Empresa"), .width = 60},
                   {.field = QStringLiteral("CODIGO_FORNECEDOR"), .caption = QStringLiteral("Fornecedor"), .width = 80},
                   {.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Vencimento"), .width = 90},
                   {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 90,
                    .displayFormat = QStringLiteral("#,##0.00")},
                   {.field = QStringLiteral("ID_DEVOLUCAO_PEDIDO"), .caption = QStringLiteral("Devolução"), .width = 80},
                   {.field = QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), .caption = QStringLiteral("Título Receber"), .width = 100}});
    g->setDataSource(ds);
    g->setReadOnly(true);
    g->setRowSelect(true);
    return g;
}
} // namespace

AprovacaoTituloPagar::AprovacaoTituloPagar(Database* db, QWidget* parent) : TF_AprovacaoTituloPagar(db, parent)
{
    resize(760, 460);
    Q_Titulos->SQL.setText(sqlTitulos(false));
    Q_Historico->SQL.setText(sqlTitulos(true));
    DS_Titulos = new DataSource(Q_Titulos, this);
    DS_Historico = new DataSource(Q_Historico, this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Títulos a aprovar")));
    DBGrid_Titulos = grade(DS_Titulos);
    v->addWidget(DBGrid_Titulos, 2);
    v->addWidget(new QLabel(QStringLiteral("Histórico")));
    DBGrid_Historico = grade(DS_Historico);
    v->addWidget(DBGrid_Historico, 1);
    auto* h = new QHBoxLayout;
    B_Devolucao = new SpeedButton(QStringLiteral("Devolução"), this);
    B_TituloReceber = new SpeedButton(QStringLiteral("Título Receber"), this);
    for (SpeedButton* b : {B_Devolucao, B_TituloReceber})
        b->setMinimumWidth(b->sizeHint().width() + 16);
    h->addStretch(1);
    h->addWidget(B_Devolucao);
    h->addWidget(B_TituloReceber);
    v->addLayout(h);

    connect(B_Devolucao, &QAbstractButton::clicked, this, guarded([this] {
                // Calling an empty std::function throws, so a button the host has not wired does
                // nothing.
                if (AoDevolucao)
                    AoDevolucao();
            }));
    connect(B_TituloReceber, &QAbstractButton::clicked, this, guarded([this] {
                // No refresh may move the selection while the title is looked at.
                Timer1->stop();
                // The timer stays stopped after the callback returns.
                if (AoTituloReceber)
                    AoTituloReceber();
            }));
    connect(Timer1, &QTimer::timeout, this, guarded([this] { recarrega(); }));
}

// Runs before the base class is torn down, so the inherited queries still exist here. The grids go
// before the data sources they are bound to, and deleting these children by hand takes them off
// the window's child list, so Qt does not delete them again.
AprovacaoTituloPagar::~AprovacaoTituloPagar()
{
    delete DBGrid_Titulos;
    delete DBGrid_Historico;
    delete DS_Titulos;
    delete DS_Historico;
}

// Closing first lets this be called again on open lists to read them afresh. The timer starts
// last, so its first tick finds both queries open.
void AprovacaoTituloPagar::abre()
{
    Q_Titulos->Close();
    Q_Titulos->Open();
    Q_Historico->Close();
    Q_Historico->Open();
    Timer1->start();
}

void AprovacaoTituloPagar::recarrega()
{
    for (Query* q : {Q_Titulos, Q_Historico}) {
        // Zero stands for "no row to return to". The field is read only when the query is open and
        // has rows, and its value must be taken before Close().
        const double atual = q->Active() && !q->IsEmpty() ? q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat() : 0;
        q->Close();
        q->Open();
        // The result is ignored on purpose of the refresh: if title 120 gained its approval mark
        // since the last reading, it is no longer in the upper list, the search fails, and the
        // lower list now holds it.
        if (atual != 0)
            posiciona(*q, atual);
    }
}

// Takes the list as a parameter so the same search serves the pending titles and the history.
bool AprovacaoTituloPagar::posiciona(Query& lista, double sequencialTituloPagar)
{
    return lista.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), sequencialTituloPagar);
}
