#include "returns/LinhaRetorno.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "returns/ConversoesRetorno.h"
#include "returns/ErroLeituraRetorno.h"

#include <charconv>
#include <cmath>

namespace {
bool numerica(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency;
}

/// Whether the field keeps a written value as it is, so the row's copy of it can be read back in
/// its place (a handler may change what is stored; an integer column rounds).
bool guardaComoEscrito(const Field& f, bool numero)
{
    if (f.OnValidate || f.OnChange)
        return false;
    return numero ? (f.DataType == FieldType::Float || f.DataType == FieldType::Currency)
                  : (f.DataType == FieldType::String || f.DataType == FieldType::Memo);
}
} // namespace

LinhaRetorno::LinhaRetorno(LeituraRetorno& leitura, const RegistroRetorno& registro)
    : m_leitura(leitura), m_grade(leitura.grade()), m_registro(registro), m_linha(leitura.novaLinha())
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

LinhaRetorno::Coluna& LinhaRetorno::escreve(const char* nome)
{
    Coluna& c = m_leitura.coluna(nome);
    c.linha = m_linha;
    c.valor = Coluna::Valor::Outro;
    return c;
}

void LinhaRetorno::numeroEm(Coluna& c, double valor)
{
    c.campo->setAsFloat(valor);
    if (guardaComoEscrito(*c.campo, true)) {
        c.valor = Coluna::Valor::Numero;
        c.numero = valor;
    }
}

void LinhaRetorno::campo(const char* nome, Posicao p)
{
    Coluna& c = escreve(nome);
    const QByteArrayView bytes = m_registro.aparado(p);
    if (!bytes.isEmpty() && numerica(c.campo->DataType)) {
        // Numbers are read from the record's bytes; a text is made only for the message.
        const auto n = ConversoesRetorno::numero(bytes);
        if (!n)
            throw ErroLeituraRetorno::numero(m_registro, p, QString::fromLatin1(nome), m_registro.campo(p));
        numeroEm(c, *n);
        return;
    }
    textoEm(c, nome, m_leitura.texto(bytes), p);
}

void LinhaRetorno::texto(const char* nome, const QString& valor, Posicao origem)
{
    textoEm(escreve(nome), nome, valor, origem);
}

void LinhaRetorno::textoEm(Coluna& c, const char* nome, const QString& valor, Posicao origem)
{
    Field& f = *c.campo;
    if (valor.isEmpty()) {
        f.Clear();
        if (!f.OnValidate && !f.OnChange)
            c.valor = Coluna::Valor::Nulo;
        return;
    }
    if (numerica(f.DataType)) {
        const auto n = ConversoesRetorno::numero(valor);
        if (!n)
            throw ErroLeituraRetorno::numero(m_registro, origem, QString::fromLatin1(nome), valor);
        numeroEm(c, *n);
        return;
    }
    if (f.DataType == FieldType::Date || f.DataType == FieldType::DateTime)
        throw ErroLeituraRetorno::data(m_registro, origem, QString::fromLatin1(nome), valor);
    const QString cortado = f.Size > 0 ? valor.left(f.Size) : valor;
    f.setAsString(cortado);
    if (guardaComoEscrito(f, false)) {
        c.valor = Coluna::Valor::Texto;
        c.texto = cortado;
    }
}

void LinhaRetorno::numero(const char* nome, double valor)
{
    numeroEm(escreve(nome), valor);
}

void LinhaRetorno::vazio(const char* nome)
{
    Coluna& c = escreve(nome);
    c.campo->Clear();
    if (!c.campo->OnValidate && !c.campo->OnChange)
        c.valor = Coluna::Valor::Nulo;
}

void LinhaRetorno::data(const char* nome, const QDate& valor)
{
    escreve(nome).campo->setAsDate(valor);
}

QString LinhaRetorno::textoDe(const char* nome) const
{
    const Coluna& c = m_leitura.coluna(nome);
    if (c.linha == m_linha && c.valor == Coluna::Valor::Texto)
        return c.texto;
    if (c.linha == m_linha && c.valor == Coluna::Valor::Nulo)
        return {};
    if (c.linha == m_linha && c.valor == Coluna::Valor::Numero)
        return ConversoesRetorno::textoNumero(c.numero);
    const Field& f = *c.campo;
    if (f.IsNull())
        return {};
    if (numerica(f.DataType))
        return ConversoesRetorno::textoNumero(f.AsFloat());
    return f.AsString();
}

void LinhaRetorno::acrescenta(QString& destino, const char* nome) const
{
    const Coluna& c = m_leitura.coluna(nome);
    double v = 0;
    if (c.linha == m_linha && c.valor == Coluna::Valor::Texto) {
        destino += c.texto;
        return;
    }
    if (c.linha == m_linha && c.valor == Coluna::Valor::Nulo)
        return;
    if (c.linha == m_linha && c.valor == Coluna::Valor::Numero) {
        v = c.numero;
    } else {
        const Field& f = *c.campo;
        if (f.IsNull())
            return;
        if (!numerica(f.DataType)) {
            destino += f.AsString();
            return;
        }
        v = f.AsFloat();
    }
    // Whole numbers (bank codes, accounts) go in as digits without a text of their own.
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
