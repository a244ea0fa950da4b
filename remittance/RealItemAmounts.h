// The additions, deductions and face value of one item of the Real remittance.
#pragma once

#include <QDate>
#include <QString>

struct RealItemInput
{
    bool titulo = true; // TIPO "D"; a transfer has neither additions nor deductions
    double valorBruto = 0;
    double despesas = 0;
    int diasAtraso = 0;
    double multa = 0;
    double valorMora = 0;
    double moraDiaria = 0;
    double abatimento = 0;
    double desconto = 0;
    QString tipoDesconto;
    double descontoDiario = 0;
    QDate dataDesconto;       // invalid when the title has none
    QDate vencimentoOriginal; // invalid when the title has none
    QDate dataPagamento;
    QDate hoje;
};

struct RealItemAmounts
{
    double acrescimos = 0;
    double deducoes = 0;
    /// VALOR_BRUTO - additions + deductions.
    double valorFace = 0;
};

/// Expenses first, then fine or interest when late; a rebate first, then the discount or the daily
/// discount (never both beside a rebate).
RealItemAmounts realItemAmounts(const RealItemInput& in);
