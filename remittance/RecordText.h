// Text steps of the record fields that the shared text routines do not cover.
#pragma once

#include <QByteArray>
#include <QString>

/// Upper case of the letters a to z only; accented letters keep their case.
QString MaiusculasAscii(QString texto);
/// A text field of a bank file: accents off first (RemoveAcentos), then upper case, so that an
/// accented small letter ends as a plain capital ("Gaúcha" is "GAUCHA"). The letters RemoveAcentos
/// keeps (ü, Ü, ð) become U and D: bank validators take only capitals.
QString MaiusculasSemAcentos(const QString& texto);
/// The amount in whole cents, rounded to the nearest cent, as digits with zeros on the left up to
/// largura (a longer number keeps all its digits; a negative one gets a leading "-"). Independent
/// of the machine's locale.
QString CentavosFormatados(double valor, int largura);
/// A whole number as plain digits (a value with decimals is rounded first).
QString NumeroInteiro(double valor);
/// One record as bytes of the file: Latin-1, each character outside it (and each control
/// character) a blank, then CR LF.
QByteArray LinhaLatin1(const QString& registro);
/// The same bytes written over linha, whose room serves record after record.
void LinhaLatin1(QStringView registro, QByteArray& linha);
