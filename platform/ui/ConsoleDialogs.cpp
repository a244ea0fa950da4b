/*
 * Answers dialogs without a user: each request is logged as text and answered at once from values
 * set beforehand. fromEnvironment takes those values from environment variables when the object is
 * made, so a script can choose them. The log goes through print, to the given device or to
 * standard output.
 */
#include "platform/ui/ConsoleDialogs.h"

#include <QIODevice>
#include <QTextStream>

#include <cstdio>

ConsoleDialogs::ConsoleDialogs(DialogButton questionAnswer, std::optional<QString> fileAnswer, QIODevice* out)
    : m_out(out), m_answer(questionAnswer), m_file(std::move(fileAnswer))
{
}

void ConsoleDialogs::print(const QString& line)
{
    if (m_out) {
        // The device must be open for writing; it gets UTF-8 whatever the locale.
        m_out->write(line.toUtf8() + '\n');
        return;
    }
    QTextStream(stdout) << line << Qt::endl;
}

ConsoleDialogs ConsoleDialogs::fromEnvironment()
{
    const QString answer = qEnvironmentVariable("KORVA_RESPOSTA").toLower();
    // An unset or unknown value leaves Yes in place; only "nao" and "cancelar", in upper or lower
    // case, change it.
    DialogButton button = DialogButton::Yes;
    if (answer == QLatin1String("nao"))
        button = DialogButton::No;
    else if (answer == QLatin1String("cancelar"))
        button = DialogButton::Cancel;
    std::optional<QString> file;
    // Testing whether the variable is set keeps "no answer" apart from an empty one, because
    // nullopt means the dialog is cancelled.
    if (qEnvironmentVariableIsSet("KORVA_ARQUIVO"))
        file = qEnvironmentVariable("KORVA_ARQUIVO");
    ConsoleDialogs dialogs(button, file);
    if (qEnvironmentVariableIsSet("KORVA_ENTRADA"))
        dialogs.setInputAnswer(qEnvironmentVariable("KORVA_ENTRADA"));
    return dialogs;
}

DialogButton ConsoleDialogs::message(const DialogMessage& request)
{
    const QString kind = dialogCaption(request.kind);
    QString line = QLatin1Char('[') + kind + QLatin1Char(']');
    // A caption equal to the kind would only repeat the word in brackets.
    if (!request.caption.isEmpty() && request.caption != kind)
        line += QLatin1Char(' ') + request.caption + QLatin1Char(':');
    print(line + QLatin1Char(' ') + request.text);
    // This must come before the choice below, as an empty list has no first button.
    if (request.buttons.isEmpty())
        return DialogButton::None;
    // With Yes preset and a dialog offering No and Cancel in that order, the answer is No.
    const DialogButton answer = request.buttons.contains(m_answer) ? m_answer : request.buttons.first();
    if (request.buttons.size() > 1)
        print(QStringLiteral("  resposta: ") + buttonLabel(answer));
    return answer;
}

std::optional<QString> ConsoleDialogs::fileName(const FileDialogRequest& request)
{
    print(QStringLiteral("[Arquivo] ") + request.caption + QStringLiteral(": ")
          + (m_file ? *m_file : QStringLiteral("(cancelado)")));
    return m_file;
}

std::optional<QString> ConsoleDialogs::input(const InputRequest& request)
{
    const QString answer = m_input.value_or(request.value);
    // Only the log hides a password; the caller gets the real text.
    print(QStringLiteral("[Entrada] ") + request.caption + QStringLiteral(": ") + request.prompt + QStringLiteral(" ")
          + (request.password ? QStringLiteral("****") : answer));
    return answer;
}
