/*
 * Stores an entity's tags under their text, finds them by that text and makes deep copies of an
 * entity.
 */
#include "framework/notify/TEntidade.h"

void TEntidade::adicionarTag(const QVariant& variavel, const QVariant& valor)
{
    adicionarTag(std::make_unique<TTag>(variavel, valor));
}

void TEntidade::adicionarTag(std::unique_ptr<TTag> tag)
{
    // The text is read before the tag is moved into the list; tag must not be null.
    QString texto = tag->variavel.toString();
    ListaTags.emplace_back(std::move(texto), std::move(tag));
}

TTag* TEntidade::tag(const QString& variavel) const
{
    for (const auto& [texto, t] : ListaTags)
        if (texto.compare(variavel, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

std::unique_ptr<TEntidade> copiaEntidade(const TEntidade& origem)
{
    auto copia = std::make_unique<TEntidade>();
    copia->idEntidade = origem.idEntidade;
    // Adding in list order keeps the same tag first among equals.
    for (const auto& [texto, t] : origem.ListaTags)
        copia->adicionarTag(std::make_unique<TTag>(*t));
    return copia;
}
