/*
 * Stores a data object's fields as variants in slots that run parallel to the properties of its
 * type descriptor, and settles who frees what. A new object joins the thread's current data
 * context, if there is one; wsSet takes it out of there when another object becomes its holder,
 * and the destructor frees held objects recursively. The typed accessors are thin layers over
 * wsValue and wsSet. Slot i must keep the alternative that belongs to props[i]: defaultValue
 * starts it so, and callers of wsSet have to match it.
 */
#include "webservices/TRemotable.h"

#include "webservices/TDataContext.h"
#include "webservices/TXSDateTime.h"
#include "webservices/TXSDecimal.h"

#include <atomic>

namespace korva::ws {

namespace {
std::atomic<int> g_live{0};
void (*g_destroyObserver)(const TRemotable*) = nullptr;

bool isObjectKind(Kind k) { return k == Kind::Class || k == Kind::DateTime || k == Kind::Decimal; }
} // namespace

// The type of a default matters as much as its value, since it selects the alternative std::get
// later expects. An Int8 and an enumeration both start as qint64(0), and a missing date is a null
// TXSDateTime*, not a plain nullptr.
WsValue defaultValue(const PropInfo& prop)
{
    switch (prop.kind) {
    case Kind::Text: return QString();
    case Kind::Int32:
    case Kind::Int16:
    case Kind::Int8:
    case Kind::Int64:
    case Kind::Enumeration: return qint64(0);
    case Kind::Boolean: return false;
    case Kind::Double: return 0.0;
    case Kind::DateTime: return static_cast<TXSDateTime*>(nullptr);
    case Kind::Decimal: return static_cast<TXSDecimal*>(nullptr);
    case Kind::Class: return static_cast<TRemotable*>(nullptr);
    case Kind::Any: return QVariant();
    case Kind::Bytes: return QByteArray();
    case Kind::XmlDocument: return IXMLDocument();
    case Kind::Array:
        switch (prop.array->itemKind) {
        case Kind::Class: return ObjectList();
        case Kind::Text: return QStringList();
        case Kind::Any: return QVariantList();
        case Kind::Bytes: return QByteArray();
        default: return QList<qint64>();
        }
    }
    return {};
}

TRemotable::TRemotable(const ClassInfo& info) : m_info(&info)
{
    ++g_live;
    const ClassInfo& type = wsTypeInfo();
    m_slots.reserve(type.props.size());
    for (const PropInfo& p : type.props)
        m_slots.push_back({defaultValue(p), false});
    if (TDataContext* ctx = TDataContext::current())
        ctx->add(this);
}

TRemotable::~TRemotable()
{
    // Nothing held has been freed yet, but the derived part of this object is already gone, so an
    // observer can read fields but reaches no overrides.
    if (g_destroyObserver)
        g_destroyObserver(this);
    // A context deletes the first object of its set until the set is empty, so an object that did
    // not leave it here would be deleted again.
    if (m_context)
        m_context->remove(this);
    // Two passes give the promised order: with fields A (object), B (array of objects) and C
    // (object), B's entries go first, then A, then C.
    const auto props = wsTypeInfo().props;
    for (size_t i = 0; i < props.size(); ++i) {
        if (props[i].kind != Kind::Array || props[i].array->itemKind != Kind::Class)
            continue;
        auto& list = std::get<ObjectList>(m_slots[i].value);
        for (auto& entry : list) {
            TRemotable* o = entry;
            entry = nullptr;
            delete o;
        }
        list.clear();
    }
    for (size_t i = 0; i < props.size(); ++i) {
        if (!isObjectKind(props[i].kind))
            continue;
        WsValue& v = m_slots[i].value;
        if (auto* p = std::get_if<TRemotable*>(&v)) {
            TRemotable* o = std::exchange(*p, nullptr);
            delete o;
        } else if (auto* d = std::get_if<TXSDateTime*>(&v)) {
            delete std::exchange(*d, nullptr);
        } else if (auto* x = std::get_if<TXSDecimal*>(&v)) {
            delete std::exchange(*x, nullptr);
        }
    }
    --g_live;
}

// Follows base to the end of the chain: for an element class E with base T this gives T, while
// wsInfo gives E.
const ClassInfo& TRemotable::wsTypeInfo() const
{
    const ClassInfo* c = m_info;
    while (c->base)
        c = c->base;
    return *c;
}

// The match is exact, including case. Test for -1 before using the result, as the other methods
// index without a range check.
int TRemotable::wsPropIndex(const QString& name) const
{
    const auto props = wsTypeInfo().props;
    for (size_t i = 0; i < props.size(); ++i)
        if (name == QLatin1String(props[i].name))
            return int(i);
    return -1;
}

// A required field counts even while its pointer is null, and the writer then sends it as nil. An
// optional one set to 0 counts too, because the flag decides and not the value.
bool TRemotable::wsIsStored(int index) const
{
    return !wsTypeInfo().props[index].optional() || m_slots[index].specified;
}

// An object may have only one holder, or two destructors would delete it. A replaced object does
// not return to the context, and storing null or an empty list still sets the flag.
void TRemotable::wsSet(int index, WsValue value)
{
    // A stored object belongs to its holder from now on, not to the data context.
    auto adopt = [](TRemotable* o) {
        if (o && o->m_context)
            o->m_context->remove(o);
    };
    if (auto* o = std::get_if<TRemotable*>(&value))
        adopt(*o);
    else if (auto* list = std::get_if<ObjectList>(&value))
        for (TRemotable* o : *list)
            adopt(o);
    m_slots[index].value = std::move(value);
    m_slots[index].specified = true;
}

QString TRemotable::wsText(int i) const { return std::get<QString>(wsValue(i)); }
qint64 TRemotable::wsInt(int i) const { return std::get<qint64>(wsValue(i)); }
double TRemotable::wsDouble(int i) const { return std::get<double>(wsValue(i)); }
bool TRemotable::wsBool(int i) const { return std::get<bool>(wsValue(i)); }
TXSDateTime* TRemotable::wsDateTime(int i) const { return std::get<TXSDateTime*>(wsValue(i)); }
TXSDecimal* TRemotable::wsDecimal(int i) const { return std::get<TXSDecimal*>(wsValue(i)); }
QVariant TRemotable::wsAny(int i) const { return std::get<QVariant>(wsValue(i)); }
QByteArray TRemotable::wsBytes(int i) const { return std::get<QByteArray>(wsValue(i)); }
IXMLDocument TRemotable::wsXml(int i) const { return std::get<IXMLDocument>(wsValue(i)); }
QStringList TRemotable::wsTextList(int i) const { return std::get<QStringList>(wsValue(i)); }
QVariantList TRemotable::wsAnyList(int i) const { return std::get<QVariantList>(wsValue(i)); }
TRemotable* TRemotable::wsObjectAt(int i) const { return std::get<TRemotable*>(wsValue(i)); }
// Gives a reference into the slot, good until the field is set again or the object is destroyed.
const ObjectList& TRemotable::wsObjectList(int i) const { return std::get<ObjectList>(wsValue(i)); }
const QList<qint64>& TRemotable::wsNumberList(int i) const { return std::get<QList<qint64>>(wsValue(i)); }
void TRemotable::wsSetText(int i, const QString& v) { wsSet(i, WsValue(std::in_place_type<QString>, v)); }
void TRemotable::wsSetInt(int i, qint64 v) { wsSet(i, WsValue(std::in_place_type<qint64>, v)); }
void TRemotable::wsSetDouble(int i, double v) { wsSet(i, WsValue(std::in_place_type<double>, v)); }
void TRemotable::wsSetBool(int i, bool v) { wsSet(i, WsValue(std::in_place_type<bool>, v)); }
void TRemotable::wsSetDateTime(int i, TXSDateTime* v) { wsSet(i, WsValue(std::in_place_type<TXSDateTime*>, v)); }
void TRemotable::wsSetDecimal(int i, TXSDecimal* v) { wsSet(i, WsValue(std::in_place_type<TXSDecimal*>, v)); }
void TRemotable::wsSetAny(int i, const QVariant& v) { wsSet(i, WsValue(std::in_place_type<QVariant>, v)); }
void TRemotable::wsSetBytes(int i, const QByteArray& v) { wsSet(i, WsValue(std::in_place_type<QByteArray>, v)); }
void TRemotable::wsSetXml(int i, const IXMLDocument& v) { wsSet(i, WsValue(std::in_place_type<IXMLDocument>, v)); }
void TRemotable::wsSetTextList(int i, const QStringList& v) { wsSet(i, WsValue(std::in_place_type<QStringList>, v)); }
void TRemotable::wsSetAnyList(int i, const QVariantList& v) { wsSet(i, WsValue(std::in_place_type<QVariantList>, v)); }
void TRemotable::wsSetObject(int i, TRemotable* v) { wsSet(i, WsValue(std::in_place_type<TRemotable*>, v)); }
void TRemotable::wsSetObjectList(int i, const ObjectList& v) { wsSet(i, WsValue(std::in_place_type<ObjectList>, v)); }
void TRemotable::wsSetNumberList(int i, const QList<qint64>& v)
{
    wsSet(i, WsValue(std::in_place_type<QList<qint64>>, v));
}

int TRemotable::liveCount() { return g_live; }

void TRemotable::setDestroyObserver(void (*observer)(const TRemotable*)) { g_destroyObserver = observer; }

} // namespace korva::ws
