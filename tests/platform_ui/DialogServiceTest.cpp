// Input boxes and the clipboard through the dialog service.
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QBuffer>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Drives the dialog functions through a ScriptedDialogs, which answers from queues filled
// beforehand and records what it was asked. InputQuery, MessageDlg, FileDialog::Execute and the
// rest are not handed that object; it serves them from its construction on, so it must be alive
// when they are called. The tests queue answers, make the calls and then read the records. The
// console test differs: it calls a ConsoleDialogs object directly and reads the buffer it writes
// to.
TEST(InputBoxes, ScriptedAnswersAreReturnedAndCancelKeepsTheValue)
{
    ScriptedDialogs dialogs;
    dialogs.queueInput(u"0042"_s);
    // A queued nullopt stands for cancel. The second InputQuery takes the first of these and
    // InputBox takes the other.
    dialogs.queueInput(std::nullopt);
    dialogs.queueInput(std::nullopt);

    QString numero = u"1"_s;
    EXPECT_TRUE(InputQuery(u"Cheque"_s, u"Número do cheque:"_s, numero));
    EXPECT_EQ(numero, u"0042"_s);
    EXPECT_FALSE(InputQuery(u"Cheque"_s, u"Número do cheque:"_s, numero));
    EXPECT_EQ(numero, u"0042"_s);
    // InputBox has no success result, so a cancel shows up as the default text coming back.
    EXPECT_EQ(InputBox(u"Senha"_s, u"Informe a senha"_s, u"padrão"_s), u"padrão"_s);

    ASSERT_EQ(dialogs.inputs().size(), 3);
    EXPECT_EQ(dialogs.inputs()[0].prompt, u"Número do cheque:"_s);
    // The record holds the text the box started from, "1", and not the "0042" that was answered.
    EXPECT_EQ(dialogs.inputs()[0].value, u"1"_s);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    // With the queues used up, a further box throws instead of waiting for a user.
    EXPECT_THROW(InputBox(u"X"_s, u"Sem resposta"_s, {}), UnexpectedDialog);
}

TEST(InputBoxes, ConsoleAcceptsTheStartingTextUnlessGivenAnAnswer)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ConsoleDialogs console(DialogButton::Yes, std::nullopt, &out);
    EXPECT_EQ(console.input({.caption = u"Lote"_s, .prompt = u"Número:"_s, .value = u"7"_s}), u"7"_s);
    console.setInputAnswer(u"9"_s);
    EXPECT_EQ(console.input({.caption = u"Lote"_s, .prompt = u"Número:"_s, .value = u"7"_s}), u"9"_s);
    EXPECT_TRUE(QString::fromUtf8(out.data()).contains(u"[Entrada] Lote: Número: 7"_s));
}

TEST(Clipboard, ScriptedServiceRecordsCopiesWithoutTouchingTheSystemClipboard)
{
    QGuiApplication::clipboard()->setText(u"antes"_s);
    {
        // The inner block ends the scripted service before the system clipboard is read again
        // below.
        ScriptedDialogs dialogs;
        SetClipboardText(u"Erro: tabela inexistente"_s);
        SetClipboardText(u"segundo"_s);
        EXPECT_EQ(ClipboardText(), u"segundo"_s);
        EXPECT_EQ(dialogs.copiedTexts(), (QStringList{u"Erro: tabela inexistente"_s, u"segundo"_s}));
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"antes"_s);
}

TEST(FileDialogs, ExecuteAsksTheServiceAndKeepsTheNameWhenCancelled)
{
    ScriptedDialogs dialogs;
    dialogs.queueFileName(u"/tmp/PG0101.REM"_s);
    dialogs.queueFileName(std::nullopt);
    FileDialog save(FileDialogRequest::Save);
    save.Title = u"Salvar remessa"_s;
    save.InitialDir = u"/tmp"_s;
    save.DefaultExt = u"REM"_s;
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, u"/tmp/PG0101.REM"_s);
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, u"/tmp/PG0101.REM"_s);
    ASSERT_EQ(dialogs.fileDialogs().size(), 2);
    EXPECT_EQ(dialogs.fileDialogs()[1].fileName, u"/tmp/PG0101.REM"_s) << "starts from the last choice";
    EXPECT_EQ(dialogs.fileDialogs()[0].directory, u"/tmp"_s);
    EXPECT_EQ(dialogs.fileDialogs()[0].defaultExt, u"REM"_s);
}

// Every dialog passes the opening check before it shows: message, file and input boxes of the service
// and any modal window; a window shown modelessly and the clipboard are no dialog.
TEST(DialogOpeningCheck, RunsForEveryDialogAndModalWindowOnly)
{
    ScriptedDialogs dialogs;
    QStringList abertos;
    // The check gets one text per dialog: the message or the prompt, or else the title of the file
    // box or window.
    setDialogOpeningCheck([&abertos](const QString& d) { abertos << d; });
    dialogs.queue(DialogButton::Ok);
    dialogs.queue(DialogButton::Ok);
    dialogs.queueFileName(std::nullopt);
    dialogs.queueInput(std::nullopt);
    MessageDlg(u"Mensagem"_s, DialogKind::Information, {DialogButton::Ok});
    ShowMessage(u"Aviso"_s);
    OpenFileName(u"Abrir remessa"_s);
    InputBox(u"Cheque"_s, u"Número do cheque:"_s, {});
    SetClipboardText(u"copiado"_s);
    QWidget solta;
    solta.setWindowTitle(u"Modeless"_s);
    solta.show();
    QDialog modal;
    modal.setWindowTitle(u"Autenticação"_s);
    // The zero timer fires inside the event loop of exec() and accepts the dialog; without it
    // exec() would not return.
    QTimer::singleShot(0, &modal, &QDialog::accept);
    modal.exec();
    // The check holds a reference to the local list, so it is removed before the test ends. The
    // message box after it must leave no entry.
    setDialogOpeningCheck(nullptr);
    dialogs.queue(DialogButton::Ok);
    MessageBox(u"Depois"_s, u"X"_s);
    EXPECT_EQ(abertos, (QStringList{u"Mensagem"_s, u"Aviso"_s, u"Abrir remessa"_s, u"Número do cheque:"_s, u"Autenticação"_s}));
}
