/*
 * Holds steps that bank layouts share, with a CNAB 400 writer and reader driven by field tables.
 * The writer calls IniciaRemessa itself; the reader needs IniciaRetorno to have run, because it
 * takes the first line at once and appends to the titles without clearing them. Another bank's
 * titles or return, and empty input, end in a KorvaError.
 */
#include "collection/RotinasCobranca.h"

#include "boleto/BankRule.h"
#include "boleto/BankRuleCalls.h"
#include "collection/TkqCobranca.h"
#include "platform/core/Errors.h"

QString NomeBancoCobranca(const BankRule& banco)
{
    return banco.GetNomeBanco ? banco.GetNomeBanco->toString() : QString();
}

void RetornoDeOutroBanco(const BankRule& banco)
{
    throw KorvaError(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
                         .arg(banco.codigo, NomeBancoCobranca(banco)));
}

void IniciaRemessa(const TkqCobranca& cob, QStringList& Remessa)
{
    Remessa.clear();
    if (cob.Titulos.isEmpty())
        throw KorvaError(QStringLiteral("Não há títulos para gerar remessa"));
}

void IniciaRetorno(TkqCobranca& cob, const LinhasRetorno& Retorno)
{
    cob.Titulos.Clear();
    if (Retorno.isEmpty())
        throw KorvaError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void GeraRemessaCnab400(const BankRule& banco, const TkqCobranca& cob, std::span<const Campo> header,
                        std::span<const Campo> detalhe, std::span<const Campo> trailer, QStringList& Remessa)
{
    using L = LinhaRemessa;
    IniciaRemessa(cob, Remessa);
    Remessa << MontaRegistro(header, 400, L{cob, cob.Titulos[0]});
    for (int i = 0; i < cob.Titulos.Count(); ++i) {
        const TkqTitulo& t = cob.Titulos[i];
        // The check runs title by title, so a mismatch in the middle throws with Remessa already
        // partly filled; the lines are usable only after a normal return.
        if (CodigoClasseBanco(t.Cedente.ContaBancaria().Banco.Codigo()) != banco.codigo)
            throw KorvaError(
                QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco.codigo, NomeBancoCobranca(banco)));
        // The last value is the number of records already written: 1 for the first title, because
        // the header is in, and 4 for the trailer after three titles.
        Remessa << MontaRegistro(detalhe, 400, L{cob, t, i, int(Remessa.size())});
    }
    Remessa << MontaRegistro(trailer, 400, L{cob, cob.Titulos[0], 0, int(Remessa.size())});
}

void LeRetornoCnab400(const BankRule& banco, TkqCobranca& cob, const LinhasRetorno& Retorno,
                      std::span<const Leitura> detalhe, int numeroDe, int numeroAte)
{
    const QString& header = Retorno.first();
    if (Posicoes(header, 77, 79) != banco.codigo)
        RetornoDeOutroBanco(banco);

    TkqTitulo titulo;
    LeLinhaRetorno(1, header, 400, [&](QStringView l) {
        titulo.Cedente.Nome = Posicoes(l, 47, 76).trimmed().toString();
        titulo.Cedente.ContaBancaria().Banco.SetCodigo(Posicoes(l, 77, 79).toString());
        cob.DataArquivo = DataDdmmaa(Posicoes(l, 95, 100));
        cob.NumeroArquivo = InteiroCampo(Posicoes(l, numeroDe, numeroAte));
    });
    for (int i = 1; i < Retorno.size() - 1; ++i) {
        const QString linha = Retorno[i];
        if (!linha.startsWith(u'1'))
            continue;
        // One object serves all details: it carries the header's beneficiary and bank into each
        // title, and Add stores a copy, so reading the next line leaves the titles already in the
        // list alone.
        LeLinhaRetorno(i + 1, linha, 400, [&](QStringView l) { LeRegistro(detalhe, l, titulo); });
        cob.Titulos.Add(titulo);
    }
}
