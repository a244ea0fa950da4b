// One row of the host's result grid while a reader fills it. Writing follows the grid's column
// rules: a text is cut to its column's width, a number column written with text takes the text's
// number (a text that is not one stops the reading, naming the line and the columns), and an
// empty text leaves the column empty. A row not posted is cancelled when the writer goes.
#pragma once

#include "returns/LeituraRetorno.h"
#include "returns/RegistroRetorno.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <utility>

class Field;
class Query;

class LinhaRetorno
{
public:
    /// Appends the row to the grid (rows keep the order of the file). Column names are literals or
    /// static table texts (their addresses are remembered).
    LinhaRetorno(LeituraRetorno& leitura, const RegistroRetorno& registro);
    ~LinhaRetorno();
    LinhaRetorno(const LinhaRetorno&) = delete;
    LinhaRetorno& operator=(const LinhaRetorno&) = delete;

    /// The record's field at p (trimmed).
    void campo(const char* coluna, Posicao p);
    /// A text not taken from one place of the record.
    void texto(const char* coluna, const QString& valor, Posicao origem = {});
    /// The same given as Latin-1 bytes that stay valid while the row is written.
    void texto(const char* coluna, QByteArrayView latin1, Posicao origem = {});
    void numero(const char* coluna, double valor);
    /// An empty column.
    void vazio(const char* coluna);
    void data(const char* coluna, const QDate& valor);

    /// BANCO/AGENCIA-DIGITO_AGENCIA/CONTA_CORRENTE-DIGITO_CONTA_CORRENTE, as the row holds them.
    void campoTotalCompleto();
    /// BANCO/FORNECEDOR.
    void campoTotalCurto();
    /// A column's value as the row holds it, as text (numbers as plain whole numbers).
    QString textoDe(const char* coluna) const;

    void posta();

private:
    using Coluna = LeituraRetorno::Coluna;
    /// The column, its value marked as this row's: an unknown one until the write says what it is.
    Coluna& escreve(const char* nome);
    /// A number written to a numeric column; digitos, the record's digits it was read from, if so.
    void numeroEm(Coluna& c, double valor, QByteArrayView digitos = {})
    {
        if (!m_direta)
            return numeroEditado(c, valor, digitos);
        // Nothing of the grid runs per field: the column's type says what is stored.
        m_direta->setNumber(*c.campo, valor);
        if (c.guardaNumero) {
            c.valor = Coluna::Valor::Numero;
            c.numero = valor;
            c.bytes = digitos;
        }
    }
    /// The same written through the grid's field.
    void numeroEditado(Coluna& c, double valor, QByteArrayView digitos);
    /// A non-empty text (cut to its width) written to a text column of a row the grid takes
    /// without editing.
    void textoDireto(Coluna& c, QByteArrayView latin1)
    {
        const QByteArrayView cortado = c.tamanho > 0 && latin1.size() > c.tamanho ? latin1.first(c.tamanho) : latin1;
        m_direta->setText(*c.campo, cortado);
        c.valor = Coluna::Valor::Bytes;
        c.bytes = cortado;
    }
    /// A text written to a text column (cut to its width), or to a numeric one as its number.
    void textoEm(Coluna& c, const char* nome, const QString& valor, Posicao origem);
    /// The same for Latin-1 bytes, written into a row the grid takes without editing.
    void bytesEm(Coluna& c, const char* nome, QByteArrayView valor, Posicao origem);
    /// textoDe(nome) added to destino.
    void acrescenta(QString& destino, const char* nome) const;
    /// The same as Latin-1 bytes added to CAMPO_TOTAL's, for a row the grid takes without editing;
    /// false when the column holds anything but the record's bytes, a whole number or nothing, or
    /// the bytes would not fit (the bytes are then unusable).
    bool acrescentaBytes(const char* nome);
    bool acrescentaBytes(const char* dados, qsizetype tamanho);
    /// CAMPO_TOTAL from the columns named, with the separator before each but the first.
    void campoTotal(std::initializer_list<std::pair<char, const char*>> partes);
    /// The field's value in the row being written, as the row holds it.
    QVariant guardado(const Field& f) const;

    LeituraRetorno& m_leitura;
    Query& m_grade;
    const RegistroRetorno& m_registro;
    const quint64 m_linha;
    /// The row's values when the grid takes it without editing; null when it is edited in the grid.
    PlainRow* const m_direta;
    /// CAMPO_TOTAL's bytes, kept while the row is written.
    char m_total[96];
    qsizetype m_totalUsado = 0;
    bool m_postada = false;
};
