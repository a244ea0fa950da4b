// The enumerations of the boleto model, each with its value names in one list (values from 0, in order).
#pragma once

#include <string_view>

// Each list below takes a macro X and applies it to every name, so one list yields both the
// enumerators and their texts. KQ_ACEITE_DOCUMENTO(KQ_ENUM_VALUE) becomes adSim, adNao, and the
// trailing comma is legal in an enum and in an array initializer.
#define KQ_ENUM_VALUE(name) name,
// Turns the identifier itself into text, so renaming an enumerator also changes the string that
// the name table holds.
#define KQ_ENUM_NAME(name) #name,

// Position in the list is the value: tiPessoaFisica is 0 and tiOutro 2. A name inserted before the
// end shifts the values after it, which breaks any number stored earlier.
#define KQ_TIPO_INSCRICAO(X) X(tiPessoaFisica) X(tiPessoaJuridica) X(tiOutro)
#define KQ_ACEITE_DOCUMENTO(X) X(adSim) X(adNao)
// The yes and no names differ in prefix from list to list (ad, a, t) because unscoped enumerators
// share one scope, where a repeated name would not compile.
#define KQ_IMPRIME_COMPROVANTE_ENTREGA(X) X(aSim) X(aNao)
#define KQ_IMPRIME_FICHA_REGISTRO(X) X(tSim) X(tNao)
#define KQ_EMISSAO_BOLETO(X) X(ebBancoEmite) X(ebClienteEmite) X(ebBancoReemite) X(ebBancoNaoReemite)
#define KQ_LAYOUT_ARQUIVO(X) X(laCNAB240) X(laCNAB400) X(laOutro)
// The values run from 0 for tmRemessa to 4 for tmOutro.
#define KQ_TIPO_MOVIMENTO(X) X(tmRemessa) X(tmRetorno) X(tmRemessaTeste) X(tmRetornoTeste) X(tmOutro)

// The misspelt edDuplicataMercantialIndicacao is the name callers and stored settings use.
#define KQ_ESPECIE_DOCUMENTO(X)                                                                               \
    X(edAluguel) X(edApoliceSeguro) X(edCheque) X(edContrato) X(edContribuicaoConfederativa) X(edCosseguros)  \
    X(edDividaAtivaEstado) X(edDividaAtivaMunicipio) X(edDividaAtivaUniao) X(edDuplicataMercantil)            \
    X(edDuplicataMercantialIndicacao) X(edDuplicataRural) X(edDuplicataServico) X(edDuplicataServicoIndicacao) \
    X(edFatura) X(edLetraCambio) X(edMensalidadeEscolar) X(edNotaCreditoComercial) X(edNotaCreditoExportacao)  \
    X(edNotaCreditoIndustrial) X(edNotaCreditoRural) X(edNotaDebito) X(edNotaPromissoria)                      \
    X(edNotaPromissoriaRural) X(edNotaSeguro) X(edOutros) X(edParcelaConsorcio) X(edRecibo)                    \
    X(edTriplicataMercantil) X(edTriplicataServico) X(edWarrant)

// Remittance instructions (0 to 13), then occurrences read from return files (14 to 70).
#define KQ_TIPO_OCORRENCIA(X)                                                                                  \
    X(toRemessaRegistrar) X(toRemessaBaixar) X(toRemessaDebitarEmConta) X(toRemessaConcederAbatimento)         \
    X(toRemessaCancelarAbatimento) X(toRemessaConcederDesconto) X(toRemessaCancelarDesconto)                   \
    X(toRemessaAlterarVencimento) X(toRemessaProtestar) X(toRemessaCancelarInstrucaoProtesto)                  \
    X(toRemessaDispensarJuros) X(toRemessaAlterarNomeEnderecoSacado) X(toRemessaAlterarNumeroControle)         \
    X(toRemessaOutrasOcorrencias)                                                                              \
    X(toRetornoRegistroConfirmado) X(toRetornoRegistroRecusado) X(toRetornoComandoRecusado)                    \
    X(toRetornoLiquidado) X(toRetornoLiquidadoEmCartorio) X(toRetornoLiquidadoParcialmente)                    \
    X(toRetornoLiquidadoSaldoRestante) X(toRetornoLiquidadoSemRegistro) X(toRetornoLiquidadoPorConta)          \
    X(toRetornoBaixaSolicitada) X(toRetornoBaixado) X(toRetornoBaixadoPorDevolucao)                            \
    X(toRetornoBaixadoFrancoPagamento) X(toRetornoBaixaPorProtesto) X(toRetornoRecebimentoInstrucaoBaixar)     \
    X(toRetornoBaixaOuLiquidacaoEstornada) X(toRetornoTituloEmSer)                                             \
    X(toRetornoRecebimentoInstrucaoConcederAbatimento) X(toRetornoAbatimentoConcedido)                         \
    X(toRetornoRecebimentoInstrucaoCancelarAbatimento) X(toRetornoAbatimentoCancelado)                         \
    X(toRetornoRecebimentoInstrucaoConcederDesconto) X(toRetornoDescontoConcedido)                             \
    X(toRetornoRecebimentoInstrucaoCancelarDesconto) X(toRetornoDescontoCancelado)                             \
    X(toRetornoRecebimentoInstrucaoAlterarDados) X(toRetornoDadosAlterados)                                    \
    X(toRetornoRecebimentoInstrucaoAlterarVencimento) X(toRetornoVencimentoAlterado)                           \
    X(toRetornoAlteracaoDadosNovaEntrada) X(toRetornoAlteracaoDadosBaixa)                                      \
    X(toRetornoRecebimentoInstrucaoProtestar) X(toRetornoProtestado)                                           \
    X(toRetornoRecebimentoInstrucaoSustarProtesto) X(toRetornoProtestoSustado)                                 \
    X(toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente) X(toRetornoDebitoEmConta)                          \
    X(toRetornoRecebimentoInstrucaoAlterarNomeSacado) X(toRetornoNomeSacadoAlterado)                           \
    X(toRetornoRecebimentoInstrucaoAlterarEnderecoSacado) X(toRetornoEnderecoSacadoAlterado)                   \
    X(toRetornoEncaminhadoACartorio) X(toRetornoRetiradoDeCartorio)                                            \
    X(toRetornoRecebimentoInstrucaoDispensarJuros) X(toRetornoJurosDispensados)                                \
    X(toRetornoManutencaoTituloVencido) X(toRetornoRecebimentoInstrucaoAlterarTipoCobranca)                    \
    X(toRetornoTipoCobrancaAlterado) X(toRetornoDespesasProtesto) X(toRetornoDespesasSustacaoProtesto)         \
    X(toRetornoDebitoCustasAntecipadas) X(toRetornoCustasCartorioDistribuidor) X(toRetornoCustasEdital)        \
    X(toRetornoProtestoOuSustacaoEstornado) X(toRetornoDebitoTarifas) X(toRetornoAcertoDepositaria)            \
    X(toRetornoOutrasOcorrencias)

// These are plain enums, so a value converts to an integer without a cast and can index its name
// table directly.
enum TTipoInscricao { KQ_TIPO_INSCRICAO(KQ_ENUM_VALUE) };
enum TAceiteDocumento { KQ_ACEITE_DOCUMENTO(KQ_ENUM_VALUE) };
enum TImprimeComprovanteEntrega { KQ_IMPRIME_COMPROVANTE_ENTREGA(KQ_ENUM_VALUE) };
enum TImprimeFichaRegistro { KQ_IMPRIME_FICHA_REGISTRO(KQ_ENUM_VALUE) };
enum TEmissaoBoleto { KQ_EMISSAO_BOLETO(KQ_ENUM_VALUE) };
enum TLayoutArquivo { KQ_LAYOUT_ARQUIVO(KQ_ENUM_VALUE) };
enum TTipoMovimento { KQ_TIPO_MOVIMENTO(KQ_ENUM_VALUE) };
// edDuplicataMercantil is 9 and edDuplicataMercantialIndicacao 10; the rule of bank 745 tests for
// these two by name.
enum TEspecieDocumento { KQ_ESPECIE_DOCUMENTO(KQ_ENUM_VALUE) };
// The first entry is 0 and toRetornoOutrasOcorrencias, the last, is 70. A new remittance
// instruction would move every return occurrence up by one.
enum TTipoOcorrencia { KQ_TIPO_OCORRENCIA(KQ_ENUM_VALUE) };

/// The value names of each enumeration, indexed by value.
inline constexpr std::string_view kNomesTipoInscricao[] = {KQ_TIPO_INSCRICAO(KQ_ENUM_NAME)};
// The array size follows from the list, so a name added there needs no change here. Indexing is
// unchecked: a number that comes from outside the enum must be compared with std::size first.
inline constexpr std::string_view kNomesAceiteDocumento[] = {KQ_ACEITE_DOCUMENTO(KQ_ENUM_NAME)};
inline constexpr std::string_view kNomesImprimeComprovanteEntrega[] = {KQ_IMPRIME_COMPROVANTE_ENTREGA(KQ_ENUM_NAME)};
inline constexpr std::string_view kNomesImprimeFichaRegistro[] = {KQ_IMPRIME_FICHA_REGISTRO(KQ_ENUM_NAME)};
// kNomesEmissaoBoleto[2] is "ebBancoReemite", the text of the enumerator with value 2.
inline constexpr std::string_view kNomesEmissaoBoleto[] = {KQ_EMISSAO_BOLETO(KQ_ENUM_NAME)};
inline constexpr std::string_view kNomesLayoutArquivo[] = {KQ_LAYOUT_ARQUIVO(KQ_ENUM_NAME)};
inline constexpr std::string_view kNomesTipoMovimento[] = {KQ_TIPO_MOVIMENTO(KQ_ENUM_NAME)};
// Entry 10 carries the misspelt name letter for letter, as the text is made from the enumerator.
inline constexpr std::string_view kNomesEspecieDocumento[] = {KQ_ESPECIE_DOCUMENTO(KQ_ENUM_NAME)};
// Entry 14 is "toRetornoRegistroConfirmado", the first of the return occurrences.
inline constexpr std::string_view kNomesTipoOcorrencia[] = {KQ_TIPO_OCORRENCIA(KQ_ENUM_NAME)};

// Stops the build when a name is added or dropped, so that the change is a deliberate one. It does
// not notice two names that trade places.
static_assert(std::size(kNomesEspecieDocumento) == 31);
// The second condition pins the border between instructions and occurrences: adding one
// instruction while dropping one occurrence keeps the count at 71 but moves
// toRetornoRegistroConfirmado to 15. Swaps within either group pass both tests.
static_assert(std::size(kNomesTipoOcorrencia) == 71 && toRetornoRegistroConfirmado == 14);
