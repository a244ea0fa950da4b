/*
 * Builds a filtered and ordered SELECT around a starting statement, by dialog or hidden. The
 * caller sets SQL_MAINTABLE, the criterion text, the order and CONDICAO_EXTRA, then calls Filtro,
 * which returns the statement and leaves the matching values in ParametersValues. The buttons
 * merely add text to the criterion or move names between the order lists; B_OKClick parses that
 * text, composes the statement and tries it on the database before accepting. Cancelling returns
 * the query's current statement and values unchanged.
 */
#include "framework/TF_FiltroGlobal.h"

#include "framework/CommaText.h"
#include "framework/FilterCriterion.h"
#include "framework/FormToolBar.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Translation.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
// Suffix that marks a descending entry in the chosen list. Filtro, B_adicionaClick and
// B_RemoveClick compare or add it literally, so case and leading space matter.
const QString kDesc = QStringLiteral(" desc");

// The chosen-order list is created unsorted, because the sequence of its entries is the sort
// priority.
QListWidget* fieldList(QWidget* parent, bool sorted)
{
    auto* list = new QListWidget(parent);
    list->setSortingEnabled(sorted);
    return list;
}

// Doubles inner quotes, so D'AGUA becomes 'D''AGUA' and the literal does not end early.
QString quoted(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}
} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : Form(parent)
{
    CreateControls();
}

void TF_FiltroGlobal::CreateControls()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::Second);
    setCaption(QStringLiteral("Filtro"));
    ToolBar1 = bar.ToolBar1;
    B_OK = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&OK"), QString());
    B_Cancela = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Cancela"), QString());

    PageControl1 = new PageControl(this);
    ClientLayout()->addWidget(PageControl1, 1);

    TabSheet1 = PageControl1->addPage(QStringLiteral("Critério de Seleção"));
    auto* where = new QGridLayout(TabSheet1);
    where->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), TabSheet1), 0, 0);
    where->addWidget(new QLabel(QStringLiteral("Critério"), TabSheet1), 0, 1);
    ListFieldWhere = fieldList(TabSheet1, true);
    where->addWidget(ListFieldWhere, 1, 0);
    MemoWhere = new QPlainTextEdit(TabSheet1);
    where->addWidget(MemoWhere, 1, 1);
    auto* memoButtons = new QHBoxLayout;
    SpeedButton1 = new SpeedButton(QStringLiteral("&Limpar"), TabSheet1);
    SpeedButton2 = new SpeedButton(QStringLiteral("&Restaurar"), TabSheet1);
    memoButtons->addWidget(SpeedButton1);
    memoButtons->addWidget(SpeedButton2);
    memoButtons->addStretch(1);
    where->addLayout(memoButtons, 2, 1);

    auto* operadores = new QGroupBox(QStringLiteral("Operadores"), TabSheet1);
    auto* ops = new QGridLayout(operadores);
    where->addWidget(operadores, 3, 0, 1, 2);
    // Holds the address of the member pointer, so the loop below can both create the button and
    // store it. The connection tables further down copy those pointers and must come after this
    // loop.
    struct OperatorButton
    {
        SpeedButton** button;
        const char* caption;
        const char* hint;
    };
    const OperatorButton buttons[] = {
        {&SpeedButton3, "=", "Igual"},        {&SpeedButton6, "<>", "Diferente"},
        {&SpeedButton14, "<", "Menor"},       {&SpeedButton16, ">", "Maior"},
        {&SpeedButton13, "<=", "Menor ou Igual"}, {&SpeedButton15, ">=", "Maior ou Igual"},
        {&SpeedButton7, "Iniciado por", ""},  {&SpeedButton11, "Contendo", ""},
        {&SpeedButton10, "Finalizado por", ""}, {&SpeedButton12, "Período", ""},
        {&SpeedButton9, "E", ""},             {&SpeedButton8, "OU", ""},
        {&SpeedButton4, "(", "Abre Parênteses"}, {&SpeedButton5, ")", "Fecha Parênteses"},
    };
    int at = 0;
    for (const OperatorButton& b : buttons) {
        *b.button = new SpeedButton(QString::fromUtf8(b.caption), operadores);
        (*b.button)->setFixedSize(90, 24);
        (*b.button)->setHint(QString::fromUtf8(b.hint));
        // Seven buttons to a row: index 6, "Iniciado por", ends the first row, and index 7,
        // "Contendo", starts the second at column 0.
        ops->addWidget(*b.button, at / 7, at % 7);
        ++at;
    }

    TabSheet2 = PageControl1->addPage(QStringLiteral("Classificação"));
    auto* order = new QGridLayout(TabSheet2);
    order->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), TabSheet2), 0, 0);
    order->addWidget(new QLabel(QStringLiteral("Classificar por"), TabSheet2), 0, 2);
    ListFieldOrder = fieldList(TabSheet2, true);
    ListFieldOrderSelect = fieldList(TabSheet2, false);
    order->addWidget(ListFieldOrder, 1, 0);
    order->addWidget(ListFieldOrderSelect, 1, 2);
    auto* moves = new QVBoxLayout;
    B_adiciona = new SpeedButton(QStringLiteral("&Adiciona >>"), TabSheet2);
    B_Remove = new SpeedButton(QStringLiteral("<< &Remove"), TabSheet2);
    B_adiciona->setFixedSize(90, 24);
    B_Remove->setFixedSize(90, 24);
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), TabSheet2);
    moves->addWidget(B_adiciona);
    moves->addWidget(B_Remove);
    moves->addWidget(ckDesc);
    moves->addStretch(1);
    order->addLayout(moves, 1, 1);

    connect(B_OK, &SpeedButton::clicked, this, guarded(this, &TF_FiltroGlobal::B_OKClick));
    connect(B_Cancela, &SpeedButton::clicked, this, guarded(this, &TF_FiltroGlobal::B_CancelaClick));
    connect(SpeedButton1, &SpeedButton::clicked, this, guarded(this, &TF_FiltroGlobal::SpeedButton1Click));
    connect(SpeedButton2, &SpeedButton::clicked, this, guarded(this, &TF_FiltroGlobal::SpeedButton2Click));
    const std::pair<SpeedButton*, std::pair<const char*, const char*>> comparisons[] = {
        {SpeedButton3, {"Valor igual a", "="}},     {SpeedButton6, {"Diferente de", "<>"}},
        {SpeedButton14, {"Menor que", "<"}},        {SpeedButton16, {"Maior que", ">"}},
        {SpeedButton13, {"Menor ou igual a", "<="}}, {SpeedButton15, {"Maior ou igual a", ">="}},
    };
    // The captures copy the texts' pointers, which point to string literals and stay valid after
    // the table is gone.
    for (const auto& [button, c] : comparisons)
        connect(button, &SpeedButton::clicked, this, guarded([this, t = c.first, op = c.second] {
                    Expressao(QString::fromUtf8(t), QString::fromUtf8(op));
                }));
    const std::pair<SpeedButton*, int> likes[] = {{SpeedButton7, 1}, {SpeedButton11, 2}, {SpeedButton10, 3}};
    for (const auto& [button, kind] : likes)
        connect(button, &SpeedButton::clicked, this, guarded([this, k = kind] { ExpressaoLike(k); }));
    connect(SpeedButton12, &SpeedButton::clicked, this, guarded(this, &TF_FiltroGlobal::Periodo));
    // The surrounding spaces keep each word apart from what is already in the criterion, since
    // append adds no separator.
    const std::pair<SpeedButton*, const char*> words[] = {
        {SpeedButton9, " AND "}, {SpeedButton8, " OR "}, {SpeedButton4, " ( "}, {SpeedButton5, " ) "}};
    for (const auto& [button, text] : words)
        connect(button, &SpeedButton::clicked, this, [this, t = text] { append(QString::fromLatin1(t)); });
    connect(B_adiciona, &SpeedButton::clicked, this, guarded(this, &TF_FiltroGlobal::B_adicionaClick));
    connect(B_Remove, &SpeedButton::clicked, this, guarded(this, &TF_FiltroGlobal::B_RemoveClick));
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, B_adiciona, [this] { B_adiciona->Click(); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, B_Remove, [this] { B_Remove->Click(); });
}

QString TF_FiltroGlobal::MemoText() const
{
    return MemoWhere->toPlainText();
}

void TF_FiltroGlobal::setMemoText(const QString& text)
{
    MemoWhere->setPlainText(text);
}

// Entries keep their " desc" suffix, so the order comes back complete through setOrderCommaText.
QString TF_FiltroGlobal::OrderCommaText() const
{
    QStringList items;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        items << ListFieldOrderSelect->item(i)->text();
    return CommaText(items);
}

void TF_FiltroGlobal::setOrderCommaText(const QString& text)
{
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(FromCommaText(text));
}

// Opens the dialog, or with Oculto runs the OK step directly. MainTable must have its fields
// available, since both the lists and the accepted column names come from it. In a hidden run an
// invalid filter leaves through Abort, so the caller gets no statement.
QString TF_FiltroGlobal::Filtro(Query& MainTable, bool Oculto)
{
    MTable = &MainTable;
    // The filter is built on SQL_MAINTABLE: only its parameters carry over. The values of the last
    // filter's criterion are numbered afresh by the next one, so they are dropped here.
    QStringList proprios;
    const bool base = !SQL_MAINTABLE.trimmed().isEmpty() && MainTable.database();
    // If the query runs with EMP from the starting statement and a value from an earlier
    // criterion, only EMP is in this list and carries over. Without a starting text or a database
    // there is nothing to tell them apart, and all parameters are kept.
    if (base)
        proprios = MainTable.database()->translate(SQL_MAINTABLE)->paramNames;
    // Full copy of the parameters, including those dropped from ParametersValues, so a cancel can
    // give them all back.
    QList<QVariantList> atuais;
    ParametersValues.clear();
    for (int i = 0; i < MainTable.Params.Count(); ++i) {
        const Param& p = MainTable.Params.Items(i);
        const QVariantList row{p.Value, p.Name, static_cast<int>(p.DataType)};
        atuais << row;
        if (!base || proprios.contains(p.Name, Qt::CaseInsensitive))
            ParametersValues << row;
    }
    ParametersCount = static_cast<int>(ParametersValues.size());
    // Marks where the statement's own values end. B_OKClick cuts back to this point before adding
    // the criterion's values.
    m_statementParams = ParametersCount;

    const QStringList names = MainTable.FieldNames();
    ListFieldWhere->clear();
    ListFieldWhere->addItems(names);
    QStringList chosen;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        chosen << ListFieldOrderSelect->item(i)->text();
    ListFieldOrder->clear();
    // A field already chosen, in either direction, is left out, so it cannot be picked twice.
    for (const QString& n : names)
        if (!chosen.contains(n) && !chosen.contains(n + kDesc))
            ListFieldOrder->addItem(n);
    // The text that "&Restaurar" brings back.
    StrWhere = MemoText();

    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    if (ShowModal() == QDialog::Accepted)
        return ResultCommand;
    // Cancelled, perhaps after an OK that failed: the query keeps its statement and every value.
    ParametersValues = atuais;
    ParametersCount = static_cast<int>(ParametersValues.size());
    return MainTable.SQL.Text();
}

// In a list widget the current item may be unselected, so both are tested; an empty result means
// no field.
QString TF_FiltroGlobal::selectedField() const
{
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TF_FiltroGlobal::append(const QString& text)
{
    setMemoText(MemoText() + text);
}

QString TF_FiltroGlobal::prompt(const QString& operador) const
{
    const QString campo = selectedField();
    return campo.isEmpty() ? operador : campo + QLatin1Char(' ') + operador;
}

void TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador)
{
    // The box says what is being compared, so a clerk sees the operator chosen.
    const QString valor = InputBox(titulo, prompt(operador.trimmed()), QString());
    const QString campo = selectedField();
    if (campo.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    if (valor.isEmpty())
        return;
    // Field NOME, operator = and value ABC add "NOME" = 'ABC'. The name is quoted and the spaces
    // set the piece off from the text before it.
    append(QStringLiteral(" \"") + campo + QStringLiteral("\" ") + operador.trimmed() + QLatin1Char(' ')
           + FormataValor(valor));
}

// The type of the selected field decides the form: text becomes a quoted literal, a date becomes a
// TO_DATE call, and other types, or an unknown field, pass as typed. A day that does not exist,
// such as 31/02, is reported and then aborts, so the caller appends nothing.
QString TF_FiltroGlobal::FormataValor(const QString& valor)
{
    const Field* f = MTable ? MTable->FindField(selectedField()) : nullptr;
    const FieldType type = f ? f->DataType : FieldType::Unknown;
    if (type == FieldType::String)
        return quoted(valor);
    if (type == FieldType::DateTime || type == FieldType::Date) {
        const QDate date = QDate::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid()) {
            MessageDlg(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), DialogKind::Error,
                       {DialogButton::Ok});
            Abort();
        }
        return QStringLiteral("TO_DATE('") + date.toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral("', 'DD-MM-YYYY')");
    }
    return valor;
}

// tipo must be 1, 2 or 3, as it indexes the captions with tipo - 1. For the value ABC the patterns
// are ABC%, %ABC% and %ABC. Blank input adds nothing.
void TF_FiltroGlobal::ExpressaoLike(int tipo)
{
    const QString campo = selectedField();
    if (campo.isEmpty())
        throw KorvaError(QStringLiteral("Nenhum campo foi selecionado !"));
    static const char* const captions[] = {"Iniciado por", "Contendo", "Finalizado por"};
    const QString caption = QString::fromUtf8(captions[tipo - 1]);
    const QString valor = InputBox(caption, prompt(caption.toLower()), QString()).trimmed();
    if (valor.isEmpty())
        return;
    const QString pattern = tipo == 1 ? valor + QLatin1Char('%')
                            : tipo == 2 ? QLatin1Char('%') + valor + QLatin1Char('%')
                                        : QLatin1Char('%') + valor;
    append(QStringLiteral(" \"") + campo + QStringLiteral("\" like ") + quoted(pattern));
}

void TF_FiltroGlobal::Periodo()
{
    const QString campo = selectedField();
    if (campo.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    // Formatted before the second box opens, so an invalid first date stops here and a valid value
    // appears in the next prompt, as in BETWEEN 10 AND.
    const QString inicial =
        FormataValor(InputBox(QStringLiteral("Valor Inicial"), prompt(QStringLiteral("BETWEEN")), QString()));
    const QString final = FormataValor(
        InputBox(QStringLiteral("Valor Final"), prompt(QStringLiteral("BETWEEN ") + inicial + QStringLiteral(" AND")),
                 QString()));
    append(QStringLiteral(" \"") + campo + QStringLiteral("\" BETWEEN ") + inicial + QStringLiteral(" AND ") + final);
}

// Ends in Abort and does not return; B_OKClick relies on this, as the code after its catch blocks
// assumes a valid filter.
void TF_FiltroGlobal::erroNoFiltro(const QString& detail)
{
    MessageDlg(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") + detail,
               DialogKind::Error, {DialogButton::Ok});
    Abort();
}

// Runs in a fixed order: drop old criterion values, parse, join the conditions, try the statement,
// accept. The result is accepted only at the very end, so a failure in the visible dialog leaves
// it open for correction.
void TF_FiltroGlobal::B_OKClick()
{
    // A second OK after a failed one would otherwise add its values behind those of the first
    // attempt.
    while (ParametersValues.size() > m_statementParams)
        ParametersValues.removeLast();
    ParametersCount = static_cast<int>(ParametersValues.size());

    // The typed criterion is rebuilt from what it may contain, its values bound; it never reaches the
    // database as typed. The extra condition comes from the calling window's code.
    const QStringList columns = MTable ? MTable->FieldNames() : QStringList();
    // Grows until no parameter of the statement starts with it: an existing pFiltro1 makes it
    // pFiltro_, and a further pFiltro_1 makes it pFiltro__. New names thus cannot collide with the
    // statement's own.
    QString prefix = QStringLiteral("pFiltro");
    while (MTable && std::any_of(ParametersValues.begin(), ParametersValues.end(), [&](const QVariantList& row) {
               return row.at(1).toString().startsWith(prefix, Qt::CaseInsensitive);
           }))
        prefix += QLatin1Char('_');
    FilterCriterion criterio;
    QString ordem;
    QStringList itens;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        itens << ListFieldOrderSelect->item(i)->text();
    try {
        criterio = ParseFilterCriterion(MemoText(), columns, prefix);
        if (!itens.isEmpty())
            ordem = SafeOrdering(itens, columns);
    } catch (const KorvaError& e) {
        erroNoFiltro(e.message());
    }
    // Same row layout as in Filtro: value, name, type. They follow the statement's own values, so
    // cutting from the end removes just these.
    for (const FilterCriterion::Value& v : criterio.values)
        ParametersValues << QVariantList{v.value, v.name, static_cast<int>(v.type)};
    ParametersCount = static_cast<int>(ParametersValues.size());

    // Each part gets its own parentheses because AND binds tighter than OR: A = 1 OR B = 2 with
    // the extra C = 3 becomes (A = 1 OR B = 2) AND (C = 3). Without them the extra condition would
    // apply to B = 2 alone.
    const QString extra = CONDICAO_EXTRA.trimmed();
    QString c;
    if (!criterio.sql.isEmpty() && !extra.isEmpty())
        c = QLatin1Char('(') + criterio.sql + QStringLiteral(") AND (") + extra + QLatin1Char(')');
    else if (!criterio.sql.isEmpty())
        c = QLatin1Char('(') + criterio.sql + QLatin1Char(')');
    else if (!extra.isEmpty())
        c = QLatin1Char('(') + extra + QLatin1Char(')');

    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    // The leading comment is the marker at which TF_EntryGrid2.cpp cuts the statement to put
    // another order in place. It also separates the order from the text before it.
    const QString ordering = ordem.isEmpty() ? QString() : QStringLiteral("/* Clausula ORDER BY */ order by ") + ordem;
    ResultCommand = base + (c.isEmpty() ? QString() : QStringLiteral(" where ") + c) + ordering;
    // The same statement with a condition that is never true, so the database has to accept its
    // syntax, names and values but returns no rows. The condition in c is already in parentheses,
    // so the added test governs all of it.
    const QString probe = base + (c.isEmpty() ? QStringLiteral(" where 1 = 0") : QStringLiteral(" where ") + c + QStringLiteral(" and 1 = 0")) + ordering;

    try {
        if (!Query1.database())
            Query1.setDatabase(&DataBase());
        Query1.Close();
        Query1.SQL.setText(probe);
        // Bound by name, so values whose parameter does not occur in the statement are passed
        // over.
        for (const QVariantList& row : std::as_const(ParametersValues))
            if (Param* p = Query1.Params.FindParam(row.at(1).toString())) {
                p->DataType = static_cast<FieldType>(row.at(2).toInt());
                p->setValue(row.at(0));
            }
        Query1.Open();
        Query1.Close();
    } catch (const SilentAbort&) {
        // An abort passes through untouched; the general handler below would report it as a filter
        // error.
        throw;
    } catch (const std::exception&) {
        Query1.Close();
        erroNoFiltro(exceptionMessage(std::current_exception()));
    }
    // Reached once the trial has succeeded; Filtro takes this result as the sign to return
    // ResultCommand.
    setModalResult(QDialog::Accepted);
}

void TF_FiltroGlobal::B_CancelaClick()
{
    setModalResult(QDialog::Rejected);
}

void TF_FiltroGlobal::SpeedButton1Click()
{
    MemoWhere->clear();
}

void TF_FiltroGlobal::SpeedButton2Click()
{
    setMemoText(StrWhere);
}

void TF_FiltroGlobal::B_adicionaClick()
{
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item || !item->isSelected())
        return;
    // Copied before the deletion, since takeItem hands the item over and the delete destroys its
    // text. The name joins the end of the chosen list, which gives it the lowest sort priority.
    const QString name = item->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? name + kDesc : name);
}

void TF_FiltroGlobal::B_RemoveClick()
{
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected())
        return;
    QString name = item->text();
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    // "NOME desc" goes back as NOME, the plain field name the available list holds; the direction
    // has to be chosen again when it is next added.
    if (name.endsWith(kDesc))
        name.chop(kDesc.size());
    ListFieldOrder->addItem(name);
}
