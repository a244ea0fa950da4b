// Page control (TPageControl, TcxPageControl): tabs named by their pages' captions.
#pragma once

#include <QTabWidget>

class TabSheet;

class PageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    /// Creates a page at the end.
    TabSheet* addPage(const QString& caption);
    void addPage(TabSheet* page);
    int PageCount() const { return count(); }
    TabSheet* Pages(int index) const;
    TabSheet* ActivePage() const;
    void setActivePage(TabSheet* page);
    int ActivePageIndex() const { return currentIndex(); }
    void setActivePageIndex(int index) { setCurrentIndex(index); }
    /// The page whose caption is caption ('&' ignored); null when none.
    TabSheet* pageByCaption(const QString& caption) const;

signals:
    /// The active page changed (OnChange).
    void Change();
};
