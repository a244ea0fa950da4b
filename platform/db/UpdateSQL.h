// The insert, modify and delete statements that write a cached dataset's changes to its tables.
#pragma once

#include "platform/db/DataSetTypes.h"
#include "platform/db/Param.h"
#include "platform/db/SqlLines.h"

class DataSet;
class Database;

class UpdateSQL
{
public:
    UpdateSQL() = default;
    UpdateSQL(const UpdateSQL&) = delete;
    UpdateSQL& operator=(const UpdateSQL&) = delete;

    SqlLines InsertSQL;
    SqlLines ModifySQL;
    SqlLines DeleteSQL;

    SqlLines& SQL(UpdateKind kind);

    /// Parameters of the statement of this kind: ":NAME" takes the dataset's new value of field NAME,
    /// ":OLD_NAME" the value from before the change; a name that is no field stays null.
    ParamList paramsFor(UpdateKind kind, const DataSet& dataSet, Database& db);
    /// Runs the statement of this kind for the row the dataset is writing. An empty statement does
    /// nothing (the change never reaches a table); a plain statement that changes no row, or more
    /// than one, raises DbError "Falha na atualização do registro".
    void Apply(UpdateKind kind, const DataSet& dataSet, Database& db);
};
