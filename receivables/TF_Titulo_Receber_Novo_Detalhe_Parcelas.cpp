// The detail window's installments, observation rows and follow-up comments, and its save.
#include "framework/TF_EntryGrid2.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/db/DisplayFormat.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/TF_Acompanhamento_Titulo_Receber.h"
#include "receivables/TF_GerarParcelasContasReceber.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ControlesTituloReceber;

namespace {

// Each parameter takes its value from the dataset field of the same name, while the table keeps
// the values in numbered columns: DIA in OBSERVACAO1, N_NOTA in OBSERVACAO2, SERIE in OBSERVACAO3
// and VALOR in OBSERVACAO4. Insert and update must keep the same pairing, or an edited row would
// have its values moved between columns.
constexpr auto kInsereObservacao =
    "INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
    "OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (:ID_TITULO_RECEBER_OBSERVACAO, "
    ":SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)";
constexpr auto kAlteraObservacao =
    "UPDATE KORVA_FIN.TITULO_RECEBER_OBSERVACAO SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, "
    "OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = :SERIE, OBSERVACAO4 = :VALOR "
    "WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO";
constexpr auto kExcluiObservacao =
    "DELETE FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO";

constexpr auto kInsereComentario =
    "INSERT INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
    "COMENTARIO, ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO, SEQUENCIAL_CHEQUE_PRE, DATA_PROX_OCORRENCIA) "
    "VALUES (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :COMENTARIO, :ID_OCORRENCIA_TITULO_RECEBER, "
    ":DATA_OCORRENCIA, :USUARIO, :SEQUENCIAL_CHEQUE_PRE, :DATA_PROX_OCORRENCIA)";
// Here the key is itself assigned, so the WHERE clause needs the OLD_ value to find the row even
// if the key was changed.
constexpr auto kAlteraComentario =
    "UPDATE KORVA_FIN.COMENTARIO_TITULO_RECEBER SET ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER, "
    "SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, COMENTARIO = :COMENTARIO, "
    "ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA = :DATA_OCORRENCIA, "
    "USUARIO = :USUARIO, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE, DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA "
    "WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER";
constexpr auto kExcluiComentario =
    "DELETE FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER";

// The company's rights to delete comments and, when the user is listed for it, the user.
constexpr auto kParametroVenda = R"(SELECT /*PRG #4050*/ P.BO_PERMITE_USUARIO_EXCLUIR, P.BO_PERMITE_OUTROS_EXCLUIR, U.USUARIO
  FROM KORVA_VEN.PARAMETROS P
  LEFT JOIN KORVA_VEN.PARAMETROS_USUARIO_COBRANCA U ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.USUARIO = :USUARIO
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

QPushButton* botao(const char* texto, const char* dica = nullptr)
{
    auto* b = new QPushButton(s(texto));
    b->setMinimumWidth(90);
    if (dica)
        b->setToolTip(s(dica));
    return b;
}

// The list with its buttons in a column beside it.
void poeAoLado(TabSheet* aba, DBGrid* grade, std::initializer_list<QPushButton*> botoes)
{
    // The grid leaves the tab's layout before it joins the new row; addWidget then reparents it to
    // junto, which is appended at the end of the tab's layout.
    aba->layout()->removeWidget(grade);
    auto* junto = new QWidget;
    auto* h = new QHBoxLayout(junto);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(grade, 1);
    auto* coluna = new QVBoxLayout;
    for (QPushButton* b : botoes)
        coluna->addWidget(b);
    coluna->addStretch(1);
    h->addLayout(coluna);
    aba->layout()->addWidget(junto);
}

// Blanks count as empty, so a field holding only spaces is treated like a null one; a zero is text
// and does not count as empty.
bool vazio(const Field& f)
{
    return f.IsNull() || f.AsString().trimmed().isEmpty();
}

} // namespace

// The grids, tabs and queries must exist already, and this must run only once: a second call would
// connect the clicks twice and build the button columns again.
void TF_Titulo_Receber_Novo_Detalhe::ligaParcelasObservacoes()
{
    // The register enables and disables the button by this name.
    b_parcela->setObjectName(QStringLiteral("b_parcela"));
    connect(b_parcela, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick));

    // Both lists get their statements the same way. The query is given only a raw pointer to the
    // UpdateSQL, so the shared pointer stored in m_atualizacoes is what keeps it alive; without it
    // the object would be gone when the lambda returns.
    const auto atualizacao = [this](Query* q, const char* insere, const char* altera, const char* exclui) {
        auto u = std::make_shared<UpdateSQL>();
        u->InsertSQL.setText(QString::fromLatin1(insere));
        u->ModifySQL.setText(QString::fromLatin1(altera));
        u->DeleteSQL.setText(QString::fromLatin1(exclui));
        // From here on Post and Delete change rows in memory only; the statements run when
        // ApplyUpdates is called.
        q->CachedUpdates = true;
        q->UpdateObject = u.get();
        m_atualizacoes.push_back(u);
        return u.get();
    };
    Upd_Observacao = atualizacao(Q_Observacao, kInsereObservacao, kAlteraObservacao, kExcluiObservacao);
    Q_Observacao->AfterInsert = [this](DataSet&) { Q_ObservacaoAfterInsert(); };
    Q_Observacao->AfterPost = [this](DataSet&) { Q_ObservacaoAfterPost(); };
    Q_Observacao->AfterOpen = [this](DataSet&) { Q_ObservacaoAfterOpen(); };
    DBGridObservacao->setReadOnly(false);
    connect(DBGridObservacao, &DBGrid::TitleClick, this,
            guarded([this](GridColumn* c) { CliqueTituloEntryGrid(DBGridObservacao, c); }));
    b_add_pagar = botao("Adiciona");
    b_modifica_pagar = botao("Modifica");
    b_exclui_pagar = botao("Exclui");
    poeAoLado(TabSheet3, DBGridObservacao, {b_add_pagar, b_modifica_pagar, b_exclui_pagar});
    connect(b_add_pagar, &QPushButton::clicked, this, guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick));
    connect(b_modifica_pagar, &QPushButton::clicked, this,
            guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick));
    connect(b_exclui_pagar, &QPushButton::clicked, this,
            guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick));
    // Observation changes join the title's save.
    OnCommit = [this](bool excluindo) {
        // Applies only when something is pending and the title is not being deleted. The cache is
        // not cleared here but by CommitUpdates in Grava, once the base save has returned.
        if (!excluindo && Q_Observacao->Active() && Q_Observacao->UpdatesPending())
            Q_Observacao->ApplyUpdates();
    };

    Upd_Comentario = atualizacao(Q_Comentario, kInsereComentario, kAlteraComentario, kExcluiComentario);
    Q_Comentario->AfterInsert = [this](DataSet&) { Q_ComentarioAfterInsert(); };
    QParametroVenda = consulta("QParametroVenda", kParametroVenda);
    DBGridComentario->setToolTip(s("Duplo clique para visualizar o comentário"));
    connect(DBGridComentario, &DBGrid::DblClick, this, guarded(this, &TF_Titulo_Receber_Novo_Detalhe::DBGrid4DblClick));
    b_add_adiciona = botao("Adiciona");
    b_Mod_Comentario = botao("Modifica", "O comentário só poderá ser alterado pelo mesmo usuário que criou.");
    b_Del_comentario = botao("Exclui", "A exclusão só será possível caso os paramêtros de venda estejam configurados.");
    poeAoLado(TabSheet6, DBGridComentario, {b_add_adiciona, b_Mod_Comentario, b_Del_comentario});
    connect(b_add_adiciona, &QPushButton::clicked, this,
            guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick));
    connect(b_Mod_Comentario, &QPushButton::clicked, this,
            guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick));
    connect(b_Del_comentario, &QPushButton::clicked, this,
            guarded(this, &TF_Titulo_Receber_Novo_Detalhe::b_exclui_comentarioClick));
}

void TF_Titulo_Receber_Novo_Detalhe::criaAcompanhamento()
{
    // Made once and kept with the window.
    if (F_Acompanhamento_Titulo_Receber)
        return;
    auto* a = new TF_Acompanhamento_Titulo_Receber(this);
    a->setDs_Comentario(DBGridComentario->DataSource());
    F_Acompanhamento_Titulo_Receber = a;
}

// Fills the installment window from the title before each showing, so that nothing left from an
// earlier run remains in these controls. F_GerarParcelasContasReceber must already point to a
// window of that type.
void TF_Titulo_Receber_Novo_Detalhe::PreparaGerarParcelas()
{
    auto* parcelas = static_cast<TF_GerarParcelasContasReceber*>(F_GerarParcelasContasReceber);
    const QVariant vencimento = campo("DATA_VENCIMENTO_ORIGINAL");
    parcelas->Label3->setText(vencimento.isNull() ? QString()
                                                  : vencimento.toDate().toString(FormatSettings::qtShortDateFormat()));
    parcelas->Label7->setText(DisplayFormat::formatFloat(QStringLiteral("##,###,##0.00"), campo("VALOR").toDouble()));
    parcelas->Edit1->setText(QStringLiteral("1"));
    for (QWidget* w : std::initializer_list<QWidget*>{parcelas->Label5, parcelas->Label8, parcelas->Label6,
                                                      parcelas->DBText1})
        w->setVisible(false);
    parcelas->AdrockRadioGroup1->setItemIndex(1);
}

// The steps depend on their order: the value is checked, pending edits are saved, the window is
// filled and shown, and then the title is read again from the database, since its data may have
// changed behind the open dataset.
void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick()
{
    if (DBEdit4->text().trimmed().isEmpty()) {
        MessageDlg(s("Valor deve ser digitado !"), DialogKind::Error, {DialogButton::Ok});
        DBEdit4->setFocus();
        return;
    }
    if (editando())
        Grava();
    PreparaGerarParcelas();
    auto* parcelas = static_cast<TF_GerarParcelasContasReceber*>(F_GerarParcelasContasReceber);
    parcelas->ShowModal();

    // The key must be taken before Close, while the title's row can still be read. A nonzero
    // v_new_sequencial wins: with 8123 there the query reopens with key 8123, with 0 it reopens
    // with the key of the title that was showing. The result of ShowModal plays no part.
    const QVariant chave = parcelas->v_new_sequencial != 0 ? QVariant(parcelas->v_new_sequencial) : campo("CHAVE");
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("EMPRESA")).setValue(0);
    MainTable->ParamByName(QStringLiteral("CHAVE")).setValue(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        MainTable->ParamByName(QLatin1String(p)).setAsString(QStringLiteral("S"));
    MainTable->Open();
    MainTable->Edit();
    PageControl1->setActivePage(TabSheet1);
    AdrockDBDateTimeEdit2->setFocus();
    gerou_parcela = 1;
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick()
{
    // The rows point at the title: a new one is saved first.
    if (MainTable->State() == dsInsert) {
        Grava();
        // Grava ends the insertion, so Edit puts the saved title back into edit. Only then does
        // Insert run, whose AfterInsert handler copies the title's CHAVE into the new row.
        MainTable->Edit();
    }
    Q_Observacao->Insert();
    DBGridObservacao->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick()
{
    Q_Observacao->Edit();
    DBGridObservacao->setFocus();
}

// Removes the current row from the cached list; the database row goes only with the title's next
// save.
void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick()
{
    if (Q_Observacao->Active() && !Q_Observacao->IsEmpty())
        Q_Observacao->Delete();
}

// Numbers and links the row as soon as it is inserted. The sequence value is drawn at that moment,
// so an abandoned row leaves a gap in the keys.
void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterInsert()
{
    Q_Observacao->FieldByName(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"))
        .setAsFloat(ProximaSequencia(QStringLiteral("korva_fin.sq_titulo_receber_observacao")));
    Q_Observacao->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE"));
}

// A row lacking DIA or VALOR is dropped right after being posted, while N_NOTA and SERIE may stay
// blank: DIA 10 with VALOR 150 is kept, DIA 10 with no VALOR is deleted. This also runs for the
// Post in B_GravaClick, so a half-typed row does not reach the save.
void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterPost()
{
    if (vazio(Q_Observacao->FieldByName(QStringLiteral("DIA"))) || vazio(Q_Observacao->FieldByName(QStringLiteral("VALOR"))))
        Q_Observacao->Delete();
}

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterOpen()
{
    Q_Observacao->FieldByName(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("##,###,##0.00");
}

// CommitUpdates discards the list of changes already applied, so it has to follow the base save.
// If that save throws, the line is not reached and the observation changes stay pending for
// another try.
void TF_Titulo_Receber_Novo_Detalhe::Grava()
{
    TF_DetailGrid2::Grava();
    if (Q_Observacao->Active())
        Q_Observacao->CommitUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick()
{
    // The text being typed reaches its field.
    if (QWidget* f = QApplication::focusWidget(); f && qobject_cast<DataLineEdit*>(f) && isAncestorOf(f)) {
        f->clearFocus();
        f->setFocus();
    }
    if (Q_Observacao->Active()) {
        // Edit comes first so that Post finds the row in an editing state even if the user had not
        // touched it. A row still open in the grid thus reaches the cache before the base class
        // saves.
        Q_Observacao->Edit();
        Q_Observacao->Post();
    }
    TF_DetailGrid2::B_GravaClick();
    // The answers are negated: an existing T instruction passes false to HabilitaDesconto, and an
    // existing L one passes false to HabilitaEmpresaLocal. Both are asked again here because the
    // save may have changed them.
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
}

// USUARIO marks the author: b_Mod_ComentarioClick and PodeExcluirComentario compare it with
// UsuarioBanco, so it must be filled from that same call. The date comes from the clock of the
// machine running the program, not from the database.
void TF_Titulo_Receber_Novo_Detalhe::Q_ComentarioAfterInsert()
{
    Q_Comentario->FieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
        .setAsFloat(ProximaSequencia(QStringLiteral("KORVA_FIN.SQ_COMENTARIO_TITULO_RECEBER")));
    Q_Comentario->FieldByName(QStringLiteral("DATA_OCORRENCIA")).setValue(QDateTime::currentDateTime());
    Q_Comentario->FieldByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
    Q_Comentario->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE"));
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick()
{
    criaAcompanhamento();
    if (!Q_Comentario->Active()) {
        Q_Comentario->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE"));
        Q_Comentario->Open();
    }
    static_cast<TF_Acompanhamento_Titulo_Receber*>(F_Acompanhamento_Titulo_Receber)->NovoRegistro(*Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick()
{
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty())
        return;
    if (Q_Comentario->FieldByName(QStringLiteral("USUARIO")).AsString() != UsuarioBanco()) {
        MessageBox(s("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"),
                   s("Mensagem do Sistema"), MB_ICONINFORMATION);
        return;
    }
    criaAcompanhamento();
    static_cast<TF_Acompanhamento_Titulo_Receber*>(F_Acompanhamento_Titulo_Receber)->AlteraRegistro(*Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid4DblClick()
{
    if (Q_Comentario->Active() && !Q_Comentario->IsEmpty())
        b_Mod_ComentarioClick();
}

// Two rights can allow deleting the current comment. With BO_PERMITE_USUARIO_EXCLUIR at 1, authors
// may delete their own, listed or not. With BO_PERMITE_OUTROS_EXCLUIR at 1, a listed user may
// delete anyone's. The LEFT JOIN returns the company's row even for an unlisted user, with USUARIO
// null, so the last comparison fails and the answer is false. A company with no parameter row
// allows nothing.
bool TF_Titulo_Receber_Novo_Detalhe::PodeExcluirComentario()
{
    const QString usuario = UsuarioBanco();
    // Closed and reopened on every call, so a right changed meanwhile counts at the next attempt.
    QParametroVenda->Close();
    QParametroVenda->ParamByName(QStringLiteral("USUARIO")).setAsString(usuario);
    QParametroVenda->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA"));
    QParametroVenda->Open();
    if (QParametroVenda->IsEmpty())
        return false;
    if (QParametroVenda->FieldByName(QStringLiteral("BO_PERMITE_USUARIO_EXCLUIR")).AsInteger() == 1
        && Q_Comentario->FieldByName(QStringLiteral("USUARIO")).AsString() == usuario)
        return true;
    return QParametroVenda->FieldByName(QStringLiteral("BO_PERMITE_OUTROS_EXCLUIR")).AsInteger() == 1
           && QParametroVenda->FieldByName(QStringLiteral("USUARIO")).AsString() == usuario;
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_comentarioClick()
{
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty())
        return;
    if (!PodeExcluirComentario()) {
        MessageBox(s("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e "
                     "Cobrança\" nos Parâmetros de Vendas!"),
                   s("Mensagem do Sistema"), MB_ICONINFORMATION);
        return;
    }
    criaAcompanhamento();
    static_cast<TF_Acompanhamento_Titulo_Receber*>(F_Acompanhamento_Titulo_Receber)->ExcluiRegistro(*Q_Comentario);
}
