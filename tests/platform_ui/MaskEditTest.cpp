// The masked edit: the window's mask strings turned into what the user may type and what is stored.
#include "platform/ui/MaskEdit.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(MaskEdit, DateMaskStoresDigitsOnlyAndAnEmptyMaskTakesAnyText)
{
    MaskEdit e;
    e.setEditMask(u"!99/99/0000;0;"_s);
    EXPECT_EQ(e.EditMask(), u"!99/99/0000;0;"_s);
    EXPECT_EQ(e.Text(), QString());
    e.setText(u"31012026"_s);
    EXPECT_EQ(e.displayText(), u"31/01/2026"_s);
    EXPECT_EQ(e.Text(), u"31012026"_s);
    e.setText(u"31a0"_s);   // letters are refused where digits go
    EXPECT_EQ(e.Text(), u"310"_s);

    e.setEditMask(u"!99/99/0000;1;"_s);
    e.setText(u"01022026"_s);
    EXPECT_EQ(e.Text(), u"01/02/2026"_s);

    e.setEditMask(QString());
    e.setText(u"NF-123/A"_s);
    EXPECT_EQ(e.Text(), u"NF-123/A"_s);
}
