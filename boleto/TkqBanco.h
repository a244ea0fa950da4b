// The bank of an account, known by its three-digit compensation code.
#pragma once

#include <QString>

class TkqBanco
{
public:
    TkqBanco() = default;
    TkqBanco(const TkqBanco&) = delete;
    TkqBanco& operator=(const TkqBanco&) = delete;

    void Assign(const TkqBanco& ABanco) { SetCodigo(ABanco.Codigo()); }

    const QString& Codigo() const { return m_codigo; }
    /// Stored as a three-character field ("1" becomes "001", "1234" becomes "234"); "000" and
    /// the empty text store the empty code.
    void SetCodigo(const QString& codigo);
    /// The modulo-11 digit of the code (weights 2 to 9); empty for an empty code.
    QString Digito() const;
    /// The display name of the bank's rule class. Throws KorvaError when the code has no
    /// class ("O banco %s não está disponível") or the class no name; 229 is not mapped here.
    QString Nome() const;

private:
    QString m_codigo;
};
