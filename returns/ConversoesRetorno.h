// The conversions every reader shares: numbers, amounts with implied decimals, and dates of six or
// eight characters.
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

namespace ConversoesRetorno {

/// A whole or decimal number (decimal comma) with an optional sign; nullopt for anything else.
std::optional<double> numero(const QString& texto);
/// The same over a field's Latin-1 bytes.
std::optional<double> numero(QByteArrayView texto);
/// A field of 1 to 15 ASCII digits and nothing else as its exact value; nullopt for anything else.
std::optional<qint64> inteiro(QByteArrayView texto);
/// The text's decimal digits read as a number; 0 when it holds none.
double valorSomenteNumeros(const QString& texto);
/// A date from its day, month and year texts; invalid when they make no date.
QDate data(const QString& dia, const QString& mes, const QString& ano);
/// DDMMYYYY.
QDate dataDDMMAAAA(const QString& texto);
QDate dataDDMMAAAA(QByteArrayView texto);
/// YYYYMMDD.
QDate dataAAAAMMDD(const QString& texto);
/// DDMMYY; the century by the window around the current year.
QDate dataDDMMAA(const QString& texto);
/// YYMMDD; the century as for DDMMYY.
QDate dataAAMMDD(const QString& texto);
/// Completes a two-digit year: within fifty years of the current year.
int anoCompleto(int doisDigitos);
/// A whole number as plain decimal text (no grouping, no decimals).
QString textoNumero(double valor);
/// The same written into buffer, for a whole number below 1e18; empty for any other number.
QByteArrayView digitosInteiro(double valor, char (&buffer)[32]);

} // namespace ConversoesRetorno
