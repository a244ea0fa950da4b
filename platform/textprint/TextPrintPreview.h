// A plain preview of a text-printing job: the page's lines in a monospace view, with page
// navigation.
#pragma once

#include "platform/textprint/TextDocument.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QToolButton;

class TextPrintPreview : public QWidget
{
public:
    explicit TextPrintPreview(QWidget* parent = nullptr);

    void setDocument(TextDocument document);
    const TextDocument& document() const { return m_document; }
    /// 1-based; 0 without pages.
    int currentPage() const { return m_page; }
    void setPage(int page);
    /// The text on show.
    QString pageText() const;

    QToolButton* B_Primeira = nullptr;
    QToolButton* B_Anterior = nullptr;
    QToolButton* B_Proxima = nullptr;
    QToolButton* B_Ultima = nullptr;
    QLabel* L_Status = nullptr;
    QPlainTextEdit* M_Pagina = nullptr;

private:
    void CreateControls();

    TextDocument m_document;
    int m_page = 0;
};
