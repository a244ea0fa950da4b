/*
 * Fills a collection from a JSON object, one key at a time. Each value is checked and converted
 * before it is stored, and one of the wrong form ends in a KorvaError. Keys that are absent leave
 * their fields as they were. Because values are stored as they are read, an error part way leaves
 * the earlier ones in the collection.
 */
#include "collection/CobrancaJson.h"

#include "boleto/BoletoJson.h"
#include "collection/TkqCobranca.h"
#include "platform/core/Errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <span>
#include <string_view>

namespace {

[[noreturn]] void invalido(const QString& chave)
{
    throw KorvaError(QStringLiteral("Valor inválido para %1").arg(chave));
}

// Returns the position of the name, which the caller casts to the enum, so the names must stand in
// the order of the enum's values, counted from 0. Case matters in the match.
int valorEnum(std::span<const std::string_view> nomes, const QJsonValue& v, const QString& chave)
{
    const QByteArray nome = v.toString().toUtf8();
    for (std::size_t i = 0; i < nomes.size(); ++i)
        if (v.isString() && nomes[i] == std::string_view(nome.constData(), std::size_t(nome.size())))
            return int(i);
    invalido(chave);
}

QDateTime data(const QJsonValue& v, const QString& chave)
{
    if (v.isNull())
        return {};
    const QString s = v.toString();
    // The length selects the form: 10 characters give a date at midnight, 19 a date with time. An
    // impossible date such as 2024-02-30 has the right length but still ends in invalido.
    if (s.size() == 10)
        if (const QDate d = QDate::fromString(s, Qt::ISODate); d.isValid())
            return QDateTime(d, QTime(0, 0));
    if (s.size() == 19)
        if (const QDateTime dt = QDateTime::fromString(s, Qt::ISODate); dt.isValid())
            return dt;
    invalido(chave);
}

} // namespace

void LeCobrancaJson(const QByteArray& json, TkqCobranca& cobranca)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw KorvaError(
            QStringLiteral("JSON da cobrança inválido: %1 (posição %2)").arg(erro.errorString()).arg(erro.offset));
    if (!doc.isObject())
        throw KorvaError(QStringLiteral("JSON da cobrança inválido: a cobrança deve ser um objeto"));
    const QJsonObject obj = doc.object();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QString& chave = it.key();
        const QJsonValue v = it.value();
        if (chave == u"LayoutArquivo")
            cobranca.LayoutArquivo = TLayoutArquivo(valorEnum(kNomesLayoutArquivo, v, chave));
        else if (chave == u"TipoMovimento")
            cobranca.TipoMovimento = TTipoMovimento(valorEnum(kNomesTipoMovimento, v, chave));
        else if (chave == u"NumeroArquivo") {
            // toInt gives 0 for a fraction or a number beyond int, so 1.5 is compared with 0 and
            // refused, while 7.0 passes.
            if (!v.isDouble() || v.toDouble() != double(v.toInt()))
                invalido(chave);
            cobranca.NumeroArquivo = v.toInt();
        } else if (chave == u"DataArquivo")
            cobranca.DataArquivo = data(v, chave);
        else if (chave == u"Titulos") {
            if (!v.isArray())
                invalido(chave);
            const QJsonArray titulos = v.toArray();
            for (qsizetype i = 0; i < titulos.size(); ++i) {
                auto titulo = std::make_unique<TkqTitulo>();
                try {
                    if (!titulos[i].isObject())
                        throw KorvaError(QStringLiteral("o título deve ser um objeto"));
                    LeTituloJson(QJsonDocument(titulos[i].toObject()).toJson(QJsonDocument::Compact), *titulo);
                } catch (const KorvaError& e) {
                    throw KorvaError(QStringLiteral("Titulos[%1]: %2").arg(i).arg(e.message()));
                }
                // Inserted only once it has been read whole, so a faulty title never enters the
                // list, though those before it stay.
                cobranca.Titulos.Insert(cobranca.Titulos.Count(), std::move(titulo));
            }
        } else {
            throw KorvaError(QStringLiteral("Chave desconhecida: %1").arg(chave));
        }
    }
}
