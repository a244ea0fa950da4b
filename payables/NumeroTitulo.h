// The number of a payable title as banks and files take it: accents and a few signs replaced.
#pragma once

#include <QString>

/// Vowels lose their accents, $ @ ^ ` ~ ª ´ º become "."; every other character (Ç, ñ, "-") stays.
QString NormalizaNumeroTitulo(const QString& numero);
