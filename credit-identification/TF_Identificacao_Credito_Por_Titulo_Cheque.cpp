// The "Cheque" tab of the identification by title or cheque: the cheque searched by key, number (with its
// bank, agency and account) or bar code, and its values at the base date.
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"

#include "credit-identification/IdentificacaoPorTituloApoio.h"
#include "credit-identification/IdentificacaoPorTituloSql.h"
#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Cheque_Detalhe.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
namespace Sql = IdentificacaoPorTituloSql;
using namespace IdentificacaoPorTituloApoio;

// The order of the criteria added here is a contract: ComboBox2Change, b_ChequeClick and
// LocalizaChequePorCriterio all test the index (0 key, 1 cheque number, 2 bar code), and the last
// also sends it to the search statement. Reordering the items means changing all three.
QWidget* TF_Identificacao_Credito_Por_Titulo::criaAbaCheque()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    ComboBox2 = new QComboBox;
    ComboBox2->addItems({u"Chave"_s, u"Numero Cheque"_s, u"Código Barra"_s});
    auto* criterio = new QLabel(u"&Critério"_s);
    criterio->setBuddy(ComboBox2);
    lbBanco = new QLabel(u"Bco"_s);
    lbAgencia = new QLabel(u"Ag."_s);
    lbConta = new QLabel(u"Conta"_s);
    edBanco = new QLineEdit;
    edBanco->setFixedWidth(40);
    edAgencia = new QLineEdit;
    edAgencia->setFixedWidth(60);
    edConta = new QLineEdit;
    edConta->setFixedWidth(90);
    ePesqCheque = new QLineEdit;
    ePesqCheque->setFixedWidth(370);
    ePesqCheque->installEventFilter(this);
    b_Cheque = new SpeedButton(u"..."_s);
    b_Cheque->setFixedSize(24, 22);
    b_baixarCh = new SpeedButton(u"&Baixar"_s);
    b_baixarCh->setFixedSize(80, 24);
    b_baixardetalheCh = new SpeedButton(u"Baixar(&Detalhes)"_s);
    b_baixardetalheCh->setFixedSize(130, 24);
    // Both buttons start disabled because the search box starts empty; the textChanged handler
    // below keeps them in step with it afterwards.
    b_baixarCh->setEnabled(false);
    b_baixardetalheCh->setEnabled(false);
    auto* busca = new QHBoxLayout;
    for (QWidget* c : std::initializer_list<QWidget*>{criterio, ComboBox2, lbBanco, edBanco, lbAgencia, edAgencia, lbConta, edConta,
                                                      ePesqCheque, b_Cheque, b_baixarCh, b_baixardetalheCh})
        busca->addWidget(c);
    busca->addStretch(1);
    g->addLayout(busca, 0, 0, 1, 7);
    criaValores(g, ValoresCheque);
    // The account boxes serve only the number criterion, and the combo starts on index 0.
    for (QWidget* c : std::initializer_list<QWidget*>{lbBanco, edBanco, lbAgencia, edAgencia, lbConta, edConta})
        c->hide();

    // textChanged also fires on setText and clear, so a number filled in by b_ChequeClick enables
    // the buttons and the clear after a failed search disables them.
    connect(ePesqCheque, &QLineEdit::textChanged, this, [this](const QString& t) {
        b_baixarCh->setEnabled(!t.isEmpty());
        b_baixardetalheCh->setEnabled(!t.isEmpty());
    });
    // activated fires for the user's choice only, not for setCurrentIndex, which is why
    // TabChequeShow hides the boxes and restores the width itself.
    connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, guarded([this] { ComboBox2Change(); }));
    connect(edConta, &QLineEdit::editingFinished, this, [this] { ePesqCheque->setFocus(); });
    // editingFinished comes on Enter as well as on leaving the box, so either one loads the
    // cheque.
    connect(ePesqCheque, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::ePesqChequeExit));
    connect(b_Cheque, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_ChequeClick));
    connect(b_baixarCh, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_baixarChClick));
    connect(b_baixardetalheCh, &SpeedButton::clicked, this,
            guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_baixardetalheChClick));
    return w;
}

// Puts the search back to the key criterion with an empty box. The chosen cheque and its displayed
// values are left alone.
void TF_Identificacao_Credito_Por_Titulo::TabChequeShow()
{
    ComboBox2->setCurrentIndex(0);
    for (QWidget* c : std::initializer_list<QWidget*>{lbBanco, edBanco, lbAgencia, edAgencia, lbConta, edConta})
        c->hide();
    ePesqCheque->setFixedWidth(370);
    ePesqCheque->clear();
    ComboBox2->setFocus();
}

void TF_Identificacao_Credito_Por_Titulo::ComboBox2Change()
{
    ePesqCheque->clear();
    const bool numero = ComboBox2->currentIndex() == 1;
    for (QWidget* c : std::initializer_list<QWidget*>{lbBanco, edBanco, lbAgencia, edAgencia, lbConta, edConta})
        c->setVisible(numero);
    if (numero) {
        edBanco->clear();
        edAgencia->clear();
        edConta->clear();
    }
    // The narrow width makes room for the three account boxes shown beside it; key and bar code
    // get the whole 370.
    ePesqCheque->setFixedWidth(numero ? 90 : 370);
}

// Fills the search box in the form the current criterion expects, so that
// LocalizaChequePorCriterio can find the picked cheque again. The cheque is not loaded here: that
// is left to the box's exit or to the two buttons.
void TF_Identificacao_Credito_Por_Titulo::b_ChequeClick()
{
    ePesqCheque->setFocus();
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    const QVariant chave =
        PesquisaGlobal2(this, proprio)
            .Open(s(Sql::kPesquisaCheque), 1, 2, 1, pgWordSearch,
                  {{u"DATA_BASE"_s, FData_Base}, {u"CODIGO_EMPRESA"_s, EmpresaRegistro()}});
    // A null key means nothing was picked; the text already typed stays.
    if (chave.isNull())
        return;
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kDadosCheque));
    q.ParamByName(u"CHEQUE"_s).setValue(chave);
    q.Open();
    switch (ComboBox2->currentIndex()) {
    // Bank, agency and account are filled too, as the search by number sends them along with it.
    case 1:
        ePesqCheque->setText(q.FieldByName(u"NUMERO_CHEQUE"_s).AsString());
        edBanco->setText(q.FieldByName(u"CODIGO_BANCO"_s).AsString());
        edAgencia->setText(q.FieldByName(u"CODIGO_AGENCIA"_s).AsString());
        edConta->setText(q.FieldByName(u"NUMERO_CONTA"_s).AsString());
        break;
    case 2:
        ePesqCheque->setText(q.FieldByName(u"CODIGO_BARRA"_s).AsString());
        break;
    default:
        ePesqCheque->setText(chave.toString());
    }
}

// Turns the typed text into vChequeSelecionado with one statement for the three criteria. An empty
// box returns at once and keeps the previous selection; a cheque not found sets it to 0 and
// aborts.
void TF_Identificacao_Credito_Por_Titulo::LocalizaChequePorCriterio()
{
    if (ePesqCheque->text().isEmpty())
        return;
    const int criterio = ComboBox2->currentIndex();
    // Only the chosen criterion's filter is filled and the other is 0: 123 typed under index 1
    // gives CHAVE 0 and NUMERO 123, while a bar code search sends 0 in both.
    m_filtroChave = criterio == 0 ? numeroDigitado(ePesqCheque->text()) : 0;
    m_filtroNumero = criterio == 1 ? numeroDigitado(ePesqCheque->text()) : 0;
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kLocalizaCheque));
    q.ParamByName(u"CODIGO_EMPRESA"_s).setAsInteger(EmpresaRegistro());
    q.ParamByName(u"CHAVE"_s).setAsFloat(m_filtroChave);
    q.ParamByName(u"NUMERO"_s).setAsFloat(m_filtroNumero);
    q.ParamByName(u"CRITERIO"_s).setAsInteger(criterio);
    q.ParamByName(u"BANCO"_s).setAsString(edBanco->text().trimmed());
    q.ParamByName(u"AGENCIA"_s).setAsString(edAgencia->text().trimmed());
    q.ParamByName(u"CONTA"_s).setAsString(edConta->text().trimmed());
    // The typed text goes in here whatever the criterion, as do the account boxes above; CRITERIO
    // tells the statement which search was asked for.
    q.ParamByName(u"CODIGO_BARRA"_s).setAsString(ePesqCheque->text().trimmed());
    q.Open();
    vChequeSelecionado = q.IsEmpty() ? 0 : q.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).AsFloat();
    if (q.IsEmpty()) {
        MessageDlg(u"Cheque Inexistente nesta empresa!"_s, DialogKind::Error, {DialogButton::Ok});
        // Clearing the box makes its next exit return early instead of repeating the message.
        // Abort then leaves by exception, so the callers never reach AtualizaDadosCheque.
        ePesqCheque->setFocus();
        ePesqCheque->clear();
        Abort();
    }
}

// Brings the window's amounts up to date with vChequeSelecionado, so it has to run after
// LocalizaChequePorCriterio.
void TF_Identificacao_Credito_Por_Titulo::AtualizaDadosCheque()
{
    Query& c = *Q_Cheque_Selecionado;
    // Null means this cheque is already loaded: the block is skipped, and the amounts saved in the
    // detail dialog are not overwritten by the original ones.
    if (Query* const parametros = reabreSeOutro(c, "SEQUENCIAL_CHEQUE_PRE", "CHEQUE", "DATA_BASE", vChequeSelecionado)) {
        Query& par = *parametros;
        const char* padroes[] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};
        // The slot order is addition 1, addition 2, discount 1, discount 2, and the detail dialog
        // receives the array in that order.
        for (int i = 0; i < 4; ++i)
            m_contasPadrao[i] = par.FieldByName(QLatin1String(padroes[i])).AsFloat();
        F_Identificacao_Credito_Por_Cheque_Detalhe->ContasPadrao(m_contasPadrao);
        const auto v = [&c](const char* nome) { return c.FieldByName(QLatin1String(nome)).AsFloat(); };
        // Additions, discounts and their accounts restart at zero, otherwise those of the previous
        // cheque would carry over to this one.
        acrescimo1 = acrescimo2 = desconto1 = desconto2 = 0;
        leValoresComuns(c, "NUMERO_CHEQUE", "DATA");
        valor_bruto = v("VALOR_BRUTO");
        valor_liquido = valor_liquido_cheque = v("VALOR_LIQUIDO");
        conta_acrescimo1 = conta_acrescimo2 = conta_desconto1 = conta_desconto2 = 0;
        codigo_especie = c.FieldByName(u"CODIGO_ESPECIE"_s).AsString();
    }
    // Runs even when nothing was reopened, so amounts changed in the detail dialog still reach the
    // labels.
    mostraValores(ValoresCheque);
}

void TF_Identificacao_Credito_Por_Titulo::ePesqChequeExit()
{
    if (ePesqCheque->text().isEmpty())
        return;
    LocalizaChequePorCriterio();
    AtualizaDadosCheque();
    // Reached only when the cheque was found; the next step is choosing the credits.
    DBLookupComboBox2->setFocus();
}

void TF_Identificacao_Credito_Por_Titulo::b_baixarChClick()
{
    ePesqChequeExit();
}

// The row must be located and loaded before the dialog edits it, since AlteraRegistro works on the
// current row of Q_Cheque_Selecionado.
void TF_Identificacao_Credito_Por_Titulo::b_baixardetalheChClick()
{
    LocalizaChequePorCriterio();
    AtualizaDadosCheque();
    F_Identificacao_Credito_Por_Cheque_Detalhe->AlteraRegistro(*Q_Cheque_Selecionado);
}
