// The payment window: its utilities, the searches of the open-titles list, the recording pass and the
// title-line dataset's checks.
#include "tests/payments/PagamentoTituloTest.h"

#include "host/LibraryGlobals.h"
#include "platform/ui/DateEdit.h"
#include "framework/TNumEdit.h"

#include <QComboBox>
#include <QLabel>

#include <map>

namespace {

TEST(PagamentoTituloRedonda, MetadeExataVaiAoParVizinho)
{
    const struct
    {
        // Number of decimals kept; 0 rounds to a whole number.
        unsigned char casas;
        double valor;
        double esperado;
    } casos[] = {{2, 0.125, 0.12}, {2, 0.135, 0.14}, {0, 2.5, 2}, {0, 3.5, 4}, {2, 10.0049, 10.0}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TF_Pagamento_Titulo_Novo::Redonda(c.casas, c.valor), c.esperado) << c.valor;
}

using PagamentoTituloJanela = PagamentoTituloTest;

// Recording and clearing currencies run inside whatever transaction the caller has open and must
// neither commit nor roll it back. The INDICE row is the probe: it is pending when the calls are
// made, so a commit in any of them would let it survive the Rollback below.
TEST_F(PagamentoTituloJanela, GravarMoedaNaoEncerraTransacaoDoChamador)
{
    titulo({.chave = 1});
    abre();
    DataBase().StartTransaction();
    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (9, 'Pendente')"_s);
    janela->AtualizaMoeda(2, 1);
    janela->AtualizaMoeda(1, 1);
    EXPECT_TRUE(DataBase().InTransaction());
    // Read inside the still open transaction: after both calls the row of key 1 holds currency 1.
    EXPECT_EQ(scalar(u"SELECT MOEDA FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO WHERE CHAVE = 1"_s).toInt(), 1);
    janela->ExcluiMoeda();
    EXPECT_TRUE(DataBase().InTransaction());
    DataBase().Rollback();
    // Nothing the caller had pending was committed along.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = 9"_s).toInt(), 0);
}

// Searching by key adds to the list: 1 and then 2 leaves both listed. Changing the criterion
// closes the list and forgets the keys, so after going to another criterion and back, key 3 stands
// alone.
TEST_F(PagamentoTituloJanela, ChavesAcumulamEMudancaDeCriterioEsvazia)
{
    for (int k : {1, 2, 3})
        titulo({.chave = k});
    abre();
    chave(1);
    chave(2);
    EXPECT_EQ(listados(), (std::set<qint64>{1, 2}));
    // The key just searched must not stay in the edit, which is then free for the next one.
    EXPECT_FALSE(janela->Edit1->text().contains(u'2'));
    janela->ComboBox1->setCurrentIndex(1);
    janela->ComboBox1Change();
    janela->ComboBox1->setCurrentIndex(0);
    janela->ComboBox1Change();
    // Returning to the key criterion does not bring the old list back; the dataset stays closed
    // until the next search.
    EXPECT_FALSE(janela->Q_Titulo_Aberto->Active());
    chave(3);
    EXPECT_EQ(listados(), (std::set<qint64>{3}));
    EXPECT_TRUE(dialogs->shownTexts().isEmpty()) << dialogs->shownTexts().join(u" | "_s).toStdString();

    // A key or code is shown as typed, never with a thousands separator.
    janela->Edit1->setValue(12345);
    EXPECT_EQ(janela->Edit1->TextoExibido(), u"12345"_s);
}

// The number is not unique: titles 1 and 2 share NF-77, the second with supplier 20, and both must
// be listed. NF-78 guards against a loose match, and the spaces around the typed number must not
// count.
TEST_F(PagamentoTituloJanela, NumeroQueCasaDoisTitulosListaAmbos)
{
    titulo({.chave = 1, .numero = u"NF-77"_s});
    titulo({.chave = 2, .numero = u"NF-77"_s, .fornecedor = 20});
    titulo({.chave = 3, .numero = u"NF-78"_s});
    abre();
    janela->ComboBox1->setCurrentIndex(1);
    janela->ComboBox1Change();
    janela->Edit4->setText(u" NF-77 "_s);
    janela->Edit4Exit();
    EXPECT_EQ(listados(), (std::set<qint64>{1, 2}));
}

// A refused key shows one of two messages, chosen by UTILIZA_LIBERACAO_PAGAMENTO. Both start
// alike, so the table holds just the endings.
TEST_F(PagamentoTituloJanela, ChaveRecusadaConformeRegraDeLiberacao)
{
    const struct
    {
        int liberacao;
        const char16_t* fim;
    } casos[] = {{0, u"\r Já liquidado, ou já enviado para pagamento eletrônico!"},
                 {1, u"\r Já liquidado, ou não autorizado para pagamento!"}};
    titulo({.chave = 1, .baixa = kQuarta.addDays(-1)});
    titulo({.chave = 2});
    for (const auto& c : casos) {
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET UTILIZA_LIBERACAO_PAGAMENTO = :L"_s, {{u"L"_s, c.liberacao}});
        // Opened after the parameter is changed, so that the window works with this case's rule.
        abre();
        // A settled title, and with the release process an open one that no approved payment holds.
        for (double k : {1.0, c.liberacao == 1 ? 2.0 : 1.0}) {
            dialogs->queue(DialogButton::Ok);
            // A false from roda means the search was broken off, and the queued Ok answers the
            // message it showed.
            EXPECT_FALSE(roda([&] { chave(k); }));
            EXPECT_EQ(dialogs->shownTexts().last(), u"Título pagar inexistente nesta empresa !"_s + QString::fromUtf16(c.fim));
        }
        // A refused key must leave nothing behind in CLAUSULA_IN.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"_s).toInt(), 0);
    }
}

// A title's latest remittance decides. Title 4 was rejected in 10's sister entry 13 but sent again
// in 14, so it stays out, while title 1, whose single entry was rejected, is listed again.
TEST_F(PagamentoTituloJanela, RemessaRejeitadaVoltaEAtivaSoComCarteira)
{
    titulo({.chave = 1});                  // last item rejected: listed again
    titulo({.chave = 2});                  // in a live remittance: not listed
    titulo({.chave = 3, .carteira = 50});  // live, with a carteira value: listed
    titulo({.chave = 4});                  // rejected once, then sent again: not listed
    remessa(10, 1, u"E"_s, u"R"_s);
    remessa(11, 2, u"E"_s, u"E"_s);
    remessa(12, 3, u"E"_s, QVariant());
    remessa(13, 4, u"E"_s, u"R"_s);
    remessa(14, 4, u"E"_s, u"E"_s);
    abre();
    periodo(kQuarta.addDays(-5), kQuarta.addDays(5));
    EXPECT_EQ(listados(), (std::set<qint64>{1, 3}));
    // Still in a remittance without return: open value 0 in the list.
    janela->Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 3);
    // Title 3 is listed although its remittance is still live, but with nothing left open. The
    // cursor was placed on it by the Locate above, as the value is read from the current row.
    EXPECT_DOUBLE_EQ(janela->Q_Titulo_Aberto->FieldByName(u"VALOR_ABERTO"_s).AsFloat(), 0);
}

// On a Monday, a title due the Saturday or Sunday before is not late, while one due on Friday is 3
// days late. The relief ends with that Monday: on Tuesday the 17th a title due on Saturday the
// 14th counts 17 - 14 = 3 days.
TEST_F(PagamentoTituloJanela, DiasAtrasoNaSegundaContamDaSegunda)
{
    const QDate segunda(2026, 3, 16);
    const struct
    {
        QDate hoje;
        QDate vencimento;
        int dias;
    } casos[] = {{segunda, segunda.addDays(-2), 0},  // Saturday
                 {segunda, segunda.addDays(-1), 0},  // Sunday
                 {segunda, segunda.addDays(-3), 3},  // Friday
                 {segunda.addDays(1), segunda.addDays(-2), 3}};
    int k = 0;
    for (const auto& c : casos)
        titulo({.chave = ++k, .vencimento = c.vencimento});
    for (const auto& c : casos) {
        // The clock is set before the window opens, so the list is computed for this case's day.
        relogio.set(QDateTime(c.hoje, QTime(8, 0)));
        abre();
        periodo(c.vencimento, c.vencimento);
        ASSERT_TRUE(janela->Q_Titulo_Aberto->Active());
        // The first and last cases share the same Saturday, so this period can list two titles;
        // every row with that due date must show the same delay.
        for (Query& q = *janela->Q_Titulo_Aberto; !q.Eof(); q.Next())
            if (q.FieldByName(u"DATA_VENCIMENTO"_s).AsDateTime().date() == c.vencimento) {
                EXPECT_EQ(q.FieldByName(u"DIAS_ATRASO"_s).AsInteger(), c.dias) << c.hoje.toString().toStdString();
            }
    }
}

// Amounts are added per currency and not converted: 100 + 250,50 gives 350,50 in reais, and the
// title of index 2 stands apart with 40,00 in dollars. The captions are already set when the
// window opens, before any search.
TEST_F(PagamentoTituloJanela, TotaisPorMoeda)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 250.5});
    titulo({.chave = 3, .valor = 40, .indice = 2});
    abre();
    EXPECT_EQ(janela->Label_TotalNac->text(), u"Valor Total (R$) "_s);
    EXPECT_EQ(janela->Label_TotalEst1->text(), u"Valor Total (US$) "_s);
    periodo(kQuarta, kQuarta);
    EXPECT_EQ(janela->VALOR_TOTAL_ABERTO_NAC->text(), u"350,50"_s);
    EXPECT_EQ(janela->VALOR_TOTAL_ABERTO_EST1->text(), u"40,00"_s);
    EXPECT_EQ(janela->cifra_estrangeira1, u"US$"_s);
}

// The write-off reads the number of currencies among the listed rows from the row at the cursor.
TEST_F(PagamentoTituloJanela, IndicesSelecionadosContaAsMoedasListadas)
{
    titulo({.chave = 1});
    titulo({.chave = 2});
    titulo({.chave = 3, .indice = 2});
    abre();
    // Collects the distinct values over all rows. A set with one element therefore proves that
    // every listed row carries the same count, whichever one the cursor is on.
    const auto indices = [this] {
        std::set<qint64> r;
        Query& q = *janela->Q_Titulo_Aberto;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName(u"INDICES_SELECIONADOS"_s).AsInteger());
        return r;
    };
    periodo(kQuarta, kQuarta);
    EXPECT_EQ(listados(), (std::set<qint64>{1, 2, 3}));
    // Three titles but two currencies: the count is of currencies, not of rows.
    EXPECT_EQ(indices(), (std::set<qint64>{2}));
    janela->ComboBox1->setCurrentIndex(0);
    janela->ComboBox1Change();
    chave(1);
    chave(2);
    EXPECT_EQ(listados(), (std::set<qint64>{1, 2}));
    // The dollar title is no longer listed, so the count falls to 1; it follows the current list
    // and not the earlier search.
    EXPECT_EQ(indices(), (std::set<qint64>{1}));
}

// Every search binds afresh and records the currency of every listed title: also a title whose local
// company has no finance parameters, and after a period search the index chosen later.
TEST_F(PagamentoTituloJanela, GravacaoRegistraCadaTituloListado)
{
    // Without any parameters row, a search that needed one to find a title's currency or to list
    // it would lose titles here.
    exec(u"DELETE FROM KORVA_FIN.PARAMETROS"_s);
    titulo({.chave = 1});
    titulo({.chave = 2, .indice = 2});
    abre();
    periodo(kQuarta, kQuarta);
    EXPECT_EQ(listados(), (std::set<qint64>{1, 2}));
    // Returns the recorded keys and checks their currencies on the way: title 2 must have currency
    // 2, any other 1.
    const auto gravados = [this] {
        std::set<qint64> r;
        for (const QVariantList& l : rows(u"SELECT CHAVE, MOEDA FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO"_s)) {
            EXPECT_EQ(l[1].toInt(), l[0].toInt() == 2 ? 2 : 1);
            r.insert(l[0].toLongLong());
        }
        return r;
    };
    EXPECT_EQ(gravados(), (std::set<qint64>{1, 2}));
    // Clears what the period search recorded, so the rows compared at the end come from the key
    // searches alone.
    janela->ExcluiMoeda();
    janela->edtIndice->setValue(2);
    janela->ComboBox1->setCurrentIndex(0);
    janela->ComboBox1Change();
    chave(1);
    chave(2);
    // Key 1 was searched too, but its currency is not the index 2 now chosen, so it is neither
    // listed nor recorded.
    EXPECT_EQ(listados(), (std::set<qint64>{2}));
    EXPECT_EQ(gravados(), listados());
}

// A search records the listed titles over what earlier ones left: a listed title's stale row takes its
// currency, a row of a title not listed stays, and the same search again records the same rows.
TEST_F(PagamentoTituloJanela, GravacaoSobreLinhasAnterioresDaSessao)
{
    titulo({.chave = 1});
    titulo({.chave = 2, .indice = 2});
    // Due five days later, so the one-day period below leaves it out.
    titulo({.chave = 3, .vencimento = kQuarta.addDays(5)});
    abre();
    // Currencies that differ from the titles' own: if 9 is still there after the search, the stale
    // row was not updated, and if 7 is gone, a row outside the list was touched.
    exec(u"INSERT INTO KORVA_FIN.TEMP_MOEDA_LIQUIDACAO (CHAVE, MOEDA) VALUES (2, 9), (3, 7)"_s);
    const auto gravados = [this] {
        std::map<qint64, int> r;
        for (const QVariantList& l : rows(u"SELECT CHAVE, MOEDA FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO"_s))
            r[l[0].toLongLong()] = l[1].toInt();
        return r;
    };
    // Key 1 is new, key 2 goes from 9 to 2, and key 3 keeps its 7.
    const std::map<qint64, int> esperados = {{1, 1}, {2, 2}, {3, 7}};
    periodo(kQuarta, kQuarta);
    EXPECT_EQ(listados(), (std::set<qint64>{1, 2}));
    EXPECT_EQ(gravados(), esperados);
    // The rows now exist already, so this pass must update them and not fail or change anything.
    periodo(kQuarta, kQuarta);
    EXPECT_EQ(gravados(), esperados);
}

// A start date after the end date is refused before the query runs, which is why the list is still
// closed afterwards.
TEST_F(PagamentoTituloJanela, PeriodoInvertidoRecusado)
{
    titulo({.chave = 1});
    abre();
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { periodo(kQuarta, kQuarta.addDays(-1)); }));
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Data Inicial não pode ser maior que Data Final !"_s});
    EXPECT_FALSE(janela->Q_Titulo_Aberto->Active());
}

// ---- The title-line dataset ----

class PagamentoTituloLinhas : public PagamentoTituloTest
{
protected:
    // The window is opened before the transaction number is set, and that number before the line
    // dataset is opened: the lines saved by grava are expected to carry 77.
    void SetUp() override
    {
        PagamentoTituloTest::SetUp();
        titulo({.chave = 1, .valor = 500});
        // 3.1 a parent account, 3.1.1 and 3.1.2 its children (the second inactive).
        exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA, CODIGO_CONTA_PAI) "
             "VALUES (100, 1, '31', 'Despesas', 1, NULL), (101, 1, '311', 'Juros pagos', 1, 100), (102, 1, '312', 'Multas', 0, 100)"_s);
        abre();
        janela->seqTransacaoPag = 77;
        janela->Q_Pagamento_Titulo->Open();
    }

    /// Inserts a line of title 1 with these amounts and account numbers and saves it.
    bool grava(double acrescimo1, const QVariant& conta1)
    {
        Query& q = *janela->Q_Pagamento_Titulo;
        q.Insert();
        q.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).setAsInteger(1);
        q.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(500);
        q.FieldByName(u"ACRESCIMO1"_s).setAsFloat(acrescimo1);
        q.FieldByName(u"CONTA_CA1"_s).setValue(conta1);
        // All three steps run as one guarded action, so a refusal in any of them makes grava
        // return false.
        const bool ok = roda([&] {
            q.Post();
            q.ApplyUpdates();
            q.CommitUpdates();
        });
        // A refused line would leave the dataset in the middle of an insert; cancelling it lets
        // the next call start clean.
        if (!ok)
            q.Cancel();
        return ok;
    }
};

// The line is filled with an account number and stores the account's key: '311' becomes 101. '0'
// means no account and stores null. An account with children or an inactive one is refused, each
// with its own message.
TEST_F(PagamentoTituloLinhas, ContasDaLinha)
{
    const struct
    {
        const char* nome;
        QVariant conta;
        bool grava;
        // Null means the column itself must be null, not zero.
        QVariant chaveGravada;
        QString mensagem;
    } casos[] = {
        {"zero", u"0"_s, true, QVariant(), QString()},
        {"ultimoNivel", u"311"_s, true, 101, QString()},
        {"comFilhos", u"31"_s, false, QVariant(), u"A conta acréscimo 1 não é do último nível !"_s},
        {"inativa", u"312"_s, false, QVariant(), u"ATENÇÃO: Conta Acréscimo 1 não está ativa. Por Favor, selecione outra."_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so that exactly one row is expected after a successful save.
        exec(u"DELETE FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s);
        const int antes = dialogs->shownTexts().size();
        if (!c.mensagem.isEmpty())
            dialogs->queue(DialogButton::Ok);
        EXPECT_EQ(grava(10, c.conta), c.grava);
        if (c.grava) {
            const QList<QVariantList> linhas =
                rows(u"SELECT CONTA_ACRESCIMO1, VALOR_LIQUIDO, ID_TRANSACAO_PAGAMENTO FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s);
            ASSERT_EQ(linhas.size(), 1);
            // Null is compared on its own first, because toInt turns a null into 0 and would hide
            // the difference.
            EXPECT_EQ(linhas[0][0].isNull(), c.chaveGravada.isNull());
            if (!c.chaveGravada.isNull()) {
                EXPECT_EQ(linhas[0][0].toInt(), c.chaveGravada.toInt());
            }
            // grava never sets the net value; the dataset works it out from gross plus addition,
            // 500 + 10.
            EXPECT_DOUBLE_EQ(linhas[0][1].toDouble(), 510);
            EXPECT_EQ(linhas[0][2].toInt(), 77);
            // A line without payment currency or rate (a cancellation's) stores 1 for both.
            EXPECT_EQ(rows(u"SELECT MOEDA_PAGAMENTO, VALOR_COTACAO FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s).value(0),
                      (QVariantList{1, 1}));
        } else {
            EXPECT_EQ(dialogs->shownTexts().mid(antes), QStringList{c.mensagem});
        }
    }
}

// When an existing line is edited, its net may not rise above the stored one. The line goes in at
// 500 + 20 = 520; an addition of 30 would make 530 and is refused, while 5 makes 505 and passes.
TEST_F(PagamentoTituloLinhas, LimiteDoLiquidoSoNaEdicao)
{
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET BLOQUEA_PAGAMENTO_VALOR_MAIOR = 1"_s);
    // SetUp opened the window before this parameter was changed, so the settings have to be taken
    // in again.
    janela->preencheFiltroCriterio();
    // Inserting is not capped.
    ASSERT_TRUE(grava(20, u"311"_s));
    Query& q = *janela->Q_Pagamento_Titulo;
    // Reopened so that the line is an existing one with its stored net, which is what the edit is
    // measured against.
    q.Close();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    q.Edit();
    q.FieldByName(u"ACRESCIMO1"_s).setAsFloat(30);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { q.Post(); }));
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Operação não permitida! O valor líquido do título não pode ser maior que o valor calculado R$ 520,00!"_s);
    // The refused Post leaves the row in edit, so the amount can be corrected and posted without
    // another Edit.
    q.FieldByName(u"ACRESCIMO1"_s).setAsFloat(5);
    EXPECT_TRUE(roda([&] { q.Post(); }));
    // A converted net a hair under its cents (150 × 5,31 shows 796,50) is no cap on 796,50 typed back.
    q.ApplyUpdates();
    q.CommitUpdates();
    exec(u"UPDATE KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR SET VALOR_BRUTO = 150 * 5.31, VALOR_LIQUIDO = 150 * 5.31, "
         "ACRESCIMO1 = 0"_s);
    // The UPDATE went past the dataset, so it must be reopened to see the new amounts.
    q.Close();
    q.Open();
    q.Edit();
    // The comparison has to work to the cent: a strict one on the raw doubles could refuse 796.50
    // against a stored product lying just below it.
    q.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(796.50);
    EXPECT_TRUE(roda([&] { q.Post(); }));
}

} // namespace
