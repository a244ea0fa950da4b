// One message tag: its text in the template and what replaces it.
#pragma once

#include <QVariant>

class TTag
{
public:
    TTag() = default;
    TTag(QVariant variavel, QVariant valor) : variavel(std::move(variavel)), valor(std::move(valor)) {}

    QVariant variavel; // for example "<CLIENTE_CNPJ>"
    QVariant valor;
};
