// A plain preview of a prepared report: page navigation, zoom, print and save as PDF.
#pragma once

#include "platform/report/ReportDocument.h"

#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;
class ReportPageView;

class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    explicit ReportPreview(QWidget* parent = nullptr);

    /// Gives a preview window its preferred size when the screen's available area holds it, and
    /// the whole available area (maximized) when it does not.
    static void fitWindowToScreen(QWidget& window, const QSize& preferred);

    void setDocument(ReportDocument document);
    const ReportDocument& document() const { return m_document; }
    int pageCount() const { return m_document.pageCount(); }
    /// 1-based; 0 when there is no page.
    int currentPage() const { return m_page; }

    void setPage(int page);
    void firstPage() { setPage(1); }
    void priorPage() { setPage(m_page - 1); }
    void nextPage() { setPage(m_page + 1); }
    void lastPage() { setPage(pageCount()); }

    ZoomMode zoomMode() const { return m_zoomMode; }
    /// 100 shows the page at its real size.
    int zoomPercent() const;
    void setZoomPercent(int percent);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

    /// Runs OnPrint when set, else the printer dialog and then prints.
    void print();
    /// Asks the file through the dialog service and writes the PDF there; false when cancelled.
    bool savePdf();
    std::function<void(const ReportDocument&)> OnPrint;

    // Controls, reachable by tests.
    QToolButton* B_Primeira = nullptr;
    QToolButton* B_Anterior = nullptr;
    QToolButton* B_Proxima = nullptr;
    QToolButton* B_Ultima = nullptr;
    QSpinBox* E_Pagina = nullptr;
    QToolButton* B_ZoomMais = nullptr;
    QToolButton* B_ZoomMenos = nullptr;
    QToolButton* B_Largura = nullptr;
    QToolButton* B_PaginaInteira = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_SalvaPdf = nullptr;
    QLabel* L_Status = nullptr;
    /// For windows that scroll the page by keys.
    QScrollArea* scrollArea() const { return m_scroll; }

signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void applyZoom();
    void updateStatus();
    double screenPxPerMm() const;

    ReportDocument m_document;
    QScrollArea* m_scroll = nullptr;
    ReportPageView* m_view = nullptr;
    int m_page = 0;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    int m_percent = 100;
};
