// The additions and deductions of one item of Itau's payment remittance.
#pragma once

#include <QDate>
#include <QString>

struct ItauValoresItem
{
    struct Entrada
    {
        bool titulo = true; // TIPO "D"; transfers have neither additions nor deductions
        double valorBruto = 0;
        double despesas = 0;
        int diasAtraso = 0;
        double multa = 0;
        double valorMora = 0;
        double moraDiaria = 0;
        double abatimento = 0;
        QString tipoDesconto;
        double desconto = 0;
        double descontoDiario = 0;
        QDate dataDesconto;       // an empty date is before every payment date
        QDate vencimentoOriginal;
        QDate pagamento;
        QDate hoje;
    };

    double acrescimos = 0;
    double deducoes = 0;

    static ItauValoresItem calcula(const Entrada& e);
};
