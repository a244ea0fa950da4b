/*
 * Shows each request as a modal Qt dialog over the active window and turns the user's action into
 * the service's answer. The call returns once the dialog is closed. File and input dialogs give
 * nullopt when cancelled, which keeps a cancel apart from an empty text that was accepted.
 */
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace {
QMessageBox::Icon iconOf(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Information:
        return QMessageBox::Information;
    case DialogKind::Warning:
        return QMessageBox::Warning;
    case DialogKind::Error:
        return QMessageBox::Critical;
    case DialogKind::Confirmation:
        return QMessageBox::Question;
    case DialogKind::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

// The role guides where the platform places a button; the answer itself is found from the button,
// not from its role.
QMessageBox::ButtonRole roleOf(DialogButton b)
{
    switch (b) {
    case DialogButton::Yes:
        return QMessageBox::YesRole;
    case DialogButton::No:
        return QMessageBox::NoRole;
    case DialogButton::Cancel:
    case DialogButton::Abort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::AcceptRole;
    }
}
} // namespace

DialogButton WidgetDialogs::message(const DialogMessage& request)
{
    QMessageBox box(iconOf(request.kind), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // With custom buttons the result of exec() does not name the button, so the click is mapped
    // back through the button's pointer.
    std::map<QAbstractButton*, DialogButton> answers;
    for (DialogButton b : request.buttons) {
        QPushButton* button = box.addButton(buttonLabel(b), roleOf(b));
        answers[button] = b;
        // Escape and closing the window mean Cancel, or No when there is no Cancel: Yes/No gives
        // No, Yes/No/Cancel gives Cancel.
        if (b == DialogButton::Cancel || (b == DialogButton::No && !request.buttons.contains(DialogButton::Cancel)))
            box.setEscapeButton(button);
    }
    box.exec();
    const auto it = answers.find(box.clickedButton());
    if (it != answers.end())
        return it->second;
    // Reached when the box closed without one of the requested buttons: Cancel if it was offered,
    // otherwise the first button.
    return request.buttons.contains(DialogButton::Cancel) ? DialogButton::Cancel : request.buttons.value(0);
}

std::optional<QString> WidgetDialogs::fileName(const FileDialogRequest& request)
{
    QString start = request.fileName;
    // Directory "docs" and name "a.txt" start at "docs/a.txt"; without a name the path ends in the
    // slash and just opens the directory.
    if (!request.directory.isEmpty())
        start = request.directory + QLatin1Char('/') + request.fileName;
    QFileDialog dialog(QApplication::activeWindow(), request.caption, start, request.filter);
    const bool save = request.mode == FileDialogRequest::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening requires one that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Added to a name typed without an extension: "lista" with "txt" gives "lista.txt".
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> WidgetDialogs::input(const InputRequest& request)
{
    // getText returns an empty string on cancel, so only this flag tells it from an accepted empty
    // text.
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.caption, request.prompt,
                                               request.password ? QLineEdit::Password : QLineEdit::Normal,
                                               request.value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}
