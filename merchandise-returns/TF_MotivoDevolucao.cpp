/*
 * Shows the return reasons with one ATIVO value in a read-only grid and passes insert, alter and
 * delete to a detail dialog that works on the same query. Posted rows stay in that query's update
 * cache, and the attached UpdateSQL holds the statements that write them. Handlers on the query
 * fill in the key, the defaults and the two Sim/Não texts, so the dialog need not know about them.
 * The constructor must build the controls before anything else, because the base and the dialog
 * depend on the query made there.
 */
#include "merchandise-returns/TF_MotivoDevolucao.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "merchandise-returns/TF_MotivoDevolucaoDetalhe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>

namespace {
// DECODE turns 0 into 'Não' and any other value, NULL included, into 'Sim'. A row whose ATIVO is
// NULL matches neither filter value and so is never listed.
constexpr auto kSqlMotivo =
    "SELECT /*PRG#5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.GERA_ENTRADA_ESTOQUE, "
    "M.EFETUA_ABATIMENTO_TITULO, M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE, "
    "M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO, M.QUEBRA_PESO, "
    "DECODE(M.QUEBRA_PESO, 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO, M.CONFIRMAR_MOTIVO, "
    "DECODE(M.CONFIRMAR_MOTIVO, 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR, M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO\n"
    "  FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA M\n"
    " WHERE M.ATIVO  = :ATIVO\n"
    " ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA";
// Only six of the selected columns are written; the accounting and collection flags are not set by
// an insert from here, and the two DESCRICAO_ texts exist only in the SELECT.
constexpr auto kSqlInsert =
    "INSERT /*PRG#5134*/ INTO Korva_Ven.Motivo_Devolucao_Venda (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, "
    "CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, "
    ":QUEBRA_PESO, :CONFIRMAR_MOTIVO, :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)";
// The key is missing from SET and is matched through its OLD_ value, so altering a reason cannot
// renumber it.
constexpr auto kSqlModify =
    "UPDATE /*PRG#5134*/ Korva_Ven.Motivo_Devolucao_Venda SET DESCRICAO = :DESCRICAO, QUEBRA_PESO = :QUEBRA_PESO, "
    "CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO, "
    "ATIVO = :ATIVO WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA";
constexpr auto kSqlDelete = "DELETE /*PRG#5134*/ FROM Korva_Ven.Motivo_Devolucao_Venda "
                            "WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA";

// Same mapping as the DECODE in kSqlMotivo, for rows changed in memory: 0 gives "Não", 1 gives
// "Sim".
QString simNao(const Field& f)
{
    return f.AsInteger() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
}
} // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget* parent) : TF_EntryGrid2(parent)
{
    CreateControls();
    // Has to follow CreateControls; until then Q_MotivoDevolucao is null.
    MainTable = Q_MotivoDevolucao;
    // A dialog that cannot be made leaves the list usable for reading.
    try {
        F_MotivoDevolucaoDetalhe = new TF_MotivoDevolucaoDetalhe(this);
    } catch (...) {
        // The button handlers test for this null before using the dialog.
        F_MotivoDevolucaoDetalhe = nullptr;
    }
}

TF_MotivoDevolucao::~TF_MotivoDevolucao()
{
    // Users go before what they use: dialog and grid first, then the data source, while the query
    // lives on in m_motivo until this body ends.
    delete F_MotivoDevolucaoDetalhe;
    F_MotivoDevolucaoDetalhe = nullptr;
    delete DBGrid1;
    delete DS_MotivoDevolucao;
    // m_motivo is destroyed before the base destructor runs, so the base must not be left with a
    // pointer to it.
    MainTable = nullptr;
}

void TF_MotivoDevolucao::CreateControls()
{
    setCaption(QStringLiteral("Motivo Devolução"));
    resize(861, 478);
    m_motivo = std::make_unique<Query>(&DataBase());
    // A plain alias: m_motivo keeps ownership, so nobody may delete through this pointer.
    Q_MotivoDevolucao = m_motivo.get();
    Q_MotivoDevolucao->Name = QStringLiteral("Q_MotivoDevolucao");
    Q_MotivoDevolucao->SQL.setText(QString::fromUtf8(kSqlMotivo));
    Q_MotivoDevolucao->CachedUpdates = true;
    // The base's show opens the list before the filter is read: it starts on the active reasons.
    Q_MotivoDevolucao->ParamByName(QStringLiteral("ATIVO")).setAsInteger(1);
    m_update = std::make_unique<UpdateSQL>();
    UPD_MotivoDevolucao = m_update.get();
    UPD_MotivoDevolucao->InsertSQL.setText(QString::fromUtf8(kSqlInsert));
    UPD_MotivoDevolucao->ModifySQL.setText(QString::fromUtf8(kSqlModify));
    UPD_MotivoDevolucao->DeleteSQL.setText(QString::fromUtf8(kSqlDelete));
    Q_MotivoDevolucao->UpdateObject = UPD_MotivoDevolucao;
    Q_MotivoDevolucao->AfterInsert = [this](DataSet&) { Q_MotivoDevolucaoAfterInsert(); };
    Q_MotivoDevolucao->BeforePost = [this](DataSet&) { Q_MotivoDevolucaoBeforePost(); };
    DS_MotivoDevolucao = new DataSource(Q_MotivoDevolucao, this);

    auto* topo = new QWidget;
    auto* h = new QHBoxLayout(topo);
    h->setContentsMargins(8, 4, 8, 4);
    rdgAtivos = new RadioGroup;
    rdgAtivos->setColumns(2);
    rdgAtivos->setItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    rdgAtivos->setItemIndex(0);
    rdgAtivos->setMinimumWidth(220);
    h->addWidget(rdgAtivos);
    h->addStretch(1);
    ClientLayout()->addWidget(topo);
    connect(rdgAtivos, &RadioGroup::itemClicked, this, guarded(this, &TF_MotivoDevolucao::rdgAtivosClick));

    DBGrid1 = new DBGrid(this);
    DBGrid1->addColumns(
        {{.field = QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), .caption = QStringLiteral("Código"), .width = 70},
         {.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Descrição"), .width = 420},
         {.field = QStringLiteral("DESCRICAO_QUEBRA_PESO"), .caption = QStringLiteral("Quebra de Peso"), .width = 130,
          .alignment = Qt::AlignCenter},
         {.field = QStringLiteral("DESCRICAO_CONFIRMAR"), .caption = QStringLiteral("Confirmar Motivo"), .width = 140,
          .alignment = Qt::AlignCenter}});
    DBGrid1->setDataSource(DS_MotivoDevolucao);
    // Changes go through the dialog, never through the cells.
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->View()->horizontalHeader()->setStretchLastSection(true);
    ClientLayout()->addWidget(DBGrid1, 1);
    connect(DBGrid1, &DBGrid::TitleClick, this, [this](GridColumn* c) { OnCliqueTitulo(DBGrid1, c); });
    // Going through the button gives a double-click the same path as B_Altera.
    connect(DBGrid1, &DBGrid::DblClick, this, [this] { B_Altera->Click(); });
    B_Print->setEnabled(true);
}

void TF_MotivoDevolucao::FormShow()
{
    TF_EntryGrid2::FormShow();
    // Repeats the load with the radio's current choice, which matters when the window is shown
    // again with "Inativo" selected.
    ReabreLista();
}

void TF_MotivoDevolucao::ReabreLista()
{
    Q_MotivoDevolucao->Close();
    // Item 1 gives ATIVO = 0; item 0, or no selection, gives 1.
    Q_MotivoDevolucao->ParamByName(QStringLiteral("ATIVO")).setAsInteger(rdgAtivos->ItemIndex() == 1 ? 0 : 1);
    Q_MotivoDevolucao->Open();
}

void TF_MotivoDevolucao::rdgAtivosClick()
{
    ReabreLista();
    // Qt remembers a focus request on a hidden widget and grants it on showing, so a hidden grid
    // is not asked.
    if (DBGrid1->isVisible())
        DBGrid1->setFocus();
}

void TF_MotivoDevolucao::Q_MotivoDevolucaoAfterInsert()
{
    Query& q = *Q_MotivoDevolucao;
    // The number is drawn when the insert starts, so a cancelled insert leaves a gap in the codes.
    q.FieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"))
        .setValue(ProximaSequencia(QStringLiteral("Korva_Ven.Sq_Motivo_Devolucao_Venda")));
    q.FieldByName(QStringLiteral("QUEBRA_PESO")).setAsInteger(0);
    q.FieldByName(QStringLiteral("CONFIRMAR_MOTIVO")).setAsInteger(1);
    // New reasons start active even while the inactive list is shown; such a row drops out of that
    // list at the next reopen.
    q.FieldByName(QStringLiteral("ATIVO")).setAsInteger(1);
    // The database computes these texts only on a fetch, so a new row needs them set to match the
    // flags above.
    q.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).setAsString(QStringLiteral("Sim"));
    q.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).setAsString(QStringLiteral("Não"));
}

// Runs on posts of both new and altered rows, so the grid follows the flags without a reopen:
// QUEBRA_PESO changed from 0 to 1 shows "Sim" at once.
void TF_MotivoDevolucao::Q_MotivoDevolucaoBeforePost()
{
    Query& q = *Q_MotivoDevolucao;
    q.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).setAsString(simNao(q.FieldByName(QStringLiteral("QUEBRA_PESO"))));
    q.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR"))
        .setAsString(simNao(q.FieldByName(QStringLiteral("CONFIRMAR_MOTIVO"))));
}

// Unlike alter and delete, this does not call the base handler; the dialog alone starts the new
// record.
void TF_MotivoDevolucao::B_NovoClick()
{
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->NovoRegistro(*Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_AlteraClick()
{
    // The base handler goes first, so an exception thrown there keeps the dialog from opening.
    TF_EntryGrid2::B_AlteraClick();
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->AlteraRegistro(*Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->ExcluiRegistro(*Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_PrintClick()
{
    // Set before the base handler runs, so that it finds this list in Grid.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}
