// Qt's own dialog texts follow the session's language: DBSync installs Qt's translation of it into
// the host's application object and replaces it when the language changes.
#include "tests/host/LibraryTest.h"

#include "host/library/LibraryLifecycle.h"

#include <QDialogButtonBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

class QtTexts : public LibraryTest
{
};

TEST_F(QtTexts, StandardButtonsSpeakTheSessionLanguage)
{
    const struct
    {
        const char* language;
        const char* cancel;
        const char* yes;
        const char* no;
    } cases[] = {
        {"1", "Cancelar", "Sim", "Não"},
        {"2", "Cancelar", "Sí", "No"},
        {"3", "Cancel", "Yes", "No"},
        {"1", "Cancelar", "Sim", "Não"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        addSessionRow(u"*BDE*LANGUAGE"_s, QString::fromLatin1(c.language), 1);
        Library::DBSync(handle);
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
        const auto text = [&](QDialogButtonBox::StandardButton b) { return box.button(b)->text().remove(u'&'); };
        EXPECT_EQ(text(QDialogButtonBox::Cancel), QString::fromUtf8(c.cancel));
        EXPECT_EQ(text(QDialogButtonBox::Yes), QString::fromUtf8(c.yes));
        EXPECT_EQ(text(QDialogButtonBox::No), QString::fromUtf8(c.no));
    }
}
