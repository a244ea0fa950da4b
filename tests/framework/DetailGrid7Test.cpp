// The third-generation dialog frame leaves saving to the descendant: new only reruns the show handler.
#include "tests/framework/FrameworkTest.h"

#include "framework/TCF_DetailGrid7.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>

TEST_F(FrameworkTest, DetailGrid7NewMenuRerunsTheShowHandlerAndSavesNothing)
{
    TCF_DetailGrid7 dlg;
    dlg.Novo1->trigger(); // no show handler yet: nothing happens
    int shows = 0;
    dlg.OnShow = [&] { ++shows; };
    dlg.Novo1->trigger();
    dlg.Grava1->trigger();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(dlg.Caption(), QStringLiteral("CF_DetailGrid7"));
}
