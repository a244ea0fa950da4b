// How the base windows look to a clerk: pictures of the filter dialog with its value box, the error
// window and a browse window (written to KORVA_CAPTURAS when it is set), and the layout faults that
// the pictures showed.
#include "tests/framework/FrameworkTest.h"

#include "framework/TF_EntryGrid2.h"
#include "framework/TF_Erro.h"
#include "framework/TF_FiltroGlobal.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WidgetDialogs.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/support/Capturas.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A register as the business folders build them on the browse base: its own size and grid.
class TF_Registro : public TF_EntryGrid2
{
public:
    // The query is only borrowed: the fixture owns it and must keep it alive longer than the
    // window.
    explicit TF_Registro(Query* q)
    {
        setCaption(u"Registro"_s);
        resize(760, 480);
        MainTable = q;
        DBGrid1 = new DBGrid(this);
        DBGrid1->setDataSource(new DataSource(q, this));
        // The order matters to the tests, which address NOME as column 1.
        DBGrid1->addColumns({{.field = u"CODIGO"_s, .caption = u"Código"_s, .width = 70},
                             {.field = u"NOME"_s, .caption = u"Nome"_s, .width = 300},
                             {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 110, .displayFormat = u"#,##0.00"_s}});
        ClientLayout()->addWidget(DBGrid1, 1);
        Grid = DBGrid1;
        // Passes a title click on to the sorting of the base class; the sort test emits this
        // signal itself and relies on the connection.
        connect(DBGrid1, &DBGrid::TitleClick, this, [this](GridColumn* c) { OnCliqueTitulo(DBGrid1, c); });
    }
    DBGrid* DBGrid1 = nullptr;
};

// Each test gets a fresh table of four rows and a query on it. No test opens the query itself;
// those that need its rows go through FormShow of a window.
class AparenciaTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"CREATE TABLE TESTE_REG (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER)"_s);
        // Stored in code order, which is not the order of the names, so a sort by name visibly
        // moves rows.
        const struct
        {
            int codigo;
            const char* nome;
            double valor;
        } linhas[] = {{1, "Frigorífico Boa Vista Ltda", 1200}, {2, "Transportadora Campo Alegre", 410.5},
                      {3, "Cooperativa Agropecuária Sul", 85.9}, {4, "Posto Estrada Real", 12345.67}};
        for (const auto& l : linhas)
            exec(u"INSERT INTO TESTE_REG (CODIGO, NOME, VALOR) VALUES (:C, :N, :V)"_s,
                 {{u"C"_s, l.codigo}, {u"N"_s, QString::fromUtf8(l.nome)}, {u"V"_s, l.valor}});
        q = std::make_unique<Query>(&module->Database1);
        q->SQL.setText(u"SELECT CODIGO, NOME, VALOR FROM TESTE_REG"_s);
    }
    void TearDown() override
    {
        // The query points to the database of the module, so it is released before the base
        // fixture is torn down.
        q.reset();
        FrameworkTest::TearDown();
    }

    std::unique_ptr<Query> q;
};

TEST_F(AparenciaTest, FilterValueBox)
{
    TF_EntryGrid2 win;
    win.MainTable = q.get();
    // Comes before the filter is filled, which takes its SQL and field names from this window and
    // its query.
    win.FormShow();
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = win.SQL_INICIAL_Filtro;
    f.MTable = q.get();
    f.ListFieldWhere->addItems(q->FieldNames());
    // Rows count from 0, so 2 is VALOR; further down 1 is NOME.
    f.ListFieldWhere->setCurrentRow(2);
    f.resize(640, 420);
    Capturas::captura(f, u"filtro"_s);

    // The real input box, as the clerk sees it over the filter.
    WidgetDialogs real;
    // Replaces the scripted dialogs of the fixture for a single click. The object is local, so the
    // scripted service has to be put back before the test ends.
    setDialogService(&real);
    QString prompt;
    // Registered before the click, because the click does not return until the modal box is
    // closed, and this callback is what closes it.
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(box, nullptr);
        prompt = box->labelText();
        Capturas::captura(*box, u"filtro_valor"_s);
        box->setTextValue(u"1000"_s);
        box->accept();
    });
    UiDriver::click(f.SpeedButton15);
    setDialogService(dialogs.get());
    f.close();
    EXPECT_EQ(prompt, u"VALOR >="_s);
    // The field name is quoted and the number is not; the leading blank belongs to the expected
    // text.
    EXPECT_EQ(f.MemoText(), u" \"VALOR\" >= 1000"_s);

    // Each kind of value box names the field and its operator.
    const struct
    {
        SpeedButton* button;
        const char* prompt;
    } cases[] = {{f.SpeedButton6, "NOME <>"}, {f.SpeedButton11, "NOME contendo"}, {f.SpeedButton12, "NOME BETWEEN"}};
    f.ListFieldWhere->setCurrentRow(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        // An empty answer stands for a cancelled box. BETWEEN gets a second one, for its other
        // limit.
        dialogs->queueInput(std::nullopt);
        if (c.button == f.SpeedButton12)
            dialogs->queueInput(std::nullopt);
        // The list of inputs grows over the loop, so the first prompt of this click sits at the
        // old size. The ASSERT below keeps at() within range.
        const qsizetype before = dialogs->inputs().size();
        UiDriver::click(c.button);
        ASSERT_GT(dialogs->inputs().size(), before);
        EXPECT_EQ(dialogs->inputs().at(before).prompt, QString::fromUtf8(c.prompt));
    }
}

TEST_F(AparenciaTest, FlatButtonsShowAFrameUnderTheMouseAndToolButtonsAGlyph)
{
    TF_EntryGrid2 win;
    TF_FiltroGlobal filtro;
    TF_Erro erro;
    for (SpeedButton* b : {win.B_Novo, win.B_Altera, win.B_Exclui, win.B_Filtro, win.B_Print, win.B_Sair, filtro.B_OK,
                           filtro.B_Cancela})
        EXPECT_FALSE(b->icon().isNull()) << b->Caption().toStdString();
    win.show();
    filtro.show();
    // The button of the error window is drawn although that window is never shown, as grab also
    // renders a hidden widget.
    for (SpeedButton* b : {win.B_Novo, filtro.SpeedButton3, erro.SpeedButton1}) {
        SCOPED_TRACE(b->Caption().toStdString());
        const QImage rest = b->grab().toImage();
        // The attribute is set by hand to imitate the mouse, so the result does not depend on
        // where the pointer really is.
        b->setAttribute(Qt::WA_UnderMouse, true);
        const QImage hover = b->grab().toImage();
        b->setAttribute(Qt::WA_UnderMouse, false);
        EXPECT_NE(rest, hover);
    }
}

// The tool bar's navy caption once covered the disabled colour too, so an off button looked usable.
TEST_F(AparenciaTest, ADisabledToolButtonDrawsItsCaptionGrey)
{
    // Counts only pixels of exactly this navy; the blended edge pixels of the letters do not
    // match. One exact pixel is enough to show that the colour is in use.
    const auto navyPixels = [](SpeedButton* b) {
        const QImage img = b->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(0, 0, 128);
        return n;
    };
    TF_EntryGrid2 win;
    win.show();
    for (SpeedButton* b : {win.B_Novo, win.B_Altera, win.B_Sair}) {
        SCOPED_TRACE(b->Caption().toStdString());
        // Set explicitly, so the check does not depend on the state in which the window left its
        // buttons.
        b->setEnabled(true);
        EXPECT_GT(navyPixels(b), 0);
        b->setEnabled(false);
        EXPECT_EQ(navyPixels(b), 0);
    }
}

TEST_F(AparenciaTest, TheBrowseBaseShowsAGridsWorthOfRowsAndTheSortedTitle)
{
    TF_EntryGrid2 base;
    auto* grid = new DBGrid(&base);
    base.ClientLayout()->addWidget(grid, 1);
    base.show();
    // Lets the pending layout run, so the height measured next is the final one.
    QApplication::processEvents();
    QTableView* view = grid->View();
    // The integer division counts whole rows only: at 20 pixels a row, 12 rows need a viewport of
    // at least 240.
    EXPECT_GE(view->viewport()->height() / view->verticalHeader()->defaultSectionSize(), 12);

    TF_Registro w(q.get());
    w.show();
    w.FormShow();
    QHeaderView* titles = w.DBGrid1->View()->horizontalHeader();
    // The first click on a title sorts ascending, the second on the same title turns the order
    // round.
    emit w.DBGrid1->TitleClick(&w.DBGrid1->Columns(1));
    EXPECT_TRUE(titles->isSortIndicatorShown());
    EXPECT_EQ(titles->sortIndicatorSection(), 1);
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::AscendingOrder);
    emit w.DBGrid1->TitleClick(&w.DBGrid1->Columns(1));
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);
    // By name descending, Transportadora comes first; unsorted it would be Frigorífico and
    // ascending Cooperativa. This shows that the rows moved and not only the arrow.
    EXPECT_EQ(w.DBGrid1->cellText(0, 1), u"Transportadora Campo Alegre"_s);
}

TEST_F(AparenciaTest, ErrorWindow)
{
    TF_Erro erro;
    // Set up before Translate, which shows the window modally and returns once done closes it.
    whenModal([&](QWidget* w) {
        Capturas::captura(*w, u"erro"_s);
        erro.done(QDialog::Accepted);
    });
    erro.Translate(nullptr, std::make_exception_ptr(KorvaError(u"Valor do título não pode ser negativo."_s)));
}

// Makes no checks of its own: it passes when the window opens, is captured and closes without an
// error.
TEST_F(AparenciaTest, BrowseDescendant)
{
    TF_Registro w(q.get());
    w.show();
    w.FormShow();
    Capturas::captura(w, u"registro"_s);
    w.close();
}

} // namespace
