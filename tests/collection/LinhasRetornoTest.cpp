// The lines of a collection return as the reading cuts them out of the file's bytes.
#include "collection/LinhasRetorno.h"

#include <gtest/gtest.h>

namespace {

QStringList cortadas(const QByteArray& bytes)
{
    return LinhasRetorno::doArquivo(bytes).lista();
}

TEST(LinhasRetorno, LineEndsAsTheBanksWriteThem)
{
    struct Caso
    {
        QByteArray bytes;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"", {}},
        {"\r\n", {}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\nB", {"A", "B"}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"A\r\r\n", {"A"}},
        {"A\n\r", {"A", ""}},
        {"A\r\nB\r", {"A", "B"}},
        {"\xc7\xc3O\r\n", {QString::fromLatin1("\xc7\xc3O")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(cortadas(c.bytes), c.linhas);
    }
}

TEST(LinhasRetorno, GivenTextsAreReadAsGiven)
{
    const LinhasRetorno l({QStringLiteral("02RETORNO"), QStringLiteral("1"), QStringLiteral("9")});
    EXPECT_EQ(l.size(), 3);
    EXPECT_EQ(l.first(), QStringLiteral("02RETORNO"));
    EXPECT_EQ(l.value(3), QString());
    const QByteArray bytes = "02RETORNO\r\n1\r\n9\r\n";
    const LinhasRetorno arquivo = LinhasRetorno::doArquivo(bytes);
    EXPECT_EQ(arquivo.lista(), l.lista());
    EXPECT_EQ(arquivo.value(1), QStringLiteral("1"));
    EXPECT_EQ(arquivo.value(-1), QString());
}

} // namespace
