// The dialog service: the shapes the business code calls, the scripted service, and guarded handlers.
#include "platform/core/Errors.h"
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QBuffer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Dialogs, EachShapeReachesTheServiceWithItsKindCaptionAndButtons)
{
    // Constructing the object installs it as the dialog service, and its destruction brings back
    // the one before. Button answers are used in the order queued, so the sequence must match the
    // four message calls below.
    ScriptedDialogs dialogs;
    dialogs.queue(DialogButton::No);
    dialogs.queue(DialogButton::Ok);
    dialogs.queue(DialogButton::Yes);
    dialogs.queue(DialogButton::Cancel);
    dialogs.queueFileName(u"/tmp/remessa.rem"_s);
    dialogs.queueFileName(std::nullopt);

    EXPECT_EQ(MessageDlg(u"Deseja excluir registro?"_s, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}),
              DialogButton::No);
    // ShowMessage returns nothing yet uses up the queued Ok.
    ShowMessage(u"Arquivo gerado !"_s);
    EXPECT_EQ(MessageBox(u"Deseja visualizar a planilha?"_s, u".:: Processo Concluído ::."_s, MB_YESNO + MB_ICONQUESTION),
              IDYES);
    // The flag sum carries both buttons and icon: this one arrives as kind Warning with Yes, No
    // and Cancel, and the Cancel answer goes back as IDCANCEL.
    EXPECT_EQ(MessageBox(u"Dados alterados. Deseja gravar o registro?"_s, u"Atenção"_s, MB_YESNOCANCEL + MB_ICONWARNING),
              IDCANCEL);
    EXPECT_EQ(SaveFileName(u"Salvar remessa"_s), u"/tmp/remessa.rem"_s);
    EXPECT_EQ(OpenFileName(u"Abrir retorno"_s), std::nullopt);

    const auto& s = dialogs.shown();
    // File dialogs are recorded apart, so six calls leave four entries here; the ASSERT guards the
    // indexing that follows.
    ASSERT_EQ(s.size(), 4);
    // MessageDlg was given no caption, so this one comes from the kind.
    EXPECT_EQ(s[0].caption, u"Confirmação"_s);
    EXPECT_EQ(s[1].kind, DialogKind::Custom);
    EXPECT_EQ(s[1].buttons, DialogButtons{DialogButton::Ok});
    EXPECT_EQ(s[2].kind, DialogKind::Confirmation);
    EXPECT_EQ(s[2].caption, u".:: Processo Concluído ::."_s);
    EXPECT_EQ(s[3].kind, DialogKind::Warning);
    EXPECT_EQ(s[3].buttons, (DialogButtons{DialogButton::Yes, DialogButton::No, DialogButton::Cancel}));
    ASSERT_EQ(dialogs.fileDialogs().size(), 2);
    EXPECT_EQ(dialogs.fileDialogs()[0].mode, FileDialogRequest::Save);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST(ScriptedDialogs, FailsOnADialogWithoutAnswerOrWithAnAnswerItDoesNotOffer)
{
    DialogService* before = installedDialogService();
    {
        ScriptedDialogs dialogs;
        EXPECT_EQ(&dialogService(), &dialogs);
        EXPECT_THROW(ShowMessage(u"Inesperado"_s), UnexpectedDialog);
        dialogs.queue(DialogButton::Yes);
        // Yes is queued, but the dialog offers just Ok, so the answer is refused and not bent to
        // fit.
        EXPECT_THROW(MessageDlg(u"Só OK"_s, DialogKind::Warning, {DialogButton::Ok}), UnexpectedDialog);
        EXPECT_THROW(OpenFileName(u"Abrir"_s), UnexpectedDialog);
        EXPECT_EQ(dialogs.shownTexts(), QStringList({u"Inesperado"_s, u"Só OK"_s}));
        // Refused dialogs are recorded too, so they can be found even if the code under test
        // swallows the exception. The third is the file dialog, which shownTexts leaves out.
        EXPECT_EQ(dialogs.unexpected().size(), 3);
    }
    EXPECT_EQ(installedDialogService(), before);
}

TEST(ConsoleDialogs, PrintsEveryTextAndAnswersWithThePresetAnswerWhenOffered)
{
    struct Case
    {
        DialogButton preset;
        DialogMessage message;
        // The preset is returned when the dialog offers it; with preset No and just Ok on offer,
        // the answer is Ok and no "resposta" line is printed.
        DialogButton answer;
        // In these cases the caption is printed only where it differs from the label of the kind:
        // Confirmação appears once, while .:: Advertência ::. follows [Aviso].
        const char* printed;
    };
    const Case kCases[] = {
        {.preset = DialogButton::No,
         .message = {DialogKind::Confirmation, u"Confirmação"_s, u"Confirma baixa do título!"_s,
                     {DialogButton::Yes, DialogButton::No}},
         .answer = DialogButton::No,
         .printed = "[Confirmação] Confirma baixa do título!\n  resposta: Não\n"},
        {.preset = DialogButton::No,
         .message = {DialogKind::Warning, u".:: Advertência ::."_s, u"Informe o banco"_s, {DialogButton::Ok}},
         .answer = DialogButton::Ok,
         .printed = "[Aviso] .:: Advertência ::.: Informe o banco\n"},
        {.preset = DialogButton::Cancel,
         .message = {DialogKind::Confirmation, u"Confirmação"_s, u"Dados alterados. Deseja gravar o registro?"_s,
                     {DialogButton::Yes, DialogButton::No, DialogButton::Cancel}},
         .answer = DialogButton::Cancel,
         .printed = "[Confirmação] Dados alterados. Deseja gravar o registro?\n  resposta: Cancelar\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.printed);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ConsoleDialogs console(c.preset, u"/tmp/retorno.ret"_s, &out);
        EXPECT_EQ(console.message(c.message), c.answer);
        EXPECT_EQ(QString::fromUtf8(out.data()), QString::fromUtf8(c.printed));
        FileDialogRequest open;
        open.caption = u"Abrir"_s;
        EXPECT_EQ(console.fileName(open), u"/tmp/retorno.ret"_s);
    }
}

TEST(Guarded, HandlersNeverLetExceptionsOutAndSilentAbortsStaySilent)
{
    QStringList handled;
    // The handler is application-wide and refers to the local handled, so it must be replaced
    // before the test returns.
    setApplicationExceptionHandler([&](std::exception_ptr e) { handled << exceptionMessage(e); });
    QPushButton button;
    int clicks = 0;
    // guarded wraps the slot because exceptions must not travel through Qt's signal delivery.
    QObject::connect(&button, &QPushButton::clicked, guarded([&] {
                         ++clicks;
                         if (clicks == 1)
                             throw KorvaError(u"Valor inválido"_s);
                         Abort();
                     }));

    button.click();
    button.click();

    // Both clicks ran the handler, yet just the KorvaError was reported; Abort ended the second
    // without a message.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(handled, QStringList{u"Valor inválido"_s});

    // A handler that fails in turn (a dialog nobody answers) is contained as well.
    setApplicationExceptionHandler([](std::exception_ptr) { throw UnexpectedDialog("sem resposta"); });
    EXPECT_NO_THROW(guarded([] { throw std::runtime_error("x"); })());
    setApplicationExceptionHandler({});
}
