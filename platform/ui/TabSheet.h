// One page of a page control (TTabSheet); its caption is the tab's text.
#pragma once

#include <QWidget>

class PageControl;

class TabSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TabSheet(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    /// A hidden tab keeps its page but shows no tab.
    bool TabVisible() const;
    void setTabVisible(bool visible);
    /// Position among the pages; -1 outside a page control.
    int PageIndex() const;
    PageControl* pageControl() const;

private:
    QString m_caption;
};
