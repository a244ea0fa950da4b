// Lays a report out into pages: runs the bands over the dataset, breaks pages when a band does
// not fit, repeats page headers and footers, and keeps groups and running totals.
#pragma once

#include "platform/report/ReportContext.h"
#include "platform/report/ReportDocument.h"

#include <QVariant>

#include <vector>

class Report;
class ReportBand;
class ReportSum;

class ReportEngine
{
public:
    explicit ReportEngine(Report& report);
    ReportDocument run();

private:
    /// Where a kept-together group started, to lay it out again on a new page.
    struct GroupStart
    {
        size_t level = 0;
        int recNo = 0;
        size_t pages = 0;
        size_t items = 0;
        bool pageHadBody = false;
        double y = 0;
        double bodyTop = 0;
        int recordNumber = 0;
        std::vector<double> sums;
        std::vector<QVariant> previous;
        bool first = true;
    };

    void runRows();
    GroupStart groupStart(size_t level, const std::vector<QVariant>& previous, bool first) const;
    /// Drops everything laid out since start and puts the dataset and the totals back.
    void undoTo(const GroupStart& start);
    std::vector<QVariant> groupKeys() const;

    void startPage();
    void finishPage(bool last);
    /// The band with its children, then its sub-details.
    bool printBand(ReportBand& band);
    /// BeforePrint, page break when needed, the band and its children.
    bool printOwnBand(ReportBand& band);
    /// A band at a fixed place (page header and footer): no page break, children follow it.
    void printFixed(ReportBand& band, double y);
    void printSubDetails(ReportBand& master);
    double stretchedHeight(ReportBand& band);
    void placeBand(ReportBand& band, double height);
    void setBandContext(const ReportBand& band, double y);
    void finishDocument();

    Report& m_report;
    ReportDocument m_doc;
    ReportContext m_ctx;
    std::vector<ReportSum*> m_sums;
    std::vector<ReportBand*> m_groups;
    ReportBand* m_detail = nullptr;

    double m_frameTop = 0;
    double m_frameHeight = 0;
    /// Lowest y a band may reach: above the page footer.
    double m_limit = 0;
    double m_y = 0;
    /// Where the body starts on the current page, under its headers.
    double m_bodyTop = 0;
};
