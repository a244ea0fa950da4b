// Steps every bank's collection layouts take alike: starting a file, naming the bank in
// messages, and the CNAB 400 frame of header, one detail per title and trailer.
#pragma once

#include "collection/LinhasRetorno.h"

#include "collection/CampoRegistro.h"

#include <QString>
#include <QStringList>

#include <span>

struct BankRule;
class TkqCobranca;

/// The bank's name as its rule class gives it; empty without one.
QString NomeBancoCobranca(const BankRule& banco);
/// "Este não é um retorno de cobrança do banco %1 - %2".
[[noreturn]] void RetornoDeOutroBanco(const BankRule& banco);

/// Clears the remittance; "Não há títulos para gerar remessa" without titles.
void IniciaRemessa(const TkqCobranca& cob, QStringList& Remessa);
/// Clears the titles; "O retorno está vazio. Não há dados para processar" for an empty return.
void IniciaRetorno(TkqCobranca& cob, const LinhasRetorno& Retorno);

/// The CNAB 400 remittance: header and trailer from the first title, one detail per title. A
/// title of another bank raises "Titulo não pertence ao banco %1 - %2".
void GeraRemessaCnab400(const BankRule& banco, const TkqCobranca& cob, std::span<const Campo> header,
                        std::span<const Campo> detalhe, std::span<const Campo> trailer, QStringList& Remessa);

/// The CNAB 400 return once its header is known as one: another bank's header (positions 77-79)
/// raises RetornoDeOutroBanco; then the header's beneficiary, date and file number (positions
/// numeroDe to numeroAte), and every detail line ("1") between header and trailer as one title.
void LeRetornoCnab400(const BankRule& banco, TkqCobranca& cob, const LinhasRetorno& Retorno,
                      std::span<const Leitura> detalhe, int numeroDe, int numeroAte);
