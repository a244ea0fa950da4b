/*
 * Each setter stores its value in the spec and then calls changed(), which passes this column to
 * the callback given at construction, so the callback already sees the new value. Old and new are
 * not compared: setting the same value notifies again.
 */
#include "platform/ui/GridColumn.h"

GridColumn::GridColumn(int index, GridColumnSpec spec, std::function<void(GridColumn&)> changed)
    : m_index(index), m_spec(std::move(spec)), m_changed(std::move(changed))
{
}

void GridColumn::setFieldName(const QString& field)
{
    m_spec.field = field;
    changed();
}

void GridColumn::setCaption(const QString& caption)
{
    m_spec.caption = caption;
    changed();
}

void GridColumn::setWidth(int width)
{
    m_spec.width = width;
    changed();
}

void GridColumn::setDisplayFormat(const QString& mask)
{
    m_spec.displayFormat = mask;
    changed();
}

void GridColumn::setAlignment(Qt::Alignment alignment)
{
    m_spec.alignment = alignment;
    changed();
}

void GridColumn::setVisible(bool visible)
{
    m_spec.visible = visible;
    changed();
}

void GridColumn::setReadOnly(bool readOnly)
{
    m_spec.readOnly = readOnly;
    changed();
}

// Mask and summary share one notification; omitting the format clears the earlier mask.
void GridColumn::setFooter(GridSummary footer, const QString& format)
{
    m_spec.footer = footer;
    m_spec.footerFormat = format;
    changed();
}
