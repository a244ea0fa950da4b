/*
 * Checks where the workstation name comes from and which file the code reports as its own module.
 * NomeEstacao reads the ClientName variable, and when that value is unusable it takes the computer
 * name. Each case sets or unsets the variable for one round only.
 */
#include "framework/shell/Workstation.h"

#include "tests/framework_shell/ScopedEnv.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {
QString expectedComputerName()
{
    // First part of the host name, at most 15 characters, upper-cased: "caixa-principal-01.loja"
    // gives "CAIXA-PRINCIPAL".
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15).toUpper();
}

struct ClientNameCase
{
    const char* clientName; // nullptr: not set
    const char* expected;   // nullptr: the computer name
};

// "Console" is refused even with blanks around it, though an accepted name keeps its blanks.
// Short, blank and odd-character values also fall back to the computer name.
const ClientNameCase kClientNames[] = {
    {.clientName = "estacao-07", .expected = "ESTACAO-07"},
    {.clientName = " caixa01 ", .expected = " CAIXA01 "}, // used as read, not trimmed
    {.clientName = "Console", .expected = nullptr},
    {.clientName = "  Console ", .expected = nullptr},
    {.clientName = "MS Sans Serif", .expected = nullptr},
    {.clientName = "abc", .expected = nullptr},
    {.clientName = "   ", .expected = nullptr},
    {.clientName = "", .expected = nullptr},
    {.clientName = "pc?-0001", .expected = nullptr},
    {.clientName = "pc\xc3\xbf-01", .expected = nullptr}, // "ÿ" in UTF-8
    {.clientName = nullptr, .expected = nullptr},
};
} // namespace

TEST(NomeEstacao, UsesAUsableClientNameElseTheComputerName)
{
    ASSERT_FALSE(expectedComputerName().isEmpty());
    for (const ClientNameCase& c : kClientNames) {
        SCOPED_TRACE(c.clientName ? c.clientName : "(unset)");
        // nullptr removes the variable while "" sets it empty; both cases are covered and both
        // fall back.
        const ScopedEnv env("ClientName",
                            c.clientName ? std::optional<QByteArray>(c.clientName) : std::nullopt);
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : expectedComputerName();
        EXPECT_EQ(NomeEstacao(), expected);
    }
}

TEST(CaminhoModulo, IsTheFileThisCodeWasLoadedFrom)
{
    // Linked statically into the test, the module is the test executable.
    const QFileInfo module(CaminhoModulo());
    EXPECT_TRUE(module.isAbsolute());
    // Canonical paths are compared, so a symbolic link on the way to the executable makes no
    // difference.
    EXPECT_EQ(module.canonicalFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}
