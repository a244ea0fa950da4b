#include "host/library/LibraryLifecycle.h"

#include "framework/TF_Erro.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "host/library/ApplicationOwned.h"
#include "platform/core/Errors.h"
#include "platform/core/FormatSettings.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/lang/QtTranslations.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "webservices/ServiceModules.h"

#include <QCoreApplication>

namespace Library {

namespace {
// The search dialogs (TF_PesquisaGlobal, TF_PesquisaGlobal2, TF_PesquisaGlobal5,
// TF_PesquisaGlobal5Report) and the error window TF_Erro are created here, in that order, before the
// data module.
void createSharedDialogs()
{
    setF_PesquisaGlobal(new TF_PesquisaGlobal);
    setF_PesquisaGlobal2(new TF_PesquisaGlobal2);
    setF_PesquisaGlobal5(new TF_PesquisaGlobal5);
    auto* report = new TF_PesquisaGlobal5Report;
    ApplicationOwned::adopt(report);
    setF_PesquisaGlobal5Report(report);
    auto* erro = new TF_Erro;
    ApplicationOwned::adopt(erro);
    setF_Erro(erro);
}

// Frees TF_PesquisaGlobal, TF_PesquisaGlobal2, TF_PesquisaGlobal5 and TF_Erro, in that order; the
// multi-select dialog stays with the application object.
void freeSharedDialogs()
{
    // Each reference is cleared before its dialog goes.
    TF_PesquisaGlobal* search = F_PesquisaGlobal();
    setF_PesquisaGlobal(nullptr);
    delete search;
    TF_PesquisaGlobal2* search2 = F_PesquisaGlobal2();
    setF_PesquisaGlobal2(nullptr);
    delete search2;
    TF_PesquisaGlobal5* search5 = F_PesquisaGlobal5();
    setF_PesquisaGlobal5(nullptr);
    delete search5;
    TF_Erro* erro = F_Erro();
    setF_Erro(nullptr);
    delete erro;
}

// The error window's handler; the raw message only if the window is gone.
void translateError(std::exception_ptr e)
{
    if (TF_Erro* erro = F_Erro())
        erro->Translate(nullptr, e);
    else
        MessageDlg(exceptionMessage(e), DialogKind::Error, {DialogButton::Ok});
}
} // namespace

void Startup()
{
    korva::ws::initializeServiceModules();   // the units' initialisation: the service stubs register
    // The grid suite has no global state to initialise.
    createSharedDialogs();
    setDataModule_Library(new TDataModule_Library(QCoreApplication::instance()));
    FormatSettings::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
}

void DBSync(sqlite3* handle)
{
    TDataModule_Library* module = DataModule_Library();
    if (!module)
        throw KorvaError(QStringLiteral("A biblioteca não foi inicializada."));
    // The host's QApplication is the application object: it needs no window of its own.
    setApplicationExceptionHandler(translateError);

    Database& db = module->Database1;
    db.Close();
    db.AdoptHandle(handle);
    const QString lines = module->LeParametrosSessao();

    db.ReleaseHandle();
    db.Params = lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    db.AdoptHandle(handle);

    bool ok = false;
    int language = db.ParamValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        language = LangDispatcher::Portuguese;
    module->siLangDispatcher_Main->setActiveLanguage(language);
    // The standard buttons of Qt's dialogs ("Cancelar", "Sim") speak the session's language too.
    module->siQtTranslations->setDispatcher(module->siLangDispatcher_Main);
}

void Exit()
{
    freeSharedDialogs();
    // Its handler goes with the error window.
    setApplicationExceptionHandler({});
    TDataModule_Library* module = DataModule_Library();
    setDataModule_Library(nullptr);
    delete module;
    // Files written out for the desktop (attachments) must not outlive the session.
    LiberaPastaTemporariaPrivada();
    // The grid suite has nothing to finalise.
}

void Unload()
{
    ApplicationOwned::destroyAll();
}

} // namespace Library
