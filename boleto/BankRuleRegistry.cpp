/*
 * Keeps one process-wide list of pointers to bank rules, plus an index by numeric code that is
 * rebuilt after each change to the list. Lookups by name strip the prefix and go through the
 * lookup by code.
 */
#include "boleto/BankRuleRegistry.h"

#include <algorithm>
#include <array>

namespace {

constexpr QStringView kPrefixo = u"TkqBanco";

struct Registry
{
    std::vector<const BankRule*> classes;
    // Numeric codes index the common case directly; other names are found by scanning.
    std::array<const BankRule*, 1000> porNumero{};

    Registry()
    {
        RegistraBancos(classes);
        reindex();
    }

    void reindex()
    {
        // Cleared first, or a removed rule would stay reachable by its number. If two rules share
        // a code, the later one wins.
        porNumero.fill(nullptr);
        for (const BankRule* r : classes)
            if (const int n = numero(r->codigo); n >= 0)
                porNumero[std::size_t(n)] = r;
    }

    static int numero(QStringView codigo)
    {
        // Three digits at most give 999, the last slot of the index. "237" builds up as 2, 23,
        // 237.
        if (codigo.size() != 3)
            return -1;
        int n = 0;
        for (QChar c : codigo) {
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    }
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

std::span<const BankRule* const> registeredBankRules()
{
    return registry().classes;
}

const BankRule* findBankRuleForCode(QStringView codigo)
{
    Registry& r = registry();
    // An empty slot is a final answer: reindex covers every numeric code, so a scan would find
    // nothing more.
    if (const int n = Registry::numero(codigo); n >= 0)
        return r.porNumero[std::size_t(n)];
    for (const BankRule* rule : r.classes)
        if (rule->codigo == codigo)
            return rule;
    return nullptr;
}

const BankRule* findBankRuleClass(QStringView nomeClasse)
{
    if (!nomeClasse.startsWith(kPrefixo))
        return nullptr;
    return findBankRuleForCode(nomeClasse.mid(kPrefixo.size()));
}

void registerBankRule(const BankRule& rule)
{
    Registry& r = registry();
    // The replacement goes to the end of the list, not into the old position.
    std::erase_if(r.classes, [&](const BankRule* c) { return c->codigo == rule.codigo; });
    r.classes.push_back(&rule);
    r.reindex();
}

void unregisterBankRule(const BankRule& rule)
{
    Registry& r = registry();
    std::erase(r.classes, &rule);
    r.reindex();
}
