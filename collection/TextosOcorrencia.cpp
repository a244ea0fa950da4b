/*
 * Turns an occurrence kind into its Portuguese text through a fixed table. DescricaoOcorrencia
 * searches the table and supplies the fallback for kinds without a row; TextoOcorrencia puts the
 * report's label in front of that result. The tab-separated list of titles uses the bare text and
 * the plain-text report the labelled one, so a changed text shows in both outputs.
 */
#include "collection/TextosOcorrencia.h"

#include <QStringView>

namespace {

// One row of the table. The kind is stored beside its text, so rows are found by value and their
// order need not follow the enumeration.
struct TextoTipo
{
    TTipoOcorrencia tipo;
    // A view of a string literal, which lives as long as the program; a view of a temporary
    // QString would dangle here.
    QStringView texto;
};

// Built at compile time and only read afterwards. Give a kind one row: with two, the search stops
// at the earlier one and the later is never shown. Keep tabs and line breaks out of the texts,
// since TitulosTabulados joins its fields with tabs and ends each title with a line feed.
constexpr TextoTipo kTextos[] = {
    {toRemessaRegistrar, u"Registrar o título no banco"},
    {toRemessaBaixar, u"Baixar o título no banco"},
    {toRemessaDebitarEmConta, u"Debitar em conta"},
    {toRemessaConcederAbatimento, u"Conceder abatimento"},
    {toRemessaCancelarAbatimento, u"Cancelar abatimento"},
    {toRemessaConcederDesconto, u"Conceder desconto"},
    {toRemessaCancelarDesconto, u"Cancelar desconto"},
    {toRemessaAlterarVencimento, u"Alterar vencimento"},
    {toRemessaProtestar, u"Protestar o título"},
    {toRemessaCancelarInstrucaoProtesto, u"Cancelar instrução de protesto"},
    {toRemessaDispensarJuros, u"Dispensar juros"},
    {toRemessaAlterarNomeEnderecoSacado, u"Alterar nome e endereço do sacado"},
    {toRemessaOutrasOcorrencias, u"Outras ocorrências de remessa"},
    {toRetornoRegistroConfirmado, u"Registro do título foi confirmado"},
    {toRetornoRegistroRecusado, u"Registro do título foi recusado"},
    {toRetornoComandoRecusado, u"Comando recusado"},
    {toRetornoLiquidado, u"O título foi liquidado"},
    {toRetornoBaixado, u"O título foi baixado"},
    {toRetornoRecebimentoInstrucaoBaixar, u"Recebimento de instrução para baixar título"},
    {toRetornoBaixaOuLiquidacaoEstornada, u"Baixa / liquidação estornada"},
    {toRetornoTituloEmSer, u"Título em ser"},
    {toRetornoRecebimentoInstrucaoConcederAbatimento, u"Recebimento de instrução para conceder abatimento"},
    {toRetornoAbatimentoConcedido, u"Abatimento concedido"},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento, u"Recebimento de instrução para cancelar abatimento"},
    {toRetornoAbatimentoCancelado, u"Abatimento cancelado"},
    {toRetornoRecebimentoInstrucaoConcederDesconto, u"Recebimento de instrução para conceder desconto"},
    {toRetornoDescontoConcedido, u"Desconto concedido"},
    {toRetornoRecebimentoInstrucaoCancelarDesconto, u"Recebimento de instrução para cancelar desconto"},
    {toRetornoDescontoCancelado, u"Desconto cancelado"},
    {toRetornoRecebimentoInstrucaoAlterarDados, u"Recebimento de instrução para alterar dados"},
    {toRetornoDadosAlterados, u"Dados alterados"},
    {toRetornoRecebimentoInstrucaoAlterarVencimento, u"Recebimento de instrução para alterar vencimento"},
    {toRetornoVencimentoAlterado, u"Vencimento alterado"},
    {toRetornoRecebimentoInstrucaoProtestar, u"Recebimento de instrução para protestar título"},
    {toRetornoProtestado, u"Título protestado"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, u"Recebimento de instrução para sustar protesto"},
    {toRetornoProtestoSustado, u"Protesto sustado"},
    {toRetornoDebitoEmConta, u"Debitado em conta"},
    {toRetornoRecebimentoInstrucaoAlterarNomeSacado, u"Recebimento de instrução para alterar nome do sacado"},
    {toRetornoNomeSacadoAlterado, u"Nome do sacado alterado"},
    {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, u"Recebimento instrução para alterar endereço do sacado"},
    {toRetornoEnderecoSacadoAlterado, u"Endereço do sacado alterado"},
    {toRetornoEncaminhadoACartorio, u"Título encaminhado para cartório"},
    {toRetornoRetiradoDeCartorio, u"Título retirado do cartório"},
    {toRetornoRecebimentoInstrucaoDispensarJuros, u"Recebimento de instrucão para dispensar juros"},
    {toRetornoJurosDispensados, u"Juros dispensados"},
    {toRetornoManutencaoTituloVencido, u"Manutenção de título vencido"},
    {toRetornoRecebimentoInstrucaoAlterarTipoCobranca, u"Recebimento de instrução para alterar tipo de cobrança"},
    {toRetornoTipoCobrancaAlterado, u"Tipo de cobrança alterado"},
    {toRetornoDespesasProtesto, u"Despesas com protesto"},
    {toRetornoDespesasSustacaoProtesto, u"Despesas com sustação de protesto"},
    {toRetornoProtestoOuSustacaoEstornado, u"Protesto ou sustação estornado"},
    {toRetornoDebitoTarifas, u"Débito de tarifas"},
    {toRetornoOutrasOcorrencias, u"Outra ocorrência de retorno"},
};

} // namespace

// A kind missing from the table is no error and gets the closing text. That text differs from the
// one of toRetornoOutrasOcorrencias, which has a row, so the two cases can be told apart in the
// output.
QString DescricaoOcorrencia(TTipoOcorrencia tipo)
{
    for (const TextoTipo& t : kTextos)
        if (t.tipo == tipo)
            return t.texto.toString();
    return QStringLiteral("Outra ocorrência não identificada");
}

QString TextoOcorrencia(TTipoOcorrencia tipo)
{
    // The label is padded to 19 characters, like the labels TkqCobranca's report writes below it,
    // so the values start in the same column of a fixed-pitch font. toRetornoLiquidado gives "Tipo
    // ocorrência  : O título foi liquidado".
    return QStringLiteral("Tipo ocorrência  : ") + DescricaoOcorrencia(tipo);
}
