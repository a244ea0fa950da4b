/*
 * Reorders a grid by rewriting the ORDER BY of its query and reopening it. OrdenaPorColuna works
 * on text alone: it splits the statement into nodes, cuts off the outer order and appends a new
 * one. CliqueTituloGrid saves text and parameters beforehand, so it can refill the parameters
 * after each text change and return to the old statement on failure.
 */
#include "framework/search/CliqueTituloGrid.h"

#include "framework/search/HourglassCursor.h"
#include "framework/search/SearchFilter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/SqlNode.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");

QString normalized(const QString& text)
{
    return text.simplified().toUpper();
}

// Renders the half-open range from..to; the node at to is left out.
QString rendered(const SqlNodes& nodes, size_t from, size_t to)
{
    return SqlNodeTree::render(SqlNodes(nodes.begin() + static_cast<std::ptrdiff_t>(from),
                                        nodes.begin() + static_cast<std::ptrdiff_t>(to)));
}

// Values are matched by name, and a saved parameter the current statement does not have is
// skipped.
void restoreParams(ParamList& params, const ParamList& saved)
{
    for (int i = 0; i < saved.Count(); ++i)
        if (Param* p = params.FindParam(saved.Items(i).Name))
            *p = saved.Items(i);
}

} // namespace

QString OrdenaPorColuna(const QString& sql, const QString& coluna)
{
    // The statement's own ORDER BY stands at the top level of the node tree; sub-queries are groups.
    const SqlNodes nodes = SqlNodeTree::parse(sql);
    size_t orderAt = nodes.size();
    size_t byAt = nodes.size();
    // The loop runs to the end, so the last top-level ORDER BY counts. ORDER must be followed by
    // BY as the next node that SqlNodeTree::next reports; the word alone is passed over.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].isWord(u"ORDER"))
            continue;
        const size_t j = SqlNodeTree::next(nodes, i + 1);
        if (j < nodes.size() && nodes[j].isWord(u"BY")) {
            orderAt = i;
            byAt = j;
        }
    }
    const QString head = orderAt < nodes.size() ? rendered(nodes, 0, orderAt) : sql;
    const QString oldOrder = byAt < nodes.size() ? rendered(nodes, byAt + 1, nodes.size()).trimmed() : QString();

    const QString name = SearchFilters::quoted(coluna);
    // The line break keeps a trailing line comment of the statement from swallowing the order.
    QString ordered = head;
    while (!ordered.isEmpty() && ordered.back().isSpace())
        ordered.chop(1);
    if (oldOrder == name)
        return ordered;
    // The ascending order is recognised by its full text including the comment, ignoring case and
    // spacing. A handwritten "ASC" without that comment does not match, so the first click on it
    // still gives ascending and the second descending.
    const bool ascending = normalized(oldOrder) == normalized(name + kAscending);
    return ordered + QStringLiteral("\n order by ") + name + (ascending ? kDescending : kAscending);
}

void CliqueTituloGrid(DBGrid& grid, const GridColumn* coluna)
{
    HourglassCursor hourglass;
    auto* query = dynamic_cast<Query*>(grid.DataSource() ? grid.DataSource()->DataSet() : nullptr);
    if (!query || !coluna)
        return;
    // Copied before setText, because new statement text makes the query read its parameters again.
    const ParamList saved = query->Params;
    const QString old = query->SQL.Text();
    try {
        query->SQL.setText(OrdenaPorColuna(old, coluna->FieldName()));
        restoreParams(query->Params, saved);
        query->Close();
        query->Open();
    } catch (...) {
        MessageDlg(QStringLiteral("Erro no filtro!"), DialogKind::Error, {DialogButton::Ok});
        query->SQL.setText(old);
        restoreParams(query->Params, saved);
        // This reopening is outside the try, so an error from it goes to the caller.
        query->Open();
    }
}
