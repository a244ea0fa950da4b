// The detail window's approval request, its new-record button and the start of a new collection
// instruction.
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/AssistenteDevolucao.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include <QLabel>

using ControlesTituloReceber::s;

namespace {
// No COMMIT in the block: the state and the approval report are written in one transaction.
constexpr auto kSqlSituacao = R"(BEGIN
  UPDATE KORVA_FIN.TITULO_RECEBER
     SET SITUACAO_APROVACAO = :SITUACAO_APROVACAO,
         DATA_APROVACAO = :DATA_APROVACAO,
         USUARIO_APROVACAO = :USUARIO_APROVACAO
   WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE;
END;)";

// A KorvaError hands over its text as a QString through message(). Other exceptions offer just the
// bytes of what(), which are read as UTF-8 so that accented text survives.
QString mensagemDe(const std::exception& e)
{
    if (const auto* k = dynamic_cast<const KorvaError*>(&e))
        return k->message();
    return QString::fromUtf8(e.what());
}
} // namespace

// Brings the title up to date in the database before another step reads it there. Outside editing
// it does nothing and leaves the dataset state alone, so callers that need edit mode ask for it
// themselves.
void TF_Titulo_Receber_Novo_Detalhe::gravaTituloParaInstrucao()
{
    if (!editando())
        return;
    // Nothing is written while the return assistant has its titulo_devolucao set, or when the row
    // has no changes.
    if (!F_DevolucaoMercadoriaAssistente->titulo_devolucao && RegistroAlterado(MainTable))
        Grava();
    // The user was editing on entry, so the row goes back to edit state if saving has ended it.
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        MainTable->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick()
{
    gravaTituloParaInstrucao();
    if (!campo("DATA_BAIXA").isNull()) {
        MessageDlg(s("Operação não permitida! O Título já foi baixado."), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    const QString situacao = campo("SITUACAO_APROVACAO").toString();
    if (situacao == QLatin1String("N")) {
        MessageDlg(s("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de "
                     "Aprovação para Reabrir e realizar novas alterações!."),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // The button's caption decides the direction, so the texts set after the commit must stay
    // identical to the one compared here, or the next click would go the wrong way.
    const bool envia = B_EnviarAprovacao->text() == s("Enviar Aprovação");
    const QString pergunta = situacao == QLatin1String("A")
                                 ? s("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
                                 : s("Deseja ") + (envia ? s("Enviar para Aprovação") : s("Retornar para Edição"))
                                       + s(" o Título à Receber?");
    if (MessageDlg(pergunta, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes)
        return;
    // N is shown further down as awaiting approval and P as pending, that is, open for editing
    // again.
    const QString nova = envia ? QStringLiteral("N") : QStringLiteral("P");
    try {
        {
            // A failed report leaves the state as it was: both are undone together.
            TransactionScope transacao(DataBase());
            Query q(&DataBase());
            q.SQL.setText(s(kSqlSituacao));
            q.ParamByName(QStringLiteral("SITUACAO_APROVACAO")).setAsString(nova);
            q.ParamByName(QStringLiteral("DATA_APROVACAO")).setAsString(QString());
            q.ParamByName(QStringLiteral("USUARIO_APROVACAO")).setAsString(QString());
            q.ParamByName(QStringLiteral("CHAVE")).setValue(campo("CHAVE"));
            q.ExecSQL();
            if (envia) {
                // The report comes from the register window. Without that window the throw leaves
                // the block before Commit, so the new state is not kept.
                if (!F_Titulo_Receber_Novo)
                    throw KorvaError(s("O cadastro de títulos a receber não está aberto."));
                F_Titulo_Receber_Novo->GeraRelatorio(1, DataHoraServidor().date(), campo("CHAVE").toDouble());
            }
            // Caption, row and field locks change after this point, so a failed update or report
            // leaves the window showing the state that is still stored.
            transacao.Commit();
        }
        B_EnviarAprovacao->setText(envia ? s("Retornar Edição") : s("Enviar Aprovação"));
        B_EnviarAprovacao->setHint(envia ? s("Retornar Enviar Título Edição") : s("Enviar Título para Aprovação"));
        if (!RegistroAlterado(MainTable)) {
            // Nothing typed is pending (the title was saved first): the row takes the stored state as
            // the register reads it, so closing the window has nothing to ask.
            RecarregaTituloReceber();
        } else {
            // The row still holds unsaved typing, so the new state is copied into it field by
            // field instead of reloading the title.
            if (!editando())
                MainTable->Edit();
            escreve("SITUACAO_APROVACAO", nova);
            escreve("DESCRICAO_SITUACAO_APROVACAO", envia ? s("Aguardando Aprovação") : s("Pendente"));
            escreve("USUARIO_APROVA", QVariant());
            escreve("DATA_APROVA", QVariant());
            escreve("SITUACAO_APROVA", nova);
        }
        PintaSituacaoAprovacao();
        // The title's fields are locked while it waits for approval and open again when it returns
        // to editing.
        HabilitaCamposTitulo(!envia);
    } catch (const SilentAbort&) {
        // Caught ahead of the general handler so that a silent abort passes on without the failure
        // message.
        throw;
    } catch (const std::exception& e) {
        MessageDlg(s("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + mensagemDe(e), DialogKind::Error,
                   {DialogButton::Ok});
    }
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick()
{
    // The inherited step comes first; what follows resets what this window keeps beside the
    // record, so that mora and multa from the title shown before do not carry over.
    TF_DetailGrid2::B_NovoClick();
    Label32->clear();
    b_parcela->setEnabled(true);
    mora = 0;
    multa = 0;
    DBEdit30->setEnabled(true);
    DefineCorFundo(DBEdit30, kWindowColor);
    b_empresa->setEnabled(true);
    if (zeraAdiantamentoFornecedor)
        zeraAdiantamentoFornecedor();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick()
{
    // Pending edits are stored before the instruction window opens, because saving an instruction
    // reads the title again.
    gravaTituloParaInstrucao();
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* janela = JanelaInstrucao();
    // Saving the instruction reads the title again inside the instruction's transaction.
    janela->OnCommit = [this](bool excluindo) { RecarregaTituloReceber(excluindo); };
    janela->NovoRegistro(*Q_Instrucao);
    // An exact zero raises the flag, while a null value does not count as zero. The flag is not
    // lowered here.
    if (const QVariant atualizado = campo("VALOR_ATUALIZADO"); !atualizado.isNull() && atualizado.toDouble() == 0)
        gerou_abatimento_integral = 1;
    // An existing L instruction locks the company and location controls, and a T instruction locks
    // the discount.
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    if (!editando())
        MainTable->Edit();
}
