// The CNAB 240 return readers as data: where each member reads each segment's fields, and how it
// converts the item number, tells success and sets the mode.
#pragma once

#include "returns/RegistroRetorno.h"

#include <QtGlobal>

#include <array>
#include <span>

namespace Cnab240Retorno {

/// One of the payee's bank columns of a segment: taken from the record, written empty, or left alone.
struct ColunaBanco
{
    enum class Modo : quint8 { Campo, Vazio, Nao };
    Modo modo = Modo::Nao;
    Posicao pos = {};
};

/// An amount: with two implied decimals, or units and cents in two fields.
struct Valor
{
    Posicao campo;
    Posicao centavos = {};
};

enum class Total : quint8 { Completo, Curto };

struct Segmento
{
    char letra;
    Posicao item;
    Posicao fornecedor;
    Posicao banco;
    /// AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE, DIGITO_CONTA_CORRENTE.
    std::array<ColunaBanco, 4> conta;
    Total total;
    Valor documento;
    Valor pagamento;
    Posicao vencimento;
    Posicao dataPagamento;
    /// Segment O: the bank code at the head of the bar code that carries the payee's agency and
    /// account (0: always the short form).
    int codigoBarras = 0;
};

enum class PrimeiraLinha : quint8 { Registro, Pula, ModoHsbc, RemessaSantander };
enum class J52 : quint8 { PulaSeColuna15Branca, PulaSempre, Aceita };
enum class NumeroItem : quint8 { Digitos, DigitosOuZero, SemMudanca };
enum class Regra : quint8 { Brasil, Real, Hsbc, Itau, Santander };

struct Membro
{
    const char* nome;
    const char* tag;
    PrimeiraLinha primeira;
    J52 j52;
    NumeroItem numero;
    Regra regra;
    /// The accepted segments; the first with the detail's letter reads it.
    std::span<const Segmento* const> segmentos;
};

const Membro& brasil();
const Membro& cnab240();
const Membro& bradescoCnab240();
const Membro& real();
const Membro& hsbc();
const Membro& itau();
const Membro& santander();

} // namespace Cnab240Retorno
