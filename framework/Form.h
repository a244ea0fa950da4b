// The plain form every window of the library derives from: a dialog that a caller shows modally or
// modelessly, centred on the screen, that runs FormShow each time it is shown. Esc closes nothing by
// itself: the windows that close on Esc do it through their exit menu.
#pragma once

#include <QDialog>

class QVBoxLayout;

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    /// Shows the window modally and returns its result (QDialog::Accepted for OK).
    int ShowModal() { return exec(); }
    /// Closes a modal window with result; a modeless one is just closed.
    void setModalResult(int result);
    /// The form's vertical layout (no margins): the tool bar of the base windows first, then what
    /// the descendants add.
    QVBoxLayout* ClientLayout() const { return m_layout; }

    /// Runs as the window appears, on each show.
    virtual void FormShow() {}

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_layout;
    bool m_centred = false;
};
