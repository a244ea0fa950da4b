// The CNPJ checker component of the send-to-bank password window: set CGC, read Valid.
#pragma once

#include "framework/text/TaxIdCheck.h"

#include <QString>

class TCheckCGC
{
public:
    const QString& CGC() const { return m_cgc; }
    void SetCGC(const QString& cgc)
    {
        m_cgc = cgc;
        m_valid = ValidaCNPJ(cgc);
    }
    bool Valid() const { return m_valid; }

private:
    QString m_cgc;
    bool m_valid = false;
};
