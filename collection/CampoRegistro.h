// Fixed-width collection records as tables of fields. A writing table lists every field of the
// record with its positions (from 1) and how its text is made; a reading table lists the fields
// a return line fills into a title.
#pragma once

#include "boleto/Currency.h"
#include "boleto/Texto.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <span>

class TkqCobranca;
class TkqTitulo;

/// What one remittance line is written from.
struct LinhaRemessa
{
    const TkqCobranca& cobranca;
    const TkqTitulo& titulo; // the first title for headers and trailers
    int indice = 0;          // the title's index in the list
    int linhas = 0;          // lines written before this one
};

enum class Formato {
    Fixo,     // the text of fixo, or its one character repeated over the width
    Numero,   // FormataCampoFixo right-aligned with zeros
    Alfa,     // FormataCampoFixo left-aligned with blanks
    Valor,    // whole cents, zeros on the left
    Ddmmaa,   // a date not given writes zeros
    Ddmmaaaa, // a date not given writes zeros
    Hhmmss,
    Pronto,   // the text as the function makes it, exactly the width
};

struct Campo
{
    int de = 0;
    int ate = 0;
    Formato formato = Formato::Fixo;
    QStringView fixo{};
    QString (*texto)(const LinhaRemessa&) = nullptr;
    Currency (*valor)(const LinhaRemessa&) = nullptr;
    QDateTime (*data)(const LinhaRemessa&) = nullptr;
};

/// The record of the table. The table must cover positions 1 to tamanho in order, without gaps;
/// a field whose text does not fit its width is a fault of the table (std::logic_error).
QString MontaRegistro(std::span<const Campo> campos, int tamanho, const LinhaRemessa& linha);

/// One field of a return line and what it sets in the work title.
struct Leitura
{
    int de = 0;
    int ate = 0;
    void (*aplica)(TkqTitulo& titulo, QStringView texto) = nullptr;
};

/// Sets a title's text to a field's. An equal text is kept as it is: the titles of a return are
/// copies of one work title, so the texts that repeat from line to line (the account, the agency,
/// the wallet) are then shared by the titles instead of each holding its own.
inline void DefineTexto(QString& destino, QStringView texto)
{
    if (destino.isNull() || destino != texto)
        destino = texto.toString();
}
inline void DefineTexto(Texto& destino, QStringView texto)
{
    if (destino.isNull() || destino != texto)
        destino = texto;
}

/// Applies every field of the table to the title; the line must be long enough for them.
void LeRegistro(std::span<const Leitura> campos, QStringView linha, TkqTitulo& titulo);

/// The text of positions de to ate (from 1) of the line.
inline QStringView Posicoes(QStringView linha, int de, int ate)
{
    return linha.mid(de - 1, ate - de + 1);
}

// Conversions of the return fields; ConversionError for a field that does not hold digits.
int InteiroCampo(QStringView texto);
/// An amount in cents.
Currency CentavosCampo(QStringView texto);
/// As CentavosCampo, after trimming; a blank field is zero.
Currency CentavosCampoAparado(QStringView texto);
/// "ddmmyy": a year above 69 is 19yy, otherwise 20yy. All zeros or blanks: no date. An
/// impossible date raises "'%s' não é uma data válida".
QDateTime DataDdmmaa(QStringView texto);
/// "ddmmyyyy", as DataDdmmaa.
QDateTime DataDdmmaaaa(QStringView texto);

/// Reads line numero (from 1) of a return: a line of another length than tamanho, or any error
/// of ler, is refused as "Linha %1 do arquivo retorno inválida: " and the reason.
void LeLinhaRetorno(int numero, QStringView linha, int tamanho, void (*ler)(QStringView linha, void* contexto),
                    void* contexto);

/// The same with any callable.
template <class F>
void LeLinhaRetorno(int numero, QStringView linha, int tamanho, const F& ler)
{
    LeLinhaRetorno(numero, linha, tamanho, [](QStringView l, void* c) { (*static_cast<const F*>(c))(l); },
                   const_cast<void*>(static_cast<const void*>(&ler)));
}
