// Collection bar codes of utility bills and taxes (44 digits: product 8, segment at position 2, value
// type at 3, general check digit at 4) and the four 12-digit blocks of their typable line.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

/// One decoded collection bar code.
struct TCodBarFEBRABAN
{
    QString codigoBarra;
    /// Positions 1-11, 12-22, 23-33 and 34-44, each followed by its check digit.
    QString linhaDigitavelBloco1;
    QString linhaDigitavelBloco2;
    QString linhaDigitavelBloco3;
    QString linhaDigitavelBloco4;
    /// Null when the code carries no due date (or one before the title's issue date).
    QDate DataVencimento;
    /// Positions 5-15 divided by 100; 0 when they are not a number.
    double Valor = 0;
};

enum class FalhaCodBarFEBRABAN
{
    Nenhuma,
    /// Longer than 44 characters.
    Tamanho,
    /// Position 4 is not the general check digit of the other 43.
    Digito,
};

struct CodBarFEBRABANProcessado
{
    TCodBarFEBRABAN codigo;
    FalhaCodBarFEBRABAN falha = FalhaCodBarFEBRABAN::Nenhuma;
};

/// The check-digit base of a value type: 10 for "6" and "7" (amounts in reais), 11 otherwise.
int BaseCodBarFEBRABAN(QChar tipoValor);

/// Decodes codigo. The due date is read from the first eight characters of the free field (from
/// position 24 for segment "6", where the company is named by its CNPJ, else from 20) as year, month
/// and day; a date before emissao counts as none. A null emissao is the zero date of the stored
/// values (30/12/1899). Nothing but the general digit is checked; a shorter code is decoded as far as
/// it goes. On a failure the record holds what was decoded up to it.
CodBarFEBRABANProcessado ProcessaCodBarFEBRABAN(QStringView codigo, QDate emissao);

/// True when codigo has exactly 44 characters and carries a due date not before emissao.
bool VencimentoCodigoBarraValido(QStringView codigo, QDate emissao);

/// True when the 12th character of bloco is the check digit of its first 11, in the base of the
/// value type that the third character of bloco1 gives (every block of a line uses block 1's).
bool DigitoBlocoFEBRABANConfere(QStringView bloco, QStringView bloco1);
