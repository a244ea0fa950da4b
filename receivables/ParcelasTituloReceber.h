// Installments of a receivable title: copies of the title numbered after its own installment, due a
// fixed number of days apart or all on its original due date, made all or none.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace ParcelasTituloReceber {

/// The title's number split at the company's installment separator ("/" and "-" count as one).
struct Divisao
{
    bool achou = false; // false: no row (the title, or its company's parameters, missing)
    QString prefixo;    // before the first separator; empty without one
    QString parcela;    // between the first and the second separator, else to the end; "1" when empty
};
Divisao divideNumero(const QVariant& chave);
/// The counter of the first installment: the title's installment + 1; 1 when the split gives no
/// row or no whole number.
int primeiraParcela(const QVariant& chave);

struct Pedido
{
    QVariant titulo;    // the source title's key
    int parcelas = 0;
    bool fixo = false;  // "Fixo": every installment on the original due date
    int dias = 30;      // "Projeção Dias": the interval, the first one after the original due date
    QDate vencimento;   // the original due date
};

struct Resultado
{
    double ultimo = 0; // key of the last installment, 0 when none
    QString numero;    // its number
};

/// Checks every number first (a duplicate for the same client, company, species and emission date
/// is refused with its warning before anything is written), then inserts the series in one
/// transaction, each key added to IN-clause key 33. A refusal aborts silently, an error propagates;
/// either way no installment exists afterwards. An installment is open: no settlement, no
/// our-number.
Resultado gera(const Pedido& pedido);

} // namespace ParcelasTituloReceber
