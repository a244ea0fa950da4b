// The detail window's occurrence history, its attachments and the goods-receipt note's due dates and
// attachments: the tabs' datasets, their buttons and the rules before an entry is posted or deleted.
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/AnexosTituloPagar.h"
#include "payables/ControlesTituloPagar.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/core/ValorDigitado.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

namespace {
// The (+) joins keep an entry in the list even when its type or a logistics row is not found.
// ID_OCORRENCIA_LOGISTICA is then null, which is how b_del_ocorrenciaClick tells a plain entry
// from one that belongs to logistics. OBSERVACAO_MOSTRAR is cut to 250 characters for the grid,
// and the identifier settles the order of entries created at the same moment.
constexpr auto kSqlHistoricoOcorrencia =
    "SELECT H.*, O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, "
    "L.ID_OCORRENCIA_LOGISTICA "
    "FROM KORVA_FIN.HISTORICO_OCORRENCIA H, KORVA_FIN.OCORRENCIA_PAGAR O, KORVA_FIN.OCORRENCIA_LOGISTICA L "
    "WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar "
    "AND O.ID_OCORRENCIA_PAGAR (+) = H.ID_OCORRENCIA_PAGAR "
    "AND L.ID_HISTORICO_OCORRENCIA (+) = H.ID_HISTORICO_OCORRENCIA "
    "ORDER BY H.DATA_CRIACAO, H.ID_HISTORICO_OCORRENCIA";
// Names just the columns of the history table itself; the joined ones that the list also selects
// are for display and are not written.
constexpr auto kSqlInsereOcorrencia =
    "INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA /*PRG #4044*/ (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
    "SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (:ID_HISTORICO_OCORRENCIA, "
    ":ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)";
// The row is found by the OLD_ value of its key, the one it had when it was read. DATA_CRIACAO is
// not in the SET list, so editing an entry leaves its place in the creation order, on which the
// deletion rule depends.
constexpr auto kSqlAlteraOcorrencia =
    "UPDATE KORVA_FIN.HISTORICO_OCORRENCIA /*PRG #4044*/ SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR, "
    "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO, "
    "OBSERVACAO = :OBSERVACAO WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA";
constexpr auto kSqlExcluiOcorrencia =
    "DELETE FROM KORVA_FIN.HISTORICO_OCORRENCIA /*PRG #4044*/ WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA";
// Read both before posting and before deleting. NVL makes a type with no ATUALIZA_TITULO count as
// 0, that is, as one that does not update the title. The permission is worked out by the database
// package from the type alone, so the user is not passed from here.
constexpr auto kSqlTipoOcorrencia =
    "SELECT O.DESCRICAO, NVL(O.ATUALIZA_TITULO, 0) ATUALIZA_TITULO, O.COMPLEMENTO, O.TIPO_COMPLEMENTO, "
    "KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) PERMISSAO "
    "FROM KORVA_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR";
// USER is the Oracle session's user. A user with no employee row gets no row at all, which the
// caller must treat like a 0.
constexpr auto kSqlPermiteExcluir =
    "SELECT NVL(F.PERMITE_EXCLUIR_OCORRENCIA, 0) FROM KORVA_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(USER)";
// DUAL has one row, so the caller can read the first field without testing for an empty result.
constexpr auto kSqlPermissaoTipo =
    "SELECT KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:ID_OCORRENCIA_PAGAR) PERMISSAO FROM DUAL";
// Entries of title-updating types created after this one, compared as stored.
constexpr auto kSqlAtualizacoesPosteriores =
    "SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA H, KORVA_FIN.OCORRENCIA_PAGAR O "
    "WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR "
    "AND O.ATUALIZA_TITULO = 1 AND H.DATA_CRIACAO > (SELECT P.DATA_CRIACAO FROM KORVA_FIN.HISTORICO_OCORRENCIA P "
    "WHERE P.ID_HISTORICO_OCORRENCIA = :ID_HISTORICO_OCORRENCIA)";

// Lists only the name and description of the attachments; the content of a file is not fetched
// with the list.
constexpr auto kSqlAnexos =
    "SELECT ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO "
    "FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "ORDER BY ID_TITULO_PAGAR_ANEXOS";
constexpr auto kSqlInsereAnexo =
    "INSERT INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
    "NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)";
constexpr auto kSqlAlteraAnexo =
    "UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS, "
    "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO "
    "WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS";
constexpr auto kSqlExcluiAnexo =
    "DELETE FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS";

using ControlesTituloPagar::s;

// A null query counts as not being edited, so callers need no test of their own.
bool editando(const Query* q)
{
    return q && (q->State() == dsEdit || q->State() == dsInsert);
}

// The dataset receives just the raw pointer to this object, so the caller must keep the returned
// unique_ptr in a member for as long as the dataset may apply changes.
std::unique_ptr<UpdateSQL> atualizacao(const char* insere, const char* altera, const char* exclui)
{
    auto u = std::make_unique<UpdateSQL>();
    u->InsertSQL.setText(s(insere));
    u->ModifySQL.setText(s(altera));
    u->DeleteSQL.setText(s(exclui));
    return u;
}

// The widget has no parent until the caller puts it in a page's layout; the closing stretch keeps
// the buttons to the left.
QWidget* linhaBotoes(std::initializer_list<SpeedButton*> lista)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (SpeedButton* b : lista) {
        b->setMinimumWidth(80);
        l->addWidget(b);
    }
    l->addStretch(1);
    return w;
}

// Closes the query before changing the parameter, so that Open runs the statement again with the
// new value and reads fresh rows. The name must be the one written in the query's SQL. A null
// value matches no row, because an SQL comparison with NULL is not true, and the list opens empty.
void reabre(Query* q, const char* parametro, const QVariant& valor)
{
    q->Close();
    q->ParamByName(QLatin1String(parametro)).setValue(valor);
    q->Open();
}
} // namespace

// Builds the tab around one dataset: the buttons start an insert or a delete, the entry window
// m_ocorrencia edits the same rows through DS_HistoricoOcorrencia, and the dataset events fill in,
// check or refuse the entry. A rule placed in those events therefore holds whichever way the row
// is changed. TabSheet5 must already exist.
void TF_Titulo_Pagar_Detalhe::criaAbaOcorrencias()
{
    Q_HistoricoOcorrencia = consulta("Q_HistoricoOcorrencia", s(kSqlHistoricoOcorrencia));
    Q_HistoricoOcorrencia->DatabaseName = QStringLiteral("Data_Base");
    // Posted changes stay in memory until they are applied, and are then written with the
    // statements of the UpdateObject. The list joins three tables, so the dataset needs these
    // statements to know which table and columns to write.
    Q_HistoricoOcorrencia->CachedUpdates = true;
    Upd_HistoricoOcorrencia = atualizacao(kSqlInsereOcorrencia, kSqlAlteraOcorrencia, kSqlExcluiOcorrencia);
    Q_HistoricoOcorrencia->UpdateObject = Upd_HistoricoOcorrencia.get();
    // AfterInsert supplies the keys and defaults, BeforePost and BeforeDelete may stop the
    // operation with Abort, and AfterPost runs only for an entry that passed. The lambdas use the
    // window, so the dataset must not outlive it.
    Q_HistoricoOcorrencia->AfterInsert = [this](DataSet&) { Q_HistoricoOcorrenciaAfterInsert(); };
    Q_HistoricoOcorrencia->BeforePost = [this](DataSet&) { Q_HistoricoOcorrenciaBeforePost(); };
    Q_HistoricoOcorrencia->AfterPost = [this](DataSet&) { Q_HistoricoOcorrenciaAfterPost(); };
    Q_HistoricoOcorrencia->BeforeDelete = [this](DataSet&) { Q_HistoricoOcorrenciaBeforeDelete(); };
    DS_HistoricoOcorrencia = new DataSource(Q_HistoricoOcorrencia, this);

    const QString dia = QStringLiteral("dd/mm/yyyy");
    DBGrid4 = new DBGrid;
    // The position of the columns matters: counting from 0, DESCRICAO_OCORRENCIA is column 4, the
    // one DBGrid4CellClick reacts to. Adding or moving a column before it means changing that
    // number too.
    DBGrid4->addColumns({{.field = QStringLiteral("ID_HISTORICO_OCORRENCIA"), .caption = s("Id"), .width = 50},
                         {.field = QStringLiteral("DATA"), .caption = s("Data"), .width = 80, .displayFormat = dia},
                         {.field = QStringLiteral("USUARIO"), .caption = s("Usuário"), .width = 90},
                         {.field = QStringLiteral("ID_OCORRENCIA_PAGAR"), .caption = s("Ocorrência"), .width = 75},
                         {.field = QStringLiteral("DESCRICAO_OCORRENCIA"), .caption = s("Descrição"), .width = 200},
                         {.field = QStringLiteral("COMPLEMENTO"), .caption = s("Complemento"), .width = 140},
                         {.field = QStringLiteral("OBSERVACAO_MOSTRAR"), .caption = s("Observação"), .width = 260}});
    DBGrid4->setDataSource(DS_HistoricoOcorrencia);
    DBGrid4->setReadOnly(true);
    DBGrid4->setRowSelect(true);
    connect(DBGrid4->View(), &QTableView::clicked, this,
            guarded([this](const QModelIndex& indice) { DBGrid4CellClick(indice.column()); }));
    b_add_ocorrencia = new SpeedButton(s("Adiciona"));
    b_del_ocorrencia = new SpeedButton(s("Exclui"));
    connect(b_add_ocorrencia, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick));
    connect(b_del_ocorrencia, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick));
    TabSheet5->layout()->addWidget(DBGrid4);
    TabSheet5->layout()->addWidget(linhaBotoes({b_add_ocorrencia, b_del_ocorrencia}));
    PopupMenu4 = new QMenu(this);
    ControlesTituloPagar::itemMenu(DBGrid4, PopupMenu4, "Adiciona", QKeySequence(Qt::Key_Insert), b_add_ocorrencia);
    ControlesTituloPagar::itemMenu(DBGrid4, PopupMenu4, "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_del_ocorrencia);

    // Made last because it takes the DataSource created above. It is kept for reuse, and the check
    // before posting also needs it to put the focus back on the occurrence.
    m_ocorrencia = std::make_unique<TF_Titulo_Pagar_Detalhe_Ocorrencia>(DS_HistoricoOcorrencia);
}

// Follows the pattern of the occurrence tab, with one event more: AfterOpen sets the buttons
// according to whether there are rows, so reopening the list is enough to refresh them. tabAnexos
// and PageControl1 must exist.
void TF_Titulo_Pagar_Detalhe::criaAbaAnexos()
{
    Q_TituloPagarAnexos = consulta("Q_TituloPagarAnexos", s(kSqlAnexos));
    Q_TituloPagarAnexos->DatabaseName = QStringLiteral("Data_Base");
    Q_TituloPagarAnexos->CachedUpdates = true;
    UPD_TituloPagarAnexos = atualizacao(kSqlInsereAnexo, kSqlAlteraAnexo, kSqlExcluiAnexo);
    Q_TituloPagarAnexos->UpdateObject = UPD_TituloPagarAnexos.get();
    Q_TituloPagarAnexos->AfterOpen = [this](DataSet&) { Q_TituloPagarAnexosAfterOpen(); };
    Q_TituloPagarAnexos->AfterInsert = [this](DataSet&) { Q_TituloPagarAnexosAfterInsert(); };
    Q_TituloPagarAnexos->BeforePost = [this](DataSet&) { Q_TituloPagarAnexosBeforePost(); };
    DS_TituloPagarAnexos = new DataSource(Q_TituloPagarAnexos, this);

    DBGridAnexos = new DBGrid;
    // NOME_ARQUIVO is column 1 counting from 0, and the click handler below compares with that
    // number; the two must change together.
    DBGridAnexos->addColumns({{.field = QStringLiteral("DESCRICAO"), .caption = s("Descrição"), .width = 360},
                              {.field = QStringLiteral("NOME_ARQUIVO"), .caption = s("Arquivo"), .width = 280}});
    DBGridAnexos->setDataSource(DS_TituloPagarAnexos);
    DBGridAnexos->setReadOnly(true);
    DBGridAnexos->setRowSelect(true);
    // The file name is a link: a click on it opens the file.
    connect(DBGridAnexos->View(), &QTableView::clicked, this, guarded([this](const QModelIndex& indice) {
                if (indice.column() == 1)
                    cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
            }));
    B_AdicionaAnexos = new SpeedButton(s("&Adiciona"));
    B_AdicionaAnexos->setHint(s("Adiciona Anexo"));
    B_ModificaAnexos = new SpeedButton(s("&Modifica"));
    B_ModificaAnexos->setHint(s("Modifica Anexo"));
    B_ExcluiAnexos = new SpeedButton(s("E&xclui   "));
    B_ExcluiAnexos->setHint(s("Exclui Anexo"));
    connect(B_AdicionaAnexos, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick));
    connect(B_ModificaAnexos, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick));
    connect(B_ExcluiAnexos, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick));
    // Goes through the button, so a double click on an empty list does nothing: Modifica is
    // disabled when there are no rows.
    const auto modifica = [this] {
        if (B_ModificaAnexos->isEnabled())
            B_ModificaAnexos->Click();
    };
    connect(DBGridAnexos, &DBGrid::DblClick, this, modifica);
    tabAnexos->layout()->addWidget(DBGridAnexos);
    tabAnexos->layout()->addWidget(linhaBotoes({B_AdicionaAnexos, B_ModificaAnexos, B_ExcluiAnexos}));
    PopupMenu7 = new QMenu(this);
    ControlesTituloPagar::itemMenu(DBGridAnexos, PopupMenu7, "&Adiciona", QKeySequence(Qt::Key_Insert), B_AdicionaAnexos);
    ControlesTituloPagar::itemMenu(DBGridAnexos, PopupMenu7, "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return),
                                   B_ModificaAnexos);
    ControlesTituloPagar::itemMenu(DBGridAnexos, PopupMenu7, "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                   B_ExcluiAnexos);
    // The page control reports a change to whichever page, so the handler checks that the
    // attachments are the page now in front.
    connect(PageControl1, &PageControl::Change, this, guarded([this] {
                if (PageControl1->currentWidget() == tabAnexos)
                    tabAnexosShow();
            }));

    m_anexos = std::make_unique<TF_Titulo_Pagar_Detalhe_Anexos>(DS_TituloPagarAnexos);
}

// Chooses between two ways of saving. With utiliza_devolucao at 1 the handlers work on the
// datasets directly and save through Gravar; otherwise they use Grava and the record methods of
// the entry windows. Without a record the answer is false, the second way.
bool TF_Titulo_Pagar_Detalhe::modoDevolucao() const
{
    return registro() && registro()->utiliza_devolucao == 1;
}

// Saves pending changes of the title before its occurrences are touched. A title being edited is
// saved only while DATA_BAIXA is empty; one being inserted is saved only if tambemInserido is
// true. So an edited title with DATA_BAIXA filled, or one merely being browsed, passes through
// unchanged.
void TF_Titulo_Pagar_Detalhe::gravaTituloAntes(bool tambemInserido)
{
    Query& t = *MainTable;
    const bool emAberto = t.State() == dsEdit && t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull();
    if (!emAberto && !(tambemInserido && t.State() == dsInsert))
        return;
    if (modoDevolucao()) {
        Gravar(t);
    } else {
        // Grava ends the edit, and Edit puts the title back into it so that the user can go on
        // changing fields.
        Grava();
        t.Edit();
    }
}

// Brings both lists to the title now loaded. With no table, or a closed one, the key is a null
// QVariant and both queries still open, but empty; the AfterOpen event of the attachments then
// disables Modifica and Exclui.
void TF_Titulo_Pagar_Detalhe::AbreOcorrenciasEAnexos()
{
    const QVariant chave = MainTable && MainTable->Active()
                               ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()
                               : QVariant();
    reabre(Q_HistoricoOcorrencia, "sequencial_titulo_pagar", chave);
    reabre(Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR", chave);
}

// Ties the attachments button to the current note. Opening and moving share one handler, so the
// button is right from the first load and not only after the user changes rows. Query and buttons
// must have been created before.
void TF_Titulo_Pagar_Detalhe::ligaAbaNotaEntrada()
{
    Q_NotaEntrada->AfterOpen = [this](DataSet&) { Q_NotaEntradaAfterScroll(); };
    Q_NotaEntrada->AfterScroll = [this](DataSet&) { Q_NotaEntradaAfterScroll(); };
    connect(SpeedButton6, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::SpeedButton6Click));
    connect(B_AnexosNotaEntrada, &SpeedButton::clicked, this,
            guarded(this, &TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick));
}

// --- occurrences -------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick()
{
    // With true, a title still being inserted is saved as well: the new entry carries the title's
    // key, so the title has to be stored first.
    gravaTituloAntes(true);
    m_ocorrencia->NovoRegistro(*Q_HistoricoOcorrencia);
    // An occurrence may be of a type that updates the title, so the title is read again after the
    // entry window closes and then put back into edit. Skipping the reload would leave old values
    // on the screen, and the next save could write them back.
    RecarregaTitulo();
    MainTable->Edit();
    // The key is taken from the title again and not from the old parameter, because a title that
    // was new when the button was pressed has only now been saved.
    reabre(Q_HistoricoOcorrencia, "sequencial_titulo_pagar",
           MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

// The refusals run from the general to the particular: the user's right to delete occurrences, the
// right to this type, then the link to logistics. The dataset's own BeforeDelete adds the rules on
// generated entries and on order. The code relies on Abort not returning: no branch has a return
// after it.
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick()
{
    Query& h = *Q_HistoricoOcorrencia;
    if (!h.Active() || h.IsEmpty())
        return;
    Query funcionario(&DataBase());
    funcionario.SQL.setText(s(kSqlPermiteExcluir));
    funcionario.Open();
    // A user without an employee row is refused just like one whose flag is 0 or null, which NVL
    // makes 0.
    if (funcionario.IsEmpty() || funcionario.Fields(0).AsInteger() == 0) {
        MessageDlg(s("Usuário não possui permissão para excluir a Ocorrência !"), DialogKind::Information,
                   {DialogButton::Ok});
        Abort();
    }
    // The second right belongs to the type of the selected entry and is asked afresh from the
    // database, so a permission withdrawn while the window was open takes effect.
    Query permissao(&DataBase());
    permissao.SQL.setText(s(kSqlPermissaoTipo));
    permissao.ParamByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setValue(h.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value());
    permissao.Open();
    if (permissao.Fields(0).AsInteger() == 0) {
        MessageDlg(s("Operação não permitida! Usuário: \"") + UsuarioBanco()
                       + s("\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!"),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // Here a title still being inserted is left alone; only an open one under edit is saved. This
    // must precede RecarregaTitulo below, which would otherwise replace the user's unsaved changes
    // with the stored values.
    gravaTituloAntes(false);
    // An identifier above 0 means the outer join found a logistics occurrence behind this entry.
    // Such an entry must be deleted on the logistics screen, which the message names.
    if (h.FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA")).AsInteger() > 0) {
        MessageDlg(s("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (")
                       + h.FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA")).AsString()
                       + s("). Por favor, efetue a exclusão pela tela de Ocorrência de Logística."),
                   DialogKind::Information, {DialogButton::Ok});
        Abort();
    }
    // In return mode the deletion stays in the dataset's cache until it is applied; in the other
    // mode the entry window's own routine handles it. h.Delete() still passes through the
    // BeforeDelete rules.
    if (modoDevolucao())
        h.Delete();
    else
        m_ocorrencia->ExcluiRegistro(h);
    // The deleted entry may have changed the title, so its fields are read again before editing
    // goes on.
    RecarregaTitulo();
    MainTable->Edit();
}

// Fills what the user does not type, at the start of the insert, so that the entry window opens
// with the key, title, user and date in place. MainTable must be on the right title at that
// moment, since its key is copied.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert()
{
    Query& h = *Q_HistoricoOcorrencia;
    // The server's clock is read once for both fields, so they cannot fall on different days
    // around midnight. An entry made at 09:30 gets the bare day in DATA and the same day with
    // 09:30 in DATA_CRIACAO. The latter decides the order in which title-updating entries may be
    // deleted, so it should not come from the workstation's clock.
    const QDateTime agora = DataHoraServidor();
    h.FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))
        .setAsInteger(static_cast<qint64>(ProximaSequencia(QStringLiteral("KORVA_FIN.SQ_HISTORICO_OCORRENCIA"))));
    h.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    h.FieldByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
    h.FieldByName(QStringLiteral("DATA")).setValue(agora.date());
    h.FieldByName(QStringLiteral("DATA_CRIACAO")).setValue(agora);
}

// Stops an entry that may not be saved, testing in turn the user's right to the type, a filled
// complement and, for types whose COMPLEMENTO is 1 and TIPO_COMPLEMENTO is N, that the text can be
// read as an amount. For such a type "abc" is refused, while a type with another TIPO_COMPLEMENTO
// takes it as plain text. A refusal shows a message, puts the focus back in the entry window and
// aborts, so the row stays in edit.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost()
{
    Query& h = *Q_HistoricoOcorrencia;
    Query tipo(&DataBase());
    tipo.SQL.setText(s(kSqlTipoOcorrencia));
    tipo.ParamByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setValue(h.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value());
    tipo.Open();
    if (!tipo.IsEmpty() && tipo.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        MessageDlg(MensagemOcorrenciaNaoPermitida(UsuarioBanco(), tipo.FieldByName(QStringLiteral("DESCRICAO")).AsString()),
                   DialogKind::Error, {DialogButton::Ok});
        m_ocorrencia->FocaOcorrencia();
        Abort();
    }
    if (h.FieldByName(QStringLiteral("COMPLEMENTO")).AsString().isEmpty()) {
        MessageDlg(s("Por Favor informe o Complemento!"), DialogKind::Warning, {DialogButton::Ok});
        m_ocorrencia->FocaOcorrencia();
        Abort();
    }
    // A numeric complement becomes money (an abatement, the payment history): one that is no amount
    // was read as 0 by one reader and failed every later save of the title in the other.
    if (!tipo.IsEmpty() && tipo.FieldByName(QStringLiteral("COMPLEMENTO")).AsInteger() == 1
        && tipo.FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString() == QLatin1String("N")
        && !LeValorDigitado(h.FieldByName(QStringLiteral("COMPLEMENTO")).AsString())) {
        MessageDlg(s("O Complemento desta ocorrência deve ser um valor, por exemplo 1.000,00!"), DialogKind::Warning,
                   {DialogButton::Ok});
        m_ocorrencia->FocaOcorrencia();
        Abort();
    }
}

// Takes the audit text again once an entry has been posted, so that Log_Korva does not keep the
// text from before it. Without a record there is nothing to refresh.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterPost()
{
    if (registro())
        registro()->Log_Korva = registro()->TextoAuditoria(false);
}

// Applies two rules: an entry generated for a note is not deleted by hand, and entries that update
// the title go in reverse order of creation. Abort leaves the row in place. It reads
// SEQUENCIAL_NOTA_ENTRADA and ORIGEM, which reach the dataset through H.* in the list's statement;
// replacing the asterisk with named columns must keep them.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete()
{
    Query& h = *Q_HistoricoOcorrencia;
    // All three marks must be present. An entry whose note starts with "(CVF)" but which has no
    // goods-receipt note, or another ORIGEM, is not held back by this test.
    if (!h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).IsNull()
        && h.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("A")
        && h.FieldByName(QStringLiteral("OBSERVACAO")).AsString().startsWith(QLatin1String("(CVF)"))) {
        MessageDlg(s("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em "
                     "dias Fixo. Por favor verifique."),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    Query tipo(&DataBase());
    tipo.SQL.setText(s(kSqlTipoOcorrencia));
    tipo.ParamByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setValue(h.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value());
    tipo.Open();
    // The order rule concerns only types that update the title; others, and entries whose type is
    // not found, may go in any order.
    if (tipo.IsEmpty() || tipo.FieldByName(QStringLiteral("ATUALIZA_TITULO")).AsInteger() != 1)
        return;
    // Counts the title-updating entries of the same title created after this one. With three of
    // them, deleting the first finds 2 and is refused, the second finds 1 and is refused, and the
    // third finds 0 and goes. The comparison is strict, so an entry does not count itself and two
    // with the same timestamp do not block each other.
    Query posteriores(&DataBase());
    posteriores.SQL.setText(s(kSqlAtualizacoesPosteriores));
    posteriores.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(h.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    posteriores.ParamByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))
        .setValue(h.FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA")).Value());
    posteriores.Open();
    if (posteriores.Fields(0).AsInteger() > 0) {
        MessageDlg(s("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem "
                     "ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira "
                     "a ser excluída."),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
}

// Column 4, counted from 0, is the description; a click there opens the note of the entry in a
// window. The text is the OBSERVACAO_MOSTRAR column, so at most its first 250 characters appear,
// and an entry without a note opens nothing.
void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(int coluna)
{
    Query& h = *Q_HistoricoOcorrencia;
    if (coluna != 4 || !h.Active() || h.IsEmpty())
        return;
    const QString observacao = h.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).AsString();
    if (observacao.isEmpty())
        return;
    {
        TF_Titulo_Pagar_Ocorrencia janela;
        janela.mObservacao->setPlainText(observacao);
        janela.ShowModal();
    }
    // Edit is called only from browse, so an insert or edit already under way is left as it is.
    if (h.State() == dsBrowse)
        h.Edit();
}

// Opens the due dates of the note on the current row. The window gets the key through a field that
// must be set before ShowModal; without a row, or with a key below 1, it is not opened.
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click()
{
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty())
        return;
    const qint64 nota = Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsInteger();
    if (nota < 1)
        return;
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada janela;
    janela.pb_Sequencial_Nota_Entrada = static_cast<int>(nota);
    janela.ShowModal();
}

// --- attachments --------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick()
{
    Query& t = *MainTable;
    Query& a = *Q_TituloPagarAnexos;
    // The button alone is not enough: the title must be in edit or insert, because attaching to it
    // counts as changing it.
    if (B_AdicionaAnexos->isEnabled() && editando(&t))
        AbreAnexo(true);
    // If the title has come back to browse, it is put into edit again so that the user can carry
    // on, unless v_nota_entrada_fechado is set or there is no title.
    if (!v_nota_entrada_fechado && t.State() == dsBrowse && !t.IsEmpty())
        t.Edit();
    // Runs even when the window was not opened. The key is read only now, because AbreAnexo may
    // just have saved a title that was being inserted.
    reabre(&a, "SEQUENCIAL_TITULO_PAGAR", t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

// Tests only the button, which is disabled when the list opens empty, so AbreAnexo finds a row to
// edit.
void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick()
{
    if (B_ModificaAnexos->isEnabled())
        AbreAnexo(false);
}

// Opens the attachment window for a new row or for the current one. A title still being inserted
// is saved first in both modes, since the attachment stores its key. In return mode the row is put
// into insert or edit here and the window only shows it; otherwise NovoRegistro and AlteraRegistro
// are given the dataset and do that themselves.
void TF_Titulo_Pagar_Detalhe::AbreAnexo(bool novo)
{
    Query& t = *MainTable;
    Query& a = *Q_TituloPagarAnexos;
    if (modoDevolucao()) {
        if (t.State() == dsInsert)
            Gravar(t);
        if (novo)
            a.Insert();
        else
            a.Edit();
        // In this branch the window is shown without one of its record methods, so it has to be
        // told here which dataset it works on, before ShowModal.
        m_anexos->MainTable = &a;
        m_anexos->ShowModal();
    } else {
        if (t.State() == dsInsert) {
            Grava();
            // After Grava the title must return to edit, or the changes the user makes after
            // closing the attachment window would have no open record to go to.
            t.Edit();
        }
        if (novo)
            m_anexos->NovoRegistro(a);
        else
            m_anexos->AlteraRegistro(a);
    }
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick()
{
    if (!B_ExcluiAnexos->isEnabled())
        return;
    Query& a = *Q_TituloPagarAnexos;
    // As with the occurrences, return mode deletes in the cache and the other mode leaves the work
    // to the window's routine. Reopening the list while a deletion is still cached would bring the
    // row back to the screen, hence the UpdatesPending test that follows.
    if (modoDevolucao())
        a.Delete();
    else
        m_anexos->ExcluiRegistro(a);
    // A cached delete of return mode waits for the next apply: the list keeps it hidden meanwhile.
    if (!a.UpdatesPending())
        reabre(&a, "SEQUENCIAL_TITULO_PAGAR", MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

// Opens the file of the dataset's current row, not of the clicked index, so it depends on the grid
// having moved the dataset to the clicked row first. Only the identifier is passed, as the list
// does not hold the file itself.
void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick()
{
    Query& a = *Q_TituloPagarAnexos;
    if (!a.Active() || a.IsEmpty())
        return;
    AbreAnexoTitulo(DataBase(), a.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).AsInteger());
}

// There must be a row to modify or delete. Besides running after an open, this is called when the
// tab is shown, to set the buttons by what the list holds then.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterOpen()
{
    const bool temAnexos = !Q_TituloPagarAnexos->IsEmpty();
    B_ModificaAnexos->setEnabled(temAnexos);
    B_ExcluiAnexos->setEnabled(temAnexos);
}

// Adiciona is enabled on each visit to the tab whatever the title's state; whether an attachment
// may really be added is decided in B_AdicionaAnexosClick.
void TF_Titulo_Pagar_Detalhe::tabAnexosShow()
{
    B_AdicionaAnexos->setEnabled(true);
    Q_TituloPagarAnexosAfterOpen();
}

// Sets only the two keys. The description and file name are left for the user and checked before
// posting. The title must already have its key, which is why AbreAnexo saves an inserted one
// beforehand.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterInsert()
{
    Query& a = *Q_TituloPagarAnexos;
    a.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        .setAsInteger(static_cast<qint64>(ProximaSequencia(QStringLiteral("KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS"))));
    a.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosBeforePost()
{
    Query& a = *Q_TituloPagarAnexos;
    // FaltaCampoAnexo answers with the message to show, or with an empty text when both the file
    // name and the description are acceptable.
    const QString falta = FaltaCampoAnexo(a.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString(),
                                          a.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    if (!falta.isEmpty()) {
        MessageDlg(falta, DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // The file is read before the row is posted: one that cannot be read leaves nothing behind.
    m_anexos->LeArquivoAnexado();
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick()
{
    // The click is checked against the state of the list as well as the button, because the key is
    // read from the current row just below.
    if (!B_AnexosNotaEntrada->isEnabled() || !Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty())
        return;
    // The query belongs to the window, so the window is created first and shown only if the query
    // finds attachments. A note without any gets a message instead of an empty list, and the
    // window is destroyed on return.
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada janela;
    Query& q = *janela.Q_NotaEntradaAnexos;
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        .setValue(Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(s("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), DialogKind::Warning, {DialogButton::Ok});
        return;
    }
    janela.ShowModal();
}

// Runs on opening and on each change of row. The button shows only that a note is selected;
// whether that note has attachments is found out on the click, which saves a query for every row
// passed over.
void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterScroll()
{
    B_AnexosNotaEntrada->setEnabled(Q_NotaEntrada->Active() && !Q_NotaEntrada->IsEmpty());
}
