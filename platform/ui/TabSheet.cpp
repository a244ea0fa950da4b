/*
 * A page that looks up its page control through its parents on each call instead of storing a
 * pointer, so it stays right when the page is moved. Outside a page control the caption is just
 * kept, and the tab counts as not visible.
 */
#include "platform/ui/TabSheet.h"

#include "platform/ui/PageControl.h"

TabSheet::TabSheet(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption)
{
}

PageControl* TabSheet::pageControl() const
{
    // Pages live in the tab widget's stack, one level below it.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* pc = qobject_cast<PageControl*>(w))
            return pc;
    return nullptr;
}

QString TabSheet::Caption() const
{
    return m_caption;
}

void TabSheet::setCaption(const QString& caption)
{
    m_caption = caption;
    // The tab holds its own copy of the text, so it must be updated too; a page not yet added
    // hands over its caption in PageControl::addPage.
    if (PageControl* pc = pageControl())
        pc->setTabText(pc->indexOf(this), caption);
}

bool TabSheet::TabVisible() const
{
    const PageControl* pc = pageControl();
    return pc && pc->isTabVisible(pc->indexOf(this));
}

void TabSheet::setTabVisible(bool visible)
{
    if (PageControl* pc = pageControl())
        pc->setTabVisible(pc->indexOf(this), visible);
}

int TabSheet::PageIndex() const
{
    const PageControl* pc = pageControl();
    return pc ? pc->indexOf(const_cast<TabSheet*>(this)) : -1;
}
