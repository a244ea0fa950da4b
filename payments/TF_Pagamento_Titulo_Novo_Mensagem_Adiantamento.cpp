/*
 * Builds a warning window that lists suppliers with open advances and asks whether to go on. The
 * constructor prepares the balance query but does not open it; whoever shows the window must open
 * it beforehand, since FormShow only reads a query that is already active. Each showing empties
 * the text and writes it anew from the rows. The proceed button ends the window with Accepted,
 * which tells the caller to continue.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento.h"

#include "framework/FormToolBar.h"
#include "host/LibraryGlobals.h"
#include "payments/BaixaPagamentoSql.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento::TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setCaption(QStringLiteral(".: Atenção :."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    resize(620, 330);
    // The unique_ptr owns the query and the public pointer is only a view of it, so outside code
    // must not delete it or use it after the window is gone.
    m_saldo = std::make_unique<Query>(&DataBase());
    Q_SaldoFornecedorAdiantamento = m_saldo.get();
    Q_SaldoFornecedorAdiantamento->Name = QStringLiteral("Q_SaldoFornecedorAdiantamento");
    Q_SaldoFornecedorAdiantamento->SQL.setText(BaixaPagamentoSql::SaldoFornecedorAdiantamento());

    btnProsseguir = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Prosseguir"), QStringLiteral("Prosseguir"), 90);
    btnProsseguir->move(-1, 0); // before the exit button
    ToolBar1->arrange();
    connect(btnProsseguir, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento::btnProsseguirClick));

    auto* painel = new Panel(this);
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(12, 10, 12, 6);
    auto* imagem = new QLabel;
    imagem->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imagem->setAlignment(Qt::AlignTop);
    lblMensagem = new QLabel(QStringLiteral("ATENÇÃO! Existe(m) Título(s) de Adiantamento para o(s) Fornecedor(es) selecionado(s).\r\n"
                                            "Deseja prosseguir?"));
    lblMensagem->setWordWrap(true);
    QFont negrito = lblMensagem->font();
    negrito.setBold(true);
    lblMensagem->setFont(negrito);
    linha->addWidget(imagem);
    linha->addWidget(lblMensagem, 1);
    ClientLayout()->addWidget(painel);

    auto* grupo = new QGroupBox(QStringLiteral("Fornecedor(es) "), this);
    QPalette vermelho = grupo->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    grupo->setPalette(vermelho);
    auto* l = new QVBoxLayout(grupo);
    richAdiantamentos = new QTextEdit;
    richAdiantamentos->setReadOnly(true);
    richAdiantamentos->setFrameShape(QFrame::NoFrame);
    richAdiantamentos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richAdiantamentos->setLineWrapMode(QTextEdit::NoWrap);
    // A fixed-pitch font with wrapping off keeps each supplier on one line and lines up names
    // padded to equal length.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    richAdiantamentos->setFont(courier);
    richAdiantamentos->setTextColor(Qt::red);
    l->addWidget(richAdiantamentos);
    ClientLayout()->addWidget(grupo, 1);
}

// Defined here because the header only declares Query, and unique_ptr needs the complete type to
// destroy it.
TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento::~TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento() = default;

void TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento::FormShow()
{
    TF_Single_Form5::FormShow();
    richAdiantamentos->clear();
    // Clearing a QTextEdit can reset its current character format, so the red is set again before
    // lines are appended.
    richAdiantamentos->setTextColor(Qt::red);
    Query& q = *Q_SaldoFornecedorAdiantamento;
    if (!q.Active() || q.IsEmpty())
        return;
    // Nothing is put between the name and "Saldo: R$ ", so any gap has to come from the name
    // column of the query.
    for (q.First(); !q.Eof(); q.Next())
        richAdiantamentos->append(QStringLiteral("  ") + q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).AsString()
                                  + QStringLiteral("Saldo: R$ ") + q.FieldByName(QStringLiteral("DESCRICAO_VALOR_ABERTO")).AsString());
}

void TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento::btnProsseguirClick()
{
    setModalResult(QDialog::Accepted);
}
