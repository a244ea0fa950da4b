// One column of a dataset's current row, with typed access as the business code expects it.
#pragma once

#include "platform/db/DataSetTypes.h"
#include "platform/db/FieldType.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class DataSet;

class Field
{
public:
    Field(DataSet& owner, QString name, FieldType type, FieldKind kind);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    QString FieldName;
    FieldType DataType;
    FieldKind Kind;
    QString DisplayLabel;
    /// Number mask ("#,##0.00") or date mask ("dd/mm/yyyy") used by DisplayText.
    QString DisplayFormat;
    /// Mask of a text field ("!00.000.000/0000-00;0; "): DisplayText shows the value through it; the field
    /// itself does not enforce it.
    QString EditMask;
    /// Sets EditMask and shows the field again in its controls, which then type through the new mask.
    void setEditMask(const QString& mask);
    bool ReadOnly = false;
    bool Required = false;
    bool Visible = true;
    /// ProviderFlag values; kept for the windows that mark key and updatable fields.
    unsigned ProviderFlags = pfInUpdate | pfInWhere;
    /// Declared width of a text column (0 when unknown).
    int Size = 0;

    /// Lookup fields: KeyFields of this dataset matched against LookupKeyFields of LookupDataSet.
    DataSet* LookupDataSet = nullptr;
    QString KeyFields;
    QString LookupKeyFields;
    QString LookupResultField;

    /// Runs after the value changed.
    std::function<void(Field&)> OnChange;
    /// Runs with the new value in place; throwing restores the previous value.
    std::function<void(Field&)> OnValidate;
    /// Replaces the shown text (displayText true) or the edit text.
    std::function<void(Field&, QString& text, bool displayText)> OnGetText;

    DataSet& dataSet() const { return m_owner; }
    /// Position among the dataset's fields.
    int Index() const { return m_index; }

    /// The value as its field type (QDateTime for dates); null as QVariant().
    QVariant Value() const;
    void setValue(const QVariant& v);
    /// The value before the pending change (the stored row's value); null for a new row.
    QVariant OldValue() const;
    bool IsNull() const;
    void Clear() { setValue(QVariant()); }

    QString AsString() const;
    qint64 AsInteger() const;
    double AsFloat() const;
    double AsCurrency() const { return AsFloat(); }
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBlob() const;

    /// An empty text stores null.
    void setAsString(const QString& v);
    void setAsInteger(qint64 v);
    void setAsFloat(double v);
    void setAsCurrency(double v) { setAsFloat(v); }
    void setAsDateTime(const QDateTime& v);
    void setAsDate(const QDate& v);
    void setAsBoolean(bool v);
    void setAsBlob(const QByteArray& v);

    /// The text a grid or label shows: DisplayFormat applied, then OnGetText.
    QString DisplayText() const;
    /// The text an edit control starts from (no display format).
    QString Text() const;

    /// Blob helpers; raise DbError when the file cannot be read or written.
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path) const;

    /// Converts a value to the form kept in the row cache (dates as Julian days, empty text as null).
    static QVariant toStorage(FieldType type, const QVariant& v);
    /// Converts a cached value back to the field's type.
    static QVariant fromStorage(FieldType type, const QVariant& stored);
    /// AsString and AsFloat of a field of the type holding the stored value.
    static QString textOf(FieldType type, const QVariant& stored);
    static double numberOf(const QVariant& stored);

private:
    friend class DataSet;
    QVariant stored() const;

    DataSet& m_owner;
    int m_index = -1;
};
