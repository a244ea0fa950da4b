// One column of a data grid: the field it shows and how (caption, width, format, alignment), whether
// it can be edited, a check-box presentation, its band and its footer summary.
#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <functional>
#include <utility>

struct GridCell;

enum class GridSummary { None, Sum, Count };

/// How a column is created; the table form keeps a window's grid definition readable.
struct GridColumnSpec
{
    QString field;
    QString caption = {};
    /// Pixels; 0 keeps the view's default.
    int width = 0;
    /// Number or date mask ("#,##0.00", "dd/mm/yyyy"); empty uses the field's display text.
    QString displayFormat = {};
    /// Empty aligns numbers right and everything else left.
    Qt::Alignment alignment = {};
    bool visible = true;
    bool readOnly = false;
    /// Shown as a check box: checked when the value is valueChecked; a click writes and posts at once.
    bool checkBox = false;
    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");
    /// Stored value → text shown in its place (a coded column read by a clerk); empty shows the value.
    QList<std::pair<QString, QString>> valueTexts = {};
    /// Index of the band above the column; -1 for none.
    int band = -1;
    GridSummary footer = GridSummary::None;
    /// Number mask of the footer; empty uses displayFormat, then the plain number.
    QString footerFormat = {};
    /// A Sum footer of amounts in several currencies: the field naming each row's currency (its
    /// symbol). The footer then shows one total per currency, "R$ 6.200,00  US$ 650,00", never one
    /// figure adding them up.
    QString footerPerField = {};
    /// Whether a cell of the column carries a small button at its right edge (DBGrid::CellButtonClick);
    /// empty: no cell does.
    std::function<bool(const GridCell&)> cellButton = {};
    /// Tool tip of the cell button.
    QString cellButtonHint = {};
};

class GridColumn
{
public:
    GridColumn(int index, GridColumnSpec spec, std::function<void(GridColumn&)> changed);

    int Index() const { return m_index; }
    const GridColumnSpec& spec() const { return m_spec; }
    QString FieldName() const { return m_spec.field; }
    QString Caption() const { return m_spec.caption; }
    int Width() const { return m_spec.width; }
    QString DisplayFormat() const { return m_spec.displayFormat; }
    bool Visible() const { return m_spec.visible; }
    bool ReadOnly() const { return m_spec.readOnly; }
    bool CheckBox() const { return m_spec.checkBox; }
    int Band() const { return m_spec.band; }
    GridSummary Footer() const { return m_spec.footer; }

    void setFieldName(const QString& field);
    void setCaption(const QString& caption);
    void setWidth(int width);
    void setDisplayFormat(const QString& mask);
    void setAlignment(Qt::Alignment alignment);
    void setVisible(bool visible);
    void setReadOnly(bool readOnly);
    void setFooter(GridSummary footer, const QString& format = {});

private:
    void changed() { if (m_changed) m_changed(*this); }

    int m_index;
    GridColumnSpec m_spec;
    std::function<void(GridColumn&)> m_changed;
};
