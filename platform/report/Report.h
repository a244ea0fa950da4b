// A banded report: page setup, its bands and the dataset that drives the detail band.
// Prepare lays it out into pages; the outputs work on the prepared document.
#pragma once

#include "platform/report/ReportBand.h"
#include "platform/report/ReportDocument.h"

#include <QFont>
#include <QPageSize>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

class DataSet;
class QPrinter;

class Report
{
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString Name;
    /// The document's title (PDF title, printer job name, ReportSysData::ReportTitle).
    QString Title;

    /// Paper in millimetres, given upright; Orientation turns it.
    QSizeF PaperSize{210.0, 297.0};
    PageOrientation Orientation = PageOrientation::Portrait;
    double TopMargin = 10;
    double BottomMargin = 10;
    double LeftMargin = 10;
    double RightMargin = 10;
    /// The font that new text items start with.
    QFont Font;

    /// Drives the detail band and the groups; opened by Prepare when closed. Without one the
    /// detail band prints once.
    ::DataSet* DataSet = nullptr;
    /// With an empty dataset: false prints no page at all.
    bool PrintIfEmpty = true;
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    /// Lays a page out in 1/n of its height and prints it n times down the sheet (receipt copies).
    int CopiesPerPage = 1;
    /// Runs first; clearing PrintReport prepares an empty document.
    std::function<void(Report& report, bool& PrintReport)> BeforePrint;

    void setPaperSize(QPageSize::PageSizeId id);
    /// Page size as printed, orientation applied.
    QSizeF pageSize() const;
    double bandWidth() const;

    // --- bands, owned by the report ----------------------------------------------------------
    /// Title, PageHeader, ColumnHeader, Detail, Summary or PageFooter (one of each kind).
    ReportBand* addBand(BandType type, double height, const QString& name = {});
    /// Groups nest in the order they are added: the first is the outermost.
    ReportBand* addGroupHeader(double height, const QString& groupField, const QString& name = {});
    ReportBand* addGroupFooter(ReportBand* groupHeader, double height, const QString& name = {});
    ReportBand* addChild(ReportBand* parent, double height, const QString& name = {});
    /// dataSet may be null: the band then prints once per printing of master.
    ReportBand* addSubDetail(ReportBand* master, ::DataSet* dataSet, double height, const QString& name = {});
    ReportBand* addSubDetailHeader(ReportBand* subDetail, double height, const QString& name = {});
    ReportBand* addSubDetailFooter(ReportBand* subDetail, double height, const QString& name = {});

    const std::vector<std::unique_ptr<ReportBand>>& bands() const { return m_bands; }
    ReportBand* band(const QString& name) const;
    /// The first band of that kind.
    ReportBand* band(BandType type) const;
    /// The group headers, outermost first.
    std::vector<ReportBand*> groupHeaders() const;
    /// Sub-details printed after master, in the order they were added.
    std::vector<ReportBand*> subDetailsOf(const ReportBand* master) const;
    ReportItem* findItem(const QString& name) const;

    // --- output ------------------------------------------------------------------------------
    /// Lays the report out; runs every BeforePrint and moves the datasets.
    ReportDocument Prepare();
    void Print(QPrinter& printer);
    /// Raises KorvaError when the file cannot be written.
    void ExportToPdf(const QString& path);

private:
    ReportBand* create(BandType type, double height, const QString& name);

    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::vector<ReportBand*> m_ownedByOthers;
};
