// The data-aware controls: typing puts the dataset in edit and writes the field on leaving; fields,
// datasets and controls that are read-only refuse; numbers and dates show and read in Brazilian form.
#include "MemoryDataSet.h"

#include "platform/db/DataSource.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"

#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks controls bound to dataset fields: what they show for the current record, when typing or
// choosing starts an edit and when the value reaches the field. A test creates a control with
// bound, drives it through UiDriver and then reads the dataset and the control's text. Exceptions
// that reach the application handler are collected as messages, so a test can expect one or assert
// that none came. The dataset opens on Ana's record, and tests that need the second one call Last.
class DataControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setApplicationExceptionHandler([this](std::exception_ptr e) { errors << exceptionMessage(e); });
        titles.Open();
        window.resize(400, 300);
    }
    // The handler captures the fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { setApplicationExceptionHandler({}); }

    // The window owns the new control. It is declared after the dataset and the source, so
    // controls still alive at the end are destroyed while both still exist.
    template <class Control>
    Control* bound(const QString& field)
    {
        auto* c = new Control(&window);
        c->setDataSource(&source);
        c->setDataField(field);
        return c;
    }

    MemoryDataSet titles{{{u"NOME"_s, FieldType::String, 40},
                          {u"VALOR"_s, FieldType::Currency},
                          {u"CODIGO"_s, FieldType::Integer},
                          {u"VENCIMENTO"_s, FieldType::Date},
                          {u"ATIVO"_s, FieldType::String, 1}},
                         {{u"Ana"_s, 10.5, 1, QDate(2024, 1, 10), u"S"_s},
                          {u"Bia"_s, 1234.5, 2, QDate(2024, 2, 20), u"N"_s}}};
    DataSource source{&titles};
    QWidget window;
    QStringList errors;
};

TEST_F(DataControls, TypingEditsTheDatasetAndLeavingWritesTheFieldUntilPost)
{
    auto* nome = bound<DBEdit>(u"NOME"_s);
    // The last argument keeps the focus in the control, so the edit stays pending until leave is
    // called. Calls without it also leave the control, which writes the field.
    UiDriver::typeInto(nome, u"Carla"_s, false);
    EXPECT_EQ(titles.State(), dsEdit);
    EXPECT_EQ(titles.FieldByName(u"NOME"_s).AsString(), u"Ana"_s) << "written on leaving, not per key";

    UiDriver::leave(nome);
    EXPECT_EQ(titles.FieldByName(u"NOME"_s).AsString(), u"Carla"_s);
    titles.Post();
    // Moving away and back makes the control read the record again, so the text shown afterwards
    // is the posted one.
    titles.Next();
    titles.Prior();
    EXPECT_EQ(nome->text(), u"Carla"_s);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A text field's edit mask, set or cleared by the window while the row is shown, is typed through:
// literals kept or not as the mask says, nothing typed stays empty, digits only where digits go.
TEST_F(DataControls, EditFollowsTheTextFieldsMask)
{
    auto* nome = bound<DBEdit>(u"NOME"_s);
    Field& f = titles.FieldByName(u"NOME"_s);
    // The part after the first semicolon decides whether literals are stored: with 0, 15012027
    // stays bare digits, and without it the slashes are stored too. In "15a01" the letter is
    // skipped, which leaves the unfinished "15/01/". With nothing typed the field is null, not a
    // string of bare slashes.
    struct Caso
    {
        const char* mascara;
        QString digitado;
        QVariant gravado;
    } casos[] = {
        {"99/99/0000", u"15012027"_s, u"15/01/2027"_s},
        {"!99/99/0000;0;", u"15012027"_s, u"15012027"_s},
        {"99/99/0000", u"15a01"_s, u"15/01/"_s},
        {"99/99/0000", QString(), QVariant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mascara);
        f.setEditMask(QString::fromLatin1(c.mascara));
        EXPECT_FALSE(nome->inputMask().isEmpty());
        UiDriver::typeInto(nome, c.digitado);
        EXPECT_EQ(f.Value(), c.gravado);
        // Puts the row back as stored, so the next mask starts from the same value.
        titles.Cancel();
    }
    f.setEditMask(QString());
    EXPECT_TRUE(nome->inputMask().isEmpty());
    EXPECT_EQ(nome->maxLength(), 40) << "the column's width holds again without the mask";
    UiDriver::typeInto(nome, u"NF-1/A"_s);
    EXPECT_EQ(f.AsString(), u"NF-1/A"_s);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(DataControls, ReadOnlyFieldDatasetOrControlRefusesTyping)
{
    struct Case
    {
        const char* what;
        std::function<void(MemoryDataSet&, DBEdit&)> makeReadOnly;
    };
    // Each case makes one level read-only, so each is shown to refuse typing by itself.
    const Case cases[] = {
        {"field", [](MemoryDataSet& ds, DBEdit&) { ds.FieldByName(u"CODIGO"_s).ReadOnly = true; }},
        {"dataset", [](MemoryDataSet& ds, DBEdit&) { ds.ReadOnly = true; }},
        {"control", [](MemoryDataSet&, DBEdit& e) { e.setReadOnly(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dataset and the field outlive each round, so their flags are reset here. The
        // control's own flag goes away with the control, which is deleted at the end of the round.
        titles.ReadOnly = false;
        titles.FieldByName(u"CODIGO"_s).ReadOnly = false;
        auto* codigo = bound<DBEdit>(u"CODIGO"_s);
        c.makeReadOnly(titles, *codigo);
        UiDriver::typeInto(codigo, u"99"_s);
        EXPECT_EQ(titles.State(), dsBrowse);
        EXPECT_EQ(titles.FieldByName(u"CODIGO"_s).AsInteger(), 1);
        EXPECT_EQ(codigo->text(), u"1"_s);
        delete codigo;
    }
}

TEST_F(DataControls, CalcEditShowsGroupedIdleAndPlainWhileEditing)
{
    // On entry the grouping dots go away and the decimals stay: 1.234,50 becomes 1234,50. On
    // leaving the number is formatted again, so the typed 987,6 shows as 987,60.
    auto* valor = bound<DBCalcEdit>(u"VALOR"_s);
    titles.Last();
    EXPECT_EQ(valor->text(), u"1.234,50"_s);
    ASSERT_TRUE(UiDriver::focus(valor));
    EXPECT_EQ(valor->text(), u"1234,50"_s);

    UiDriver::typeInto(valor, u"9x87,6"_s);
    EXPECT_DOUBLE_EQ(titles.FieldByName(u"VALOR"_s).AsFloat(), 987.6) << "letters are refused";
    EXPECT_EQ(valor->text(), u"987,60"_s);

    // Clearing the text stores null, not zero.
    UiDriver::typeInto(valor, u""_s);
    EXPECT_TRUE(titles.FieldByName(u"VALOR"_s).IsNull());
}

// Formats set by the open handler reach the controls bound before the dataset opened.
TEST_F(DataControls, ControlsShowTheFieldsAsTheOpenHandlerSetsThemUp)
{
    titles.Close();
    auto* edit = bound<DBEdit>(u"VALOR"_s);
    auto* texto = bound<DBText>(u"VALOR"_s);
    // Set after both controls were bound to the closed dataset, so they have to take the format
    // when it opens and not when they are bound.
    titles.AfterOpen = [](DataSet& d) { d.FieldByName(u"VALOR"_s).DisplayFormat = u",0.00"_s; };
    titles.Open();
    EXPECT_EQ(edit->text(), u"10,50"_s);
    EXPECT_EQ(texto->text(), u"10,50"_s);
}

TEST_F(DataControls, DateEditReadsDigitsAndReportsAnInvalidDateKeepingTheText)
{
    auto* vencimento = bound<DBDateEdit>(u"VENCIMENTO"_s);
    EXPECT_EQ(vencimento->text(), u"10/01/2024"_s);
    // Eight digits without separators are read as day, month and year, and the text is then shown
    // with its slashes.
    UiDriver::typeInto(vencimento, u"15032024"_s);
    EXPECT_EQ(titles.FieldByName(u"VENCIMENTO"_s).AsDateTime().date(), QDate(2024, 3, 15));
    EXPECT_EQ(vencimento->text(), u"15/03/2024"_s);

    // February has no day 31, so leaving the control raises one error that quotes the text. The
    // field keeps 15 March and the control keeps what was typed.
    UiDriver::typeInto(vencimento, u"31/02/2024"_s);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(u"31/02/2024"_s)) << errors[0].toStdString();
    EXPECT_EQ(titles.FieldByName(u"VENCIMENTO"_s).AsDateTime().date(), QDate(2024, 3, 15));
    EXPECT_EQ(vencimento->text(), u"31/02/2024"_s);
}

TEST_F(DataControls, SpeedButtonWritesThePendingTextBeforeItsClick)
{
    auto* nome = bound<DBEdit>(u"NOME"_s);
    auto* grava = new SpeedButton(u"&Grava"_s, &window);
    QString seen;
    // The field is read inside the click handler, which shows that the pending text was written
    // before the click was delivered. The focus stays in the edit, so the usual write on leaving
    // cannot be what did it.
    QObject::connect(grava, &QAbstractButton::clicked, [&] { seen = titles.FieldByName(u"NOME"_s).AsString(); });
    UiDriver::typeInto(nome, u"Dora"_s, false);
    UiDriver::click(grava);
    EXPECT_EQ(seen, u"Dora"_s);
    EXPECT_TRUE(nome->hasFocus());
}

TEST_F(DataControls, MemoKeepsAtMostItsMaximumLength)
{
    auto* memo = bound<DBMemo>(u"NOME"_s);
    memo->MaxLength = 5;
    UiDriver::typeInto(memo, u"Carolina"_s);
    EXPECT_EQ(memo->Text(), u"Carol"_s);
    EXPECT_EQ(titles.FieldByName(u"NOME"_s).AsString(), u"Carol"_s);
    UiDriver::focus(memo);
    memo->moveCursor(QTextCursor::Start);
    // Inserted by code rather than typed, so the limit has to hold for any inserted text: "Dr.
    // Carol" is cut to its first 5 characters, "Dr. C".
    memo->insertPlainText(u"Dr. "_s); // pasted in front: the end goes
    UiDriver::leave(memo);
    EXPECT_EQ(titles.FieldByName(u"NOME"_s).AsString(), u"Dr. C"_s);
}

TEST_F(DataControls, ChoiceControlsWriteAtOnce)
{
    auto* ativo = bound<DBCheckBox>(u"ATIVO"_s);
    ativo->ValueChecked = u"S"_s;
    ativo->ValueUnchecked = u"N"_s;
    // The two values are set after the control was bound, so it has to read the field again to
    // compare it with them.
    ativo->reload();
    EXPECT_TRUE(ativo->isChecked());
    ativo->click();
    EXPECT_EQ(titles.FieldByName(u"ATIVO"_s).AsString(), u"N"_s);
    EXPECT_EQ(titles.State(), dsEdit);
    titles.Cancel();
    EXPECT_TRUE(ativo->isChecked());

    auto* situacao = bound<DBRadioGroup>(u"ATIVO"_s);
    situacao->setItems({u"Ativo"_s, u"Inativo"_s});
    // Values pair with the items by position, so the stored "S" selects item 0.
    situacao->setValues({u"S"_s, u"N"_s});
    EXPECT_EQ(situacao->ItemIndex(), 0);
    situacao->setReadOnly(true);
    // A refused click must neither change the choice nor start an edit, which is why the dataset's
    // state is checked as well.
    situacao->Buttons(1)->click();
    EXPECT_EQ(situacao->ItemIndex(), 0) << "read-only keeps the choice";
    EXPECT_EQ(titles.State(), dsBrowse);
    situacao->setReadOnly(false);
    situacao->Buttons(1)->click();
    EXPECT_EQ(titles.FieldByName(u"ATIVO"_s).AsString(), u"N"_s);
    titles.Cancel();

    // The keys are out of order and differ from their positions, so a lookup that confused key
    // with index would show: key 2 is item 1 and key 7 is item 0.
    MemoryDataSet people{{{u"ID"_s, FieldType::Integer}, {u"NOME"_s, FieldType::String, 20}},
                         {{7, u"Sete"_s}, {2, u"Dois"_s}}};
    people.Open();
    DataSource peopleSource(&people);
    auto* lookup = bound<DBLookupComboBox>(u"CODIGO"_s);
    lookup->setListSource(&peopleSource);
    lookup->setKeyField(u"ID"_s);
    lookup->setListField(u"NOME"_s);
    EXPECT_EQ(lookup->count(), 2);
    EXPECT_EQ(lookup->currentIndex(), -1) << "code 1 is not in the list";
    titles.Last();
    EXPECT_EQ(lookup->currentText(), u"Dois"_s);
    lookup->setCurrentIndex(0);
    // QComboBox emits activated only when the user chooses, so after the index is set by code the
    // signal is sent by hand to stand for that choice.
    emit lookup->activated(0);
    EXPECT_EQ(titles.FieldByName(u"CODIGO"_s).AsInteger(), 7);
    EXPECT_EQ(people.RecNo(), 1) << "reading the list does not move it";
}

TEST_F(DataControls, ComboShowsTheItemItsChoiceFunctionPicks)
{
    // Stored texts that differ from the list (a trailing tab lost) find their item by another column.
    auto* nome = new DBComboBox(false, &window);
    nome->setDataSource(&source);
    nome->setDataField(u"NOME"_s);
    nome->setItems({u"Ana\t"_s, u"Bia\t"_s});
    EXPECT_EQ(nome->currentIndex(), -1) << "by default only the exact text selects";
    // Returns an item index computed from the record's code: code 1 gives item 0 and code 2 gives
    // item 1. The stored name passed in is ignored.
    nome->setEscolhaDoItem([this](const QString&) { return int(titles.FieldByName(u"CODIGO"_s).AsInteger()) - 1; });
    EXPECT_EQ(nome->currentIndex(), 0);
    titles.Last();
    EXPECT_EQ(nome->currentIndex(), 1);
    // The record is Bia's, so the field must change to the first item's text, and that text keeps
    // its trailing tab.
    nome->setCurrentIndex(0);
    emit nome->activated(0);
    EXPECT_EQ(titles.FieldByName(u"NOME"_s).AsString(), u"Ana\t"_s) << "the item's text is stored exactly";
    titles.Cancel();
}

} // namespace
