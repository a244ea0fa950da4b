// The grid the boleto sections share: the header with the bank's name and code, the rows of
// the payer's receipt, registration and compensation sections, and the delivery receipt. The
// layouts pass what differs and change captions by name afterwards.
#pragma once

#include "boleto/BoletoLayout.h"

#include <QRectF>

#include <vector>

/// One box of the rows at y 85 and 109: it runs from x to the next box's x (512 for the last).
struct CaixaGrade
{
    double x;
    const char16_t* rotulo;
    const char16_t* caption;
    const char16_t* valor;
};

struct GradeBoleto
{
    std::vector<CaixaGrade> linha85;
    std::vector<CaixaGrade> linha109;
    double memoLargura = 502;
    double memoAltura = 105;
    double memoPt = 7;
    /// txtEnderecoCedente under the beneficiary's name.
    bool enderecoCedente = true;
    /// The first row of the right-hand column split at x 603 for "Parcela".
    bool parcela = false;
    /// The bar code of the compensation section.
    QRectF barras{0, 316, 415, 49};
    /// The receipt's heading of the generic layout (lblReciboPagador, lblReciboSacado,
    /// txtLinhaDigitavel); a layout with its own heading draws it itself.
    bool cabecalhoRecibo = true;
    /// The bank-name text of the lower sections (a layout may show logos only).
    bool nomeBanco = true;
    /// Top and height of the bank-name text of the lower sections.
    double nomeBancoY = 6;
    double nomeBancoAltura = 30;
};

/// The generic grid's boxes.
std::vector<CaixaGrade> linha85Padrao();
std::vector<CaixaGrade> linha109Padrao();

/// The bank-name text, the code box, the section's heading and the logo pictures (names in
/// the order given, all hidden until the fill shows one).
void desenhaCabecalho(DesenhoSecao& d, const GradeBoleto& g, const std::vector<std::pair<QString, QString>>& logos);
/// Every row from y 36 down to the foot of the section.
void desenhaGrade(DesenhoSecao& d, const GradeBoleto& g);
/// The delivery receipt, whole; logos as for desenhaCabecalho.
void desenhaEntrega(DesenhoSecao& d, const std::vector<std::pair<QString, QString>>& logos, bool nomeBanco = true);
