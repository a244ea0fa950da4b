// The collection files a beneficiary exchanges with its bank: the remittance written from the
// titles and the return read into them. The record layouts belong to the bank's rule class.
#pragma once

#include "boleto/BoletoEnums.h"
#include "collection/TkqTituloList.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class TkqCobranca : public QObject
{
public:
    explicit TkqCobranca(QObject* AOwner = nullptr);

    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo; // invalid: not given
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TkqTituloList Titulos;

    /// Writes the remittance of the titles to NomeArquivo (lines ended by CR LF, ANSI), only when
    /// the bank's writer finished and returned true; the result is the writer's. Throws
    /// KorvaError for an empty list, a bank without a class or without a writer, and passes the
    /// writer's errors on (no file is written then).
    bool GerarRemessa();
    /// Reads the return file NomeArquivo into the titles (cleared first). False for a file of two
    /// lines or fewer; throws KorvaError for a missing file, a file that is no collection return
    /// and a bank without a reader. A line the bank's reader cannot read raises its error with
    /// the line's number; the titles read before it stay.
    bool LerRetorno();
    /// The plain-text report of the file and of every title.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }
};
