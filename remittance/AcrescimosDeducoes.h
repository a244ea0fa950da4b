// The additions (expenses, fine, late interest) and deductions (rebate, discounts) of a payable
// title as the 500, 400, 320 and 600-position layouts work them out.
#pragma once

#include <QDate>

class DataSet;

struct AcrescimosDeducoes
{
    double acrescimos = 0;
    double deducoes = 0;
};

/// For the current row of the items dataset. A transfer (TIPO "T") has neither. An empty date
/// counts as earlier than any payment date; an empty amount as 0.
AcrescimosDeducoes calculaAcrescimosDeducoes(const DataSet& item, QDate dataPagamento, QDate hoje);
