/*
 * Sets up the database session and the grid texts. The constructor installs the after-connect
 * handler, then loads the translation file if there is one. When the handler runs it sets the
 * role, the language settings and the company, in that order, and an exception in one step stops
 * the rest. LeParametrosSessao instead needs a connection that is already open, and empties the
 * hand-off rows it has read.
 */
#include "host/TDataModule_Library.h"

#include "host/ApplicationRolePassword.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/lang/QtTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
constexpr auto kSqlLeSessao =
    "SELECT NAME, C_VALUE FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE";
// Must keep the same LIKE pattern as the query above; otherwise rows would be deleted unread, or
// read again at the next call.
constexpr auto kSqlApagaSessao = "DELETE FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'";
constexpr auto kSqlSetRole = "BEGIN SYS.SET_ROLE(:role, :senha); END;";
constexpr auto kSqlSetNls = "BEGIN KORVA.SET_NLS_PARAMETERS; END;";
constexpr auto kSqlSetEmpresa = "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;";

constexpr auto kMarker = "*BDE*";
constexpr auto kApplicationRole = "KORVA_USER";
constexpr auto kTranslationFile = "traducaodevexpress.ini";

QString& hostFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    siLangDispatcher_Main = new LangDispatcher(this);
    siQtTranslations = new QtTranslations(this);
    // The design-time list; DBSync replaces it with what the host hands over.
    Database1.Params = {QStringLiteral("DEFAULT COMPANY=1")};
    Database1.AfterConnect = [this](Database& sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // The handler captures this, so it is dropped before closing and nothing can call back into a
    // module being destroyed.
    Database1.AfterConnect = nullptr;
    Database1.Close();
}

QString TDataModule_Library::hostFolder()
{
    if (!hostFolderOverride().isEmpty())
        return hostFolderOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object Qt cannot give the folder, so it comes from Linux's link to
    // the running executable; canonicalPath resolves the link and returns the directory without
    // the file name.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

void TDataModule_Library::setHostFolderForTesting(const QString& folder)
{
    hostFolderOverride() = folder;
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = hostFolder() + QLatin1Char('/') + QLatin1String(kTranslationFile);
    if (!QFileInfo::exists(path))
        return;
    // The localizer is switched off while its texts and language change and on again at the end.
    // When the file is missing, the early return leaves it untouched.
    cxLocalizer.setActive(false);
    cxLocalizer.LoadFromFile(path);
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

QString TDataModule_Library::LeParametrosSessao()
{
    if (!Database1.Connected())
        throw DbError(QStringLiteral("Banco de dados \"%1\" não conectado").arg(Database1.DatabaseName));
    QString lines;
    {
        // The inner block destroys the statement before the DELETE runs on the same table. The SQL
        // is translated here because the statement is prepared directly on the handle.
        Statement rows(Database1.Handle(), Database1.translate(QString::fromLatin1(kSqlLeSessao))->sql);
        while (rows.step()) {
            QString name = rows.value(0).toString();
            // A row named "*BDE*DEFAULT COMPANY" with value 3 becomes "DEFAULT COMPANY=3". The
            // marker is removed wherever it occurs in the name, not just at the start.
            name.remove(QLatin1String(kMarker));
            lines += name + QLatin1Char('=') + rows.value(1).toString() + QLatin1Char('\n');
        }
    }
    Database1.Execute(QString::fromLatin1(kSqlApagaSessao));
    return lines;
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    ParamList params;
    params.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(codigo_empresa);
    Database1.Execute(QString::fromLatin1(kSqlSetEmpresa), params);
}

void TDataModule_Library::Database1AfterConnect(Database& sender)
{
    // Read before any statement runs, so a missing password raises KorvaError with the session
    // still unchanged.
    const auto password = applicationRolePassword();
    if (!password)
        throw KorvaError(QStringLiteral("A senha do papel %1 não está configurada (KORVA_ROLE_PASSWORD).")
                             .arg(QLatin1String(kApplicationRole)));
    ParamList role;
    role.CreateParam(QStringLiteral("role"), FieldType::String).setAsString(QLatin1String(kApplicationRole));
    role.CreateParam(QStringLiteral("senha"), FieldType::String).setAsString(*password);
    sender.Execute(QString::fromLatin1(kSqlSetRole), role);

    sender.Execute(QString::fromLatin1(kSqlSetNls));

    bool ok = false;
    // " 3 " is trimmed and gives 3; empty or non-numeric text fails the conversion and falls back
    // to company 1.
    double empresa = sender.ParamValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    ParamList company;
    company.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(empresa);
    sender.Execute(QString::fromLatin1(kSqlSetEmpresa), company);
}
