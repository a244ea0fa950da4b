// Base of every data contract: fields described by the class's descriptor, specified flags, ownership.
#pragma once

#include "webservices/WsTypes.h"
#include "webservices/WsValue.h"

#include <vector>

namespace korva::ws {

class TRemotable
{
public:
    explicit TRemotable(const ClassInfo& info);
    /// Frees what the object holds: first the entries of each array of objects (declaration order),
    /// then each object field (declaration order).
    virtual ~TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    const ClassInfo& wsInfo() const { return *m_info; }
    /// The type class whose fields this object has (itself, or the base of an element class).
    const ClassInfo& wsTypeInfo() const;
    int wsPropCount() const { return int(m_slots.size()); }
    int wsPropIndex(const QString& name) const;

    const WsValue& wsValue(int index) const { return m_slots[index].value; }
    /// Whether the element goes on the wire: the specified flag of an optional field; always for others.
    bool wsIsStored(int index) const;
    /// Stores a value and sets the specified flag. Objects stored become this object's to free; the
    /// object replaced is not freed (the caller keeps that duty).
    void wsSet(int index, WsValue value);

    // Typed reads and writes for the generated accessors (out of line: thousands of accessors call them).
    QString wsText(int i) const;
    qint64 wsInt(int i) const;
    double wsDouble(int i) const;
    bool wsBool(int i) const;
    TXSDateTime* wsDateTime(int i) const;
    TXSDecimal* wsDecimal(int i) const;
    QVariant wsAny(int i) const;
    QByteArray wsBytes(int i) const;
    IXMLDocument wsXml(int i) const;
    QStringList wsTextList(int i) const;
    QVariantList wsAnyList(int i) const;
    TRemotable* wsObjectAt(int i) const;
    const ObjectList& wsObjectList(int i) const;
    const QList<qint64>& wsNumberList(int i) const;
    void wsSetText(int i, const QString& v);
    void wsSetInt(int i, qint64 v);
    void wsSetDouble(int i, double v);
    void wsSetBool(int i, bool v);
    void wsSetDateTime(int i, TXSDateTime* v);
    void wsSetDecimal(int i, TXSDecimal* v);
    void wsSetAny(int i, const QVariant& v);
    void wsSetBytes(int i, const QByteArray& v);
    void wsSetXml(int i, const IXMLDocument& v);
    void wsSetTextList(int i, const QStringList& v);
    void wsSetAnyList(int i, const QVariantList& v);
    void wsSetObject(int i, TRemotable* v);
    void wsSetObjectList(int i, const ObjectList& v);
    void wsSetNumberList(int i, const QList<qint64>& v);

    template <class T> T* wsObject(int i) const { return static_cast<T*>(wsObjectAt(i)); }
    template <class T> QList<T*> wsObjects(int i) const
    {
        QList<T*> out;
        for (TRemotable* o : wsObjectList(i))
            out.append(static_cast<T*>(o));
        return out;
    }
    template <class T> QList<T> wsNumbers(int i) const
    {
        QList<T> out;
        for (qint64 v : wsNumberList(i))
            out.append(static_cast<T>(v));
        return out;
    }
    template <class T> void wsSetObjects(int i, const QList<T*>& items)
    {
        ObjectList list;
        for (T* o : items)
            list.append(o);
        wsSetObjectList(i, list);
    }
    template <class T> void wsSetNumbers(int i, const QList<T>& items)
    {
        QList<qint64> list;
        for (T v : items)
            list.append(static_cast<qint64>(v));
        wsSetNumberList(i, list);
    }

    /// Data objects alive, for leak checks.
    static int liveCount();
    /// Called at the start of each destructor (tests record the order of frees); nullptr to stop.
    static void setDestroyObserver(void (*observer)(const TRemotable*));

private:
    friend class TDataContext;
    struct Slot {
        WsValue value;
        bool specified = false;
    };
    const ClassInfo* m_info;
    std::vector<Slot> m_slots;
    class TDataContext* m_context = nullptr;
};

/// The factory a class descriptor holds.
template <class T> TRemotable* createRemotable() { return new T; }

/// Creates the default value of a field of kind `kind` (0, empty text, no object, no array).
WsValue defaultValue(const PropInfo& prop);

} // namespace korva::ws
