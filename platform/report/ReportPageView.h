// Paints one page of a prepared report at a zoom; the preview puts it in a scroll area.
#pragma once

#include <QWidget>

class ReportDocument;

class ReportPageView : public QWidget
{
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    void setDocument(const ReportDocument* document);
    /// 0-based.
    void setPageIndex(int index);
    /// Screen pixels per millimetre.
    void setScale(double pxPerMm);
    double scale() const { return m_scale; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pagePixels() const;

    const ReportDocument* m_document = nullptr;
    int m_index = 0;
    double m_scale = 1.0;
};
