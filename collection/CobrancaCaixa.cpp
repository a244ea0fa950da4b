/*
 * Chooses the writer or reader of bank 104's files by record layout. A remittance follows the
 * LayoutArquivo already set in the collection. A return goes by the length of its first line
 * instead, and LayoutArquivo is set to match before the reader runs.
 */
#include "collection/CobrancaCaixa.h"

#include "boleto/BankRule.h"
#include "collection/ArquivosCobranca.h"
#include "collection/RotinasCobranca.h"
#include "collection/TkqCobranca.h"
#include "platform/core/Errors.h"

bool GerarRemessaCaixa(const BankRule& banco, TkqCobranca* ACobranca, QStringList& Remessa)
{
    switch (ACobranca->LayoutArquivo) {
    case laCNAB240:
        return GerarRemessaCaixaCnab240(banco, *ACobranca, Remessa);
    case laCNAB400:
        return GerarRemessaCaixaCnab400(banco, *ACobranca, Remessa);
    case laOutro:
        break;
    }
    // No layout of the bank: nothing written, so the collection saves no file.
    return false;
}

bool LerRetornoCaixa(const BankRule& banco, TkqCobranca* ACobranca, const LinhasRetorno& Retorno)
{
    IniciaRetorno(*ACobranca, Retorno);
    const qsizetype tamanho = Retorno.first().size();
    if (tamanho == 240) {
        ACobranca->LayoutArquivo = laCNAB240;
        LerRetornoCaixaCnab240(banco, *ACobranca, Retorno);
    } else if (tamanho == 400) {
        ACobranca->LayoutArquivo = laCNAB400;
        LerRetornoCaixaCnab400(banco, *ACobranca, Retorno);
    } else {
        // Set before the throw, so a refused file leaves laOutro behind, and GerarRemessaCaixa
        // would then return false for this collection.
        ACobranca->LayoutArquivo = laOutro;
        throw KorvaError(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
    }
    return true;
}
