// The language dispatcher and the per-window translators that follow it.
#include "platform/lang/LangDispatcher.h"
#include "platform/lang/LangTranslator.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Language 9 does not stay as given: the dispatcher ends on 1, so the listener records 3 and then
// 1, and the repeated 3 adds nothing.
TEST(LangDispatcher, SignalsOnlyRealChangesAndFallsBackToPortuguese)
{
    LangDispatcher d;
    QList<int> signalled;
    QObject::connect(&d, &LangDispatcher::languageChanged, [&](int l) { signalled << l; });
    d.setActiveLanguage(3);
    d.setActiveLanguage(3);
    d.setActiveLanguage(9);
    EXPECT_EQ(d.ActiveLanguage(), 1);
    EXPECT_EQ(signalled, QList<int>({3, 1}));
}

TEST(LangTranslator, ReappliesTextsToItsWindowWhenTheLanguageChanges)
{
    LangDispatcher dispatcher;
    QLabel label;
    LangTranslator tr(&label);
    tr.setTexts(u"titulo"_s, u"Imprimir"_s, u"Imprimir (es)"_s, u"Print"_s);
    // This key has a text for language 1 only, so under language 3 it still yields the Portuguese.
    tr.setText(1, u"so_pt"_s, u"Somente português"_s);
    tr.setApply([&](const LangTranslator& t) { label.setText(t.text(u"titulo"_s) + u'|' + t.text(u"so_pt"_s)); });

    // Attaching applies the texts at once, before any language change.
    tr.setDispatcher(&dispatcher);
    EXPECT_EQ(label.text(), u"Imprimir|Somente português"_s);

    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(label.text(), u"Print|Somente português"_s);
    // A key without texts comes back as itself.
    EXPECT_EQ(tr.text(u"sem_texto"_s), u"sem_texto"_s);

    tr.setDispatcher(nullptr); // no longer follows it
    dispatcher.setActiveLanguage(2);
    // Once detached, the translator reads in Portuguese, not in the dispatcher's language 2.
    EXPECT_EQ(label.text(), u"Imprimir|Somente português"_s);
}
