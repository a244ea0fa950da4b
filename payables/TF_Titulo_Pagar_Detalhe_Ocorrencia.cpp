/*
 * Edits one occurrence row of a payable title through data-bound controls that share the
 * DataSource given to the constructor; the complement alone uses an unbound mask edit, whose
 * changes are copied into COMPLEMENTO by hand. Leaving the code field and choosing from the search
 * both end in DBEdit1Exit, which looks up the occurrence type, refuses it when the user has no
 * permission for it, and sets up the complement edit from the type's flags. The code must already
 * be in the row when DBEdit1Exit runs, because it reads the field and not the edit. DetailShow
 * puts the complement edit back to blank, unmasked and enabled.
 */
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/ControlesTituloPagar.h"
#include "payables/PesquisaSql.h"
#include "payables/TF_Titulo_Pagar.h"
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
#include "platform/ui/MaskEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>

#include <memory>

QPointer<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;

namespace {
// DBEdit1Exit reads a PERMISSAO of 0 as a refusal; a code that does not exist gives no row at all.
constexpr auto kSqlTipo =
    "SELECT O.DESCRICAO, O.COMPLEMENTO, O.TIPO_COMPLEMENTO, O.CAMPO_MODIFICACAO, "
    "KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) PERMISSAO "
    "FROM KORVA_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR";
// Types the user may not use are left out here, so DBEdit1Exit normally refuses only codes that
// were typed. The code is the second column, which is the result b_ocorrenciaClick asks for.
constexpr auto kSqlPesquisa =
    "SELECT O.DESCRICAO \"Descrição\", O.ID_OCORRENCIA_PAGAR \"Código\" FROM KORVA_FIN.OCORRENCIA_PAGAR O "
    "WHERE O.DESCRICAO LIKE :WordSearch "
    "AND KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) <> 0 "
    "ORDER BY O.DESCRICAO";
constexpr auto kMascaraData = "!99/99/0000;0;";

using ControlesTituloPagar::s;

// A null query counts as not being edited, so callers can pass MainTable without testing it first.
bool editando(const Query* q)
{
    return q && (q->State() == dsEdit || q->State() == dsInsert);
}
} // namespace

QString MensagemOcorrenciaNaoPermitida(const QString& usuario, const QString& descricao)
{
    return s("Operação não permitida! Usuário: \"") + usuario + s("\", não tem permissão na oocorrencia a pagar: \"")
           + descricao + s("\".  Por favor, verifique!");
}

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(DataSource* ds, QWidget* parent)
    : TF_DetailGrid2(parent)
{
    // The controls must exist before the DataSource is handed to them. AdrockMaskEdit1 gets none:
    // it reaches the row only through AdrockMaskEdit1Change and DBEdit1Exit.
    CreateControls();
    DBDateEdit1->setDataSource(ds);
    DBEdit1->setDataSource(ds);
    DBText1->setDataSource(ds);
    DBMemo1->setDataSource(ds);
    F_Titulo_Pagar_Detalhe_Ocorrencia = this;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::CreateControls()
{
    setCaption(s("Detalhes Ocorrências"));
    resize(620, 330);
    DBDateEdit1 = new DBDateEdit;
    DBDateEdit1->setDataField(QStringLiteral("DATA"));
    DBDateEdit1->setFixedWidth(90);
    DBEdit1 = new DBEdit;
    DBEdit1->setDataField(QStringLiteral("ID_OCORRENCIA_PAGAR"));
    DBEdit1->setFixedWidth(70);
    b_ocorrencia = ControlesTituloPagar::pesquisa();
    DBText1 = new DBText;
    DBText1->setDataField(QStringLiteral("DESCRICAO_OCORRENCIA"));
    DBText1->setFrameShape(QFrame::StyledPanel);
    DBText1->setMinimumWidth(320);
    AdrockMaskEdit1 = new MaskEdit;
    AdrockMaskEdit1->setMaxLength(100);
    AdrockMaskEdit1->setMinimumWidth(260);
    DBMemo1 = new DBMemo;
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->MaxLength = 1024;

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 12, 12, 12);
    g->addWidget(ControlesTituloPagar::rotulo("Data", DBDateEdit1), 0, 0);
    g->addWidget(ControlesTituloPagar::linha({DBDateEdit1}), 0, 1);
    g->addWidget(ControlesTituloPagar::rotulo("Ocorrência", DBEdit1), 1, 0);
    g->addWidget(ControlesTituloPagar::linha({DBEdit1, b_ocorrencia, DBText1}), 1, 1);
    g->addWidget(ControlesTituloPagar::rotulo("Complemento", AdrockMaskEdit1), 2, 0);
    g->addWidget(ControlesTituloPagar::linha({AdrockMaskEdit1}), 2, 1);
    g->addWidget(ControlesTituloPagar::rotulo("Observação", DBMemo1), 3, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, 3, 1);
    // The second column and the observation row take the spare space, so the memo grows with the
    // window while the other rows keep their height.
    g->setColumnStretch(1, 1);
    g->setRowStretch(3, 1);
    ClientLayout()->addWidget(corpo, 1);

    connect(b_ocorrencia, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick));
    auto* f3 = TeclaF3(DBEdit1);
    // F3 follows the state of the button, so a locked occurrence cannot be changed from the
    // keyboard either.
    connect(f3, &QAction::triggered, this, guarded([this] {
                if (b_ocorrencia->isEnabled())
                    b_ocorrenciaClick();
            }));
    // textChanged fires for setText in code as well as for typing, so the title number that
    // DBEdit1Exit puts in the edit reaches COMPLEMENTO by this route.
    connect(AdrockMaskEdit1, &QLineEdit::textChanged, this,
            guarded(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change));
    // A focus lost while the dialog closes is no exit of the user's. The exit runs before the edit
    // writes its field on its own, so the typed code is written first.
    LigaSaida(*this, DBEdit1, [this] {
        if (!isVisible() || !editando(MainTable))
            return;
        DBEdit1->UpdateRecord();
        DBEdit1Exit();
    });
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DetailShow()
{
    FirstTabField = DBDateEdit1;
    TF_DetailGrid2::DetailShow();
    // The date comes from the server, not from this machine's clock, and the edit is disabled
    // below so that it stays so. A row reopened for editing is dated again; a row only looked at
    // keeps its date.
    if (editando(MainTable))
        MainTable->FieldByName(QStringLiteral("DATA")).setValue(DataHoraServidor().date());
    DBDateEdit1->setEnabled(false);
    // The edit is kept between showings, so the date mask or the disabled state left by an earlier
    // type has to be undone before another row is shown.
    AdrockMaskEdit1->setEditMask(QString());
    AdrockMaskEdit1->clear();
    habilitaComplemento(true);
    DBEdit1->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick()
{
    FocaOcorrencia();
    TF_DetailGrid2::B_NovoClick();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FocaOcorrencia()
{
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick()
{
    FocaOcorrencia();
    const QVariant escolhido = PesquisaSql(this, s(kSqlPesquisa), 2, true);
    // A null result means nothing was chosen, and the row is left as it was.
    if (escolhido.isNull() || !MainTable)
        return;
    // The code goes into the row before the exit method runs, since DBEdit1Exit looks the type up
    // by the field's value.
    GravaEscolha(*MainTable, QStringLiteral("ID_OCORRENCIA_PAGAR"), escolhido);
    DBEdit1Exit();
}

// The colour is read only when habilitar is false, so calls that enable the edit leave it out.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::habilitaComplemento(bool habilitar, unsigned corDesabilitado)
{
    AdrockMaskEdit1->setEnabled(habilitar);
    DefineCorFundo(AdrockMaskEdit1, habilitar ? kWindowColor : corDesabilitado);
}

// Looks up the type and branches on its flags. With COMPLEMENTO = 1, TIPO_COMPLEMENTO = C and
// CAMPO_MODIFICACAO = U, the open title's NUMERO_TITULO becomes the complement and stays editable;
// with COMPLEMENTO = 0 the complement is a fixed "." in a disabled edit. An unknown code changes
// nothing but the description, which is blanked.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit()
{
    if (!MainTable)
        return;
    Query tipo(&DataBase());
    tipo.SQL.setText(s(kSqlTipo));
    tipo.ParamByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setValue(MainTable->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value());
    tipo.Open();
    Field& complemento = MainTable->FieldByName(QStringLiteral("COMPLEMENTO"));
    const QString descricao = tipo.IsEmpty() ? QString() : tipo.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    // Shared by the refusal and the normal end, because Abort would skip the last line of the
    // method.
    const auto descreve = [this, &descricao] {
        if (editando(MainTable))
            MainTable->FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA")).setAsString(descricao);
    };
    if (!tipo.IsEmpty()) {
        // Removed before the type is examined, so that only a type of kind D ends up with the date
        // mask.
        AdrockMaskEdit1->setEditMask(QString());
        if (tipo.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
            descreve();
            MessageDlg(MensagemOcorrenciaNaoPermitida(UsuarioBanco(), descricao), DialogKind::Error, {DialogButton::Ok});
            FocaOcorrencia();
            Abort();
        }
        // The complement edit writes COMPLEMENTO on every change; a fixed "." goes straight to the field.
        const auto fixo = [this, &complemento](unsigned cor) {
            {
                // The inner block ends the blocking right after setText, so later typing is
                // reported again.
                const QSignalBlocker bloqueio(AdrockMaskEdit1);
                AdrockMaskEdit1->setText(QStringLiteral("."));
            }
            complemento.setAsString(QStringLiteral("."));
            habilitaComplemento(false, cor);
        };
        if (tipo.FieldByName(QStringLiteral("COMPLEMENTO")).AsInteger() == 1) {
            habilitaComplemento(true);
            const QString tipoComplemento = tipo.FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString();
            if (tipoComplemento == QLatin1String("D")) {
                AdrockMaskEdit1->setEditMask(QString::fromLatin1(kMascaraData));
            } else if (tipoComplemento == QLatin1String("C")) {
                const QString campo = tipo.FieldByName(QStringLiteral("CAMPO_MODIFICACAO")).AsString();
                // The title numbers come from the title window's own query. Without that window,
                // types U and R leave the edit enabled with the text it had.
                Query* titulo = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr;
                if (campo == QLatin1String("U") && titulo)
                    AdrockMaskEdit1->setText(titulo->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString());
                else if (campo == QLatin1String("R") && titulo)
                    AdrockMaskEdit1->setText(titulo->FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString());
                else if (campo == QLatin1String("G"))
                    fixo(kBtnFaceColor);
            } else if (tipoComplemento == QLatin1String("V")) {
                fixo(kBtnFaceColor);
            }
        } else {
            fixo(kMenuColor);
        }
    }
    descreve();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change()
{
    // Text set while the row is only being looked at must not be written to it.
    if (editando(MainTable))
        MainTable->FieldByName(QStringLiteral("COMPLEMENTO")).setAsString(AdrockMaskEdit1->Text());
}
