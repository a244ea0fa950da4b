/*
 * Shows the rows of the inconsistency table in a read-only grid and prints them as an A4 report,
 * both fed by one query that the window owns. The constructor builds the grid, the print button
 * and the report, and then FormCreate works out the company and period texts. Printing copies
 * those texts into the header labels through the report's BeforePrint callback. The query gets its
 * statement here, but no method of the class opens it.
 */
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"

#include "framework/FormToolBar.h"
#include "framework/routines/Empresa.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSysData.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QPointer>
#include <QPrinter>
#include <QVBoxLayout>

namespace {
// I.* keeps the full DESCRICAO_ERRO for the report, while DESCRICAO carries its first 250
// characters for the grid.
constexpr auto kSqlInconsistencia = R"(SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO
  FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO I
 ORDER BY I.DATA, I.ESPECIE)";

// The QPointer doesn't own the window and turns null by itself when the window is destroyed, so
// callers must test the result before use.
QPointer<TF_ProcessarContabilizacaoInconsistencia>& theWindow()
{
    static QPointer<TF_ProcessarContabilizacaoInconsistencia> window;
    return window;
}

// One table drives both the header captions and the detail values, so the two stay aligned.
// Columns leave a gap of 1 mm: the first ends at 0 + 16 = 16 and the next starts at 17. The last
// ends at 111 + 79 = 190, the full printable width of 210 - 2 * 10.
struct ReportColumn
{
    const char* caption;
    const char* field;
    double left;
    double width;
};

// Millimetres on an A4 page with 10 mm margins.
constexpr ReportColumn kReportColumns[] = {
    {.caption = "Empresa", .field = "CODIGO_EMPRESA", .left = 0, .width = 16},
    {.caption = "Data", .field = "DATA", .left = 17, .width = 20},
    {.caption = "Chave", .field = "CHAVE", .left = 38, .width = 20},
    {.caption = "Espécie", .field = "ESPECIE", .left = 59, .width = 25},
    {.caption = "Documento", .field = "DOCUMENTO", .left = 85, .width = 25},
    {.caption = "Descrição", .field = "DESCRICAO_ERRO", .left = 111, .width = 79},
};
} // namespace

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia()
{
    return theWindow();
}

void setF_ProcessarContabilizacaoInconsistencia(TF_ProcessarContabilizacaoInconsistencia* window)
{
    theWindow() = window;
}

// The base constructor has already created ToolBar1 and run its own FormCreate; the FormCreate
// called here is this class's version, which hides that one.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    CreateControls();
    FormCreate();
}

// Defaulted here rather than in the header because the unique_ptr members need the complete Query
// and Report types to delete them. Members are destroyed in reverse order of declaration, so the
// report goes before the query it points to.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::CreateControls()
{
    setCaption(QStringLiteral("Inconsistências Contábeis"));
    resize(760, 420);

    m_inconsistencia = std::make_unique<Query>(&DataBase());
    Q_Inconsistencia = m_inconsistencia.get();
    Q_Inconsistencia->SQL.setText(QString::fromUtf8(kSqlInconsistencia));
    DS_Inconsistencia = new DataSource(Q_Inconsistencia, this);

    cxGrid1 = new DBGrid(this);
    cxGrid1->setReadOnly(true);
    cxGrid1->addColumns({
        {.field = QStringLiteral("CODIGO_EMPRESA"), .caption = QStringLiteral("Empresa"), .width = 60,
         .footer = GridSummary::Count, .footerFormat = QStringLiteral("Total:,0")},
        {.field = QStringLiteral("DATA"), .caption = QStringLiteral("Data"), .width = 80,
         .displayFormat = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("CHAVE"), .caption = QStringLiteral("Chave"), .width = 70},
        {.field = QStringLiteral("ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 90},
        {.field = QStringLiteral("DOCUMENTO"), .caption = QStringLiteral("Documento"), .width = 90},
        {.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Descrição"), .width = 340},
    });
    cxGrid1->setShowFooter(true);
    cxGrid1->setDataSource(DS_Inconsistencia);
    ClientLayout()->addWidget(cxGrid1, 1);

    B_Imprime = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"));
    connect(B_Imprime, &SpeedButton::clicked, this,
            guarded(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick));
    // Must follow the creation of Q_Inconsistencia, because the report and its detail fields take
    // that pointer as it is now.
    CreateReport();
}

void TF_ProcessarContabilizacaoInconsistencia::CreateReport()
{
    m_relatorio = std::make_unique<Report>();
    Relatorio = m_relatorio.get();
    Relatorio->Name = QStringLiteral("Relatorio");
    Relatorio->setPaperSize(QPageSize::A4);
    Relatorio->DataSet = Q_Inconsistencia;
    // Capturing this is sound because the window owns the report, so the callback cannot outlive
    // it.
    Relatorio->BeforePrint = [this](Report&, bool&) { RelatorioBeforePrint(); };

    ReportBand* header = Relatorio->addBand(BandType::PageHeader, 32);
    ReportLabel* title = header->addLabel(0, 0, 190, 7, QStringLiteral("Relação Inconsistências Contabilização"));
    title->Font.setPointSize(12);
    title->Font.setBold(true);
    title->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    header->addLabel(0, 10, 20, 5, QStringLiteral("Empresa:"));
    // Created empty and kept in a member, like pplbPeriodo below, since its text is filled in only
    // when printing starts.
    pplbEmpresa = header->addLabel(21, 10, 169, 5, {}, QStringLiteral("pplbEmpresa"));
    header->addLabel(0, 16, 20, 5, QStringLiteral("Período:"));
    pplbPeriodo = header->addLabel(21, 16, 169, 5, {}, QStringLiteral("pplbPeriodo"));
    for (const ReportColumn& c : kReportColumns) {
        ReportLabel* head = header->addLabel(c.left, 25, c.width, 5, QString::fromUtf8(c.caption));
        head->Font.setBold(true);
    }
    header->addHLine(0, 190, 31);

    ReportBand* detail = Relatorio->addBand(BandType::Detail, 5);
    for (const ReportColumn& c : kReportColumns) {
        ReportDBText* value = detail->addDBText(c.left, 0, c.width, 5, Q_Inconsistencia, QString::fromUtf8(c.field));
        if (QLatin1String(c.field) == QLatin1String("DATA"))
            value->Mask = QStringLiteral("dd/mm/yyyy");
        // The report prints the full error text, which can exceed one 79 mm line, so this field
        // wraps and grows beyond its initial height of 5 mm.
        if (QLatin1String(c.field) == QLatin1String("DESCRICAO_ERRO")) {
            value->WordWrap = true;
            value->AutoStretch = true;
        }
    }

    ReportBand* footer = Relatorio->addBand(BandType::PageFooter, 8);
    footer->addHLine(0, 190, 0);
    footer->addLabel(0, 2, 80, 5, QStringLiteral("Korva - Sistemas Corporativos - RB"));
    footer->addSysData(ReportSysData::Date, 95, 2, 50, 5, QStringLiteral("Emissão: "));
    footer->addSysData(ReportSysData::PageNumber, 160, 2, 30, 5, QStringLiteral("Pag.: "));
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresaPorCodigo(EmpresaAtual().toDouble());
    // Both ends of the period are the same server day, so 5 March 2024 gives "05/03/2024 a
    // 05/03/2024" under a day/month/year short format. The text is fixed at creation: a window
    // left open past midnight still prints the earlier day.
    const QString hoje = DataHoraServidor().date().toString(FormatSettings::qtShortDateFormat());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer;
    Relatorio->Print(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // The texts are copied on each print, so a change to the public strings made before printing
    // reaches the header.
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

// Reads the cells through the grid, so each line follows the grid's columns and holds the
// shortened DESCRICAO rather than the full text. With no rows the result is the caption alone,
// without a line break.
QString TF_ProcessarContabilizacaoInconsistencia::TextoInconsistencias() const
{
    QStringList lines{Caption()};
    for (int row = 0; row < cxGrid1->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < cxGrid1->ColumnCount(); ++column)
            cells << cxGrid1->cellText(row, column);
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines.join(QLatin1Char('\n'));
}
