// A reversible text scrambler for values kept in the database (obfuscation, not encryption).
#pragma once

#include <QString>

/// Scrambles (modo "E") or unscrambles (modo "D") texto; any other modo, compared
/// case-sensitively, gives an empty text. The key is chave followed by the fixed key of
/// EmbaralhaChaveFixa.
/// "E" gives two upper-case hex digits of a random seed plus two per character, so two
/// calls give different outputs. "D" gives the text back when every character code lies
/// between 1 and 255; an empty text gives an empty text, and a text that is not pairs of
/// hex digits raises KorvaError.
QString Embaralha(const QString& modo, const QString& texto, const QString& chave);

/// The fixed key part in force: the environment variable KORVA_CHAVE_EMBARALHA when set,
/// else the built-in key. Always 47 characters; a configured value of another length
/// raises KorvaError, since texts scrambled with it could not be read back elsewhere.
QString EmbaralhaChaveFixa();
