/*
 * Checks whether libraries are reported as available and which message a registration attempt
 * gives back. RegistraDLL returns an optional ShellMessage, so the tests can compare kind and text
 * directly, and an empty optional means there is nothing to show.
 */
#include "framework/shell/Libraries.h"

#include <gtest/gtest.h>

namespace {
struct AvailabilityCase
{
    const char* name;
    bool available;
};

// Two names count as available because their work is built in, and pdfkit.dll is recognised in
// either case. An empty name is not available.
const AvailabilityCase kLibraries[] = {
    {.name = "libc.so.6", .available = true},
    {.name = FAKE_COM_SERVER, .available = true},
    {.name = "PDFSplitMerge.DLL", .available = true}, // the merge is built in
    {.name = "pdfkit.dll", .available = true},
    {.name = "PDFKIT.DLL", .available = true},
    {.name = "libnaoexiste-korva.so", .available = false},
    {.name = "", .available = false},
};
} // namespace

TEST(DLLDisponivel, LoadsTheLibraryOrKnowsItIsBuiltIn)
{
    for (const AvailabilityCase& c : kLibraries) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DLLDisponivel(QString::fromUtf8(c.name)), c.available);
    }
}

TEST(RegistraDLL, ReportsThatComServersCannotBeRegisteredHere)
{
    const QString server = QStringLiteral(FAKE_COM_SERVER);
    // The error comes back for both values of the last argument: turning messages off does not
    // hide a failure.
    for (const bool mostrar : {true, false}) {
        SCOPED_TRACE(mostrar);
        const std::optional<ShellMessage> shown = RegistraDLL(server, true, mostrar);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->kind, ShellMessage::Kind::Error);
        EXPECT_EQ(shown->text,
                  QStringLiteral("Atenção não foi possível registrar a DLL %1\n"
                                 "Registro de componentes não é suportado nesta plataforma")
                      .arg(server));
    }
}

TEST(RegistraDLL, IsSilentForAMissingLibraryAndConfirmsOnlyWhenAsked)
{
    // A library that cannot be found gives no message, even with messages asked for.
    EXPECT_FALSE(RegistraDLL(QStringLiteral("libnaoexiste-korva.so"), true, true));
    // With false as the last argument nothing is reported; the next call passes true and gets the
    // confirmation.
    EXPECT_FALSE(RegistraDLL(QStringLiteral("libc.so.6"), true, false));
    EXPECT_EQ(RegistraDLL(QStringLiteral("libc.so.6"), false, true),
              (ShellMessage{.kind = ShellMessage::Kind::Information,
                            .text = QStringLiteral("DLL libc.so.6 registrada com sucesso!")}));
    EXPECT_FALSE(RegistraDLLsPDF(false));
    EXPECT_TRUE(CaminhoRegsvr32().isEmpty());
}
