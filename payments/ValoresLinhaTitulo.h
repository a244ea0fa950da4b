// The values of a new title line of a payment: the open title's gross amount converted into the
// payment currency, its charges and discounts spread over two addition and two discount distribuicao by the
// company's flags, and the net amount. Plain arithmetic, no database: every caller passes the rates
// and the reference date it uses.
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace ValoresLinhaTitulo {

/// The open title as the open-titles list gives it, amounts in the title's currencies (VALOR in
/// CODIGO_INDICE, the rest in INDICE_VLR_ABERTO). Nulls read as 0 or an invalid date.
struct Titulo
{
    double valor = 0;
    double valorAberto = 0;
    double despesas = 0;
    double juros = 0;
    double multa = 0;
    double mora = 0;
    double abatimento = 0;
    double descontoDiario = 0;
    double taxaBoleto = 0;
    int diasAtraso = 0;
    double desconto = 0;
    /// "P": DESCONTO is a percentage of the gross amount; anything else: a value.
    QString tipoDesconto = {};
    QDate dataDesconto = {};
    QDate vencimentoOriginal = {};
};

/// Which components one addition slot and the discount slot of the same number receive.
struct Slot
{
    bool multa = false;
    bool mora = false;
    bool outros = false;
    bool descontoAte = false;
    bool descontoDiario = false;
    bool abatimento = false;
};

/// How a fixed-value early discount meets what the discount slot already holds.
enum class DescontoFixo {
    Substitui, ///< the new line and the title-line dialog: the slot becomes the discount
    Soma,      ///< the write-off dialog's recalculation: the discount is added
};

struct Opcoes
{
    /// Factor from INDICE_VLR_ABERTO into the payment currency: the open value and every component.
    double taxa = 1;
    /// Factor from CODIGO_INDICE into the payment currency: VALOR when the open value is 0.
    double taxaValor = 1;
    /// The day compared with DATA_DESCONTO and DATA_VENCIMENTO_ORIGINAL (the base date, the write-off
    /// date or the server's today, by caller).
    QDate referencia = {};
    DescontoFixo descontoFixo = DescontoFixo::Substitui;
    /// The write-off dialog's recomputes: interest goes with the expenses to the "outros" slots (not
    /// with the late charge) and the boleto fee is not charged again.
    bool jurosComDespesas = false;
};

struct Valores
{
    double bruto = 0;
    double bruto2 = 0;
    std::array<double, 2> acrescimo{};
    std::array<double, 2> desconto{};
    double liquido = 0;
};

/// The line's amounts, each in whole cents.
Valores Calcula(const Titulo& titulo, const std::array<Slot, 2>& distribuicao, const Opcoes& opcoes);

/// Gross + both additions − both discounts.
double Liquido(double bruto, double acrescimo1, double acrescimo2, double desconto1, double desconto2);

} // namespace ValoresLinhaTitulo
