// The boleto of one title described in JSON: what "korva-host boleto" reads and prints.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class TkqTitulo;

/// Reads a title and returns its boleto. The input object uses the model's property names:
/// the title's own ("NossoNumero", "Carteira", "DataVencimento", "ValorDocumento", ...) and the
/// objects "Cedente", "Sacado" and "SacadoAvalista" (with "Endereco" and "ContaBancaria"; the
/// account's "Banco" is the bank code). Texts are strings; dates "yyyy-MM-dd" or
/// "yyyy-MM-ddThh:mm:ss" (null: not given); amounts "1234.56" or a number, at most four
/// decimals; integers and Booleans as JSON numbers and true/false; enumerations by value name
/// ("edDuplicataMercantil"); "Instrucoes" an array of strings.
///
/// The result holds "Banco", "DigitoBanco", "NomeBanco" (null when the code has no rule class
/// of its own, as 229), "DigitoNossoNumero", "FatorVencimento", "CodigoBarra", "CampoLivre",
/// "LinhaDigitavel", "ChaveASBACE" and the printed texts "AgenciaCodigoCedente",
/// "NossoNumeroImpresso", "Carteira", "EspecieDocumento" and "UsoBanco" (the bank's
/// FormatarBoleto over the defaults of the generic layout).
///
/// Throws KorvaError on malformed JSON, on an unknown key (named with its path, as in
/// "Cedente.ContaBancaria.Agencia") and on a value of the wrong form; the engine's own errors
/// (a bank without rules, a non-digit in a digit field) pass through.
QJsonObject CalculaBoletoJson(const QByteArray& json);

/// The command's whole job: reads the JSON of the file (standard input for "-"), and returns
/// the result as indented JSON text. Throws KorvaError when the file cannot be read.
QByteArray CalculaBoletoJsonArquivo(const QString& caminho);

/// Fills the title from the JSON object described above (the same keys and errors).
void LeTituloJson(const QByteArray& json, TkqTitulo& titulo);

/// As CalculaBoletoJsonArquivo, and writes the boleto of the title to the PDF file pdf, on the
/// layout of its bank. Raises the fill's errors and KorvaError when the file cannot be written.
QByteArray GravaBoletoPdfJsonArquivo(const QString& caminho, const QString& pdf);
