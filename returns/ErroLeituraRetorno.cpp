/*
 * Makes the messages for fields that cannot be read: onde words the place, each factory adds what
 * is wrong there, and the error is returned for the caller to throw.
 */
#include "returns/ErroLeituraRetorno.h"

namespace {
QString onde(const RegistroRetorno& r, Posicao p, const QString& coluna)
{
    QString texto = QStringLiteral("Arquivo de retorno, linha %1").arg(r.linha());
    if (!p.vazia())
        texto += p.primeira == p.ultima ? QStringLiteral(", coluna %1").arg(p.primeira)
                                        : QStringLiteral(", colunas %1 a %2").arg(p.primeira).arg(p.ultima);
    if (!coluna.isEmpty())
        texto += QStringLiteral(" (%1)").arg(coluna);
    return texto;
}
} // namespace

ErroLeituraRetorno ErroLeituraRetorno::numero(const RegistroRetorno& r, Posicao p, const QString& coluna,
                                              const QString& valor)
{
    return ErroLeituraRetorno(onde(r, p, coluna) + QStringLiteral(": \"%1\" não é um número válido.").arg(valor));
}

ErroLeituraRetorno ErroLeituraRetorno::data(const RegistroRetorno& r, Posicao p, const QString& coluna,
                                            const QString& valor)
{
    return ErroLeituraRetorno(onde(r, p, coluna) + QStringLiteral(": \"%1\" não é uma data válida.").arg(valor));
}

ErroLeituraRetorno ErroLeituraRetorno::curta(const RegistroRetorno& r, Posicao p, const QString& coluna)
{
    return ErroLeituraRetorno(onde(r, p, coluna) + QStringLiteral(": a linha termina antes da coluna %1 (tem %2 caracteres).")
                                                        .arg(p.ultima)
                                                        .arg(r.tamanho()));
}
