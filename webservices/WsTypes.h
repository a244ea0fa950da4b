// Descriptors of the declared SOAP contracts: the generated tables are made of these.
#pragma once

#include <climits>
#include <span>

namespace korva::ws {

class TRemotable;

/// Property, parameter and result flags, with the runtime's values.
namespace Flag {
inline constexpr int Optional = 1;
inline constexpr int Unbounded = 2;
inline constexpr int Nillable = 4;
inline constexpr int Unqualified = 8;
inline constexpr int Attribute = 16;
inline constexpr int Text = 32;
inline constexpr int Any = 64;
inline constexpr int Ref = 128;
inline constexpr int Qualified = 256;
/// "No flags": required and not nillable.
inline constexpr int None = INT_MIN;
} // namespace Flag

/// True when `flags` holds `bit`; the no-value marker holds none.
constexpr bool hasFlag(int flags, int bit) { return flags != Flag::None && (flags & bit) != 0; }

/// The field-type words of the contracts.
enum class Kind {
    Text, Int32, Int16, Int8, Int64, Boolean, Double, DateTime, Decimal, Any, Bytes, XmlDocument,
    Enumeration, Array, Class
};

struct EnumInfo {
    const char* name;                 // declared name (module-local)
    const char* ns;                   // namespace URI
    const char* xmlName;
    std::span<const char* const> values;   // wire names in UTF-8, in ordinal order
};

struct ClassInfo;

struct ArrayInfo {
    const char* name;
    const char* ns;
    const char* xmlName;
    Kind itemKind;                    // Class, Text, Int32, Any, Enumeration; Bytes for a byte stream
    const ClassInfo* itemClass = nullptr;
    const EnumInfo* itemEnum = nullptr;
};

struct PropInfo {
    const char* name;                 // the element name
    Kind kind;
    int flags;                        // 0 for a required field
    const ClassInfo* cls = nullptr;
    const EnumInfo* enumeration = nullptr;
    const ArrayInfo* array = nullptr;
    const char* itemName = nullptr;   // registered array item name, if any

    bool optional() const { return hasFlag(flags, Flag::Optional); }
};

struct ClassInfo {
    const char* name;                 // declared class name in the declaring module
    const char* ns;
    const char* xmlName;
    std::span<const PropInfo> props;
    TRemotable* (*create)();
    const ClassInfo* base = nullptr;  // the type class of an element (or derived) class
};

enum class ParamDirection { In, InOut, Out };

/// The type of a parameter or a result; `kind` alone for the plain types.
struct TypeRef {
    Kind kind;
    const ClassInfo* cls = nullptr;
    const EnumInfo* enumeration = nullptr;
    const ArrayInfo* array = nullptr;
};

struct ParamInfo {
    const char* name;
    TypeRef type;
    ParamDirection direction = ParamDirection::In;
};

struct OperationInfo {
    const char* name;
    std::span<const ParamInfo> params;
    bool hasResult;
    TypeRef result;
};

struct InterfaceInfo {
    const char* name;
    const char* guid;
    std::span<const OperationInfo> operations;
};

/// One call of a module's registration routine.
enum class RegCall {
    Interface, DefaultSoapAction, InvokeOptions, MethodInfo, ParamInfo, XSInfoEnum, XSInfoArray, XSClass,
    ExternalPropName
};

struct RegStep {
    RegCall call;
    const InterfaceInfo* iface = nullptr;
    const ClassInfo* cls = nullptr;
    const EnumInfo* enumeration = nullptr;
    const ArrayInfo* array = nullptr;
    const char* a = "";   // namespace, operation, class name or property name
    const char* b = "";   // encoding, parameter or registered name
    const char* c = "";   // external name
    const char* info = "";
    int flags = 0;
};

/// A service module: its interfaces, its registration routine as a list of calls and its load counter.
struct ModuleInfo {
    const char* name;
    std::span<const InterfaceInfo* const> interfaces;
    std::span<const RegStep> steps;
    int* initCount;
};

} // namespace korva::ws
