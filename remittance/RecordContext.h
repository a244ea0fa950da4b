// What a record's fields read while it is written: the run's datasets and the generator's numbers.
#pragma once

#include "remittance/RecordLayout.h"

#include <QDateTime>

#include <array>

class DataSet;
class Field;

/// A date column's day without going through the local time zone (dates are kept as Julian days);
/// a null reads as 30/12/1899.
QDate dateOf(const Field& field);

struct RecordContext
{
    std::array<const DataSet*, kDatasetCount> datasets{};
    std::array<double, kNumCount> numbers{};
    /// The workstation clock as read when the record started (for fields of today and now).
    QDateTime now;

    double& operator[](Num n) { return numbers[static_cast<size_t>(n)]; }
    double operator[](Num n) const { return numbers[static_cast<size_t>(n)]; }
    /// Raises KorvaError when the dataset is not set, DbError when the column is missing.
    const Field& field(Ds ds, const QString& name) const;
    /// A column of the items dataset.
    const Field& item(const QString& name) const { return field(Ds::Item, name); }
};
