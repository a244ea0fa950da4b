/*
 * Prints the demo's electronic payment items to a PDF without opening a browse window. A query
 * joins item, title and payment modality, a grid is set up in memory over it, and the framework's
 * listing report builds itself from that grid. The order matters: the query is open and its fields
 * formatted before the grid is connected, and the grid is complete before the report is created.
 * The outcome is one line in out and the returned bool.
 */
#include "hostsim/DemoListagem.h"

#include "framework/reports/TF_Listagem.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/ReportLabel.h"
#include "platform/ui/DBGrid.h"

#include <QFileInfo>
#include <QTextStream>

#include <exception>

namespace {
// The joins are inner, so an item without a title or a modality row is left out. The amount comes
// from the modality, not from the title. A tax has a taxpayer instead of a favoured party, so NVL
// falls back to that name when the first is null.
constexpr auto kSqlItens =
    "SELECT I.SEQUENCIAL_PAGAMENTO, I.SEQUENCIAL_ITEM_PAGAMENTO, T.NUMERO_TITULO, M.MODALIDADE_PAGAMENTO, "
    "NVL(M.RAZAO_SOCIAL_FAVORECIDO, M.NOME_CONTRIBUINTE) FAVORECIDO, T.DATA_VENCIMENTO, M.VALOR "
    "FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.TITULO_PAGAR_MODALIDADE M "
    "WHERE T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR "
    "AND M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE "
    "ORDER BY I.SEQUENCIAL_PAGAMENTO, I.SEQUENCIAL_ITEM_PAGAMENTO";
} // namespace

bool imprimeListagemDemo(sqlite3* db, QTextStream& out, const QString& pdfPath)
{
    try {
        Database database;
        database.AdoptHandle(db);
        Query itens(&database);
        itens.SQL.setText(QString::fromLatin1(kSqlItens));
        itens.Open();
        itens.FieldByName(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("#,##0.00");
        itens.FieldByName(QStringLiteral("DATA_VENCIMENTO")).DisplayFormat = QStringLiteral("dd/mm/yyyy");
        DataSource fonte(&itens);

        // The grid a browse window would show; the listing takes its visible columns.
        DBGrid grade;
        grade.addColumns({
            // Codes read left, like the titles, so they do not run into the next column.
            {.field = QStringLiteral("SEQUENCIAL_PAGAMENTO"), .caption = QStringLiteral("Pagamento"), .width = 85,
             .alignment = Qt::AlignLeft},
            {.field = QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO"), .caption = QStringLiteral("Item"), .width = 55,
             .alignment = Qt::AlignLeft},
            {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 60},
            {.field = QStringLiteral("MODALIDADE_PAGAMENTO"), .caption = QStringLiteral("Modalidade"), .width = 90},
            {.field = QStringLiteral("FAVORECIDO"), .caption = QStringLiteral("Favorecido"), .width = 230},
            {.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Vencimento"), .width = 90},
            {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 80},
        });
        grade.setDataSource(&fonte);

        TF_Listagem listagem;
        // korva-host has no company session of its own: the listing prints without a logo.
        listagem.FonteLogotipo = [] { return std::nullopt; };
        // The report takes its columns from the grid, so columns and data source must be set by
        // now.
        listagem.CriaRelatorio(&grade);
        listagem.QRLabel1->Caption = QStringLiteral("Itens de Pagamento Eletrônico");
        listagem.ExportToPdf(pdfPath);
        database.ReleaseHandle();
        out << "Listagem gravada: " << QFileInfo(pdfPath).absoluteFilePath() << Qt::endl;
        return true;
    } catch (const std::exception& e) {
        // A step that throws ends here: the caller gets false and the reason, not the exception.
        out << "Listagem não gerada: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
}
