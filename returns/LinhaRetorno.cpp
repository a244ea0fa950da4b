#include "returns/LinhaRetorno.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "returns/ConversoesRetorno.h"
#include "returns/ErroLeituraRetorno.h"
#include "returns/LeituraRetorno.h"

#include <charconv>
#include <cmath>

namespace {
bool numerica(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency;
}
} // namespace

LinhaRetorno::LinhaRetorno(LeituraRetorno& leitura, const RegistroRetorno& registro)
    : m_leitura(leitura), m_grade(leitura.grade()), m_registro(registro)
{
    m_grade.Append();
}

LinhaRetorno::~LinhaRetorno()
{
    if (!m_postada) {
        try {
            m_grade.Cancel();
        } catch (...) {
        }
    }
}

Field& LinhaRetorno::coluna(const char* nome) const
{
    return m_leitura.coluna(nome);
}

void LinhaRetorno::campo(const char* nome, Posicao p)
{
    texto(nome, m_registro.campo(p), p);
}

void LinhaRetorno::texto(const char* nome, const QString& valor, Posicao origem)
{
    Field& f = coluna(nome);
    if (valor.isEmpty()) {
        f.Clear();
        return;
    }
    if (numerica(f.DataType)) {
        const auto n = ConversoesRetorno::numero(valor);
        if (!n)
            throw ErroLeituraRetorno::numero(m_registro, origem, QString::fromLatin1(nome), valor);
        f.setAsFloat(*n);
        return;
    }
    if (f.DataType == FieldType::Date || f.DataType == FieldType::DateTime)
        throw ErroLeituraRetorno::data(m_registro, origem, QString::fromLatin1(nome), valor);
    f.setAsString(f.Size > 0 ? valor.left(f.Size) : valor);
}

void LinhaRetorno::numero(const char* nome, double valor)
{
    coluna(nome).setAsFloat(valor);
}

void LinhaRetorno::vazio(const char* nome)
{
    coluna(nome).Clear();
}

void LinhaRetorno::data(const char* nome, const QDate& valor)
{
    coluna(nome).setAsDate(valor);
}

QString LinhaRetorno::textoDe(const char* nome) const
{
    const Field& f = coluna(nome);
    if (f.IsNull())
        return {};
    if (numerica(f.DataType))
        return ConversoesRetorno::textoNumero(f.AsFloat());
    return f.AsString();
}

void LinhaRetorno::acrescenta(QString& destino, const char* nome) const
{
    const Field& f = coluna(nome);
    if (f.IsNull())
        return;
    if (!numerica(f.DataType)) {
        destino += f.AsString();
        return;
    }
    // Whole numbers (bank codes, accounts) go in as digits without a text of their own.
    const double v = f.AsFloat();
    if (std::floor(v) == v && std::fabs(v) < 1e18) {
        char digitos[24];
        const auto fim = std::to_chars(digitos, digitos + sizeof digitos, static_cast<qint64>(v)).ptr;
        destino += QLatin1StringView(digitos, fim - digitos);
        return;
    }
    destino += ConversoesRetorno::textoNumero(v);
}

void LinhaRetorno::campoTotalCompleto()
{
    QString t;
    t.reserve(64);
    acrescenta(t, "BANCO");
    t += u'/';
    acrescenta(t, "AGENCIA");
    t += u'-';
    acrescenta(t, "DIGITO_AGENCIA");
    t += u'/';
    acrescenta(t, "CONTA_CORRENTE");
    t += u'-';
    acrescenta(t, "DIGITO_CONTA_CORRENTE");
    texto("CAMPO_TOTAL", t);
}

void LinhaRetorno::campoTotalCurto()
{
    QString t;
    t.reserve(64);
    acrescenta(t, "BANCO");
    t += u'/';
    acrescenta(t, "FORNECEDOR");
    texto("CAMPO_TOTAL", t);
}

void LinhaRetorno::posta()
{
    m_grade.Post();
    m_postada = true;
}
