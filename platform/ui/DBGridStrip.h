// A strip drawn along a data grid's columns: the bands above the column titles, or the footers below
// the rows. It follows the columns' widths, order and horizontal scrolling.
#pragma once

#include <QWidget>

class DBGrid;

class DBGridStrip : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Bands, Footers };
    DBGridStrip(Kind kind, DBGrid* grid);

    QSize sizeHint() const override;
    /// The text drawn over a column (footers) or a band (bands).
    QString textOf(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    DBGrid* m_grid;
};
