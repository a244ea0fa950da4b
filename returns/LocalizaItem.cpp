#include "returns/LocalizaItem.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

LocalizaItem::LocalizaItem(const QString& sql) : m_query(std::make_unique<Query>(&DataBase()))
{
    m_query->SQL.setText(sql);
}

LocalizaItem::~LocalizaItem() = default;

std::optional<QVariantList> LocalizaItem::busca(const QVariant& sequencial)
{
    try {
        m_query->Close();
        m_query->ParamByName(QStringLiteral("sequencial")).setValue(sequencial);
        m_query->Open();
        if (m_query->IsEmpty())
            return std::nullopt;
        QVariantList valores;
        for (int i = 0; i < m_query->FieldCount(); ++i)
            valores << m_query->Fields(i).Value();
        m_query->Close();
        return valores;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace SqlRetorno {

namespace {
QString comTag(const char* tag, const char* corpo)
{
    const QString t = QString::fromLatin1(tag);
    return QStringLiteral("Select ") + (t.isEmpty() ? QString() : t + u' ') + QString::fromLatin1(corpo);
}
} // namespace

QString itemEletronico(const char* tag)
{
    return comTag(tag, "rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade\n"
                       "  from korva_fin.item_pagamento_eletronico\n"
                       " where sequencial_item_pagamento = :sequencial\n"
                       "   and (retorno <> 'O' or retorno is null)");
}

QString transferencia(const char* tag)
{
    return comTag(tag, "rownum, id_item_pagamento_transf\n"
                       "  from korva_fin.item_pagamento_transferencia\n"
                       " where id_item_pagamento_transf = :sequencial\n"
                       "   and (retorno <> 'O' or retorno is null)");
}

QString modalidadeItem(const char* tag)
{
    return comTag(tag, "rownum, id_titulo_pagar_modalidade\n"
                       "  from korva_fin.item_pagamento_eletronico\n"
                       " where sequencial_item_pagamento = :sequencial\n"
                       "   and (retorno <> 'O' or retorno is null)");
}

QString rastreamento(const char* tag)
{
    return comTag(tag, "rownum, id_titulo_pagar_modalidade\n"
                       "  from korva_fin.titulo_pagar_modalidade\n"
                       " where codigo_rastreamento = :sequencial");
}

} // namespace SqlRetorno
