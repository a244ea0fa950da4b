/*
 * Supplies the columns, the title and a fourth mark, "PagFor", for the payable listing, and leaves
 * the layout and the printing to RelatorioListagemTitulos.
 */
#include "payables/RelatorioTitulosPagar.h"

namespace {
// The widths add up to 272, which has to fit landscape paper with the default margins, as margem
// stays empty.
constexpr ReportColumn kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 10, false},        {"Chave", "SEQUENCIAL_TITULO_PAGAR", 16, false},
    {"Esp.", "CODIGO_ESPECIE", 10, false},        {"Número", "NUMERO_TITULO", 28, false},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 68, false}, {"Emissão", "DATA_EMISSAO", 20, false},
    {"Vencimento", "DATA_VENCIMENTO", 20, false}, {"Vr. Original", "VALOR", 25, true},
    {"Vr. Aberto", "VALOR_ABERTO", 25, true},     {"Vr. Atualizado", "VALOR_ATUALIZADO", 25, true},
    {"Vr.Pago", "VALOR_PAGO", 25, true},
};
} // namespace

RelatorioTitulosPagar::RelatorioTitulosPagar(::DataSet& titulos)
    : RelatorioListagemTitulos(titulos, {.titulo = QStringLiteral("Listagem de Títulos a Pagar"),
                                         .colunas = kColunas,
                                         .outrasSituacoes = {QStringLiteral("PagFor")},
                                         .esquerdaEmpresa = 115,
                                         .margem = std::nullopt,
                                         .usuarioSemBrancos = false})
{
    // Index 3 exists because outrasSituacoes adds one text after the three fixed ones.
    ppPagFor = m_marcas[3];
}

void RelatorioTitulosPagar::MarcaEstados(bool abertos, bool liquidados, bool vencidos, bool pagFor,
                                         const QString& empresa)
{
    // The order must match the marks: the fixed three, then the text from outrasSituacoes.
    MarcaSituacoes({abertos, liquidados, vencidos, pagFor}, empresa);
}
