// The CPF checker component of the send-to-bank password window: set CPF, read Valid.
#pragma once

#include "framework/text/TaxIdCheck.h"

#include <QString>

class TCheckCPF
{
public:
    const QString& CPF() const { return m_cpf; }
    void SetCPF(const QString& cpf)
    {
        m_cpf = cpf;
        m_valid = ValidaCPF(cpf);
    }
    bool Valid() const { return m_valid; }

private:
    QString m_cpf;
    bool m_valid = false;
};
