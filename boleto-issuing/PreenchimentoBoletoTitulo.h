// Fills a fresh boleto model from one title of the boleto selection, with the instruction texts,
// and works out what is stored with the boleto (typable line, place of payment, instruction lines).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class TkqTitulo;

/// A row of columns by upper-case name; a missing column reads as null.
using LinhaColunas = QVariantMap;

struct EntradaPreenchimento
{
    /// The title's row of the selection.
    LinhaColunas titulo;
    /// The one row of the agency query of the title's accounts.
    LinhaColunas agencia;
    /// The company as beneficiary.
    LinhaColunas cedente;
    /// DESCONTO_ABATIMENTO_BOLETO of the company's sales parameters (null without a row).
    QVariant descontoAbatimentoBoleto;
    /// IMPRIME_COMPROVANTE_ENTREGA of the company's finance parameters; nullopt without a row.
    std::optional<QVariant> imprimeComprovanteEntrega;

    QString Metodo_Faturamento;
    QString Calculo_Mora;
    int OpcaoValor = 0;
    double Codigo_Banco = 0;
    QVariant Banco_Correspondente;
    QString NumeroBoletoTitulo;
    /// The engine's older laser path: one beneficiary-code rule for every bank, no bank-604 name, no
    /// 7-position flag, its own fixed instruction lines, and nothing worked out for storing.
    bool laser = false;

    /// OBSERVACAO_BOLETO and GERAR_OBS_PADRAO_VARIAVEIS of the bank (number) and account.
    std::function<LinhaColunas(double banco, const QVariant& conta)> observacaoBanco;
    /// The invoice and order numbers of the title's first related invoice and order (empty when none).
    std::function<QString(double titulo)> numeroNota;
    std::function<QString(double titulo)> numeroPedido;
};

struct ResultadoPreenchimento
{
    /// The typable line's 47 digits.
    QString linhaDigitavel;
    /// The place of payment cut to 70 characters.
    QString localPagamento;
    /// Instruction lines 1 to 8, each at most 70 characters.
    QStringList linhasInstrucao;
    QString V_PostoAgencia;
    QString V_DadosAgenciaBoleto;
    QString V_ObservacaoBoleto;
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
};

struct ObservacaoBoleto
{
    QString texto;
    /// 1 when the template held "<valor abatimento>", respectively "<dias protesto>".
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
};

/// The account's or bank's observation template with its tags replaced from the title's row, in the
/// order the boleto has always used; gerar is GERAR_OBS_PADRAO_VARIAVEIS.
ObservacaoBoleto TrocaTagsObservacao(const QString& observacao, const LinhaColunas& linha, int gerar, int opcaoValor,
                                     const std::function<QString(double)>& numeroNota,
                                     const std::function<QString(double)>& numeroPedido);

/// The selection's row of a title in another currency with its amounts in reais, the boleto's currency.
/// fator: reais per unit of the title's currency. VALOR, VALOR_TITULO, DESCONTO_ABATIMENTO and, when
/// it is an amount (calculoMora other than "METODO_C"), MORA_DIARIA are converted to the cent;
/// VALOR_DESCONTO and VALOR_MULTA are again their percentages of the document value in reais.
LinhaColunas LinhaEmReais(const LinhaColunas& linha, double fator, const QString& calculoMora);

/// A model with the design-time values every title starts from.
std::unique_ptr<TkqTitulo> NovoModeloBoleto();

/// Fills modelo (a fresh one per title, so that nothing a title sets under a condition reaches the
/// next) from entrada. Raises the model's errors (bank without rules, a non-digit in the bar code).
ResultadoPreenchimento PreencheBoletoTitulo(TkqTitulo& modelo, const EntradaPreenchimento& entrada);

/// The observation text's instruction lines: each line up to and including the next ".", trimmed and
/// cut to 70 characters; text after the last "." is in no line. Always eight lines.
QStringList LinhasInstrucaoObservacao(const QString& observacao);

/// The digits of texto written with at least 14 digits; fifteen zeros for a text without digits.
QString FormataDocumentoAvalista(const QString& texto);
