// An amount of money written in Spanish words, for the documents of companies that issue them in
// Spanish (the IVA retention receipt). The Portuguese words are TExtenso's.
#pragma once

#include "framework/text/TExtenso.h"

#include <QString>

/// The words of valor in Spanish with the currency words of moeda: "un guaraní", "veintiún mil
/// guaraníes", "un millón de guaraníes", "mil dólares con un centavo". A currency without cent words
/// is rounded to whole units; blank currency words leave the number alone. Negative amounts start
/// with "menos"; amounts of 10^15 or more give an empty text.
QString ExtensoEspanhol(double valor, const ExtensoMoeda& moeda);

/// The Spanish words of a currency by its symbol (KORVA_FIN.INDICE.CIFRA): guaraníes ("Gs", "G$",
/// "₲", "PYG"; no cents), dólares ("US$", "U$S", "USD"), reales ("R$"), euros ("€", "EUR"). Any
/// other symbol gives no currency word, only "centavos".
ExtensoMoeda MoedaEspanhol(const QString& cifra);
