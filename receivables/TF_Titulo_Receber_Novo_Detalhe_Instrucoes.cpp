// The detail window's "Instruções" tab: the title's collection instructions, their buttons and the
// rules before an instruction is written or deleted, and the observation viewer.
#include "framework/TF_EntryGrid2.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/TF_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>

using ControlesTituloReceber::s;
using namespace Qt::StringLiterals;

namespace {
// The parameters carry the names of the row's fields. USERNAME, DESCRICAO and OBSERVACAO_MOSTRAR
// are not among them: they serve the grid and are not stored by this statement.
constexpr auto kSqlInsere = R"(INSERT /*PRG #4050*/ INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER,
       CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)
VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO,
        :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO))";
// Only the observation of an existing instruction is written back; a change to another field of
// the row would not reach the table. The OLD_ prefix takes the key as it was before the edit.
constexpr auto kSqlAltera = R"(UPDATE /*PRG #4050*/ KORVA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO
 WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER)";
constexpr auto kSqlExclui = R"(DELETE /*PRG #4050*/ FROM KORVA_FIN.INSTRUCAO_TITULO
 WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER)";
// Finds the employee by the database user of the session. A user without an employee row gets no
// result, which b_del_instrucaoClick treats as having no right to delete.
constexpr auto kSqlPermiteExcluir = R"(SELECT /*PRG #4050*/ F.PERMITE_EXCLUIR_INSTRUCOES,
       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:codigo_instrucao_cobranca) PERMISSAO_USUARIO
  FROM KORVA_RH.FUNCIONARIO F
 WHERE F.USERNAME = TRIM(USER))";
// Unlike the dialog's lookup, this one does not filter on VISIVEL_TITULO_RECEBER, so a row whose
// instruction is hidden from titles still gets its permission checked when its observation is
// changed.
constexpr auto kSqlCatalogo = R"(SELECT /*PRG #4050*/ C.DESCRICAO, C.CAMPO_MODIFICACAO,
       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(C.CODIGO_INSTRUCAO_COBRANCA) PERMISSAO
  FROM korva_fin.instrucao_cobranca C
 WHERE C.codigo_instrucao_cobranca = :codigo_instrucao_cobranca)";
constexpr auto kSqlAtualizaTitulo = R"(SELECT /*PRG #4050*/ NVL(C.ATUALIZA_TITULO, 0) ATUALIZA_TITULO
  FROM KORVA_FIN.INSTRUCAO_COBRANCA C WHERE C.CODIGO_INSTRUCAO_COBRANCA = :codigo_instrucao_cobranca)";
// An aggregate without GROUP BY returns one row even when nothing matches, with a null date. The
// caller therefore tests the field for null and not the query for being empty.
constexpr auto kSqlUltimaAtualizacao = R"(SELECT /*PRG #4050*/ MAX(I.DATA_CRIACAO) DATA_CRIACAO
  FROM KORVA_FIN.INSTRUCAO_TITULO I, KORVA_FIN.INSTRUCAO_COBRANCA C
 WHERE I.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber
   AND C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA
   AND C.ATUALIZA_TITULO = 1)";

const char* const kDevolucaoFinanceira = "Esta instrução foi gerada através da uma devolução financeira, utilize este "
                                         "programa (Devolução Financeira) para efetuar a manutenção da instrução.";

void erro(const char* texto)
{
    MessageDlg(s(texto), DialogKind::Error, {DialogButton::Ok});
}

// Makes a menu item that is also a shortcut of the target widget. The action is added to the
// widget as well as to the menu, and the context limits the key to when that widget or a child of
// it has the focus, so Insert pressed elsewhere in the window adds no instruction.
QAction* itemMenu(QWidget* alvo, QMenu* menu, const char* texto, const QKeySequence& tecla, SpeedButton* botao)
{
    QAction* a = menu->addAction(s(texto));
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    alvo->addAction(a);
    QObject::connect(a, &QAction::triggered, botao, [botao] {
        // The key obeys the same rules as the button, whose state Q_InstrucaoAfterScroll may have
        // switched off.
        if (botao->isEnabled())
            botao->Click();
    });
    return a;
}
} // namespace

TF_Titulo_Receber_Novo_Detalhe_Instrucao* TF_Titulo_Receber_Novo_Detalhe::JanelaInstrucao() const
{
    // The cast is not checked at run time: the member must hold this dialog type. The callers use
    // the result without a null test, so the dialog has to exist before an instruction is posted,
    // changed or deleted.
    return static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao*>(F_Titulo_Receber_Novo_Detalhe_Instrucao);
}

// Sets up the instruction query, its grid, buttons and menu. The query must not be opened before
// this has finished, because Q_InstrucaoAfterScroll uses the delete and change buttons and
// Exclui2, which are created further down.
void TF_Titulo_Receber_Novo_Detalhe::criaInstrucoesEAprovacao()
{
    Query& q = *Q_Instrucao;
    q.DatabaseName = QStringLiteral("Data_Base");
    // With cached updates a post changes only the local rows; the three statements below run when
    // the updates are applied.
    q.CachedUpdates = true;
    Upd_Instrucao = std::make_shared<UpdateSQL>();
    Upd_Instrucao->InsertSQL.setText(s(kSqlInsere));
    Upd_Instrucao->ModifySQL.setText(s(kSqlAltera));
    Upd_Instrucao->DeleteSQL.setText(s(kSqlExclui));
    // The query gets a plain pointer, so the shared pointer in Upd_Instrucao has to be kept for as
    // long as the query may use it.
    q.UpdateObject = Upd_Instrucao.get();
    q.AfterOpen = [this](DataSet&) { Q_InstrucaoAfterOpen(); };
    q.AfterScroll = [this](DataSet&) { Q_InstrucaoAfterScroll(); };
    q.AfterInsert = [this](DataSet&) { Q_InstrucaoAfterInsert(); };
    q.BeforePost = [this](DataSet&) { Q_InstrucaoBeforePost(); };
    q.BeforeDelete = [this](DataSet&) { Q_InstrucaoBeforeDelete(); };
    q.AfterPost = [this](DataSet&) { Q_InstrucaoAfterPost(); };
    DSQ_Instrucao_Titulo = new DataSource(&q, this);

    DBGrid2 = new DBGrid;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumns({{.field = u"SEQUENCIAL_INSTRUCAO_RECEBER"_s, .caption = s("Chave"), .width = 60},
                         {.field = u"DATA"_s, .caption = s("Data"), .width = 110},
                         {.field = u"USERNAME"_s, .caption = s("Usuário"), .width = 80},
                         {.field = u"CODIGO_INSTRUCAO_COBRANCA"_s, .caption = s("Instrução"), .width = 65},
                         {.field = u"DESCRICAO"_s, .caption = s("Descrição"), .width = 200},
                         {.field = u"COMPLEMENTO"_s, .caption = s("Complemento"), .width = 90},
                         {.field = u"OBSERVACAO_MOSTRAR"_s, .caption = s("Observação"), .width = 220},
                         {.field = u"NUMERO_REMESSA"_s, .caption = s("Remessa"), .width = 65},
                         {.field = u"SEQUENCIAL_RETORNO"_s, .caption = s("Retorno"), .width = 65},
                         {.field = u"DATA_REMESSA"_s, .caption = s("Data Remessa"), .width = 90},
                         {.field = u"DATA_RETORNO"_s, .caption = s("Data Retorno"), .width = 90},
                         {.field = u"USUARIO_VISTO"_s, .caption = s("Usuário Visto"), .width = 90},
                         {.field = u"DATA_VISTO"_s, .caption = s("Data Visto"), .width = 130},
                         {.field = u"USUARIO_APROVACAO"_s, .caption = s("Usuário Aprovação"), .width = 110},
                         {.field = u"DATA_APROVACAO"_s, .caption = s("Data Aprovação"), .width = 130},
                         {.field = u"DATA_CRIACAO"_s, .caption = s("Data Criação"), .width = 130}});
    DBGrid2->setDataSource(DSQ_Instrucao_Titulo);
    // The grid only shows the rows; changes go through the dialog, where the complement rules are
    // applied.
    DBGrid2->setReadOnly(true);
    DBGrid2->setRowSelect(true);
    DBGrid2->setToolTip(s("Duplo clique para mostrar a observação"));
    connect(DBGrid2, &DBGrid::DblClick, this, guarded(this, &TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblCick));
    connect(DBGrid2, &DBGrid::TitleClick, this, [this](GridColumn* c) {
        if (c && Q_Instrucao->Active())
            CliqueTituloEntryGrid(DBGrid2, c);
    });

    const auto botao = [](const char* nome, const char* texto) {
        auto* b = new SpeedButton(s(texto));
        b->setObjectName(QLatin1String(nome));
        b->setMinimumWidth(90);
        return b;
    };
    b_add_instrucao = botao("b_add_instrucao", "Adiciona");
    b_mod_Instrucao = botao("b_mod_Instrucao", "Modifica");
    b_del_instrucao = botao("b_del_instrucao", "Exclui");
    connect(b_add_instrucao, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick));
    connect(b_mod_Instrucao, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick));
    connect(b_del_instrucao, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick));
    auto* botoes = new QWidget;
    auto* lb = new QVBoxLayout(botoes);
    lb->setContentsMargins(0, 0, 0, 0);
    for (SpeedButton* b : {b_add_instrucao, b_mod_Instrucao, b_del_instrucao})
        lb->addWidget(b);
    lb->addStretch(1);
    auto* aba = new QWidget;
    auto* la = new QHBoxLayout(aba);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(DBGrid2, 1);
    la->addWidget(botoes);
    // The tab sheet must already have its layout, as the page is only added to it here.
    TabSheet5->layout()->addWidget(aba);
    PopupMenu3 = new QMenu(this);
    // The buttons must exist by now, since each menu item is connected to one.
    Adiciona2 = itemMenu(DBGrid2, PopupMenu3, "Adiciona", QKeySequence(Qt::Key_Insert), b_add_instrucao);
    Exclui2 = itemMenu(DBGrid2, PopupMenu3, "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_del_instrucao);
    // Qt emits customContextMenuRequested only under this policy.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu3->popup(DBGrid2->mapToGlobal(p)); });

    // This button is not created here, so it has to exist before this method is called.
    connect(B_EnviarAprovacao, &SpeedButton::clicked, this,
            guarded(this, &TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick));
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterOpen()
{
    // Called directly so that the buttons are also set for a list that opens empty, where they go
    // off.
    Q_InstrucaoAfterScroll();
    // In this format NN stands for minutes, because MM is the month.
    if (Field* f = Q_Instrucao->FindField(QStringLiteral("DATA")))
        f->DisplayFormat = QStringLiteral("DD/MM/YYYY HH:NN");
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll()
{
    Query& q = *Q_Instrucao;
    const bool linha = q.Active() && !q.IsEmpty();
    // An instruction can be deleted only while it has neither a remittance nor a return number. A
    // row with remittance 15 and no return can't be deleted, yet its observation can still be
    // changed unless the approval rule below forbids it.
    const bool exclui = linha && q.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).IsNull()
                        && q.FieldByName(QStringLiteral("NUMERO_REMESSA")).IsNull();
    bool modifica = linha;
    if (linha) {
        // An empty configuration value counts as approval being asked for.
        const QVariant aprovacao = ValorConfig(QStringLiteral("APROVACAO_PAGAMENTO"));
        // The tests for null and empty come before the conversion, which would turn an empty value
        // into 0 and so read it as approval not being asked for.
        const bool aprovacaoPagamento = aprovacao.isNull() || aprovacao.toString().isEmpty() || aprovacao.toDouble() != 0;
        // All three conditions must hold to block a change: approval in use, an instruction that
        // needs it, and situation "A". Deleting is not affected by them.
        if (aprovacaoPagamento && q.FieldByName(QStringLiteral("NECESSITA_APROVACAO")).AsInteger() == 1
            && q.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString() == QLatin1String("A"))
            modifica = false;
    }
    // The viewer keeps every button off.
    b_del_instrucao->setEnabled(exclui && !SomenteLeitura);
    // The menu item is kept in step with the button, so that the menu shows it disabled too.
    Exclui2->setEnabled(exclui && !SomenteLeitura);
    b_mod_Instrucao->setEnabled(modifica && !SomenteLeitura);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterInsert()
{
    Query& q = *Q_Instrucao;
    // The server's time is read once, so that both dates of a new row are equal. DATA_CRIACAO
    // later decides the order of deletion in Q_InstrucaoBeforeDelete.
    const QDateTime agora = DataHoraServidor();
    // The key is drawn from the sequence as soon as the row is started, so a cancelled instruction
    // leaves a gap in the numbers.
    q.FieldByName(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"))
        .setAsInteger(static_cast<qint64>(ProximaSequencia(QStringLiteral("korva_fin.sq_instrucao_titulo"))));
    // Ties the row to the title by the title's own key, which must be filled by the time an
    // instruction is added.
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE"));
    q.FieldByName(QStringLiteral("USUARIO")).setAsInteger(CodigoUsuarioBanco());
    // Only for the grid, which shows the name; the insert statement stores the number in USUARIO.
    q.FieldByName(QStringLiteral("USERNAME")).setAsString(UsuarioBanco());
    q.FieldByName(QStringLiteral("DATA")).setValue(agora);
    q.FieldByName(QStringLiteral("DATA_CRIACAO")).setValue(agora);
}

// Checks a new or changed instruction before it is posted. Each refusal ends in Abort, which stops
// the post and keeps the row open for correction. Since it runs for changes too, a user without
// permission on the instruction can't alter its observation either.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforePost()
{
    Query& q = *Q_Instrucao;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* janela = JanelaInstrucao();
    const QVariant codigo = q.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    if (codigo.isNull()) {
        erro("É necessário informar uma instrução de cobrança! Por Favor verifique! .");
        janela->FocaInstrucao();
        Abort();
    }
    Query catalogo(&DataBase());
    catalogo.SQL.setText(s(kSqlCatalogo));
    catalogo.ParamByName(QStringLiteral("codigo_instrucao_cobranca")).setValue(codigo);
    catalogo.Open();
    if (!catalogo.IsEmpty() && catalogo.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        MessageDlg(s("Operação não permitida! Usuário: \"") + UsuarioBanco()
                       + s("\", não tem permissão na instrução de cobrança: \"")
                       + catalogo.FieldByName(QStringLiteral("DESCRICAO")).AsString() + s("\".  Por favor, verifique"),
                   DialogKind::Information, {DialogButton::Ok});
        Abort();
    }
    // As the message says, an instruction that changes the title's kind of collection is entered
    // in another program, so it is refused here even when the user has permission on it.
    if (!catalogo.IsEmpty() && catalogo.FieldByName(QStringLiteral("CAMPO_MODIFICACAO")).AsString() == QLatin1String("I")) {
        MessageBox(s("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do "
                     "programa específico para inclusão de instruções -> \"Cadastro de Instruções\""),
                   s(".:: Atenção ::."), MB_OK + MB_ICONINFORMATION);
        Abort();
    }
    // The grid shows OBSERVACAO_MOSTRAR, not OBSERVACAO; the copy makes the new text appear
    // without reading the list again.
    q.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).setValue(q.FieldByName(QStringLiteral("OBSERVACAO")).Value());
    if (!q.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).IsNull()) {
        erro(kDevolucaoFinanceira);
        Abort();
    }
    // The rule leans on the dialog's state: an empty complement is refused only while its edit can
    // take the focus. For an existing row the edit is disabled by DetailShow, so an old
    // instruction without complement can still have its observation changed.
    if (janela->ComplementoEditavel() && q.FieldByName(QStringLiteral("COMPLEMENTO")).AsString().isEmpty()) {
        erro("É necessário preencher o complemento para esta instrução! Por Favor verifique! .");
        Abort();
    }
}

// Keeps the deletion of instructions that update the title in reverse order of creation. Those
// that do not update it are left out of the comparison and can go in whatever order.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforeDelete()
{
    Query& q = *Q_Instrucao;
    Query atualiza(&DataBase());
    atualiza.SQL.setText(s(kSqlAtualizaTitulo));
    atualiza.ParamByName(QStringLiteral("codigo_instrucao_cobranca"))
        .setValue(q.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value());
    atualiza.Open();
    if (!atualiza.IsEmpty() && atualiza.Fields(0).AsInteger() == 1) {
        Query ultima(&DataBase());
        ultima.SQL.setText(s(kSqlUltimaAtualizacao));
        ultima.ParamByName(QStringLiteral("sequencial_titulo_receber"))
            .setValue(q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
        ultima.Open();
        const Field& data = ultima.Fields(0);
        // With updating instructions created at 10:00 and 11:00, the latest date is 11:00:
        // deleting the first is refused as 10:00 differs, deleting the second passes. After that
        // the latest is 10:00 and the first can go. A null date means that the table holds no
        // updating instruction for the title, so there is no order to keep.
        if (!data.IsNull() && data.AsDateTime() != q.FieldByName(QStringLiteral("DATA_CRIACAO")).AsDateTime()) {
            erro("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
                 "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser "
                 "excluída.");
            Abort();
        }
    }
    // A row tied to a financial return can be neither posted nor deleted from here;
    // Q_InstrucaoBeforePost makes the same test.
    if (!q.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).IsNull()) {
        erro(kDevolucaoFinanceira);
        Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterPost()
{
    // The currency texts show only when the title's index differs from the configured national
    // currency. Both are compared as numbers, so an empty value counts as 0.
    const bool estrangeira = campo("CODIGO_INDICE").toDouble() != ValorConfig(QStringLiteral("MOEDA_NACIONAL")).toDouble();
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick()
{
    // Changes pending in the title are saved before the dialog opens, because its commit calls
    // RecarregaTituloReceber; the title then goes straight back to edit.
    if (editando()) {
        Grava();
        MainTable->Edit();
    }
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* janela = JanelaInstrucao();
    janela->OnCommit = [this](bool excluindo) { RecarregaTituloReceber(excluindo); };
    janela->AlteraRegistro(*Q_Instrucao);
    // The title may no longer be in edit once the dialog and its commit handler are done, so the
    // state is tested and edit started again only if needed.
    if (!editando())
        MainTable->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick()
{
    Query& q = *Q_Instrucao;
    if (!q.Active() || q.IsEmpty())
        return;
    Query direitos(&DataBase());
    direitos.SQL.setText(s(kSqlPermiteExcluir));
    direitos.ParamByName(QStringLiteral("codigo_instrucao_cobranca"))
        .setValue(q.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value());
    direitos.Open();
    // Two rights are needed: the employee's general right to delete instructions, tested here, and
    // the permission on this particular instruction, tested next. No employee row counts as no
    // right.
    if (direitos.IsEmpty() || direitos.FieldByName(QStringLiteral("PERMITE_EXCLUIR_INSTRUCOES")).AsInteger() == 0) {
        MessageDlg(s("Usuário não possui permissão para excluir a Instrução !"), DialogKind::Information, {DialogButton::Ok});
        return;
    }
    if (direitos.FieldByName(QStringLiteral("PERMISSAO_USUARIO")).AsInteger() == 0) {
        MessageDlg(s("Operação não permitida! Usuário: \"") + UsuarioBanco()
                       + s("\", não tem permissão na instrução de cobrança.  Por favor, verifique!"),
                   DialogKind::Information, {DialogButton::Ok});
        return;
    }
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* janela = JanelaInstrucao();
    // Set again before each use, as the one dialog serves both changing and deleting.
    janela->OnCommit = [this](bool excluindo) { RecarregaTituloReceber(excluindo); };
    janela->ExcluiRegistro(q);
    // Worked out again after the deletion, because the row removed may have been the one that
    // locked the field. With two "T" instructions, deleting one still finds the other and the
    // discount stays disabled; deleting the second enables it. "L" does the same for the local
    // company.
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    if (!editando())
        MainTable->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblCick()
{
    Query& q = *Q_Instrucao;
    // Without a row or with an empty observation the double click opens nothing.
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("OBSERVACAO")).AsString().isEmpty())
        return;
    // The viewer lives on the stack, which works because ShowModal returns only after it is
    // closed. It shares the grid's data source and so shows the current row.
    TF_Titulo_Receber_Novo_Observacao_Instrucao janela(DSQ_Instrucao_Titulo, this);
    janela.DBMemo1->setReadOnly(true);
    janela.ShowModal();
}
