// The shared search dialogs: created at load, three freed by LibExit, the multi-select one left to
// the application object; after DBSync they search the host's session.
#include "tests/host/LibraryTest.h"

#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "host/library/ApplicationOwned.h"
#include "host/library/LibraryLifecycle.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

using SearchDialogsLifecycle = LibraryTest;

TEST_F(SearchDialogsLifecycle, LoadCreatesFourHiddenDialogsAndLibExitFreesAllButTheMultiSelectOne)
{
    QPointer<TF_PesquisaGlobal> search = F_PesquisaGlobal();
    QPointer<TF_PesquisaGlobal2> search2 = F_PesquisaGlobal2();
    QPointer<TF_PesquisaGlobal5> search5 = F_PesquisaGlobal5();
    QPointer<TF_PesquisaGlobal5Report> report = F_PesquisaGlobal5Report();
    ASSERT_TRUE(search && search2 && search5 && report);
    for (const QWidget* dialog : {static_cast<QWidget*>(search), static_cast<QWidget*>(search2),
                                  static_cast<QWidget*>(search5), static_cast<QWidget*>(report)})
        EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(ApplicationOwned::owns(report));

    // Bound to the host's session, a dialog searches through the data module's database.
    Library::DBSync(handle);
    exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Gama')"_s);
    QTimer::singleShot(0, search5, [&] { search5->B_OK->Click(); });
    EXPECT_EQ(search5->Open(u"select CODIGO_CLIENTE from KORVA_FIN.CLIENTE"_s, 1, 1, 1, pgSingle, {}).toInt(), 7);

    Library::Exit();
    EXPECT_EQ(F_PesquisaGlobal(), nullptr);
    EXPECT_EQ(F_PesquisaGlobal2(), nullptr);
    EXPECT_EQ(F_PesquisaGlobal5(), nullptr);
    EXPECT_TRUE(!search && !search2 && !search5);
    ASSERT_TRUE(report);
    EXPECT_EQ(F_PesquisaGlobal5Report(), report);

    Library::Unload();
    EXPECT_FALSE(report);
    Library::Startup(); // the fixture's own LibExit follows
}

TEST_F(SearchDialogsLifecycle, LibExitRemovesThePrivateTemporaryFolder)
{
    const QString pasta = PastaTemporariaPrivada();
    ASSERT_TRUE(QFileInfo::exists(pasta));
    Library::Exit();
    EXPECT_FALSE(QFileInfo::exists(pasta));
    Library::Startup();   // the fixture's TearDown exits once more
}
