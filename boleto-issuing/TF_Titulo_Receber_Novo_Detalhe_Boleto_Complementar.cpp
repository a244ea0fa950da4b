/*
 * Creates a complementary or substitute title from the receivable title selected in the register,
 * then shows, prints or undoes it. FormShow copies the source title's data into the edits and
 * proposes a free number; the edits' exit handlers look up names and keep the account's key in
 * v_sequencial_conta_corrente. B_GravarClick checks bank, account and due date, runs the database
 * routine and rereads Q_TituloReceberGerado, the query on which detail, print and undo depend. The
 * button's caption holds the mode, creating or undoing. Nearly all steps read the source title
 * through janelas(), so the register has to stay open.
 */
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "boleto-issuing/ClienteWSBoleto.h"
#include "boleto-issuing/EmissaoBoletoTitulo.h"
#include "boleto-issuing/JanelasTituloReceber.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_ComplementarSql.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "boleto-issuing/WSBoletoSql.h"
#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/ConsultasNegocio.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;
namespace Sql = SqlBoletoComplementar;
using Janela = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

namespace {

// Decodes as UTF-8, so the accents in captions, messages and statements survive.
QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Turns a closed register into an error with a clear text, so callers can use the reference
// without a null check of their own.
JanelasTituloReceber& janelas()
{
    JanelasTituloReceber* j = janelasTituloReceber();
    if (!j)
        throw KorvaError(u"A janela de títulos a receber não está aberta."_s);
    return *j;
}

// A title number split as the next-number rule reads it: "/" and "-" count as the company's
// separator; the installment runs from after the first separator to before the third (to the end
// when there is none), the prefix is the text before it and the suffix the text after it.
struct NumeroDividido
{
    // Prefix and suffix stay empty and the installment stays 1 unless divideNumero finds them in
    // the number.
    QString prefixo;
    int parcela = 1;
    QString sufixo;
};

// With "-" as separator, "1234-2" gives prefix "1234" and installment 2. "1234-0-2-A" has three
// separators: the piece "0-2" leaves the digits "02", hence installment 2, and "A" is the suffix.
// A number without separator is all prefix with installment 1.
NumeroDividido divideNumero(QString numero, QString separador)
{
    if (separador.isEmpty())
        separador = u"-"_s;
    // Only the first character of the separator counts, which is why an empty one was replaced by
    // "-" before. After this step a single search character finds every kind of division: with
    // ".", "12/3-4" reads as "12.3.4".
    numero.replace(u'/', separador[0]).replace(u'-', separador[0]);
    NumeroDividido d;
    const qsizetype primeiro = numero.indexOf(separador[0]);
    if (primeiro < 0) {
        d.prefixo = numero;
        return d;
    }
    d.prefixo = numero.left(primeiro);
    // Looks for the second separator and, from there, for the third. If either is missing, fim is
    // negative, the installment piece runs to the end and there is no suffix.
    qsizetype fim = numero.indexOf(separador[0], primeiro + 1);
    if (fim >= 0)
        fim = numero.indexOf(separador[0], fim + 1);
    const QString parcela = fim < 0 ? numero.mid(primeiro + 1) : numero.mid(primeiro + 1, fim - primeiro - 1);
    if (fim >= 0)
        d.sufixo = numero.mid(fim + 1);
    QString digitos;
    for (QChar c : parcela)
        if (c.isDigit())
            digitos += c;
    // A piece without digits counts as installment 1, so the next number proposed is 2.
    d.parcela = digitos.isEmpty() ? 1 : digitos.toInt();
    return d;
}

// Fixes the Brazilian format whatever the system's locale is: 12345.6 becomes "12.345,60".
QString formataValor(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

// Folds null into 0, which this window treats as "no code" for banks, accounts and keys.
double numero(const QVariant& v)
{
    return v.isNull() ? 0 : v.toDouble();
}

// An edit shows a code; zero shows empty.
void mostraCodigo(TNumEdit* edit, const QVariant& valor)
{
    if (valor.isNull() || valor.toDouble() == 0)
        edit->clear();
    else
        edit->setValue(valor.toDouble());
}

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* parent)
    : TF_Consult_Form5(parent)
{
    CreateControls();
}

// Left to its parent, the data source would be deleted by the QObject base class, which is after
// the member list of queries has gone.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar()
{
    // The data source goes before the queries it watches.
    delete DS_TituloReceberGerado;
}

// The list owns each query and the caller gets a plain pointer. It stays valid while the list
// grows, since just the owning pointers are moved.
Query* TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cria()
{
    m_consultas.push_back(std::make_unique<Query>(&DataBase()));
    return m_consultas.back().get();
}

// Builds one line of code edit, search button and read-only description, and returns the three
// through the reference parameters into the caller's members. The edit takes whole numbers without
// thousands separator, as codes are written. Button and description take no focus, so Tab goes
// from edit to edit.
QWidget* TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::linhaPesquisa(TNumEdit*& edit, QPushButton*& botao,
                                                                         QLineEdit*& descricao)
{
    auto* linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    edit = new TNumEdit;
    edit->setDecimals(0);
    edit->AtribuiSeparador(false);
    edit->setFixedWidth(90);
    botao = new QPushButton(u"..."_s);
    botao->setFixedWidth(28);
    botao->setFocusPolicy(Qt::NoFocus);
    descricao = new QLineEdit;
    descricao->setReadOnly(true);
    descricao->setFocusPolicy(Qt::NoFocus);
    h->addWidget(edit);
    h->addWidget(botao);
    h->addWidget(descricao, 1);
    // Sends the edit's focus events to eventFilter, which is what starts the enter and exit
    // handlers.
    edit->installEventFilter(this);
    // F3 in the edit runs its search while the button is enabled.
    auto* f3 = new QAction(edit);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetShortcut);
    edit->addAction(f3);
    QPushButton* b = botao;
    // The button is the context object, so the connection ends with it. The test keeps F3 from
    // changing a bank that ajustaBotaoBanco has locked.
    connect(f3, &QAction::triggered, b, [b] {
        if (b->isEnabled())
            b->click();
    });
    return linha;
}

// Lays out the form, creates the queries and connects the buttons. No query is opened here: the
// register's data is first read in FormShow.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::CreateControls()
{
    setCaption(s("Título a Receber Detalhe - Boleto Complementar"));
    resize(640, 330);
    B_Localiza->hide();
    b_grafico->hide();
    // The caption is more than a label: B_GravarClick compares it with "&Gravar" to choose between
    // creating and undoing.
    B_Gravar = addToolButton(ToolBar1, FormGeneration::Second, s("&Gravar"), s("Gravar boleto complementar"));

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    int linha = 0;
    // Puts the label on the current row without moving on; the row counter advances when the field
    // beside it is added.
    auto rotulo = [&](const char* texto) { g->addWidget(new QLabel(s(texto)), linha, 0); };

    rotulo("Cliente");
    txtCliente = new QLineEdit;
    txtCliente->setReadOnly(true);
    txtCliente->setFocusPolicy(Qt::NoFocus);
    g->addWidget(txtCliente, linha++, 1);
    rotulo("Título");
    edtTitulo = new QLineEdit;
    edtTitulo->setMaxLength(30);
    edtTitulo->setFixedWidth(180);
    g->addWidget(edtTitulo, linha++, 1, Qt::AlignLeft);
    rotulo("Conta Contábil");
    g->addWidget(linhaPesquisa(edtContaContabil, btnContaContabil, txtDescricaoContaContabil), linha++, 1);
    rotulo("Espécie Cobrança");
    g->addWidget(linhaPesquisa(edtEspecieCobranca, btnEspecieCobranca, txtDescricaoEspecieCobranca), linha++, 1);
    rotulo("Banco");
    g->addWidget(linhaPesquisa(edtBanco, btnBanco, txtDescricaoBanco), linha++, 1);
    rotulo("Conta Corrente");
    g->addWidget(linhaPesquisa(edtContaCorrente, btnContaCorrente, txtDescricaoContaCorrente), linha++, 1);
    edtContaCorrente->setFixedWidth(120);
    rotulo("Data Vencimento");
    edtDataVencimento = new DateEdit;
    edtDataVencimento->setFixedWidth(110);
    g->addWidget(edtDataVencimento, linha++, 1, Qt::AlignLeft);
    rotulo("Valor");
    auto* valor = new QWidget;
    auto* hv = new QHBoxLayout(valor);
    hv->setContentsMargins(0, 0, 0, 0);
    txtValor = new QLineEdit;
    txtValor->setReadOnly(true);
    txtValor->setFocusPolicy(Qt::NoFocus);
    txtValor->setAlignment(Qt::AlignRight);
    txtValor->setFixedWidth(120);
    cxRadioGroupValor = new RadioGroup;
    cxRadioGroupValor->setColumns(2);
    cxRadioGroupValor->setItems({s("Aberto"), s("Atualizado")});
    // The updated value is preselected. This happens before the click is connected, so
    // cxRadioGroupValorClick does not run yet; FormShow calls it once the register is available.
    cxRadioGroupValor->setItemIndex(1);
    hv->addWidget(txtValor);
    hv->addWidget(cxRadioGroupValor);
    hv->addStretch(1);
    g->addWidget(valor, linha++, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(linha, 1);
    ClientLayout()->addWidget(corpo, 1);

    Q_NumeroTitulo = cria();
    Q_NumeroTitulo->SQL.setText(s(Sql::kNumeroTitulo));
    Q_LocalizaTitulo = cria();
    Q_LocalizaTitulo->SQL.setText(s(Sql::kLocalizaTitulo));
    Q_VerificaBoleto = cria();
    Q_VerificaBoleto->SQL.setText(s(Sql::kVerificaBoleto));
    Q_TituloReceberGerado = cria();
    Q_TituloReceberGerado->SQL.setText(Sql::TituloReceberGerado());
    // Links the generated title's rows to the detail window, which b_detalheClick opens on this
    // same source.
    DS_TituloReceberGerado = new DataSource(Q_TituloReceberGerado, this);
    Q_ParametrosPlugBoleto = cria();
    SqlWSBoleto::PreparaBoletoTitulo(*Q_ParametrosPlugBoleto, true);
    Q_Obs_Banco = cria();
    Q_Obs_Banco->SQL.setText(SqlWSBoleto::ObservacaoBanco());
    Q_SolicitaPlugBoleto = cria();
    Q_SolicitaPlugBoleto->SQL.setText(s(SqlWSBoleto::kIdsTitulo));

    connect(B_Gravar, &SpeedButton::clicked, this, guarded(this, &Janela::B_GravarClick));
    connect(b_imprime, &SpeedButton::clicked, this, guarded(this, &Janela::b_imprimeClick));
    connect(b_detalhe, &SpeedButton::clicked, this, guarded(this, &Janela::b_detalheClick));
    connect(cxRadioGroupValor, &RadioGroupBase::itemClicked, this,
            guarded([this](int) { cxRadioGroupValorClick(); }));
    connect(btnContaContabil, &QPushButton::clicked, this, guarded(this, &Janela::btnContaContabilClick));
    connect(btnEspecieCobranca, &QPushButton::clicked, this, guarded(this, &Janela::btnEspecieCobrancaClick));
    connect(btnBanco, &QPushButton::clicked, this, guarded(this, &Janela::btnBancoClick));
    connect(btnContaCorrente, &QPushButton::clicked, this, guarded(this, &Janela::btnContaCorrenteClick));
}

// Translates focus changes of the four code edits into their enter and exit steps. Ledger account
// and charge species have an exit step alone; bank and current account also have an enter step,
// which notes the bank before a change. The event then goes on to the base class, so the edit
// still handles its own focus.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::eventFilter(QObject* watched, QEvent* event)
{
    const bool entra = event->type() == QEvent::FocusIn;
    const bool sai = event->type() == QEvent::FocusOut;
    // A dialog opening over the window (a search, a message) is no exit from the edit.
    const bool janelaTroca = (entra || sai)
        && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
    if ((entra || sai) && !janelaTroca) {
        // Runs the handler through guarded, as the button clicks do, because it is called from
        // within Qt's event delivery.
        auto passo = [&](auto metodo) { guarded(this, metodo)(); };
        if (watched == edtContaContabil && sai)
            passo(&Janela::edtContaContabilExit);
        else if (watched == edtEspecieCobranca && sai)
            passo(&Janela::edtEspecieCobrancaExit);
        else if (watched == edtBanco)
            passo(entra ? &Janela::edtBancoEnter
                        : &Janela::edtBancoExit);
        else if (watched == edtContaCorrente)
            passo(entra ? &Janela::edtContaCorrenteEnter
                        : &Janela::edtContaCorrenteExit);
    }
    return TF_Consult_Form5::eventFilter(watched, event);
}

// Fills the window from the register's current title and detail row. v_origem_processo has to be
// set before the showing, as the caption is chosen from it here.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow()
{
    TF_Consult_Form5::FormShow();
    AjustaLegenda();
    // "&Gravar" is the first button of the bar.
    B_Gravar->move(-1, 0);
    ToolBar1->arrange();

    JanelasTituloReceber& j = janelas();
    txtCliente->setText(j.DetalheAtual(u"CODIGO_CLIENTE"_s).toString() + u" - "_s
                        + j.DetalheAtual(u"RAZAO_SOCIAL_CLIENTE"_s).toString());
    mostraCodigo(edtContaContabil, j.DetalheAtual(u"CODIGO_EMPENHO"_s));
    mostraCodigo(edtEspecieCobranca, j.DetalheAtual(u"ID_ESPECIE_COBRANCA"_s));
    // A correspondent bank takes precedence over the title's own bank. Bank, account number and
    // account key switch together, so they describe the same account.
    if (j.DetalheAtual(u"BANCO_CORRESPONDENTE"_s).isNull()) {
        mostraCodigo(edtBanco, j.DetalheAtual(u"CODIGO_BANCO"_s));
        edtContaCorrente->setText(j.DetalheAtual(u"NUMERO_CONTA"_s).toString());
        // The edit shows the account number while the key is kept apart: several accounts can
        // share a number, and creation sends the key.
        v_sequencial_conta_corrente = numero(j.DetalheAtual(u"SEQUENCIAL_CONTA_CORRENTE"_s));
    } else {
        mostraCodigo(edtBanco, j.DetalheAtual(u"BANCO_CORRESPONDENTE"_s));
        edtContaCorrente->setText(j.DetalheAtual(u"NUMERO_CONTA_CORRES"_s).toString());
        v_sequencial_conta_corrente = numero(j.DetalheAtual(u"SEQ_CONTA_CORRESPONDENTE"_s));
    }
    txtDescricaoContaContabil->setText(j.DetalheAtual(u"DESCRICAO_EMPENHO"_s).toString());
    txtDescricaoEspecieCobranca->setText(j.DetalheAtual(u"DESCRICAO_ESPECIE_COBRANCA"_s).toString());
    txtDescricaoBanco->setText(j.DetalheAtual(u"NOME_BANCO"_s).toString());
    txtDescricaoContaCorrente->setText(j.DetalheAtual(u"NOME_CONTA_CORRENTE"_s).toString());
    // Fills in the amount for the option selected at this moment, since setting the option in code
    // ran before the click was connected.
    cxRadioGroupValorClick();

    const QDate hoje = DataHoraServidor().date();
    const QDate vencimento = j.DetalheAtual(u"DATA_VENCIMENTO"_s).toDate();
    // The new title does not start overdue: on the 10th, a source due on the 1st proposes the 10th
    // and one due on the 20th keeps the 20th. A missing due date also becomes today.
    edtDataVencimento->setDate(!vencimento.isValid() || hoje > vencimento ? hoje : vencimento);

    // The proposal can be overwritten in the edit, and B_GravarClick sends the text of the edit.
    v_numero_titulo = ProximoNumeroTitulo(numero(j.TituloAtual(u"CHAVE"_s)));
    edtTitulo->setText(v_numero_titulo);

    // Detail and print need a generated title; B_GravarClick enables them after creation and
    // disables them again after an undo.
    b_detalhe->setEnabled(false);
    b_imprime->setEnabled(false);
    B_Gravar->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::AjustaLegenda()
{
    setCaption(v_origem_processo == QLatin1String("S") ? s("Título a Receber Detalhe - Boleto Substituto")
                                                       : s("Título a Receber Detalhe - Boleto Complementar"));
}

// Proposes the next installment of the title's number and moves on while that number is taken. If
// the source has installment 1, it tries 2; if a title with that number exists, the next try is
// computed from that title's stored number, giving 3, and so on until the lookup finds nothing.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ProximoNumeroTitulo(double titulo)
{
    JanelasTituloReceber& j = janelas();
    const QVariant empresa = j.TituloAtual(u"CODIGO_EMPRESA"_s);
    // Computes the number that follows the one stored for the given key. It reads the database and
    // not the previous candidate text, so the split works on the number and separator stored with
    // that title.
    auto candidatoDe = [&](double chave) {
        Q_NumeroTitulo->Close();
        Q_NumeroTitulo->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(chave);
        Q_NumeroTitulo->Open();
        const NumeroDividido d = divideNumero(Q_NumeroTitulo->FieldByName(u"NUMERO_TITULO"_s).AsString(),
                                              Q_NumeroTitulo->FieldByName(u"SEPARADOR_SUFIXO_PARCELA"_s).AsString());
        Q_NumeroTitulo->Close();
        const int proxima = d.parcela + 1;
        // A number that begins with the separator has no prefix. The new installment then serves
        // as the text: "-3" gives installment 3, so both text and installment become 4.
        const QString texto = d.prefixo.trimmed().isEmpty() ? QString::number(proxima) : d.prefixo;
        // The formatting routine gets prefix and installment; the suffix split off earlier is
        // added again after "/", whichever separator the number used.
        QString candidato = FormataNumeroTituloReceber(numero(empresa), texto, proxima, {}, {});
        if (!d.sufixo.isEmpty())
            candidato += u"/"_s + d.sufixo;
        return candidato;
    };
    QString candidato = candidatoDe(titulo);
    for (;;) {
        Q_LocalizaTitulo->Close();
        // A number counts as taken only for the same company, client and title species.
        Q_LocalizaTitulo->ParamByName(u"NUMERO_TITULO"_s).setAsString(candidato);
        Q_LocalizaTitulo->ParamByName(u"CODIGO_EMPRESA"_s).setValue(empresa);
        Q_LocalizaTitulo->ParamByName(u"CODIGO_CLIENTE"_s).setValue(j.TituloAtual(u"CODIGO_CLIENTE"_s));
        Q_LocalizaTitulo->ParamByName(u"SEQUENCIAL_ESPECIE_TITULO"_s)
            .setValue(j.TituloAtual(u"SEQUENCIAL_ESPECIE_TITULO"_s));
        Q_LocalizaTitulo->Open();
        if (Q_LocalizaTitulo->IsEmpty())
            break;
        const double achado = Q_LocalizaTitulo->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat();
        Q_LocalizaTitulo->Close();
        // Without the comparison that follows, a title whose successor is the candidate already
        // tried would keep the loop running forever.
        const QString proximo = candidatoDe(achado);
        if (proximo == candidato)
            break; // a number whose installment does not move: nothing better to propose
        candidato = proximo;
    }
    Q_LocalizaTitulo->Close();
    return candidato;
}

// Item 0 shows the open amount, the other the updated one. The amount is display only: creation
// sends the chosen kind of value, not this text.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick()
{
    const bool aberto = cxRadioGroupValor->ItemIndex() == 0;
    const QVariant valor = janelas().DetalheAtual(aberto ? u"VALOR_ABERTO"_s : u"VALOR_ATUALIZADO"_s);
    txtValor->setText(formataValor(numero(valor)));
}

// Yields an extra condition on the given column when the register works with local companies,
// otherwise an empty text. Callers bind the parameter of that name only when the result is not
// empty, because the statement has no such parameter without the condition.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::restricaoEmpresa(const QString& coluna) const
{
    if (janelas().nUtilizaEmpresaLocal() != 1)
        return {};
    return s(Sql::kRestricaoEmpresa).arg(coluna);
}

// Runs a statement in the search dialog and returns the column numbered resultado of the chosen
// row; callers take null as no choice. The whole row is kept in m_ultimaPesquisa for callers that
// need more than one column.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisa(const QString& sql, int resultado,
                                                                      const QVariantMap& parametros)
{
    // Declared for the whole method, so that a dialog it may come to own lives until the results
    // have been copied.
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal* dialogo = &PesquisaGlobal(this, proprio);
    dialogo->WordSearch = true;
    dialogo->ResultField = resultado;
    dialogo->Query.Close();
    dialogo->Query.SQL.setText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        dialogo->Query.ParamByName(it.key()).setValue(it.value());
    const QVariant escolhido = dialogo->Open();
    m_ultimaPesquisa.clear();
    // Results are counted from 1 while the list starts at 0: column 1 of the search is
    // m_ultimaPesquisa index 0.
    for (int c = 1; c <= dialogo->ResultCount(); ++c)
        m_ultimaPesquisa << dialogo->Results(c);
    return escolhido;
}

// With a unified chart of accounts the statement gets an extra condition, and the company is bound
// just in that case.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick()
{
    edtContaContabil->setFocus();
    JanelasTituloReceber& j = janelas();
    const bool unificado = j.plano_contas_unificado() == 1;
    QVariantMap parametros;
    if (unificado)
        parametros.insert(u"CODIGO_EMPRESA"_s, j.TituloAtual(u"CODIGO_EMPRESA"_s));
    const QString sql = s(Sql::kContasContabeis).arg(unificado ? s(Sql::kContasContabeisUnificado) : QString());
    const QVariant escolhido = pesquisa(sql, 2, parametros);
    if (escolhido.isNull())
        return;
    edtContaContabil->setValue(escolhido.toDouble());
    // Calling the exit step directly gives a searched code the same description lookup and checks
    // as a typed one. The other search buttons end the same way.
    edtContaContabilExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick()
{
    edtEspecieCobranca->setFocus();
    const QVariant escolhido = pesquisa(s(Sql::kEspeciesCobranca), 1);
    if (escolhido.isNull())
        return;
    edtEspecieCobranca->setValue(escolhido.toDouble());
    edtEspecieCobrancaExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick()
{
    // Notes the bank before the choice replaces it, because edtBancoExit compares old and new to
    // decide on the default account.
    edtBancoEnter();
    const QVariant escolhido = pesquisa(s(Sql::kBancos), 2);
    if (escolhido.isNull())
        return;
    edtBanco->setValue(escolhido.toDouble());
    edtBancoExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick()
{
    edtContaCorrenteEnter();
    // Column 1 is the account number. The exit step then resolves it to a key and asks again if
    // several accounts share the number.
    const QVariant escolhido = pesquisaContaCorrente(1);
    if (escolhido.isNull())
        return;
    edtContaCorrente->setText(escolhido.toString());
    edtContaCorrenteExit();
}

// Searches the accounts of the bank in the edit, so the bank has to be filled in first. Callers
// ask for column 1 to get the number or column 5 to get the key.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(int colunaRetorno)
{
    QVariantMap parametros{{u"CODIGO_BANCO"_s, edtBanco->Value()}};
    const QString restricao = restricaoEmpresa(u"EMPRESA_LOCAL"_s);
    if (!restricao.isEmpty())
        parametros.insert(u"EMPRESA_LOCAL"_s, janelas().TituloAtual(u"CODIGO_EMPRESA_LOCAL"_s));
    return pesquisa(s(Sql::kContasCorrentes).arg(restricao), colunaRetorno, parametros);
}

// Accepts an empty code and checks any other against the database. The description is shown before
// the checks, so a refused code can still be recognised by its name. A refusal returns the focus
// to the edit and aborts.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit()
{
    if (edtContaContabil->text().trimmed().isEmpty())
        return;
    JanelasTituloReceber& j = janelas();
    const double conta = edtContaContabil->Value();
    txtDescricaoContaContabil->setText(
        BuscaValor(u"KORVA_GER.EMPENHO"_s, u"DESCRICAO"_s, u"CODIGO_EMPENHO"_s, {}, conta).toString());
    // Under a unified chart the state is read for the title's company, and the messages speak of a
    // ledger account instead of an "Empenho".
    const bool unificado = j.plano_contas_unificado() != 0;
    if (unificado)
        j.verifica_conta_contabil(conta);
    Query q(&DataBase());
    q.SQL.setText(s(unificado ? Sql::kSituacaoContaUnificada : Sql::kSituacaoEmpenho));
    q.ParamByName(u"CODIGO_EMPENHO"_s).setAsFloat(conta);
    if (unificado)
        q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(j.TituloAtual(u"CODIGO_EMPRESA"_s));
    q.Open();
    QString recusa;
    // A code that is not found gets the same refusal as an inactive one; the financial type is
    // tested only for an active row.
    if (q.IsEmpty() || q.FieldByName(u"ATIVO"_s).AsFloat() != 1)
        recusa = unificado ? s("Conta Contábil Desativada!!") : s("Empenho Desativado!!");
    else if (q.FieldByName(u"TIPO_EMPENHO_FINANCEIRO"_s).AsFloat() != 1)
        recusa = unificado ? s("Conta Contábil não ativada para Financeiro!!")
                           : s("Empenho não ativado para Financeiro!!");
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, DialogKind::Warning, {DialogButton::Ok});
        edtContaContabil->setFocus();
        Abort();
    }
}

// Switches edit and button together. As F3 tests the button, a locked bank cannot be changed by
// keyboard search either. The locked edit takes the button colour of its own palette as
// background.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ajustaBotaoBanco(TNumEdit* edit, QPushButton* botao,
                                                                         bool habilita)
{
    edit->setEnabled(habilita);
    botao->setEnabled(habilita);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, habilita ? QColor(Qt::white) : p.color(QPalette::Button));
    edit->setPalette(p);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit()
{
    if (edtEspecieCobranca->text().trimmed().isEmpty()) {
        txtDescricaoEspecieCobranca->setText(s("< Todos >"));
        return;
    }
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kEspecieCobranca));
    q.ParamByName(u"ID_ESPECIE_COBRANCA"_s).setAsFloat(edtEspecieCobranca->Value());
    q.Open();
    txtDescricaoEspecieCobranca->setText(q.FieldByName(u"DESCRICAO"_s).AsString());
    // Has to come before the bank step: edtBancoExit may fill in the bank's default account, which
    // a later clearing would wipe out.
    LimpaContaCorrente();
    const bool cobranca = !q.IsEmpty() && q.FieldByName(u"TIPO"_s).AsString() == QLatin1String("CO");
    if (cobranca && janelas().TituloAtual(u"BANCO_CORRESPONDENTE"_s).isNull()) {
        // The species charges through its own bank: the bank is taken from it and locked.
        edtBancoEnter();
        mostraCodigo(edtBanco, q.FieldByName(u"CODIGO_BANCO"_s).Value());
        edtBancoExit();
        // Locks after the bank has passed its check. If edtBancoExit refuses it, the abort skips
        // this line and the lock is not applied.
        ajustaBotaoBanco(edtBanco, btnBanco, false);
    } else {
        ajustaBotaoBanco(edtBanco, btnBanco, true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter()
{
    OldCodBanco = edtBanco->Value();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteEnter()
{
    OldCodBanco = edtBanco->Value();
}

// Checks the bank and, if so configured, brings its default account. Bank 0 clears the name and
// aborts without a message; an unknown code aborts after a warning. In both cases the code that
// follows in a caller does not run.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit()
{
    const double banco = edtBanco->Value();
    if (banco == 0) {
        NewCodBanco = 0;
        txtDescricaoBanco->clear();
        Abort();
    }
    const QVariant nome = BuscaValor(u"KORVA_FIN.BANCO"_s, u"NOME"_s, u"CODIGO_BANCO"_s, {}, banco);
    if (nome.isNull()) {
        MessageDlg(s("Banco inválido! Verifique!"), DialogKind::Warning, {DialogButton::Ok});
        Abort();
    }
    txtDescricaoBanco->setText(nome.toString());
    NewCodBanco = banco;
    // The default account is fetched only on a real change of bank: going from 10 to 20 replaces
    // the account, while leaving the edit with 10 unchanged keeps an account the user picked.
    if (numero(ValorConfig(u"CONTA_CORRENTE_TITULO_RECEBER"_s)) == 1 && NewCodBanco != OldCodBanco) {
        const QString restricao = restricaoEmpresa(u"EMPRESA"_s);
        Query q(&DataBase());
        q.SQL.setText(s(Sql::kContaPadraoBanco).arg(restricao));
        q.ParamByName(u"CODIGO_BANCO"_s).setAsFloat(banco);
        if (!restricao.isEmpty())
            q.ParamByName(u"EMPRESA"_s).setValue(janelas().TituloAtual(u"CODIGO_EMPRESA"_s));
        q.Open();
        // A bank without a default account leaves the account fields as they are.
        if (!q.IsEmpty() && !q.FieldByName(u"NUMERO_CONTA"_s).AsString().isEmpty()) {
            edtContaCorrente->setText(q.FieldByName(u"NUMERO_CONTA"_s).AsString());
            v_sequencial_conta_corrente = q.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsFloat();
            txtDescricaoContaCorrente->setText(q.FieldByName(u"NOME_CONTA"_s).AsString());
        }
    }
}

// Turns the typed account number into the account's key and name. One match is taken directly,
// several open a search, and none clears the fields. An empty or zero number means no account.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit()
{
    const QString conta = edtContaCorrente->text().trimmed();
    if (conta.isEmpty() || edtContaCorrente->Value() == 0) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->clear();
        return;
    }
    // A failed lookup, including the "not found" raised below, ends in LimpaContaCorrente without
    // a message, so no key of an earlier account survives.
    try {
        const QString restricao = restricaoEmpresa(u"EMPRESA_LOCAL"_s);
        Query q(&DataBase());
        q.SQL.setText(s(Sql::kContasDoNumero).arg(restricao));
        q.ParamByName(u"CODIGO_BANCO"_s).setAsFloat(edtBanco->Value());
        q.ParamByName(u"NUMERO_CONTA"_s).setAsString(conta);
        if (!restricao.isEmpty())
            q.ParamByName(u"EMPRESA_LOCAL"_s).setValue(janelas().TituloAtual(u"CODIGO_EMPRESA_LOCAL"_s));
        q.Open();
        if (q.RecordCount() < 2) {
            if (q.IsEmpty())
                throw KorvaError(s("Conta corrente não encontrada"));
            v_sequencial_conta_corrente = q.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsFloat();
            txtDescricaoContaCorrente->setText(q.FieldByName(u"NOME_CONTA"_s).AsString());
            return;
        }
        MessageDlg(s("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada "
                     "na pesquisa a seguir!"),
                   DialogKind::Warning, {DialogButton::Ok});
        // Asks for the key this time, because the number alone has just proved ambiguous.
        const QVariant id = pesquisaContaCorrente(5);
        if (id.isNull()) {
            LimpaContaCorrente();
            return;
        }
        v_sequencial_conta_corrente = id.toDouble();
        // Number and name come from columns 1 and 2 of the chosen row, so that text, name and key
        // belong to the same account.
        edtContaCorrente->setText(m_ultimaPesquisa.value(0).toString());
        txtDescricaoContaCorrente->setText(m_ultimaPesquisa.value(1).toString());
    } catch (const SilentAbort&) {
        // Passed on before the general handler can see it: an abort should stop the caller, not be
        // treated as an account that was not found.
        throw;
    } catch (const std::exception&) {
        LimpaContaCorrente();
    }
}

// The three go together: a key left behind would still be sent by B_GravarClick although the
// window shows no account.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::LimpaContaCorrente()
{
    edtContaCorrente->clear();
    txtDescricaoContaCorrente->clear();
    v_sequencial_conta_corrente = 0;
}

// Selects by the source title's key, not by the generated title's. An empty result therefore means
// that the source has no conversion at present, which is how B_GravarClick verifies both creating
// and undoing.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ReabreTitulosGerados()
{
    Q_TituloReceberGerado->Close();
    Q_TituloReceberGerado->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setValue(janelas().TituloAtual(u"CHAVE"_s));
    Q_TituloReceberGerado->Open();
    // The formats are set after opening, when the fields of the result can be looked up, and again
    // at each reopening.
    for (const char* campo : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
        Q_TituloReceberGerado->FieldByName(s(campo)).DisplayFormat = u",0.00"_s;
    Q_TituloReceberGerado->FieldByName(u"MORA_DIARIA"_s).DisplayFormat = u",0.0000"_s;
}

// Decides two things for its callers: printing reuses the issued boleto instead of issuing one,
// and undoing is refused.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TemBoletoGerado(double titulo)
{
    Q_VerificaBoleto->Close();
    Q_VerificaBoleto->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(titulo);
    Q_VerificaBoleto->Open();
    const bool tem = !Q_VerificaBoleto->IsEmpty();
    Q_VerificaBoleto->Close();
    return tem;
}

// Works in two modes told apart by the button's caption. "&Gravar" checks the inputs and creates
// the title; "&Desfazer" asks for confirmation and removes it. In both, the caption changes only
// after the reread query confirms the result, so a call that produced nothing leaves the mode as
// it was.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick()
{
    JanelasTituloReceber& j = janelas();
    const QVariant origem = j.TituloAtual(u"CHAVE"_s);
    if (B_Gravar->Caption() == s("&Gravar")) {
        const double banco = edtBanco->Value();
        // Reading the bank's own code back is a plain test of existence; the value itself is not
        // used.
        if (BuscaValor(u"KORVA_FIN.BANCO"_s, u"CODIGO_BANCO"_s, u"CODIGO_BANCO"_s, {}, banco).isNull()) {
            MessageDlg(s("Banco inválido! Verifique!"), DialogKind::Warning, {DialogButton::Ok});
            edtBanco->setFocus();
            Abort();
        }
        const QString restricao = restricaoEmpresa(u"EMPRESA_LOCAL"_s);
        // Checks that the number in the edit belongs to the bank in the edit, since either may
        // have changed after the other was entered. The key sent further down is the one kept by
        // the exit steps.
        Query conta(&DataBase());
        conta.SQL.setText(s(Sql::kContasDoNumero).arg(restricao));
        conta.ParamByName(u"CODIGO_BANCO"_s).setAsFloat(banco);
        conta.ParamByName(u"NUMERO_CONTA"_s).setAsString(edtContaCorrente->text().trimmed());
        if (!restricao.isEmpty())
            conta.ParamByName(u"EMPRESA_LOCAL"_s).setValue(j.TituloAtual(u"CODIGO_EMPRESA_LOCAL"_s));
        conta.Open();
        if (conta.IsEmpty()) {
            MessageDlg(s("Número da conta inválido ou não pertence ao Banco! Verifique!"), DialogKind::Warning,
                       {DialogButton::Ok});
            edtContaCorrente->setFocus();
            Abort();
        }
        // The new title's boleto prints this date: without it the bank gets no due date.
        if (!edtDataVencimento->Date().isValid()) {
            MessageDlg(s("Informe a Data de Vencimento do novo título! Verifique!"), DialogKind::Warning,
                       {DialogButton::Ok});
            edtDataVencimento->setFocus();
            Abort();
        }
        Query gera(&DataBase());
        gera.SQL.setText(s(Sql::kGeraTituloComplementar));
        gera.ParamByName(u"p_sequencial_titulo_receber"_s).setValue(origem);
        gera.ParamByName(u"p_numero_titulo"_s).setAsString(edtTitulo->text());
        // An empty code goes as null, not as 0.
        auto codigo = [](double v) { return v == 0 ? QVariant() : QVariant(v); };
        gera.ParamByName(u"p_conta_contabil"_s).setValue(codigo(edtContaContabil->Value()));
        gera.ParamByName(u"p_especie_cobranca"_s).setValue(codigo(edtEspecieCobranca->Value()));
        // The bank goes without the null conversion, because the check above has already found it
        // in the bank table.
        gera.ParamByName(u"p_banco"_s).setAsFloat(banco);
        gera.ParamByName(u"p_conta_corrente"_s).setValue(codigo(v_sequencial_conta_corrente));
        gera.ParamByName(u"p_data_vencimento"_s).setAsDate(edtDataVencimento->Date());
        gera.ParamByName(u"p_origem_processo"_s).setAsString(v_origem_processo);
        // "VA" stands for the open amount and "VT" for the updated one, matching items 0 and 1 of
        // the option.
        gera.ParamByName(u"p_tipo_valor"_s).setAsString(cxRadioGroupValor->ItemIndex() == 0 ? u"VA"_s : u"VT"_s);
        gera.ExecSQL();
        // Shows whether the routine really created a title and supplies its key for the message.
        ReabreTitulosGerados();
        if (!Q_TituloReceberGerado->IsEmpty()) {
            MessageDlg(s("Conversão realizada com sucesso! Gerado a Chave ")
                           + Q_TituloReceberGerado->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsString(),
                       DialogKind::Information, {DialogButton::Ok});
            B_Gravar->setCaption(s("&Desfazer"));
            b_detalhe->setEnabled(true);
            b_imprime->setEnabled(true);
        }
        return;
    }

    if (MessageDlg(s("Deseja realmente desfazer a Conversão do Título?"), DialogKind::Confirmation,
                   {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // The query can be closed here, and the test for an issued boleto needs its row.
    if (!Q_TituloReceberGerado->Active())
        ReabreTitulosGerados();
    // Once a boleto was issued for the generated title the undo stops here, before anything is
    // deleted.
    if (!Q_TituloReceberGerado->IsEmpty()
        && TemBoletoGerado(Q_TituloReceberGerado->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat())) {
        MessageDlg(s("Operação não permitida o boleto já foi impresso!"), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    Query exclui(&DataBase());
    exclui.SQL.setText(s(Sql::kExcluiTituloComplementar));
    // The removal is addressed by the source title, just as the creation was.
    exclui.ParamByName(u"p_sequencial_titulo_receber"_s).setValue(origem);
    exclui.ExecSQL();
    ReabreTitulosGerados();
    if (Q_TituloReceberGerado->IsEmpty()) {
        MessageDlg(s("Conversão desfeita com sucesso!"), DialogKind::Information, {DialogButton::Ok});
        B_Gravar->setCaption(s("&Gravar"));
        b_detalhe->setEnabled(false);
        b_imprime->setEnabled(false);
    }
}

// An empty text, when no row is found, is neither "PM" nor "PA"; b_imprimeClick then treats the
// boleto as the engine's.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(double ATituloReceber)
{
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kTipoParametrizacao));
    q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(ATituloReceber);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(u"TIPO_REMESSA"_s).AsString();
}

// Takes one of three ways. An issued boleto is shown by the engine or, for the types "PM" and
// "PA", printed through the service; a title without one goes to the issue dialog after the
// account's approval check. Without a generated title nothing happens.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick()
{
    JanelasTituloReceber& j = janelas();
    const QVariant desconto = j.ParametroVenda(u"DESCONTO_ABATIMENTO_BOLETO"_s);
    if (!Q_TituloReceberGerado->Active())
        ReabreTitulosGerados();
    if (Q_TituloReceberGerado->IsEmpty())
        return;
    const double titulo = Q_TituloReceberGerado->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat();
    if (TemBoletoGerado(titulo)) {
        const QString tipo = TipoParametrizacao(titulo);
        if (tipo != QLatin1String("PM") && tipo != QLatin1String("PA"))
            ImprimeBoletoGerado(titulo);
        else
            ImprimeBoletoServico();
        return;
    }
    // The correspondent account wins when it is filled: 8 beside a current account of 15 gives 8,
    // while null or 0 gives 15.
    const Field& correspondente = Q_TituloReceberGerado->FieldByName(u"SEQ_CONTA_CORRESPONDENTE"_s);
    const double conta = correspondente.IsNull() || correspondente.AsFloat() == 0
        ? Q_TituloReceberGerado->FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsFloat()
        : correspondente.AsFloat();
    const QString numeroConta = BuscaValor(u"KORVA_FIN.CONTA_CORRENTE"_s, u"NUMERO_CONTA"_s,
                                           u"SEQUENCIAL_CONTA_CORRENTE"_s, {}, conta)
                                    .toString();
    const double especie = Q_TituloReceberGerado->FieldByName(u"ID_ESPECIE_COBRANCA"_s).AsFloat();
    // A refusal ends the click before the issue dialog opens.
    if (!BoletoHomologado(numeroConta, true, conta, especie))
        return;
    // The sales parameter reaches the dialog as a plain yes or no: 1 is yes, null and other values
    // are no.
    AbreEmissao(titulo, numero(desconto) == 1);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ImprimeBoletoGerado(double titulo)
{
    // The unique_ptr destroys the engine at the end of the method; with the parent alone each
    // print would leave one more engine behind until the window closes.
    auto motor = std::make_unique<TF_eDocImpressaoBoleto>(this);
    motor->Empresa = numero(janelas().TituloAtual(u"CODIGO_EMPRESA"_s));
    motor->ImprimeBoletoGerado(titulo, true);
}

// Registers the title before asking for its print. The id query is bound from the parameter
// query's row, so habilitaQueriesPlugBoleto has to come first.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ImprimeBoletoServico()
{
    habilitaQueriesPlugBoleto();
    RegistraBoletosWSBoleto(*Q_ParametrosPlugBoleto, *Q_Obs_Banco);
    Q_SolicitaPlugBoleto->Close();
    Q_SolicitaPlugBoleto->ParamByName(u"TITULO_RECEBER"_s)
        .setValue(Q_ParametrosPlugBoleto->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value());
    Q_SolicitaPlugBoleto->Open();
    ImprimeLoteWSBoleto(*Q_SolicitaPlugBoleto, u"Print"_s);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::AbreEmissao(double titulo, bool habilitaOpcaoValorDocumento)
{
    AbreEmissaoBoleto(this, titulo, habilitaOpcaoValorDocumento);
}

// Binds the parameters by hand, as the queries of this window have no BeforeOpen handlers. It
// needs Q_TituloReceberGerado open on the generated title, and opens the observation query last
// because bank and account come from the row just read.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::habilitaQueriesPlugBoleto()
{
    Q_ParametrosPlugBoleto->Close();
    Q_ParametrosPlugBoleto->ParamByName(u"TITULO_RECEBER"_s)
        .setValue(Q_TituloReceberGerado->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value());
    Q_ParametrosPlugBoleto->ParamByName(u"OPCAO_VALOR"_s).setAsInteger(0);
    // A null time with a valid date gives midnight, so the data base is today's date without a
    // time of day.
    Q_ParametrosPlugBoleto->ParamByName(u"DATA_BASE"_s).setAsDateTime(QDateTime(localClock().now().date(), QTime()));
    Q_ParametrosPlugBoleto->Open();
    Q_Obs_Banco->Close();
    Q_Obs_Banco->ParamByName(u"BANCO"_s).setValue(Q_ParametrosPlugBoleto->FieldByName(u"CODIGO_BANCO"_s).Value());
    Q_Obs_Banco->ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s)
        .setValue(Q_ParametrosPlugBoleto->FieldByName(u"SEQ_CONTA_CORRENTE_DEFAULT"_s).Value());
    Q_Obs_Banco->Open();
}

// Leaves Q_TituloReceberGerado alone, since that one serves the detail window and the mode of the
// save button.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::fechaQueriesPlugBoleto()
{
    Q_ParametrosPlugBoleto->Close();
    Q_Obs_Banco->Close();
    Q_SolicitaPlugBoleto->Close();
}

// Rereads first, so the detail shows the title as now stored. The window is a local object, which
// is enough because ShowModal returns after it is closed.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick()
{
    ReabreTitulosGerados();
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza visualiza(DS_TituloReceberGerado, this);
    visualiza.ShowModal();
}

// Releases the service queries before the base class handles the closing;
// habilitaQueriesPlugBoleto opens them again when a print needs them.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::closeEvent(QCloseEvent* event)
{
    fechaQueriesPlugBoleto();
    TF_Consult_Form5::closeEvent(event);
}
