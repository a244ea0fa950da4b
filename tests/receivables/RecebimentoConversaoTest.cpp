// The conversion road of a receipt: the totals compared at the cent, the remainder proposed, the
// promissory-note species, the checks before a destination is saved, "&OK" in one transaction that
// settles the origins, every other way out deleting the saved destinations, and undoing a conversion.
#include "tests/receivables/RecebimentoTituloTest.h"

#include "platform/db/Database.h"
#include "platform/ui/ExceptionGuard.h"
#include "framework/reports/TF_Preview.h"
#include "framework/search/SearchDialog.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/report/Report.h"
#include "receivables/ConversaoRecebimento.h"
#include "receivables/TF_Recebimento_Titulo_Conversao.h"

#include <QLabel>

namespace {

// Adds to the title-receipt fixture what a conversion needs: its receipt type, the financial items
// of revenue and expense, and helpers that drive the conversion window and its detail dialog, both
// modal. The helpers close a window that is still open, so a failed step cannot leave the test
// waiting.
class RecebimentoConversaoTest : public RecebimentoTituloTest
{
protected:
    // Code of the receipt type that SetUp inserts below; the two have to stay equal.
    static constexpr int Conversao = 7;

    void SetUp() override
    {
        RecebimentoTituloTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) "
             "VALUES (7, 'Conversão em promissórias', 'V', 1)"_s);
        // Item 10 belongs to the revenue group and item 99 to the expense group, so 99 is the one
        // that a receivable title must refuse.
        exec(u"INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) "
             "VALUES (1, 'Receitas', 'R'), (2, 'Despesas', 'D')"_s);
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
             "CODIGO_GRUPO_EMPENHO) VALUES (10, 'Vendas a prazo', 1, 1, 1), (99, 'Fretes pagos', 1, 1, 2)"_s);
        // New titles take keys after those the tests write by hand.
        exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 100 WHERE NAME = 'KORVA_FIN.SQ_TITULO_RECEBER'"_s);
    }
    // Kept out of SetUp because one test also needs a database without this species. Its key, 3,
    // is what the saved notes are checked against.
    void npr()
    {
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (3, 'NPR', 'Nota Promissória')"_s);
    }

    /// Lists client 7's titles, marks those given and runs "&Baixar" by conversion; naJanela acts on
    /// the conversion window while it is shown, and whatever way it leaves, it is closed after.
    void converte(std::initializer_list<int> marcados, const std::function<void(TF_Recebimento_Titulo_Conversao&)>& naJanela)
    {
        abre();
        listaPorCliente(7);
        tipoBaixa(Conversao);
        for (int k : marcados) {
            ASSERT_TRUE(vaiPara(k));
            janela->Marca();
        }
        // Registered before b_baixarClick, which does not return while the conversion window is
        // open.
        whenModal([&](QWidget* w) {
            auto* c = qobject_cast<TF_Recebimento_Titulo_Conversao*>(w);
            // An unexpected window is closed as well as reported; otherwise its modal loop would
            // never end.
            if (!c) {
                ADD_FAILURE() << "not the conversion window";
                w->close();
                return;
            }
            // The action runs inside Qt's event handling, where an exception must not escape, so
            // it is turned into a test failure with its message.
            try {
                naJanela(*c);
            } catch (...) {
                ADD_FAILURE() << exceptionMessage(std::current_exception()).toStdString();
            }
            // Covers actions that leave the window open, such as a refused "&OK". Closing it
            // deletes the destinations saved so far, so results that depend on them are to be
            // checked inside naJanela.
            if (c->isVisible())
                c->close();
        });
        janela->b_baixarClick();
        EXPECT_TRUE(modalActionsDone());
    }
    /// "&Adiciona": the proposed value, then the title saved with valor (when given) and a due date.
    double adiciona(TF_Recebimento_Titulo_Conversao& c, std::optional<double> valor, const QDate& vencimento = kHoje.addDays(30))
    {
        // Stays at -1 if the dialog never opens, a value that no proposal has in these tests.
        double proposto = -1;
        whenModal([&](QWidget* w) {
            auto& d = *c.F_Recebimento_Titulo_Conversao_Detalhe;
            EXPECT_EQ(w, &d);
            Query& q = *c.Q_Titulo_Destino;
            // Read before the field is overwritten: this is the remainder the window proposes,
            // which the callers check.
            proposto = q.FieldByName(u"VALOR"_s).AsFloat();
            if (valor)
                q.FieldByName(u"VALOR"_s).setAsFloat(*valor);
            q.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setValue(vencimento);
            q.FieldByName(u"DATA_VENCIMENTO"_s).setValue(vencimento);
            d.B_Grava->Click();
            // A refused save keeps the dialog up, so it is closed here to let b_adicionaClick
            // return. The caller still gets the proposal and has to look at the data to know
            // whether the title was saved.
            if (d.isVisible())
                d.close();
        });
        c.b_adicionaClick();
        return proposto;
    }
    // Walks the window's own dataset, so the current row moves; code that works on the current
    // destination sees the new position afterwards.
    QList<qint64> destinos(TF_Recebimento_Titulo_Conversao& c)
    {
        QList<qint64> r;
        Query& q = *c.Q_Titulo_Destino;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
        return r;
    }
    int conta(const QString& tabela) { return scalar(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }
    // True for a title that exists and has no settlement date. A deleted title gives false, just
    // like a settled one.
    bool aberto(int titulo)
    {
        return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL "
                      "AND SEQUENCIAL_TITULO_RECEBER = :K"_s,
                      {{u"K"_s, titulo}})
                   .toInt()
               == 1;
    }
};

// One origin of 100 against destinations around it: 100,004 shows 100,00 and converts, 100,01 is a
// cent off and is refused.
TEST_F(RecebimentoConversaoTest, TheTotalsAreComparedAtTheCent)
{
    struct Caso
    {
        double destino;
        bool convertido;
    } casos[] = {{100.004, true}, {100.01, false}, {100.00, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.destino);
        // Each case reuses title key 1 and counts conversions from zero, so what the case before
        // it wrote is removed, the dependent rows before the conversion and the titles.
        exec(u"DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA"_s);
        exec(u"DELETE FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER"_s);
        exec(u"DELETE FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s);
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER"_s);
        titulo({.chave = 1, .valor = 100});
        // The list of shown dialogs grows over the cases, so its size is noted to tell a new
        // message from an older one.
        const qsizetype vistos = dialogs->shown().size();
        converte({1}, [&](TF_Recebimento_Titulo_Conversao& c) {
            adiciona(c, caso.destino);
            // An answer is queued just for the case that should ask; an unexpected message in the
            // others would find none.
            if (!caso.convertido)
                dialogs->queue(DialogButton::Ok);
            c.B_OKClick();
            EXPECT_EQ(c.isVisible(), !caso.convertido);
        });
        // A refusal writes no conversion and leaves the origin open; success writes one and
        // settles it.
        EXPECT_EQ(conta(u"KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s), caso.convertido ? 1 : 0);
        EXPECT_EQ(aberto(1), !caso.convertido);
        if (!caso.convertido) {
            // Checked with ASSERT so that last() is not read from an empty list or from an earlier
            // case.
            ASSERT_GT(dialogs->shown().size(), vistos);
            EXPECT_EQ(dialogs->shown().last().text,
                      QString::fromUtf8("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\n"
                                        "Processamento Cancelado."));
            EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Warning);
        }
    }
}

// Runs twice, with and without the NPR species. When it is missing the new title still opens with
// its other proposals, and the species is left empty.
TEST_F(RecebimentoConversaoTest, EachNewTitleProposesWhatIsLeftAndIsANoteWhereThatSpeciesExists)
{
    for (bool comNpr : {true, false}) {
        SCOPED_TRACE(comNpr);
        // The second pass reuses keys 1 and 2, and the species left from the first pass has to go
        // before the pass that runs without it.
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER"_s);
        exec(u"DELETE FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'NPR'"_s);
        if (comNpr)
            npr();
        titulo({.chave = 1, .valor = 120});
        titulo({.chave = 2, .valor = 180});
        converte({1, 2}, [&](TF_Recebimento_Titulo_Conversao& c) {
            EXPECT_EQ(c.lbTotal->text(), u"300,00"_s);
            EXPECT_EQ(c.lbCliente->text(), QString::fromUtf8("7 - Frigorífico Boi Gordo"));
            // Filled inside the dialog and compared after it has closed; still empty if the dialog
            // never opened, which the ASSERT further down catches.
            std::optional<QVariantList> novo;
            whenModal([&](QWidget* w) {
                Query& q = *c.Q_Titulo_Destino;
                const auto campo = [&q](const char* n) { return q.FieldByName(QLatin1String(n)).Value(); };
                novo = QVariantList{campo("VALOR"),         campo("CODIGO_ESPECIE"),  campo("DESCRICAO_ESPECIE_TITULO"),
                                    campo("ORIGEM"),        campo("NUMERO_TITULO_BANCO"), campo("CODIGO_EMPRESA_LOCAL"),
                                    campo("CODIGO_CLIENTE"), campo("CODIGO_EMPENHO"), campo("CODIGO_REPRESENTANTE"),
                                    campo("DATA_EMISSAO").toDate(), campo("DATA_VENCIMENTO")};
                // The title number starts out as the new title's own key.
                EXPECT_EQ(campo("NUMERO_TITULO").toString(), campo("SEQUENCIAL_TITULO_RECEBER").toString());
                // Takes 100 of the 300, so that the next proposal has to be 200.
                q.FieldByName(u"VALOR"_s).setAsFloat(100);
                q.FieldByName(u"DATA_VENCIMENTO"_s).setValue(kHoje.addDays(30));
                c.F_Recebimento_Titulo_Conversao_Detalhe->B_Grava->Click();
                w->close();
            });
            c.b_adicionaClick();
            ASSERT_TRUE(novo);
            // The full 300 is proposed, with today as issue date. The bank's title number and the
            // due date stay null, the latter for the clerk to fill.
            EXPECT_EQ(*novo, (QVariantList{300.0, comNpr ? QVariant(u"NPR"_s) : QVariant(),
                                           comNpr ? QVariant(QString::fromUtf8("Nota Promissória")) : QVariant(), u"D"_s,
                                           QVariant(), 1, 7, 10, 5, kHoje, QVariant()}));
            EXPECT_EQ(c.lbTotalTitulo->text(), u"100,00"_s);
            // 300 less the 100 already saved. Once this 200 is saved too, the next proposal is
            // zero.
            EXPECT_EQ(adiciona(c, std::nullopt), 200.0);
            EXPECT_EQ(c.lbTotalTitulo->text(), u"300,00"_s);
            EXPECT_EQ(adiciona(c, 0.0), 0.0) << "nothing left to convert";
            c.B_CancelaClick();
        });
    }
}

// The proposal is an amount in cents: what is left of 10,10 + 20,20 after a note of 10,00 is a note of
// exactly 20,30, not a binary sum's 20,299999999999997.
TEST_F(RecebimentoConversaoTest, TheProposalIsWholeCents)
{
    titulo({.chave = 1, .valor = 10.10});
    titulo({.chave = 2, .valor = 20.20});
    converte({1, 2}, [&](TF_Recebimento_Titulo_Conversao& c) {
        EXPECT_EQ(adiciona(c, 10.0), 30.30);
        EXPECT_EQ(adiciona(c, std::nullopt), 20.30);
        // The two conditions pick out one row: keys above 2 leave the origins out, and values
        // above 20 leave out the note of 10,00. The stored amount is then compared exactly.
        EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 2 AND VALOR > 20"_s)
                      .toDouble(),
                  20.30);
        c.B_CancelaClick();
    });
}

// The financial item is checked by its group in both charts, and with the unified chart also as an
// account of the right company. A refused save must show one message, write nothing and keep the
// dialog open.
TEST_F(RecebimentoConversaoTest, ADestinationIsCheckedBeforeItIsSaved)
{
    npr();
    // Under the unified chart item 10 is looked up as this account, through its number 10.
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) "
         "VALUES (110, 9, 10, 'Vendas a prazo', 1)"_s);
    titulo({.chave = 1, .valor = 100});
    // unificado is written to the configuration, empenho goes into the title, and a null mensagem
    // means that the save is accepted.
    struct Caso
    {
        int unificado;
        int empenho;
        const char* mensagem;
    } casos[] = {
        {0, 99, "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {1, 99, "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"},
        {1, 10, nullptr},
        {0, 10, nullptr},
    };
    converte({1}, [&](TF_Recebimento_Titulo_Conversao& c) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(testing::Message() << caso.unificado << " " << caso.empenho);
            // The setting changes while the conversion window stays open, so the detail dialog has
            // to read it at each opening; the label checked below shows that it does.
            exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = :U"_s, {{u"U"_s, caso.unificado}});
            const qsizetype vistos = dialogs->shown().size();
            // Counted again for each case, because accepted destinations stay in the table and
            // raise the number for the cases after them.
            const int antes = conta(u"KORVA_FIN.TITULO_RECEBER"_s);
            whenModal([&](QWidget* w) {
                auto& d = *c.F_Recebimento_Titulo_Conversao_Detalhe;
                EXPECT_EQ(d.Label_Empenho->text(), caso.unificado ? QString::fromUtf8("Conta Contábil") : u"Empenho"_s);
                c.Q_Titulo_Destino->FieldByName(u"CODIGO_EMPENHO"_s).setValue(caso.empenho);
                if (caso.mensagem)
                    dialogs->queue(DialogButton::Ok);
                d.B_Grava->Click();
                EXPECT_EQ(d.isVisible(), caso.mensagem != nullptr) << "a refused save stays for correction";
                if (d.isVisible()) {
                    // Drops the half-typed row before closing, so the next "&Adiciona" starts from
                    // a clean insert.
                    c.Q_Titulo_Destino->Cancel();
                    w->close();
                }
            });
            c.b_adicionaClick();
            if (caso.mensagem) {
                ASSERT_EQ(dialogs->shown().size(), vistos + 1);
                EXPECT_EQ(dialogs->shown().last().text, QString::fromUtf8(caso.mensagem));
                EXPECT_EQ(conta(u"KORVA_FIN.TITULO_RECEBER"_s), antes);
            } else {
                EXPECT_EQ(dialogs->shown().size(), vistos);
                EXPECT_EQ(conta(u"KORVA_FIN.TITULO_RECEBER"_s), antes + 1);
            }
        }
        // The unified chart wants the item to be a last-level account of the title's company or of the
        // company it is a branch of.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1"_s);
        // The account now belongs to company 3 while the new title is of company 1. The group of
        // item 10 is still revenue, so what refuses the save is the company check.
        exec(u"UPDATE KORVA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 3 WHERE CODIGO_CONTA_CONTABIL = 110"_s);
        const qsizetype vistos = dialogs->shown().size();
        whenModal([&](QWidget* w) {
            dialogs->queue(DialogButton::Ok);
            c.F_Recebimento_Titulo_Conversao_Detalhe->B_Grava->Click();
            EXPECT_TRUE(w->isVisible());
            c.Q_Titulo_Destino->Cancel();
            w->close();
        });
        c.b_adicionaClick();
        ASSERT_EQ(dialogs->shown().size(), vistos + 1);
        EXPECT_EQ(dialogs->shown().last().text,
                  QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                    "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
        // Removes the two destinations that the accepted cases saved.
        c.B_CancelaClick();
    });
}

// Follows a whole conversion through its tables: one header, an item for each origin and each
// note, a receipt for each origin, and the notes as open titles. Title 3 is listed but not marked,
// and must come through untouched.
TEST_F(RecebimentoConversaoTest, OkTiesOriginsAndNotesToOneConversionAndSettlesTheOrigins)
{
    npr();
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 200});
    titulo({.chave = 3, .valor = 50});
    QList<qint64> notas;
    converte({1, 2}, [&](TF_Recebimento_Titulo_Conversao& c) {
        // 300 is split into a typed 100 due in 30 days and the proposed remainder, 300 - 100 =
        // 200, due in 60.
        adiciona(c, 100, kHoje.addDays(30));
        adiciona(c, std::nullopt, kHoje.addDays(60));
        // The keys are read while the window is open, because "&OK" closes it.
        notas = destinos(c);
        c.B_OKClick();
        EXPECT_FALSE(c.isVisible());
    });
    ASSERT_EQ(notas.size(), 2);
    EXPECT_EQ(rows(u"SELECT TO_CHAR(DATA, 'DD/MM/YYYY'), CODIGO_CLIENTE FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s),
              (QList<QVariantList>{{u"10/12/2026"_s, 7}}));
    const QVariant chave = scalar(u"SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s);
    // An item fills one side only: the origins come first with no destination, then the notes with
    // no origin. The shared conversion key is what relates the two groups.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO "
                   "FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER ORDER BY SEQUENCIAL_ITEM_CONVERSAO"_s),
              (QList<QVariantList>{{chave, 1, {}}, {chave, 2, {}}, {chave, {}, notas[0]}, {chave, {}, notas[1]}}));
    // Each origin is received for its full value under the conversion type, and its receipt
    // carries the conversion key, so the receipt can be traced to the conversion that made it.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, SEQUENCIAL_CONVERSAO "
                   "FROM KORVA_FIN.RECEBIMENTO_FATURA ORDER BY 1"_s),
              (QList<QVariantList>{{1, Conversao, 100.0, 100.0, chave}, {2, Conversao, 200.0, 200.0, chave}}));
    // Keys above 100 are the new notes, thanks to the sequence moved in SetUp. From 10/12/2026, 30
    // days lead to 09/01/2027 and 60 days to 08/02/2027.
    EXPECT_EQ(rows(u"SELECT VALOR, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') "
                   "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 100 ORDER BY 1"_s),
              (QList<QVariantList>{{100.0, 7, 3, u"D"_s, u"09/01/2027"_s}, {200.0, 7, 3, u"D"_s, u"08/02/2027"_s}}));
    // Sorted so that the comparison with the list does not rest on the order in which the notes
    // were read.
    QList<qint64> abertos = {3, notas[0], notas[1]};
    std::sort(abertos.begin(), abertos.end());
    EXPECT_EQ(listados(), abertos) << "the origins left the open list";
    EXPECT_FALSE(db.InTransaction());
}

// Destinations are written to the titles table as they are added, long before "&OK", so leaving by
// another way has to delete them again. The button and the window's close box are both tried.
TEST_F(RecebimentoConversaoTest, EveryWayOutButOkDeletesTheSavedDestinations)
{
    npr();
    const std::pair<const char*, std::function<void(TF_Recebimento_Titulo_Conversao&)>> saidas[] = {
        {"&Cancela", [](TF_Recebimento_Titulo_Conversao& c) { c.B_Cancela->Click(); }},
        {"close box", [](TF_Recebimento_Titulo_Conversao& c) { c.close(); }},
    };
    for (const auto& [nome, sai] : saidas) {
        SCOPED_TRACE(nome);
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER"_s);
        titulo({.chave = 1, .valor = 100});
        titulo({.chave = 2, .valor = 200});
        converte({1, 2}, [&](TF_Recebimento_Titulo_Conversao& c) {
            adiciona(c, 100);
            adiciona(c, 200);
            // The two origins plus the two notes.
            EXPECT_EQ(conta(u"KORVA_FIN.TITULO_RECEBER"_s), 4) << "each destination is saved as it is typed";
            sai(c);
            EXPECT_FALSE(c.isVisible());
            // Checked while the work dataset is still at hand: the origins must not linger there
            // for a later receipt to pick up.
            EXPECT_TRUE(janela->Q_Recebimento_Titulo->IsEmpty()) << "the origins leave the work rows";
        });
        // Just the origins remain, with no conversion written, and both are back in the open list.
        EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER ORDER BY 1"_s),
                  (QList<QVariantList>{{1}, {2}}));
        EXPECT_EQ(conta(u"KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s), 0);
        EXPECT_EQ(listados(), (QList<qint64>{1, 2}));
    }
}

TEST_F(RecebimentoConversaoTest, AFailureInTheItemsLeavesNothingAndTheWindowOpen)
{
    npr();
    titulo({.chave = 1, .valor = 100});
    // The trigger refuses an item that has a destination. Origin items leave that column null and
    // pass, so the failure strikes in the middle of "&OK", after part of the conversion is
    // written. The table name is quoted because the dot is part of it.
    exec(u"CREATE TRIGGER FALHA BEFORE INSERT ON \"KORVA_FIN.ITEM_CONVERSAO_RECEBER\" "
         "WHEN NEW.SEQUENCIAL_TITULO_DESTINO IS NOT NULL BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"_s);
    converte({1}, [&](TF_Recebimento_Titulo_Conversao& c) {
        adiciona(c, 100);
        EXPECT_ANY_THROW(c.B_OKClick());
        EXPECT_TRUE(c.isVisible());
        // The rollback has to be complete before the exception reaches the caller: no transaction
        // left open and no header, item or receipt behind.
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(conta(u"KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s), 0);
        EXPECT_EQ(conta(u"KORVA_FIN.ITEM_CONVERSAO_RECEBER"_s), 0);
        EXPECT_EQ(conta(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), 0);
        EXPECT_TRUE(aberto(1));
        // The note itself was saved before "&OK" began, so the rollback does not remove it.
        // Cancelling does, and one title is left at the end.
        c.B_CancelaClick();
    });
    EXPECT_EQ(conta(u"KORVA_FIN.TITULO_RECEBER"_s), 1);
}

TEST_F(RecebimentoConversaoTest, OkNeedsOriginsOrDestinationsAndRemovingAnOriginAsksFirst)
{
    titulo({.chave = 1, .valor = 100});
    converte({1}, [&](TF_Recebimento_Titulo_Conversao& c) {
        // Answering No keeps the origin, and the total stays at 100,00.
        dialogs->queue(DialogButton::No);
        c.b_exclui_origemClick();
        EXPECT_EQ(dialogs->shown().last().text, u"Deseja excluir registro?"_s);
        EXPECT_EQ(c.lbTotal->text(), u"100,00"_s);
        // With Yes the origin leaves the work rows and the total falls to 0,00.
        dialogs->queue(DialogButton::Yes);
        c.b_exclui_origemClick();
        EXPECT_EQ(c.lbTotal->text(), u"0,00"_s);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM WORK_RECEBIMENTO"_s).toInt(), 0) << "written at once";
        // Neither origins nor destinations are left, so "&OK" reports an error and the window
        // stays.
        dialogs->queue(DialogButton::Ok);
        c.B_OKClick();
        EXPECT_EQ(dialogs->shown().last().text, QString::fromUtf8("Dados inválidos ! Processo Cancelado."));
        EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Error);
        EXPECT_TRUE(c.isVisible());
        c.B_CancelaClick();
    });
    // Removing an origin touches the work row and not the title, which is still open.
    EXPECT_TRUE(aberto(1));
}

TEST_F(RecebimentoConversaoTest, CancellingAConversionReopensItsOriginsUnlessANoteWasReceived)
{
    npr();
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 200});
    QList<qint64> notas;
    converte({1, 2}, [&](TF_Recebimento_Titulo_Conversao& c) {
        // A single note for both origins, 100 + 200.
        adiciona(c, 300);
        notas = destinos(c);
        c.B_OKClick();
    });
    ASSERT_EQ(notas.size(), 1);
    const qint64 chave = scalar(u"SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s).toLongLong();
    // Snapshot of the counts of conversions, items, receipts and titles, followed by whether
    // titles 1 and 2 are open. Comparing whole snapshots shows a change in any of them.
    const auto estado = [&] {
        return QVariantList{conta(u"KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s), conta(u"KORVA_FIN.ITEM_CONVERSAO_RECEBER"_s),
                            conta(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), conta(u"KORVA_FIN.TITULO_RECEBER"_s), aberto(1),
                            aberto(2)};
    };
    // A note already received: refused, nothing changed, the caller's transaction still open.
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (:K, 1, 10, 10, :D)"_s,
         {{u"K"_s, notas[0]}, {u"D"_s, kHoje}});
    // Three items, two origins and one note; three receipts, one for each origin and the one
    // inserted by hand on the note; three titles, the origins and the note.
    const QVariantList comRecebimento = estado();
    EXPECT_EQ(comRecebimento, (QVariantList{1, 3, 3, 3, false, false}));
    db.StartTransaction();
    // The refusal is thrown, and the function leaves the caller's transaction as it found it. The
    // snapshot is compared before the Rollback, so it proves that the function changed nothing by
    // itself.
    EXPECT_ANY_THROW(CancelaConversaoRecebimento(db, chave));
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(estado(), comRecebimento);
    db.Rollback();
    // Takes the note's receipt away, which was the one obstacle to undoing the conversion.
    exec(u"DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s, {{u"K"_s, notas[0]}});

    db.StartTransaction();
    EXPECT_TRUE(CancelaConversaoRecebimento(db, chave));
    EXPECT_TRUE(db.InTransaction()) << "the caller commits";
    db.Commit();
    // The note is deleted with the conversion, its items and the receipts, which leaves the two
    // origins, open again.
    EXPECT_EQ(estado(), (QVariantList{0, 0, 0, 2, true, true}));
    // The conversion no longer exists, so a second call returns false and does not throw.
    EXPECT_FALSE(CancelaConversaoRecebimento(db, chave));
}

} // namespace

namespace {

// The items are inserted by plain SQL with no window open, so whatever is settled comes from the
// insert itself. The matching row in WORK_RECEBIMENTO decides the outcome.
TEST_F(RecebimentoConversaoTest, AnOriginItemSettlesItsTitleOnlyFromAConversionsWorkRow)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 100});
    titulo({.chave = 3, .valor = 100});
    // Title 1 gets no work row, title 2 one of the conversion type 7, and title 3 one of another
    // type, 2. Those three situations are tried in turn below.
    exec(u"INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 1, 2, 7, 100, 100, :D), (1, 1, 3, 2, 100, 100, :D)"_s,
         {{u"D"_s, kHoje}});
    // Uses the title's key also as the item's key, so each call inserts a distinct item, all under
    // conversion 50.
    const auto item = [this](int titulo) {
        exec(u"INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
             "SEQUENCIAL_TITULO_ORIGEM) VALUES (:T, 50, :T)"_s,
             {{u"T"_s, titulo}});
    };
    item(1);
    EXPECT_TRUE(aberto(1)) << "no receipt under way: nothing settled";
    // The work row of type 7 is turned into a receipt that carries the conversion key of the item.
    item(2);
    EXPECT_FALSE(aberto(2));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, SEQUENCIAL_CONVERSAO FROM KORVA_FIN.RECEBIMENTO_FATURA"_s),
              (QList<QVariantList>{{2, Conversao, 50}}));
    // A work row of another type makes the insert fail, and the title stays open.
    EXPECT_ANY_THROW(item(3)) << "a bank work row settles no conversion";
    EXPECT_TRUE(aberto(3));
}

TEST_F(RecebimentoConversaoTest, PrintPreviewsTheNotesOfTheCurrentDestinationOrOfAConversion)
{
    npr();
    titulo({.chave = 1, .valor = 300});
    // The keys handed to the report travel through CLAUSULA_IN under key 0. Reading them back
    // shows which notes were asked for, whatever the preview displays.
    const auto chaves0 = [this] {
        QList<QVariantList> r = rows(u"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"_s);
        QList<qint64> k;
        for (const QVariantList& l : r)
            k << l[0].toLongLong();
        return k;
    };
    // Prepares the check of the next preview, so it is called just before the print. One page is
    // expected for each note. paginas is captured by value because the lambda runs after previa
    // has returned.
    const auto previa = [this](int paginas) {
        whenModal([this, paginas](QWidget* w) {
            auto* p = qobject_cast<TF_Preview*>(w);
            EXPECT_NE(p, nullptr);
            // A plain if and not an ASSERT, so that the window below is closed in any case and the
            // print call can return.
            if (p) {
                EXPECT_EQ(p->Relatorio->Name, u"RRelatorioNotaPromissoria"_s);
                EXPECT_EQ(p->Relatorio->Prepare().pageCount(), paginas);
            }
            w->close();
        });
    };
    QList<qint64> notas;
    converte({1}, [&](TF_Recebimento_Titulo_Conversao& c) {
        adiciona(c, 100);
        adiciona(c, 200);
        notas = destinos(c);
        // From the conversion window just the current destination is printed, one page, although
        // two notes are saved.
        previa(1);
        c.b_imprime->Click();
        EXPECT_EQ(chaves0(), QList<qint64>{c.Q_Titulo_Destino->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger()});
        c.B_OKClick();
    });
    // chaves0 reads in ascending order, so the notes are sorted the same way before the
    // comparison.
    std::sort(notas.begin(), notas.end());
    previa(2);
    // Printed by conversion key after the window is gone: both notes come from the saved
    // conversion, so two pages.
    ImprimeNotasConversao(nullptr, scalar(u"SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s).toLongLong());
    EXPECT_EQ(chaves0(), notas);
    EXPECT_TRUE(modalActionsDone());
}

} // namespace

namespace {

// Drives every search button of the detail dialog through one table: what the search lists, which
// row is picked, and that the picked code reaches the title's field with its description beside
// it.
TEST_F(RecebimentoConversaoTest, TheEightSearchesFillTheFieldAndItsName)
{
    npr();
    // Gives the representative search a row to list.
    exec(u"INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (5, 'Agente Cinco')"_s);
    titulo({.chave = 1, .valor = 100});
    // botao names the button, listado is the column compared with esperados, and escolha and valor
    // locate the row to pick. campo is the title's field that receives the code, and nome reads
    // the description shown for it.
    struct Caso
    {
        const char* botao;
        const char* listado;
        QStringList esperados;
        const char* escolha;
        QVariant valor;
        const char* campo;
        std::function<QString(TF_Recebimento_Titulo_Conversao_Detalhe&)> nome;
        QString nomeEsperado;
    };
    // Makes a reader for a description kept in the dataset. The cases whose description is shown
    // on a label pass their own lambda.
    const auto campo = [](const char* nome) {
        return [nome](TF_Recebimento_Titulo_Conversao_Detalhe& d) {
            return d.MainTable->FieldByName(QLatin1String(nome)).AsString();
        };
    };
    // The expected lists also fix the filter of each search: the item search offers 10 and leaves
    // out 99, which is of an expense group.
    const Caso casos[] = {
        {"b_Local", "Empresa", {u"Empresa 1"_s, u"Empresa 3"_s}, "Código", 3, "CODIGO_EMPRESA_LOCAL",
         campo("RAZAO_SOCIAL_EMPRESA_ORIGEM"), u"Empresa 3"_s},
        {"b_empresa", "Empresa", {u"Empresa 1"_s, u"Empresa 3"_s}, "Código", 3, "CODIGO_EMPRESA",
         [](auto& d) { return d.Label42->text(); }, u"Empresa 3"_s},
        {"B_Especie", "Código", {u"CH"_s, u"DP"_s, u"NPR"_s}, "Código", u"CH"_s, "CODIGO_ESPECIE",
         campo("DESCRICAO_ESPECIE_TITULO"), u"Cheque"_s},
        {"b_representante", "Código", {u"5"_s}, "Código", 5, "CODIGO_REPRESENTANTE", campo("RAZAO_SOCIAL_REPRESENTANTE"),
         u"Agente Cinco"_s},
        {"b_empenho", "Código", {u"10"_s}, "Código", 10, "CODIGO_EMPENHO", campo("DESCRICAO_EMPENHO"),
         u"Vendas a prazo"_s},
        {"b_Especie_Cobranca", "Código", {u"4"_s}, "Código", 4, "ID_ESPECIE_COBRANCA", campo("DESCRICAO_ESPECIE_COBRANCA"),
         u"Boleto"_s},
        {"b_banco", "Código", {u"341"_s}, "Código", 341, "CODIGO_BANCO", [](auto& d) { return d.Label36->text(); },
         QString::fromUtf8("Itaú")},
        {"b_indice", "Código", {u"1"_s}, "Código", 1, "CODIGO_INDICE", campo("DESCRICAO_INDICE"), u"Real"_s},
    };
    converte({1}, [&](TF_Recebimento_Titulo_Conversao& c) {
        whenModal([&](QWidget* w) {
            auto& d = *c.F_Recebimento_Titulo_Conversao_Detalhe;
            for (const Caso& caso : casos) {
                SCOPED_TRACE(caso.botao);
                QStringList listados;
                // A modal inside a modal: the action for the search is registered anew for each
                // case, while the detail dialog's own action is still running.
                whenModal([&](QWidget* p) {
                    auto* pesquisa = qobject_cast<SearchDialog*>(p);
                    if (!pesquisa) {
                        ADD_FAILURE() << "not a search";
                        p->close();
                        return;
                    }
                    // The whole list is read first, and Locate then moves to the row to pick.
                    for (pesquisa->Query.First(); !pesquisa->Query.Eof(); pesquisa->Query.Next())
                        listados << pesquisa->Query.FieldByName(QString::fromUtf8(caso.listado)).AsString();
                    // If the row is missing the search is cancelled, so it still closes and the
                    // checks after the click report the difference.
                    if (pesquisa->Query.Locate(QString::fromUtf8(caso.escolha), caso.valor))
                        pesquisa->B_OK->Click();
                    else
                        pesquisa->B_Cancela->Click();
                });
                SpeedButton* b = nullptr;
                // The table of cases is built before the dialog exists, so it holds button names,
                // which are matched to the real buttons here.
                const std::pair<const char*, SpeedButton*> botoes[] = {
                    {"b_Local", d.b_Local},     {"b_empresa", d.b_empresa}, {"B_Especie", d.B_Especie},
                    {"b_representante", d.b_representante}, {"b_empenho", d.b_empenho},
                    {"b_Especie_Cobranca", d.b_Especie_Cobranca}, {"b_banco", d.b_banco}, {"b_indice", d.b_indice}};
                for (const auto& [nome, botao] : botoes)
                    if (QLatin1String(nome) == QLatin1String(caso.botao))
                        b = botao;
                ASSERT_NE(b, nullptr);
                b->Click();
                // Sorted because the check is about which rows are listed, not in what order.
                listados.sort();
                EXPECT_EQ(listados, caso.esperados);
                EXPECT_EQ(d.MainTable->FieldByName(QLatin1String(caso.campo)).AsString(), caso.valor.toString());
                EXPECT_EQ(caso.nome(d), caso.nomeEsperado);
            }
            c.Q_Titulo_Destino->Cancel();
            w->close();
        });
        c.b_adicionaClick();
        c.B_CancelaClick();
    });
}

} // namespace

namespace {

// The exit and enter handlers are called directly, since setting a field does not move the focus.
// The first half covers the copy of the original due date, the second the discount date, which is
// accepted only along with a discount.
TEST_F(RecebimentoConversaoTest, DueDateAndDiscountDateRulesOfANewTitle)
{
    npr();
    titulo({.chave = 1, .valor = 300});
    converte({1}, [&](TF_Recebimento_Titulo_Conversao& c) {
        whenModal([&](QWidget* w) {
            auto& d = *c.F_Recebimento_Titulo_Conversao_Detalhe;
            Query& q = *c.Q_Titulo_Destino;
            EXPECT_TRUE(d.AdrockDBDateTimeEdit3->isEnabled());
            q.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setValue(kHoje.addDays(45));
            d.AdrockDBDateTimeEdit2Exit();
            // Leaving the original date copies it to the due date and locks the due-date box.
            EXPECT_EQ(q.FieldByName(u"DATA_VENCIMENTO"_s).AsDateTime().date(), kHoje.addDays(45));
            EXPECT_FALSE(d.AdrockDBDateTimeEdit3->isEnabled());
            // A discount date without a discount is dropped.
            q.FieldByName(u"DATA_DESCONTO"_s).setValue(kHoje.addDays(10));
            // Entering the date box with no discount clears the date and disables the box;
            // entering the discount box, DBEdit7, opens it again.
            d.DBDateEdit4Enter();
            EXPECT_TRUE(q.FieldByName(u"DATA_DESCONTO"_s).IsNull());
            EXPECT_FALSE(d.DBDateEdit4->isEnabled());
            d.DBEdit7Enter();
            EXPECT_TRUE(d.DBDateEdit4->isEnabled());
            // With a discount of 2 in place the same handler leaves the date alone.
            q.FieldByName(u"DESCONTO"_s).setAsFloat(2);
            q.FieldByName(u"DATA_DESCONTO"_s).setValue(kHoje.addDays(10));
            d.DBDateEdit4Enter();
            EXPECT_FALSE(q.FieldByName(u"DATA_DESCONTO"_s).IsNull());
            d.AdrockDBDateTimeEdit2Exit();
            d.B_Grava->Click();
            if (w->isVisible())
                w->close();
        });
        c.b_adicionaClick();
        // The value was never typed, so the saved title carries the proposed 300.
        EXPECT_EQ(c.lbTotalTitulo->text(), u"300,00"_s);
        // The lock set by the first title must not carry over, so a second insert is opened just
        // to look at the box and is then dropped.
        whenModal([&](QWidget* w) {
            EXPECT_TRUE(c.F_Recebimento_Titulo_Conversao_Detalhe->AdrockDBDateTimeEdit3->isEnabled())
                << "the next title's due date is open again";
            c.Q_Titulo_Destino->Cancel();
            w->close();
        });
        c.b_adicionaClick();
        c.B_CancelaClick();
    });
}

} // namespace
