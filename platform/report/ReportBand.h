// A horizontal strip of a report page with its items; its kind decides when it prints.
#pragma once

#include "platform/report/ReportImage.h"
#include "platform/report/ReportShape.h"
#include "platform/report/ReportSysData.h"
#include "platform/report/ReportTypes.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class DataSet;
class Report;
class ReportDBText;
class ReportLabel;
class ReportMemo;
class ReportSum;

class ReportBand
{
public:
    ReportBand(Report& report, BandType type, double height, QString name);
    ~ReportBand();
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    QString Name;
    /// Millimetres; items that stretch make the printed band taller.
    double Height = 0;
    /// A disabled band does not print, nor do its children (its sub-details still do).
    bool Enabled = true;
    /// Background; invalid means none.
    QColor Color;
    ReportFrame Frame;
    /// Starts a new page unless the page holds nothing but its headers yet.
    bool ForceNewPage = false;
    /// Moves to a new page together with its children when they do not fit together.
    bool KeepTogether = false;
    /// Group headers: a group that would run over onto the next page starts on a new page instead,
    /// with its rows, sub-details and footer (a group taller than a page still breaks). The group is
    /// then laid out again: its bands' BeforePrint and AfterPrint run a second time.
    bool KeepGroupTogether = false;
    /// Runs before each printing; clearing PrintBand skips this printing and the children's.
    std::function<void(ReportBand& band, bool& PrintBand)> BeforePrint;
    std::function<void(ReportBand& band)> AfterPrint;

    // Group headers: the group starts again whenever the key of the current row changes.
    /// A field of the report's dataset.
    QString GroupField;
    /// Used instead of GroupField when set.
    std::function<QVariant()> GroupExpression;
    /// The group's footer, or a sub-detail's footer.
    ReportBand* FooterBand = nullptr;

    // Sub-details: one printing per row of DataSet each time Master comes to print, also when
    // Master itself is disabled or skipped (once when DataSet is null).
    ::DataSet* DataSet = nullptr;
    ReportBand* Master = nullptr;
    ReportBand* HeaderBand = nullptr;
    /// Prints header and footer even when DataSet has no row.
    bool PrintIfEmpty = false;

    BandType type() const { return m_type; }
    Report& report() const { return m_report; }
    ReportBand* parentBand() const { return m_parent; }
    const std::vector<ReportBand*>& children() const { return m_children; }
    /// A band printed right after this one (see Report::addChild).
    ReportBand* addChild(double height, const QString& name = {});
    /// The band's width: the page width between the margins.
    double width() const;

    // --- items, in drawing order; text items start with the report's font -------------------
    const std::vector<std::unique_ptr<ReportItem>>& items() const { return m_items; }
    ReportItem* findItem(const QString& name) const;
    template <class T>
    T* add(std::unique_ptr<T> item)
    {
        T* raw = item.get();
        adopt(std::move(item));
        return raw;
    }
    /// Destroys the item.
    void removeItem(ReportItem* item);

    ReportLabel* addLabel(double left, double top, double width, double height, const QString& caption,
                          const QString& name = {});
    ReportDBText* addDBText(double left, double top, double width, double height, ::DataSet* dataSet,
                            const QString& field, const QString& name = {});
    ReportDBText* addExpression(double left, double top, double width, double height,
                                std::function<QString()> expression, const QString& name = {});
    ReportMemo* addMemo(double left, double top, double width, double height, const QStringList& lines,
                        const QString& name = {});
    ReportSysData* addSysData(ReportSysData::Kind kind, double left, double top, double width, double height,
                              const QString& text = {}, const QString& name = {});
    ReportSum* addSum(double left, double top, double width, double height, ::DataSet* dataSet,
                      const QString& field, const QString& name = {});
    ReportShape* addShape(ReportShape::Kind shape, double left, double top, double width, double height,
                          const QString& name = {});
    /// A horizontal line from x1 to x2 at y.
    ReportShape* addHLine(double x1, double x2, double y, const QString& name = {});
    ReportImage* addImage(double left, double top, double width, double height, const QImage& picture,
                          const QString& name = {});

private:
    friend class Report;
    void adopt(std::unique_ptr<ReportItem> item);

    Report& m_report;
    BandType m_type;
    ReportBand* m_parent = nullptr;
    std::vector<ReportBand*> m_children;
    std::vector<std::unique_ptr<ReportItem>> m_items;
};
