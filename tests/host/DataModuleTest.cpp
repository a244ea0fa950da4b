// The data module's creation (grid translation file) and its own-connection steps.
#include "tests/host/LibraryTest.h"

#include "dbserver/Server.h"
#include "dbserver/ServerSession.h"
#include "host/ApplicationRolePassword.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {
// Permissions are set after closing and only when given; otherwise the file keeps the defaults.
// The ASSERT leaves just this helper, so the calling test carries on after a failed open.
void writeFile(const QString& path, const QByteArray& content, QFileDevice::Permissions perms = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    if (perms)
        f.setPermissions(perms);
}

/// Sets (or with nullptr unsets) an environment variable for one scope.
class EnvScope
{
public:
    // m_had is read before the change, because an empty variable and an unset one give the same
    // empty qgetenv result and have to be restored differently.
    EnvScope(const char* name, const char* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        value ? qputenv(name, value) : qunsetenv(name);
    }
    ~EnvScope() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};
} // namespace

TEST(DataModuleCreate, LoadsTheSecondLanguageOfTheTranslationFileWhenPresent)
{
    struct Case
    {
        const char* name;
        const char* file; // nullptr: no file
        bool active;
        const char* text;
    };
    constexpr Case kCases[] = {
        {.name = "two languages",
         .file = "[1033]\nsGroupByBox=Drag here\n[1046]\nsGroupByBox=\"Arraste aqui\"\n",
         .active = true,
         .text = "Arraste aqui"},
        {.name = "one language", .file = "[1046]\nsGroupByBox=Arraste\n", .active = true, .text = "Arraste"},
        {.name = "no file", .file = nullptr, .active = false, .text = "built-in"},
    };
    QTemporaryDir folder;
    // The folder is shared by the whole class and must be set before a module is made, as creating
    // the module loads the file.
    TDataModule_Library::setHostFolderForTesting(folder.path());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(u"traducaodevexpress.ini"_s);
        // Removes the file of the case before, or the case without a file would still find one.
        QFile::remove(path);
        if (c.file)
            writeFile(path, c.file);
        TDataModule_Library module;
        EXPECT_EQ(module.cxLocalizer.Active(), c.active);
        EXPECT_EQ(module.cxLocalizer.text(u"sGroupByBox"_s, u"built-in"_s), QString::fromUtf8(c.text));
    }
    // Clears the folder again, since the temporary one is deleted at the end of this test.
    TDataModule_Library::setHostFolderForTesting({});
}

TEST(ApplicationRolePassword, ComesFromTheEnvironmentOrAPrivateFile)
{
    QTemporaryDir folder;
    const QString privateFile = folder.filePath(u"private"_s);
    const QString openFile = folder.filePath(u"open"_s);
    writeFile(privateFile, "s3gredo\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Read permission for others is the sole difference from the private file, so it is what makes
    // the call throw.
    writeFile(openFile, "s3gredo\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    const QByteArray privatePath = privateFile.toUtf8();
    const QByteArray openPath = openFile.toUtf8();
    {
        EnvScope env("KORVA_ROLE_PASSWORD", "direto");
        EnvScope file("KORVA_ROLE_PASSWORD_FILE", privatePath.constData());
        // The variable wins even with a readable file set beside it.
        EXPECT_EQ(applicationRolePassword(), u"direto"_s);
    }
    {
        EnvScope env("KORVA_ROLE_PASSWORD", nullptr);
        EnvScope file("KORVA_ROLE_PASSWORD_FILE", privatePath.constData());
        EXPECT_EQ(applicationRolePassword(), u"s3gredo"_s);
    }
    {
        EnvScope env("KORVA_ROLE_PASSWORD", nullptr);
        EnvScope file("KORVA_ROLE_PASSWORD_FILE", openPath.constData());
        EXPECT_THROW(applicationRolePassword(), KorvaError);
    }
    {
        EnvScope env("KORVA_ROLE_PASSWORD", nullptr);
        EnvScope file("KORVA_ROLE_PASSWORD_FILE", nullptr);
        EXPECT_EQ(applicationRolePassword(), std::nullopt);
    }
}

class OwnConnection : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Each open gets a fresh in-memory database that already holds the role, so the outcome
        // depends on the password a test puts in the environment. The lambda captures this, so
        // TearDown must remove it before the fixture goes.
        Database::setConnector([this](const QStringList&) {
            sqlite3* h = Server::Open(u":memory:"_s);
            Server::CreateRole(h, u"KORVA_USER"_s, u"senha-de-teste"_s);
            opened.push_back(h);
            return h;
        });
    }
    void TearDown() override
    {
        module().Database1.Close();
        Database::setConnector({});
        LibraryTest::TearDown();
    }
    std::vector<sqlite3*> opened;
};

TEST_F(OwnConnection, WithoutTheRolePasswordSettingTheConnectionFails)
{
    EnvScope env("KORVA_ROLE_PASSWORD", nullptr);
    EnvScope file("KORVA_ROLE_PASSWORD_FILE", nullptr);

    EXPECT_THROW(module().Database1.Open(), KorvaError);

    // The connector did run: the failure comes after the database is opened, and the connection
    // must not be left marked as connected.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(module().Database1.Connected());
}

TEST_F(OwnConnection, EnablesTheRoleAndSetsTheDefaultCompanyOrCompanyOne)
{
    const char* kCompany = "SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL";
    EnvScope env("KORVA_ROLE_PASSWORD", "senha-de-teste");
    struct Case
    {
        QStringList params;
        // A missing or non-numeric DEFAULT COMPANY falls back to 1.
        int company;
    };
    const Case kCases[] = {
        {.params = {u"DEFAULT COMPANY=7"_s}, .company = 7},
        {.params = {}, .company = 1},
        {.params = {u"DEFAULT COMPANY=abc"_s}, .company = 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.params.join(u',').toStdString());
        // Close comes first so that the new Params take part in a fresh Open instead of meeting a
        // session that already carries a company.
        module().Database1.Close();
        module().Database1.Params = c.params;
        module().Database1.Open();
        sqlite3* own = module().Database1.Handle();
        EXPECT_TRUE(sessionOf(own)->state.value(u"SYS.ROLES"_s).toStringList().contains(u"KORVA_USER"_s));
        // The query is in Oracle form and is translated first, then run on the connection's own
        // handle. st ends with each pass, before the next Close.
        Statement st(own, db.translate(QString::fromLatin1(kCompany))->sql);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.value(0).toInt(), c.company);
    }
}

TEST_F(OwnConnection, AWrongRolePasswordFailsTheConnection)
{
    EnvScope env("KORVA_ROLE_PASSWORD", "errada");

    // The setting is present here but does not match the role's password, and the error is a
    // DbError.
    EXPECT_THROW(module().Database1.Open(), DbError);

    EXPECT_FALSE(module().Database1.Connected());
}
