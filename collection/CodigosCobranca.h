// Code tables of the collection files: a value of the model and its code in one layout.
#pragma once

#include "boleto/BoletoEnums.h"
#include "boleto/TkqPessoa.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

template <class E>
struct CodigoDe
{
    E valor;
    QStringView codigo;
};

/// The code of the value; nullopt when the table has none.
template <class E>
std::optional<QString> CodigoDoValor(std::span<const CodigoDe<E>> tabela, E valor)
{
    for (const CodigoDe<E>& c : tabela)
        if (c.valor == valor)
            return c.codigo.toString();
    return std::nullopt;
}

/// The value of the code; padrao when the table has none.
template <class E>
E ValorDoCodigo(std::span<const CodigoDe<E>> tabela, QStringView codigo, E padrao)
{
    for (const CodigoDe<E>& c : tabela)
        if (c.codigo == codigo)
            return c.valor;
    return padrao;
}

/// The inscription type in two digits: "01", "02", "03".
QString InscricaoDoisDigitos(const TkqPessoa& p);
/// "01" tiPessoaFisica, "02" tiPessoaJuridica, anything else tiOutro.
TTipoInscricao InscricaoDeDoisDigitos(QStringView codigo);

/// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s".
[[noreturn]] void OcorrenciaInvalida(const class TkqTitulo& t);

/// The title's movement code in the table; OcorrenciaInvalida when the table has none.
QString CodigoMovimento(std::span<const CodigoDe<TTipoOcorrencia>> tabela, const TkqTitulo& t);

/// Return codes from de to ate (inclusive) that mean one occurrence.
struct FaixaOcorrencia
{
    int de;
    int ate;
    TTipoOcorrencia tipo;
};

/// The occurrence of the first range holding the code; toRetornoOutrasOcorrencias for none.
TTipoOcorrencia OcorrenciaDaFaixa(std::span<const FaixaOcorrencia> faixas, int codigo);
