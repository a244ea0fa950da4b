/*
 * Writes one grid row from one record of the return file. The row takes one of two ways for its
 * whole life: a plain row kept aside until posta appends it, or the grid's own append, edited
 * field by field. Writes go through escreve, convert by the column's type and may leave a copy in
 * the columns shared by the reading; textoDe and campoTotal read those copies back before turning
 * to stored values. So the parts of a total must be written before campoTotal, and posta comes
 * last.
 */
#include "returns/LinhaRetorno.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "returns/ConversoesRetorno.h"
#include "returns/ErroLeituraRetorno.h"

#include <charconv>
#include <cmath>
#include <cstring>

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

// The new serial makes the copies left by earlier rows stale without clearing them. The columns
// and the plain row belong to the reading, so rows must be written one after another, not side by
// side.
LinhaRetorno::LinhaRetorno(LeituraRetorno& leitura, const RegistroRetorno& registro)
    : m_leitura(leitura), m_grade(leitura.grade()), m_registro(registro), m_linha(leitura.novaLinha()),
      m_direta(leitura.linhaDireta())
{
    if (m_direta)
        m_direta->clear(m_grade);
    else
        m_grade.Append();
}

// A row abandoned before posta, as when a field raises, is taken back from the grid. Errors from
// Cancel are swallowed because a throw from a destructor would end the program. A direct row has
// nothing to undo, as the grid has not seen it.
LinhaRetorno::~LinhaRetorno()
{
    if (!m_postada && !m_direta) {
        try {
            m_grade.Cancel();
        } catch (...) {
        }
    }
}

// The first step of each write. The value starts as Outro, so a write that keeps no copy sends
// later reads to the stored value and not to an older copy.
LinhaRetorno::Coluna& LinhaRetorno::escreve(const char* nome)
{
    Coluna& c = m_leitura.coluna(nome);
    c.linha = m_linha;
    c.valor = Coluna::Valor::Outro;
    return c;
}

// The copy is kept only where the field stores what it is given. The digits are replaced even when
// empty, so that campoTotal cannot pick up those of an earlier number.
void LinhaRetorno::numeroEditado(Coluna& c, double valor, QByteArrayView digitos)
{
    c.campo->setAsFloat(valor);
    if (guardaComoEscrito(*c.campo, true)) {
        c.valor = Coluna::Valor::Numero;
        c.numero = valor;
        c.bytes = digitos;
    }
}

// Writes the record's columns p by the type of the grid column. Empty bytes skip the number branch
// and end as a null, not as zero or an error.
void LinhaRetorno::campo(const char* nome, Posicao p)
{
    Coluna& c = escreve(nome);
    const QByteArrayView bytes = m_registro.aparado(p);
    if (!bytes.isEmpty() && c.tipo == Coluna::Tipo::Numero) {
        // Numbers are read from the record's bytes; a text is made only for the message.
        if (const auto inteiro = ConversoesRetorno::inteiro(bytes)) {
            // The bytes go along with the number so that campoTotal can copy its digits instead of
            // formatting it again.
            numeroEm(c, static_cast<double>(*inteiro), bytes);
            return;
        }
        const auto n = ConversoesRetorno::numero(bytes);
        if (!n)
            throw ErroLeituraRetorno::numero(m_registro, p, QString::fromLatin1(nome), m_registro.campo(p));
        numeroEm(c, *n);
        return;
    }
    // Only a direct row takes bytes as they are; an edited field needs a text, which short codes
    // share.
    if (m_direta)
        bytesEm(c, nome, bytes, p);
    else
        textoEm(c, nome, m_leitura.texto(bytes), p);
}

void LinhaRetorno::texto(const char* nome, const QString& valor, Posicao origem)
{
    textoEm(escreve(nome), nome, valor, origem);
}

void LinhaRetorno::texto(const char* nome, QByteArrayView latin1, Posicao origem)
{
    Coluna& c = escreve(nome);
    if (!m_direta) {
        // An edited grid takes the text route, where the field's handlers are respected.
        textoEm(c, nome, QString::fromLatin1(latin1), origem);
    } else if (latin1.isEmpty()) {
        m_direta->setNull(*c.campo); // nothing of the grid runs per field
        c.valor = Coluna::Valor::Nulo;
    } else if (c.tipo == Coluna::Tipo::Texto) {
        textoDireto(c, latin1); // the usual write
    } else {
        bytesEm(c, nome, latin1, origem);
    }
}

// As textoEm, one Latin-1 byte per character, without a text made per value.
void LinhaRetorno::bytesEm(Coluna& c, const char* nome, QByteArrayView valor, Posicao origem)
{
    const Field& f = *c.campo;
    if (valor.isEmpty()) {
        // Nothing of the grid runs per field: the column is simply empty.
        m_direta->setNull(f);
        c.valor = Coluna::Valor::Nulo;
        return;
    }
    switch (c.tipo) {
    case Coluna::Tipo::Numero: {
        if (const auto inteiro = ConversoesRetorno::inteiro(valor)) {
            numeroEm(c, static_cast<double>(*inteiro), valor);
            return;
        }
        const auto n = ConversoesRetorno::numero(valor);
        if (!n)
            throw ErroLeituraRetorno::numero(m_registro, origem, QString::fromLatin1(nome), QString::fromLatin1(valor));
        numeroEm(c, *n);
        return;
    }
    // A date column refuses any text that is not empty: textoEm raises here, and the text is made
    // only for its message. Dates are written through data().
    case Coluna::Tipo::Data:
        textoEm(c, nome, QString::fromLatin1(valor), origem);
        return;
    case Coluna::Tipo::Texto:
    case Coluna::Tipo::Outro:
        break;
    }
    if (c.guardaTexto) {
        textoDireto(c, valor);
        return;
    }
    // Reached by columns that are neither number, text nor date. The value is cut to the width
    // (width 3 turns ABCDE into ABC) and no copy is kept, so reading it back goes to the plain
    // row.
    m_direta->setText(f, c.tamanho > 0 && valor.size() > c.tamanho ? valor.first(c.tamanho) : valor);
}

// An empty text makes the column null. Otherwise a numeric column takes the parsed number or
// raises, a date column raises, and other types take the text; origem serves only to name the
// place in the error.
void LinhaRetorno::textoEm(Coluna& c, const char* nome, const QString& valor, Posicao origem)
{
    Field& f = *c.campo;
    if (valor.isEmpty()) {
        if (m_direta)
            m_direta->setNull(f);
        else
            f.Clear();
        // A handler may have put something in the column after Clear, so null is recorded only
        // when there is none.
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
    // The copy kept below is the cut text, so textoDe returns what the column holds and not what
    // the record had.
    const QString cortado = f.Size > 0 ? valor.left(f.Size) : valor;
    if (m_direta)
        m_direta->setText(f, cortado);
    else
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
    if (m_direta)
        m_direta->setNull(*c.campo);
    else
        c.campo->Clear();
    if (!c.campo->OnValidate && !c.campo->OnChange)
        c.valor = Coluna::Valor::Nulo;
}

// No copy is kept: the value stays Outro and textoDe formats the stored date.
void LinhaRetorno::data(const char* nome, const QDate& valor)
{
    Field& f = *escreve(nome).campo;
    if (m_direta)
        m_direta->setDate(f, valor);
    else
        f.setAsDate(valor);
}

// Looks first at the copy this row left, whatever its form; a null gives an empty text.
QString LinhaRetorno::textoDe(const char* nome) const
{
    const Coluna& c = m_leitura.coluna(nome);
    if (c.linha == m_linha && c.valor == Coluna::Valor::Texto)
        return c.texto;
    if (c.linha == m_linha && c.valor == Coluna::Valor::Bytes)
        return QString::fromLatin1(c.bytes);
    if (c.linha == m_linha && c.valor == Coluna::Valor::Nulo)
        return {};
    if (c.linha == m_linha && c.valor == Coluna::Valor::Numero)
        return ConversoesRetorno::textoNumero(c.numero);
    // Reached when this row has not written the column or kept no copy of what it wrote.
    const Field& f = *c.campo;
    const QVariant v = guardado(f);
    if (v.isNull() || !v.isValid())
        return {};
    if (numerica(f.DataType))
        return ConversoesRetorno::textoNumero(Field::numberOf(v));
    return Field::textOf(f.DataType, v);
}

QVariant LinhaRetorno::guardado(const Field& f) const
{
    // A row edited in the grid holds its values in the edit buffer, which the field reads.
    return m_direta ? m_direta->stored(f) : m_grade.storedValue(f.Index());
}

// Chooses its source as textoDe does, but appends straight to destino; a null adds nothing.
void LinhaRetorno::acrescenta(QString& destino, const char* nome) const
{
    const Coluna& c = m_leitura.coluna(nome);
    double v = 0;
    if (c.linha == m_linha && c.valor == Coluna::Valor::Texto) {
        destino += c.texto;
        return;
    }
    if (c.linha == m_linha && c.valor == Coluna::Valor::Bytes) {
        destino += QLatin1StringView(c.bytes);
        return;
    }
    if (c.linha == m_linha && c.valor == Coluna::Valor::Nulo)
        return;
    if (c.linha == m_linha && c.valor == Coluna::Valor::Numero) {
        v = c.numero;
    } else {
        const Field& f = *c.campo;
        const QVariant guardado = this->guardado(f);
        if (guardado.isNull() || !guardado.isValid())
            return;
        if (!numerica(f.DataType)) {
            destino += Field::textOf(f.DataType, guardado);
            return;
        }
        v = Field::numberOf(guardado);
    }
    // Whole numbers (bank codes, accounts) go in as digits without a text of their own.
    if (std::floor(v) == v && std::fabs(v) < 1e18) {
        // Below 1e18 the value fits a qint64 and has at most 18 digits and a sign, well within the
        // buffer: 341.0 adds "341".
        char digitos[24];
        const auto fim = std::to_chars(digitos, digitos + sizeof digitos, static_cast<qint64>(v)).ptr;
        destino += QLatin1StringView(digitos, fim - digitos);
        return;
    }
    destino += ConversoesRetorno::textoNumero(v);
}

// Checks the room left before copying, so a part goes in whole or not at all.
bool LinhaRetorno::acrescentaBytes(const char* dados, qsizetype tamanho)
{
    if (tamanho > qsizetype(sizeof m_total) - m_totalUsado)
        return false;
    std::memcpy(m_total + m_totalUsado, dados, static_cast<size_t>(tamanho));
    m_totalUsado += tamanho;
    return true;
}

// False means that this route cannot give the text, not that the column is wrong: it was not
// written in this row, or holds a form without bytes. A null succeeds and adds nothing.
bool LinhaRetorno::acrescentaBytes(const char* nome)
{
    const Coluna& c = m_leitura.coluna(nome);
    if (c.linha != m_linha)
        return false;
    switch (c.valor) {
    case Coluna::Valor::Bytes:
        return acrescentaBytes(c.bytes.data(), c.bytes.size());
    case Coluna::Valor::Nulo:
        return true;
    case Coluna::Valor::Numero: {
        if (!c.bytes.isEmpty()) {
            // Read from digits alone: the whole number's text is its digits without leading zeros.
            QByteArrayView d = c.bytes;
            // One digit is kept: 000123 gives 123 and 000 gives 0.
            while (d.size() > 1 && d.front() == '0')
                d = d.sliced(1);
            return acrescentaBytes(d.data(), d.size());
        }
        char digitos[32];
        const QByteArrayView d = ConversoesRetorno::digitosInteiro(c.numero, digitos);
        return !d.isEmpty() && acrescentaBytes(d.data(), d.size());
    }
    case Coluna::Valor::Texto:
    case Coluna::Valor::Outro:
        break;
    }
    return false;
}

// Joins the parts in order, each after its separator. The separator goes in even when its part is
// null: 341, 1234, null, 56789 and 0 in the complete form give "341/1234-/56789-0".
void LinhaRetorno::campoTotal(std::initializer_list<std::pair<char, const char*>> partes)
{
    if (m_direta) {
        // The usual row holds the parts as the record's bytes and whole numbers: no text is made.
        m_totalUsado = 0;
        // The first part that fails ends this attempt; the text route below then starts again from
        // the first part, and the bytes gathered so far are not used.
        bool bytes = true;
        for (const auto& [separador, nome] : partes) {
            if (separador && !(bytes = acrescentaBytes(&separador, 1)))
                break;
            if (!(bytes = acrescentaBytes(nome)))
                break;
        }
        if (bytes) {
            // The buffer belongs to the row, so the bytes stay in place after this call returns.
            texto("CAMPO_TOTAL", QByteArrayView(m_total, m_totalUsado));
            return;
        }
    }
    QString t;
    t.reserve(64);
    for (const auto& [separador, nome] : partes) {
        if (separador)
            t += QLatin1Char(separador);
        acrescenta(t, nome);
    }
    texto("CAMPO_TOTAL", t);
}

void LinhaRetorno::campoTotalCompleto()
{
    campoTotal({{0, "BANCO"}, {'/', "AGENCIA"}, {'-', "DIGITO_AGENCIA"}, {'/', "CONTA_CORRENTE"}, {'-', "DIGITO_CONTA_CORRENTE"}});
}

void LinhaRetorno::campoTotalCurto()
{
    campoTotal({{0, "BANCO"}, {'/', "FORNECEDOR"}});
}

void LinhaRetorno::posta()
{
    if (m_direta)
        m_grade.AppendPlainRow(*m_direta);
    else
        m_grade.Post();
    // Set only once the grid has taken the row: if Post raises, the destructor still cancels it.
    m_postada = true;
}
