/*
 * Holds, as constant tables, where each CNAB 240 member finds its fields. Small builders make the
 * columns and amounts, these fill the segments, an array of pointers gathers the segments a member
 * accepts, and a Membro joins that array to its choices for the first line, J52 and item numbers.
 * The accessors at the end hand the members out by reference. Members share segments, so a change
 * to kJBrasil, kOBrasil or kNBrasil reaches each list that names it.
 */
#include "returns/LayoutCnab240.h"

namespace Cnab240Retorno {

namespace {
using M = ColunaBanco::Modo;
// Both ends count: campo(24, 28) is five characters and campo(29, 29) is one.
constexpr ColunaBanco campo(int a, int b) { return {M::Campo, {a, b}}; }
constexpr ColunaBanco vazio{M::Vazio};
constexpr ColunaBanco nao{M::Nao};
// The cents position stays empty, which marks the last two digits as decimals: 000000000012345 in
// 120-134 stands for 123.45.
constexpr Valor cents(int a, int b) { return {{a, b}}; }
// Here a and b bound the units, c and d the cents: 00000000123 in 122-132 with 45 in 133-134
// stands for 123.45.
constexpr Valor unidades(int a, int b, int c, int d) { return {{a, b}, {c, d}}; }

// The payee's account of segment A; HSBC does not write the agency's digit.
constexpr std::array<ColunaBanco, 4> kContaA = {campo(24, 28), campo(29, 29), campo(30, 41), campo(42, 42)};
constexpr std::array<ColunaBanco, 4> kContaAHsbc = {campo(24, 28), nao, campo(30, 41), campo(42, 42)};
// Itau writes a one-character account digit at 43 (42 blank) and a two-character one at 42-43.
constexpr std::array<ColunaBanco, 4> kContaAItau = {campo(24, 28), campo(29, 29), campo(30, 41), campo(42, 43)};
// Bar-coded bills and segment I: agency, account and its digit empty, the agency's digit left alone.
constexpr std::array<ColunaBanco, 4> kSemConta = {vazio, nao, vazio, vazio};
// Taxes without a bar code: the four columns empty.
constexpr std::array<ColunaBanco, 4> kContaVazia = {vazio, vazio, vazio, vazio};

// Segment A (payment to an account).
constexpr Segmento kABrasil{.letra = 'A', .item = {74, 93}, .fornecedor = {44, 73}, .banco = {21, 23}, .conta = kContaA,
                            .total = Total::Completo, .documento = cents(120, 134), .pagamento = cents(163, 177),
                            .vencimento = {94, 101}, .dataPagamento = {155, 162}};
// The payment amount and date read the same columns as the document amount and the due date, so
// each pair comes out equal; kABrasil takes the payment from 163-177 and 155-162 instead.
constexpr Segmento kAReal{.letra = 'A', .item = {74, 93}, .fornecedor = {44, 73}, .banco = {21, 23}, .conta = kContaA,
                          .total = Total::Completo, .documento = cents(120, 134), .pagamento = cents(120, 134),
                          .vencimento = {94, 101}, .dataPagamento = {94, 101}};
// The item number is 16 characters, not 20, and the amounts come as units and cents in separate
// fields. As in kAReal, the payment repeats the document's amount and due date.
constexpr Segmento kAHsbc{.letra = 'A', .item = {74, 89}, .fornecedor = {44, 73}, .banco = {21, 23}, .conta = kContaAHsbc,
                          .total = Total::Completo, .documento = unidades(122, 132, 133, 134),
                          .pagamento = unidades(122, 132, 133, 134), .vencimento = {94, 101}, .dataPagamento = {94, 101}};
// Differs from kABrasil only in the account table, whose last digit field is two columns wide.
constexpr Segmento kAItau{.letra = 'A', .item = {74, 93}, .fornecedor = {44, 73}, .banco = {21, 23}, .conta = kContaAItau,
                          .total = Total::Completo, .documento = cents(120, 134), .pagamento = cents(163, 177),
                          .vencimento = {94, 101}, .dataPagamento = {155, 162}};
// Has the same columns as kABrasil but is a separate constant: a change to one does not reach the
// other.
constexpr Segmento kASantander{.letra = 'A', .item = {74, 93}, .fornecedor = {44, 73}, .banco = {21, 23}, .conta = kContaA,
                               .total = Total::Completo, .documento = cents(120, 134), .pagamento = cents(163, 177),
                               .vencimento = {94, 101}, .dataPagamento = {155, 162}};

// Segment J (bar-coded bill).
constexpr Segmento kJBrasil{.letra = 'J', .item = {183, 202}, .fornecedor = {62, 91}, .banco = {18, 20}, .conta = kSemConta,
                            .total = Total::Curto, .documento = cents(153, 167), .pagamento = cents(153, 167),
                            .vencimento = {92, 99}, .dataPagamento = {145, 152}};
// As kJBrasil, except that the amount is split: units in 155-165 and cents in 166-167, for
// document and payment alike.
constexpr Segmento kJHsbc{.letra = 'J', .item = {183, 202}, .fornecedor = {62, 91}, .banco = {18, 20}, .conta = kSemConta,
                          .total = Total::Curto, .documento = unidades(155, 165, 166, 167),
                          .pagamento = unidades(155, 165, 166, 167), .vencimento = {92, 99}, .dataPagamento = {145, 152}};
// The document amount has columns of its own (100-114), so it can differ from the amount paid
// (153-167); in kJBrasil both come from 153-167.
constexpr Segmento kJItau{.letra = 'J', .item = {183, 202}, .fornecedor = {62, 91}, .banco = {18, 20}, .conta = kSemConta,
                          .total = Total::Curto, .documento = cents(100, 114), .pagamento = cents(153, 167),
                          .vencimento = {92, 99}, .dataPagamento = {145, 152}};
// As kJItau, except that the bank comes from the head of the line (1-3) and not from 18-20.
constexpr Segmento kJSantander{.letra = 'J', .item = {183, 202}, .fornecedor = {62, 91}, .banco = {1, 3}, .conta = kSemConta,
                               .total = Total::Curto, .documento = cents(100, 114), .pagamento = cents(153, 167),
                               .vencimento = {92, 99}, .dataPagamento = {145, 152}};

// Segment O (bar-coded utility or tax bill); the columns written depend on the bar-code test.
constexpr Segmento kOBrasil{.letra = 'O', .item = {123, 142}, .fornecedor = {62, 91}, .banco = {18, 20}, .conta = kContaVazia,
                            .total = Total::Curto, .documento = cents(108, 122), .pagamento = cents(108, 122),
                            .vencimento = {92, 99}, .dataPagamento = {100, 107}, .codigoBarras = 356};
// The supplier and the dates and amounts after it sit further right than in kOBrasil, so the two
// tables cannot stand in for each other.
constexpr Segmento kOItau{.letra = 'O', .item = {175, 194}, .fornecedor = {66, 95}, .banco = {18, 20}, .conta = kContaVazia,
                          .total = Total::Curto, .documento = cents(122, 136), .pagamento = cents(122, 136),
                          .vencimento = {96, 103}, .dataPagamento = {137, 144}, .codigoBarras = 341};
// Keeps kOBrasil's columns but for the bank, read from 1-3. Leaving codigoBarras at 0 keeps this
// segment on the short form whatever the bar code holds.
constexpr Segmento kOSantander{.letra = 'O', .item = {123, 142}, .fornecedor = {62, 91}, .banco = {1, 3}, .conta = kContaVazia,
                               .total = Total::Curto, .documento = cents(108, 122), .pagamento = cents(108, 122),
                               .vencimento = {92, 99}, .dataPagamento = {100, 107}};

// Segment N (tax without a bar code).
constexpr Segmento kNBrasil{.letra = 'N', .item = {18, 37}, .fornecedor = {58, 87}, .banco = {1, 3}, .conta = kContaVazia,
                            .total = Total::Completo, .documento = cents(96, 110), .pagamento = cents(96, 110),
                            .vencimento = {88, 95}, .dataPagamento = {88, 95}};
// The document amount (44-58) and the amount paid (86-100) are separate fields here, while
// kNBrasil reads one field for both.
constexpr Segmento kNItau{.letra = 'N', .item = {196, 215}, .fornecedor = {166, 195}, .banco = {1, 3}, .conta = kContaVazia,
                          .total = Total::Completo, .documento = cents(44, 58), .pagamento = cents(86, 100),
                          .vencimento = {100, 107}, .dataPagamento = {100, 107}};

// Segment I (Santander).
constexpr Segmento kISantander{.letra = 'I', .item = {136, 155}, .fornecedor = {33, 72}, .banco = {1, 3}, .conta = kSemConta,
                               .total = Total::Curto, .documento = cents(113, 127), .pagamento = cents(113, 127),
                               .vencimento = {128, 135}, .dataPagamento = {128, 135}};

// The members keep spans over these arrays, so the arrays must live as long as the members do.
// Each letter occurs once per list; if one were repeated, only the first segment with it would be
// used.
constexpr const Segmento* kSegBrasil[] = {&kABrasil, &kJBrasil, &kOBrasil, &kNBrasil};
// Only segment A is its own; the other three are those of kSegBrasil.
constexpr const Segmento* kSegReal[] = {&kAReal, &kJBrasil, &kOBrasil, &kNBrasil};
// There is no entry for O or N, so details with those letters have no segment to read them.
constexpr const Segmento* kSegHsbc[] = {&kAHsbc, &kJHsbc};
constexpr const Segmento* kSegItau[] = {&kAItau, &kJItau, &kOItau, &kNItau};
// The one list with a segment I; its N is kNBrasil.
constexpr const Segmento* kSegSantander[] = {&kASantander, &kISantander, &kJSantander, &kNBrasil, &kOSantander};

const Membro kBrasil{"brasil", "/*PRG #8027*/", PrimeiraLinha::Registro, J52::PulaSeColuna15Branca, NumeroItem::Digitos,
                     Regra::Brasil, kSegBrasil};
// Equal to kBrasil in all but the name, so a rule changed for both has to be changed twice.
const Membro kCnab240{"cnab240", "/*PRG #8027*/", PrimeiraLinha::Registro, J52::PulaSeColuna15Branca, NumeroItem::Digitos,
                      Regra::Brasil, kSegBrasil};
// Differs from kBrasil in its J52 choice, which does not depend on column 15, and in the item
// number, which has a zero case.
const Membro kBradesco{"bradescocnab240", "/*PRG #8027*/", PrimeiraLinha::Registro, J52::PulaSempre,
                       NumeroItem::DigitosOuZero, Regra::Brasil, kSegBrasil};
// Passes over the first line and keeps the item number as read, with its own success rule.
const Membro kReal{"real", "/*PRG #7967*/", PrimeiraLinha::Pula, J52::Aceita, NumeroItem::SemMudanca, Regra::Real, kSegReal};
const Membro kHsbc{"hsbc", "/*PRG# 7328*/", PrimeiraLinha::ModoHsbc, J52::Aceita, NumeroItem::SemMudanca, Regra::Hsbc, kSegHsbc};
const Membro kItau{"itau", "/*PRG# 7327*/", PrimeiraLinha::Pula, J52::Aceita, NumeroItem::SemMudanca, Regra::Itau, kSegItau};
// Shares the J52 and item number choices of kBrasil, but checks the first line its own way and has
// its own rule and segments.
const Membro kSantander{"santander", "", PrimeiraLinha::RemessaSantander, J52::PulaSeColuna15Branca, NumeroItem::Digitos,
                        Regra::Santander, kSegSantander};
} // namespace

// The members are constants that last for the whole program, so a caller may keep the reference.
const Membro& brasil() { return kBrasil; }
const Membro& cnab240() { return kCnab240; }
const Membro& bradescoCnab240() { return kBradesco; }
const Membro& real() { return kReal; }
const Membro& hsbc() { return kHsbc; }
const Membro& itau() { return kItau; }
const Membro& santander() { return kSantander; }

} // namespace Cnab240Retorno
