#!/usr/bin/env python3
"""Generates the C++ declarations and registration routines of the service modules.

Reads the declaration tables (tables/*.wst, one per module, in the order of tables/modules.txt) and
writes, per module, <Module>.h (classes, enumerations, arrays), <Module>.cpp (descriptors and the
registration routine as a list of calls) and <Module>Accessors1..4.cpp, plus ServiceModuleList.cpp.

Table format (one declaration per line; '#' starts a comment; indented lines are fields):
  module NAME
  namespace KEY = "URI"            an alias; 'service', 'arrays' and 'message' are built in, any
                                   other key is a data-contract namespace (prefix + CLR name)
  namespace KEY                    the namespace of the declarations that follow
  interface NAME {GUID} in KEY [encoding "E"] action "TEMPLATE" [document]
                                   TEMPLATE may use {ns} for the interface's namespace URI
  methods: return "SUFFIX", FLAGS; result FLAGS in KEY
                                   every operation gets a method info (return name = operation
                                   + SUFFIX) and a registered result element
  params: CATEGORY FLAGS; ...      which parameters get a parameter info (text, date-time, decimal,
                                   contract, array, enumeration, bytes); 'without flags' = 0
  op NAME(p: TYPE [in-out|out], ...) [-> TYPE][; p items "X"; p registered FLAGS;
                                   return "NAME", FLAGS]
  enum NAME "XML": value, value, ...          wire names in UTF-8, ordinals by position
  array NAME ["XML"] of ITEM
  class NAME "XML" [element E | derived D]
    FIELD[, FIELD...]: TYPE[, items "X"][, FLAGS]   FLAGS: optional, nillable, unbounded,
                                   unqualified, ref; none (or 'required') = a plain field
  same class|enum|array NAME = MODULE.NAME [element E]
                                   a declaration identical to another module's (same XML
                                   identity and shape): shares its C++ type and descriptor, is
                                   registered again under this module's names

usage: generate_ws.py TABLES_DIR OUTPUT_DIR
"""
import os
import re
import sys
import unicodedata

DC_PREFIX = 'http://schemas.datacontract.org/2004/07/'
BUILTIN_NS = {
    'service': 'http://tempuri.org/',
    'arrays': 'http://schemas.microsoft.com/2003/10/Serialization/Arrays',
    'message': 'http://schemas.microsoft.com/Message',
}
PLAIN = {
    'text': 'Text', 'int32': 'Int32', 'int16': 'Int16', 'int8': 'Int8', 'int64': 'Int64',
    'boolean': 'Boolean', 'double': 'Double', 'date-time': 'DateTime', 'decimal': 'Decimal',
    'any': 'Any', 'bytes': 'Bytes', 'XML document': 'XmlDocument',
}
# Accessor files per module (the build lists them: keep in step with CMakeLists.txt).
ACCESSOR_FILES = 4
FLAG_WORDS = {'optional': 1, 'unbounded': 2, 'nillable': 4, 'unqualified': 8, 'ref': 128, 'required': 0}
CPP_KEYWORDS = set('''and or not class struct int bool char double float long short signed unsigned void new delete
this true false return if else for while do switch case default break continue goto try catch throw public private
protected virtual static const volatile register extern inline operator template typename typedef union enum namespace
using friend explicit mutable sizeof auto export xor asm module import concept requires'''.split())


class TableError(Exception):
    pass


class Decl:
    def __init__(self, kind, name, ns, xml, line):
        self.kind, self.name, self.ns, self.xml, self.line = kind, name, ns, xml, line
        self.fields = []          # classes: (name, type, flags, items)
        self.values = []          # enums
        self.item = None          # arrays: item type word or class name
        self.element = None       # classes: element or derived class name
        self.derived = False
        self.same = None          # (module, target) for shared declarations
        self.module = None


class Interface:
    def __init__(self, name, guid, ns, encoding, action, document):
        self.name, self.guid, self.ns, self.encoding, self.action, self.document = \
            name, guid, ns, encoding, action, document
        self.methods = None       # (return suffix, flags, result flags, result ns)
        self.params = {}          # category -> flags
        self.ops = []


class Module:
    def __init__(self, name):
        self.name = name
        self.aliases = dict(BUILTIN_NS)
        self.interfaces = []
        self.decls = []           # in declaration order
        self.byname = {}


def ns_uri(module, key):
    if key in module.aliases:
        return module.aliases[key]
    if re.fullmatch(r'[A-Za-z][\w.]*', key):
        return DC_PREFIX + key
    raise TableError('unknown namespace %s' % key)


def parse_flags(words):
    flags, seen = 0, False
    for w in re.split(r', | and ', words.strip()):
        w = w.strip()
        if not w:
            continue
        if w not in FLAG_WORDS:
            raise TableError('unknown flag word "%s"' % w)
        flags |= FLAG_WORDS[w]
        seen = True
    return flags if seen else 0


def parse_field_line(text):
    m = re.match(r'\s*([\w, ]+?): (.*)$', text)
    if not m:
        raise TableError('bad field line: %s' % text)
    names = [n.strip() for n in m.group(1).split(',')]
    rest = m.group(2).strip()
    items = None
    im = re.search(r',? ?items "(\w+)",?', rest)
    if im:
        items = im.group(1)
        rest = (rest[:im.start()] + (', ' if rest[im.end():].strip() and rest[:im.start()].strip() else '') + rest[im.end():]).strip(' ,')
    if rest.startswith('XML document'):
        ftype, flagtext = 'XML document', rest[len('XML document'):].lstrip(', ')
    else:
        ftype, _, flagtext = rest.partition(', ')
    return [(n, ftype.strip(), parse_flags(flagtext), items) for n in names]


def parse_module(path):
    module = None
    cur_ns = None
    cur_class = None
    cur_iface = None
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for no, raw in enumerate(lines, 1):
        line = raw.rstrip()
        where = '%s:%d' % (os.path.basename(path), no)
        try:
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            if raw.startswith('  '):
                if cur_class is None:
                    raise TableError('field outside a class')
                cur_class.fields.extend(parse_field_line(line))
                continue
            cur_class = None
            m = re.match(r'module (\w+)$', line)
            if m:
                module = Module(m.group(1))
                continue
            m = re.match(r'namespace (\S+) = "([^"]*)"$', line)
            if m:
                module.aliases[m.group(1)] = m.group(2)
                continue
            m = re.match(r'namespace (\S+)$', line)
            if m:
                cur_ns = ns_uri(module, m.group(1))
                continue
            m = re.match(r'interface (\w+) (\{[0-9A-F-]+\}) in (\S+)(?: encoding "([^"]*)")? action "([^"]*)"( document)?$', line)
            if m:
                name, guid, nskey, enc, action, doc = m.groups()
                uri = ns_uri(module, nskey)
                cur_iface = Interface(name, guid, uri, enc or '', action.replace('{ns}', uri), bool(doc))
                module.interfaces.append(cur_iface)
                continue
            m = re.match(r'methods: return "(\w+)", ([\w ,]+); result (\w+) in (\S+)$', line)
            if m:
                cur_iface.methods = (m.group(1), parse_flags(m.group(2)), parse_flags(m.group(3)),
                                     ns_uri(module, m.group(4)))
                continue
            m = re.match(r'params: (.*)$', line)
            if m:
                for rule in m.group(1).split('; '):
                    cat, _, how = rule.partition(' ')
                    cur_iface.params[cat] = 0 if how == 'without flags' else parse_flags(how)
                continue
            if line.startswith('op '):
                cur_iface.ops.append(parse_op(line))
                continue
            m = re.match(r'enum (\w+) "([^"]+)": (.*)$', line)
            if m:
                d = Decl('enum', m.group(1), cur_ns, m.group(2), where)
                d.values = [v.strip() for v in m.group(3).split(', ')]
                add_decl(module, d)
                continue
            m = re.match(r'array (\w+)(?: "(\w+)")? of ([\w ]+)$', line)
            if m:
                d = Decl('array', m.group(1), cur_ns, m.group(2) or m.group(1), where)
                d.item = m.group(3)
                add_decl(module, d)
                continue
            m = re.match(r'class (\w+) "(\w+)"(?: element (\w+))?(?: derived (\w+))?$', line)
            if m:
                d = Decl('class', m.group(1), cur_ns, m.group(2), where)
                d.element = m.group(3) or m.group(4)
                d.derived = bool(m.group(4))
                add_decl(module, d)
                cur_class = d
                continue
            m = re.match(r'same (class|enum|array) (\w+) = (\w+)\.(\w+)(?: element (\w+))?$', line)
            if m:
                d = Decl(m.group(1), m.group(2), cur_ns, None, where)
                d.same = (m.group(3), m.group(4))
                d.element = m.group(5)
                add_decl(module, d)
                continue
            raise TableError('unreadable line')
        except TableError as e:
            raise TableError('%s: %s' % (where, e))
    return module


def add_decl(module, d):
    if d.name in module.byname:
        raise TableError('%s declared twice' % d.name)
    d.module = module.name
    module.decls.append(d)
    module.byname[d.name] = d


def parse_op(line):
    m = re.match(r'op (\w+)\((.*?)\)(?: -> (\w+))?(?:; (.*))?$', line)
    if not m:
        raise TableError('bad operation line')
    name, params, result, clauses = m.groups()
    plist = []
    for p in filter(None, [x.strip() for x in params.split(',')]):
        pm = re.match(r'(\w+): ([\w-]+)(?: (in-out|out))?$', p)
        if not pm:
            raise TableError('bad parameter %s' % p)
        plist.append({'name': pm.group(1), 'type': pm.group(2), 'dir': pm.group(3) or 'in'})
    op = {'name': name, 'params': plist, 'result': result, 'items': {}, 'registered': {}, 'return': None}
    for c in filter(None, [x.strip() for x in (clauses or '').split('; ')]):
        cm = re.match(r'(\w+) items "(\w+)"$', c)
        if cm:
            op['items'][cm.group(1)] = cm.group(2)
            continue
        cm = re.match(r'(\w+) registered (without flags|[\w ,]+?)(?: items "(\w+)")?$', c)
        if cm:
            op['registered'][cm.group(1)] = 0 if cm.group(2) == 'without flags' else parse_flags(cm.group(2))
            if cm.group(3):
                op['items'][cm.group(1)] = cm.group(3)
            continue
        cm = re.match(r'return "(\w+)", (.*)$', c)
        if cm:
            op['return'] = (cm.group(1), parse_flags(cm.group(2)))
            continue
        raise TableError('unreadable clause "%s"' % c)
    return op


# ---------------------------------------------------------------- resolution

class World:
    def __init__(self, modules):
        self.modules = modules
        self.bymod = {m.name: m for m in modules}

    def origin(self, module, name):
        """The declaration a module's name stands for, following shared declarations."""
        d = module.byname.get(name)
        if d is None:
            d = self.element_of(module, name)
        if d is None:
            raise TableError('%s: unknown type %s' % (module.name, name))
        seen = 0
        while d.same:
            target = self.bymod[d.same[0]].byname.get(d.same[1])
            if target is None:
                raise TableError('%s: %s.%s not declared' % (d.line, d.same[0], d.same[1]))
            if d.kind != target.kind:
                raise TableError('%s: %s is not a %s' % (d.line, d.same[1], d.kind))
            d = target
            seen += 1
        return d

    def element_of(self, module, name):
        """An element (or derived) class used as a type: same fields, its own descriptor."""
        for d in module.decls:
            if d.kind == 'class' and not d.same and d.element == name:
                e = Decl('class', name, d.ns, d.xml, d.line)
                e.module, e.fields = d.module, d.fields
                return e
        return None

    def type_of(self, module, word):
        if word in PLAIN:
            return ('plain', PLAIN[word], None)
        d = self.origin(module, word)
        return (d.kind, None, d)


def cpp_ident(text):
    t = unicodedata.normalize('NFKD', text).encode('ascii', 'ignore').decode()
    t = re.sub(r'\W', '_', t)
    if re.match(r'\d', t):
        t = '_' + t
    if t in CPP_KEYWORDS:
        t += '_'
    return t


def c_str(text):
    out, pending_hex = '"', False
    for b in text.encode('utf-8'):
        ch = chr(b)
        if b >= 0x80:
            out += '\\x%02X' % b
            pending_hex = True
            continue
        if pending_hex and re.match(r'[0-9A-Fa-f]', ch):
            out += '" "'
        pending_hex = False
        out += '\\"' if ch == '"' else '\\\\' if ch == '\\' else ch
    return out + '"'


def q(d):
    return '::korva::ws::%s::%s' % (d.module, d.name)


def info_sym(d):
    prefix = {'class': 'kClass_', 'enum': 'kEnum_', 'array': 'kArray_'}[d.kind]
    return '::korva::ws::%s::%s%s' % (d.module, prefix, d.name)


def element_sym(d):
    return '::korva::ws::%s::kClass_%s' % (d.module, d.element)


def array_cpp(world, d):
    kind, plain, item = array_item(world, d)
    if kind == 'class':
        return 'QList<%s*>' % q(item)
    if kind == 'enum':
        return 'QList<%s>' % q(item)
    return {'Text': 'QStringList', 'Int32': 'QList<qint32>', 'Any': 'QVariantList', 'Bytes': 'QByteArray'}[plain]


def array_item(world, d):
    mod = world.bymod[d.module]
    if d.item in PLAIN:
        return ('plain', PLAIN[d.item], None)
    it = world.origin(mod, d.item)
    return (it.kind, None, it)


SCALAR = {
    'Text': ('QString', 'const QString&', 'wsText(%d)', 'wsSetText(%d, v)'),
    'Int32': ('qint32', 'qint32', 'qint32(wsInt(%d))', 'wsSetInt(%d, v)'),
    'Int16': ('qint16', 'qint16', 'qint16(wsInt(%d))', 'wsSetInt(%d, v)'),
    'Int8': ('quint8', 'quint8', 'quint8(wsInt(%d))', 'wsSetInt(%d, v)'),
    'Int64': ('qint64', 'qint64', 'wsInt(%d)', 'wsSetInt(%d, v)'),
    'Boolean': ('bool', 'bool', 'wsBool(%d)', 'wsSetBool(%d, v)'),
    'Double': ('double', 'double', 'wsDouble(%d)', 'wsSetDouble(%d, v)'),
    'DateTime': ('::korva::ws::TXSDateTime*', '::korva::ws::TXSDateTime*', 'wsDateTime(%d)', 'wsSetDateTime(%d, v)'),
    'Decimal': ('::korva::ws::TXSDecimal*', '::korva::ws::TXSDecimal*', 'wsDecimal(%d)', 'wsSetDecimal(%d, v)'),
    'Any': ('QVariant', 'const QVariant&', 'wsAny(%d)', 'wsSetAny(%d, v)'),
    'Bytes': ('QByteArray', 'const QByteArray&', 'wsBytes(%d)', 'wsSetBytes(%d, v)'),
    'XmlDocument': ('::korva::ws::IXMLDocument', 'const ::korva::ws::IXMLDocument&', 'wsXml(%d)', 'wsSetXml(%d, v)'),
}


def accessor(world, module, cls, i, field):
    """(declarations, definitions) of one property's getter, setter and stored test."""
    name, ftype, flags, items = field
    if name == cls.name or name in CPP_KEYWORDS:
        raise TableError('%s: field %s cannot be a member name' % (cls.line, name))
    kind, plain, d = world.type_of(module, ftype)
    if kind == 'plain':
        ret, arg, get, put = SCALAR[plain]
        get, put = get % i, put % i
    elif kind == 'enum':
        ret = arg = q(d)
        get = 'static_cast<%s>(wsInt(%d))' % (q(d), i)
        put = 'wsSetInt(%d, qint64(v))' % i
    elif kind == 'class':
        ret = arg = q(d) + '*'
        get = 'wsObject<%s>(%d)' % (q(d), i)
        put = 'wsSetObject(%d, v)' % i
    else:
        ret = q(d)
        arg = 'const %s&' % q(d)
        ikind, iplain, item = array_item(world, d)
        if ikind == 'class':
            get, put = 'wsObjects<%s>(%d)' % (q(item), i), 'wsSetObjects(%d, v)' % i
        elif ikind == 'enum' or iplain == 'Int32':
            t = q(item) if ikind == 'enum' else 'qint32'
            get, put = 'wsNumbers<%s>(%d)' % (t, i), 'wsSetNumbers(%d, v)' % i
        else:
            get, put = {'Text': ('wsTextList(%d)', 'wsSetTextList(%d, v)'), 'Any': ('wsAnyList(%d)', 'wsSetAnyList(%d, v)'),
                        'Bytes': ('wsBytes(%d)', 'wsSetBytes(%d, v)')}[iplain]
            get, put = get % i, put % i
    cname = cls.name   # definitions sit inside the module's namespace
    decl = ['    %s %s() const;' % (ret, name), '    void Set%s(%s v);' % (name, arg)]
    defs = ['%s %s::%s() const { return %s; }' % (ret, cname, name, get)]
    defs.append('void %s::Set%s(%s v) { %s; }' % (cname, name, arg, put))
    if flags & 1:
        decl.append('    bool Is%sStored() const;' % name)
        defs.append('bool %s::Is%sStored() const { return wsIsStored(%d); }' % (cname, name, i))
    return decl, defs


def prop_info(world, module, field):
    name, ftype, flags, items = field
    kind, plain, d = world.type_of(module, ftype)
    parts = ['.name = %s' % c_str(name)]
    if kind == 'plain':
        parts.append('.kind = Kind::%s' % plain)
    elif kind == 'enum':
        parts += ['.kind = Kind::Enumeration']
    elif kind == 'class':
        parts += ['.kind = Kind::Class']
    else:
        parts += ['.kind = Kind::Array']
    parts.append('.flags = %d' % flags)
    if kind == 'class':
        parts.append('.cls = &%s' % info_sym(d))
    elif kind == 'enum':
        parts.append('.enumeration = &%s' % info_sym(d))
    elif kind == 'array':
        parts.append('.array = &%s' % info_sym(d))
    if items:
        if kind != 'array':
            raise TableError('items on a field that is not an array: %s' % name)
        parts.append('.itemName = %s' % c_str(items))
    return '    {%s},' % ', '.join(parts)


def type_ref(world, module, word):
    kind, plain, d = world.type_of(module, word)
    if kind == 'plain':
        return '{.kind = Kind::%s}' % plain
    if kind == 'enum':
        return '{.kind = Kind::Enumeration, .enumeration = &%s}' % info_sym(d)
    if kind == 'class':
        return '{.kind = Kind::Class, .cls = &%s}' % info_sym(d)
    return '{.kind = Kind::Array, .array = &%s}' % info_sym(d)


def param_category(world, module, word):
    kind, plain, d = world.type_of(module, word)
    if kind == 'plain':
        return {'Text': 'text', 'DateTime': 'date-time', 'Decimal': 'decimal', 'Int32': 'int32',
                'Boolean': 'boolean', 'Any': 'any'}.get(plain, plain.lower()), None
    if kind == 'class':
        return 'contract', d.ns
    if kind == 'enum':
        return 'enumeration', d.ns
    ikind, iplain, _ = array_item(world, d)
    if iplain == 'Bytes':
        return 'bytes', d.ns
    return 'array', d.ns


def info_text(**settings):
    items = ['%s="%s"' % (k, v) for k, v in settings.items() if v]
    return '[%s]' % ', '.join(items) if items else ''


# ---------------------------------------------------------------- output

def generate(world, module, outdir):
    own = [d for d in module.decls if not d.same]
    h, c = [], []
    h += ['// Generated from webservices/tables/%s.wst by generate_ws.py: do not edit.' % module.name,
          '#pragma once', '', '#include "webservices/TRemotable.h"', '#include "webservices/TXSDateTime.h"',
          '#include "webservices/TXSDecimal.h"']
    deps = sorted({d.same[0] for d in module.decls if d.same} |
                  {world.origin(module, f[1]).module for d in own if d.kind == 'class' for f in d.fields
                   if f[1] not in PLAIN} - {module.name})
    for dep in deps:
        h.append('#include "webservices/%s.h"' % dep)
    h += ['', 'namespace korva::ws::%s {' % module.name, '']
    for d in own:
        if d.kind == 'class':
            h.append('class %s;' % d.name)
            if d.element:
                h.append('class %s;' % d.element)
    h.append('')
    for d in own:
        if d.kind == 'enum':
            idents = [cpp_ident(v) for v in d.values]
            if len(set(idents)) != len(idents):
                raise TableError('%s: values of %s collide as identifiers' % (d.line, d.name))
            h.append('enum class %s { %s };' % (d.name, ', '.join(idents)))
    h.append('')
    for d in own:
        if d.kind == 'array':
            h.append('using %s = %s;' % (d.name, array_cpp(world, d)))
    for d in module.decls:
        if d.same:
            target = world.origin(module, d.name)
            h.append('using %s = %s;' % (d.name, q(target)))
            if d.kind == 'class':
                el = Decl('class', target.element, None, None, None)
                el.module = target.module
                h.append('using %s = %s;' % (d.element, q(el)))
    h.append('')
    for d in own:
        sym = {'class': 'ClassInfo', 'enum': 'EnumInfo', 'array': 'ArrayInfo'}[d.kind]
        prefix = {'class': 'kClass_', 'enum': 'kEnum_', 'array': 'kArray_'}[d.kind]
        h.append('extern const ::korva::ws::%s %s%s;' % (sym, prefix, d.name))
        if d.kind == 'class' and d.element:
            h.append('extern const ::korva::ws::ClassInfo kClass_%s;' % d.element)
    h.append('')

    c += ['// Generated from webservices/tables/%s.wst by generate_ws.py: do not edit.' % module.name,
          '#include "webservices/%s.h"' % module.name, '', '#include "webservices/ServiceModules.h"', '',
          'namespace korva::ws::%s {' % module.name, '', 'namespace {']
    nss = []
    for d in own:
        if d.ns not in nss:
            nss.append(d.ns)
    for i, n in enumerate(nss):
        c.append('const char kNs%d[] = %s;' % (i, c_str(n)))
    c.append('} // namespace')
    nsym = {n: 'kNs%d' % i for i, n in enumerate(nss)}
    c.append('')
    for d in own:
        if d.kind == 'enum':
            c.append('const char* const kValues_%s[] = {%s};' % (d.name, ', '.join(c_str(v) for v in d.values)))
            c.append('const EnumInfo kEnum_%s{%s, %s, %s, kValues_%s};' % (d.name, c_str(d.name), nsym[d.ns],
                                                                          c_str(d.xml), d.name))
        elif d.kind == 'array':
            ikind, iplain, item = array_item(world, d)
            extra = ''
            if ikind == 'class':
                kind, extra = 'Class', ', &%s' % info_sym(item)
            elif ikind == 'enum':
                kind, extra = 'Enumeration', ', nullptr, &%s' % info_sym(item)
            else:
                kind = iplain
            c.append('const ArrayInfo kArray_%s{%s, %s, %s, Kind::%s%s};' % (d.name, c_str(d.name), nsym[d.ns],
                                                                             c_str(d.xml), kind, extra))
    c.append('')
    acc = []
    for d in own:
        if d.kind != 'class':
            continue
        h.append('class %s : public ::korva::ws::TRemotable' % d.name)
        h.append('{')
        h.append('public:')
        h.append('    %s() : TRemotable(kClass_%s) {}' % (d.name, d.name))
        props = 'std::span<const PropInfo>()'
        if d.fields:
            c.append('const PropInfo kProps_%s[] = {' % d.name)
            for f in d.fields:
                c.append(prop_info(world, module, f))
            c.append('};')
            props = 'kProps_%s' % d.name
        c.append('const ClassInfo kClass_%s{%s, %s, %s, %s, &createRemotable<%s>};' % (
            d.name, c_str(d.name), nsym[d.ns], c_str(d.xml), props, d.name))
        names = set()
        for i, f in enumerate(d.fields):
            if f[0] in names:
                raise TableError('%s: field %s twice' % (d.line, f[0]))
            names.add(f[0])
            decl, defs = accessor(world, module, d, i, f)
            h += decl
            acc.append(defs)
        h.append('')
        h.append('protected:')
        h.append('    explicit %s(const ::korva::ws::ClassInfo& info) : TRemotable(info) {}' % d.name)
        h.append('};')
        if d.element:
            h.append('class %s : public %s' % (d.element, d.name))
            h.append('{')
            h.append('public:')
            h.append('    %s() : %s(kClass_%s) {}' % (d.element, d.name, d.element))
            h.append('};')
            c.append('const ClassInfo kClass_%s{%s, %s, %s, %s, &createRemotable<%s>, &kClass_%s};' % (
                d.element, c_str(d.element), nsym[d.ns], c_str(d.xml), props, d.element, d.name))
        h.append('')
        c.append('')

    # interfaces
    for iface in module.interfaces:
        for op in iface.ops:
            if op['params']:
                c.append('const ParamInfo kParams_%s_%s[] = {' % (iface.name, op['name']))
                for p in op['params']:
                    c.append('    {%s, %s, ParamDirection::%s},' % (
                        c_str(p['name']), type_ref(world, module, p['type']),
                        {'in': 'In', 'in-out': 'InOut', 'out': 'Out'}[p['dir']]))
                c.append('};')
        c.append('const OperationInfo kOps_%s[] = {' % iface.name)
        for op in iface.ops:
            params = ('kParams_%s_%s' % (iface.name, op['name'])) if op['params'] else 'std::span<const ParamInfo>()'
            res = type_ref(world, module, op['result']) if op['result'] else '{.kind = Kind::Text}'
            c.append('    {%s, %s, %s, %s},' % (c_str(op['name']), params, 'true' if op['result'] else 'false', res))
        c.append('};')
        c.append('const InterfaceInfo kIface_%s{%s, %s, kOps_%s};' % (iface.name, c_str(iface.name),
                                                                        c_str(iface.guid), iface.name))
        h.append('extern const ::korva::ws::InterfaceInfo kIface_%s;' % iface.name)
    c.append('')

    # the registration routine, call by call
    steps = []
    for iface in module.interfaces:
        ip = '&kIface_%s' % iface.name
        steps.append('{.call = RegCall::Interface, .iface = %s, .a = %s, .b = %s}' % (ip, c_str(iface.ns), c_str(iface.encoding)))
        steps.append('{.call = RegCall::DefaultSoapAction, .iface = %s, .a = %s}' % (ip, c_str(iface.action)))
        if iface.document:
            steps.append('{.call = RegCall::InvokeOptions, .iface = %s, .flags = 1}' % ip)
    for iface in module.interfaces:
        ip = '&kIface_%s' % iface.name
        for op in iface.ops:
            ret = None
            if op['return']:
                ret = op['return']
            elif iface.methods:
                ret = (op['name'] + iface.methods[0], iface.methods[1])
            if not ret and not op['registered']:
                continue
            steps.append('{.call = RegCall::MethodInfo, .iface = %s, .a = %s, .info = %s, .flags = %d}' % (
                ip, c_str(op['name']), c_str(info_text(ReturnName=ret[0])), ret[1]))
            for p in op['params']:
                cat, tns = param_category(world, module, p['type'])
                if p['name'] in op['registered']:
                    flags = op['registered'][p['name']]
                elif cat in iface.params:
                    flags = iface.params[cat]
                else:
                    continue
                items = op['items'].get(p['name'])
                if cat == 'array' and not items:
                    raise TableError('%s.%s: array parameter without item name' % (op['name'], p['name']))
                # Namespaces come with the provider's rules; an explicit entry without rules sets none.
                plain_cat = cat in ('text', 'date-time', 'decimal', 'int32', 'boolean')
                info = '' if plain_cat else info_text(Namespace=tns if iface.params else None, ArrayItemName=items)
                steps.append('{.call = RegCall::ParamInfo, .iface = %s, .a = %s, .b = %s, .info = %s, .flags = %d}' % (
                    ip, c_str(op['name']), c_str(p['name']), c_str(info), flags))
            if iface.methods and op['result']:
                steps.append('{.call = RegCall::ParamInfo, .iface = %s, .a = %s, .b = %s, .info = %s, .flags = %d}' % (
                    ip, c_str(op['name']), c_str(ret[0]), c_str(info_text(Namespace=iface.methods[3])), iface.methods[2]))
            elif ret[0] in op['registered']:
                steps.append('{.call = RegCall::ParamInfo, .iface = %s, .a = %s, .b = %s, .info = %s, .flags = %d}' % (
                    ip, c_str(op['name']), c_str(ret[0]), c_str(info_text(ArrayItemName=op['items'].get(ret[0]))),
                    op['registered'][ret[0]]))
    for d in module.decls:
        o = world.origin(module, d.name)
        ext = o.xml if o.xml != d.name else ''
        if d.kind == 'enum':
            steps.append('{.call = RegCall::XSInfoEnum, .enumeration = &%s, .a = %s, .b = %s, .c = %s}' % (
                info_sym(o), c_str(o.ns), c_str(d.name), c_str(ext)))
        elif d.kind == 'array':
            steps.append('{.call = RegCall::XSInfoArray, .array = &%s, .a = %s, .b = %s, .c = %s}' % (
                info_sym(o), c_str(o.ns), c_str(d.name), c_str(ext)))
        else:
            steps.append('{.call = RegCall::XSClass, .cls = &%s, .a = %s, .b = %s, .c = %s}' % (
                info_sym(o), c_str(o.ns), c_str(d.name), c_str(ext)))
            for f in o.fields:
                if f[3]:
                    steps.append('{.call = RegCall::ExternalPropName, .a = %s, .b = %s, .info = %s}' % (
                        c_str(d.name), c_str(f[0]), c_str(info_text(ArrayItemName=f[3]))))
            if d.element:
                if not o.element:
                    raise TableError('%s: %s has no element class' % (d.line, o.name))
                steps.append('{.call = RegCall::XSClass, .cls = &%s, .a = %s, .b = %s, .c = %s}' % (
                    element_sym(o), c_str(o.ns), c_str(d.element), c_str(o.xml if o.xml != d.element else '')))
    c.append('namespace {')
    c.append('const RegStep kSteps[] = {')
    c += ['    %s,' % s for s in steps]
    c.append('};')
    c.append('const InterfaceInfo* const kInterfaces[] = {%s};' % ', '.join('&kIface_%s' % i.name for i in module.interfaces))
    c.append('int g_initCount = 0;')
    c.append('} // namespace')
    c.append('')
    c.append('const ModuleInfo kModule{%s, kInterfaces, kSteps, &g_initCount};' % c_str(module.name))
    c.append('')
    c.append('} // namespace korva::ws::%s' % module.name)
    h.append('/// The module: its interfaces and its registration routine.')
    h.append('extern const ::korva::ws::ModuleInfo kModule;')
    h.append('')
    h.append('} // namespace korva::ws::%s' % module.name)
    write_if_changed(os.path.join(outdir, module.name + '.h'), '\n'.join(h) + '\n')
    write_if_changed(os.path.join(outdir, module.name + '.cpp'), '\n'.join(c) + '\n')
    # The accessors, spread over a few files that compile in parallel.
    # Small modules keep all of them in the first file; the others stay empty.
    used = max(1, min(ACCESSOR_FILES, (len(acc) + 699) // 700))
    per = (len(acc) + used - 1) // used if acc else 0
    for k in range(ACCESSOR_FILES):
        part = acc[k * per:(k + 1) * per] if per else []
        text = ['// Generated from webservices/tables/%s.wst by generate_ws.py: do not edit.' % module.name]
        if part:
            text += ['#include "webservices/%s.h"' % module.name, '', 'namespace korva::ws::%s {' % module.name, '']
            text += [line for defs in part for line in defs]
            text += ['', '} // namespace korva::ws::%s' % module.name]
        write_if_changed(os.path.join(outdir, '%sAccessors%d.cpp' % (module.name, k + 1)), '\n'.join(text) + '\n')


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    tables, outdir = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(outdir, 'webservices'), exist_ok=True)
    with open(os.path.join(tables, 'modules.txt')) as f:
        order = [l.strip() for l in f if l.strip() and not l.startswith('#')]
    modules = [parse_module(os.path.join(tables, name + '.wst')) for name in order]
    for name, m in zip(order, modules):
        if m is None or m.name != name:
            raise TableError('%s.wst does not declare module %s' % (name, name))
    world = World(modules)
    for m in modules:
        generate(world, m, os.path.join(outdir, 'webservices'))
    lst = ['// Generated by generate_ws.py: the modules in load order.', '#include "webservices/ServiceModules.h"']
    lst += ['#include "webservices/%s.h"' % n for n in order]
    lst += ['', 'namespace korva::ws {', '', 'std::span<const ModuleInfo* const> serviceModules()', '{',
            '    static const ModuleInfo* const modules[] = {%s};' % ', '.join('&%s::kModule' % n for n in order),
            '    return modules;', '}', '', '} // namespace korva::ws']
    write_if_changed(os.path.join(outdir, 'webservices', 'ServiceModuleList.cpp'), '\n'.join(lst) + '\n')


if __name__ == '__main__':
    try:
        main()
    except TableError as e:
        sys.exit('generate_ws.py: %s' % e)
