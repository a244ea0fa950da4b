/*
 * Executes a parsed block tree on SQLite: run() opens a savepoint, walks the root, then releases
 * the savepoint, or rolls back to it and rethrows. Control steps (blocks, branches, loops,
 * transaction ends, re-raise) are handled in step(), while statements reach leaf() through
 * atomic(), which gives them a savepoint of their own when a handler could catch their error.
 * Values come in through bind(), from local variables, the row count or the caller's parameters,
 * and go out through assign(). The variables of nested blocks share one map, so block() saves and
 * restores the names it shadows.
 */
#include "platform/db/BlockRunner.h"

#include "platform/core/DateValue.h"
#include "platform/db/BlockProgram.h"
#include "platform/db/DateCalls.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerCall.h"
#include "platform/db/SqlRewriter.h"
#include "platform/db/Statement.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr char kBlockSavepoint[] = "KORVA_BLOCK";
// At most one of these is open at a time: atomic() wraps a single statement, condition or loop
// query, never the steps nested below it.
constexpr char kStepSavepoint[] = "KORVA_STEP";

QVariant fromJson(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::fabs(d) < 9007199254740992.0)
            return static_cast<qlonglong>(d);
        return d;
    }
    case QJsonValue::String:
        return v.toString();
    default:
        return {};
    }
}

class Runner
{
public:
    Runner(Database& db, ParamList& params) : m_db(db), m_params(params) {}

    void run(const BlockStep& root)
    {
        savepoint(kBlockSavepoint);
        try {
            block(root);
        } catch (...) {
            // An unhandled error undoes what the block did since its start (or since its last COMMIT).
            rollbackTo(kBlockSavepoint);
            throw;
        }
        // If no transaction was open, SQLite started one with the savepoint, and releasing that
        // outermost savepoint commits it.
        exec(QStringLiteral("RELEASE %1").arg(QLatin1String(kBlockSavepoint)));
    }

private:
    void steps(const BlockSteps& list)
    {
        for (const BlockStep& s : list)
            step(s);
    }

    void step(const BlockStep& s)
    {
        switch (s.kind) {
        case BlockStep::Kind::Null:
            return;
        // Handled outside atomic(), because ending the transaction would also destroy a step
        // savepoint.
        case BlockStep::Kind::Commit:
        case BlockStep::Kind::Rollback:
            if (s.kind == BlockStep::Kind::Commit)
                m_db.Commit();
            else
                m_db.Rollback();
            savepoint(kBlockSavepoint); // the block's own undo point starts again after the transaction ended
            return;
        case BlockStep::Kind::Raise:
            // Valid only while a handler runs: block() pushes the caught error before the
            // handler's steps and pops it afterwards.
            std::rethrow_exception(m_handling.back());
        case BlockStep::Kind::Block:
            block(s);
            return;
        case BlockStep::Kind::If:
            for (const BlockBranch& b : s.branches) {
                // Branches are tried in order and the first match ends the step. An empty
                // condition is ELSE and matches at once, so it has to come last. Only the
                // condition is atomic; the branch's steps get their own savepoints.
                if (b.condition.sql.isEmpty() || atomic([&] { return value(b.condition).toInt() == 1; })) {
                    steps(b.steps);
                    return;
                }
            }
            return;
        case BlockStep::Kind::ForLoop:
            forLoop(s);
            return;
        default:
            atomic([&] {
                leaf(s);
                return true;
            });
        }
    }

    // Inside an EXCEPTION region a failing statement is undone alone, as Oracle does, before the handler runs.
    template<typename F>
    bool atomic(F f)
    {
        // Without an active handler any error ends the whole block, and run() undoes everything at
        // once, so the extra savepoint would gain nothing.
        if (m_protected == 0)
            return f();
        savepoint(kStepSavepoint);
        try {
            auto r = f();
            // Any Statement created inside f is already destroyed here, so no unfinished query of
            // this step is left when the savepoint goes.
            quietly(QStringLiteral("RELEASE %1").arg(QLatin1String(kStepSavepoint)));
            return r;
        } catch (...) {
            rollbackTo(kStepSavepoint);
            throw;
        }
    }

    void leaf(const BlockStep& s)
    {
        switch (s.kind) {
        case BlockStep::Kind::Sql: {
            Statement st(m_db.Handle(), s.sql.sql);
            bind(st, s.sql);
            while (st.step()) {
            }
            // Read straight after the statement completes, since the next INSERT, UPDATE or DELETE
            // on this connection replaces the count.
            m_rowCount = sqlite3_changes(m_db.Handle());
            return;
        }
        case BlockStep::Kind::Assign:
            assign(s.targets.front(), value(s.sql));
            return;
        case BlockStep::Kind::SelectInto: {
            Statement st(m_db.Handle(), s.sql.sql);
            bind(st, s.sql);
            if (!st.step())
                throw DbError(QStringLiteral("ORA-01403: nenhum dado encontrado"), s.text);
            // The row is copied before the second step(), which would replace the current row.
            // That step only tests for a second row, and the targets are assigned after all
            // checks, so a failing query leaves them unchanged.
            QVariantList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i);
            if (st.step())
                throw DbError(QStringLiteral("ORA-01422: a consulta retornou mais de uma linha"), s.text);
            if (row.size() != static_cast<qsizetype>(s.targets.size()))
                throw DbError(QStringLiteral("Número de colunas diferente do número de variáveis no INTO"), s.text);
            for (size_t i = 0; i < s.targets.size(); ++i)
                assign(s.targets[i], row[static_cast<qsizetype>(i)]);
            m_rowCount = 1;
            return;
        }
        case BlockStep::Kind::Call:
            call(s);
            return;
        case BlockStep::Kind::RaiseError:
            throw DbError(value(s.sql).toString(), s.text);
        default:
            return;
        }
    }

    void block(const BlockStep& b)
    {
        QHash<QString, QVariant> saved;
        for (const BlockVariable& v : b.variables) {
            // Keeps the value of an outer variable with the same name. With an outer X of 1 and an
            // inner X of 2, X is 1 again once the inner block ends.
            if (m_vars.contains(v.name) && !saved.contains(v.name))
                saved.insert(v.name, m_vars.value(v.name));
            // Defaults are evaluated in order of declaration, so one can use a variable declared
            // before it. This happens ahead of the try below: a failing default goes to an
            // enclosing handler, not to this block's own.
            m_vars.insert(v.name, v.initial.sql.isEmpty() ? QVariant() : value(v.initial));
        }
        if (!b.handlesErrors) {
            steps(b.steps);
        } else {
            try {
                // A counter rather than a flag, because protected blocks nest: leaving an inner
                // one must not end the protection of the outer one.
                ++m_protected;
                steps(b.steps);
                --m_protected;
            } catch (const KorvaError&) {
                // Lowered before the handler runs, since an error raised there is no longer caught
                // by this block. Only an enclosing block with a handler keeps the count above
                // zero.
                --m_protected;
                m_handling.push_back(std::current_exception());
                try {
                    steps(b.handler);
                } catch (...) {
                    m_handling.pop_back();
                    throw;
                }
                m_handling.pop_back();
            }
        }
        for (const BlockVariable& v : b.variables)
            m_vars.remove(v.name);
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            m_vars.insert(it.key(), it.value());
    }

    void forLoop(const BlockStep& s)
    {
        // The whole result is read before the first pass, so the query is finished when the body
        // runs, and rows the body changes or transactions it ends do not affect the loop.
        std::vector<std::vector<std::pair<QString, QVariant>>> rows;
        atomic([&] {
            Statement st(m_db.Handle(), s.sql.sql);
            bind(st, s.sql);
            while (st.step()) {
                auto& row = rows.emplace_back();
                // Each column becomes a variable named after record and column: record R with
                // column id gives R__ID.
                for (int i = 0; i < st.columnCount(); ++i)
                    row.emplace_back(s.record + QLatin1String("__") + st.columnName(i).toUpper(), st.value(i));
            }
            return true;
        });
        for (const auto& row : rows) {
            for (const auto& [name, v] : row)
                m_vars.insert(name, v);
            steps(s.steps);
        }
        for (const auto& row : rows)
            for (const auto& cell : row)
                m_vars.remove(cell.first);
    }

    void call(const BlockStep& s)
    {
        // The routine runs as a SELECT with one result value. If that is text starting with the
        // marker, a JSON array of output values follows, one per argument position; any other
        // result means there is nothing to assign.
        const QVariant result = value(s.sql, s.targets);
        const QString marker = QString::fromLatin1(kOutMarker);
        if (result.typeId() != QMetaType::QString || !result.toString().startsWith(marker))
            return;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(result.toString().mid(marker.size()).toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isArray())
            throw DbError(QStringLiteral("Resposta inválida da rotina: %1").arg(result.toString()), s.text);
        const QJsonArray out = doc.array();
        // Entries and targets match by index. With targets (none, variable A) and the array [null,
        // 5], A becomes 5. A null entry leaves its target as it was, and assign() ignores a target
        // of kind None.
        for (qsizetype i = 0; i < out.size() && i < static_cast<qsizetype>(s.targets.size()); ++i)
            if (!out[i].isNull() && !out[i].isUndefined())
                assign(s.targets[static_cast<size_t>(i)], fromJson(out[i]));
    }

    void assign(const BlockTarget& t, const QVariant& v)
    {
        if (t.kind == BlockTarget::Kind::Variable) {
            m_vars.insert(t.name, v);
            return;
        }
        if (t.kind != BlockTarget::Kind::Param)
            return;
        // A parameter the caller did not supply is created as an output, so the caller can find
        // the assigned value in the list afterwards.
        Param* p = m_params.FindParam(t.name);
        if (!p)
            p = &m_params.CreateParam(t.name, FieldType::Unknown, ParamDirection::Output);
        // From now on bind() passes the parameter's value to later statements, even where a call
        // names it as a possible output.
        p->Bound = true;
        const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong;
        if (number && (p->DataType == FieldType::Date || p->DataType == FieldType::DateTime))
            p->Value = DateValue::fromJulian(v.toDouble()); // dates travel as Julian day numbers
        else if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            p->Value = QVariant();
        else
            p->Value = v;
    }

    // A parameter that a call receives alone may be one of its output arguments: it needs no value yet.
    void bind(Statement& st, const BlockSql& sql, const std::vector<BlockTarget>& outputs = {})
    {
        const QLatin1String prefix(SqlRewriter::kVariablePrefix);
        for (const QString& b : sql.binds) {
            if (b.startsWith(QLatin1String(DateCalls::kDateFlagPrefix))) {
                continue; // set together with the value it describes
            } else if (b.startsWith(prefix)) {
                // The part after the prefix is the key in m_vars; a name not in the map binds
                // null.
                st.bind(b, m_vars.value(b.mid(prefix.size())));
            } else if (b == QLatin1String(SqlRewriter::kRowCountParam)) {
                st.bind(b, m_rowCount);
            } else {
                const Param* p = m_params.FindParam(b);
                const bool output = std::any_of(outputs.begin(), outputs.end(), [&](const BlockTarget& t) {
                    return t.kind == BlockTarget::Kind::Param && t.name.compare(b, Qt::CaseInsensitive) == 0;
                });
                st.bind(b, output && !(p && p->Bound) ? QVariant() : m_params.ValueToBind(b));
            }
        }
    }

    QVariant value(const BlockSql& sql, const std::vector<BlockTarget>& outputs = {})
    {
        Statement st(m_db.Handle(), sql.sql);
        bind(st, sql, outputs);
        // A query without rows counts as null. Only the first column of the first row is used.
        return st.step() ? st.value(0) : QVariant();
    }

    void savepoint(const char* name)
    {
        exec(QStringLiteral("SAVEPOINT %1").arg(QLatin1String(name)));
    }

    void rollbackTo(const char* name)
    {
        // The savepoint may be gone with the transaction when the error ended it; nothing is left to undo then.
        quietly(QStringLiteral("ROLLBACK TO %1").arg(QLatin1String(name)));
        // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack, so it must be
        // released as well.
        quietly(QStringLiteral("RELEASE %1").arg(QLatin1String(name)));
    }

    void exec(const QString& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(m_db.Handle(), sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : "");
            sqlite3_free(err);
            throw DbError(msg, sql);
        }
    }

    // For cleanup where the savepoint may no longer exist: a failure here must not replace the
    // error being handled.
    void quietly(const QString& sql)
    {
        sqlite3_exec(m_db.Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

    Database& m_db;
    ParamList& m_params;
    // Keyed by bare variable name or by record and column, for all scopes at once.
    QHash<QString, QVariant> m_vars;
    qint64 m_rowCount = 0;
    int m_protected = 0;
    // A stack, because a handler may contain a block whose own handler runs; the last entry is the
    // innermost error.
    std::vector<std::exception_ptr> m_handling;
};

} // namespace

namespace BlockRunner {

void run(Database& db, const BlockProgram& block, ParamList& params)
{
    if (!db.Handle())
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    Runner(db, params).run(block.root);
}

} // namespace BlockRunner
