// The texts the batch cheque window prints: the amount in words cut into the two lines of a cheque
// front, the payee filled with stars, month names and the plain a-to-z upper case.
#pragma once

#include <QString>

/// Upper case of the letters a to z only: accented letters keep their case, as the dot-matrix
/// printers transliterate them.
QString MaiusculasAZ(const QString& texto);

/// "Janeiro" to "Dezembro" for 1 to 12; empty otherwise.
QString NomeMesCheque(int mes);
/// "JANEIRO" to "DEZEMBRO" ("MARÇO") for 1 to 12; empty otherwise.
QString NomeMesRecibo(int mes);

struct LinhasExtenso
{
    QString linha1;
    QString linha2;
};

/// The two word lines of a cheque front. palavras: the amount in words, already upper-cased;
/// valorFormatado: the figure as printed; comValor: the company prints the figure before the words.
/// Line 1 closes at position 55 (52 minus the figure's length with the figure), line 2 at 110; the
/// words are cut at a character, stars fill a closed line and words past position 110 are lost.
LinhasExtenso LinhasExtensoCheque(const QString& palavras, const QString& valorFormatado, bool comValor);

/// The payee followed by "*" up to 55 characters (none when it is that long already).
QString NominalCheque(const QString& nominal);
