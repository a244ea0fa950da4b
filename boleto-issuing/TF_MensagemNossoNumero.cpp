/*
 * Builds a warning window with a red message and a fixed hint below it, and shows it for one bank
 * account. MostraMensagemNossoNumero creates the window, publishes it through the global pointer,
 * fills in text and account, and then chooses a test hook, a console warning or the modal window.
 * The global pointer is valid only during that call.
 */
#include "boleto-issuing/TF_MensagemNossoNumero.h"

#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TF_MensagemNossoNumero* F_MensagemNossoNumero = nullptr;

namespace {
// Being a static inside the function, the hook exists from its first use, whichever code asks
// first.
std::function<void(TF_MensagemNossoNumero&)>& mostraParaTeste()
{
    static std::function<void(TF_MensagemNossoNumero&)> mostra;
    return mostra;
}
} // namespace

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget* parent) : TF_Single_Form5(parent)
{
    CreateControls();
}

void TF_MensagemNossoNumero::CreateControls()
{
    setObjectName(u"F_MensagemNossoNumero"_s);
    setCaption(u"Limite da Faixa de Nosso Número atingido ..."_s);
    setFixedSize(469, 225);
    B_Sair->setCaption(u"&Ok"_s);
    // The tool bar stays on top; the labels sit at their own places below it.
    ClientLayout()->addStretch();

    lblMensagem = new QLabel(this);
    lblMensagem->setGeometry(5, 51, 455, 123);
    lblMensagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMensagem->setWordWrap(true);
    QFont fonte(u"MS Sans Serif"_s);
    fonte.setPixelSize(12);
    fonte.setBold(true);
    lblMensagem->setFont(fonte);
    lblMensagem->setStyleSheet(u"color: red;"_s);

    Label1 = new QLabel(this);
    Label1->setGeometry(10, 173, 441, 39);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    // The three lines are joined by CR LF; the label breaks at the line feed.
    Label1->setText(u"Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
                    "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
                    "e desmarque a opção de \"Exibir aviso de término da faixa\"."_s);
}

void MostraMensagemNossoNumero(const QString& texto, const QVariant& conta)
{
    auto janela = std::make_unique<TF_MensagemNossoNumero>();
    F_MensagemNossoNumero = janela.get();
    // The destructor also runs when showing throws; it clears the global pointer before the window
    // dies, so the pointer is never left dangling.
    struct Libera
    {
        std::unique_ptr<TF_MensagemNossoNumero>& janela;
        ~Libera()
        {
            F_MensagemNossoNumero = nullptr;
            janela.reset();
        }
    } libera{janela};
    // The message's line breaks are single carriage returns; a label breaks lines at "\n".
    QString mostrado = texto;
    // replace changes mostrado in place, so the console branch below prints the converted text
    // too: "A\rB" becomes "A\nB".
    janela->lblMensagem->setText(mostrado.replace(u'\r', u'\n'));
    janela->SeqNumeroConta = conta;
    // A test hook wins over both real ways of showing, even under console dialogs.
    if (mostraParaTeste())
        mostraParaTeste()(*janela);
    else if (dynamic_cast<ConsoleDialogs*>(&dialogService()))
        MessageDlg(mostrado, DialogKind::Warning, {DialogButton::Ok});
    else
        janela->ShowModal();
}

void setMostraMensagemNossoNumeroParaTeste(std::function<void(TF_MensagemNossoNumero&)> mostra)
{
    mostraParaTeste() = std::move(mostra);
}
