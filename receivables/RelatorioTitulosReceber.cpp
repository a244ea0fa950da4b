/*
 * Supplies the shared title listing with what is particular to receivables: its columns, heading
 * and layout options. MarcaEstados hands the search marks on to the base class.
 */
#include "receivables/RelatorioTitulosReceber.h"

namespace {
// The last flag is set for the three amount columns only. The table has static storage, so it
// outlives the report objects that are given it.
constexpr ReportColumn kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 10, false},          {"Chave", "CHAVE", 16, false},
    {"Esp.", "CODIGO_ESPECIE", 10, false},          {"Número", "NUMERO_TITULO", 28, false},
    {"Favorecido", "DESCRICAO_TITULO", 78, false},  {"Emissão", "DATA_EMISSAO", 20, false},
    {"Vencimento", "DATA_VENCIMENTO", 20, false},   {"Vr. Original", "VALOR", 28, true},
    {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 28, true}, {"Vr. Atualizado", "VALOR_ATUALIZADO", 28, true},
};
} // namespace

RelatorioTitulosReceber::RelatorioTitulosReceber(::DataSet& titulos)
    : RelatorioListagemTitulos(titulos, {.titulo = QStringLiteral("Listagem de Títulos a Receber"),
                                         .colunas = kColunas,
                                         .outrasSituacoes = {},
                                         .esquerdaEmpresa = 90,
                                         .margem = 6.35,
                                         .usuarioSemBrancos = true})
{
}

void RelatorioTitulosReceber::MarcaEstados(bool abertos, bool liquidados, bool vencidos, const QString& empresa)
{
    // The marks go by position: open, settled, overdue. Swapping two would tick the wrong one
    // without any error.
    MarcaSituacoes({abertos, liquidados, vencidos}, empresa);
}
