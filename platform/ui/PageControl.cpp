/*
 * A tab widget of TabSheet pages. A tab copies its page's caption when the page is added; later
 * changes arrive through TabSheet::setCaption.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/TabSheet.h"

PageControl::PageControl(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this] { emit Change(); });
}

TabSheet* PageControl::addPage(const QString& caption)
{
    auto* page = new TabSheet(caption);
    addPage(page);
    return page;
}

void PageControl::addPage(TabSheet* page)
{
    addTab(page, page->Caption());
}

TabSheet* PageControl::Pages(int index) const
{
    // Null for an index out of range, and for a page that is not a TabSheet.
    return qobject_cast<TabSheet*>(widget(index));
}

TabSheet* PageControl::ActivePage() const
{
    return qobject_cast<TabSheet*>(currentWidget());
}

void PageControl::setActivePage(TabSheet* page)
{
    setCurrentWidget(page);
}

TabSheet* PageControl::pageByCaption(const QString& caption) const
{
    // The mark is dropped on both sides, so "Dados" finds "&Dados"; of equal captions the first
    // wins.
    const QString wanted = QString(caption).remove(QLatin1Char('&'));
    for (int i = 0; i < count(); ++i)
        if (TabSheet* page = Pages(i); page && QString(page->Caption()).remove(QLatin1Char('&')) == wanted)
            return page;
    return nullptr;
}
