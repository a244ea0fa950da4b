// The batch of collection instructions: the title list, the pending list and its confirmation, the
// species change, and the goods-return mode through a fake goods-return window.
#include "framework/search/TF_PesquisaGlobal2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/DevolucaoMercadoriaEstado.h"
#include "receivables/InstrucaoTituloDevolucao.h"
#include "receivables/TF_Instrucao_Titulo.h"
#include "receivables/TF_Instrucao_Titulo_Detalhe.h"
#include "tests/receivables/TituloReceberTest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <sqlite3.h>

namespace {

// Runs the collection-instruction window against a seeded database, first as a free batch and then
// in goods-return mode. A test opens the window, picks an instruction, moves titles from Q_Titulo
// to the pending Q_Instrucao through the detail dialog, and confirms to write them.
// InstrucaoTituloLoteTest holds the catalogue, the window and the helpers for these steps;
// InstrucaoTituloDevolucaoTest adds an order and opens the window on this fake, whose fields stand
// for the state of the return. Dialog answers and modal actions must be registered before the
// click that needs them.
struct DevolucaoFalsa : DevolucaoMercadoriaEstado
{
    int tipo_ = Devolucao;
    int escolha_ = Integral;
    bool quebra = false;
    Totais t;
    QString comp = u"N"_s;
    int agrupado = 0;
    int tipo() const override { return tipo_; }
    int escolha() const override { return escolha_; }
    bool quebraPeso() const override { return quebra; }
    // Matches the full-return code that SetUp stores in PARAMETROS.
    QVariant codigoInstrucaoIntegral() const override { return 30; }
    Totais totais() const override { return t; }
    QString composicao() const override { return comp; }
    // The order that titles 101 and 102 are linked to in the goods-return fixture.
    double sequencialPedido() const override { return 500; }
    int pedidoAgrupado() const override { return agrupado; }
    // Expected again in DEVOLUCAO_PEDIDO_INSTRUCAO once an instruction is confirmed.
    double idDevolucaoPedido() const override { return 77; }
};

// The open titles of the returned order, as the goods-return flow gives them.
const QString kTitulosPedido =
    uR"(SELECT T.Sequencial_Titulo_Receber "Chave", T.Numero_Titulo "Numero", T.Codigo_Empresa "Codigo Empresa",
       T.Codigo_Especie "Especie", T.Descricao_Titulo "Favorecido", T.Data_Vencimento "Vencimento", T.Valor "Valor",
       T.ABATIMENTO, T.NUMERO_TITULO_BANCO, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.Sequencial_Titulo_Receber) VALOR_ABERTO
  FROM KORVA_FIN.V_TITULO_RECEBER T
 WHERE T.Data_Baixa is null
   AND T.Sequencial_Titulo_Receber IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                        WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))"_s;

} // namespace

class InstrucaoTituloLoteTest : public TituloReceberTest
{
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        // Catalogue: 10 protest (no complement), 20 abatement (number), 30 full return (number),
        // 31 partial, 40 species change.
        const QList<QVariantList> instrucoes = {
            {10, u"Protestar"_s, u"N"_s, 0, u"V"_s}, {20, u"Conceder abatimento"_s, u"N"_s, 1, u"N"_s},
            {30, u"Devolução integral"_s, u"N"_s, 1, u"N"_s}, {31, u"Devolução parcial"_s, u"N"_s, 1, u"N"_s},
            {32, u"Integral depósito"_s, u"N"_s, 1, u"N"_s}, {33, u"Parcial depósito"_s, u"N"_s, 1, u"N"_s},
            {34, u"Classificação com envio"_s, u"N"_s, 1, u"N"_s}, {35, u"Classificação sem envio"_s, u"N"_s, 1, u"N"_s},
            {36, u"Outra venda com envio"_s, u"N"_s, 1, u"N"_s}, {37, u"Outra venda sem envio"_s, u"N"_s, 1, u"N"_s},
            {40, u"Alterar espécie de cobrança"_s, u"I"_s, 1, u"C"_s}};
        // The values are bound by position: code, description, CAMPO_MODIFICACAO, COMPLEMENTO,
        // TIPO_COMPLEMENTO.
        for (const QVariantList& i : instrucoes)
            exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
                 "COMPLEMENTO, TIPO_COMPLEMENTO) VALUES (:C, :D, :M, :T, :TC)"_s,
                 {{u"C"_s, i[0]}, {u"D"_s, i[1]}, {u"M"_s, i[2]}, {u"T"_s, i[3]}, {u"TC"_s, i[4]}});
        // Gives each return situation its own code from 30 to 37, so the code the window picks
        // shows which parameter it read.
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET CODIGO_INSTRUCAO_PARCIAL = 31, CODIGO_INSTRUCAO_INTEGRAL = 30, "
             "INSTRUCAO_PARCIAL_DEPOSITO = 33, INSTRUCAO_INTEGRAL_DEPOSITO = 32, CLASSIFICACAO_COM_ENVIO = 34, "
             "CLASSIFICACAO_SEM_ENVIO = 35, DEVOLUCAO_OUTRA_VENDA_C_ENVIO = 36, DEVOLUCAO_OUTRA_VENDA_S_ENVIO = 37 "
             "WHERE CODIGO_EMPRESA = 1"_s);
        // Banks, an account of company 1 at bank 341, collection species.
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')"_s);
        // A second bank, so that a title can sit at a bank other than the one of species 5.
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Brasil')"_s);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (341, 1500, 'Centro', 1)"_s);
        // Tests find this account by number 12345 or through the search, and expect its key 900 on
        // the written instruction.
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
             "NUMERO_CONTA, NOME_CONTA, SEQUENCIAL_AGENCIA) VALUES (900, 1, 341, 1500, '12345', 'Cobrança Itaú', 1)"_s);
        // The only species with a bank, a daily rate and a fine: 0.2 and 2 are the figures the
        // species-change test works out by hand.
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, "
             "MULTA, COBRANCA_ELETRONICA) VALUES (5, 'Cobrança Itaú', 'CO', 341, 0.2, 2, 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, COBRANCA_ELETRONICA) "
             "VALUES (6, 'Carteira', 'CA', NULL, 0)"_s);
        // Values follow the key, 101 worth 100 up to 104 worth 400, so a total tells which titles
        // are pending.
        for (int k : {101, 102, 103, 104})
            titulo({.chave = k, .valor = 100.0 * (k - 100)});
        // Has no WHERE, so it must run before 105 and 106 are created; they keep the numbers OUTRA
        // and PAGO and stay out of searches for ABC.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'ABC' || SEQUENCIAL_TITULO_RECEBER"_s);
        titulo({.chave = 105, .empresa = 2, .numero = u"OUTRA"_s});
        // Settled today, so it must never turn up among the open titles.
        titulo({.chave = 106, .baixa = QDate::currentDate(), .numero = u"PAGO"_s});
    }

    void TearDown() override
    {
        // The window goes first, while the database its queries work on is still set up by the
        // base fixture.
        janela.reset();
        TituloReceberTest::TearDown();
    }

    void abre()
    {
        // Called again within a test, this builds the new window before the old one is destroyed.
        // The global does not own the window, and FormShow is called by hand because the window is
        // never shown on screen.
        janela = std::make_unique<TF_Instrucao_Titulo>();
        F_Instrucao_Titulo = janela.get();
        janela->FormShow();
    }

    void instrucao(int codigo)
    {
        // Setting the text does not leave the field, so the exit handler that takes in the code
        // has to be called as well.
        janela->Edit_Instrucao->setText(QString::number(codigo));
        janela->Edit_InstrucaoExit();
    }

    // Walks the query to its end, so a test must Locate again before it acts on a current row. The
    // set also drops order and duplicates.
    std::set<qint64> listados() const
    {
        std::set<qint64> r;
        Query* q = janela->Q_Titulo;
        for (q->First(); !q->Eof(); q->Next())
            r.insert(q->FieldByName(u"Chave"_s).AsInteger());
        return r;
    }

    // Moves the cursor of the pending list in the same way, which matters before a removal.
    std::set<qint64> pendentes() const
    {
        std::set<qint64> r;
        Query* q = janela->Q_Instrucao;
        for (q->First(); !q->Eof(); q->Next())
            r.insert(q->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger());
        return r;
    }

    /// Answers the next detail dialog: complement (when given), observation, OK.
    void responde(const QString& complemento, const QString& observacao = u"obs"_s, int* vezes = nullptr)
    {
        // The action runs later, when the click opens the dialog, so the arguments are captured by
        // value and the counter behind vezes must still exist then.
        whenModal([=](QWidget* w) {
            auto* d = qobject_cast<TF_Instrucao_Titulo_Detalhe*>(w);
            ASSERT_NE(d, nullptr);
            if (vezes)
                ++*vezes;
            // A null complement leaves the field with the value the window proposed, which is how
            // the goods-return tests see the computed amount. An empty but non-null string would
            // clear it.
            if (!complemento.isNull())
                d->DBEdit1->setText(complemento);
            d->DBMemo1->setPlainText(observacao);
            d->B_OK->Click();
        });
    }

    // Adds one title through the current row; the selection is cleared so that rows marked earlier
    // do not join in. An ASSERT in here ends only this helper, and the calling test goes on after
    // the failure.
    void adiciona(qint64 chave, const QString& complemento = {})
    {
        ASSERT_TRUE(janela->Q_Titulo->Locate(u"Chave"_s, chave));
        janela->DBGrid1->clearSelection();
        responde(complemento);
        janela->b_adicionaClick();
        // Proves that the detail dialog really opened and took its answer.
        ASSERT_TRUE(modalActionsDone());
    }

    // Only fills in the search fields; the caller still has to run the search, either alone or
    // together with the inclusion.
    void pesquisa(const QString& campo, const QString& operador, const QString& texto)
    {
        janela->ComboBox1->setCurrentText(campo);
        janela->ComboBox2->setCurrentText(operador);
        janela->Word_Search->setText(texto);
        janela->RB_Identico->setChecked(true);
    }

    void confirma()
    {
        // Answers the message that follows a successful confirmation. The failing confirmation
        // calls the handler directly, since it throws before any message.
        dialogs->queue(DialogButton::Ok);
        janela->b_confirmarClick();
    }

    // Owns the window in both fixtures; whichever way it was opened, TearDown destroys it.
    std::unique_ptr<TF_Instrucao_Titulo> janela;
};

// Despite its name the function rounds: 99.999 gives 100.00. 2.675 has no exact double and lies
// just below the half, so simply multiplying by 100 and rounding would give 2.67 instead of 2.68.
TEST_F(InstrucaoTituloLoteTest, TruncarRoundsHalfUpToCents)
{
    const std::pair<double, double> casos[] = {{10.125, 10.13}, {2.675, 2.68}, {1.234, 1.23}, {99.999, 100.00}};
    for (const auto& [valor, esperado] : casos)
        EXPECT_NEAR(TF_Instrucao_Titulo::Truncar(valor), esperado, 1e-9) << valor;
}

TEST_F(InstrucaoTituloLoteTest, TheTitleListEdgeCases)
{
    abre();
    // With no search yet the list holds the open titles of both companies, so 105 is in and the
    // settled 106 is out.
    EXPECT_EQ(listados(), (std::set<qint64>{101, 102, 103, 104, 105}));
    struct Caso
    {
        const char* nome;
        std::function<void()> prepara;
        std::set<qint64> esperado;
    };
    const QDate hoje = QDate::currentDate();
    // The cases share one window and run in order, each starting from the fields and check boxes
    // the one before left behind. Moving or removing one changes what the later ones search for.
    const Caso casos[] = {
        {"empty Contendo lists every title with a payee", [&] { pesquisa(u"Favorecido"_s, u"Contendo"_s, {}); },
         {101, 102, 103, 104, 105}},
        {"= with nothing lists none", [&] { pesquisa(u"Numero"_s, u"="_s, {}); }, {}},
        {"Iniciado", [&] { pesquisa(u"Numero"_s, u"Iniciado"_s, u"ABC10"_s); }, {101, 102, 103, 104}},
        {"a quote is only a value", [&] { pesquisa(u"Numero"_s, u"Contendo"_s, u"' OR 1=1 --"_s); }, {}},
        {"a number against a number column", [&] { pesquisa(u"Valor"_s, u">"_s, u"250"_s); }, {103, 104}},
        {"reversed period lists none",
         [&] {
             // Goes back to a search that matches every title, so that only the period can empty
             // the list.
             pesquisa(u"Favorecido"_s, u"Contendo"_s, {});
             janela->CheckBox1->setChecked(true);
             // setChecked does not emit clicked, so the handler is called by hand.
             janela->CheckBox1Click();
             janela->DateEdit1->setDate(hoje.addDays(10));
             janela->DateEdit2->setDate(hoje);
         },
         {}},
        {"period of due dates",
         [&] {
             // Relies on the period box still being checked from the previous case; only the
             // reversed dates are put right, and all five titles come back.
             janela->DateEdit1->setDate(hoje);
             janela->DateEdit2->setDate(hoje.addDays(10));
         },
         {101, 102, 103, 104, 105}},
        {"closed folders uncheck the period",
         [&] {
             janela->CheckBox2->setChecked(true);
             janela->CheckBox2Click();
             // Checked before the search runs, so it is the click on the closed-folder box that
             // clears the period.
             EXPECT_FALSE(janela->CheckBox1->isChecked());
         },
         {}},
    };
    for (const Caso& c : casos) {
        c.prepara();
        janela->B_PesquisaClick();
        EXPECT_EQ(listados(), c.esperado) << c.nome;
    }
    // The field name is never typed: a name outside the list's columns falls back to one of them.
    janela->CheckBox2->setChecked(false);
    janela->CheckBox2Click();
    // A forged entry that would close the quoted column name and add a condition if it were pasted
    // into the SQL.
    janela->ComboBox1->addItem(u"Numero\" = 'x' OR \"Chave"_s);
    janela->ComboBox1->setCurrentIndex(janela->ComboBox1->count() - 1);
    janela->ComboBox2->setCurrentText(u"Contendo"_s);
    janela->Word_Search->setText(u"ABC101"_s);
    EXPECT_NO_THROW(janela->B_PesquisaClick());
    // Which column the fallback takes is left open: ABC101 finds one title in the number column
    // and none elsewhere, so the test only sets an upper limit.
    EXPECT_TRUE(listados().size() <= 1);
}

// SpeedButton2Click searches and adds the first title found in one go, so each run needs its
// detail dialog answered beforehand.
TEST_F(InstrucaoTituloLoteTest, SearchAndIncludeAccumulatesAndAddsTheFirstTitle)
{
    abre();
    instrucao(10);
    pesquisa(u"Numero"_s, u"="_s, u"ABC102"_s);
    responde({});
    janela->SpeedButton2Click();
    EXPECT_EQ(pendentes(), (std::set<qint64>{102}));
    EXPECT_EQ(listados(), (std::set<qint64>{}));
    pesquisa(u"Numero"_s, u"Iniciado"_s, u"ABC10"_s);
    // Overrides the operator and text just set, so the search that runs is for numbers ending in
    // 3, which finds ABC103.
    janela->ComboBox2->setCurrentText(u"Finalizado"_s);
    janela->Word_Search->setText(u"3"_s);
    responde({});
    janela->SpeedButton2Click();
    pesquisa(u"Numero"_s, u"="_s, u"ABC104"_s);
    responde({});
    janela->SpeedButton2Click();
    // Each run added its first title; the list holds what the runs found less the pending ones.
    EXPECT_EQ(pendentes(), (std::set<qint64>{102, 103, 104}));
    EXPECT_EQ(listados(), (std::set<qint64>{}));
    // Removing brings the title back into the list.
    ASSERT_TRUE(janela->Q_Instrucao->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 103));
    // Removal works on the current pending row, hence the Locate before it.
    janela->b_removeClick();
    EXPECT_EQ(listados(), (std::set<qint64>{103}));
    // 102, 103 and 104 made 200 + 300 + 400 = 900; taking out 103 leaves 600.
    EXPECT_DOUBLE_EQ(janela->valor_total, 600);
    EXPECT_EQ(janela->Label6->text(), u"600,00"_s);
    // A plain search afterwards lists only its own result, less the pending.
    pesquisa(u"Numero"_s, u"Iniciado"_s, u"ABC"_s);
    janela->B_PesquisaClick();
    // 102 and 104 match the search too but are still pending, and 105 is numbered OUTRA.
    EXPECT_EQ(listados(), (std::set<qint64>{101, 103}));
    // Two clicks on column titles keep one ORDER BY, the last one's.
    janela->DBGrid1TitleClick(janela->DBGrid1->ColumnByField(u"Valor"_s));
    janela->DBGrid1TitleClick(janela->DBGrid1->ColumnByField(u"Numero"_s));
    // The pattern includes the opening quote, so it counts only clauses that sort by a quoted
    // column; a second click that appended instead of replacing would give 2.
    EXPECT_EQ(janela->Q_Titulo->SQL.Text().count(u"ORDER BY \""_s), 1);
    EXPECT_TRUE(janela->Q_Titulo->SQL.Text().contains(u"ORDER BY \"Numero\""_s));
}

TEST_F(InstrucaoTituloLoteTest, SeveralSelectedTitlesGetOneDialogAndItsValues)
{
    abre();
    instrucao(20);
    EXPECT_FALSE(janela->b_remove->isEnabled());
    EXPECT_FALSE(janela->b_confirmar->isEnabled());
    auto* sel = janela->DBGrid1->View()->selectionModel();
    // Rows with a gap between them, so the test fails if the window takes a continuous range or
    // only the current row. They are chosen by position, which is why the result is checked by
    // count and not by key.
    for (int r : {0, 2, 3})
        sel->select(janela->DBGrid1->View()->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    int vezes = 0;
    responde(u"15,50"_s, u"lote"_s, &vezes);
    janela->b_adicionaClick();
    // One dialog serves the whole selection; its complement and observation are then copied to
    // every pending row.
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(pendentes().size(), 3u);
    Query* q = janela->Q_Instrucao;
    for (q->First(); !q->Eof(); q->Next()) {
        EXPECT_EQ(q->FieldByName(u"COMPLEMENTO"_s).AsString(), u"15,50"_s);
        EXPECT_EQ(q->FieldByName(u"OBSERVACAO"_s).AsString(), u"lote"_s);
        EXPECT_EQ(q->FieldByName(u"CODIGO_INSTRUCAO_COBRANCA"_s).AsInteger(), 20);
    }
    EXPECT_TRUE(janela->b_remove->isEnabled());
    EXPECT_TRUE(janela->b_confirmar->isEnabled());
}

TEST_F(InstrucaoTituloLoteTest, ConfirmWritesAllOrNothing)
{
    abre();
    instrucao(10);
    for (qint64 k : {101, 102, 103})
        adiciona(k);
    // A failure at the third row.
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TEMP TRIGGER falha BEFORE INSERT ON \"KORVA_FIN.INSTRUCAO_TITULO\" "
                           "WHEN NEW.SEQUENCIAL_TITULO_RECEBER = 103 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The trigger lets 101 and 102 in and aborts on 103, so the failure comes with two rows
    // already inserted.
    EXPECT_ANY_THROW(janela->b_confirmarClick());
    // Zero rows means the first two inserts were rolled back with the third.
    EXPECT_EQ(rowCount(u"KORVA_FIN.INSTRUCAO_TITULO"_s), 0);
    EXPECT_FALSE(db.InTransaction());
    // Pending rows and their total (100 + 200 + 300) outlive the failure, so the same window can
    // confirm again once the trigger is dropped.
    EXPECT_EQ(pendentes(), (std::set<qint64>{101, 102, 103}));
    EXPECT_DOUBLE_EQ(janela->valor_total, 600);
    ASSERT_EQ(sqlite3_exec(handle, "DROP TRIGGER falha", nullptr, nullptr, nullptr), SQLITE_OK);

    confirma();
    EXPECT_EQ(dialogs->shownTexts().last(), u"Operação confirmada !"_s);
    const auto gravadas = rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, USUARIO, COMPLEMENTO, SEQ_CONTA_CORRENTE, CODIGO_INSTRUCAO_COBRANCA "
                               "FROM KORVA_FIN.INSTRUCAO_TITULO ORDER BY 1"_s);
    ASSERT_EQ(gravadas.size(), 3);
    const QVariant uid = scalar(u"SELECT UID FROM DUAL"_s);
    for (const QVariantList& r : gravadas) {
        EXPECT_EQ(r[1], uid);
        // Instruction 10 takes no complement, and a single dot is written in its place.
        EXPECT_EQ(r[2].toString(), u"."_s);
        // The account belongs to the species change; other instructions leave it null.
        EXPECT_TRUE(r[3].isNull());
        EXPECT_EQ(r[4].toInt(), 10);
    }
    // Success empties the pending list, the total and the instruction field, so the next batch
    // starts from nothing.
    EXPECT_TRUE(pendentes().empty());
    EXPECT_DOUBLE_EQ(janela->valor_total, 0);
    EXPECT_TRUE(janela->Edit_Instrucao->text().isEmpty());
    EXPECT_FALSE(janela->b_confirmar->isEnabled());
}

// Runs the four settings over three titles, of which only 101 may be recomputed: 102 is already at
// the bank of the species and 103 comes from an invoice.
TEST_F(InstrucaoTituloLoteTest, SpeciesChangeRecomputesFineAndInterestOfManualTitlesOfAnotherBank)
{
    // Title 101 manual at bank 1, 102 manual already at 341, 103 from an invoice at bank 1.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1, MULTA = 0, MORA_DIARIA = 0"_s);
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 341 WHERE SEQUENCIAL_TITULO_RECEBER = 102"_s);
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ORIGEM = 'A' WHERE SEQUENCIAL_TITULO_RECEBER = 103"_s);
    struct Caso
    {
        QVariant mora, multa;
    };
    // Titles worth 250; the species charges 0,2 % a day and a fine of 2.
    const Caso casos[] = {{u"METODO_C"_s, u"METODO_C"_s}, {u"metodo_c"_s, u"OUTRO"_s}, {QVariant(), u"METODO_C"_s},
                          {u"OUTRO"_s, QVariant()}};
    // Labels the failures and also counts finished cases, since the instructions of earlier cases
    // stay in the table.
    int n = 0;
    for (const Caso& c : casos) {
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = :M, CALCULO_MULTA = :U"_s, {{u"M"_s, c.mora}, {u"U"_s, c.multa}});
        // Clears the fine and interest left by the previous case; otherwise a confirmation that
        // computed nothing could still pass. It runs before the window opens, so the list reads
        // the value 250.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = 0, MORA_DIARIA = 0, VALOR = 250"_s);
        abre();
        instrucao(40);
        EXPECT_TRUE(janela->Edit_Especie->isEnabled());
        janela->Edit_Especie->setText(u"5"_s);
        janela->Edit_EspecieExit();
        // The window itself is never shown, so isVisible() would be false; isVisibleTo asks
        // whether the panel would appear if the window did.
        EXPECT_TRUE(janela->pnlContaCorrente->isVisibleTo(janela.get()));
        janela->EdtEmpresaLocal->setText(u"1"_s);
        janela->EdtContaCorrente->setText(u"12345"_s);
        for (qint64 k : {101, 102, 103}) {
            ASSERT_TRUE(janela->Q_Titulo->Locate(u"Chave"_s, k));
            // No detail dialog is answered here, unlike in adiciona: the complement is the species
            // code 5 and the observation a dot.
            refuseModal();
            janela->b_adicionaClick();
        }
        EXPECT_EQ(janela->Q_Instrucao->FieldByName(u"COMPLEMENTO"_s).AsString(), u"5"_s);
        EXPECT_EQ(janela->Q_Instrucao->FieldByName(u"OBSERVACAO"_s).AsString(), u"."_s);
        confirma();
        // The setting is compared without regard to case, so metodo_c counts, while NULL turns
        // into an empty text and falls to the other method.
        const bool moraC = c.mora.toString().toUpper() == u"METODO_C"_s;
        const bool multaC = c.multa.toString().toUpper() == u"METODO_C"_s;
        const auto t101 = rows(u"SELECT MORA_DIARIA, MULTA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 101"_s);
        // METODO_C stores the rate itself, 0.2; any other setting stores the daily amount, 250 *
        // 0.2 / 100 = 0.5.
        EXPECT_NEAR(t101[0][0].toDouble(), moraC ? 0.2 : 250 * 0.2 / 100, 1e-9) << n;
        // The fine works the other way round: METODO_C gives 250 * 2 / 100 = 5, any other setting
        // the flat 2.
        EXPECT_NEAR(t101[0][1].toDouble(), multaC ? 250 * 2.0 / 100 : 2.0, 1e-9) << n;
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (102, 103) "
                         "AND (MULTA <> 0 OR MORA_DIARIA <> 0)"_s)
                      .toInt(),
                  0)
            << n;
        // All three titles get an instruction with the account, recomputed or not, so the count
        // grows 3, 6, 9, 12.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQ_CONTA_CORRENTE = 900"_s).toInt(), 3 * (n + 1));
        ++n;
    }
}

TEST_F(InstrucaoTituloLoteTest, TheAccountSearchBindsLocalCompanyAndBank)
{
    abre();
    instrucao(40);
    janela->Edit_Especie->setText(u"5"_s);
    janela->Edit_EspecieExit();
    // A company number with a quote in it is no number: the conversion error, nothing searched.
    janela->EdtEmpresaLocal->setText(u"1' OR '1'='1"_s);
    // No modal action is registered yet, because the conversion must fail before a search window
    // opens.
    EXPECT_THROW(janela->b_pesquisaContaCorrenteClick(), KorvaError);
    janela->EdtEmpresaLocal->setText(u"1"_s);
    QString texto;
    QVariantMap valores;
    // Capturing by reference works because the search window opens and closes inside the click
    // below, while texto and valores still exist.
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_PesquisaGlobal2*>(w);
        ASSERT_NE(d, nullptr);
        texto = d->Query.SQL.Text();
        for (const QString& p : {u"codigo_banco"_s, u"codigo_empresa_local"_s})
            valores.insert(p, d->Query.ParamByName(p).Value);
        // Picks the first hit, which is account 900.
        d->DBGrid1->setCurrentCell(0, 0);
        d->B_OK->Click();
    });
    janela->b_pesquisaContaCorrenteClick();
    // The values must reach the query as parameters only, so neither may appear as a quoted
    // literal in its text.
    EXPECT_FALSE(texto.contains(u"'341'"_s));
    EXPECT_FALSE(texto.contains(u"'1'"_s));
    EXPECT_EQ(valores.value(u"codigo_banco"_s).toInt(), 341);
    EXPECT_EQ(valores.value(u"codigo_empresa_local"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(janela->contaCorrenteSelecionada.getSequencialContaCorrente(), 900);
    EXPECT_EQ(janela->lblDescricaoBanco->text(), u"341 - Itaú"_s);
}

// ---- Goods-return mode ----

class InstrucaoTituloDevolucaoTest : public InstrucaoTituloLoteTest
{
protected:
    void SetUp() override
    {
        InstrucaoTituloLoteTest::SetUp();
        // Ties only 101 and 102 to order 500, the one the fake reports; 103 and 104 stay outside
        // the list.
        for (int k : {101, 102})
            exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (:K, 500)"_s,
                 {{u"K"_s, k}});
        // Raised to 5000 so that the open value exceeds the return totals, unless a test sets an
        // abatement.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 5000 WHERE SEQUENCIAL_TITULO_RECEBER IN (101, 102)"_s);
    }

    void abreDevolucao(const QVariant& codigo = 30)
    {
        // The window goes on reading devolucao after it opens: the close test changes the totals
        // afterwards and expects the new ones in the question.
        janela = PreparaInstrucaoTituloDevolucao(nullptr, devolucao, kTitulosPedido, codigo);
        janela->FormShow();
    }

    // A member of the derived class, so it is destroyed before janela in the base. The reset in
    // TearDown is what keeps the window from outliving the state it reads.
    DevolucaoFalsa devolucao;
};

// A weight break or a classification decides first and ignores full or partial; then the
// other-sale kind has its own pair, and the rest go by full or partial. Electronic collection
// picks within each pair: a partial return gives 31 with species 5, and a partial reinvoicing
// gives 33 with species 6.
TEST_F(InstrucaoTituloDevolucaoTest, TheInstructionFollowsKindChoiceWeightBreakAndElectronicCollection)
{
    using D = DevolucaoMercadoriaEstado;
    struct Caso
    {
        int tipo, escolha;
        bool quebra;
        int especie;
        int esperado;
    };
    // Species 5 is collected electronically, 6 is not; 99 leaves the opener's code.
    const Caso casos[] = {
        {D::Devolucao, D::Parcial, true, 5, 34},       {D::Devolucao, D::Integral, true, 6, 35},
        {D::Classificacao, D::Parcial, false, 5, 34},  {D::Devolucao, D::Parcial, false, 5, 31},
        {D::Refaturamento, D::Parcial, false, 6, 33},  {D::Devolucao, D::Integral, false, 5, 30},
        {D::Refaturamento, D::Integral, false, 6, 32}, {D::DevolucaoAbatimentoOutraVenda, D::Integral, false, 5, 36},
        {D::DevolucaoAbatimentoOutraVenda, D::Parcial, false, 6, 37}, {D::Bonificacao, D::Integral, false, 5, 99},
    };
    for (const Caso& c : casos) {
        devolucao.tipo_ = c.tipo;
        devolucao.escolha_ = c.escolha;
        devolucao.quebra = c.quebra;
        // Code 99 is not in the catalogue, so finding it unchanged for the bonus shows that no
        // rule replaced it.
        abreDevolucao(99);
        janela->Edit_Especie->setEnabled(true);
        janela->Edit_Especie->setText(QString::number(c.especie));
        // Leaving the species field is what makes the window work out the instruction again.
        janela->Edit_EspecieExit();
        EXPECT_EQ(janela->Edit_Instrucao->text().toInt(), c.esperado) << c.tipo << ' ' << c.escolha << ' ' << c.quebra;
    }
}

TEST_F(InstrucaoTituloDevolucaoTest, TheComplementFollowsCompositionGroupingAndTotals)
{
    using D = DevolucaoMercadoriaEstado;
    struct Caso
    {
        QString composicao;
        int agrupado, tipo, escolha;
        double abatimento;
        QString esperado;
    };
    // Totals: discount 1.500, discount 2 1.200,5, ICMS ST 34,06, total 2.345,6, overprice 10,125.
    devolucao.t = {.TOTAL_DESCONTO = 1500, .TOTAL_DESCONTO_2 = 1200.5, .TOTAL_VALOR_ICMS_ST = 34.06,
                   .TOTAL_GERAL = 2345.6, .DESCONTO_SOBREPRECO = 10.125};
    // A full return proposes discount 2 plus ICMS ST, 1200.5 + 34.06 = 1234.56; a partial one the
    // grand total, 2345.60; a grouped order the discount, 1500; composition O the overprice,
    // 10.125 rounded to 10.13. With an abatement of 4000 only 5000 - 4000 = 1000 is left on the
    // title, and that caps the proposal.
    const Caso casos[] = {
        {u"N"_s, 0, D::Devolucao, D::Integral, 0, u"1.234,56"_s},
        {u"N"_s, 0, D::Bonificacao, D::Parcial, 4000, u"1.000,00"_s},
        {u"N"_s, 0, D::Devolucao, D::Parcial, 0, u"2.345,60"_s},
        {u"N"_s, 0, D::Devolucao, D::Parcial, 4000, u"1.000,00"_s},
        {u"N"_s, 1, D::Devolucao, D::Integral, 4000, u"1.000,00"_s},
        {u"N"_s, 1, D::Devolucao, D::Integral, 0, u"1.500,00"_s},
        {u"O"_s, 0, D::Devolucao, D::Integral, 0, u"10,13"_s},
    };
    for (const Caso& c : casos) {
        // Written before the window opens, because the list reads ABATIMENTO along with the title.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ABATIMENTO = :A WHERE SEQUENCIAL_TITULO_RECEBER = 101"_s,
             {{u"A"_s, c.abatimento}});
        devolucao.comp = c.composicao;
        devolucao.agrupado = c.agrupado;
        devolucao.tipo_ = c.tipo;
        devolucao.escolha_ = c.escolha;
        abreDevolucao();
        // Adds without a complement of its own, so the amount the window proposed is what gets
        // stored.
        adiciona(101);
        EXPECT_EQ(janela->Q_Instrucao->FieldByName(u"COMPLEMENTO"_s).AsString(), c.esperado) << c.composicao.toStdString() << c.agrupado << c.tipo;
    }
}

// The opener may list another order's titles (an abatement on another sale) and, from the full-return
// page, leave the title selection and company filter free while the search stays locked.
TEST_F(InstrucaoTituloDevolucaoTest, TheOpenerChoosesTheOrderAndWhatIsLocked)
{
    exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (103, 600)"_s);
    // The order given here wins over the 500 the fake reports, so only title 103 is listed.
    janela = PreparaInstrucaoTituloDevolucao(nullptr, devolucao, kTitulosPedido, 30,
                                             {.sequencialPedido = 600, .travaSelecao = false});
    janela->FormShow();
    EXPECT_EQ(listados(), (std::set<qint64>{103}));
    for (QWidget* w : std::initializer_list<QWidget*>{janela->ComboBox1, janela->ComboBox2, janela->B_Pesquisa})
        EXPECT_FALSE(w->isEnabled());
    // travaSelecao = false frees only these; the search controls above stay locked all the same.
    for (QWidget* w : std::initializer_list<QWidget*>{janela->CheckBox1, janela->DBLookupComboBox1, janela->b_seleciona})
        EXPECT_TRUE(w->isEnabled());
}

TEST_F(InstrucaoTituloDevolucaoTest, ConfirmStaysInTheCallersTransactionAndLinksTheReturn)
{
    devolucao.t.TOTAL_DESCONTO_2 = 100;
    abreDevolucao();
    EXPECT_FALSE(janela->B_Pesquisa->isEnabled());
    // The search is locked by more than disabled buttons: calling the handlers directly must leave
    // the SQL as it was.
    const QString antes = janela->Q_Titulo->SQL.Text();
    janela->B_PesquisaClick();
    janela->SpeedButton2Click();
    EXPECT_EQ(janela->Q_Titulo->SQL.Text(), antes);
    EXPECT_EQ(listados(), (std::set<qint64>{101, 102}));
    adiciona(101);
    // Stands for the caller's transaction. In this mode the window must neither commit nor roll
    // back, whereas in the batch it runs a transaction of its own.
    db.StartTransaction();
    confirma();
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(listados(), (std::set<qint64>{102}));
    // The join finds the row only if the link carries the key of the instruction just written; 77
    // is the fake's return and 100,00 its discount 2 with no ICMS ST.
    EXPECT_EQ(rows(u"SELECT D.ID_DEVOLUCAO_PEDIDO, I.SEQUENCIAL_TITULO_RECEBER, I.COMPLEMENTO FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D "
                   "JOIN KORVA_FIN.INSTRUCAO_TITULO I ON I.SEQUENCIAL_INSTRUCAO_RECEBER = D.SEQUENCIAL_INSTRUCAO_RECEBER"_s),
              (QList<QVariantList>{{77, 101, u"100,00"_s}}));
    // The instruction stays the opener's after a confirmation.
    EXPECT_EQ(janela->Edit_Instrucao->text(), u"30"_s);
    // The caller's rollback takes the instruction away again, which proves that nothing was
    // committed on the way.
    db.Rollback();
    EXPECT_EQ(rowCount(u"KORVA_FIN.INSTRUCAO_TITULO"_s), 0);
}

TEST_F(InstrucaoTituloDevolucaoTest, CloseCheckOfAFullReturnOverAThousand)
{
    // An older full-return instruction of the order, already sent to the bank.
    exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, "
         "COMPLEMENTO, SEQUENCIAL_REMESSA) VALUES (1, 30, 102, '200', 9)"_s);
    // Moves the sequence past the key 1 written by hand above, so the window's own insert cannot
    // collide with it.
    exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 10 WHERE NAME = 'KORVA_FIN.SQ_INSTRUCAO_TITULO'"_s);
    // Chosen to match: 200 already instructed plus the 1200.5 + 34.06 = 1234.56 proposed now make
    // 1434.56.
    devolucao.t = {.TOTAL_DESCONTO = 1434.56, .TOTAL_DESCONTO_2 = 1200.5, .TOTAL_VALOR_ICMS_ST = 34.06};
    abreDevolucao();
    adiciona(101);
    confirma();
    // Stored as text with a thousands point and a decimal comma, so the close check has to read
    // that format to add it to the older 200.
    EXPECT_EQ(scalar(u"SELECT COMPLEMENTO FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 101"_s).toString(),
              u"1.234,56"_s);
    // 200 + 1.234,56 is the return's total: the window closes without asking.
    QCloseEvent fecha;
    // sendEvent runs the close handler before it returns, so the event already carries the verdict
    // on the next line.
    QCoreApplication::sendEvent(janela.get(), &fecha);
    EXPECT_TRUE(fecha.isAccepted());

    // Another total: asked; No deletes only this window's instruction and keeps the window open.
    devolucao.t.TOTAL_DESCONTO = 1500;
    dialogs->queue(DialogButton::No);
    QCloseEvent recusa;
    QCoreApplication::sendEvent(janela.get(), &recusa);
    EXPECT_FALSE(recusa.isAccepted());
    // The first amount is the sum over the order, 200 + 1.234,56, and not just what this window
    // wrote.
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Valor da Instrução (R$ 1.434,56) não confere com o Valor Total da Devolução (R$ 1.500,00). Deseja Continuar!"_s);
    // Key 1 is the older instruction on 102, which went to the bank before this window opened and
    // so has to survive.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM KORVA_FIN.INSTRUCAO_TITULO"_s), (QList<QVariantList>{{1}}));
    // The link to the return goes together with the deleted instruction.
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"_s), 0);
    // Only the older 200 is left against 1500, so the question comes up again, and Yes closes the
    // window despite the difference.
    dialogs->queue(DialogButton::Yes);
    QCloseEvent aceita;
    QCoreApplication::sendEvent(janela.get(), &aceita);
    EXPECT_TRUE(aceita.isAccepted());
}

TEST_F(InstrucaoTituloDevolucaoTest, ARemovalDeletesOnlyTheCurrentPendingRow)
{
    abreDevolucao();
    adiciona(101);
    adiciona(102);
    // Stands on the row added first, so a removal that simply took the last one would leave the
    // wrong title behind.
    ASSERT_TRUE(janela->Q_Instrucao->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 101));
    janela->b_removeClick();
    EXPECT_EQ(pendentes(), (std::set<qint64>{102}));
    // Both titles are worth 5000, so the total drops from 10000 to 5000.
    EXPECT_DOUBLE_EQ(janela->valor_total, 5000);
}
