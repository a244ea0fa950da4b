// The data module: the "Data_Base" database every statement runs on, the language dispatcher the
// host chooses the language of, and the grid localizer.
#pragma once

#include "platform/db/Database.h"
#include "platform/ui/GridLocalizer.h"

#include <QObject>

class LangDispatcher;
class QtTranslations;

class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    /// Runs DataModuleCreate. Freeing the module releases an adopted connection without closing it.
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    LangDispatcher* siLangDispatcher_Main = nullptr;
    /// Qt's own texts in the session's language; follows the dispatcher once DBSync has run.
    QtTranslations* siQtTranslations = nullptr;
    Database Database1{QStringLiteral("Data_Base")};
    GridLocalizer cxLocalizer;

    /// The session hand-off rows ("*BDE*NAME") as "NAME=VALUE" lines, in N_VALUE order, each ended
    /// by a line break; deletes the rows it read. Database errors propagate and keep the rows.
    QString LeParametrosSessao();
    /// Makes the company the session's current one.
    void SetEmpresa(double codigo_empresa);
    /// Runs only when Database1 opens a connection of its own: role, language settings, company.
    void Database1AfterConnect(Database& sender);
    /// Loads the grid translation file from the host executable's folder when it exists.
    void DataModuleCreate();

    /// The host executable's folder, where the translation file is looked for.
    static QString hostFolder();
    /// Empty restores the executable's folder.
    static void setHostFolderForTesting(const QString& folder);
};
