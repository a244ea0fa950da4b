// A recipient entity and its message tags (in the order added; the first of equal tags wins).
#pragma once

#include "framework/notify/TTag.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class TEntidade
{
public:
    /// Entry text: the tag's variavel; the entity owns every tag.
    using Tags = std::vector<std::pair<QString, std::unique_ptr<TTag>>>;

    QVariant idEntidade;
    Tags ListaTags;

    void adicionarTag(const QVariant& variavel, const QVariant& valor);
    void adicionarTag(std::unique_ptr<TTag> tag);
    /// The first tag whose text equals variavel (case-insensitive); null when missing.
    TTag* tag(const QString& variavel) const;
};

/// The caller's entity list: entry the entity id as text; the objects are not owned by the list.
using TListaEntidades = std::vector<std::pair<QString, TEntidade*>>;

/// A copy of the entity with copies of its tags.
std::unique_ptr<TEntidade> copiaEntidade(const TEntidade& origem);
