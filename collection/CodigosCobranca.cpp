/*
 * Translates between the model's values and the codes used in collection files. Writing is strict
 * about movements, where a missing code raises an error; reading is lenient, and an unknown
 * inscription or occurrence code becomes a catch-all value.
 */
#include "collection/CodigosCobranca.h"

#include "boleto/TkqTitulo.h"
#include "platform/core/Errors.h"

QString InscricaoDoisDigitos(const TkqPessoa& p)
{
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        return QStringLiteral("01");
    case tiPessoaJuridica:
        return QStringLiteral("02");
    case tiOutro:
        break;
    }
    return QStringLiteral("03");
}

TTipoInscricao InscricaoDeDoisDigitos(QStringView codigo)
{
    if (codigo == u"01")
        return tiPessoaFisica;
    if (codigo == u"02")
        return tiPessoaJuridica;
    return tiOutro;
}

void OcorrenciaInvalida(const TkqTitulo& t)
{
    throw KorvaError(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                         .arg(t.NossoNumero.text(), t.SeuNumero.text()));
}

QString CodigoMovimento(std::span<const CodigoDe<TTipoOcorrencia>> tabela, const TkqTitulo& t)
{
    const auto c = CodigoDoValor<TTipoOcorrencia>(tabela, t.TipoOcorrencia);
    // OcorrenciaInvalida does not return, so c holds a code when it is dereferenced below.
    if (!c)
        OcorrenciaInvalida(t);
    return *c;
}

TTipoOcorrencia OcorrenciaDaFaixa(std::span<const FaixaOcorrencia> faixas, int codigo)
{
    for (const FaixaOcorrencia& f : faixas)
        if (codigo >= f.de && codigo <= f.ate)
            return f.tipo;
    return toRetornoOutrasOcorrencias;
}
