/*
 * Collects data base, value option and justification for one title and turns a button click into a
 * viewed, printed or e-mailed boleto. The constructor builds the inputs and the queries, whose
 * BeforeOpen handlers read the inputs at each opening; setSequencialTitulo has to come before
 * FormShow and the buttons, since the queries select by that title. ImprimeVisualiza checks the
 * inputs, hands them to the title register's windows and follows the account's remittance type to
 * the service client or the engine. NovoBoletoGerado links the buttons: once the engine has
 * generated a boleto, later clicks reuse it, except in a batch, where viewing and printing start
 * anew.
 */
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "boleto-issuing/ClienteWSBoleto.h"
#include "boleto-issuing/JanelasTituloReceber.h"
#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "boleto-issuing/WSBoletoSql.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Reaches the parameters through the title's own company, so the title number is the only input.
// FormShow decides from the result whether the e-mail button is offered.
constexpr auto kSqlParametrosFinanceiro = R"(SELECT P.ENVIAR_EMAIL_BOLETO
  FROM KORVA_FIN.PARAMETROS P, KORVA_FIN.TITULO_RECEBER T
 WHERE P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
   AND T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber)";

// The join drops a title without a current account; TipoRemessaTitulo then answers an empty text
// and the title takes the engine's path.
constexpr auto kSqlTipoRemessa = R"(SELECT C.TIPO_REMESSA, C.NOME_CONTA NOME, C.NUMERO_CONTA
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.TITULO_RECEBER T
 WHERE C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
   AND T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)";

const QString kAvisoDataBase = u"ATENÇÃO: É necessário informar a Data Base. Por favor verifique."_s;

const QColor kCorJanela = Qt::white;
const QColor kCorBotao(0xF0, 0xF0, 0xF0);

// Works on a copy of the control's palette and replaces just the Base role, so its other colours
// stay as they were.
void pinta(QWidget* controle, const QColor& cor)
{
    QPalette p = controle->palette();
    p.setColor(QPalette::Base, cor);
    controle->setPalette(p);
}

// Read once by each dialog, in FormCreate: a factory set later does not change the engine of a
// dialog that already exists.
TF_Titulo_Receber_Novo_Detalhe_Boleto::FabricaMotor& fabricaMotor()
{
    static TF_Titulo_Receber_Novo_Detalhe_Boleto::FabricaMotor fabrica;
    return fabrica;
}

} // namespace

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setFabricaMotorParaTeste(FabricaMotor fabrica)
{
    fabricaMotor() = std::move(fabrica);
}

// CreateControls has to run first, because FormCreate saves the statement of a query created
// there.
TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* parent) : TF_Print_Form5(parent)
{
    CreateControls();
    FormCreate();
}

// Defined here and not in the header, where Query is only declared: destroying the unique_ptr list
// needs the complete type.
TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() = default;

void TF_Titulo_Receber_Novo_Detalhe_Boleto::CreateControls()
{
    setObjectName(u"F_Titulo_Receber_Novo_Detalhe_Boleto"_s);
    setCaption(u"Impressão Boleto"_s);
    B_Envia->show();

    // The inputs sit at their own places on a panel under the tool bar.
    Panel1 = new Panel(this);
    Panel1->setFixedSize(400, 240);
    optionsLayout()->addWidget(Panel1);
    Label1 = new QLabel(u"Data Base"_s, Panel1);
    Label1->setGeometry(12, 8, 120, 16);
    edtDataBase = new DateEdit(Panel1);
    edtDataBase->setGeometry(12, 26, 110, 22);

    rdgValorDocumento = new RadioGroup(u"Valor Documento"_s, Panel1);
    rdgValorDocumento->setItems({u"Valor Original"_s, u"Valor Em Aberto"_s, u"Valor Atualizado"_s});
    rdgValorDocumento->setGeometry(150, 4, 238, 86);
    rdgValorDocumento->setItemIndex(0);
    connect(rdgValorDocumento, &RadioGroup::itemClicked, this, guarded([this] { rdgValorDocumentoClick(); }));

    Label2 = new QLabel(u"Justificativa"_s, Panel1);
    Label2->setGeometry(12, 96, 120, 16);
    mmJustificativa = new QPlainTextEdit(Panel1);
    mmJustificativa->setGeometry(12, 114, 376, 116);
    // Tab moves on to the next control instead of entering a tab character into the justification.
    mmJustificativa->setTabChangesFocus(true);
    Label1->setBuddy(edtDataBase);
    Label2->setBuddy(mmJustificativa);

    // m_consultas owns the queries and the members are plain pointers to them. Growing the vector
    // moves the unique_ptrs but not the queries, so pointers handed out earlier stay valid.
    const auto cria = [this](const QString& sql) {
        m_consultas.push_back(std::make_unique<Query>(&::DataBase()));
        m_consultas.back()->SQL.setText(sql);
        return m_consultas.back().get();
    };
    qryParametrosFinanceiro = cria(QString::fromUtf8(kSqlParametrosFinanceiro));
    Q_ParametrosPlugBoleto = cria(QString());
    SqlWSBoleto::PreparaBoletoTitulo(*Q_ParametrosPlugBoleto, false);
    Q_Obs_Banco = cria(SqlWSBoleto::ObservacaoBanco());
    Q_SolicitaPlugBoleto = cria(QString::fromUtf8(SqlWSBoleto::kIdsTitulo));
    // Binding at opening time means that every reopening takes the date, option and title as they
    // are at that moment, also after RestauraSQLPlugBoleto has set the statement text again.
    Q_ParametrosPlugBoleto->BeforeOpen = [this](DataSet&) {
        Q_ParametrosPlugBoleto->ParamByName(u"DATA_BASE"_s).setAsDate(DataBaseInformada());
        Q_ParametrosPlugBoleto->ParamByName(u"OPCAO_VALOR"_s).setAsInteger(rdgValorDocumento->ItemIndex());
        Q_ParametrosPlugBoleto->ParamByName(u"TITULO_RECEBER"_s).setAsFloat(SequencialTitulo);
    };
    Q_SolicitaPlugBoleto->BeforeOpen = [this](DataSet&) {
        Q_SolicitaPlugBoleto->ParamByName(u"TITULO_RECEBER"_s).setAsFloat(SequencialTitulo);
    };
    // Bank and account come from the current row of Q_ParametrosPlugBoleto, which therefore has to
    // be open before this query is.
    Q_Obs_Banco->BeforeOpen = [this](DataSet&) {
        Q_Obs_Banco->ParamByName(u"BANCO"_s).setValue(Q_ParametrosPlugBoleto->FieldByName(u"CODIGO_BANCO"_s).Value());
        Q_Obs_Banco->ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s)
            .setValue(Q_ParametrosPlugBoleto->FieldByName(u"SEQ_CONTA_CORRENTE_DEFAULT"_s).Value());
    };

    // Only the e-mail button is wired here; view and print arrive through the overridden
    // B_VisualizaClick and B_ImprimeClick.
    connect(B_Envia, &SpeedButton::clicked, this, guarded([this] { B_EnviaClick(); }));
}

// Resets the state of the dialog and gives it its engine, with the dialog as parent. The
// register's windows may be absent, hence the null check here and in the other methods.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate()
{
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (JanelasTituloReceber* janelas = janelasTituloReceber())
        janelas->setVMostrouTelaImpressaoBoleto(false);
    eDocImpressaoBoleto = fabricaMotor() ? fabricaMotor()(this) : new TF_eDocImpressaoBoleto(this);
    // Kept as the reference text that RestauraSQLPlugBoleto puts back, so it has to be taken after
    // PreparaBoletoTitulo has worked on the query.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQL.Text();
}

// Clearing key 10 before the insert removes a title set earlier. The stored number is also what
// the queries of this dialog bind.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo)
{
    SequencialTitulo = vSequencialTitulo;
    LimpaClausulaIn(10);
    InsereClausulaIn(10, vSequencialTitulo);
}

// True pins the value option to the original value and empties the data base; false brings back
// today's date and a free choice. The true branch leaves the read-only flag alone, so a date that
// was editable still has to be filled in before viewing or printing.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar)
{
    if (habilitar) {
        // The data base stays editable by mouse; the checks of view and print still apply to it.
        edtDataBase->clear();
        pinta(edtDataBase, kCorBotao);
        edtDataBase->setFocusPolicy(Qt::ClickFocus);
        rdgValorDocumento->setItemIndex(0);
        rdgValorDocumento->setEnabled(false);
    } else {
        edtDataBase->setDate(DataHoraServidor().date());
        edtDataBase->setReadOnly(false);
        pinta(edtDataBase, kCorJanela);
        edtDataBase->setFocusPolicy(Qt::StrongFocus);
        rdgValorDocumento->setItemIndex(0);
        rdgValorDocumento->setEnabled(true);
    }
}

// False empties and locks all inputs. The read-only date is also the signal by which
// ImprimeVisualiza skips its checks of date and justification, whereas B_EnviaClick still asks for
// both when it has to generate.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar)
{
    if (habilitar)
        edtDataBase->setDate(DataHoraServidor().date());
    else
        edtDataBase->clear();
    edtDataBase->setReadOnly(!habilitar);
    pinta(edtDataBase, habilitar ? kCorJanela : kCorBotao);
    edtDataBase->setFocusPolicy(habilitar ? Qt::StrongFocus : Qt::NoFocus);
    rdgValorDocumento->setItemIndex(0);
    rdgValorDocumento->setEnabled(habilitar);
    mmJustificativa->setEnabled(habilitar);
    pinta(mmJustificativa, habilitar ? kCorJanela : kCorBotao);
}

// Starts each showing with today's server date, no justification and the original value. A date
// that a caller set or cleared before the showing is replaced here, while read-only and enabled
// states are kept.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow()
{
    // 1.
    edtDataBase->setDate(DataHoraServidor().date());
    mmJustificativa->clear();
    rdgValorDocumento->setItemIndex(0);
    // 2.
    qryParametrosFinanceiro->Close();
    qryParametrosFinanceiro->ParamByName(u"sequencial_titulo_receber"_s).setAsFloat(SequencialTitulo);
    qryParametrosFinanceiro->Open();
    // No parameter row counts like a value other than 1. The button is disabled as well as hidden
    // because B_EnviaClick tests isEnabled, which also stops a direct call.
    if (qryParametrosFinanceiro->IsEmpty()
        || qryParametrosFinanceiro->FieldByName(u"ENVIAR_EMAIL_BOLETO"_s).AsInteger() != 1) {
        B_Envia->setEnabled(false);
        B_Envia->hide();
    }
    // 3. Packed from the left, each button where the previous one ends.
    int esquerda = 0;
    for (QWidget* controle : {static_cast<QWidget*>(B_Visualiza), static_cast<QWidget*>(B_Imprime),
                              static_cast<QWidget*>(B_Envia), static_cast<QWidget*>(ToolButton1),
                              static_cast<QWidget*>(B_Sair)}) {
        // isHidden looks at the button's own state; isVisible would also be false while the window
        // itself is not on screen yet. With example widths of 60, 60, a hidden button, 10 and 60,
        // the last two land at 120 and 130.
        if (controle->isHidden())
            continue;
        controle->move(esquerda, 0);
        esquerda += controle->width();
    }
    ToolBar1->arrange();
}

// For the updated value (item 2) it proposes the later of today and the original due date: on the
// 10th, a title due on the 20th gets the 20th and one due on the 1st gets the 10th. Without a due
// date or register window it is today. The other options leave the date untouched.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick()
{
    if (rdgValorDocumento->ItemIndex() != 2)
        return;
    const QDate hoje = DataHoraServidor().date();
    const JanelasTituloReceber* janelas = janelasTituloReceber();
    const QDate vencimento =
        janelas ? janelas->TituloAtual(u"DATA_VENCIMENTO_ORIGINAL"_s).toDate() : QDate();
    edtDataBase->setDate(vencimento.isValid() && vencimento >= hoje ? vencimento : hoje);
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::DataBaseInformada() const
{
    return edtDataBase->Date();
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto::Justificativa() const
{
    return mmJustificativa->toPlainText();
}

// Enforces for item 2 the same lower limit that rdgValorDocumentoClick proposes: the due date
// while it is today or later, otherwise today. The limit itself is accepted. An empty date
// compares as earlier than any valid one and is refused.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase()
{
    if (rdgValorDocumento->ItemIndex() != 2)
        return;
    const QDate hoje = DataHoraServidor().date();
    const JanelasTituloReceber* janelas = janelasTituloReceber();
    const QDate vencimento =
        janelas ? janelas->TituloAtual(u"DATA_VENCIMENTO_ORIGINAL"_s).toDate() : QDate();
    const QDate base = DataBaseInformada();
    if (vencimento.isValid() && vencimento >= hoje) {
        if (base < vencimento) {
            MessageDlg(u"A Data Base não pode ser menor que a data de vencimento!"_s, DialogKind::Information,
                       {DialogButton::Ok});
            Abort();
        }
    } else if (base < hoje) {
        MessageDlg(u"A Data Base não pode ser menor que a data corrente!"_s, DialogKind::Information,
                   {DialogButton::Ok});
        Abort();
    }
}

// An empty result, for a title without an account row, is neither "PM" nor "PA", so the caller
// goes on to the engine.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo()
{
    Query q(&::DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlTipoRemessa));
    q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(SequencialTitulo);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(u"TIPO_REMESSA"_s).AsString();
}

// The parameter query is opened first because the BeforeOpen of Q_Obs_Banco reads its row. Closing
// before opening forces both to run again with the current inputs.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ReabreConsultasPlugBoleto()
{
    Q_ParametrosPlugBoleto->Close();
    Q_ParametrosPlugBoleto->Open();
    Q_Obs_Banco->Close();
    Q_Obs_Banco->Open();
}

// Closes, sets the text saved by FormCreate and opens again, which also rereads the title's rows
// from the database.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::RestauraSQLPlugBoleto()
{
    Q_ParametrosPlugBoleto->Close();
    Q_ParametrosPlugBoleto->SQL.setText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumeroTitulo(double titulo)
{
    // The engine's routine: it joins a transaction the caller holds open and commits only its own. A
    // failure is ignored; the registration then reports what the service answers.
    try {
        GeraNossoNumeroTituloReceber(titulo);
    } catch (const std::exception&) {
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(QObject*)
{
    ImprimeVisualiza(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(QObject*)
{
    ImprimeVisualiza(false);
}

// Shared body of view and print. The flag travels as "V" or "I" to the register and the engine, as
// 0 or 1 in Imprimir, and as "Open" or "Print" to the service client. A failure ends in a message
// outside a batch and in a recorded inconsistency within one.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ImprimeVisualiza(bool visualiza)
{
    const bool lote = ImpressaoBoletoPelaTelaTituloReceber;
    JanelasTituloReceber* janelas = janelasTituloReceber();
    // 1. In a batch every click generates anew.
    eDocImpressaoBoleto->ImpressaoBoletoPelaTelaTituloReceber = lote;
    if (lote)
        NovoBoletoGerado = false;
    // 2.
    if (!edtDataBase->isReadOnly()) {
        // One warning at most: a missing date hides a short justification. Nine characters are
        // refused, ten pass.
        QString aviso;
        if (!DataBaseInformada().isValid())
            aviso = kAvisoDataBase;
        else if (Justificativa().size() < 10)
            aviso = u"ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."_s;
        if (!aviso.isEmpty()) {
            // In a batch the click ends with a plain return after the message, not with the
            // exception that Abort raises.
            MessageDlg(aviso, DialogKind::Warning, {DialogButton::Ok});
            if (lote)
                return;
            Abort();
        }
    }
    // 3.
    if (janelas) {
        janelas->setImprimeVisualiza(visualiza ? u"V"_s : u"I"_s);
        janelas->setImpressaoBoletoDataBase(DataBaseInformada());
        janelas->setImpressaoBoletoJustificativa(Justificativa());
        janelas->setImpressaoBoletoValorDocumento(rdgValorDocumento->ItemIndex());
    }
    eDocImpressaoBoleto->Imprimir = visualiza ? 0 : 1;
    // 4.
    try {
        // Runs before anything is numbered or registered, so a refused date leaves the title as it
        // was.
        ValidaDataBase();
        const QString tipoRemessa = TipoRemessaTitulo();
        if (tipoRemessa == u"PM" || tipoRemessa == u"PA") {
            ReabreConsultasPlugBoleto();
            RestauraSQLPlugBoleto();
            // A title in another currency is registered in reais: without the data base's quotation it is
            // refused here, before its our-number is drawn.
            for (Q_ParametrosPlugBoleto->First(); !Q_ParametrosPlugBoleto->Eof(); Q_ParametrosPlugBoleto->Next())
                BoletoEmReaisWSBoleto(*Q_ParametrosPlugBoleto);
            // The loop above left the cursor past the last row; the number test below needs the
            // first one.
            Q_ParametrosPlugBoleto->First();
            const Field& nossoNumero = Q_ParametrosPlugBoleto->FieldByName(u"NUMERO_TITULO_BANCO"_s);
            // A null number or a lone "." counts as not numbered yet. The first row decides, and
            // numbers are then requested for all rows.
            if (nossoNumero.IsNull() || nossoNumero.AsString() == u".") {
                for (Q_ParametrosPlugBoleto->First(); !Q_ParametrosPlugBoleto->Eof(); Q_ParametrosPlugBoleto->Next())
                    GeraNossoNumeroTitulo(Q_ParametrosPlugBoleto->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat());
                // The new number is read from the database: without this reopening the
                // registration would still see the old rows.
                RestauraSQLPlugBoleto();
            }
            // The order matters: the title is registered, then the boleto is requested with date
            // and justification, and the last call opens or prints it.
            RegistraBoletosWSBoleto(*Q_ParametrosPlugBoleto, *Q_Obs_Banco, nullptr);
            Q_SolicitaPlugBoleto->Close();
            Q_SolicitaPlugBoleto->Open();
            ImprimeBoletoWSBoleto(*Q_SolicitaPlugBoleto, DataBaseInformada(), u"FINANCEIRO"_s, u"TITULOS_RECEBER"_s,
                                  Justificativa());
            ImprimeLoteWSBoleto(*Q_SolicitaPlugBoleto, visualiza ? u"Open"_s : u"Print"_s, nullptr);
            if (janelas)
                janelas->ReabreTituloReceberBoleto();
        } else if (NovoBoletoGerado) {
            // The engine already generated this title's boleto during this showing, so it is shown
            // again without a second generation.
            eDocImpressaoBoleto->ImprimeBoletoGerado(SequencialTitulo, visualiza);
        } else {
            // Viewing or printing sends nothing: the e-mail is the "&Envia" button's.
            NovoBoletoGerado = eDocImpressaoBoleto->GerarBoleto(u"M"_s, visualiza ? u"V"_s : u"I"_s,
                                                                 rdgValorDocumento->ItemIndex(), DataBaseInformada(),
                                                                 Justificativa(), true, false, false);
        }
        // The value option cannot change after the first issue.
        rdgValorDocumento->setEnabled(false);
        if (lote) {
            if (janelas)
                janelas->setVErroHomologacao(eDocImpressaoBoleto->VDivergenciaHomologacao);
            close();
        }
    } catch (const SilentAbort&) {
        // A message was shown already.
        throw;
    } catch (...) {
        // Catches every other kind of exception. Outside a batch the user sees the text and the
        // click is aborted; in a batch the text is stored against the title and the dialog closes
        // without raising anything.
        const QString mensagem = exceptionMessage(std::current_exception());
        if (!lote) {
            MessageDlg(mensagem, DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
        if (janelas) {
            janelas->setVErroHomologacao(eDocImpressaoBoleto->VDivergenciaHomologacao);
            janelas->InsereInconsistencia(mensagem, SequencialTitulo);
        }
        close();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick()
{
    if (!B_Envia->isEnabled())
        return;
    // Queues the e-mail for the title and reports the outcome. The failure text is a parameter
    // because a boleto generated earlier and one generated just now get different messages.
    const auto notifica = [this](const QString& falha) {
        if (eDocImpressaoBoleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            MessageDlg(u"Notificação de Envio de E-mail gerado com sucesso!"_s, DialogKind::Information,
                       {DialogButton::Ok});
        else
            MessageDlg(falha, DialogKind::Error, {DialogButton::Ok});
    };
    // 1. The boleto this dialog generated is sent without generating again.
    if (NovoBoletoGerado) {
        notifica(u"Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo "
                 "Financeiro está preenchido!"_s);
        return;
    }
    // 2. Checked also when the data base is read-only.
    if (!DataBaseInformada().isValid()) {
        MessageDlg(kAvisoDataBase, DialogKind::Warning, {DialogButton::Ok});
        Abort();
    }
    if (Justificativa().size() < 10) {
        MessageDlg(u"ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."_s,
                   DialogKind::Warning, {DialogButton::Ok});
        Abort();
    }
    // Generated only: neither the engine's own e-mail (the one below is the button's) nor its batch print.
    {
        const int faturamento = eDocImpressaoBoleto->Faturamento;
        eDocImpressaoBoleto->Faturamento = 1;
        // Puts the engine's Faturamento back even when GerarBoleto throws, so the value 1 does not
        // leak into a later view or print.
        struct Restaura
        {
            TF_eDocImpressaoBoleto* motor;
            int valor;
            ~Restaura() { motor->Faturamento = valor; }
        } restaura{eDocImpressaoBoleto, faturamento};
        NovoBoletoGerado = eDocImpressaoBoleto->GerarBoleto(u"M"_s, u"N"_s, rdgValorDocumento->ItemIndex(),
                                                             DataBaseInformada(), Justificativa(), true, false, false);
    }
    // A successful generation also sets the flag that lets later view, print and e-mail clicks
    // reuse this boleto.
    if (NovoBoletoGerado)
        notifica(u"Falha ao gerar Notificação de Envio de E-mail."_s);
}
