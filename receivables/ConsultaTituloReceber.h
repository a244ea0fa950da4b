// The statement of the receivable-title register (Q_Titulo_Receber), its update statements and the
// completion of the statement before every open: optional blocks, the search criterion with its
// operator and value, and the order clause.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

class Query;

namespace ConsultaTituloReceber {

/// How the search text of a field becomes its parameter.
enum class Tipo
{
    Texto,
    /// A text that is no number raises the conversion error.
    Numero,
    /// A text that is no number searches 0.
    NumeroOuZero,
    /// "dd/mm/yyyy"; a text that is no date raises the conversion error.
    Data,
};

/// One searchable field: the item of the field list (its index is the block's number), the
/// parameter of its block and how the text converts.
struct Campo
{
    const char* item;
    const char* parametro;
    Tipo tipo;
};
/// The twenty searchable fields in the order of the blocks CRITERIO-00 to CRITERIO-19.
std::span<const Campo> Campos();
/// The operators the operator list offers for a field: the six comparisons for the numeric and
/// date fields, also "Contendo", "Iniciado" and "Finalizado" before them for the others.
QStringList Operadores(int campo);

/// The search panel as the statement needs it.
struct Pesquisa
{
    /// Index into Campos(); -1 for none.
    int campo = -1;
    QString operador;
    /// The text typed (trimmed here); empty: no criterion.
    QString conteudo;
    enum class Caixa { Maiusculas, Minusculas, Identico } caixa = Caixa::Maiusculas;
    /// The grid's order ("DATA_VENCIMENTO ASC,VALOR DESC "); empty keeps the statement's.
    QString ordenacao;
};

/// The statement as designed: every block active, "==" in place of the search operators, ending
/// with the line "/*ORDENACAO*/".
QString Sql();
QString SqlInsert();
QString SqlModify();
QString SqlDelete();
/// The names of the 28 optional blocks.
QStringList Blocos();

/// Completes the statement of q before it opens. The parameters EMPRESA, CHAVE, ABERTO,
/// LIQUIDADO and VENCIDO are read from q; HOJE (the server's day) and USUARIO (the database user)
/// are set here. When a key is given, *operadorChave (if not null) receives the operator written
/// into its block, so that the window shows it. Raises the conversion error of a value that is no
/// number or date.
void Completa(Query& q, const Pesquisa& pesquisa, QString* operadorChave = nullptr);

} // namespace ConsultaTituloReceber
