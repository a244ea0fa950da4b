// The reversal of a paid movement from the payment window and the tab "Baixas Estornadas": payments
// are made through the write-off dialog, the reversal runs through AbreEstornoPagamento on the paid
// movement at the cursor, the undo through "&Desfazer".
#include "tests/payments/BaixaPagamentoTest.h"

#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "payments/EstornoPagamento.h"
#include "payments/TF_Pagamento_Titulo_Novo_Estornar.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

const QDate kEstorno1 = kQuarta.addDays(1);
const QDate kEstorno2 = kQuarta.addDays(2);

class EstornoPagamentoJanela : public BaixaPagamentoTest
{
protected:
    void SetUp() override
    {
        BaixaPagamentoTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES "
             "('DOC', 'Transferência', 'D'), ('EST', 'Estorno', 'C')"_s);
        // 20 brings its species and locks it; 21 lets it change; 30 carries every flag a reversal refuses.
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
             "PERMITE_ALTERAR_ESPECIE, GERAR_MOVIMENTO_BANCARIO, TRANSFERENCIA, TRANSFERENCIA_AUTOMATICA, "
             "GERA_MOVIMENTO_CONTRAPARTIDA, GERA_CREDITO_INDEFINIDO) VALUES (20, 'Estorno de pagamento', 'EST', 0, 0, 0, 0, 0, 0), "
             "(21, 'Estorno livre', 'EST', 1, 0, 0, 0, 0, 0), (30, 'Transferência entre contas', 'DEP', 1, 1, 1, 1, 1, 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, "
             "CODIGO_ESPECIE_MOVIMENTO) VALUES (900, 1, :D, 10000, 'DEP')"_s,
             {{u"D"_s, kQuarta.addDays(-5)}});
        chequeProprio = std::make_unique<Query>(&DataBase());
        pagamentosProprio = std::make_unique<Query>(&DataBase());
        Query& cheque = *chequeProprio;
        Query& pagamentos = *pagamentosProprio;
        // The paid tab's datasets as the reversal reads them: the movements with payments, and the
        // payments of the movement at the cursor.
        cheque.SQL.setText(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO || '' ESPECIE "
                           "FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO IN "
                           "(SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.PAGAMENTO_TITULO) ORDER BY 1"_s);
        pagamentos.SQL.setText(u"SELECT pt.SEQUENCIAL_TITULO_PAGAR, tp.NUMERO_TITULO, pt.VALOR_LIQUIDO, pt.ID_PAGAMENTO_TITULO "
                               "FROM KORVA_FIN.PAGAMENTO_TITULO pt, KORVA_FIN.TITULO_PAGAR tp "
                               "WHERE tp.SEQUENCIAL_TITULO_PAGAR = pt.SEQUENCIAL_TITULO_PAGAR "
                               "AND pt.SEQUENCIAL_MOVIMENTO_BANCARIO = :m ORDER BY 1"_s);
        cheque.AfterScroll = [&pagamentos](DataSet& q) {
            pagamentos.Close();
            pagamentos.ParamByName(u"m"_s).setValue(q.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
            pagamentos.Open();
        };
    }

    void TearDown() override
    {
        janela.reset();
        chequeProprio.reset();
        pagamentosProprio.reset();
        BaixaPagamentoTest::TearDown();
    }

    /// Pays the titles in one movement of the history's species through "&Baixar" and "&OK".
    void paga(std::initializer_list<int> chaves, int historico)
    {
        if (!janela) {
            abreComTitulos();
            janela->Q_Cheque = chequeProprio.get();
            janela->Q_Titulo = pagamentosProprio.get();
        } else {
            janela->b_executaClick();
        }
        marca(chaves);
        ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
            Query& cab = *janela->Q_TransacaoPag;
            const auto define = [&](const char* campo, const QVariant& v) {
                if (cab.State() != dsEdit)
                    cab.Edit();
                cab.FieldByName(QLatin1String(campo)).setValue(v);
            };
            define("NUMERO_CONTA", u"1234"_s);
            EXPECT_TRUE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
            define("CODIGO_HISTORICO_BANCARIO", historico);
            EXPECT_TRUE(tenta([&] { d.dbHistBancExit(d.dbHistBanc); }));
            define("DOCUMENTO", u"D-%1"_s.arg(historico));
            dialogs->queue(DialogButton::Yes);
            EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
        }));
    }
    /// The paid tab on the movement that paid the title, the title at the cursor.
    void posiciona(int titulo)
    {
        const QVariant movimento = scalar(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.PAGAMENTO_TITULO "
                                          "WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s,
                                          {{u"T"_s, titulo}});
        Query& cheque = *chequeProprio;
        cheque.Close();
        cheque.Open();
        ASSERT_TRUE(cheque.Locate(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s, movimento));
        ASSERT_TRUE(pagamentosProprio->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, titulo));
    }
    /// AbreEstornoPagamento with acao run on the open dialog; the dialog must be closed by it.
    void estorna(const std::function<void(TF_Pagamento_Titulo_Novo_Estornar&)>& acao)
    {
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Estornar*>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            acao(*d);
            if (d->isVisible()) {
                ADD_FAILURE() << "o diálogo ficou aberto";
                d->close();
            }
        });
        AbreEstornoPagamento(janela.get());
        EXPECT_TRUE(modalActionsDone());
    }
    /// The reversal answered "Sim" with this date and history.
    void estornaCom(const QDate& data, int historico)
    {
        estorna([&](TF_Pagamento_Titulo_Novo_Estornar& d) {
            d.cxDateEdit1->setDate(data);
            d.NumEdit1->setValue(historico);
            d.NumEdit1Exit();
            dialogs->queue(DialogButton::Yes);
            d.B_OKClick();
        });
    }
    void periodo(const QDate& de, const QDate& ate)
    {
        janela->Edt_DataInicial->setDate(de);
        janela->Edt_DataFinal->setDate(ate);
        janela->SpB_BaixasEstornadasClick();
    }
    std::vector<qint64> coluna(Query& q, const QString& campo)
    {
        std::vector<qint64> r;
        if (q.Active())
            for (q.First(); !q.Eof(); q.Next())
                r.push_back(q.FieldByName(campo).AsInteger());
        return r;
    }
    bool aberto(int t)
    {
        return scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s, {{u"T"_s, t}}).isNull();
    }
    double saldo()
    {
        return scalar(u"SELECT SALDO FROM KORVA_FIN.V_SALDO_CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 1"_s).toDouble();
    }

    std::unique_ptr<Query> chequeProprio, pagamentosProprio;
};

// The history is checked in order: unknown (0 too), not a credit or demonstrative species, then each
// of the five flags; a refusal keeps the dialog open with what was typed.
TEST_F(EstornoPagamentoJanela, HistoricoRecusadoNaOrdem)
{
    const QString aspas = u"\""_s;
    const QStringList esperadas = {
        u"O Histórico não pode estar marcado que \"Gerar Movimento Bancário Correspondente\"! Por favor Verifique."_s,
        u"O Histórico não pode ter parametrização de \"Transferência Manual\"! Por favor Verifique."_s,
        u"O Histórico não pode ter parametrização de \"Transferência Automática\"! Por favor Verifique."_s,
        u"O Histórico não pode estar marcado que \"Gera Contra-Partida\"! Por favor Verifique."_s,
        u"O Histórico não pode estar marcado que \"Gera Crédito Indefinido\"! Por favor Verifique."_s,
    };
    const char* flags[] = {"GERAR_MOVIMENTO_BANCARIO", "TRANSFERENCIA", "TRANSFERENCIA_AUTOMATICA",
                           "GERA_MOVIMENTO_CONTRAPARTIDA", "GERA_CREDITO_INDEFINIDO"};
    const struct
    {
        int historico;
        QString mensagem;
    } fixos[] = {{0, u"Histórico não cadastrado! Por favor Verifique."_s},
                 {99, u"Histórico não cadastrado! Por favor Verifique."_s},
                 {10, u"O Histórico só pode ser do tipo Crédito ou Demostrativo! Por favor Verifique."_s}};
    for (const auto& c : fixos) {
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(TF_Pagamento_Titulo_Novo_Estornar::ValidaHistoricoEstorno(c.historico)) << c.historico;
        EXPECT_EQ(dialogs->shownTexts().last(), c.mensagem);
    }
    for (int i = 0; i < 5; ++i) {
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(TF_Pagamento_Titulo_Novo_Estornar::ValidaHistoricoEstorno(30));
        EXPECT_EQ(dialogs->shownTexts().last(), esperadas[i]);
        exec(u"UPDATE KORVA_FIN.HISTORICO_BANCARIO SET %1 = NULL WHERE CODIGO_HISTORICO_BANCARIO = 30"_s.arg(QLatin1String(flags[i])));
    }
    EXPECT_TRUE(TF_Pagamento_Titulo_Novo_Estornar::ValidaHistoricoEstorno(30));

    // Through the dialog: the refusal keeps it open and reverses nothing.
    titulo({.chave = 1, .valor = 300});
    paga({1}, 10);
    posiciona(1);
    estorna([&](TF_Pagamento_Titulo_Novo_Estornar& d) {
        EXPECT_EQ(d.lbNumeroTitulo->text(), u"T1"_s);
        EXPECT_EQ(d.lbChave->text(), u"1"_s);
        EXPECT_EQ(d.lbValorLiquido->text(), u"300,00"_s);
        dialogs->queue(DialogButton::Ok);
        d.B_OKClick();
        EXPECT_EQ(dialogs->shownTexts().last(), u"Histórico não cadastrado! Por favor Verifique."_s);
        EXPECT_TRUE(d.isVisible());
        d.B_CancelaClick();
    });
    EXPECT_EQ(rowCount(u"KORVA_FIN.ESTORNO_PAGAMENTO"_s), 0);
    EXPECT_FALSE(aberto(1));
}

// A history that locks its species puts it in and disables it; one that does not leaves it free; an
// unknown or debit species typed in is refused.
TEST_F(EstornoPagamentoJanela, EspecieDoHistorico)
{
    titulo({.chave = 1, .valor = 300});
    paga({1}, 10);
    posiciona(1);
    estorna([&](TF_Pagamento_Titulo_Novo_Estornar& d) {
        d.NumEdit1->setValue(20);
        d.NumEdit1Exit();
        EXPECT_EQ(d.lbhistorico->text(), u"Estorno de pagamento"_s);
        EXPECT_EQ(d.EdtEspecie->text(), u"EST"_s);
        EXPECT_FALSE(d.EdtEspecie->isEnabled());
        EXPECT_FALSE(d.B_Especie->isEnabled());
        d.NumEdit1->setValue(21);
        d.NumEdit1Exit();
        EXPECT_TRUE(d.EdtEspecie->isEnabled());
        for (const auto& [especie, texto] : {std::pair{u"XYZ"_s, u"Espécie XYZ não cadastrada!"_s},
                                             {u"CHE"_s, u"Espécie CHE não é do tipo \"Crédito\" ou \"Demonstrativo\"!"_s}}) {
            d.EdtEspecie->setText(especie);
            dialogs->queue(DialogButton::Ok);
            EXPECT_FALSE(roda([&] { d.EdtEspecieExit(); }));
            EXPECT_EQ(dialogs->shownTexts().last(), texto);
        }
        d.B_CancelaClick();
    });
}

// A failing reversal block reaches the caller with the dialog still open and leaves nothing, its
// transaction ended.
TEST_F(EstornoPagamentoJanela, FalhaDoBlocoMantemODialogo)
{
    titulo({.chave = 1, .valor = 300});
    paga({1}, 10);
    posiciona(1);
    // Someone else removed the payment meanwhile: the server refuses the reversal.
    exec(u"DELETE FROM KORVA_FIN.PAGAMENTO_TITULO"_s);
    estorna([&](TF_Pagamento_Titulo_Novo_Estornar& d) {
        d.NumEdit1->setValue(20);
        d.NumEdit1Exit();
        dialogs->queue(DialogButton::Yes);
        EXPECT_ANY_THROW(d.B_OKClick());
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(DataBase().InTransaction());
        d.B_CancelaClick();
    });
    EXPECT_EQ(rowCount(u"KORVA_FIN.ESTORNO_PAGAMENTO"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 2);
}

// A cheque reverses every title it paid, another movement only the cursor's title; "Não" reverses
// nothing but still closes. The counter-movement carries the reversed nets and the balance comes back;
// the tab lists the reversal with its titles, and "&Desfazer" pays them again.
TEST_F(EstornoPagamentoJanela, EstornaEDesfaz)
{
    const struct
    {
        int historico;
        QString pergunta;
        std::vector<qint64> estornados;
    } casos[] = {
        {10,
         u"Este pagamento esta vinculado a um cheque e assim todos Títulos ligados ao mesmo serão estornados. Deseja estornar os pagamentos?"_s,
         {1, 2}},
        {14, u"Deseja estornar o pagamento do título ?"_s, {2}},
    };
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
         "VALUES (14, 'Transferência a fornecedor', 'DOC')"_s);
    titulo({.chave = 1, .valor = 300});
    titulo({.chave = 2, .valor = 500});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.historico);
        const double antes = saldo();
        paga({1, 2}, c.historico);
        const double pago = saldo();
        EXPECT_DOUBLE_EQ(pago, antes - 800);
        posiciona(2);
        estorna([&](TF_Pagamento_Titulo_Novo_Estornar& d) {
            d.NumEdit1->setValue(20);
            d.NumEdit1Exit();
            dialogs->queue(DialogButton::No);
            d.B_OKClick();
            EXPECT_EQ(dialogs->shownTexts().last(), c.pergunta);
        });
        EXPECT_EQ(rowCount(u"KORVA_FIN.ESTORNO_PAGAMENTO"_s), 0);
        posiciona(2);
        estornaCom(kEstorno1, 20);
        EXPECT_EQ(dialogs->shownTexts().last(), c.pergunta);
        for (int t : {1, 2}) {
            const bool estornado = std::find(c.estornados.begin(), c.estornados.end(), t) != c.estornados.end();
            EXPECT_EQ(aberto(t), estornado) << t;
        }
        const double liquido = c.estornados.size() == 2 ? 800 : 500;
        EXPECT_DOUBLE_EQ(saldo(), pago + liquido);
        // The open list has the reopened titles again.
        EXPECT_EQ(listados().count(2), 1u);

        janela->PageControl1->setActivePage(janela->TabS_BaixasEstornadas);
        periodo(kEstorno1, kEstorno1);
        ASSERT_EQ(janela->Qr_Estorno->RecordCount(), 1);
        EXPECT_TRUE(janela->SpdB_DesfazerBaixa->isEnabled());
        EXPECT_DOUBLE_EQ(janela->Qr_Estorno->FieldByName(u"VALOR"_s).AsFloat(), liquido);
        EXPECT_EQ(janela->Qr_Estorno->FieldByName(u"CODIGO_ESPECIE"_s).AsString(), u"EST"_s);
        EXPECT_EQ(coluna(*janela->Qr_TitulosEstornos, u"SEQUENCIAL_TITULO_PAGAR"_s), c.estornados);

        const QString chave = janela->Qr_Estorno->FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).AsString();
        dialogs->queue(DialogButton::Yes);
        janela->SpdB_DesfazerBaixaClick();
        EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja desfazer o estorno da baixa para a chave "_s + chave + u" ?"_s);
        EXPECT_FALSE(aberto(1));
        EXPECT_FALSE(aberto(2));
        EXPECT_DOUBLE_EQ(saldo(), pago);
        EXPECT_EQ(janela->Qr_Estorno->RecordCount(), 0);
        EXPECT_FALSE(janela->SpdB_DesfazerBaixa->isEnabled());
        EXPECT_EQ(listados().count(2), 0u);
        // Leave both paid titles open again for the next case.
        exec(u"DELETE FROM KORVA_FIN.PAGAMENTO_TITULO"_s);
        janela->PageControl1->setActivePage(janela->TabSheet1);
    }
}

// A title reversed twice in the period is listed once, with its latest reversal; once paid again it is
// not listed at all. An inverted period is refused with its message and lists nothing.
TEST_F(EstornoPagamentoJanela, UltimoEstornoDeCadaTitulo)
{
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
         "VALUES (14, 'Transferência a fornecedor', 'DOC')"_s);
    titulo({.chave = 1, .valor = 300});
    paga({1}, 14);
    posiciona(1);
    estornaCom(kEstorno1, 20);
    paga({1}, 14);
    posiciona(1);
    estornaCom(kEstorno2, 20);
    ASSERT_EQ(rowCount(u"KORVA_FIN.ESTORNO_PAGAMENTO"_s), 2);

    periodo(kEstorno1, kEstorno2);
    EXPECT_EQ(coluna(*janela->Qr_Estorno, u"ID_ESTORNO_PAGAMENTO"_s), std::vector<qint64>{2});
    periodo(kEstorno1, kEstorno1);
    EXPECT_EQ(coluna(*janela->Qr_Estorno, u"ID_ESTORNO_PAGAMENTO"_s), std::vector<qint64>{1});

    dialogs->queue(DialogButton::Ok);
    periodo(kEstorno2, kEstorno1);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Data Inicial não pode ser maior que Data Final !"_s);
    EXPECT_EQ(janela->Qr_Estorno->RecordCount(), 0);
    EXPECT_FALSE(janela->SpdB_DesfazerBaixa->isEnabled());

    paga({1}, 14);
    periodo(kEstorno1, kEstorno2);
    EXPECT_EQ(janela->Qr_Estorno->RecordCount(), 0);
}

// A title of the reversal paid again later (another base date) cannot get its old payment back: the
// undo is refused by the server and the books stay as the new payment left them. Before, the old
// payment came back beside the new one and the title counted twice its value as paid.
TEST_F(EstornoPagamentoJanela, DesfazerRecusaTituloPagoDeNovo)
{
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
         "VALUES (14, 'Transferência a fornecedor', 'DOC')"_s);
    titulo({.chave = 1, .valor = 410});
    titulo({.chave = 2, .valor = 290});
    paga({1, 2}, 10);
    posiciona(1);
    estornaCom(kEstorno1, 20);
    ASSERT_TRUE(aberto(1));
    janela->DateEdit3->setDate(kEstorno2);
    paga({1}, 14);
    ASSERT_FALSE(aberto(1));
    const double depois = saldo();
    const auto livro = [this] {
        return rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_LIQUIDO FROM KORVA_FIN.PAGAMENTO_TITULO "
                    "UNION ALL SELECT SEQUENCIAL_TITULO_PAGAR, ID_ESTORNO_PAGAMENTO, VALOR_LIQUIDO FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO "
                    "ORDER BY 1, 2"_s);
    };
    const auto antes = livro();

    // The reversal is still listed for title 2, which nobody paid again.
    janela->PageControl1->setActivePage(janela->TabS_BaixasEstornadas);
    periodo(kEstorno1, kEstorno1);
    ASSERT_EQ(janela->Qr_Estorno->RecordCount(), 1);
    dialogs->queue(DialogButton::Yes);
    try {
        janela->SpdB_DesfazerBaixaClick();
        ADD_FAILURE() << "o estorno foi desfeito";
    } catch (const KorvaError& e) {
        EXPECT_TRUE(e.message().contains(u"O título T1 foi pago depois do estorno; o estorno não pode ser desfeito."_s))
            << e.message().toStdString();
    }
    EXPECT_EQ(livro(), antes);
    EXPECT_EQ(scalar(u"SELECT VALOR_PAGO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s).toDouble(), 410.0);
    EXPECT_TRUE(aberto(2));
    EXPECT_DOUBLE_EQ(saldo(), depois);
    EXPECT_EQ(rowCount(u"KORVA_FIN.ESTORNO_PAGAMENTO"_s), 1);
    EXPECT_FALSE(DataBase().InTransaction());
}

} // namespace
