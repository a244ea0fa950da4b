/*
 * Exercises two paths of the boleto engine on rows it seeds itself and checks the results. The
 * first run generates boletos for three titles, the second of which belongs to a species that
 * needs a component not present, and then reads the database to see how far the run got. The
 * second prints the boletos of one invoice in preview mode and checks that the picture exists. A
 * failure of the first run is expected, so it is judged by what was stored and not by the
 * exception.
 */
#include "hostsim/DemoBoletoLaser.h"

#include "hostsim/DemoRemessas.h"
#include "hostsim/GeraBoletosCommand.h"
#include "hostsim/HostOptions.h"
#include "hostsim/ImprimeLaserCommand.h"
#include "hostsim/KorvaLibrary.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <sqlite3.h>

namespace DemoBoletoLaser {

namespace {

// Returns the first column of the first row as text. An SQL error, no row and NULL all give an
// empty string, so a caller cannot tell them apart.
QString texto(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    QString r;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
        && sqlite3_column_type(st, 0) != SQLITE_NULL)
        r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The text was copied into r above, because SQLite's pointer dies with the statement. When
    // preparing failed, st is still null and finalizing it does nothing.
    sqlite3_finalize(st);
    return r;
}

} // namespace

// Plain inserts without a check for existing rows, so the keys must be free when this is called.
// Client 501, representative 7, bank 341 and species 32 are used but not created here.
QStringList seed(sqlite3* db)
{
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, ID_CARTEIRA,
                          ESPECIE_BOLETO, ACEITE_COBRANCA, VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, UTILIZA_COBREBEMX)
                       VALUES (34, 'COBRANÇA POR COMPONENTE DE TERCEIROS', 'CO', 1, 'DM', 'N', 0, 0, 1))");
    execDemoSql(db, R"(INSERT INTO "KORVA_MAT.NOTA_SAIDA" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE,
                          DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_ROMANEIO, VALOR_TOTAL)
                       VALUES (9004, 5004, 1, 501, julianday('2025-03-12'), julianday('2025-03-12'), 0, 3100))");
    // Title 9212 alone has species 34, the one marked for the component; the others have 32. It
    // stands between 9211 and 9213 so that the run shows what happens before and after it. The two
    // titles of invoice 9004 add up to its total: 1550 + 1550 = 3100.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                          NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, CODIGO_BANCO,
                          DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, SEQUENCIAL_NOTA_SAIDA,
                          SITUACAO_APROVACAO)
                       VALUES (9211, 1, 1, '005010/1', 501, 7, 32, 341, julianday('2025-03-11'), julianday('2025-04-11'),
                               720, 2, 0.24, 0, NULL, 'A'),
                              (9212, 1, 1, '005010/2', 501, 7, 34, 341, julianday('2025-03-11'), julianday('2025-05-11'),
                               720, 2, 0.24, 0, NULL, 'A'),
                              (9213, 1, 1, '005010/3', 501, 7, 32, 341, julianday('2025-03-11'), julianday('2025-06-11'),
                               720, 2, 0.24, 0, NULL, 'A'),
                              (9214, 1, 1, '005004/1', 501, 7, 32, 341, julianday('2025-03-12'), julianday('2025-04-12'),
                               1550, 2, 0.52, 0, 9004, 'A'),
                              (9215, 1, 1, '005004/2', 501, 7, 32, 341, julianday('2025-03-12'), julianday('2025-05-12'),
                               1550, 2, 0.52, 0, 9004, 'A'))");
    // Links both titles to the invoice in the relation table as well, in addition to the invoice
    // key that each title row carries.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA)
                       VALUES (9214, 9004), (9215, 9004))");
    return {QStringLiteral("KORVA_FIN.TITULO_RECEBER: títulos 9211 a 9213 (o segundo pelo componente de boletos de "
                           "terceiros) e a nota 5004 com os títulos 9214 e 9215 para a impressão laser")};
}

// Needs the rows of seed. The second part runs whatever the first one gave, so one call reports on
// both.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    bool ok = true;
    HostOptions options;
    options.titulos = QStringLiteral("9211,9212,9213");
    options.dataBase = QStringLiteral("2025-03-20");
    options.justificativa = QStringLiteral("Demonstração");
    options.dir = pasta;
    out << "Geração de boletos dos títulos " << options.titulos << " (9212 pelo componente de terceiros):" << Qt::endl;
    try {
        executaGeracaoBoletos(db, library, options, out);
    } catch (const std::exception& e) {
        // Does not set ok to false: the run is meant to stop at title 9212. Whether it stopped in
        // the right place is checked below.
        out << "Falhou: " << QString::fromUtf8(e.what()) << Qt::endl;
    }
    // The counts stay text, since they are printed and compared as they are. A failed query gives
    // an empty string, which matches neither "1" nor "0" and so makes the check fail.
    const QString primeiro = texto(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.TITULO_RECEBER_BOLETO"
                                          WHERE SEQUENCIAL_TITULO_RECEBER = 9211)");
    const QString terceiro = texto(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.TITULO_RECEBER_BOLETO"
                                          WHERE SEQUENCIAL_TITULO_RECEBER = 9213)");
    // Empty both for NULL and for an empty column; either way no bank number was given to the
    // title.
    const QString numeroTerceiro = texto(db, R"(SELECT NUMERO_TITULO_BANCO FROM "KORVA_FIN.TITULO_RECEBER"
                                                WHERE SEQUENCIAL_TITULO_RECEBER = 9213)");
    out << "Título 9211: " << primeiro << " boleto(s) gravado(s); título 9213: " << terceiro
        << " boleto(s), nosso número " << (numeroTerceiro.isEmpty() ? QStringLiteral("nenhum") : numeroTerceiro)
        << Qt::endl;
    // Title 9211 comes before the stop and must have exactly one boleto. Title 9213 comes after it
    // and must have neither a boleto nor a bank number. With 1, 0 and an empty number the step
    // passes.
    if (primeiro != QLatin1String("1") || terceiro != QLatin1String("0") || !numeroTerceiro.isEmpty())
        ok = false;

    HostOptions laser;
    // This is the invoice's key, 9004, and not its printed number, 5004.
    laser.notas = QStringLiteral("9004");
    laser.visualiza = true;
    laser.dir = QDir(pasta).filePath(QStringLiteral("laser"));
    const QString png = QDir(pasta).filePath(QStringLiteral("laser-visualizacao.png"));
    // A picture left by an earlier run would make the check at the end pass on its own, so it is
    // removed first.
    QFile::remove(png);
    out << "Impressão laser da nota 5004 (visualização):" << Qt::endl;
    try {
        executaImpressaoLaser(db, library, laser, png, out);
    } catch (const std::exception& e) {
        // Unlike in the first part, an exception here is a failure of the step.
        out << "Falhou: " << QString::fromUtf8(e.what()) << Qt::endl;
        ok = false;
    }
    // The print may end without an exception and still leave no picture, so the file itself is
    // looked for.
    if (!QFile::exists(png))
        ok = false;
    return ok;
}

} // namespace DemoBoletoLaser
