// Named statement parameters (":NAME", also ":1"), looked up without regard to case.
#pragma once

#include "platform/db/FieldType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

enum class ParamDirection { Input, Output, InputOutput };

class Param
{
public:
    explicit Param(QString name, FieldType type = FieldType::Unknown, ParamDirection dir = ParamDirection::Input)
        : Name(std::move(name)), DataType(type), ParamType(dir)
    {
    }

    QString Name;
    FieldType DataType;
    ParamDirection ParamType;
    QVariant Value;
    /// Whether a value was given (null included). A statement refuses to run with an input parameter
    /// that was never given one, as it would otherwise write or compare a null nobody meant.
    bool Bound = false;

    bool IsNull() const;
    /// Gives the parameter the null value.
    void Clear();

    void setAsString(const QString& v);
    void setAsInteger(qint64 v);
    void setAsFloat(double v);
    void setAsCurrency(double v);
    void setAsBoolean(bool v);
    void setAsDate(const QDate& v);
    void setAsDateTime(const QDateTime& v);
    void setAsBlob(const QByteArray& v);
    /// Sets the value keeping the declared type when there is one; an empty text becomes null.
    void setValue(const QVariant& v);

    QString AsString() const;
    qint64 AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
};

class ParamList
{
public:
    ParamList() = default;
    ParamList(const ParamList& other);
    ParamList& operator=(const ParamList& other);
    ParamList(ParamList&&) noexcept = default;
    ParamList& operator=(ParamList&&) noexcept = default;

    int Count() const { return static_cast<int>(m_items.size()); }
    Param& Items(int i) { return *m_items.at(static_cast<size_t>(i)); }
    const Param& Items(int i) const { return *m_items.at(static_cast<size_t>(i)); }
    Param& operator[](int i) { return Items(i); }

    /// Raises DbError "Parâmetro 'NAME' não encontrado" when missing.
    Param& ParamByName(const QString& name);
    const Param& ParamByName(const QString& name) const;
    Param* FindParam(const QString& name);
    const Param* FindParam(const QString& name) const;
    Param& CreateParam(const QString& name, FieldType type = FieldType::Unknown,
                       ParamDirection dir = ParamDirection::Input);
    void Clear() { m_items.clear(); }

    /// Rebuilds the list for these names, keeping the values of parameters that stay.
    void ResetTo(const QStringList& names);

    /// The value to bind for a parameter the statement reads; raises DbError naming a parameter that is
    /// missing or was never given a value (an output parameter reads as null until it gets one).
    const QVariant& ValueToBind(const QString& name) const;

private:
    std::vector<std::unique_ptr<Param>> m_items;
};
