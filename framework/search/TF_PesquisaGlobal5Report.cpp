/*
 * Searches the statement described in parametrosPesquisa and returns the chosen rows' values as
 * texts, optionally with several marked rows and a filter on an active flag. The constructor
 * builds the controls and a fixed set of grid columns; Open then wraps and opens the statement,
 * bindColumns ties its fields to those columns, and FormShow runs the first search. Marks are
 * values of the SEL field in Query, set by the mark buttons or a double-click and read back by
 * Open once the dialog is accepted. Open resets parametrosPesquisa however it ends, so it must be
 * filled before each call.
 */
#include "framework/search/TF_PesquisaGlobal5Report.h"

#include "framework/FormToolBar.h"
#include "framework/search/HourglassCursor.h"
#include "framework/search/SearchFrame.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// With multiple selection the statement must supply this field as its first one: bindColumns gives
// field 0 to the check-box column, while the marks are found by name.
const QString kSel = QStringLiteral("SEL");
const QColor kSelectedBackground(10, 36, 106);
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : ColumnSearchDialog(QSize(526, 380), SearchFilters::operatorsIniciadoFirst(), parent)
{
    CreateControls();
}

void TF_PesquisaGlobal5Report::CreateControls()
{
    // markRows and DBGrid1DblClick post changes to SEL; caching keeps each Post from writing to
    // the database.
    Query.CachedUpdates = true;
    cxGrid1 = DBGrid1;

    B_Localiza = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    ToolBar1->addControl(B_Tabela); // after Localizar, and hidden
    B_Tabela->hide();
    connect(B_Localiza, &SpeedButton::clicked, this, guarded(this, &TF_PesquisaGlobal5Report::B_LocalizaClick));
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Localizar1 = PopupMenu2->addAction(QStringLiteral("Localizar"));
    connect(Localizar1, &QAction::triggered, this, guarded([this] {
                B_Localiza->Click();
                DBGrid1->setFocus();
            }));
    setSearchEdit(Word_Search, Localizar1);

    pnlAtivo = new Panel(this);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    auto* flags = new QVBoxLayout(pnlAtivo);
    flags->addWidget(chkAtivos);
    flags->addWidget(chkInativos);
    // clicked, unlike toggled, is not emitted by setChecked, so FormShow can reset both boxes
    // without starting a search for each.
    for (QCheckBox* box : {chkAtivos, chkInativos})
        connect(box, &QCheckBox::clicked, this, guarded([this] { B_LocalizaClick(); }));
    auto* top = new QHBoxLayout;
    m_layout->removeWidget(Panel1);
    top->addWidget(Panel1, 1);
    top->addWidget(pnlAtivo);
    m_layout->insertLayout(1, top);

    pnlMultiplasSelecao = new Panel(this);
    b_SelecionarTodos = new SpeedButton(QString(), pnlMultiplasSelecao);
    b_SelecionarTodos->setHint(QStringLiteral("Selecionar Todos"));
    b_SelecionarTodos->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    b_DesmarcarTodos = new SpeedButton(QString(), pnlMultiplasSelecao);
    b_DesmarcarTodos->setHint(QStringLiteral("Desmarcar Todos"));
    b_DesmarcarTodos->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    b_InverterSelecao = new SpeedButton(QString(), pnlMultiplasSelecao);
    b_InverterSelecao->setHint(QStringLiteral("Inverter Seleção"));
    b_InverterSelecao->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    auto* marks = new QHBoxLayout(pnlMultiplasSelecao);
    marks->setContentsMargins(2, 2, 2, 2);
    for (SpeedButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        marks->addWidget(b);
    marks->addStretch();
    m_layout->addWidget(pnlMultiplasSelecao);
    connect(b_SelecionarTodos, &SpeedButton::clicked, this, guarded(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick));
    connect(b_DesmarcarTodos, &SpeedButton::clicked, this, guarded(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick));
    connect(b_InverterSelecao, &SpeedButton::clicked, this, guarded(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick));

    // Only the check-box column can be edited; its marks stay in the query's cache.
    DBGrid1->setReadOnly(false);
    // The order of creation fixes the indexes used elsewhere: 0 is the check box, 1 to 9 are the
    // data columns and 10 is the hidden flag column.
    grdColunSelecionado = &DBGrid1->addColumn(
        {.field = {}, .width = 41, .alignment = Qt::AlignCenter, .checkBox = true, .valueChecked = QStringLiteral("1"),
         .valueUnchecked = QStringLiteral("0")});
    for (int c = 1; c <= kDataColumns; ++c)
        DBGrid1->addColumn({.field = {}, .readOnly = true});
    grdAtivo = &DBGrid1->addColumn({.field = {}, .visible = false, .readOnly = true});

    DBGrid1->OnCustomDrawCell = [this](const GridCell& cell, GridCellStyle& style) {
        // Selection is tested first, so a selected inactive row is drawn white on blue and not
        // red.
        if (cell.selected) {
            style.foreground = Qt::white;
            style.background = kSelectedBackground;
            return;
        }
        const bool inactive = !pnlAtivo->isHidden()
                              && cell.value(parametrosPesquisa.nomeCampoAtivo).toString() != QLatin1String("1");
        style.foreground = inactive ? Qt::red : Qt::black;
    };
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> chosen;
    try {
        bindDatabase();
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool multiple = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multiple);
        grdColunSelecionado->setVisible(multiple);
        // When the caller names no flag column, ATIVO is assumed if the statement's text mentions
        // it in any case; otherwise the panel stays hidden and no flag condition is added.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        if (!p.nomeCampoAtivo.isEmpty())
            grdAtivo->setFieldName(p.nomeCampoAtivo);

        writeFrame(SearchFrame::lines(QStringLiteral("SELECT T.*  FROM ("), p.Sql, QStringLiteral(") T ")), p.Params);
        Query.Open();
        Panel1->show();
        B_Localiza->show();
        Pesquisar1->setEnabled(true);
        // Needs the open query for its field names, and must run before the default entry is
        // selected: it drops SEL and the flag from the list, so with SEL, CODIGO, NOME, ATIVO a
        // DefaultField of 2 means NOME.
        bindColumns(multiple);
        selectEntry(ComboBox1, p.DefaultField.toInt() - 1);
        selectEntry(ComboBox2, p.DefaultOperator.toInt() - 1);
        Tag = 1;

        if (runModal([this] { FormShow(); })) {
            // From here on the caller gets a list, empty if no row is marked, which tells an
            // accepted dialog from a cancelled one.
            chosen = QStringList();
            // ResultField serves directly as a grid index because column 0 is the check box: 1 is
            // the first data field with or without multiple selection.
            const QString field = DBGrid1->Columns(p.ResultField.toInt()).FieldName();
            Field& result = Query.FieldByName(field);
            if (!multiple) {
                chosen->append(result.AsString());
            } else if (Query.RecordCount() == 1) {
                // A lone row counts as chosen even when unmarked, since B_LocalizaClick accepts
                // such a result without giving the user time to mark it.
                Query.First();
                chosen->append(result.AsString());
            } else {
                Field& sel = Query.FieldByName(kSel);
                // Only rows of the last search are visited, as Query holds no others.
                for (Query.First(); !Query.Eof(); Query.Next())
                    if (sel.AsInteger() == 1)
                        chosen->append(result.AsString());
            }
            // p refers to the member being reset, so this has to follow the last use of p.
            resetParameters();
            Query.Close();
        } else {
            resetParameters();
        }
    } catch (...) {
        resetParameters();
    }
    return chosen;
}

void TF_PesquisaGlobal5Report::bindColumns(bool multiple)
{
    const QStringList names = Query.FieldNames();
    listColumns();
    // Without multiple selection the fields start at column 1 and leave the check box unbound:
    // CODIGO and NOME go to columns 1 and 2. With it, SEL goes to column 0 and the data still
    // starts at 1.
    const int shift = multiple ? 0 : 1;
    for (int i = 0; i < names.size() && i + shift <= kDataColumns; ++i) {
        GridColumn& column = DBGrid1->Columns(i + shift);
        column.setFieldName(names[i]);
        column.setCaption(names[i]);
        column.setVisible(true);
    }
    const QString ativo = parametrosPesquisa.nomeCampoAtivo.toUpper();
    if (!ativo.isEmpty())
        if (const int entry = ComboBox1->findText(ativo, Qt::MatchFixedString); entry >= 0)
            ComboBox1->removeItem(entry);
    // Counts the listed fields without the flag but still with SEL. For CODIGO, NOME, ATIVO it is
    // 2, so with shift 1 columns 3 to 9 are hidden, and column 3 is the one holding ATIVO. This
    // relies on the flag being the statement's last field.
    const int remaining = ComboBox1->count();
    for (int c = remaining + shift; c <= kDataColumns; ++c)
        DBGrid1->Columns(c).setVisible(false);
    // An empty caption would show the field's name.
    if (multiple)
        grdColunSelecionado->setCaption(QStringLiteral(" "));

    formatAmounts();

    QHeaderView* header = DBGrid1->View()->horizontalHeader();
    header->setStretchLastSection(true);
    if (remaining > 3) {
        header->setSectionResizeMode(QHeaderView::Interactive);
        DBGrid1->View()->resizeColumnsToContents();
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
    // Must follow the calls above, because setting the mode for the whole header overwrites that
    // of each section; the width is set again as fitting to contents may have changed it.
    header->setSectionResizeMode(grdColunSelecionado->Index(), QHeaderView::Fixed);
    grdColunSelecionado->setWidth(41);
    DBGrid1->View()->setColumnWidth(grdColunSelecionado->Index(), 41);
    // Removed last because the count in remaining has to include SEL when the check-box column is
    // bound.
    if (const int entry = ComboBox1->findText(kSel, Qt::MatchFixedString); entry >= 0)
        ComboBox1->removeItem(entry);
}

void TF_PesquisaGlobal5Report::FormShow()
{
    Word_Search->setFocus();
    Word_Search->selectAll();
    // The boxes are set before the search that reads them, so the dialog starts on active rows; if
    // that first search finds one row, the dialog is accepted from here.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    // isHidden reports only an explicit hide, whereas isVisible would also be false while the
    // dialog itself is not on screen.
    const bool flagFilter = !pnlAtivo->isHidden();
    if (flagFilter && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), DialogKind::Information,
                   {DialogButton::Ok});
        return;
    }
    HourglassCursor hourglass;
    // The flag condition is the frame's last line, after the ORDER BY marker.
    SearchFrame::setOrder(Query.SQL, {});
    writeFilter();
    // Both boxes ticked means no condition, and the line emptied above keeps none from the
    // previous search. Ativos alone gives AND ATIVO = 1, Inativos alone = 0, with the column name
    // quoted.
    if (flagFilter && chkAtivos->isChecked() != chkInativos->isChecked()) {
        const QString column = SearchFilters::quoted(parametrosPesquisa.nomeCampoAtivo);
        SearchFrame::setOrder(Query.SQL, QStringLiteral(" AND %1 = %2 ").arg(column, chkAtivos->isChecked() ? QStringLiteral("1") : QStringLiteral("0")));
    }
    Query.Open();
    if (Query.RecordCount() == 1)
        B_OK->Click();
    else if (Query.RecordCount() > 1)
        Query.First();
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick()
{
    // Open returns only marked rows when there are several, so the double-clicked row is marked
    // before accepting; rows marked earlier are returned with it.
    if (parametrosPesquisa.utilizaMultiplasSelecao && !Query.IsEmpty()) {
        Query.Edit();
        Query.FieldByName(kSel).setAsInteger(1);
        Query.Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::markRows(int (*mark)(int))
{
    if (!Query.Active() || Query.IsEmpty())
        return;
    // The loop moves the cursor through the whole result, so the user's row is remembered and
    // restored afterwards.
    const int current = Query.RecNo();
    Field& sel = Query.FieldByName(kSel);
    // Keeps the grid from following each step; both the normal path and the catch block must call
    // EnableControls, or the grid would stay cut off from the query.
    Query.DisableControls();
    try {
        for (Query.First(); !Query.Eof(); Query.Next()) {
            Query.Edit();
            sel.setAsInteger(mark(static_cast<int>(sel.AsInteger())));
            Query.Post();
        }
        Query.setRecNo(current);
    } catch (...) {
        Query.EnableControls();
        throw;
    }
    Query.EnableControls();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    markRows([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    markRows([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    // Any value other than 1 counts as unmarked and becomes 1.
    markRows([](int old) { return old == 1 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::pressSearch()
{
    B_Localiza->Click();
}
