/*
 * Lets the user compose one message for a list of recipients and hands a notification for each
 * ticked one to the sending routines. gerenciarNotificacoes has to run before the window is used:
 * it stores the process, table and company and fills the recipients grid. Ticks and addresses are
 * then edited in the in-memory dataset behind the grid, and attachments are collected in
 * listaAnexos. btnEnviarClick joins these into listaNotificacoes, has them checked and sends them.
 * Grid, mark buttons and sending share the dataset's current row, so a pending edit is posted
 * before the rows are walked.
 */
#include "framework/notify/TF_Notify.h"

#include "framework/FormToolBar.h"
#include "framework/notify/U_Notify.h"
#include "framework/routines/ConsultaRotina.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/shell/ShellRoutines.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Rotinas;

namespace {
// The recipients are a local list: the columns come from an empty select and nothing is written back.
constexpr auto kSqlDestinatario =
    "SELECT 0 SELECIONADO, ID_ENTIDADE, CODIGO_ENTIDADE CODIGO_CLIENTE, NOME RAZAO_SOCIAL, "
    "CAST(NULL AS VARCHAR2(4000)) EMAIL FROM KORVA_VEN.ENTIDADE WHERE 1 = 0";
// The second column ranks the rows: the default sender of the process comes first, then the
// addresses of the employee whose user name is the database user. TRIM on both sides keeps padding
// from spoiling that match.
constexpr auto kSqlRemetente =
    "SELECT REMETENTE_DEFAULT, 1 ORDEM FROM KORVA.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO "
    "UNION ALL "
    "SELECT E.EMAIL REMETENTE_DEFAULT, 2 ORDEM FROM KORVA_VEN.ENTIDADE_EMAIL E, KORVA_RH.FUNCIONARIO F "
    "WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND TRIM(F.USERNAME) = TRIM(USER) ORDER BY 2";
// The outer join keeps an entity without any address: it still gives one row with code and name
// and a null EMAIL. An entity with several addresses gives one row for each, and a missing mail
// type counts as 'PE'.
constexpr auto kSqlEntidade =
    "SELECT E.CODIGO_ENTIDADE, E.NOME, M.EMAIL, NVL(M.TIPO_MAIL, 'PE') TIPO_MAIL "
    "FROM KORVA_VEN.ENTIDADE E, KORVA_VEN.ENTIDADE_EMAIL M "
    "WHERE M.ID_ENTIDADE(+) = E.ID_ENTIDADE AND E.ID_ENTIDADE = :ID_ENTIDADE ORDER BY M.ID_ENTIDADE_EMAIL";

// This text has accented column titles, so it is converted with fromUtf8; the plain ASCII
// statements use fromLatin1.
constexpr auto kSqlPesquisaTexto =
    "SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\" FROM KORVA.AUTO_TEXTO "
    "WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO";
// The type condition is added only for processes with a mail type of their own.
constexpr auto kSqlPesquisaEmail =
    "SELECT EMAIL \"e-mail\", %1 \"Tipo\" FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE";
// Leaves out the process's own mail type, whose addresses alimentarGridDestinatario has already
// put in the row. It begins with AND, so it has to follow the WHERE clause directly.
constexpr auto kSqlOutroTipo = " AND NVL(TIPO_MAIL, 'PE') <> :TIPO_MAIL";
constexpr auto kSqlAutoTexto = "SELECT ASSUNTO, MENSAGEM FROM KORVA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO";

QPushButton* botao(const QString& texto, const QString& dica, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    return b;
}
} // namespace

TF_Notify::TF_Notify(QWidget* parent)
    : TF_Single_Form5(parent)
{
    CreateControls();
}

// Defined here, where Query is a complete type, as deleting the queries held by m_destinatario and
// m_remetente requires.
TF_Notify::~TF_Notify() = default;

void TF_Notify::CreateControls()
{
    setCaption(QStringLiteral("Notificação"));
    resize(1016, 563);

    m_destinatario = std::make_unique<Query>(&DataBase());
    // A plain pointer for everyday use; m_destinatario keeps the ownership, so this one must not
    // be deleted.
    qryDestinatario = m_destinatario.get();
    qryDestinatario->SQL.setText(QString::fromLatin1(kSqlDestinatario));
    // Cached updates hold appended and posted rows in memory, which is what lets the form fill a
    // dataset whose select returns nothing.
    qryDestinatario->CachedUpdates = true;
    dsDestinatario = new DataSource(qryDestinatario, this);
    m_remetente = std::make_unique<Query>(&DataBase());
    qryRemetente = m_remetente.get();
    qryRemetente->SQL.setText(QString::fromLatin1(kSqlRemetente));

    btnEnviar = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Enviar"),
                              QStringLiteral("Enviar Notificação"));
    connect(btnEnviar, &SpeedButton::clicked, this, guarded(this, &TF_Notify::btnEnviarClick));

    // Two columns inside a margin: the message and its attachments on the left, the recipients on the
    // right, so that the recipients grid keeps the whole height of the window.
    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 8);
    corpo->setSpacing(10);
    ClientLayout()->addLayout(corpo, 1);
    auto* esquerda = new QVBoxLayout;
    // The stretch factors 9 here and 11 for the recipients divide the width at about 45 to 55
    // percent.
    corpo->addLayout(esquerda, 9);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Remetente"), this), 0, 0);
    cmbRemetente = new QComboBox(this);
    campos->addWidget(cmbRemetente, 0, 1, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Assunto"), this), 1, 0);
    edtAssunto = new QLineEdit(this);
    campos->addWidget(edtAssunto, 1, 1);
    btnLocalizarAssunto = botao(QStringLiteral("..."), QStringLiteral("Selecionar o Assunto"), this);
    btnLocalizarAssunto->setFixedWidth(28);
    campos->addWidget(btnLocalizarAssunto, 1, 2);
    campos->setColumnStretch(1, 1);
    esquerda->addLayout(campos);
    connect(btnLocalizarAssunto, &QPushButton::clicked, this, guarded(this, &TF_Notify::btnLocalizarAssuntoClick));
    esquerda->addWidget(new QLabel(QStringLiteral("Mensagem"), this));
    meMensagens = new QPlainTextEdit(this);
    esquerda->addWidget(meMensagens);

    auto* grupo = new QGroupBox(QStringLiteral("Destinatários"), this);
    auto* grupoLayout = new QVBoxLayout(grupo);
    grdDestinatario = new DBGrid(grupo);
    // The tick and the address can be edited in the grid; code and name are read-only because they
    // come from the entity's record.
    grdDestinatario->addColumns({
        {.field = QStringLiteral("SELECIONADO"), .caption = QStringLiteral("Sel."), .width = 36, .checkBox = true},
        {.field = QStringLiteral("CODIGO_CLIENTE"), .caption = QStringLiteral("Código"), .width = 60, .readOnly = true},
        {.field = QStringLiteral("RAZAO_SOCIAL"), .caption = QStringLiteral("Razão Social"), .width = 190,
         .readOnly = true},
        {.field = QStringLiteral("EMAIL"), .caption = QStringLiteral("e-mail"), .width = 220},
    });
    grdDestinatario->View()->horizontalHeader()->setStretchLastSection(true);
    grdDestinatario->setDataSource(dsDestinatario);
    Default.applyTo(*grdDestinatario);
    grupoLayout->addWidget(grdDestinatario, 1);
    auto* marcas = new QHBoxLayout;
    b_SelecionarTodos = botao(QStringLiteral("Todos"), QStringLiteral("Selecionar Todos"), grupo);
    b_DesmarcarTodos = botao(QStringLiteral("Nenhum"), QStringLiteral("Desmarcar Todos"), grupo);
    b_InverterSelecao = botao(QStringLiteral("Inverter"), QStringLiteral("Inverter Seleção"), grupo);
    btnEmailDestinatario = botao(QStringLiteral("@"), QStringLiteral("e-mail"), grupo);
    for (QPushButton* b : {btnEmailDestinatario, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        marcas->addWidget(b);
    marcas->addStretch();
    grupoLayout->addLayout(marcas);
    corpo->addWidget(grupo, 11);
    connect(btnEmailDestinatario, &QPushButton::clicked, this,
            guarded(this, &TF_Notify::btnEmailDestinatarioClick));
    connect(b_SelecionarTodos, &QPushButton::clicked, this, guarded(this, &TF_Notify::b_SelecionarTodosClick));
    connect(b_DesmarcarTodos, &QPushButton::clicked, this, guarded(this, &TF_Notify::b_DesmarcarTodosClick));
    connect(b_InverterSelecao, &QPushButton::clicked, this, guarded(this, &TF_Notify::b_InverterSelecaoClick));

    pnlAnexo = new Panel(this);
    auto* anexoLayout = new QVBoxLayout(pnlAnexo);
    anexoLayout->setContentsMargins(0, 4, 0, 0);
    auto* anexoBotoes = new QHBoxLayout;
    anexoBotoes->addWidget(new QLabel(QStringLiteral("Anexo"), pnlAnexo));
    btnAnexarArquivo = botao(QStringLiteral("+"), QStringLiteral("Anexar Arquivo"), pnlAnexo);
    btnRemoverAnexo = botao(QStringLiteral("-"), QStringLiteral("Remover Anexo"), pnlAnexo);
    anexoBotoes->addWidget(btnAnexarArquivo);
    anexoBotoes->addWidget(btnRemoverAnexo);
    anexoBotoes->addStretch();
    anexoLayout->addLayout(anexoBotoes);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    lvAnexos->setColumnWidth(0, 300);
    anexoLayout->addWidget(lvAnexos);
    esquerda->addWidget(pnlAnexo, 1);
    // While the attachment panel is hidden, this spacer takes the spare height, so the fields stay
    // at the top. When the panel is visible, its own stretch factor claims that height.
    esquerda->addStretch();
    connect(btnAnexarArquivo, &QPushButton::clicked, this, guarded(this, &TF_Notify::btnAnexarArquivoClick));
    connect(btnRemoverAnexo, &QPushButton::clicked, this, guarded(this, &TF_Notify::btnRemoverAnexoClick));
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this,
            guarded([this](QTreeWidgetItem* item, int) { lvAnexosDblClick(item); }));
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString& tabela, const TListaEntidades& ListaEntidade,
                                      double vCodigoEmpresa, bool vExibiListaAnexos)
{
    // The process has to be stored first, because abreRemetentes and alimentarGridDestinatario
    // both read idProcesso.
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // Without the attachment panel the message box grows by 130 pixels to use the room.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);
    // Reopening the empty select throws away the rows of an earlier call.
    qryDestinatario->Close();
    qryDestinatario->Open();
    abreRemetentes();
    alimentarGridDestinatario(ListaEntidade);
    // Just the address of the caller's list is kept, and it is read again when the user sends. The
    // list and the entities it points to must therefore live until the window is done with them.
    ListaEntidades = &ListaEntidade;
}

void TF_Notify::abreRemetentes()
{
    // The query is closed before its parameter changes, so a second call reads the senders of the
    // new process.
    qryRemetente->Close();
    qryRemetente->ParamByName(QStringLiteral("ID_PROCESSO")).setAsFloat(idProcesso);
    qryRemetente->Open();
    cmbRemetente->clear();
    for (qryRemetente->First(); !qryRemetente->Eof(); qryRemetente->Next()) {
        const QString remetente = qryRemetente->FieldByName(QStringLiteral("REMETENTE_DEFAULT")).AsString();
        // A process without a default sender gives an empty row here, which must not become a
        // choice in the box.
        if (!remetente.isEmpty())
            cmbRemetente->addItem(remetente);
    }
    // The first entry is the process's default sender when it has one, otherwise an address of the
    // user. With no entries nothing is selected, and the notifications get an empty sender.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);
}

void TF_Notify::alimentarGridDestinatario(const TListaEntidades& lista)
{
    const QString tipo = TipoMailProcesso(idProcesso);
    for (const auto& [texto, entidade] : lista) {
        auto q = novaConsulta(QString::fromLatin1(kSqlEntidade));
        q->ParamByName(QStringLiteral("ID_ENTIDADE")).setValue(entidade->idEntidade);
        q->Open();
        QStringList enderecos;
        // Code and name repeat on each address row, so assigning them again changes nothing. An
        // entity that the query does not find leaves both null but still gets its line in the
        // grid.
        QVariant codigo;
        QVariant nome;
        for (q->First(); !q->Eof(); q->Next()) {
            codigo = q->FieldByName(QStringLiteral("CODIGO_ENTIDADE")).Value();
            nome = q->FieldByName(QStringLiteral("NOME")).Value();
            const QString email = q->FieldByName(QStringLiteral("EMAIL")).AsString();
            // Addresses are filled in just for a process with a mail type, and just those of that
            // type. For type 'PE', the rows a (PE), b (no type) and c (another type) give "a;b".
            // In other cases the address starts empty and the user supplies it.
            if (ProcessoTemTipoMail(idProcesso) && !email.isEmpty()
                && q->FieldByName(QStringLiteral("TIPO_MAIL")).AsString() == tipo)
                enderecos << email;
        }
        qryDestinatario->Append();
        qryDestinatario->FieldByName(QStringLiteral("SELECIONADO")).setValue(1);
        // ID_ENTIDADE has no grid column, but the address search and alimentarListaNotificacoes
        // need it to know whose row this is.
        qryDestinatario->FieldByName(QStringLiteral("ID_ENTIDADE")).setValue(entidade->idEntidade);
        qryDestinatario->FieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(codigo);
        qryDestinatario->FieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(nome);
        qryDestinatario->FieldByName(QStringLiteral("EMAIL")).setValue(enderecos.join(QLatin1Char(';')));
        qryDestinatario->Post();
    }
    // Appending leaves the last row current, so the grid is taken back to the top.
    qryDestinatario->First();
}

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade)
{
    const QString nome = anexo.nomeArquivo.toString();
    // The name without its folder identifies an attachment, also when it is removed or opened. Two
    // files named a.pdf from different folders therefore count as the same one, and so does A.PDF.
    for (const auto& [existente, a] : listaAnexos)
        if (existente.compare(nome, Qt::CaseInsensitive) == 0) {
            MessageDlg(QStringLiteral("ATENÇÃO: O Arquivo \" ") + nome
                           + QStringLiteral("\" já foi anexado. Por favor verifique."),
                       DialogKind::Warning, {DialogButton::Ok});
            return false;
        }
    // The list gets its own copy, so the caller's object stays as it was; idEntidade is taken from
    // the parameter, whatever the attachment held.
    auto copia = std::make_unique<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos.emplace_back(nome, std::move(copia));
    return true;
}

void TF_Notify::removerAnexo(const QString& arquivo)
{
    // Compares names in the same way as adicionarAnexo; a name that is not in the list changes
    // nothing.
    std::erase_if(listaAnexos, [&](const auto& a) { return a.first.compare(arquivo, Qt::CaseInsensitive) == 0; });
}

void TF_Notify::btnAnexarArquivoClick()
{
    const auto caminho = OpenFileName(QStringLiteral("Anexar Arquivo"), {}, QStringLiteral("*.*"));
    // A cancelled dialog gives no path, and a typed name may not exist; both leave the list as it
    // is.
    if (!caminho || !QFileInfo::exists(*caminho))
        return;
    TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(*caminho).fileName();
    anexo.caminhoArquivo = *caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(*caminho);
    // The visible line is added just when the list accepts the file, so the two stay in step. The
    // tree takes ownership of the new item.
    if (adicionarAnexo(anexo, 0))
        new QTreeWidgetItem(lvAnexos, {anexo.nomeArquivo.toString(), anexo.tamanhoArquivo.toString()});
}

void TF_Notify::btnRemoverAnexoClick()
{
    QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item)
        return;
    // The name is read from the item before the item is deleted; deleting it also takes it out of
    // the tree.
    removerAnexo(item->text(0));
    delete item;
}

void TF_Notify::lvAnexosDblClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    for (const auto& [nome, anexo] : listaAnexos)
        if (nome.compare(item->text(0), Qt::CaseInsensitive) == 0) {
            AbreArquivo(anexo->caminhoArquivo.toString(), this);
            return;
        }
}

void TF_Notify::FormShow()
{
    // adicionarAnexo does not touch the tree, so files attached by code before the window is shown
    // appear through this rebuild. Clearing first keeps a second showing from listing them twice.
    lvAnexos->clear();
    for (const auto& [nome, anexo] : listaAnexos)
        new QTreeWidgetItem(lvAnexos, {nome, anexo->tamanhoArquivo.toString()});
}

void TF_Notify::marcaTodos(const std::function<int(int)>& novo)
{
    // A tick or address still being edited is posted first, so the new marks are computed from
    // what the user sees and the walk starts with no edit open.
    if (qryDestinatario->State() == dsEdit || qryDestinatario->State() == dsInsert)
        qryDestinatario->Post();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        Field& f = qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"));
        qryDestinatario->Edit();
        // The new mark depends on the row's present one: novo gets the old value and returns the
        // one to store.
        f.setValue(novo(static_cast<int>(f.AsInteger())));
        qryDestinatario->Post();
    }
    qryDestinatario->First();
}

void TF_Notify::b_SelecionarTodosClick() { marcaTodos([](int) { return 1; }); }
void TF_Notify::b_DesmarcarTodosClick() { marcaTodos([](int) { return 0; }); }
// Anything other than 1 counts as not ticked and becomes 1.
void TF_Notify::b_InverterSelecaoClick() { marcaTodos([](int v) { return v == 1 ? 0 : 1; }); }

bool TF_Notify::ExisteDestinatarioSelecionado()
{
    // The search moves the current row and stops on the first ticked one, so a caller that needs
    // all rows has to start again with First.
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next())
        if (qryDestinatario->FieldByName(QStringLiteral("SELECIONADO")).AsInteger() == 1)
            return true;
    return false;
}

void TF_Notify::alimentarListaNotificacoes()
{
    // Starting from an empty list keeps notifications of an earlier attempt from being sent again.
    listaNotificacoes.clear();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        if (qryDestinatario->FieldByName(QStringLiteral("SELECIONADO")).AsInteger() != 1)
            continue;
        auto n = std::make_unique<TNotificacoes>();
        const QString id = qryDestinatario->FieldByName(QStringLiteral("ID_ENTIDADE")).AsString();
        // Subject, message and sender are the same for all recipients; address, key and name come
        // from the row.
        n->assunto = edtAssunto->text();
        n->mensagem = meMensagens->toPlainText();
        n->remetente = cmbRemetente->currentText();
        n->destinatario = qryDestinatario->FieldByName(QStringLiteral("EMAIL")).AsString();
        n->tabela = vTabela;
        n->chave = id;
        n->nome = qryDestinatario->FieldByName(QStringLiteral("RAZAO_SOCIAL")).Value();
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        // Each notification owns its attachments, so the files' entries are copied for each
        // recipient and listaAnexos stays whole for the next row or another attempt.
        for (const auto& [nome, anexo] : listaAnexos)
            n->ListaAnexos.emplace_back(nome, std::make_unique<TAnexo>(*anexo));
        // The notification owns its entity, so it takes a copy of the caller's one.
        if (ListaEntidades)
            for (const auto& [texto, entidade] : *ListaEntidades)
                if (texto == id) {
                    n->Entidade = copiaEntidade(*entidade);
                    break;
                }
        // When no entity was copied, or the copied one has no id, the row's id is filled in. This
        // relies on a new TNotificacoes already holding an Entidade.
        if (n->Entidade->idEntidade.isNull())
            n->Entidade->idEntidade = id;
        listaNotificacoes.emplace_back(id, std::move(n));
    }
}

void TF_Notify::btnEnviarClick()
{
    if (MessageDlg(QStringLiteral("Deseja Enviar as Notificações?"), DialogKind::Confirmation,
                   {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // The row being edited is posted before the ticks are counted, so a tick or address entered
    // just before the click is included.
    if (qryDestinatario->State() == dsEdit || qryDestinatario->State() == dsInsert)
        qryDestinatario->Post();
    if (!ExisteDestinatarioSelecionado()) {
        MessageDlg(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."),
                   DialogKind::Warning, {DialogButton::Ok});
        return;
    }
    try {
        alimentarListaNotificacoes();
        // What the user typed stays on screen after a failed check, so it can be corrected.
        if (!validarListaDeEmail(listaNotificacoes)) {
            listaNotificacoes.clear();
            return;
        }
        // If this call throws, notificar is not reached; the handler shows the message and the
        // window stays open with its contents.
        GravaEmailsEntidade(listaNotificacoes);
        notificar(listaNotificacoes);
        MessageDlg(QStringLiteral("Notificações Geradas com Sucesso!"), DialogKind::Information, {DialogButton::Ok});
        listaNotificacoes.clear();
        // The window closes just after a successful send.
        close();
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()), DialogKind::Error, {DialogButton::Ok});
        listaNotificacoes.clear();
    }
}

void TF_Notify::btnLocalizarAssuntoClick()
{
    TF_PesquisaGlobal2* pesquisa = F_PesquisaGlobal2();
    if (!pesquisa)
        return;
    const QVariant id = pesquisa->Open(QString::fromUtf8(kSqlPesquisaTexto), 1, 2, 3, pgWordSearch,
                                       {{QStringLiteral("ID_PROCESSO"), idProcesso}});
    // A null id means that no text was chosen, and the fields keep what they hold.
    if (id.isNull())
        return;
    auto q = novaConsulta(QString::fromLatin1(kSqlAutoTexto));
    q->ParamByName(QStringLiteral("ID_AUTO_TEXTO")).setValue(id);
    q->Open();
    if (q->Eof())
        return;
    // The chosen subject replaces the current one, but the message is appended as a new paragraph,
    // so text already typed is kept.
    edtAssunto->setText(q->FieldByName(QStringLiteral("ASSUNTO")).AsString());
    meMensagens->appendPlainText(q->FieldByName(QStringLiteral("MENSAGEM")).AsString());
}

void TF_Notify::btnEmailDestinatarioClick()
{
    // The chosen address goes into the current row, so there has to be one.
    if (!qryDestinatario->Active() || qryDestinatario->IsEmpty())
        return;
    TF_PesquisaGlobal2* pesquisa = F_PesquisaGlobal2();
    if (!pesquisa)
        return;
    // Posting first makes sure that an address just typed in the grid is part of the text read
    // below and is not lost.
    if (qryDestinatario->State() == dsEdit || qryDestinatario->State() == dsInsert)
        qryDestinatario->Post();
    QString sql = QString::fromLatin1(kSqlPesquisaEmail).arg(NomeTipoMailSql(QStringLiteral("NVL(TIPO_MAIL, 'PE')")));
    QVariantMap params{{QStringLiteral("ID_ENTIDADE"), qryDestinatario->FieldByName(QStringLiteral("ID_ENTIDADE")).Value()}};
    if (ProcessoTemTipoMail(idProcesso)) {
        // The condition and its parameter are added together, and before ORDER BY, because the
        // statement would not be valid in another order.
        sql += QString::fromLatin1(kSqlOutroTipo);
        params.insert(QStringLiteral("TIPO_MAIL"), TipoMailProcesso(idProcesso));
    }
    sql += QStringLiteral(" ORDER BY ID_ENTIDADE_EMAIL");
    const QVariant escolhido = pesquisa->Open(sql, 1, 1, 1, pgSingle, params);
    if (escolhido.isNull())
        return;
    Field& email = qryDestinatario->FieldByName(QStringLiteral("EMAIL"));
    // The old text is read before the edit starts and the choice is added to its end: "a;b" and c
    // give "a;b;c", with the same separator as in alimentarGridDestinatario. An empty field takes
    // the choice alone, without a leading semicolon.
    const QString atual = email.AsString();
    qryDestinatario->Edit();
    email.setValue(atual.isEmpty() ? escolhido.toString() : atual + QLatin1Char(';') + escolhido.toString());
    qryDestinatario->Post();
}
