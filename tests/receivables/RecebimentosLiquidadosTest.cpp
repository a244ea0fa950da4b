// The receipts window's settled tab: the lines of a period and type, the cancel right, cancelling each
// kind of line, taking titles out of a bank movement, the account change and goods-return mode.
#include "tests/receivables/RecebimentoTituloTest.h"

#include "platform/db/Database.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"
#include "receivables/TF_Recebimento_Titulo_Cheque.h"

#include <QRadioButton>

#include <sqlite3.h>

// Values in failure messages as text.
static void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << (v.isNull() ? std::string("null") : v.toString().toStdString());
}

namespace {

// aVista(), banco() and cheques() each set the hook that stands for their dialog and then call
// baixa(), whose click runs it; conversao() writes its rows straight to the tables. The window is
// created on first use and kept, so receipts of several kinds pile up in one test, and a test that
// needs fresh state resets janela.
class RecebimentosLiquidadosTest : public RecebimentoTituloTest
{
protected:
    static constexpr int Conversao = 7;

    void SetUp() override
    {
        RecebimentoTituloTest::SetUp();
        // Unlike the types of the base fixture, this one names no current account. conversao()
        // repeats the code 7 as a literal in its SQL.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (7, 'Conversão', 'V', 1)"_s);
    }

    /// Lists the client's open titles at the base date and runs "&Baixar" of the type on the marked
    /// ones (the focused one when none); antes acts on the receipts window before it.
    void baixa(int tipo, const QDate& data, std::initializer_list<int> marcados)
    {
        if (!janela)
            abre();
        // liquidados() may have left the settled tab active, and the listing and the write-off
        // belong to the first one.
        janela->PageControl1->setActivePage(janela->TabSheet1);
        // The base date becomes the date of the receipt: aVista(2, kInicio) gives a line of 01/12.
        // It is set before the search so that the titles are listed for that date.
        janela->DataBase->setDate(data);
        listaPorCliente(7);
        tipoBaixa(tipo);
        for (int k : marcados) {
            // A failed ASSERT returns from this helper alone; the test that called it goes on,
            // with nothing written off by this call.
            ASSERT_TRUE(vaiPara(k));
            janela->Marca();
        }
        // A direct write-off receives the focused title, so with a single key the cursor is put on
        // it again, whatever marking did to the position.
        if (marcados.size() == 1) {
            ASSERT_TRUE(vaiPara(*marcados.begin()));
        }
        janela->b_baixarClick();
    }
    /// A direct write-off of one title; bruto (when given) is typed over the proposed gross and net.
    void aVista(int chave, const QDate& data, QVariant bruto = {})
    {
        if (!janela)
            abre();
        // The hook takes the place of the detail dialog, and returning true confirms it. bruto is
        // captured by value because the hook stays in the window after this method has returned.
        janela->DetalheBaixaDireta = [this, bruto] {
            // Null means keep what the window proposed. A typed 0 is not null and is written like
            // any other value.
            if (!bruto.isNull()) {
                Query& w = *janela->Q_Recebimento_Titulo;
                w.Edit();
                // No dialog is open to work out the net from the gross, so both are set, and
                // posted before the write-off reads the row.
                w.FieldByName(u"VALOR_BRUTO"_s).setValue(bruto);
                w.FieldByName(u"VALOR_LIQUIDO"_s).setValue(bruto);
                w.Post();
            }
            return true;
        };
        baixa(AVista, data, {chave});
    }
    /// One bank movement for the titles; bruto (when given) is typed in the dialog for the first.
    void banco(std::initializer_list<int> chaves, const QDate& data, QVariant bruto = {})
    {
        if (!janela)
            abre();
        janela->AbreBanco = [this, bruto] {
            auto b = CriaRecebimentoBanco(*janela, 0);
            b->FormShow();
            // A bruto of 0 counts as given, which is how
            // ATitleTakenOutOfAMovementKeepsItsOtherReceipts gets its bank line of 0,00.
            if (!bruto.isNull()) {
                janela->Q_Recebimento_Titulo->First();
                TF_Recebimento_Titulo_Banco_Detalhe* d = b->F_Recebimento_Titulo_Banco_Detalhe.get();
                // The action is registered before the click that opens the dialog, because that
                // click does not return until the dialog closes. d belongs to b, which lives until
                // the hook ends.
                whenModal([this, bruto, d](QWidget*) {
                    janela->Q_Recebimento_Titulo->FieldByName(u"VALOR_BRUTO"_s).setValue(bruto);
                    d->B_Grava->Click();
                });
                b->b_modificaClick();
            }
            // Confirming records one movement for the marked titles together: 300 and 400 give a
            // single movement of 700.
            b->B_OKClick();
        };
        baixa(Banco, data, chaves);
    }
    /// Post-dated cheques of the given values (one cheque of the whole total when empty) for the titles.
    void cheques(std::initializer_list<int> chaves, const QDate& data, QList<double> valores = {})
    {
        if (!janela)
            abre();
        janela->AbreCheque = [this, valores] {
            TF_Recebimento_Titulo_Cheque c(*janela, janela.get());
            c.operacao_cheque = u"N"_s;
            c.FormShow();
            // An empty list becomes one entry of 0, and a 0 leaves the proposed value alone; so {}
            // is one cheque of the whole total and {200, 300} is two cheques.
            const QList<double> lista = valores.isEmpty() ? QList<double>{0} : valores;
            int numero = 0;
            for (double v : lista) {
                ++numero;
                // One action for one cheque, registered just before the click that opens its
                // dialog. v and numero are copied, so the action does not depend on the loop's
                // variables.
                whenModal([this, v, numero](QWidget* w) {
                    auto* d = qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(w);
                    ASSERT_NE(d, nullptr);
                    Query& q = *janela->Q_Cheque_Pre;
                    // The running number is padded to six digits, so the first cheque is 000001.
                    // The tests look for that text as the document of the line and in
                    // NUMERO_CHEQUE.
                    d->ComDataPacket1Packet(u"34100296<018"_s + QString::number(numero).rightJustified(6, u'0')
                                            + u"5>722003654011"_s);
                    if (v != 0)
                        q.FieldByName(u"VALOR"_s).setValue(v);
                    // Both due dates fall on 09/01/2027, outside the period the tests search. The
                    // cheque lines still appear in December, because they go by the date of the
                    // receipt.
                    q.FieldByName(u"VENCIMENTO_ORIGINAL"_s).setValue(kHoje.addDays(30));
                    q.FieldByName(u"VENCIMENTO"_s).setValue(kHoje.addDays(30));
                    d->B_Grava->Click();
                });
                c.SpeedButton1Click();
            }
            c.B_OKClick();
        };
        baixa(Cheque, data, chaves);
    }
    /// A conversion as the conversion window leaves it: the origins' receipts of type "V" naming it and
    /// its header and items, the destinations new titles.
    void conversao(int chave, const QDate& data, std::initializer_list<int> origens, std::initializer_list<int> destinos)
    {
        // The titles must already exist: the receipts below take their amounts from the origins,
        // and the destinations are only linked here, not created.
        exec(u"INSERT INTO KORVA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (:K, :D, 7)"_s,
             {{u"K"_s, chave}, {u"D"_s, data}});
        for (int o : origens) {
            exec(u"INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                 "SEQUENCIAL_TITULO_ORIGEM) VALUES (KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :K, :O)"_s,
                 {{u"K"_s, chave}, {u"O"_s, o}});
            // Gross and net are both the origin's full VALOR, so a conversion written here takes
            // the whole title. SEQUENCIAL_CONVERSAO ties the receipt to its header.
            exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, "
                 "VALOR_LIQUIDO, SEQUENCIAL_CONVERSAO) SELECT :O, 7, :D, VALOR, VALOR, :K FROM KORVA_FIN.TITULO_RECEBER "
                 "WHERE SEQUENCIAL_TITULO_RECEBER = :O"_s,
                 {{u"K"_s, chave}, {u"O"_s, o}, {u"D"_s, data}});
        }
        for (int d : destinos)
            exec(u"INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                 "SEQUENCIAL_TITULO_DESTINO) VALUES (KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :K, :T)"_s,
                 {{u"K"_s, chave}, {u"T"_s, d}});
    }

    /// The settled tab over a period, as the user opens it (the search runs); then the type's lines.
    void liquidados(const QDate& inicial, const QDate& final_, int tipo = 0)
    {
        if (!janela)
            abre();
        // Activating the second tab is a change only when another one is active, so the first is
        // activated before it. Closing Q_Baixa as well keeps lines of an earlier period from
        // standing in for a new search.
        janela->PageControl1->setActivePage(janela->TabSheet1);
        janela->AdrockDateTimeEdit1->setDate(inicial);
        janela->AdrockDateTimeEdit2->setDate(final_);
        janela->Q_Baixa->Close();
        janela->PageControl1->setActivePage(janela->TabSheet2);
        // The tab's own search already used the type selected in the list, so the search button is
        // needed only when tipo differs from it. A window kept from an earlier call may still hold
        // another type.
        if (janela->DBLookupComboBox2->currentData().toInt() != tipo) {
            janela->DBLookupComboBox2->setCurrentIndex(janela->DBLookupComboBox2->findData(tipo));
            janela->SpeedButton1Click();
        }
    }
    /// The lines shown: date, species, document, value.
    QList<QVariantList> linhas()
    {
        QList<QVariantList> r;
        Query& q = *janela->Q_Baixa;
        // A closed query and one without lines both give an empty list.
        if (!q.Active())
            return r;
        for (q.First(); !q.Eof(); q.Next())
            r << QVariantList{q.FieldByName(u"DATA"_s).AsDateTime().date().toString(u"dd/MM"_s),
                              q.FieldByName(u"ESPECIE"_s).AsString(), q.FieldByName(u"DOCUMENTO"_s).AsString(),
                              q.FieldByName(u"VALOR"_s).AsFloat()};
        // The walk moves the current line, so it ends on the first one; call linha() again before
        // acting on another.
        q.First();
        return r;
    }
    bool linha(const char* especie, const QString& documento = {})
    {
        // It both checks and navigates: on true the found line is the current one, ready for a
        // button click. On false the query stands past its last line. An empty documento accepts
        // the first line of the species.
        Query& q = *janela->Q_Baixa;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(u"ESPECIE"_s).AsString() == QLatin1String(especie)
                && (documento.isEmpty() || q.FieldByName(u"DOCUMENTO"_s).AsString() == documento))
                return true;
        return false;
    }
    /// The titles of the current line, as its grid shows them.
    DataSet& titulosDaLinha() { return *janela->DBGrid2->DataSource()->DataSet(); }
    /// Titles with their settlement: key, amount received, settled.
    QList<QVariantList> titulos()
    {
        // The fixed order by key lets the tests compare whole lists. {1, 0.0, 0} is title 1 open
        // with nothing received, and {1, 100.0, 1} is the same title paid and settled.
        return rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_RECEBIDO, CASE WHEN DATA_BAIXA IS NULL THEN 0 ELSE 1 END "
                    "FROM KORVA_FIN.TITULO_RECEBER ORDER BY 1"_s);
    }

    // Both ends belong to the period: a receipt of 01/12 or 31/12 is listed, one of 30/11 or 01/01
    // is not.
    static inline const QDate kInicio{2026, 12, 1};
    static inline const QDate kFim{2026, 12, 31};
};

// Titles 1 and 6 are received one day outside the period and must not appear. Titles 2, 3 and 4
// are received on its first and last days and must.
TEST_F(RecebimentosLiquidadosTest, TheLinesOfThePeriodEachKindOnceWithTotalsByTypeFilter)
{
    // Title k is worth k times 100, so an amount in a line tells which titles it came from.
    for (int k = 1; k <= 7; ++k)
        titulo({.chave = k, .valor = 100.0 * k});
    // Title 20 is the conversion's destination. It belongs to client 8, so the listing in baixa(),
    // which asks for client 7, does not pick it up.
    titulo({.chave = 20, .valor = 300, .cliente = 8, .numero = u"NPR-20"_s});
    aVista(1, kInicio.addDays(-1));
    aVista(2, kInicio);
    banco({3, 4}, kFim);
    cheques({5}, QDate(2026, 12, 15), {200, 300});
    banco({6}, kFim.addDays(1));
    conversao(40, QDate(2026, 12, 20), {7}, {20});

    struct Caso
    {
        int tipo;
        QList<QVariantList> linhas;
        QString total, quantidade;
    };
    const QVariantList tit = {u"01/12"_s, u"T I T"_s, u"R2"_s, 200.0};
    const QVariantList pre1 = {u"15/12"_s, u"P R E"_s, u"000001"_s, 200.0};
    const QVariantList pre2 = {u"15/12"_s, u"P R E"_s, u"000002"_s, 300.0};
    // The conversion line carries 300, the value of destination title 20, and not the 700 of
    // origin title 7.
    const QVariantList conv = {u"20/12"_s, u"CONV."_s, u"40"_s, 300.0};
    const QVariantList mov = {u"31/12"_s, u"5"_s, u"DIVERSOS"_s, 700.0};
    // With no type filter the total is 200 + 200 + 300 + 300 + 700 = 1.700,00 over 5 lines. The
    // two cheques of one receipt count as two lines.
    const Caso casos[] = {
        {0, {tit, pre1, pre2, conv, mov}, u"1.700,00"_s, u"5"_s},
        {AVista, {tit}, u"200,00"_s, u"1"_s},
        {Banco, {mov}, u"700,00"_s, u"1"_s},
        {Conversao, {conv}, u"300,00"_s, u"1"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        liquidados(kInicio, kFim, c.tipo);
        auto l = linhas();
        // The order the window lists the lines in is not under test here, so they are sorted by
        // day and then document. Text such as 15/12 sorts correctly because the lines are all of
        // one month.
        std::sort(l.begin(), l.end(), [](const QVariantList& a, const QVariantList& b) {
            return std::make_pair(a[0].toString(), a[2].toString()) < std::make_pair(b[0].toString(), b[2].toString());
        });
        EXPECT_EQ(l, c.linhas);
        EXPECT_EQ(janela->DBText_Valor_Total->text(), c.total);
        EXPECT_EQ(janela->DBText_Quantidade->text(), c.quantidade);
    }
    EXPECT_EQ(janela->DBLookupComboBox2->itemText(0), u"<Todos>"_s);

    // A click on a column title sorts the lines by it; the totals stay those of every line.
    liquidados(kInicio, kFim);
    // The last case left the conversion filter on; the call above puts it back to all types, so
    // the five lines are there to be sorted.
    emit janela->DBGrid1->TitleClick(janela->DBGrid1->ColumnByField(u"DOCUMENTO"_s));
    QStringList documentos;
    for (const QVariantList& l : linhas())
        documentos << l[2].toString();
    // The documents are compared as text: digits come before letters, and 000002 before 40.
    EXPECT_EQ(documentos, (QStringList{u"000001"_s, u"000002"_s, u"40"_s, u"DIVERSOS"_s, u"R2"_s}));
    EXPECT_EQ(janela->DBText_Valor_Total->text(), u"1.700,00"_s);
}

TEST_F(RecebimentosLiquidadosTest, EachKindShowsItsTitlesAndItsButtons)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 200});
    titulo({.chave = 3, .valor = 300});
    titulo({.chave = 4, .valor = 400});
    titulo({.chave = 5, .valor = 500});
    titulo({.chave = 20, .valor = 500, .cliente = 8});
    aVista(1, kInicio);
    banco({2, 3}, kInicio);
    cheques({4}, kInicio);
    // The amounts are written straight to the table: additions 4 + 1 = 5 and discounts 0 + 2 = 2.
    // The net stays at 300, so the grid must show the stored net and not 300 + 5 - 2 = 303.
    exec(u"UPDATE KORVA_FIN.RECEBIMENTO_TITULO SET ACRESCIMO1 = 4, ACRESCIMO2 = 1, DESCONTO2 = 2 "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 3"_s);
    conversao(40, kInicio, {5}, {20});
    liquidados(kInicio, kFim);
    struct Caso
    {
        const char* especie;
        QList<QVariantList> titulos; // number, client, gross, additions, discounts, net
        // In order: changing the accounts, taking a title out, printing. Only the bank movement
        // lets a title out; the conversion has no account change and is the one kind that prints.
        bool modifica, retira, imprime;
    };
    const Caso casos[] = {
        {"T I T", {{u"R1"_s, 7, 100.0, 0.0, 0.0, 100.0}}, true, false, false},
        {"5", {{u"R2"_s, 7, 200.0, 0.0, 0.0, 200.0}, {u"R3"_s, 7, 300.0, 5.0, 2.0, 300.0}}, true, true, false},
        {"P R E", {{u"R4"_s, 7, 400.0, 0.0, 0.0, 400.0}}, true, false, false},
        {"CONV.", {{u"R5"_s, 7, 500.0, 0.0, 0.0, 500.0}}, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie);
        ASSERT_TRUE(linha(c.especie));
        // Taken again for each line, after linha() has moved to it, because the grid's data set is
        // the one of the current line.
        DataSet& t = titulosDaLinha();
        QList<QVariantList> vistos;
        for (t.First(); !t.Eof(); t.Next())
            vistos << QVariantList{t.FieldByName(u"NUMERO_TITULO"_s).AsString(), t.FieldByName(u"CODIGO_CLIENTE"_s).Value(),
                                   t.FieldByName(u"VALOR_BRUTO"_s).AsFloat(), t.FieldByName(u"ACRESCIMOS"_s).AsFloat(),
                                   t.FieldByName(u"DESCONTOS"_s).AsFloat(), t.FieldByName(u"VALOR_LIQUIDO"_s).AsFloat()};
        EXPECT_EQ(vistos, c.titulos);
        EXPECT_EQ(janela->DBGrid2->cellText(0, 3), u"Frigorífico Boi Gordo"_s);
        EXPECT_EQ(janela->b_modifica->isEnabled(), c.modifica);
        EXPECT_EQ(janela->SpeedButton2->isEnabled(), c.retira);
        // isVisibleTo() answers for the button itself, even if the window is not on the screen;
        // isVisible() would then be false for every kind.
        EXPECT_EQ(janela->B_Imprime->isVisibleTo(janela.get()), c.imprime);
        EXPECT_TRUE(janela->b_cancelar->isEnabled());
    }
}

TEST_F(RecebimentosLiquidadosTest, WithoutTheCancelRightBothCancelsAreDisabled)
{
    titulo({.chave = 1});
    titulo({.chave = 2});
    banco({1, 2}, kInicio);
    struct Caso
    {
        const char* funcionario; // the user's employee row, none when null
        bool cancela;
    };
    // A missing employee row counts as having no right. The DELETE comes last, because an UPDATE
    // after it would find no row to change.
    const Caso casos[] = {
        {"UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1", true},
        {"UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 0", false},
        {"DELETE FROM KORVA_RH.FUNCIONARIO", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.funcionario);
        exec(QString::fromUtf8(c.funcionario));
        // Without this, liquidados() would keep the window opened before the employee row changed.
        janela.reset();
        liquidados(kInicio, kFim);
        ASSERT_TRUE(linha("5"));
        EXPECT_EQ(janela->b_cancelar->isEnabled(), c.cancela);
        EXPECT_EQ(janela->SpeedButton2->isEnabled(), c.cancela);
        // The right covers the two cancels; the account change stays enabled without it.
        EXPECT_TRUE(janela->b_modifica->isEnabled());
    }
}

TEST_F(RecebimentosLiquidadosTest, CancellingALineRemovesItWholeAndReopensItsTitles)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 200});
    titulo({.chave = 3, .valor = 300});
    titulo({.chave = 4, .valor = 400});
    titulo({.chave = 5, .valor = 500});
    titulo({.chave = 20, .valor = 500, .cliente = 8});
    aVista(1, kInicio);
    banco({2, 3}, kInicio);
    cheques({4}, kInicio, {150, 250});
    conversao(40, kInicio, {5}, {20});
    struct Caso
    {
        const char* especie;
        QString documento;
        QList<int> reabertos;
        const char* restante; // a count that falls to 0
    };
    // Each count covers what the line leaves behind. For cheque 000001 it includes the links and
    // receipts of the whole table, so the second cheque's link must go too. The conversion lists
    // no reopened title: its case checks the header and the items.
    const Caso casos[] = {
        {"T I T", u"R1"_s, {1}, "SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 1"},
        {"5", u"DIVERSOS"_s, {2, 3}, "SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO"},
        {"P R E", u"000001"_s, {4},
         "SELECT (SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE WHERE NUMERO_CHEQUE = '000001') "
         "+ (SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE) "
         "+ (SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE) FROM DUAL"},
        {"CONV.", u"40"_s, {},
         "SELECT (SELECT COUNT(*) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER) "
         "+ (SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER) FROM DUAL"},
    };
    liquidados(kInicio, kFim);
    ASSERT_TRUE(linha("T I T"));
    // The first pass answers No and expects the five lines to remain: one direct receipt, one
    // movement, two cheques and one conversion.
    dialogs->queue(DialogButton::No);
    janela->b_cancelarClick();
    EXPECT_EQ(dialogs->shown().last().text, u"Deseja Realmente Cancelar a Baixa ?"_s);
    EXPECT_EQ(janela->Q_Baixa->RecordCount(), 5) << "No cancels nothing";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie);
        ASSERT_TRUE(linha(c.especie, c.documento));
        dialogs->queue(DialogButton::Yes);
        janela->b_cancelarClick();
        EXPECT_EQ(scalar(QString::fromUtf8(c.restante)).toInt(), 0);
        EXPECT_FALSE(linha(c.especie, c.documento));
        EXPECT_FALSE(db.InTransaction());
        // An open title has no settlement date, so the value read back must be null.
        for (int k : c.reabertos)
            EXPECT_EQ(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s,
                             {{u"K"_s, k}}),
                      QVariant())
                << k;
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.CHEQUE_PRE"_s), 0) << "the other cheque of the receipt goes with it";
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

// Mended: cancelling one cheque of a receipt paid by several deleted the receipt but only that cheque:
// the title reopened for its whole value while the other cheque stayed in custody, tied to nothing,
// and a cheque already cleared was deleted too. Now the receipt goes with all its cheques, or nothing
// goes when any of them was cleared.
TEST_F(RecebimentosLiquidadosTest, CancellingAChequeCancelsItsWholeReceiptUnlessACheckWasCleared)
{
    struct Caso
    {
        const char* nome;
        int compensado; // the cheque (1 or 2) cleared by a movement before the cancel, 0 none
    };
    const Caso casos[] = {{"none cleared", 0}, {"the cancelled one cleared", 1}, {"the other one cleared", 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts by emptying the books. Rows that refer to
        // others go first: movements and links before the cheques, receipts and titles.
        for (const char* t : {"MOVIMENTO_CHEQUE_PRE", "LINK_RECEBIMENTO_CHEQUE", "RECEBIMENTO_TITULO_CHEQUE", "CHEQUE_PRE", "RECEBIMENTO_FATURA",
                              "TITULO_RECEBER"})
            exec(u"DELETE FROM KORVA_FIN.%1"_s.arg(QLatin1String(t)));
        janela.reset();
        titulo({.chave = 1, .valor = 1500});
        titulo({.chave = 2, .valor = 300});
        // 900 + 600 pays the 1500 title in one receipt: two cheques, two links and one
        // RECEBIMENTO_TITULO_CHEQUE row. Title 2, paid directly, is the control that must stay
        // settled in each case.
        cheques({1}, kInicio, {900, 600});
        aVista(2, kInicio);
        // A row in MOVIMENTO_CHEQUE_PRE is what marks a cheque as cleared. It is written directly
        // for cheque 000001 or 000002; the cancel below is always asked on 000001.
        if (c.compensado != 0)
            exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, TIPO, "
                 "VALOR_BRUTO, VALOR_LIQUIDO, DATA) SELECT 90, SEQUENCIAL_CHEQUE_PRE, 1, VALOR, VALOR, :D "
                 "FROM KORVA_FIN.CHEQUE_PRE WHERE NUMERO_CHEQUE = :N"_s,
                 {{u"D"_s, kInicio.addDays(5)}, {u"N"_s, u"00000%1"_s.arg(c.compensado)}});
        // Counts cheques, links, cheque receipts and direct receipts, in that order. Untouched
        // books give {2, 2, 1, 1}, and a full cancel gives {0, 0, 0, 1}.
        const auto livros = [this] {
            return rows(u"SELECT (SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE), (SELECT COUNT(*) FROM "
                        "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE), (SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE), "
                        "(SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA) FROM DUAL"_s)
                .first();
        };
        ASSERT_EQ(titulos(), (QList<QVariantList>{{1, 1500.0, 1}, {2, 300.0, 1}}));
        const QVariantList antes = livros();
        ASSERT_EQ(antes, (QVariantList{2, 2, 1, 1}));
        liquidados(kInicio, kFim);
        ASSERT_TRUE(linha("P R E", u"000001"_s));
        // Yes is queued for the refused cases as well, and allAnswersUsed() at the end checks that
        // it was taken: the question comes first and the refusal after it.
        dialogs->queue(DialogButton::Yes);
        if (c.compensado == 0) {
            janela->b_cancelarClick();
            // The question names the cheques that go along with the chosen one, so cancelling
            // 000001 mentions 000002.
            EXPECT_EQ(dialogs->shown().last().text,
                      u"O recebimento deste cheque também foi pago pelo(s) cheque(s) 000002, que será(ão) cancelado(s) "
                      "com ele.\rDeseja Realmente Cancelar a Baixa ?"_s);
            EXPECT_EQ(livros(), (QVariantList{0, 0, 0, 1}));
            EXPECT_EQ(titulos(), (QList<QVariantList>{{1, 0.0, 0}, {2, 300.0, 1}}));
            EXPECT_FALSE(linha("P R E"));
            EXPECT_TRUE(linha("T I T"));
            EXPECT_EQ(listados(), (QList<qint64>{1}));
        } else {
            try {
                janela->b_cancelarClick();
                ADD_FAILURE() << "a cleared cheque was cancelled";
            } catch (const KorvaError& e) {
                // The message names the cheque that was cleared, which in the last case is not the
                // one being cancelled.
                EXPECT_TRUE(e.message().contains(u"O cheque 00000%1 já foi baixado: o recebimento não pode ser cancelado."_s.arg(
                    c.compensado)))
                    << e.message().toStdString();
            }
            EXPECT_EQ(livros(), antes);
            EXPECT_EQ(titulos(), (QList<QVariantList>{{1, 1500.0, 1}, {2, 300.0, 1}}));
        }
        EXPECT_FALSE(db.InTransaction());
        EXPECT_TRUE(dialogs->allAnswersUsed());
    }
}

// Mended: a movement already reconciled (SITUACAO "C") could be cancelled, whole or title by title,
// taking off the books what the bank statement shows. Both are refused and nothing changes.
TEST_F(RecebimentosLiquidadosTest, AReconciledMovementIsNeitherCancelledNorLowered)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 250});
    banco({1, 2}, kInicio);
    exec(u"UPDATE KORVA_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C'"_s);
    liquidados(kInicio, kFim);
    ASSERT_TRUE(linha("5"));
    for (bool inteiro : {true, false}) {
        SCOPED_TRACE(inteiro);
        // A single Ok is queued and no Yes, since the refusal comes as a message before any
        // confirmation. The SilentAbort that follows ends the action without a second message.
        dialogs->queue(DialogButton::Ok);
        if (inteiro) {
            EXPECT_THROW(janela->b_cancelarClick(), SilentAbort);
        } else {
            // Q_Recebimento holds the titles of the current line, and SpeedButton2Click() takes
            // out the one it stands on.
            ASSERT_TRUE(janela->Q_Recebimento->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 1));
            EXPECT_THROW(janela->SpeedButton2Click(), SilentAbort);
        }
        EXPECT_EQ(dialogs->shown().last().text, u"Movimento bancário já conciliado! A baixa não pode ser cancelada."_s);
        EXPECT_EQ(rows(u"SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s), (QList<QVariantList>{{350.0}}));
        EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 2);
        EXPECT_EQ(titulos(), (QList<QVariantList>{{1, 100.0, 1}, {2, 250.0, 1}}));
        EXPECT_FALSE(db.InTransaction());
    }
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

TEST_F(RecebimentosLiquidadosTest, AFailingCancellationLeavesTheLineWhole)
{
    titulo({.chave = 1});
    titulo({.chave = 2});
    banco({1, 2}, kInicio);
    // The trigger makes the delete of the movement fail inside the cancellation. The receipts and
    // settlement dates checked below must then be as before, whatever had been changed by that
    // point. The table name is quoted because the schema and its dot are part of it in SQLite.
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TRIGGER FALHA BEFORE DELETE ON \"KORVA_FIN.MOVIMENTO_BANCARIO\" "
                           "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    liquidados(kInicio, kFim);
    ASSERT_TRUE(linha("5"));
    dialogs->queue(DialogButton::Yes);
    EXPECT_ANY_THROW(janela->b_cancelarClick());
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 2);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 2);
}

TEST_F(RecebimentosLiquidadosTest, TakingTitlesOutLowersTheMovementAndTheLastOneDeletesIt)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 250});
    banco({1, 2}, kInicio);
    // Kept to show that the movement is lowered in place, 350 - 100 = 250, and not replaced by a
    // new one with another key.
    const QVariant movimento = scalar(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s);
    liquidados(kInicio, kFim);
    ASSERT_TRUE(linha("5"));
    ASSERT_TRUE(janela->Q_Recebimento->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 1));
    janela->SpeedButton2Click();
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s),
              (QList<QVariantList>{{movimento, 250.0}}));
    EXPECT_EQ(linhas(), (QList<QVariantList>{{u"01/12"_s, u"5"_s, u"DIVERSOS"_s, 250.0}})) << "the line shows the new value";
    EXPECT_EQ(janela->Q_Recebimento->RecordCount(), 1);
    EXPECT_EQ(titulos(), (QList<QVariantList>{{1, 0.0, 0}, {2, 250.0, 1}}));
    EXPECT_EQ(listados(), (QList<qint64>{1})) << "the open titles are refreshed";

    // No Locate() this time: title 2 is the one left and therefore current. Taking it out must
    // delete the movement, not leave it at 0,00.
    janela->SpeedButton2Click();
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 0);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(titulos(), (QList<QVariantList>{{1, 0.0, 0}, {2, 0.0, 0}}));
    EXPECT_FALSE(db.InTransaction());
}

// What is left of the movement is whole cents: 10,10 + 20,20 after 5,00 is taken out is 30,30.
TEST_F(RecebimentosLiquidadosTest, TheLoweredMovementIsWholeCents)
{
    titulo({.chave = 1, .valor = 5});
    titulo({.chave = 2, .valor = 10.10});
    titulo({.chave = 3, .valor = 20.20});
    banco({1, 2, 3}, kInicio);
    liquidados(kInicio, kFim);
    ASSERT_TRUE(linha("5"));
    ASSERT_TRUE(janela->Q_Recebimento->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 1));
    janela->SpeedButton2Click();
    // EXPECT_EQ compares the doubles exactly, so a remainder carrying the tiny binary error of a
    // sum or subtraction would fail here.
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s).toDouble(), 30.30);
}

// Mended: taking a title out of a movement set its VALOR_RECEBIDO to 0 and cleared its settlement even
// when other receipts paid it; now its settlement follows the receipts it has left.
TEST_F(RecebimentosLiquidadosTest, ATitleTakenOutOfAMovementKeepsItsOtherReceipts)
{
    struct Caso
    {
        double banco, aVista; // received by bank, then directly, of the 100,00 title
        QVariantList depois;  // amount received, settled
    };
    // A receipt never takes more than is open: the one that settles alone follows a bank line of 0,00.
    const Caso casos[] = {{30, 70, {70.0, 0}}, {0, 100, {100.0, 1}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aVista);
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER"_s);
        titulo({.chave = 1, .valor = 100});
        janela.reset();
        banco({1}, kInicio, c.banco);
        aVista(1, kInicio.addDays(1), c.aVista);
        ASSERT_EQ(titulos(), (QList<QVariantList>{{1, c.banco + c.aVista, 1}}));
        liquidados(kInicio, kFim);
        ASSERT_TRUE(linha("5"));
        janela->SpeedButton2Click();
        EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 0);
        EXPECT_EQ(titulos(), (QList<QVariantList>{QVariantList{1} + c.depois}));
        // The title is deleted at the start of each case and its direct receipt here, so title 1
        // of the next case begins with nothing received.
        exec(u"DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA"_s);
    }
}

TEST_F(RecebimentosLiquidadosTest, TheAccountChangeWritesOnlyTheFourAccountColumnsOfTheOneReceipt)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 200});
    titulo({.chave = 3, .valor = 300});
    titulo({.chave = 4, .valor = 400});
    aVista(1, kInicio);
    banco({2, 3}, kInicio);
    cheques({4}, kInicio);
    const char* const tabelas[] = {"RECEBIMENTO_FATURA", "RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE"};
    // Amounts the dialog would work out otherwise: a write of anything but the accounts shows.
    for (const char* tabela : tabelas)
        exec(u"UPDATE KORVA_FIN.%1 SET VALOR_LIQUIDO = VALOR_LIQUIDO - 0.01, ACRESCIMO1 = 3, CONTA_DESCONTO2 = 103"_s.arg(
            QLatin1String(tabela)));
    struct Caso
    {
        const char* especie;
        int titulo;
        // An index into tabelas, which is also the first half of the key that tudo() gives each
        // row.
        int tabela;
    };
    // Title 3 is the second of its movement, so this case also shows that the change reaches the
    // selected title and not its neighbour, title 2.
    const Caso casos[] = {{"T I T", 1, 0}, {"5", 3, 1}, {"P R E", 4, 2}};
    // Every receipt row, keyed by table and title, as column name to value.
    const auto tudo = [&] {
        QMap<std::pair<int, qint64>, QVariantMap> r;
        for (int t = 0; t < 3; ++t) {
            Query q(&db);
            q.SQL.setText(u"SELECT * FROM KORVA_FIN.%1"_s.arg(QLatin1String(tabelas[t])));
            q.Open();
            for (; !q.Eof(); q.Next()) {
                QVariantMap linha;
                // The names are upper-cased so that they match the keys the expected row is
                // changed by below.
                for (int i = 0; i < q.FieldCount(); ++i)
                    linha.insert(q.Fields(i).FieldName.toUpper(), q.Fields(i).Value());
                r.insert({t, q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger()}, linha);
            }
        }
        return r;
    };
    liquidados(kInicio, kFim);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie);
        ASSERT_TRUE(linha(c.especie));
        ASSERT_TRUE(titulosDaLinha().Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, c.titulo));
        // Taken again in each case, so it already holds the changes of the cases before; only the
        // four accounts of one row are then replaced.
        auto esperado = tudo();
        QVariantMap& alvo = esperado[{c.tabela, c.titulo}];
        // The user types number 312 and the table must receive its code, 102. CONTA_DESCONTO2 was
        // set to 103 above and is emptied in the dialog, so null is expected.
        alvo[u"CONTA_ACRESCIMO1"_s] = 102;
        alvo[u"CONTA_ACRESCIMO2"_s] = alvo[u"CONTA_DESCONTO1"_s] = alvo[u"CONTA_DESCONTO2"_s] = QVariant();
        whenModal([this](QWidget* w) {
            auto* d = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe*>(w);
            ASSERT_NE(d, nullptr);
            // The amounts are locked in this mode, which leaves the accounts as what the dialog
            // can change.
            for (DBEdit* e : {d->DBEdit1, d->DBEdit6, d->Valores[0], d->Valores[1], d->Valores[2], d->Valores[3]})
                EXPECT_TRUE(e->isReadOnly());
            Query& q = *janela->Q_Recebimento_Titulo;
            EXPECT_EQ(q.FieldByName(u"CONTA_CD2"_s).AsInteger(), 411) << "the account shown by its number";
            q.FieldByName(u"CONTA_CA1"_s).setAsInteger(312);
            q.FieldByName(u"CONTA_CD2"_s).Clear();
            d->B_Grava->Click();
        });
        janela->b_modificaClick();
        EXPECT_TRUE(modalActionsDone());
        EXPECT_FALSE(db.InTransaction());
        // The comparison takes in every column of every row of the three receipt tables, so a
        // stray write to an amount or to another receipt fails too.
        EXPECT_EQ(tudo(), esperado);
    }
}

TEST_F(RecebimentosLiquidadosTest, GoodsReturnModeCancelsInTheCallersTransactionAndCommitsNothing)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 200});
    titulo({.chave = 3, .valor = 300});
    aVista(1, kInicio);
    banco({2, 3}, kInicio);
    liquidados(kInicio, kFim);
    // Set only now, because the receipts above had to be committed in the normal mode for the
    // rollback to have something to return to.
    janela->devolucao = true;
    db.StartTransaction();
    ASSERT_TRUE(linha("T I T"));
    dialogs->queue(DialogButton::Yes);
    janela->b_cancelarClick();
    ASSERT_TRUE(linha("5"));
    janela->SpeedButton2Click();
    EXPECT_TRUE(db.InTransaction());
    // Three receipts less the direct one cancelled and the one taken out of the movement leave
    // one, seen from inside the open transaction.
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s) + rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 1);
    db.Rollback();
    // The rollback brings back all three receipts and settlements, which it could not do if either
    // action had committed.
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s) + rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 3);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 3);
}

} // namespace
