// The filter builder and the browse window's filter: the buttons' literals, the statement built, the
// bound values, the ordering kept from a title click, and a typed criterion that is refused before
// anything reaches the database.
#include "tests/framework/FrameworkTest.h"

#include "framework/TF_EntryGrid2.h"
#include "framework/TF_FiltroGlobal.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/NestingLimit.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/SpeedButton.h"

#include <QDate>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

class FiltroGlobalTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"CREATE TABLE TESTE_REG (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), DATA DATE)"_s);
        const struct
        {
            int codigo;
            const char* nome;
            QDate data;
        } rowsIn[] = {{1, "BETA", {2024, 1, 31}}, {2, "ALFA", {2024, 2, 1}}, {3, "D'ÁGUA", {2024, 2, 29}},
                      {4, "GAMA", {2024, 3, 1}}};
        for (const auto& r : rowsIn)
            exec(u"INSERT INTO TESTE_REG (CODIGO, NOME, DATA) VALUES (:C, :N, :D)"_s,
                 {{u"C"_s, r.codigo}, {u"N"_s, QString::fromUtf8(r.nome)}, {u"D"_s, r.data}});
        q = std::make_unique<Query>(&module->Database1);
        q->SQL.setText(u"SELECT CODIGO, NOME, DATA FROM TESTE_REG WHERE CODIGO >= :MINIMO"_s);
        q->ParamByName(u"MINIMO"_s).setAsInteger(1);
        win = std::make_unique<TF_EntryGrid2>();
        win->MainTable = q.get();
        win->FormShow();
    }
    void TearDown() override
    {
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        win.reset();
        q.reset();
        FrameworkTest::TearDown();
    }
    QStringList nomes()
    {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(u"NOME"_s).AsString();
        return out;
    }
    /// The filter dialog on the browse window's query, opened as Filtro does, without showing it.
    void prepara(TF_FiltroGlobal& f)
    {
        f.SQL_MAINTABLE = win->SQL_INICIAL_Filtro;
        f.MTable = q.get();
        f.ListFieldWhere->addItems(q->FieldNames());
    }
    void seleciona(TF_FiltroGlobal& f, const QString& campo)
    {
        f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems(campo, Qt::MatchExactly).value(0));
    }
    /// Counts the statements the connection runs from now on.
    void contaComandos()
    {
        sqlite3_trace_v2(
            handle, SQLITE_TRACE_STMT,
            [](unsigned, void* counter, void*, void*) {
                ++*static_cast<int*>(counter);
                return 0;
            },
            &comandos);
    }

    std::unique_ptr<Query> q;
    std::unique_ptr<TF_EntryGrid2> win;
    int comandos = 0;
};

TEST_F(FiltroGlobalTest, PeriodoOnADateColumnFiltersBetweenTheTwoDates)
{
    TF_FiltroGlobal f;
    prepara(f);
    seleciona(f, u"DATA"_s);
    dialogs->queueInput(u"01/02/2024"_s);
    dialogs->queueInput(u"29/02/2024"_s);
    f.SpeedButton12->Click();
    EXPECT_EQ(f.MemoText(),
              u" \"DATA\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND TO_DATE('29/02/2024', 'DD-MM-YYYY')"_s);
    EXPECT_EQ(dialogs->inputs().value(0).caption, u"Valor Inicial"_s);
    EXPECT_EQ(dialogs->inputs().value(1).caption, u"Valor Final"_s);

    win->ULTIMO_CRITERIO_Filtro = f.MemoText();
    win->AplicaFiltro(QString());
    EXPECT_EQ(nomes(), (QStringList{u"ALFA"_s, u"D'ÁGUA"_s}));
}

TEST_F(FiltroGlobalTest, AnInvalidDateIsReportedAndNothingIsAppended)
{
    TF_FiltroGlobal f;
    prepara(f);
    seleciona(f, u"DATA"_s);
    f.setMemoText(u"\"CODIGO\" = 1"_s);
    dialogs->queue(DialogButton::Ok);
    dialogs->queueInput(u"31/02/2024"_s);
    f.SpeedButton12->Click();
    EXPECT_EQ(f.MemoText(), u"\"CODIGO\" = 1"_s);
    ASSERT_EQ(dialogs->shown().size(), 1);
    EXPECT_EQ(dialogs->shown()[0].text, u"Data Inválida!\n\rEstilo válido : DD/MM/AAAA"_s);
    EXPECT_EQ(dialogs->shown()[0].kind, DialogKind::Error);
}

TEST_F(FiltroGlobalTest, AQuoteInAValueIsDoubledInTheMemoAndBoundWhenFiltering)
{
    TF_FiltroGlobal f;
    prepara(f);
    seleciona(f, u"NOME"_s);
    dialogs->queueInput(u"D'ÁGUA"_s);
    f.SpeedButton3->Click();
    EXPECT_EQ(f.MemoText(), u" \"NOME\" = 'D''ÁGUA'"_s);

    win->ULTIMO_CRITERIO_Filtro = f.MemoText();
    win->AplicaFiltro(QString());
    EXPECT_EQ(nomes(), QStringList{u"D'ÁGUA"_s});
    EXPECT_FALSE(q->SQL.Text().contains(u"ÁGUA"_s)); // the value travels as a parameter

    // The same statement with another value is a new filter.
    win->ULTIMO_CRITERIO_Filtro = u"\"NOME\" = 'GAMA'"_s;
    win->AplicaFiltro(QString());
    EXPECT_EQ(nomes(), QStringList{u"GAMA"_s});
}

TEST_F(FiltroGlobalTest, StatementBuiltFromCriterionExtraConditionAndOrdering)
{
    const QString base = u"SELECT * FROM ( "_s + win->SQL_INICIAL_Filtro + u") X"_s;
    struct Case
    {
        QString memo, extra, ordem, result;
    } cases[] = {
        {QString(), QString(), QString(), base},
        {u"\"CODIGO\" > 1"_s, u"CODIGO < 4"_s, QString(),
         base + u" where (\"CODIGO\" > :pFiltro1) AND (CODIGO < 4)"_s},
        {QString(), u"CODIGO < 4"_s, u"NOME,\"CODIGO desc\""_s,
         base + u" where (CODIGO < 4)/* Clausula ORDER BY */ order by NOME,\"CODIGO\" desc"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        TF_FiltroGlobal f;
        f.SQL_MAINTABLE = win->SQL_INICIAL_Filtro;
        f.setMemoText(c.memo);
        f.CONDICAO_EXTRA = c.extra;
        f.setOrderCommaText(c.ordem);
        EXPECT_EQ(f.Filtro(*q, true), c.result);
        EXPECT_EQ(f.ParametersValues.value(0), (QVariantList{1, u"MINIMO"_s, static_cast<int>(FieldType::Integer)}));
    }
}

TEST_F(FiltroGlobalTest, AnInjectedCriterionIsRefusedBeforeAnythingRuns)
{
    const QString ataques[] = {
        u"\"NOME\" = 'A'; DROP TABLE TESTE_REG"_s,
        u"\"NOME\" = 'A' OR \"CODIGO\" IN (SELECT CODIGO FROM TESTE_REG)"_s,
        u"\"NOME\" = 'A' -- "_s,
        u"\"CODIGO\" = \"KORVA.PKG_KORVA.SET_NO_INSERT\"(1)"_s,
        u"\"CODIGO\" = ABS(1)"_s,
    };
    const QString antes = q->SQL.Text();
    for (const QString& ataque : ataques) {
        SCOPED_TRACE(ataque.toStdString());
        win->ULTIMO_CRITERIO_Filtro = ataque;
        dialogs->queue(DialogButton::Ok);
        comandos = 0;
        contaComandos();
        EXPECT_THROW(win->AplicaFiltro(QString()), SilentAbort);
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        EXPECT_EQ(comandos, 0);
        EXPECT_TRUE(dialogs->shownTexts().last().startsWith(
            u"Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"_s));
        EXPECT_EQ(q->SQL.Text(), antes);
        EXPECT_TRUE(q->Active());
    }
    EXPECT_EQ(rowCount(u"TESTE_REG"_s), 4);

    // The counter does see an accepted filter's probe and reopening.
    win->ULTIMO_CRITERIO_Filtro = u"\"CODIGO\" = 4"_s;
    comandos = 0;
    contaComandos();
    win->AplicaFiltro(QString());
    EXPECT_GE(comandos, 2);
    EXPECT_EQ(nomes(), QStringList{u"GAMA"_s});
}

TEST_F(FiltroGlobalTest, AConditionTheDatabaseRejectsLeavesTheQueryAsItWas)
{
    const QString antes = q->SQL.Text();
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(win->AplicaFiltro(u"COLUNA_QUE_NAO_EXISTE = 1"_s), SilentAbort);
    EXPECT_TRUE(dialogs->shownTexts().last().contains(u"COLUNA_QUE_NAO_EXISTE"_s));
    EXPECT_EQ(q->SQL.Text(), antes);
    EXPECT_TRUE(win->ULTIMA_CONDICAO_EXTRA.isEmpty());
}

TEST_F(FiltroGlobalTest, ATitleClickOrderingIsKeptByTheNextFilter)
{
    DataSource ds(q.get());
    DBGrid grid(win.get());
    grid.addColumns({{.field = u"CODIGO"_s}, {.field = u"NOME"_s}});
    grid.setDataSource(&ds);
    win->OnCliqueTitulo(&grid, &grid.Columns(1));
    win->ULTIMO_CRITERIO_Filtro = u"\"CODIGO\" <> 3"_s;
    win->AplicaFiltro(QString());
    EXPECT_EQ(nomes(), (QStringList{u"ALFA"_s, u"BETA"_s, u"GAMA"_s}));
    EXPECT_EQ(win->ULTIMO_ORDER_BY_Filtro, u"NOME"_s);
    EXPECT_EQ(q->ParamByName(u"MINIMO"_s).AsInteger(), 1);
}

TEST_F(FiltroGlobalTest, CancellingTheDialogLeavesTheQueryOpenWithoutReopening)
{
    int aberturas = 0;
    q->AfterOpen = [&](DataSet&) { ++aberturas; };
    whenModal([](QWidget* w) { static_cast<TF_FiltroGlobal*>(w)->B_Cancela->Click(); });
    win->B_Filtro->Click();
    EXPECT_EQ(aberturas, 0);
    EXPECT_TRUE(q->Active());

    whenModal([](QWidget* w) {
        auto* f = static_cast<TF_FiltroGlobal*>(w);
        f->setMemoText(u"\"CODIGO\" = 2"_s);
        f->B_OK->Click();
    });
    win->B_Filtro->Click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(nomes(), QStringList{u"ALFA"_s});
    EXPECT_EQ(win->GetCriterioFiltro(), u"\"CODIGO\" = 2"_s);
}

TEST_F(FiltroGlobalTest, ACriterionNestedPastTheLimitIsRefusedAtOnce)
{
    const QString antes = q->SQL.Text();
    const QString condicao = u"\"CODIGO\" = 2"_s;
    for (const int nivel : {kMaxNesting + 1, 2'000, 100'000}) {
        for (const QString& criterio : {u"("_s.repeated(nivel) + condicao + u")"_s.repeated(nivel),
                                        u"NOT "_s.repeated(nivel) + condicao}) {
            SCOPED_TRACE(criterio.left(20).toStdString() + " " + std::to_string(nivel));
            win->ULTIMO_CRITERIO_Filtro = criterio;
            dialogs->queue(DialogButton::Ok);
            QElapsedTimer relogio;
            relogio.start();
            EXPECT_THROW(win->AplicaFiltro(QString()), SilentAbort);
            if (nivel <= 2'000) { // deeper texts take longer just to read, without ever nesting deeper
                EXPECT_LT(relogio.elapsed(), 1000);
            }
            EXPECT_EQ(dialogs->shownTexts().last(),
                      u"Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"
                      "Critério com mais de 100 níveis de parênteses ou NOT aninhados."_s);
            EXPECT_EQ(q->SQL.Text(), antes);
        }
    }
    // Nesting that the database takes still filters.
    win->ULTIMO_CRITERIO_Filtro = u"("_s.repeated(40) + condicao + u")"_s.repeated(40);
    win->AplicaFiltro(QString());
    EXPECT_EQ(nomes(), QStringList{u"ALFA"_s});
}

TEST_F(FiltroGlobalTest, CancelAfterAFailedOkKeepsTheLastFilter)
{
    win->ULTIMO_CRITERIO_Filtro = u"\"CODIGO\" <> 3"_s;
    win->AplicaFiltro(QString());
    const QString sql = q->SQL.Text();
    int aberturas = 0;
    q->AfterOpen = [&](DataSet&) { ++aberturas; };

    // The criterion passes, the database refuses the extra condition: OK fails and the dialog stays open.
    win->ULTIMA_CONDICAO_EXTRA = u"COLUNA_QUE_NAO_EXISTE = 1"_s;
    whenModal([this](QWidget* w) {
        auto* f = static_cast<TF_FiltroGlobal*>(w);
        f->setMemoText(u"\"CODIGO\" = 1"_s);
        dialogs->queue(DialogButton::Ok);
        f->B_OK->Click();
        f->B_Cancela->Click();
    });
    win->B_Filtro->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(dialogs->shownTexts().last().startsWith(u"Erro no filtro!"_s));
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(win->GetCriterioFiltro(), u"\"CODIGO\" <> 3"_s);
    EXPECT_EQ(q->SQL.Text(), sql);
    ASSERT_EQ(q->Params.Count(), 2);
    EXPECT_EQ(q->ParamByName(u"MINIMO"_s).AsInteger(), 1);
    EXPECT_EQ(q->ParamByName(u"pFiltro1"_s).AsInteger(), 3);
    EXPECT_EQ(nomes(), (QStringList{u"BETA"_s, u"ALFA"_s, u"GAMA"_s}));
}

TEST_F(FiltroGlobalTest, EachFilterNumbersItsValuesAfresh)
{
    const struct
    {
        QString criterio;
        int valores;
        QStringList nomes;
    } filtros[] = {
        {u"\"CODIGO\" > 1 AND \"CODIGO\" < 4"_s, 2, {u"ALFA"_s, u"D'ÁGUA"_s}},
        {u"\"NOME\" = 'GAMA'"_s, 1, {u"GAMA"_s}},
        {u"\"CODIGO\" BETWEEN 1 AND 2"_s, 2, {u"BETA"_s, u"ALFA"_s}},
        {u"\"CODIGO\" > 1 AND \"CODIGO\" < 4"_s, 2, {u"ALFA"_s, u"D'ÁGUA"_s}},
    };
    for (const auto& filtro : filtros) {
        SCOPED_TRACE(filtro.criterio.toStdString());
        win->ULTIMO_CRITERIO_Filtro = filtro.criterio;
        TF_FiltroGlobal f;
        f.SQL_MAINTABLE = win->SQL_INICIAL_Filtro;
        f.setMemoText(filtro.criterio);
        const QString sql = f.Filtro(*q, true);
        QStringList nomesParametros;
        for (const QVariantList& linha : std::as_const(f.ParametersValues))
            nomesParametros << linha.at(1).toString();
        QStringList esperados{u"MINIMO"_s};
        for (int i = 1; i <= filtro.valores; ++i)
            esperados << u"pFiltro"_s + QString::number(i);
        EXPECT_EQ(nomesParametros, esperados);
        EXPECT_EQ(f.ParametersCount, f.ParametersValues.size());
        EXPECT_FALSE(sql.contains(u"pFiltro_"_s));

        win->AplicaFiltro(QString());
        EXPECT_EQ(nomes(), filtro.nomes);
        EXPECT_EQ(q->Params.Count(), filtro.valores + 1);
    }
}

} // namespace
