// Stripping from texts what bank files do not accept, and keeping only their digits.
#pragma once

#include <QString>

/// One character for one: accented letters become their base letter in the same case,
/// quotes and a few symbols become a blank, everything else (Ü, ü and ð included) is kept.
QString RemoveAcentos(const QString& texto);
/// Drops "!", ":", "<", ">", "?", "Ç" and "ç".
QString RemoveCaracteres(const QString& texto);

/// The characters "0" to "9", in order.
QString SomenteNumeros(const QString& texto);
/// Same as SomenteNumeros (ASCII codes 48 to 57); the name the remittance layouts use.
QString SomenteDigitos(const QString& texto);
/// ASCII letters and digits only (codes 48-57, 65-90, 97-122).
QString SomenteAlfanumericos(const QString& texto);

/// The digits of texto read as one number and written with 15 digits, zeros on the left.
/// Exact up to 15 digits; a longer run goes through a double and loses precision.
QString Numero15Digitos(const QString& texto);
/// The same with 8 digits.
QString Numero8Digitos(const QString& texto);
