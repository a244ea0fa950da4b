// The boleto actions of the detail window: new boleto (one title, or the register's batch of marked
// titles), view, e-mail, substitute and complementary boletos, and the boleto of a credit-bureau item.
// The dialogs and the engine are the boleto issuing's; this side decides whether an action is allowed.
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "framework/notify/TAnexo.h"
#include "framework/notify/TEntidade.h"
#include "framework/notify/TF_Notify.h"
#include "framework/notify/U_Notify.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/ConsultasNegocio.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/ControlesTituloReceber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace ControlesTituloReceber;

namespace {

// The final EXISTS matters: a title with value instructions but no row in TITULO_RECEBER_BOLETO
// returns nothing, so value changes block a new boleto just when one has already been issued.
constexpr auto kSqlInstrucaoValor = R"(SELECT /*PRG #4050*/ IT.SEQUENCIAL_INSTRUCAO_RECEBER
  FROM KORVA_FIN.INSTRUCAO_TITULO IT, KORVA_FIN.INSTRUCAO_COBRANCA IC
 WHERE IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA
   AND IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER
   AND IC.CAMPO_MODIFICACAO = 'V'
   AND IC.TIPO_COMPLEMENTO = 'N'
   AND IC.ATUALIZA_TITULO = 1
   AND EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B
                WHERE B.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER))";

// Looks the title up as the destination of a conversion, not as its source, so it finds titles
// that were themselves produced by a conversion of origin B.
constexpr auto kSqlVerficaConversao = R"(SELECT /*PRG #4050*/ I.SEQUENCIAL_ITEM_CONVERSAO
  FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I
 WHERE I.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_RECEBER
   AND I.ORIGEM = 'B')";

// Selecting from dual gives one row, whose single column retiradaBanco() reads by position.
constexpr auto kSqlRetiradaBanco =
    "select korva_fin.pkg_titulo_receber.possui_retirada_banco(:sequencial_titulo_receber) retirada from dual";

// Run for each selected title at the start of its turn in the batch, so that the entries left for
// it come from the current run.
constexpr auto kSqlApagaInconsistencias =
    " delete from korva_fin.titulo_receb_inconsistencia where sequencial_titulo_receber= :sequencial_titulo_receber ";

// The block's own commit is left out: the whole action is one transaction, so a failing boleto leaves
// no provisional title behind.
constexpr auto kSqlGeraBoletoPefin = "begin   \n"
                                     "declare sequencial_titulo_gerado  float;\n"
                                     "begin   \n"
                                     " sequencial_titulo_gerado := korva_fin.pkg_serasa_pefin_item.gera_boleto_pefin(:p_id_serasa_pefin_item); \n"
                                     "end;    \n"
                                     "end;    ";

const QString kSemBoleto = QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?");
// Used in two ways: shown as a notice for a single title, and thrown as the error that ends a
// batch. The same holds for kValorModificado.
const QString kPossuiRecebimento =
    QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!");
const QString kValorModificado = QStringLiteral(
    "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir ou Complementar!");
const QString kSemComplemento =
    QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");
const QString kEspecieNaoCobranca =
    QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
const QString kLiquidado = QStringLiteral("Não é permitido gerar boleto de títulos liquidados!");

// Showing the notice does not stop the action; callers return by themselves after it.
void informa(const QString& texto)
{
    MessageDlg(texto, DialogKind::Information, {DialogButton::Ok});
}

// Null becomes 0, so an empty account fails a test for a positive number and an empty
// VALOR_ATUALIZADO counts as nothing left to collect. Where null and zero must differ, read the
// field directly.
double numeroDe(const QVariant& v)
{
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

// Must run before the boleto actions are used, since possuiInstrucaoValor(),
// origemBoletoConvertido() and retiradaBanco() rely on the three queries created here.
void TF_Titulo_Receber_Novo_Detalhe::ligaAcoesBoleto()
{
    Q_InstrucaoValor = consulta("Q_InstrucaoValor", kSqlInstrucaoValor);
    Q_VerficaConversao = consulta("Q_VerficaConversao", kSqlVerficaConversao);
    Q_RetiradaBanco = consulta("Q_RetiradaBanco", kSqlRetiradaBanco);
    // The handlers report refusals by throwing, and Qt does not support exceptions leaving a slot,
    // so each one is connected through guarded().
    connect(btnNovoBoleto, &QPushButton::clicked, this, guarded([this] { btnNovoBoletoClick(); }));
    connect(btnVisualizaBoleto, &QPushButton::clicked, this, guarded([this] { btnVisualizaBoletoClick(); }));
    connect(btnEnvia, &QPushButton::clicked, this, guarded([this] { btnEnviaClick(); }));
    connect(btnSubstituirBoleto, &QPushButton::clicked, this, guarded([this] { btnSubstituirBoletoClick(); }));
    connect(btnComplementar, &QPushButton::clicked, this, guarded([this] { btnComplementarClick(); }));
    connect(btnVisualizaBoletoSerasa, &QPushButton::clicked, this, guarded([this] { btnVisualizaBoletoSerasaClick(); }));
}

// Closes and reopens the list with the current key, so the answer reflects what is stored now. The
// query stays open on purpose: btnNovoBoletoClick() calls this just to refresh the list, and
// btnEnviaClick() reads the file from it.
bool TF_Titulo_Receber_Novo_Detalhe::possuiBoleto()
{
    qryTituloReceberBoleto->Close();
    qryTituloReceberBoleto->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE"));
    qryTituloReceberBoleto->Open();
    return !qryTituloReceberBoleto->IsEmpty();
}

// Opening Q_Baixa is left to abreBaixa(); any row counts as a receipt, whatever its amount.
bool TF_Titulo_Receber_Novo_Detalhe::possuiRecebimento()
{
    abreBaixa();
    return !Q_Baixa->IsEmpty();
}

bool TF_Titulo_Receber_Novo_Detalhe::possuiInstrucaoValor()
{
    Q_InstrucaoValor->Close();
    Q_InstrucaoValor->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE"));
    Q_InstrucaoValor->Open();
    return !Q_InstrucaoValor->IsEmpty();
}

// The approval is checked against the corresponding account when there is one, otherwise against
// the title's own. With a corresponding account of 7 and an own account of 12 it asks about 7;
// with null or 0 in the first it asks about 12. The avisar argument is passed on: the single
// action sends true, while the batch sends false and records its own message.
bool TF_Titulo_Receber_Novo_Detalhe::homologado(bool avisar)
{
    const QVariant correspondente = campo("SEQ_CONTA_CORRESPONDENTE");
    const double conta = numeroDe(correspondente) != 0 ? numeroDe(correspondente) : numeroDe(campo("SEQUENCIAL_CONTA_CORRENTE"));
    return BoletoHomologado(campo("NUMERO_CONTA").toString(), avisar, conta, numeroDe(campo("ID_ESPECIE_COBRANCA")));
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick()
{
    // The checks that follow query the database by key, so unsaved edits are stored first. The row
    // then returns to edit state, leaving the user where they were.
    if (MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert)) {
        Grava();
        MainTable->Edit();
    }
    // A batch takes over before any single-title check, because NovoBoletoLote() repeats these
    // checks for each row and reports them differently.
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        NovoBoletoLote();
        return;
    }
    // From here the order is invoice situation, receipts, value instructions and then the
    // account's approval. The first refusal ends the action before the dialog is built.
    const QVariant chave = campo("CHAVE");
    VerificaSituacaoNota(chave);
    if (possuiRecebimento()) {
        informa(kPossuiRecebimento);
        return;
    }
    if (possuiInstrucaoValor()) {
        informa(kValorModificado);
        return;
    }
    if (!homologado(true))
        return;
    Q_ParametrosVenda->Close();
    Q_ParametrosVenda->ParamByName(QStringLiteral("codigo_empresa")).setValue(campo("CODIGO_EMPRESA"));
    Q_ParametrosVenda->Open();
    // The choice of document value is offered only if the company has a parameter row with the
    // flag equal to 1; a missing row counts as no.
    const bool opcaoValor = !Q_ParametrosVenda->IsEmpty()
                            && Q_ParametrosVenda->FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).AsInteger() == 1;
    TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(this);
    dialogo.setSequencialTitulo(chave.toDouble());
    dialogo.habilitaOpcaoValorDocumento(opcaoValor);
    dialogo.ShowModal();
    // Called for its side effect: it reloads the boleto list so that the new one appears.
    if (dialogo.getNovoBoletoGerado())
        possuiBoleto();
}

// Walks the register's rows and issues a boleto for each one that is marked and has none yet. Most
// refusals are recorded against the title and the run goes on, but a receipt or a modified value
// stops the whole run. The first title to pass the checks shows the dialog, and later ones reuse
// its choices when EscolhasLote is set.
void TF_Titulo_Receber_Novo_Detalhe::NovoBoletoLote()
{
    Query& q = *MainTable;
    const int boletosNovos = BoletosNovosLote ? BoletosNovosLote() : 0;
    // The cursor moves through the whole dataset, so the bound controls are detached meanwhile.
    // Both the normal end and the outer handler attach them again; any new exit must do the same.
    q.DisableControls();
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> dialogo;
    // A fresh dialog carries the choices of the run on: the one shown first stays the only one shown.
    const auto novoDialogo = [&] {
        // The flag is read before the dialog is constructed and written back afterwards, so
        // building a replacement cannot make the run forget that the user has already chosen.
        const bool mostrou = vMostrouTelaImpressaoBoleto;
        dialogo = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
        vMostrouTelaImpressaoBoleto = mostrou;
    };
    const auto inconsistencia = [&](const QString& mensagem) {
        if (InsereInconsistenciaLote)
            InsereInconsistenciaLote(mensagem, campo("CHAVE").toDouble());
    };
    try {
        novoDialogo();
        for (q.First(); !q.Eof(); q.Next()) {
            // A row with CHECK 1 and QTDE_BOLETOS 0 is handled. CHECK 1 with QTDE_BOLETOS 2 is
            // skipped without an entry, as is any unmarked row.
            if (q.FieldByName(QStringLiteral("CHECK")).AsInteger() != 1
                || q.FieldByName(QStringLiteral("QTDE_BOLETOS")).AsInteger() != 0)
                continue;
            const QVariant chave = campo("CHAVE");
            {
                Query apaga(&DataBase());
                apaga.SQL.setText(s(kSqlApagaInconsistencias));
                apaga.ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(chave);
                apaga.ExecSQL();
            }
            if (campo("TIPO_COBRANCA").toString() != QLatin1String("CO")) {
                inconsistencia(kEspecieNaoCobranca);
                continue;
            }
            if (!campo("DATA_BAIXA").isNull()) {
                inconsistencia(kLiquidado);
                continue;
            }
            // Failures from here on are collected instead of leaving at once, so one title can
            // receive both an invoice entry and an account entry in the same run.
            bool falhou = false;
            try {
                VerificaSituacaoNota(chave);
            } catch (...) {
                inconsistencia(exceptionMessage(std::current_exception()));
                falhou = true;
            }
            // Unlike the checks around it, this one throws out of the loop: the titles after this
            // one are not processed, while work done for earlier rows is not undone here. The same
            // goes for a modified value below.
            if (possuiRecebimento()) {
                dialogo.reset();
                throw KorvaError(kPossuiRecebimento);
            }
            if (possuiInstrucaoValor()) {
                dialogo.reset();
                throw KorvaError(kValorModificado);
            }
            // The title's own account is required even if a corresponding account is filled in.
            // Without it the approval is not checked, and vErroHomologacao goes to false to tell
            // this refusal from a missing approval.
            if (numeroDe(campo("SEQUENCIAL_CONTA_CORRENTE")) <= 0) {
                inconsistencia(QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!"));
                falhou = true;
                vErroHomologacao = false;
            } else if (!homologado(false)) {
                vErroHomologacao = true;
                // The message needs the account number people know, so it is looked up from the
                // account's key. The collection kind is padded to five digits, so 12 appears as
                // 00012.
                const QString conta = BuscaValor(QStringLiteral("KORVA_FIN.CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"),
                                                 QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), {},
                                                 campo("SEQUENCIAL_CONTA_CORRENTE"))
                                          .toString();
                inconsistencia(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" ") + conta
                               + QStringLiteral(" \", espécie de cobrança ")
                               + QStringLiteral("%1").arg(qint64(numeroDe(campo("ID_ESPECIE_COBRANCA"))), 5, 10, QLatin1Char('0'))
                               + QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o "
                                                "administrador do sistema!"));
                falhou = true;
            }
            // Skips the issuing once all the entries for this title have been recorded.
            if (falhou)
                continue;
            try {
                // An earlier title may have failed and dropped the dialog, in which case a fresh
                // one is built here.
                if (!dialogo)
                    novoDialogo();
                dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
                dialogo->setSequencialTitulo(chave.toDouble());
                // Both conditions are needed: without the EscolhasLote callback there is nothing
                // to copy, so the dialog is shown again for each title.
                if (vMostrouTelaImpressaoBoleto && EscolhasLote) {
                    const EscolhasBoleto e = EscolhasLote();
                    dialogo->edtDataBase->setDate(e.dataBase);
                    dialogo->mmJustificativa->setPlainText(e.justificativa);
                    dialogo->rdgValorDocumento->setItemIndex(e.valorDocumento);
                    // The handlers themselves, so that a refusal reaches this loop.
                    if (e.imprimeVisualiza == QLatin1String("I"))
                        dialogo->B_ImprimeClick(dialogo->B_Imprime);
                    else if (e.imprimeVisualiza == QLatin1String("V"))
                        dialogo->B_VisualizaClick(dialogo->B_Visualiza);
                    dialogo->B_Sair->Click();
                } else {
                    // Set before the dialog opens, so even if this first title fails, the
                    // following ones do not ask again when the choices can be read.
                    vMostrouTelaImpressaoBoleto = true;
                    dialogo->HabilitaDesabilitaComponentes(boletosNovos > 0);
                    dialogo->ShowModal();
                }
            } catch (const SilentAbort&) {
                // Refused with its message shown already. Decided: the failed dialog goes; the next
                // title gets a fresh one.
                dialogo.reset();
            } catch (...) {
                // Any other failure belongs to this title alone: its text is recorded and the loop
                // goes on with a new dialog.
                inconsistencia(exceptionMessage(std::current_exception()));
                dialogo.reset();
            }
        }
    } catch (...) {
        // The dialog goes before the controls are attached again, and the error then travels on to
        // the caller.
        dialogo.reset();
        q.EnableControls();
        throw;
    }
    dialogo.reset();
    q.EnableControls();
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick()
{
    // Cleared first because the offer to generate calls btnNovoBoletoClick(), which would
    // otherwise start the batch instead of handling this one title.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (!possuiBoleto()) {
        if (MessageDlg(kSemBoleto, DialogKind::Warning, {DialogButton::Yes, DialogButton::No}) == DialogButton::Yes)
            btnNovoBoletoClick();
        return;
    }
    VerificaSituacaoNota(campo("CHAVE"));
    // The engine has a flag of its own with the same name, so it is cleared separately.
    // ImprimeBoletoGerado() works from a boleto that already exists, which the check above has
    // made sure of.
    TF_eDocImpressaoBoleto motor(this);
    motor.ImpressaoBoletoPelaTelaTituloReceber = false;
    motor.Empresa = numeroDe(campo("CODIGO_EMPRESA"));
    motor.ImprimeBoletoGerado(campo("CHAVE").toDouble(), true);
}

// The counterpart of btnSubstituirBoletoClick(): both need an issued boleto and a title that did
// not itself come from a conversion, but a complement requires receipts where a substitute forbids
// them.
void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick()
{
    if (!possuiBoleto()) {
        informa(kSemComplemento);
        return;
    }
    VerificaSituacaoNota(campo("CHAVE"));
    if (origemBoletoConvertido()) {
        MessageDlg(QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um "
                                  "Boleto Substituto ou Complementar! "),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    if (!possuiRecebimento()) {
        informa(QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor "
                               "utilize a opção Substituir!"));
        return;
    }
    // The title must have been withdrawn from the bank and still have a positive updated value.
    // The notice after it names both reasons because this one test does not tell them apart.
    if (retiradaBanco() == 1 && numeroDe(campo("VALOR_ATUALIZADO")) > 0) {
        abreComplementar(QStringLiteral("C"));
        return;
    }
    informa(QStringLiteral("Operação não permitida! O título não possui a instrução (") + instrucaoCancelamento()
            + QStringLiteral(") de retirada do banco, ou já está baixado. Por favor verifique!"));
}

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick()
{
    if (!possuiBoleto()) {
        informa(kSemComplemento);
        return;
    }
    VerificaSituacaoNota(campo("CHAVE"));
    if (origemBoletoConvertido()) {
        MessageDlg(QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um "
                                  "Boleto Substituto ou Complementar! "),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // A title with receipts is sent to the complementary action, whose own check in turn sends
    // titles without receipts here.
    if (possuiRecebimento()) {
        informa(kPossuiRecebimento);
        return;
    }
    const int retirada = retiradaBanco();
    const double atualizado = numeroDe(campo("VALOR_ATUALIZADO"));
    // With a withdrawal of 1, an updated value of 150 opens the dialog, while 0 leads to the
    // notice that the title is already settled. With a withdrawal of 0, the notice about the
    // missing instruction appears whatever the value.
    if (retirada == 1 && atualizado > 0) {
        abreComplementar(QStringLiteral("S"));
        return;
    }
    if (retirada != 0 && atualizado == 0)
        informa(QStringLiteral("Operação não permitida porque o título já foi baixado. Por favor verifique!"));
    else if (retirada == 0)
        informa(QStringLiteral("Operação não permitida! O título não possui a instrução (") + instrucaoCancelamento()
                + QStringLiteral(") de retirada do banco. Por favor verifique!"));
}

bool TF_Titulo_Receber_Novo_Detalhe::origemBoletoConvertido()
{
    Q_VerficaConversao->Close();
    Q_VerficaConversao->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE"));
    Q_VerficaConversao->Open();
    return !Q_VerficaConversao->IsEmpty();
}

// No row counts as 0, the same as no withdrawal. The callers go ahead only on exactly 1.
int TF_Titulo_Receber_Novo_Detalhe::retiradaBanco()
{
    Q_RetiradaBanco->Close();
    Q_RetiradaBanco->ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(campo("CHAVE"));
    Q_RetiradaBanco->Open();
    return Q_RetiradaBanco->IsEmpty() ? 0 : Q_RetiradaBanco->Fields(0).AsInteger();
}

// Supplies the instruction code for the refusal messages and is empty when the company has no
// parameter row. It reopens Q_ParametrosVenda, the query btnNovoBoletoClick() also uses, so no
// caller should count on an earlier row in it.
QString TF_Titulo_Receber_Novo_Detalhe::instrucaoCancelamento()
{
    Q_ParametrosVenda->Close();
    Q_ParametrosVenda->ParamByName(QStringLiteral("codigo_empresa")).setValue(campo("CODIGO_EMPRESA"));
    Q_ParametrosVenda->Open();
    return Q_ParametrosVenda->IsEmpty() ? QString()
                                        : Q_ParametrosVenda->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO")).AsString();
}

// The process is S for a substitute or C for a complement; it is handed to the dialog and also
// decides how a failure is treated here.
void TF_Titulo_Receber_Novo_Detalhe::abreComplementar(const QString& processo)
{
    // Field values can be set only in edit or insert state, hence the test. The open value is
    // calculated by the database package for this key, not from the figures on screen, so it takes
    // in what the dialog has stored.
    const auto atualiza = [this] {
        if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
            MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("VALOR_ABERTO"))
            .setValue(BuscaValor(QStringLiteral("KORVA_FIN.TITULO_RECEBER"),
                                 QStringLiteral("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(Sequencial_Titulo_Receber)"),
                                 QStringLiteral("Sequencial_Titulo_Receber"), {}, campo("CHAVE")));
        FormShow_Titulo();
    };
    {
        TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar dialogo(this);
        dialogo.v_origem_processo = processo;
        if (processo == QLatin1String("S"))
            dialogo.setCaption(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
        // If the substitute dialog throws, the title is still refreshed before the error goes on.
        // For a complement the error leaves at once, without the refresh.
        if (processo == QLatin1String("S")) {
            try {
                dialogo.ShowModal();
            } catch (...) {
                atualiza();
                throw;
            }
        } else {
            dialogo.ShowModal();
        }
    }
    // Runs after the block has destroyed the dialog, and also when the user closed it without
    // issuing anything.
    atualiza();
}

// Prints the boleto through a title that exists just for the printing: the database block
// generates it, the engine prints it, and then it is deleted and the item's reference cleared, all
// within one transaction.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick()
{
    Query& item = *Q_BoletoSerasa;
    if (item.IsEmpty())
        return;
    // The batch sent counts as still open only when both the closing date and the closing user are
    // null; either one being filled is enough to go on.
    if (item.FieldByName(QStringLiteral("DATA_FECHAMENTO")).IsNull()
        && item.FieldByName(QStringLiteral("USUARIO_FECHAMENTO")).IsNull()) {
        MessageDlg(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa ")
                       + item.FieldByName(QStringLiteral("NUMERO_REMESSA")).AsString()
                       + QStringLiteral(" ainda não foi fechada. Por favor, verifique!"),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // Key and base date are copied now because the item query is closed and reopened below, which
    // loses the current row.
    const QVariant idItem = item.FieldByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).Value();
    const QDate dataBase = item.FieldByName(QStringLiteral("DATA_BASE")).AsDateTime().date();
    Database& db = DataBase();
    // If a transaction is already running, this method joins it and leaves commit and rollback to
    // whoever started it.
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        {
            Query bloco(&db);
            bloco.SQL.setText(QString::fromLatin1(kSqlGeraBoletoPefin));
            bloco.ParamByName(QStringLiteral("p_id_serasa_pefin_item")).setValue(idItem);
            bloco.ExecSQL();
        }
        // Reopening brings in the generated title's key written by the block, and Locate returns
        // to the same item, since a reopened query starts at its first row.
        item.Close();
        item.Open();
        item.Locate(QStringLiteral("ID_SERASA_PEFIN_ITEM"), idItem);
        const QVariant gerado = item.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_GERADO")).Value();
        // List 10 is emptied first so that it holds just the generated title; the GerarBoleto()
        // call below receives no title key among its arguments.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, gerado);
        {
            TF_eDocImpressaoBoleto motor(this);
            motor.ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
            motor.ID_SERASA_PEFIN_ITEM = idItem.toDouble();
            motor.Imprimir = 0;
            motor.Empresa = numeroDe(campo("CODIGO_EMPRESA"));
            motor.GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, dataBase, QString(), true, true, false);
        }
        // The title has served its purpose once the engine is done, so it is removed before the
        // commit and never remains as a real receivable.
        Query apaga(&db);
        apaga.SQL.setText(
            QStringLiteral(" delete from korva_fin.titulo_receber where sequencial_titulo_receber = :sequencial_titulo_gerado "));
        apaga.ParamByName(QStringLiteral("sequencial_titulo_gerado")).setValue(gerado);
        apaga.ExecSQL();
        // Without this the item would keep pointing to the title just deleted.
        Query limpa(&db);
        limpa.SQL.setText(QStringLiteral(" update korva_fin.serasa_pefin_item set sequencial_titulo_gerado = null where "
                                         "id_serasa_pefin_item = :id_serasa_pefin_item "));
        limpa.ParamByName(QStringLiteral("id_serasa_pefin_item")).setValue(idItem);
        limpa.ExecSQL();
        // Cached changes are sent inside the transaction, while CommitUpdates() clears the cache
        // after the commit. In the other order a failed commit would find the cache already empty.
        item.ApplyUpdates();
        if (propria)
            db.Commit();
    } catch (...) {
        // Rolls back just a transaction started here, and only if it is still open. The item's
        // cached changes are then discarded so that they are not sent later.
        if (propria && db.InTransaction())
            db.Rollback();
        item.CancelUpdates();
        item.CommitUpdates();
        throw;
    }
    item.CommitUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick()
{
    if (!possuiBoleto()) {
        // Accepting the offer generates a boleto and ends the action; the user has to click again
        // to send it.
        if (MessageDlg(kSemBoleto, DialogKind::Warning, {DialogButton::Yes, DialogButton::No}) == DialogButton::Yes)
            btnNovoBoletoClick();
        return;
    }
    if (MessageDlg(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"), DialogKind::Confirmation,
                   {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // The newest boleto comes first in the list.
    Query& boletos = *qryTituloReceberBoleto;
    boletos.First();
    // The boleto is written to a folder of this e-mail's own in the private temporary folder, under its
    // stored name cut to a bare name; the folder goes when the composer has been closed.
    QTemporaryDir pasta(QDir(PastaTemporariaPrivada()).filePath(QStringLiteral("envio-XXXXXX")));
    if (!pasta.isValid())
        throw KorvaError(QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(pasta.errorString()));
    QString caminho;
    {
        // The inner block closes the file before its size is read and it is attached.
        const std::unique_ptr<QFile> arquivo =
            CriaArquivoNovo(pasta.path(), boletos.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed());
        const QByteArray pdf = boletos.FieldByName(QStringLiteral("BOLETO_IMPRESSO")).AsBlob();
        // A short write or a failed flush, as on a full disk, stops the action before a truncated
        // boleto can be attached.
        if (arquivo->write(pdf) != pdf.size() || !arquivo->flush())
            throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo->fileName()));
        caminho = arquivo->fileName();
    }
    // The name is taken from the file actually created, so the attachment and the LISTA_ANEXO tag
    // agree with it.
    const QString nome = QFileInfo(caminho).fileName();
    TF_Notify notify(this);
    // The list below stores a pointer to this object, so it must stay alive until the composer
    // closes.
    TEntidade entidade;
    entidade.idEntidade = campo("ID_ENTIDADE");
    const auto tag = [&](const char* nomeTag, const QVariant& valor) {
        // Dates as the user reads them.
        QVariant texto = valor.isNull() ? QVariant(QString()) : valor;
        if (valor.typeId() == QMetaType::QDateTime)
            texto = valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        else if (valor.typeId() == QMetaType::QDate)
            texto = valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        entidade.adicionarTag(QString::fromLatin1(nomeTag), texto);
    };
    tag("<EMPRESA_CNPJ>", campo("EMPRESA_CNPJ"));
    tag("<EMPRESA_RAZAO_SOCIAL>", campo("EMPRESA_RAZAO_SOCIAL"));
    tag("<EMPRESA_ENDERECO>", campo("EMPRESA_ENDERECO"));
    tag("<EMPRESA_CEP>", campo("EMPRESA_CEP"));
    tag("<EMPRESA_UF>", campo("EMPRESA_UF"));
    tag("<EMPRESA_CIDADE>", campo("EMPRESA_CIDADE"));
    tag("<LISTA_ANEXO>", nome);
    tag("<CLIENTE_CNPJ>", campo("CLIENTE_CNPJ"));
    tag("<CLIENTE_RAZAO_SOCIAL>", campo("RAZAO_SOCIAL_CLIENTE"));
    // These tags have no value for a single title but are registered empty, so that each has an
    // entry if a template uses it.
    for (const char* vazia : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>",
                              "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        tag(vazia, QString());
    tag("<RAZAO_SOCIAL_REPRESENTANTE>", campo("RAZAO_SOCIAL_REPRESENTANTE"));
    tag("<TITULO_NUMERO_NOTA>", campo("NOTA_SAIDA"));
    tag("<TITULO_DATA_VENCIMENTO>", campo("DATA_VENCIMENTO"));
    TListaEntidades lista;
    lista.emplace_back(entidade.idEntidade.toString(), &entidade);
    notify.gerenciarNotificacoes(1, QStringLiteral("KORVA_VEN.ENTIDADE"), lista, numeroDe(campo("CODIGO_EMPRESA")), true);
    TAnexo anexo;
    anexo.caminhoArquivo = caminho;
    anexo.nomeArquivo = nome;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    // The visible list gets a row only when the attachment was accepted, which keeps it in step
    // with what will be sent.
    if (notify.adicionarAnexo(anexo, 0))
        new QTreeWidgetItem(notify.lvAnexos, {nome, anexo.tamanhoArquivo.toString()});
    Q_Parametro->Close();
    Q_Parametro->ParamByName(QStringLiteral("codigo_empresa")).setValue(campo("CODIGO_EMPRESA"));
    Q_Parametro->Open();
    // Subject and message are filled in only for companies with the option equal to 1; otherwise
    // this method leaves them as they are. The text must also belong to notification process 1,
    // the same number passed to gerenciarNotificacoes().
    if (!Q_Parametro->IsEmpty() && Q_Parametro->FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO")).AsInteger() == 1) {
        const QVariant texto = Q_Parametro->FieldByName(QStringLiteral("ID_AUTO_TEXTO")).Value();
        const QString condicao = QStringLiteral("id_processo_notificacao = ") + QString::number(1);
        notify.edtAssunto->setText(
            BuscaValor(QStringLiteral("korva.auto_texto"), QStringLiteral("assunto"), QStringLiteral("id_auto_texto"), condicao, texto)
                .toString());
        notify.meMensagens->appendPlainText(
            BuscaValor(QStringLiteral("korva.auto_texto"), QStringLiteral("mensagem"), QStringLiteral("id_auto_texto"), condicao, texto)
                .toString());
    }
    // The call blocks until the composer closes, so the temporary folder and the entity outlive
    // its use of them; making it non-modal would remove the attachment too early.
    notify.ShowModal();
}
