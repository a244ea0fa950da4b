/*
 * Answers dialog requests from queues, without opening a window. Message boxes, file dialogs and
 * input boxes have a queue each, so the order of answers matters only within one kind. A request
 * is recorded before its answer is looked up, so one that fails is still found in the record.
 */
#include "platform/ui/ScriptedDialogs.h"

// Nested instances must end in the reverse order of their creation, since each puts back the
// service it found.
ScriptedDialogs::ScriptedDialogs() : m_previous(installedDialogService())
{
    setDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogService(m_previous);
}

void ScriptedDialogs::queue(DialogButton answer)
{
    m_answers.push_back(answer);
}

void ScriptedDialogs::queueFileName(std::optional<QString> name)
{
    m_fileAnswers.push_back(std::move(name));
}

void ScriptedDialogs::queueInput(std::optional<QString> text)
{
    m_inputAnswers.push_back(std::move(text));
}

QStringList ScriptedDialogs::shownTexts() const
{
    QStringList texts;
    for (const Shown& s : m_shown)
        texts << s.text;
    return texts;
}

void ScriptedDialogs::fail(const QString& what)
{
    // Noted before the throw, so the text remains even when the code under test catches the
    // exception.
    m_unexpected << what;
    throw UnexpectedDialog(what.toStdString());
}

DialogButton ScriptedDialogs::message(const DialogMessage& request)
{
    m_shown.append({request.kind, request.caption, request.text, request.buttons});
    if (m_answers.empty())
        fail(QStringLiteral("Diálogo inesperado: ") + request.text);
    const DialogButton answer = m_answers.front();
    // Removed before it is checked, so an answer that does not fit is used up and cannot reach the
    // next dialog.
    m_answers.pop_front();
    if (!request.buttons.contains(answer))
        fail(QStringLiteral("Resposta \"%1\" não existe no diálogo: %2").arg(buttonLabel(answer), request.text));
    return answer;
}

std::optional<QString> ScriptedDialogs::fileName(const FileDialogRequest& request)
{
    m_files.append(request);
    if (m_fileAnswers.empty())
        fail(QStringLiteral("Diálogo de arquivo inesperado: ") + request.caption);
    // Moved out first, because pop_front destroys the element.
    auto answer = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::input(const InputRequest& request)
{
    m_inputs.append(request);
    if (m_inputAnswers.empty())
        fail(QStringLiteral("Caixa de entrada inesperada: ") + request.prompt);
    auto answer = std::move(m_inputAnswers.front());
    m_inputAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::setClipboardText(const QString& text)
{
    m_copied << text;
    m_clipboard = text;
}

QString ScriptedDialogs::clipboardText()
{
    return m_clipboard;
}
