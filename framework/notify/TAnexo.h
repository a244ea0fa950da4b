// One file attached to notifications.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class TAnexo
{
public:
    QVariant nomeArquivo;    // name without folder
    QVariant caminhoArquivo; // full path
    QVariant tamanhoArquivo; // size text
    QVariant idEntidade;     // 0: for every recipient; otherwise only for that entity
};

/// A list of attachments: entry the file name, the attachment owned by the list.
using TListaAnexos = std::vector<std::pair<QString, std::unique_ptr<TAnexo>>>;
