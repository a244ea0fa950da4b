// What the settlement-values dialogs of the liquidation and of credit identification read: the
// company's finance parameters (default accounts and which slots may be typed) and the ledger-account
// search. The dialogs share the statements and differ only in the program tag each carries and in
// whether the search offers active accounts only.
#pragma once

#include <QString>

namespace ParametrosDialogoSql {

/// The parameters statement under the comment /*tag*/.
inline QString parametrosComTag(const QString& tag)
{
    return QStringLiteral(R"(SELECT /*%1*/ CA1.CONTA CONTA_ACRESCIMO1, CA2.CONTA CONTA_ACRESCIMO2, CD1.CONTA CONTA_DESCONTO1,
       CD2.CONTA CONTA_DESCONTO2, P.REC_ACRESCIMO1_PERMITE_VALOR, P.REC_ACRESCIMO2_PERMITE_VALOR, P.REC_DESCONTO1_PERMITE_VALOR,
       P.REC_DESCONTO2_PERMITE_VALOR, P.REC_ACRESCIMO1_PERMITE_CONTA, P.REC_ACRESCIMO2_PERMITE_CONTA,
       P.REC_DESCONTO1_PERMITE_CONTA, P.REC_DESCONTO2_PERMITE_CONTA
  FROM KORVA_FIN.PARAMETROS P, KORVA_FIS.CONTA_CONTABIL CA1, KORVA_FIS.CONTA_CONTABIL CA2, KORVA_FIS.CONTA_CONTABIL CD1,
       KORVA_FIS.CONTA_CONTABIL CD2
 WHERE P.CODIGO_EMPRESA = :empresa
   AND CA1.CODIGO_CONTA_CONTABIL(+) = P.REC_ACRESCIMO1
   AND CA2.CODIGO_CONTA_CONTABIL(+) = P.REC_ACRESCIMO2
   AND CD1.CODIGO_CONTA_CONTABIL(+) = P.REC_DESCONTO1
   AND CD2.CODIGO_CONTA_CONTABIL(+) = P.REC_DESCONTO2)")
        .arg(tag);
}

inline QString parametros(const char* prg)
{
    return parametrosComTag(QStringLiteral("PRG # ") + QLatin1String(prg));
}

inline QString pesquisaConta(const char* prg, bool soAtivas)
{
    return QStringLiteral(R"(SELECT /*PRG # %1*/ Descricao "Descrição", Conta "Conta Contábil" FROM KORVA_FIS.CONTA_CONTABIL
 WHERE descricao like :wordsearch
   AND korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0
   AND (codigo_empresa = :empresa
        OR codigo_empresa IN (SELECT e.codigo_empresa FROM korva_fis.filial e WHERE e.codigo_empresa_filial = :empresa)))")
               .arg(QLatin1String(prg))
           + (soAtivas ? QStringLiteral("\n   AND Ativa = 1") : QString());
}

} // namespace ParametrosDialogoSql
