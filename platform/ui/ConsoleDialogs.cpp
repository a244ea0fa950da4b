#include "platform/ui/ConsoleDialogs.h"

#include <QTextStream>

#include <cstdio>

ConsoleDialogs::ConsoleDialogs(DialogButton questionAnswer, std::optional<QString> fileAnswer)
    : m_answer(questionAnswer), m_file(std::move(fileAnswer))
{
}

ConsoleDialogs ConsoleDialogs::fromEnvironment()
{
    const QString answer = qEnvironmentVariable("KORVA_RESPOSTA").toLower();
    DialogButton button = DialogButton::Yes;
    if (answer == QLatin1String("nao"))
        button = DialogButton::No;
    else if (answer == QLatin1String("cancelar"))
        button = DialogButton::Cancel;
    std::optional<QString> file;
    if (qEnvironmentVariableIsSet("KORVA_ARQUIVO"))
        file = qEnvironmentVariable("KORVA_ARQUIVO");
    return ConsoleDialogs(button, file);
}

DialogButton ConsoleDialogs::message(const DialogMessage& request)
{
    QTextStream out(stdout);
    const QString kind = dialogCaption(request.kind);
    out << '[' << kind << ']';
    if (!request.caption.isEmpty() && request.caption != kind)
        out << ' ' << request.caption << ':';
    out << ' ' << request.text << Qt::endl;
    if (request.buttons.isEmpty())
        return DialogButton::None;
    const DialogButton answer = request.buttons.contains(m_answer) ? m_answer : request.buttons.first();
    if (request.buttons.size() > 1)
        out << "  resposta: " << buttonLabel(answer) << Qt::endl;
    return answer;
}

std::optional<QString> ConsoleDialogs::fileName(const FileDialogRequest& request)
{
    QTextStream out(stdout);
    out << "[Arquivo] " << request.caption << ": " << (m_file ? *m_file : QStringLiteral("(cancelado)"))
        << Qt::endl;
    return m_file;
}
