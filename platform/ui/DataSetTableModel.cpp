/*
 * Presents a dataset to Qt views as a table whose columns are configured through GridColumnSpec.
 * The source's signals lead to sourceChanged, which swaps the observed dataset, while the
 * dataset's own events reach dataSetEvent and become repaints or a reset. dataSet() is the gate
 * for reads: it gives null unless the source is enabled and the dataset active, and the table is
 * then empty. Cells are read by row number without moving the dataset, but writeCell must first
 * make the row current. Footer totals are computed on demand and kept until invalidateFooters.
 */
#include "platform/ui/DataSetTableModel.h"

#include "platform/core/Errors.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/BrazilianNumber.h"
#include "platform/ui/ExceptionGuard.h"

#include <algorithm>
#include <cmath>


namespace {
bool isNumber(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency;
}

bool isDate(FieldType t)
{
    return t == FieldType::Date || t == FieldType::DateTime;
}

// Null counts as unchecked. Fields other than Boolean compare text without regard to case, so "s"
// matches a valueChecked of "S".
bool isChecked(const Field& field, const QVariant& value, const GridColumnSpec& spec)
{
    if (value.isNull())
        return false;
    if (field.DataType == FieldType::Boolean)
        return value.toBool();
    return value.toString().compare(spec.valueChecked, Qt::CaseInsensitive) == 0;
}
} // namespace

DataSetTableModel::DataSetTableModel(QObject* parent) : QAbstractTableModel(parent)
{
}

DataSetTableModel::~DataSetTableModel()
{
    // Unregisters from the dataset, which would otherwise keep a pointer to a destroyed observer.
    observe(nullptr);
}

void DataSetTableModel::setDataSource(::DataSource* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        // The source tells of dataset swaps and of being enabled again; the dataset itself tells
        // the rest, telling a scroll apart from new data (which the footers must not recompute for).
        connect(m_source, &::DataSource::dataChanged, this, &DataSetTableModel::sourceChanged);
        connect(m_source, &QObject::destroyed, this, &DataSetTableModel::sourceChanged);
    }
    sourceChanged();
}

void DataSetTableModel::sourceChanged()
{
    ::DataSet* ds = m_source ? m_source->DataSet() : nullptr;
    const bool enabled = m_source && m_source->Enabled();
    // Without a new dataset or enabled state there is nothing to do here; changes of data arrive
    // through dataSetEvent.
    if (ds == m_observed && enabled == m_sourceEnabled)
        return;
    observe(ds);
    m_sourceEnabled = enabled;
    reset();
}

// Leaves the old dataset before joining the new one, so the model is registered with at most one
// at a time.
void DataSetTableModel::observe(::DataSet* dataSet)
{
    if (m_observed)
        m_observed->removeObserver(this);
    m_observed = dataSet;
    if (m_observed)
        m_observed->addObserver(this);
}

::DataSet* DataSetTableModel::dataSet() const
{
    if (!m_source || !m_source->Enabled() || !m_observed || !m_observed->Active())
        return nullptr;
    return m_observed;
}

// m_rows changes only between begin and end, so views never see a count they were not told of. The
// current row is announced even if unchanged, because a model reset makes views drop their current
// index.
void DataSetTableModel::reset()
{
    beginResetModel();
    const ::DataSet* ds = dataSet();
    m_rows = ds ? ds->RecordCount() : 0;
    endResetModel();
    invalidateFooters();
    m_lastCurrent = currentRow();
    emit currentRowChanged(m_lastCurrent);
}

void DataSetTableModel::invalidateFooters()
{
    // One empty slot per column; footerValue fills a slot when it is next asked for.
    m_footers.assign(m_columns.size(), std::nullopt);
    emit footersChanged();
}

void DataSetTableModel::dataSetEvent(::DataSet&, Event event, Field*)
{
    if (!m_source || !m_source->Enabled())
        return;
    const int last = columnCount() - 1;
    switch (event) {
    case Event::DataSetChanged: {
        const ::DataSet* ds = dataSet();
        // dataChanged cannot announce added or removed rows, so a different count needs a full
        // reset, which also handles footers and the current row.
        if ((ds ? ds->RecordCount() : 0) != m_rows) {
            reset();
            return;
        }
        if (m_rows > 0 && last >= 0)
            emit dataChanged(index(0, 0), index(m_rows - 1, last));
        invalidateFooters();
        break;
    }
    case Event::RecordChanged:
        // The current row may lie beyond m_rows until the new count has been announced, hence the
        // upper bound.
        if (const int row = currentRow(); row >= 0 && row < m_rows && last >= 0)
            emit dataChanged(index(row, 0), index(row, last));
        invalidateFooters();
        break;
    case Event::Scrolled:
        // Repaints the row left and the row entered: moving from row 2 to row 5 touches just those
        // two. m_lastCurrent must therefore keep the old row until after the switch. Footers stay
        // cached, since no value changed.
        for (const int row : {m_lastCurrent, currentRow()})
            if (row >= 0 && row < m_rows && last >= 0)
                emit dataChanged(index(row, 0), index(row, last));
        break;
    case Event::StateChanged:
        return;
    }
    const int row = currentRow();
    // A scroll that ends on the same row stays silent; the other events that get here announce the
    // row regardless.
    if (row != m_lastCurrent || event != Event::Scrolled) {
        m_lastCurrent = row;
        emit currentRowChanged(row);
    }
}

void DataSetTableModel::dataSetDestroyed(::DataSet& dataSet)
{
    if (&dataSet != m_observed)
        return;
    // The pointer is dropped without removeObserver, as the dataset is already going away. reset()
    // then finds no dataset and shows zero rows.
    m_observed = nullptr;
    reset();
}

// Appends a column and returns a reference that stays valid as more are added, because each
// GridColumn has its own heap allocation. It ends with clearColumns. The callback given to the
// column refreshes its header, its cells and the footers.
GridColumn& DataSetTableModel::addColumn(const GridColumnSpec& spec)
{
    const int at = columnsCount();
    beginInsertColumns({}, at, at);
    m_columns.push_back(std::make_unique<GridColumn>(at, spec, [this](GridColumn& c) {
        emit headerDataChanged(Qt::Horizontal, c.Index(), c.Index());
        if (m_rows > 0)
            emit dataChanged(index(0, c.Index()), index(m_rows - 1, c.Index()));
        invalidateFooters();
        emit columnChanged(c.Index());
    }));
    endInsertColumns();
    invalidateFooters();
    return *m_columns.back();
}

void DataSetTableModel::clearColumns()
{
    beginResetModel();
    m_columns.clear();
    endResetModel();
    invalidateFooters();
}

Field* DataSetTableModel::fieldOf(int column) const
{
    const ::DataSet* ds = dataSet();
    if (!ds || column < 0 || column >= columnsCount())
        return nullptr;
    // Looked up by name on each call, so no Field pointer outlives a dataset swap. The result is
    // null for an unknown name, and callers must check it.
    return ds->FindField(m_columns[static_cast<size_t>(column)]->FieldName());
}

int DataSetTableModel::currentRow() const
{
    const ::DataSet* ds = dataSet();
    // RecNo counts from 1 and rows from 0, so record 1 is row 0; -1 means no current row.
    return ds && !ds->IsEmpty() ? ds->RecNo() - 1 : -1;
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : m_rows;
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnsCount();
}

// Picks the cell's text in a fixed order: the column's value texts, then its display format, then
// the field's own display text.
QString DataSetTableModel::cellText(int row, int column) const
{
    const Field* f = fieldOf(column);
    if (!f)
        return {};
    ::DataSet* ds = dataSet();
    const GridColumnSpec& spec = m_columns[static_cast<size_t>(column)]->spec();
    if (!spec.valueTexts.isEmpty()) {
        const QString stored = ds->DisplayTextAt(row, f->Index());
        // With a pair "1" and "Aberto", a stored "1" shows "Aberto", while an unlisted "9" shows
        // as it is. The comparison uses the display text, not the raw value.
        for (const auto& [value, text] : spec.valueTexts)
            if (value == stored)
                return text;
        return stored;
    }
    const QString& mask = spec.displayFormat;
    if (mask.isEmpty())
        return ds->DisplayTextAt(row, f->Index());
    const QVariant v = ds->ValueAt(row, f->Index());
    // Keeps a null blank instead of formatting it as zero.
    if (v.isNull())
        return {};
    if (isNumber(f->DataType))
        return DisplayFormat::formatFloat(mask, v.toDouble());
    if (isDate(f->DataType))
        return DisplayFormat::formatDateTime(mask, v.toDateTime());
    return v.toString();
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const GridColumnSpec& spec = m_columns[static_cast<size_t>(index.column())]->spec();
    switch (role) {
    case Qt::DisplayRole:
        // A check box column returns no text, so only the box is drawn.
        return spec.checkBox ? QVariant() : QVariant(cellText(index.row(), index.column()));
    case Qt::EditRole: {
        const Field* f = fieldOf(index.column());
        if (!f)
            return {};
        // The field speaks for the current record alone, so its edit text serves that row; other
        // rows get their cell text.
        if (index.row() == currentRow())
            return f->Text();
        return cellText(index.row(), index.column());
    }
    case Qt::CheckStateRole: {
        if (!spec.checkBox)
            return {};
        const Field* f = fieldOf(index.column());
        if (!f)
            return {};
        return isChecked(*f, dataSet()->ValueAt(index.row(), f->Index()), spec) ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole: {
        if (spec.alignment)
            return QVariant::fromValue(spec.alignment | Qt::AlignVCenter);
        const Field* f = fieldOf(index.column());
        // Numbers replaced by value texts are shown as words, so they align left.
        const bool right = f && isNumber(f->DataType) && spec.valueTexts.isEmpty();
        return QVariant::fromValue((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnsCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        const GridColumn& c = column(section);
        if (!c.Caption().isEmpty())
            return c.Caption();
        const Field* f = fieldOf(section);
        // The heading falls back from the column's caption to the field's label and then to the
        // field name, which also covers a closed dataset.
        return f && !f->DisplayLabel.isEmpty() ? f->DisplayLabel : c.FieldName();
    }
    return {};
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumnSpec& spec = m_columns[static_cast<size_t>(index.column())]->spec();
    const Field* f = fieldOf(index.column());
    // One of these conditions is enough to make the cell read-only: the model, the column, a
    // missing field, the field itself, a field not of kind Data, or its dataset.
    if (m_readOnly || spec.readOnly || !f || f->ReadOnly || f->Kind != FieldKind::Data || f->dataSet().ReadOnly)
        return flags;
    // Check box cells are checkable but not editable, so no text editor opens on them.
    return flags | (spec.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    // Errors raised while writing are reported here, and the view just gets false.
    try {
        writeCell(index.row(), index.column(), value, role);
        return true;
    } catch (...) {
        handleApplicationException(std::current_exception());
        return false;
    }
}

void DataSetTableModel::writeCell(int row, int column, const QVariant& value, int role)
{
    ::DataSet* ds = dataSet();
    const GridColumnSpec& spec = m_columns[static_cast<size_t>(column)]->spec();
    // Field writes go to the current record, so the dataset moves first: row 4 becomes RecNo 5.
    if (row != currentRow())
        ds->setRecNo(row + 1);
    Field* f = fieldOf(column);
    if (spec.checkBox) {
        if (role != Qt::CheckStateRole)
            return;
        const bool checked = value.toInt() == Qt::Checked;
        ds->Edit();
        if (f->DataType == FieldType::Boolean)
            f->setAsBoolean(checked);
        else
            f->setAsString(checked ? spec.valueChecked : spec.valueUnchecked);
        // A tick is posted at once, whereas typed text below leaves the dataset in edit state for
        // a later post.
        ds->Post();
        return;
    }
    if (role != Qt::EditRole)
        return;
    const QString text = value.toString();
    ds->Edit();
    // Blank text, spaces included, clears the field, so a number becomes null rather than failing
    // to parse.
    if (text.trimmed().isEmpty()) {
        f->Clear();
    } else if (isNumber(f->DataType)) {
        double d = 0;
        // Unreadable text raises before the field is assigned; setData reports the message.
        if (!BrazilianNumber::parse(text, &d))
            throw KorvaError(QStringLiteral("'%1' não é um valor válido").arg(text));
        f->setAsFloat(d);
    } else {
        f->setAsString(text);
    }
}

// Returns the column's sum or count, scanning all rows on the first request and reusing the result
// afterwards. Without a field or a summary kind the value is 0.
double DataSetTableModel::footerValue(int column)
{
    if (column < 0 || column >= columnsCount())
        return 0;
    if (m_footers.size() != m_columns.size())
        m_footers.assign(m_columns.size(), std::nullopt);
    auto& cached = m_footers[static_cast<size_t>(column)];
    if (cached)
        return *cached;
    double result = 0;
    const Field* f = fieldOf(column);
    ::DataSet* ds = dataSet();
    const GridSummary kind = m_columns[static_cast<size_t>(column)]->Footer();
    if (f && kind != GridSummary::None) {
        for (int r = 0; r < m_rows; ++r) {
            const QVariant v = ds->ValueAt(r, f->Index());
            if (v.isNull())
                continue;
            // Nulls were skipped above, so values 10, null and 5 give a sum of 15 and a count of
            // 2.
            result += kind == GridSummary::Sum ? v.toDouble() : 1.0;
        }
    }
    cached = result;
    return result;
}

// Builds one total per currency and joins them in a single text. Nothing is cached here, so each
// call reads the rows again.
QString DataSetTableModel::footerPerCurrency(int column, const GridColumnSpec& spec)
{
    ::DataSet* ds = dataSet();
    const Field* f = fieldOf(column);
    const Field* moeda = ds ? ds->FindField(spec.footerPerField) : nullptr;
    if (!f || !moeda)
        return {};
    // Cents per currency, in the order the currencies first appear.
    QList<std::pair<QString, qint64>> totais;
    for (int r = 0; r < m_rows; ++r) {
        const QVariant v = ds->ValueAt(r, f->Index());
        if (v.isNull())
            continue;
        // Trimmed so that "R$ " and "R$" share a total.
        const QString cifra = ds->ValueAt(r, moeda->Index()).toString().trimmed();
        auto it = std::find_if(totais.begin(), totais.end(), [&](const auto& t) { return t.first == cifra; });
        if (it == totais.end())
            it = totais.insert(totais.end(), {cifra, 0});
        // Rounding each value to whole cents avoids binary drift: 0.10 and 0.20 add up as 10 + 20
        // = 30, which gives 0.30.
        it->second += std::llround(v.toDouble() * 100.0);
    }
    const QString mask = !spec.footerFormat.isEmpty() ? spec.footerFormat : spec.displayFormat;
    QStringList partes;
    for (const auto& [cifra, centavos] : totais) {
        const double valor = static_cast<double>(centavos) / 100.0;
        const QString numero = mask.isEmpty() ? DisplayFormat::floatToStr(valor) : DisplayFormat::formatFloat(mask, valor);
        // Rows with a blank currency form their own group, shown as a bare number.
        partes << (cifra.isEmpty() ? numero : cifra + QLatin1Char(' ') + numero);
    }
    return partes.join(QStringLiteral("  "));
}

QString DataSetTableModel::footerText(int column)
{
    if (column < 0 || column >= columnsCount())
        return {};
    const GridColumnSpec& spec = m_columns[static_cast<size_t>(column)]->spec();
    if (spec.footer == GridSummary::None)
        return {};
    // Applies to sums only; a count ignores footerPerField.
    if (spec.footer == GridSummary::Sum && !spec.footerPerField.isEmpty())
        return footerPerCurrency(column, spec);
    const double value = footerValue(column);
    // A count does not fall back to the column's display format, which is meant for its values;
    // without a footer format it prints as a whole number.
    if (spec.footer == GridSummary::Count)
        return spec.footerFormat.isEmpty() ? QString::number(static_cast<qint64>(value))
                                           : DisplayFormat::formatFloat(spec.footerFormat, value);
    const QString mask = !spec.footerFormat.isEmpty() ? spec.footerFormat : spec.displayFormat;
    return mask.isEmpty() ? DisplayFormat::floatToStr(value) : DisplayFormat::formatFloat(mask, value);
}
