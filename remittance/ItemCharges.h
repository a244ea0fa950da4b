// Charges and deductions of a payable title as the Santander and HSBC layouts work them out: the
// expenses or the fine and late interest of a late title, and the rebate with the discount on time
// or the daily discount before the due date.
#pragma once

#include <QDate>

class DataSet;

struct ItemCharges
{
    double acrescimos = 0;
    double deducoes = 0;

    /// The charges of the current item of itens (Q_Arquivo); a transfer (TIPO "T") has none.
    /// diarioSoAntesDoVencimento: without a rebate, the daily discount needs today before the due date.
    static ItemCharges of(const DataSet& itens, QDate pagamento, QDate hoje, bool diarioSoAntesDoVencimento);
};
