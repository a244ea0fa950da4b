// Makes Enter act as Tab in one window: Enter moves the focus to the next control in tab order
// (wrapping) and is swallowed. In a data grid Enter moves to the next column instead and still
// reaches the grid; in a memo it may be left to the memo (a new line). The window generations
// differ in those two cases, hence the options.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class EnterAsTab : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        /// Enter in a memo (any QPlainTextEdit or QTextEdit) inserts a new line.
        bool memoKeepsEnter = false;
        /// Enter in a data grid moves to the next visible column; false treats the grid as any control.
        bool gridAdvancesColumn = true;
        /// After the last column: the first column of the next row, instead of the same row.
        bool gridWrapsToNextRow = false;
    };

    /// Watches the keys of every control of window; lives as a child of window.
    EnterAsTab(QWidget* window, Options options);
    static EnterAsTab* install(QWidget* window, Options options) { return new EnterAsTab(window, options); }

    Options options() const { return m_options; }
    void setOptions(Options options) { m_options = options; }

    /// The next control that Tab would reach from current inside its window; null when none.
    static QWidget* nextControl(QWidget* current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    Options m_options;
};
