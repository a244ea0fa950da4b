// One notification to queue: one recipient entity, its addresses, subject, message and files.
#pragma once

#include "framework/notify/TAnexo.h"
#include "framework/notify/TEntidade.h"

#include <QVariant>

#include <memory>

class TNotificacoes
{
public:
    TNotificacoes() : Entidade(std::make_unique<TEntidade>()) {}

    QVariant chave;
    QVariant tabela;
    QVariant remetente;
    QVariant destinatario;
    QVariant assunto;
    QVariant mensagem;
    QVariant nome;
    QVariant codigoEmpresa;
    QVariant idProcesso;
    TListaAnexos ListaAnexos;
    std::unique_ptr<TEntidade> Entidade;

    /// Whether an attachment goes to this notification's entity (0 means every recipient).
    bool paraEsteDestinatario(const TAnexo& anexo) const;
};

/// A list of notifications: entry the key as text, the notification owned by the list.
using TListaNotificacoes = std::vector<std::pair<QString, std::unique_ptr<TNotificacoes>>>;
