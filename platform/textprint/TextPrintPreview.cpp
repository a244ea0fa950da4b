/*
 * Shows one page of a text document at a time as plain text. setDocument stores the document and
 * resets the view, and every move, from a button or a caller, goes through setPage, which
 * refreshes the text and the status together. m_page counts from 1 and stays 0 while the document
 * has no pages.
 */
#include "platform/textprint/TextPrintPreview.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TextPrintPreview::TextPrintPreview(QWidget* parent) : QWidget(parent)
{
    CreateControls();
}

void TextPrintPreview::CreateControls()
{
    auto* bar = new QHBoxLayout;
    // Adds each button to the bar as it is made, so the order of the calls below is the order on
    // screen.
    auto button = [&](const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    B_Primeira = button(QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = button(QStringLiteral("<"), QStringLiteral("Página anterior"));
    B_Proxima = button(QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = button(QStringLiteral(">|"), QStringLiteral("Última página"));
    L_Status = new QLabel(this);
    bar->addWidget(L_Status);
    bar->addStretch();

    M_Pagina = new QPlainTextEdit(this);
    M_Pagina->setReadOnly(true);
    M_Pagina->setLineWrapMode(QPlainTextEdit::NoWrap);
    M_Pagina->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(M_Pagina, 1);

    // These handlers may ask for page 0 or for one past the end; setPage brings the number back
    // into range.
    connect(B_Primeira, &QToolButton::clicked, this, [this] { setPage(1); });
    connect(B_Anterior, &QToolButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(B_Proxima, &QToolButton::clicked, this, [this] { setPage(m_page + 1); });
    connect(B_Ultima, &QToolButton::clicked, this, [this] { setPage(m_document.pageCount()); });
}

void TextPrintPreview::setDocument(TextDocument document)
{
    m_document = std::move(document);
    // The empty state is set first because setPage changes nothing when there are no pages, and
    // the previous document's text and status would stay on show.
    m_page = 0;
    M_Pagina->clear();
    L_Status->setText(QStringLiteral("Nenhuma página"));
    setPage(1);
}

void TextPrintPreview::setPage(int page)
{
    // Without this return the clamp would get an upper bound below its lower one. With 3 pages,
    // asking for 0 shows page 1 and asking for 4 shows page 3.
    if (m_document.pageCount() == 0)
        return;
    m_page = std::clamp(page, 1, m_document.pageCount());
    M_Pagina->setPlainText(m_document.pageLines(m_page - 1).join(QLatin1Char('\n')));
    L_Status->setText(QStringLiteral("Página %1 de %2").arg(m_page).arg(m_document.pageCount()));
}

QString TextPrintPreview::pageText() const
{
    return M_Pagina->toPlainText();
}
