// The arithmetic shared by every bank rule, layout and collection file: fixed-width fields,
// edit masks, the due-date factor and the check digits of the collection standard.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// The check-digit routines read every character as a digit and throw ConversionError on any
// other one (blanks included): the bank rules pass fixed-width fields and rely on that.

/// Whole days from 1997-10-07 to the date, 1000 to 9999, restarting at 1000 after 9999
/// (2025-02-22 is 1000 again). An invalid date counts as 1899-12-30, the "not given" date.
QString FatorDeVencimento(const QDateTime& data);
/// Weights 2, 1 from the right, digits of the products summed; 10 - sum mod 10, 0 for 10.
QString DigitoMod10Cobranca(QStringView digitos);
/// Weights 2 to pesoMaximo from the right, r = sum mod 11; with resto the text of r itself
/// ("0" to "10"), otherwise 11 - r for r > 1 and 0 for r of 0 or 1.
QString DigitoMod11Cobranca(QStringView digitos, int pesoMaximo = 9, bool resto = false);
QString DigitoMod11Pesos2a9(QStringView digitos);
/// As DigitoMod11Cobranca, but r = 0 gives 1 and r = 1 gives 0.
QString DigitoMod11ZeroUm(QStringView digitos, int pesoMaximo = 9, bool resto = false);
/// The i-th digit times the i-th digit of "019731973197319731973", summed, mod 10. Digits past
/// the 21st have no weight and are ignored.
QString DigitoPesos1973(QStringView digitos);
/// Upper-cased, trimmed, accents folded and unknown characters blanked, then the first (left-
/// aligned) or last (right-aligned) largura characters, padded with the fill. A fill that is not
/// an ASCII letter or digit pads with blanks.
QString FormataCampoFixo(QStringView texto, int largura, bool alinhaEsquerda, QChar preenchimento);
/// The text placed into an edit mask ("!000\.000\.000\-00;0; "), as the masked edit control does.
QString AplicaMascara(QStringView mascara, QStringView texto);
/// The text from its first "-" or digit 1 to 9 on; empty when there is none.
QString SemZerosAEsquerda(QStringView texto);

/// The same routines as numbers, for the hot path: they allocate nothing.
namespace kq {

/// The value of a digit character; ConversionError for any other character.
int valorDigito(QChar c);

int fatorVencimento(const QDateTime& data);
int mod10(QStringView digitos);
/// r = sum mod 11 with weights 2 to pesoMaximo from the right.
int restoMod11(QStringView digitos, int pesoMaximo);
/// 11 - r for r > 1, else 0.
int mod11(QStringView digitos, int pesoMaximo = 9);
/// r = 0 gives 1, r = 1 gives 0, otherwise 11 - r.
int mod11ZeroUm(QStringView digitos, int pesoMaximo = 9);
int pesos1973(QStringView digitos);

} // namespace kq
