/*
 * Runs the entry dialog for one collection instruction of a title and fits the complement field to
 * the instruction code chosen. The controls are built first and then bound to the data source
 * handed in. On each show, DetailShow works out from the state of the instruction row and of the
 * title what may be edited. A code arrives typed, through the focus exit, or from the search; both
 * ways end in DBEdit1Exit, which looks it up and sets the description and the complement's mask,
 * value and read-only state.
 */
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/PesquisaSql.h"
#include "payables/banks/SaidaCampo.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TeclaF3.h"
#include "receivables/ControlesTituloReceber.h"

#include <QAction>
#include <QGridLayout>

#include <memory>

using namespace ControlesTituloReceber;

namespace {
// No row comes back either for an unknown code or for one not visible on titles, so both are told
// as invalid. The permission is a column and not a condition, so that a forbidden instruction can
// be told apart from an invalid one.
constexpr auto kSqlInstrucao = R"(SELECT /*PRG #4050*/ C.TIPO_COMPLEMENTO, C.DESCRICAO, C.COMPLEMENTO TEM_COMPLEMENTO,
       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(C.CODIGO_INSTRUCAO_COBRANCA) PERMISSAO
  FROM KORVA_FIN.INSTRUCAO_COBRANCA C
 WHERE C.CODIGO_INSTRUCAO_COBRANCA = :codigo
   AND C.VISIVEL_TITULO_RECEBER = 1)";
// Forbidden instructions are filtered out here. The pattern is compared with the upper-cased
// description, so lower-case letters in it would match nothing.
constexpr auto kSqlPesquisa = R"(SELECT /*PRG #4050*/ UPPER(C.DESCRICAO) "Descrição", C.CODIGO_INSTRUCAO_COBRANCA "Código"
  FROM KORVA_FIN.INSTRUCAO_COBRANCA C
 WHERE UPPER(C.DESCRICAO) LIKE :WordSearch
   AND C.VISIVEL_TITULO_RECEBER = 1
   AND KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(C.CODIGO_INSTRUCAO_COBRANCA) = 1
 ORDER BY 1)";

// A null query counts as not being edited, so callers can pass MainTable without testing it first.
bool editando(const Query* q)
{
    return q && (q->State() == dsEdit || q->State() == dsInsert);
}

bool podeFocar(const QWidget* w)
{
    return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}
} // namespace

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(DataSource* ds,
                                                                                   std::function<Query*()> titulo,
                                                                                   QWidget* parent)
    : TF_DetailGrid2(parent), m_titulo(std::move(titulo))
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    CreateControls();
    // The control pointers are null until CreateControls has run, so the binding has to come after
    // it.
    AdrockDBDateTimeEdit1->setDataSource(ds);
    DBEdit1->setDataSource(ds);
    DBText3->setDataSource(ds);
    DBEdit2->setDataSource(ds);
    DBMemo1->setDataSource(ds);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::CreateControls()
{
    setCaption(s("Detalhes Instrução"));
    resize(640, 340);
    AdrockDBDateTimeEdit1 = dataEdit("DATA");
    DBEdit1 = edit("CODIGO_INSTRUCAO_COBRANCA", 70);
    b_instrucao = pesquisa();
    DBText3 = texto("DESCRICAO", 380);
    DBEdit2 = edit("COMPLEMENTO", 200);
    DBMemo1 = new DBMemo;
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->MaxLength = 1024;

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 12, 12, 12);
    g->addWidget(rotulo("Data", AdrockDBDateTimeEdit1), 0, 0);
    g->addWidget(linha({AdrockDBDateTimeEdit1}), 0, 1);
    g->addWidget(rotulo("Instrução", DBEdit1), 1, 0);
    g->addWidget(linha({DBEdit1, b_instrucao, DBText3}), 1, 1);
    g->addWidget(rotulo("Complemento", DBEdit2), 2, 0);
    g->addWidget(linha({DBEdit2}), 2, 1);
    g->addWidget(rotulo("Observação", DBMemo1), 3, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, 3, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(3, 1);
    ClientLayout()->addWidget(corpo, 1);

    connect(b_instrucao, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick));
    auto* f3 = TeclaF3(DBEdit1);
    connect(f3, &QAction::triggered, this, guarded([this] {
                // The key follows the button: for an existing row DetailShow disables it, and F3
                // then does nothing.
                if (b_instrucao->isEnabled())
                    b_instrucao->Click();
            }));
    // A focus lost while the dialog closes is no exit of the user's; the typed code is written first.
    LigaSaida(*this, DBEdit1, [this] {
        if (!isVisible() || !editando(MainTable))
            return;
        // DBEdit1Exit reads the code from the dataset field, not from the edit; without this it
        // would check the previous code.
        DBEdit1->UpdateRecord();
        DBEdit1Exit();
    });
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo()
{
    MainTable->Append();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick()
{
    FocaInstrucao();
    TF_DetailGrid2::B_NovoClick();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DetailShow()
{
    FirstTabField = AdrockDBDateTimeEdit1;
    TF_DetailGrid2::DetailShow();
    const bool nova = MainTable && MainTable->State() == dsInsert;
    for (QWidget* w : std::initializer_list<QWidget*>{AdrockDBDateTimeEdit1, DBEdit1, DBEdit2, DBText3, b_instrucao})
        w->setEnabled(nova);
    if (nova) {
        // The last instruction's complement rule does not carry over to a new one.
        Field& complemento = MainTable->FieldByName(QStringLiteral("COMPLEMENTO"));
        // An earlier instruction may have left the field read-only or masked, which would stop the
        // user from typing a complement here.
        complemento.ReadOnly = false;
        complemento.setEditMask(QString());
        DefineCorFundo(DBEdit2, kWindowColor);
    }
    // The callback itself may be empty, and calling an empty std::function throws, so it is tested
    // before its result is.
    if (Query* titulo = m_titulo ? m_titulo() : nullptr) {
        if (titulo->State() == dsInsert) {
            // While the title is itself being inserted, a new instruction gets the server's date
            // without the time, and the user can't change it. With the title in edit the date is
            // locked too but keeps its value.
            if (editando(MainTable))
                MainTable->FieldByName(QStringLiteral("DATA")).setValue(DataHoraServidor().date());
            AdrockDBDateTimeEdit1->setEnabled(false);
        } else if (titulo->State() == dsEdit) {
            AdrockDBDateTimeEdit1->setEnabled(false);
        }
    }
    FocaInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FocaInstrucao()
{
    if (podeFocar(DBEdit1))
        DBEdit1->setFocus();
}

bool TF_Titulo_Receber_Novo_Detalhe_Instrucao::ComplementoEditavel() const
{
    // A disabled edit is how DBEdit1Exit marks an instruction without complement. The answer is
    // also false while the dialog is hidden, because podeFocar asks for visibility.
    return podeFocar(DBEdit2);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::habilitaComplemento(bool habilitar)
{
    DBEdit2->setEnabled(habilitar);
    DefineCorFundo(DBEdit2, habilitar ? kWindowColor : kMenuColor);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick()
{
    FocaInstrucao();
    const QVariant escolhido = PesquisaSql(this, s(kSqlPesquisa), 2, true);
    // A search closed without a choice leaves the row as it was.
    if (escolhido.isNull() || !MainTable)
        return;
    GravaEscolha(*MainTable, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), escolhido);
    // A value set by code causes no focus exit, so the lookup is called directly.
    DBEdit1Exit();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit()
{
    if (!editando(MainTable))
        return;
    Field& complemento = MainTable->FieldByName(QStringLiteral("COMPLEMENTO"));
    const QVariant codigo = MainTable->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        // Read-only is lifted before the value is cleared, since a type "V" instruction leaves the
        // field locked.
        complemento.ReadOnly = false;
        complemento.Clear();
        return;
    }
    Query q(&DataBase());
    q.SQL.setText(s(kSqlInstrucao));
    q.ParamByName(QStringLiteral("codigo")).setValue(codigo);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(s("A instrução de cobrança informada não é válida."), DialogKind::Error, {DialogButton::Ok});
        // The invalid code stays in the field for correction; description and complement are not
        // touched.
        FocaInstrucao();
        return;
    }
    const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    if (q.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        MessageDlg(s("Operação não permitida! Usuário: \"") + UsuarioBanco()
                       + s("\", não tem permissão na instrução de cobrança: \"") + descricao
                       + s("\".  Por favor, verifique"),
                   DialogKind::Information, {DialogButton::Ok});
        // Leaves the handler here, so a forbidden instruction changes neither description nor
        // complement.
        Abort();
    }
    // Undoes what the previous code set, before the new rule applies; the "." written below needs
    // a writable field.
    complemento.setEditMask(QString());
    complemento.ReadOnly = false;
    // Four outcomes: type "D" takes text under a mask of two, two and four digits; "V" gets a
    // fixed "." in an enabled edit; another type is free text; no complement gives "." in a
    // disabled edit. The "." also lets a "V" instruction pass the check for an empty complement
    // made when the row is posted.
    if (q.FieldByName(QStringLiteral("TEM_COMPLEMENTO")).AsInteger() == 1) {
        habilitaComplemento(true);
        const QString tipo = q.FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString();
        if (tipo == QLatin1String("D")) {
            complemento.setEditMask(QStringLiteral("99/99/0000"));
        } else if (tipo == QLatin1String("V")) {
            complemento.setAsString(QStringLiteral("."));
            complemento.ReadOnly = true;
        }
    } else {
        complemento.setAsString(QStringLiteral("."));
        habilitaComplemento(false);
    }
    MainTable->FieldByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
}
