/*
 * Reads a bank's return file through the window the library fills, then prints that window's state
 * as text. cmdRetorno checks the options and runs executaRetorno through executaComBiblioteca.
 * There the file name goes into Edit2 before the entry point is called, and the rows are taken
 * from Q_Retorno afterwards, even when the reading stops halfway.
 */
#include "hostsim/RetornoCommand.h"

#include "hostsim/ComandoBiblioteca.h"
#include "hostsim/HostOptions.h"
#include "hostsim/KorvaLibrary.h"
#include "hostsim/windows/ProcessarRetorno.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {
QString textoCampo(const Field& f)
{
    // A null becomes an empty cell, so the row keeps its number of tabs and the columns stay
    // aligned with the header.
    if (f.IsNull())
        return {};
    switch (f.DataType) {
    case FieldType::Date:
    case FieldType::DateTime:
        return f.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Currency: {
        const double v = f.AsFloat();
        // Whole values lose their decimals and others get two: 150.0 prints as 150 and 150.5 as
        // 150.50.
        return std::floor(v) == v ? QString::number(static_cast<qint64>(v)) : QString::number(v, 'f', 2);
    }
    default:
        return f.AsString();
    }
}
} // namespace

int executaRetorno(sqlite3* db, KorvaLibrary& library, const QString& banco, const QString& arquivo, QTextStream& out)
{
    Database hostDb;
    hostDb.AdoptHandle(db);
    int linhas = 0;
    try {
        ProcessarRetorno janela(&hostDb);
        janela.Edit2->setText(arquivo);
        TF_Processar_Retorno* variavel = &janela;
        Query& q = *janela.Q_Retorno;
        // Shared by the normal and the failing path. First() rewinds the query, because the
        // reading may leave it on another row, and linhas counts the rows as they are printed.
        const auto imprimeGrade = [&] {
            QStringList cabecalho;
            for (int c = 0; c < q.FieldCount(); ++c)
                cabecalho << q.Fields(c).FieldName;
            out << cabecalho.join(QLatin1Char('\t')) << Qt::endl;
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList linha;
                for (int c = 0; c < q.FieldCount(); ++c)
                    linha << textoCampo(q.Fields(c));
                out << linha.join(QLatin1Char('\t')) << Qt::endl;
                ++linhas;
            }
        };
        try {
            library.ProcessaRetorno(banco, &variavel);
        } catch (...) {
            // A reading that stops keeps the rows it appended, as the host's window shows them:
            // print them before the message.
            if (q.Active())
                imprimeGrade();
            // Goes on to the outer handler, which releases the connection before the error reaches
            // the caller.
            throw;
        }
        imprimeGrade();
        out << "Modo: " << janela.ModoRetorno << Qt::endl;
        out << "Legenda: " << janela.Label8->text() << Qt::endl;
        out << "Processa Retorno: " << (janela.b_processa->isEnabled() ? "habilitado" : "desabilitado") << Qt::endl;
    } catch (...) {
        // The window was local to the try block, so it is already destroyed when the handle is
        // released here.
        hostDb.ReleaseHandle();
        throw;
    }
    hostDb.ReleaseHandle();
    return linhas;
}

int cmdRetorno(const QStringList& args, const HostOptions& options)
{
    if (args.size() < 2 || options.banco.isEmpty() || options.arquivo.isEmpty())
        throw std::runtime_error("uso: korva-host retorno BANCO --banco NOME --arquivo ARQUIVO");
    return executaComBiblioteca(args[1], options, [&](sqlite3* db, KorvaLibrary& library, QTextStream& out) {
        executaRetorno(db, library, options.banco, options.arquivo, out);
        // The row count is dropped: a file without rows also ends with 0, and failures arrive as
        // exceptions.
        return 0;
    });
}
