// One row of the host's result grid while a reader fills it. Writing follows the grid's column
// rules: a text is cut to its column's width, a number column written with text takes the text's
// number (a text that is not one stops the reading, naming the line and the columns), and an
// empty text leaves the column empty. A row not posted is cancelled when the writer goes.
#pragma once

#include "returns/RegistroRetorno.h"

#include <QDate>
#include <QString>

class Field;
class LeituraRetorno;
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
    Field& coluna(const char* nome) const;
    /// textoDe(nome) added to destino.
    void acrescenta(QString& destino, const char* nome) const;

    LeituraRetorno& m_leitura;
    Query& m_grade;
    const RegistroRetorno& m_registro;
    bool m_postada = false;
};
