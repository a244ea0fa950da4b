// Writes one title into one of the four printed layouts: the bank's printed texts, the
// instruction lines, the bank header and every value of each section. The four layouts'
// fills differ in a handful of rules, each chosen here by the layout's variant.
#pragma once

#include "boleto/BankRule.h"
#include "boleto/BoletoLayout.h"
#include "boleto/Currency.h"
#include "boleto/TkqCobCodBar.h"

#include <QDateTime>
#include <QStringList>

class TkqTitulo;

class PreenchimentoBoleto
{
public:
    PreenchimentoBoleto(const TkqTitulo& titulo, BoletoLayout& layout);
    /// Raises the our-number message, the number conversion error and the errors of the bank's
    /// name, check digit and bar code; the layout is then partly filled.
    void executa();

private:
    void textosImpressos();
    void montaInstrucoes();
    void entrega();
    void secaoInferior(SecaoBoleto s);
    void cabecalho(SecaoBoleto s);
    QString codigoBanco() const;
    QString captionLocalPagamento() const;
    QString nomeCedente(SecaoBoleto s) const;
    void enderecoCedente(SecaoBoleto s);
    void valoresComuns(SecaoBoleto s);
    void avalista(SecaoBoleto s);
    void cabecalhoRecibo();

    void texto(QStringView base, SecaoBoleto s, const QString& valor);
    void mostra(QStringView base, SecaoBoleto s, bool visivel);
    void tamanhoFonte(QStringView base, SecaoBoleto s, double pt);
    bool banco(QStringView codigo) const { return m_banco == codigo; }
    bool correspondente(QStringView codigo) const { return m_correspondente == codigo; }
    /// Bank 399 without registration: the unregistered layout blanks what the bank fills.
    bool cnr399() const;

    const TkqTitulo& t;
    BoletoLayout& l;
    const VarianteBoleto v;
    QString m_banco;
    QString m_correspondente;
    QString m_nomeBanco;
    TextosBoleto m_textos;
    QString m_cip;
    QStringList m_instrucoes;
    TkqCobCodBar m_codigo;
    QString m_linhaDigitavel;
    QString m_hoje;
};

/// "#,##0.00" with the Brazilian separators: 1.234,56.
QString FormataValorBoleto(const Currency& valor);
/// "dd/mm/yyyy" in the library's short date format; the zero date prints as 30/12/1899.
QString FormataDataBoleto(const QDateTime& data);
