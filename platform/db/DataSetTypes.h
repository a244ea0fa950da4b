// States, row statuses, update kinds and search options of the datasets.
#pragma once

#include <QtGlobal>

enum DataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

/// What the cached-update log holds for one row.
enum RecordStatus { usUnmodified, usModified, usInserted, usDeleted };

enum UpdateKind { ukModify, ukInsert, ukDelete };

enum LocateOption : unsigned { loCaseInsensitive = 1u, loPartialKey = 2u };

enum class FieldKind { Data, Calculated, Lookup };

/// How a field takes part in writing a dataset's changes (a field's ProviderFlags).
enum ProviderFlag : unsigned { pfInUpdate = 1u, pfInWhere = 2u, pfInKey = 4u, pfHidden = 8u };

/// A position in a dataset that survives inserts, deletes and filtering; invalid when default-made.
struct Bookmark
{
    quint64 rowId = 0;
    bool isValid() const { return rowId != 0; }
    bool operator==(const Bookmark&) const = default;
};
