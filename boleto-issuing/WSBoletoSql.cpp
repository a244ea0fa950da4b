/*
 * Builds the query text for the boleto data of one title and readies a Query to run it. The
 * engine's printing selection is taken as text, its marked criterion blocks give way to a title
 * parameter, and the result becomes the inner view of an outer select that adds the integration id
 * and the print type. PreparaBoletoTitulo puts that text in the query and hangs a hook that sets
 * column kinds once the data set opens, so it has to run before the query is opened.
 */
#include "boleto-issuing/WSBoletoSql.h"

#include "boleto-issuing/TF_eDocImpressaoBoletoSql.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace SqlWSBoleto {

QString BoletoTitulo(bool soCobranca)
{
    // The engine's selection, narrowed to one title; its key-list blocks give way to the parameter.
    QString interna = QString::fromUtf8(SqlImpressaoBoleto::kBoletoLaser);
    // The markers are SQL comments inside the engine's text, hence the escaped stars and brackets.
    // The match is lazy and ends at the first closing marker; the dot stops at a line break, so a
    // block has to sit on one line.
    static const QRegularExpression bloco00(uR"(/\*CRITERIO-00\(I\)\*/.*?/\*CRITERIO-00\(F\)\*/)"_s);
    static const QRegularExpression bloco01(uR"(/\*CRITERIO-01\(I\)\*/.*?/\*CRITERIO-01\(F\)\*/)"_s);
    interna.replace(bloco00, u"AND TR.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER"_s);
    interna.remove(bloco01);
    // The match is on the exact text, leading space included: if the engine's wording changes,
    // replace does nothing and the species filter stays in place without a sign.
    if (!soCobranca)
        interna.replace(u" AND EC.TIPO = 'CO'"_s, QString());
    // The left joins keep the title when its bank or the bank's default account is missing; NVL
    // then gives 0 as print type.
    return uR"(SELECT X.SEQUENCIAL_TITULO_RECEBER, X.DATA_EMISSAO, X.NUMERO_TITULO, X.NUMERO_TITULO_BANCO, X.DATA_VENCIMENTO,
       X.DATA_VENCIMENTO_HSBC, X.VALOR, X.DESCONTO, X.DATA_DESCONTO, X.MORA_DIARIA, X.EMPRESA_LOCAL, X.RAZAO_SOCIAL,
       X.CNPJ_CLIENTE, X.ENDERECO_BAIRRO_CLIENTE, X.CEP_CIDADE_CLIENTE, X.COMPLEMENTO_CEDENTE, X.ENDERECO, X.BAIRRO,
       X.CEP, X.TIPO_INSCRICAO, X.NOME_CLIENTE, X.CODIGO_CLIENTE_REPRESENTANTE, X.UF, X.CODIGO_EMPRESA, X.CNPJ,
       X.NOME_EMPRESA, X.CODIGO_REPRESENTANTE, X.CODIGO_CLIENTE, X.CIDADE, X.VALOR_MINIMO_BOLETO,
       X.NAO_EMITE_BOLETO_FATURAMENTO, X.TAXA_ADICIONAL, X.INSTRUCAO, X.OBSERVACAO_ESPECIE, X.MORA, X.CODIGO_BANCO,
       X.LOCAL_PAGAMENTO, X.CARTEIRA, X.CARTEIRA_IMPRESSAO, X.ESPECIE_BOLETO, X.NOME_CEDENTE,
       X.IMPRIME_ENDERECO_CEDENTE, X.ENDERECO_CEDENTE, X.IMPRIME_SACADOR_AVALISTA, X.SACADOR_AVALISTA,
       X.USO_BANCO_COBRANCA, X.IMPRIME_DIGITO_VERIFICADOR, X.NOSSO_NUMERO_REGRA_PADRAO, X.ACEITE_COBRANCA,
       X.CODIGO_CEDENTE, X.DIGITO_CEDENTE, X.CODIGO_EMPRESA_BANCO, X.IDENTIFICACAO_EMPRESA_COBRANCA,
       X.SEQ_CONTA_CORRENTE_DEFAULT, X.CONTA_CORRENTE_DEFAULT, X.DIGITO_CONTA_CORRENTE_DEFAULT, X.TIPO_CONTA,
       X.MULTA, X.NOTA_SAIDA, X.SEQUENCIAL_NOTA_SAIDA, X.SEQ_CONTA_CORRESPONDENTE, X.BANCO_CORRESPONDENTE,
       X.COMPLEMENTO, X.DESCONTO_ABATIMENTO, X.TIPO_IDENTIFICADOR_BOLETO, X.COBRANCA_REGISTRADA, X.PARCELA,
       X.TIPO_COBRANCA_CARTEIRA, X.UTILIZA_COBREBEMX, X.ID_ESPECIE_COBRANCA, X.EMAIL_FINANCEIRO, X.CIP,
       X.NUMERO_DOCUMENTO, X.VALOR_MULTA, X.BOLETO_RESPONSABILIDADE, X.DIAS_PROTESTO, X.CODIGO_CONVENIO_PAGAMENTO,
       X.LINHA_DIGITAVEL_RECIB_PAGADOR, X.VALOR_DESCONTO, X.VENCIMENTO_JULIANO, X.CODIGO_CEDENTE_FORMATADO,
       X.VALOR_TITULO, X.CODIGO_INDICE, X.MOEDA_NACIONAL, :DATA_BASE DATA_BASE,
       'Brasil' SacadoEnderecoPais,
       TI.ID_INTEGRACAO_PLUGBOLETO,
       NVL(TO_NUMBER(CD.TIPO_IMPRESSAO_PLUGBOLETO), 0) TIPO_IMPRESSAO_PLUGBOLETO
  FROM ()"_s + interna + uR"() X
  JOIN KORVA_FIN.TITULO_RECEBER TI ON TI.SEQUENCIAL_TITULO_RECEBER = X.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN KORVA_FIN.BANCO BD ON BD.CODIGO_BANCO = X.CODIGO_BANCO
  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CD ON CD.SEQUENCIAL_CONTA_CORRENTE = BD.SEQUENCIAL_CONTA_CORRENTE)"_s;
}

void PreparaBoletoTitulo(Query& q, bool soCobranca)
{
    q.SQL.setText(BoletoTitulo(soCobranca));
    // Computed columns take the kind of their first value: the due date and the data base are dates and
    // the value money even when whole, as the service's writer expects of them.
    q.AfterOpen = [](DataSet& d) {
        // A column that is not in the result is skipped, so the hook survives a change of the
        // select list.
        for (const QString& data : {u"DATA_VENCIMENTO"_s, u"DATA_BASE"_s})
            if (Field* f = d.FindField(data))
                f->DataType = FieldType::DateTime;
        if (Field* f = d.FindField(u"VALOR"_s))
            f->DataType = FieldType::Float;
    };
}

QString ObservacaoBanco()
{
    return QString::fromUtf8(SqlImpressaoBoleto::kObservacaoBanco);
}

} // namespace SqlWSBoleto
