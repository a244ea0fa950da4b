/*
 * Writes one dataset row through the statement chosen for its kind of change. Apply() translates
 * the text, has paramsFor() fill the parameters from the row's fields, and checks how many rows
 * changed.
 */
#include "platform/db/UpdateSQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

SqlLines& UpdateSQL::SQL(UpdateKind kind)
{
    switch (kind) {
    case ukInsert:
        return InsertSQL;
    case ukDelete:
        return DeleteSQL;
    case ukModify:
        break;
    }
    return ModifySQL;
}

ParamList UpdateSQL::paramsFor(UpdateKind kind, const DataSet& dataSet, Database& db)
{
    ParamList params;
    const auto t = db.translate(SQL(kind).Text());
    for (const QString& name : t->paramNames) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        // "OLD_CODE" looks up field CODE and takes its value from before the change; "CODE" takes
        // the current one.
        const Field* f = dataSet.FindField(old ? name.mid(4) : name);
        Param& p = params.CreateParam(name, f ? f->DataType : FieldType::Unknown);
        if (f)
            p.setValue(old ? f->OldValue() : f->Value());
    }
    return params;
}

void UpdateSQL::Apply(UpdateKind kind, const DataSet& dataSet, Database& db)
{
    SqlLines& lines = SQL(kind);
    if (lines.isEmpty())
        return;
    const auto t = db.translate(lines.Text());
    ParamList params = paramsFor(kind, dataSet, db);
    const int changed = db.Execute(*t, params);
    // A block is exempt, since its count need not describe a single row.
    if (!t->block && changed != 1)
        throw DbError(QStringLiteral("Falha na atualização do registro"), lines.Text());
}
