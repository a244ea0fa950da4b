// An amount of money, or a plain number, written in Portuguese words for cheques and receipts.
#pragma once

#include <QString>

/// The four currency words; all blank gives the plain number followed by one blank.
struct ExtensoMoeda
{
    QString singular;
    QString plural;
    QString centavoSingular;
    QString centavoPlural;

    static ExtensoMoeda Real();
    static ExtensoMoeda Nenhuma();
};

class TExtenso
{
public:
    explicit TExtenso(ExtensoMoeda moeda = ExtensoMoeda::Real());

    const ExtensoMoeda& Moeda() const { return m_moeda; }
    void SetMoeda(const ExtensoMoeda& moeda);

    /// Setting the value makes Text() its words.
    void SetValue(double value);
    double Value() const { return m_value; }
    const QString& Text() const { return m_text; }

    /// The words of valor with this component's currency words, rounded to the cent:
    /// "mil reais", "um milhão de reais", "um real e um centavo", "um centavo".
    /// Negative amounts start with "menos"; amounts of 10^16 or more give an empty text.
    QString GetExtenso(double valor) const;

private:
    ExtensoMoeda m_moeda;
    double m_value = 0.0;
    QString m_text;
};
