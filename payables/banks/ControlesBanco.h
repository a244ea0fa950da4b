// Small pieces the bank registry's windows share: their texts are UTF-8 literals.
#pragma once

#include <QString>

namespace ControlesBanco {

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace ControlesBanco
