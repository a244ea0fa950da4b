// Tool bar (TToolBar): its controls sit side by side from the left in the order of their positions;
// a hidden control takes no room. Adding a control puts it at the end.
#pragma once

#include <QWidget>

class ToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

    /// Reparents control to the bar and places it after the last one.
    void addControl(QWidget* control);
    /// A fixed-width gap (the tool bar's separator), placed at the end.
    QWidget* addSeparator(int width = 8);
    /// Lays the controls out again by their current left positions.
    void arrange();

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
