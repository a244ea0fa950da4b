// The amount payable today of a payable title, from its values alone: shown in the detail window,
// never stored.
#pragma once

#include <QDate>
#include <QString>

class Query;

struct ValoresTitulo
{
    double valor = 0;
    double abatimento = 0;
    double multa = 0;
    double moraDiaria = 0;
    double valorJuros = 0;
    double desconto = 0;
    QString tipoDesconto; // "%" percentage of the value, anything else an amount
    QDate dataDesconto;
    double descontoDiario = 0;
    double taxaBoleto = 0;
    QDate vencimentoOriginal;
    QDate baixa;
};

/// The values of the title dataset's current row.
ValoresTitulo ValoresDoTitulo(const Query& titulo);

/// Value, charges and discounts on the day `hoje`. A title due on a weekend and paid on the
/// following Monday bears no fine or interest; a settled title owes nothing.
double CalculaValorLiquidoHoje(const ValoresTitulo& t, const QDate& hoje);
