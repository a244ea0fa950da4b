/*
 * Puts the routines of the listed tables on a connection as SQL functions and turns each SQL call
 * back into a C++ call. SQLite hands back the Routine entry as user data, and the connection
 * handle leads to its ServerSession, so a session must exist before a routine is called. One
 * common path checks the call, tries the recall, converts the arguments, runs the implementation
 * and converts its result or error.
 */
#include "dbserver/Registry.h"

#include "dbserver/Packages.h"
#include "dbserver/RoutineValue.h"
#include "dbserver/ServerSession.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace {

// Keep a name in one table only: find returns the first match in this order, while in SQLite a
// later registration of the same name replaces the earlier one.
const std::array kTables = {
    &kSysRoutines,
    &kKorvaRoutines,
    &kKorvaTextoRoutines,
    &kPkgKorva,
    &kPkgErro,
    &kPkgInconsistenciaContabil,
    &kPkgContaContabil,
    &kPkgFinanceiro,
    &kKorvaFinRoutines,
    &kPkgTituloPagar,
    &kPkgTituloReceber,
    &kExclusaoTitulo,
    &kPkgTituloReceberComplementar,
    &kPkgConversaoRecebimento,
    &kPkgSerasaPefinItem,
    &kRotinasBoleto,
    &kPkgOcorrenciaPagar,
    &kPkgPagamento,
    &kPkgTransacaoPagamento,
    &kPkgAdiantamentoPagamento,
    &kPkgTransacaoLiquidacaoChq,
    &kPkgEstornoPagamento,
    &kPkgTitulosPagos,
    &kPkgComprovanteRetencao,
    &kPkgTransacaoLiquidacao,
    &kPkgLiquidacaoTitulo,
    &kPkgLiquidacaoBaixa,
    &kPkgFechamento,
    &kPkgTransacaoTipoBaixa,
    &kCopiaTipoCodBar,
    &kKorvaMatRoutines,
    &kPkgOrdemCompraEntregue,
    &kPkgNotaEntradaCusto,
    &kPkgTabelaRateioItem,
    &kPkgInstrucaoCobranca,
    &kPkgDevolucaoPedido,
    &kPkgChequePre,
    &kPkgCreditoIdentificado,
    &kPkgInstrucaoTitulo,
    &kPkgCreditoIndefinido,
    &kPkgCaixaFinanceira,
    &kPkgTransacaoTituloReceber,
    &kPkgTabelaPreco,
    &kPkgRpl,
    &kPkgItemPedidoLote,
    &kKorvaVenRoutines,
};

void fail(sqlite3_context* ctx, const QString& message)
{
    const QByteArray b = message.toUtf8();
    // SQLite copies the message before returning, so the local bytes may go at the end of this
    // function.
    sqlite3_result_error(ctx, b.constData(), static_cast<int>(b.size()));
}

/// Errors reach the SQL caller as Oracle messages; a plain message is an application error.
QString oracleMessage(const QString& message)
{
    // A text that already carries a code passes unchanged; "Título baixado" becomes "ORA-20000:
    // Título baixado".
    return message.startsWith(QLatin1String("ORA-")) ? message : QStringLiteral("ORA-20000: ") + message;
}

bool masterAttached(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    // The name is compared case-sensitively, and a failed prepare counts as not attached.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_database_list WHERE name = 'MASTER'", -1, &st, nullptr) != SQLITE_OK)
        return false;
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

void runRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool master)
{
    const Routine& r = *static_cast<const Routine*>(sqlite3_user_data(ctx));
    sqlite3* db = sqlite3_context_db_handle(ctx);
    ServerSession* session = sessionOf(db);
    if (!session) {
        fail(ctx, QStringLiteral("ORA-04067: %1 não instalado nesta conexão").arg(QLatin1String(r.name)));
        return;
    }
    // The functions are registered for any number of arguments, so the count is checked here,
    // before an implementation indexes args.
    if (argc < r.minArgs || argc > r.maxArgs) {
        fail(ctx, QStringLiteral("ORA-06553: PLS-306: número ou tipos de argumentos errados na chamada para '%1'")
                      .arg(QLatin1String(r.name)));
        return;
    }
    if (master && !masterAttached(db)) {
        fail(ctx, QStringLiteral("ORA-02019: descrição da conexão para o banco remoto MASTER não encontrada"));
        return;
    }
    // Answered from an equal earlier call while nothing was written (and the day is not the clock's).
    const bool recallable = r.recall && !master
        && (r.todayArg < 0 || (r.todayArg < argc && sqlite3_value_type(argv[r.todayArg]) != SQLITE_NULL));
    ReadMemo::Stamp now;
    if (recallable) {
        // Stamped before the implementation runs: rows it changes on this connection raise the
        // change count, so its result is filed under the state it started from.
        now = ReadMemo::stamp(db);
        if (const QVariant* known = session->recall.find(&r, now, argc, argv)) {
            RoutineValue::toSql(ctx, *known);
            return;
        }
    }
    // A procedure writes its outputs into this list, which encodeOutArgs reads afterwards; argv
    // still holds the original values for the recall.
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args << RoutineValue::fromSql(argv[i]);
    // C++ exceptions must not unwind through SQLite's C frames, so they are turned into SQL errors
    // here.
    try {
        RoutineContext rc{db, *session, master};
        const QVariant result = r.impl(rc, args);
        if (recallable)
            session->recall.keep(&r, now, argc, argv, result);
        if (r.kind == RoutineKind::Function)
            RoutineValue::toSql(ctx, result);
        else if (r.outArgs.empty())
            sqlite3_result_null(ctx);
        else
            RoutineValue::toSql(ctx, RoutineValue::encodeOutArgs(args, r.outArgs));
    } catch (const KorvaError& e) {
        fail(ctx, oracleMessage(e.message()));
    } catch (const std::exception& e) {
        fail(ctx, oracleMessage(QString::fromUtf8(e.what())));
    }
}

void callRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    runRoutine(ctx, argc, argv, false);
}

// NAME@MASTER: the same routine run on the central database.
void callMasterRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    runRoutine(ctx, argc, argv, true);
}

} // namespace

namespace Registry {

void install(sqlite3* db)
{
    for (const RoutineTable* table : kTables)
        install(db, *table);
}

void install(sqlite3* db, const RoutineTable& table)
{
    for (const Routine& r : table) {
        const QByteArray central = QByteArray(r.name) + "@MASTER";
        for (const auto& [name, impl] : {std::pair{QByteArray(r.name), &callRoutine}, std::pair{central, &callMasterRoutine}}) {
            // The entry's own address becomes the user data, so the table must not be resized
            // while the connection is open. Without a deterministic flag SQLite does not assume
            // that equal calls give equal results.
            const int rc = sqlite3_create_function_v2(db, name.constData(), -1, SQLITE_UTF8, const_cast<Routine*>(&r),
                                                      impl, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                throw DbError(QStringLiteral("Não foi possível registrar %1: %2")
                                  .arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_errmsg(db))));
        }
    }
}

const Routine* find(const QString& name)
{
    // Only the asked name is converted, so table entries must be upper case. install adds no entry
    // for the @MASTER twins: a name with that suffix is not found, and masterText does not add it
    // twice.
    const QByteArray upper = name.toUpper().toUtf8();
    for (const RoutineTable* table : kTables) {
        auto it = std::find_if(table->begin(), table->end(), [&](const Routine& r) { return upper == r.name; });
        if (it != table->end())
            return &*it;
    }
    return nullptr;
}

} // namespace Registry
