// libFuzzer target over the return readers: the first byte picks the reader, the rest is the
// return file. Items 1 to 40 exist unsettled (with transfers and tracking codes), so that matched
// records reach the row writing. A reading may stop only with the readers' own message
// (ErroLeituraRetorno); any other exception, a crash or a sanitizer report is a finding.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/windows/ProcessarRetorno.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"
#include "returns/ErroLeituraRetorno.h"
#include "returns/ProcessarRetorno.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Answers every dialog at once, with Ok or with no file chosen, so a message raised while reading
// cannot wait for a user and stall the run.
class SilentDialogs : public DialogService
{
public:
    DialogButton message(const DialogMessage&) override { return DialogButton::Ok; }
    std::optional<QString> fileName(const FileDialogRequest&) override { return std::nullopt; }
};

// The first input byte modulo the number of names selects the entry: 12 % 10 is 2, "cnab240".
// Reordering or adding names changes which reader a saved input reaches.
constexpr const char* kLeitores[] = {"bradesco", "bradescocnab240", "cnab240", "brasil", "hsbc",
                                     "itau",     "real",            "unibanco", "santander", "safra"};

// Built once and shared by all inputs. Nothing here resets the database or the window between
// inputs, so what one reading changes is still there for the next.
struct Ambiente
{
    sqlite3* handle = nullptr;
    TDataModule_Library* module = nullptr;
    ProcessarRetorno* janela = nullptr;
    SilentDialogs dialogs;
    // The return file, rewritten for each input.
    QString caminho;
};

Ambiente* ambiente = nullptr;

void exec(sqlite3* h, const char* sql)
{
    char* erro = nullptr;
    // A failed seed ends the process, since inputs run against half-filled tables would not reach
    // the matched records. The message needs no freeing because abort follows.
    if (sqlite3_exec(h, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        std::fprintf(stderr, "seed: %s\n", erro);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Has to be set before QApplication is created, which is when Qt loads its platform plugin;
    // "offscreen" needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted, as the window needs the application object for the whole run.
    new QApplication(*argc, *argv);
    ambiente = new Ambiente;
    ambiente->handle = Server::Open(QStringLiteral(":memory:"));
    // Each recursive n counts from 1 to 40 and the keys are derived from it, so the rows of the
    // three tables fit together: item 7 has title 1007, modality 2007 and tracking code "7".
    exec(ambiente->handle, R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO"
            (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
        SELECT i, 1, 1000 + i, 2000 + i FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA" (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_CONTA_DESTINO) SELECT i, 1, 20 FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR_MODALIDADE" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,
            CODIGO_RASTREAMENTO) SELECT 2000 + i, 1000 + i, CAST(i AS TEXT) FROM n;)");
    ambiente->module = new TDataModule_Library;
    ambiente->module->Database1.AdoptHandle(ambiente->handle);
    // The data module and the dialog service are registered before the window is built and before
    // any reader runs, so neither can meet an unset global.
    setDataModule_Library(ambiente->module);
    setDialogService(&ambiente->dialogs);
    ambiente->janela = new ProcessarRetorno(&ambiente->module->Database1);
    // The process id keeps parallel fuzzing processes from overwriting each other's file.
    ambiente->caminho = QDir::temp().filePath(QStringLiteral("korva-fuzz-%1.ret").arg(QCoreApplication::applicationPid()));
    // A reader is handed nothing but the window, so the path is placed there once and only the
    // file's content changes afterwards.
    ambiente->janela->Edit2->setText(ambiente->caminho);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no reader to pick, and size - 1 below would wrap around.
    if (size == 0)
        return 0;
    const LeitorRetorno leitor = leitorRetorno(kLeitores[data[0] % std::size(kLeitores)]);
    {
        // The inner block destroys f, which flushes and closes the file before the reader opens
        // it. An input of one byte leaves an empty file.
        QFile f(ambiente->caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    }
    // The reader gets the address of this local pointer, so reassigning it would not change
    // ambiente->janela.
    TF_Processar_Retorno* variavel = ambiente->janela;
    try {
        leitor(&variavel);
    } catch (const ErroLeituraRetorno&) {
        // The reading stopped with its message: the expected end of a bad file.
    } catch (const std::exception& e) {
        // abort makes libFuzzer report a crash and keep the input that caused it.
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    }
    return 0;
}
