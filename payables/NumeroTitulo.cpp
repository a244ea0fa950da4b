/*
 * Rewrites a title number in a copy, one character for one, by looking each up in a table of UTF-8
 * source lists, so the length never changes.
 */
#include "payables/NumeroTitulo.h"

#include <utility>

QString NormalizaNumeroTitulo(const QString& numero)
{
    static const std::pair<const char*, char> kTabela[] = {
        {"$@^`~ª´º", '.'}, {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
        {"àáâãä", 'a'},   {"èéêë", 'e'},   {"ìíîï", 'i'}, {"òóôõö", 'o'}, {"ùúûü", 'u'},
    };
    QString r = numero;
    for (QChar& c : r)
        for (const auto& [de, para] : kTabela)
            if (QString::fromUtf8(de).contains(c)) {
                c = QLatin1Char(para);
                break;
            }
    return r;
}
