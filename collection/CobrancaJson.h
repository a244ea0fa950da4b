// A collection described in JSON, as "korva-host cobranca remessa" reads it.
#pragma once

#include <QByteArray>

class TkqCobranca;

/// Fills the collection from an object with "Titulos" (an array of titles in the form of
/// "korva-host boleto", see LeTituloJson) and, optionally, "LayoutArquivo" and "TipoMovimento"
/// (value names, as "laCNAB240"), "NumeroArquivo" (a number) and "DataArquivo" ("yyyy-MM-dd" or
/// "yyyy-MM-ddThh:mm:ss"). Throws KorvaError on malformed JSON, an unknown key or a value of the
/// wrong form, naming the title ("Titulos[2]: ...").
void LeCobrancaJson(const QByteArray& json, TkqCobranca& cobranca);
