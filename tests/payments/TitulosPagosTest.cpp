// The paid-titles tab of the payment window: the list and its button rules, "&Modifica", the two
// cancellations and the cheque exchange. Bank payments are made through the write-off dialog;
// invoice payments and reversals, whose roads come later, are inserted as data set-up.
#include "tests/payments/BaixaPagamentoTest.h"

#include "host/LibraryGlobals.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"
#include "payments/TF_Pagamento_Titulo_Novo_Cancelar_Cheque.h"
#include "payments/TF_Pagamento_Titulo_Novo_Estornar.h"
#include "payments/TF_Pagamento_Titulo_Novo_Trocar_Cheque.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "framework/TNumEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <sqlite3.h>

namespace {

class TitulosPagos : public BaixaPagamentoTest
{
protected:
    void SetUp() override
    {
        BaixaPagamentoTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES "
             "(7, 'Cheque de terceiro', 'T', 1), (8, 'Encontro de contas', 'CD', 1), (9, 'Cancelamento', 'N', 1)"_s);
    }

    /// Writes the listed titles off in one bank movement from that account through the write-off
    /// dialog; its key.
    qint64 paga(std::initializer_list<int> chaves, const QString& documento = u"-"_s, const QString& conta = u"1234"_s)
    {
        if (!janela)
            abreComTitulos();
        marca(chaves);
        EXPECT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
            Query& c = *janela->Q_TransacaoPag;
            c.Edit();
            c.FieldByName(u"NUMERO_CONTA"_s).setValue(conta);
            EXPECT_TRUE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
            if (c.State() != dsEdit)
                c.Edit();
            c.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).setValue(10);
            EXPECT_TRUE(tenta([&] { d.dbHistBancExit(d.dbHistBanc); }));
            if (c.State() != dsEdit)
                c.Edit();
            c.FieldByName(u"DOCUMENTO"_s).setValue(documento);
            dialogs->queue(DialogButton::Yes);
            EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
        }));
        return scalar(u"SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s).toLongLong();
    }

    /// Data set-up: an invoice payment of the title (the roads that write them come later).
    void fatura(int id, int titulo, double valor, int tipoBaixa, const QVariant& origem = {}, int transacao = 0)
    {
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, DATA, "
             "VALOR_BRUTO, VALOR_LIQUIDO, ORIGEM_LANCAMENTO) VALUES (:I, :T, :B, :D, :V, :V, :O)"_s,
             {{u"I"_s, id}, {u"T"_s, titulo}, {u"B"_s, tipoBaixa}, {u"D"_s, kQuarta}, {u"V"_s, valor}, {u"O"_s, origem}});
        if (transacao)
            exec(u"INSERT INTO KORVA_FIN.TRANSACAO_PAGAR_EFETUADA (ID_TRANSACAO_PAGAMENTO, ID_PAGAMENTO_FATURA, "
                 "SEQUENCIAL_TITULO_PAGAR) VALUES (:X, :I, :T)"_s,
                 {{u"X"_s, transacao}, {u"I"_s, id}, {u"T"_s, titulo}});
    }

    /// The paid tab searched over the base date.
    Query& pagos()
    {
        if (!janela)
            abre();
        janela->dDataInicial->setDate(kQuarta);
        janela->dDataFinal->setDate(kQuarta);
        janela->b_ExecutaTitClick();
        return *janela->Q_Cheque;
    }

    bool naLinha(const char* campo, const QVariant& valor) { return janela->Q_Cheque->Locate(QLatin1String(campo), valor); }
    /// The tab's "Valor Total" lines as shown, legend and value, one per "|".
    QString totais() const
    {
        QStringList r;
        for (const auto& t : janela->lblValorTotal)
            r << t.legenda->text() + t.valor->text();
        return r.join(u'|');
    }
    bool baixado(int titulo)
    {
        return !scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s, {{u"T"_s, titulo}}).isNull();
    }
    int conta(const QString& tabela) { return scalar(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }
    QVariant valorMovimento(qint64 m)
    {
        return scalar(u"SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M"_s, {{u"M"_s, m}});
    }
    void gatilho(const char* sql)
    {
        ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    }
    /// Answers the cancellation's question and runs it; false when it ended with a refusal.
    bool cancelaTudo(std::initializer_list<DialogButton> depois = {})
    {
        dialogs->queue(DialogButton::Yes);
        for (DialogButton b : depois)
            dialogs->queue(b);
        return roda([&] { janela->SpeedButton2Click(); });
    }
};

// A movement that paid two titles is one row, or one per title with "CHAVE" on; a payment without
// origin is listed (it never was: a null origin failed "<> 'LTR'"), the receivable side 'LTR' is not.
TEST_F(TitulosPagos, UmaLinhaPorMovimentoEUmaPorTituloComChave)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 200});
    titulo({.chave = 3, .valor = 300});
    titulo({.chave = 4, .valor = 400});
    titulo({.chave = 5, .valor = 500});
    const qint64 mov = paga({1, 2});
    fatura(901, 3, 300, 9);
    fatura(902, 4, 400, 9, u"LTR"_s);
    fatura(903, 5, 500, 9, u"LTP"_s);
    Query& q = pagos();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(naLinha("SEQUENCIAL_MOVIMENTO_BANCARIO", mov));
    EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR"_s).AsFloat(), 300);
    EXPECT_TRUE(naLinha("ID_PAGAMENTO_FATURA", 901));
    EXPECT_EQ(q.FieldByName(u"CODIGO_ESPECIE"_s).AsString(), u"TIT"_s);
    EXPECT_FALSE(naLinha("ID_PAGAMENTO_FATURA", 902));
    EXPECT_TRUE(naLinha("ID_PAGAMENTO_FATURA", 903));
    EXPECT_EQ(janela->lblQuantidade->text(), u"3"_s);
    EXPECT_EQ(totais(), u"Valor Total (R$) 1.100,00|Valor Total (US$) 0,00"_s);

    // A caller presetting the window for a paid title switches the block on and finds the title.
    EXPECT_TRUE(janela->InicializaDados(1, 1, 2, 5, QDateTime(), QDateTime(kQuarta, QTime()), u"N"_s));
    EXPECT_EQ(q.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).AsInteger(), mov);
    EXPECT_EQ(q.RecordCount(), 4);
    std::set<qint64> chaves;
    for (q.First(); !q.Eof(); q.Next())
        chaves.insert(q.FieldByName(u"CHAVE"_s).AsInteger());
    EXPECT_EQ(chaves, (std::set<qint64>{1, 2, 3, 5}));
}

// Payments in several currencies in one period: one total per currency, each in the currency its rows
// are listed in (a movement in its account's, an invoice payment in its title's), never one figure over
// all of them. A dollar title paid from the account in reais counts in reais, at the
// rate it was paid. The national and the first foreign currency keep their line at 0,00; another one
// shows only while the period paid in it.
TEST_F(TitulosPagos, UmTotalPorMoeda)
{
    titulo({.chave = 1, .valor = 300});
    titulo({.chave = 2, .valor = 100, .indice = 2});
    titulo({.chave = 3, .valor = 70, .indice = 3});
    titulo({.chave = 4, .valor = 40, .indice = 2});
    titulo({.chave = 5, .valor = 25, .indice = 2});
    const qint64 real = paga({1});
    const qint64 dolar = paga({2}, u"-"_s, u"5678"_s);
    const qint64 euro = paga({3}, u"-"_s, u"9012"_s);
    const qint64 convertido = paga({4});
    fatura(901, 5, 25, 6);
    // Each movement in its account's currency, as its payment recorded.
    for (const auto& [mov, valor, moeda] : {std::tuple{real, 300.0, 1}, std::tuple{dolar, 100.0, 2},
                                            std::tuple{euro, 70.0, 3}, std::tuple{convertido, 200.0, 1}}) {
        const QList<QVariantList> r = rows(u"SELECT M.VALOR, P.MOEDA_PAGAMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO M, "
                                           "KORVA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = "
                                           "M.SEQUENCIAL_MOVIMENTO_BANCARIO AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = :M"_s,
                                           {{u"M"_s, mov}});
        ASSERT_EQ(r.size(), 1);
        EXPECT_DOUBLE_EQ(r[0][0].toDouble(), valor);
        EXPECT_EQ(r[0][1].toInt(), moeda);
    }
    struct Linha
    {
        const char* campo;
        QVariant chave;
        double valor;
        const char* cifra;
    };
    Query& q = pagos();
    for (const Linha& l : {Linha{"SEQUENCIAL_MOVIMENTO_BANCARIO", real, 300, "R$"},
                           Linha{"SEQUENCIAL_MOVIMENTO_BANCARIO", dolar, 100, "US$"},
                           Linha{"SEQUENCIAL_MOVIMENTO_BANCARIO", euro, 70, "€"},
                           Linha{"SEQUENCIAL_MOVIMENTO_BANCARIO", convertido, 200, "R$"},
                           Linha{"ID_PAGAMENTO_FATURA", 901, 25, "US$"}}) {
        SCOPED_TRACE(l.chave.toString().toStdString());
        ASSERT_TRUE(naLinha(l.campo, l.chave));
        EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR"_s).AsFloat(), l.valor);
        EXPECT_EQ(q.FieldByName(u"CIFRA"_s).AsString(), QString::fromUtf8(l.cifra));
    }
    EXPECT_EQ(janela->lblQuantidade->text(), u"5"_s);
    EXPECT_EQ(totais(), u"Valor Total (R$) 500,00|Valor Total (US$) 125,00|Valor Total (€) 70,00"_s);

    // A period without payments.
    janela->dDataInicial->setDate(kQuarta.addDays(1));
    janela->dDataFinal->setDate(kQuarta.addDays(1));
    janela->b_ExecutaTitClick();
    EXPECT_EQ(janela->lblQuantidade->text(), u"0"_s);
    EXPECT_EQ(totais(), u"Valor Total (R$) 0,00|Valor Total (US$) 0,00"_s);
}

// Entering the tab under the criterion "Período" searches that period.
TEST_F(TitulosPagos, AbaPesquisaOPeriodoDoCriterio)
{
    titulo({.chave = 1, .valor = 100});
    const qint64 mov = paga({1});
    periodo(kQuarta.addDays(-3), kQuarta.addDays(3));
    janela->PageControl1->setActivePage(janela->TabSheet2);
    janela->PageControl1Change();
    EXPECT_EQ(janela->dDataInicial->Date(), kQuarta.addDays(-3));
    EXPECT_EQ(janela->dDataFinal->Date(), kQuarta.addDays(3));
    ASSERT_TRUE(janela->Q_Cheque->Active());
    EXPECT_EQ(janela->Q_Cheque->RecordCount(), 1);
    EXPECT_EQ(janela->Q_Cheque->FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).AsInteger(), mov);
}

// The buttons by the user's right to cancel, the row's model, kind and origin, and the type's
// permission for the exchange.
TEST_F(TitulosPagos, RegrasDosBotoes)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 3, .valor = 300});
    titulo({.chave = 4, .valor = 400});
    titulo({.chave = 5, .valor = 500});
    const qint64 mov = paga({1});
    fatura(901, 3, 300, 9);
    fatura(903, 4, 400, 9, u"LTP"_s);
    fatura(904, 5, 500, 7, {}, 77);
    struct Caso
    {
        const char* linha;
        const char* campo;
        QVariant chave;
        int permite;
        bool cancela, cancelaTitulo, estorna, modifica, troca, detalhe, cheques;
    };
    const Caso casos[] = {
        {"movimento", "SEQUENCIAL_MOVIMENTO_BANCARIO", mov, 1, true, true, true, true, true, false, false},
        {"movimento sem direito", "SEQUENCIAL_MOVIMENTO_BANCARIO", mov, 0, false, false, false, true, true, false, false},
        {"fatura", "ID_PAGAMENTO_FATURA", 901, 1, true, true, false, true, false, false, false},
        {"fatura LTP", "ID_PAGAMENTO_FATURA", 903, 1, true, false, false, false, false, true, false},
        {"tipo T", "ID_PAGAMENTO_FATURA", 77, 1, true, false, false, true, false, false, true},
    };
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        janela->permite_cancelar = c.permite;
        pagos();
        ASSERT_TRUE(naLinha(c.campo, c.chave));
        EXPECT_EQ(janela->SpeedButton2->isEnabled(), c.cancela);
        EXPECT_EQ(janela->SpeedButton4->isEnabled(), c.cancelaTitulo);
        EXPECT_EQ(janela->b_estornar->isEnabled(), c.estorna);
        EXPECT_EQ(janela->b_modifica->isEnabled(), c.modifica);
        EXPECT_EQ(janela->b_trocar->isEnabled(), c.troca);
        EXPECT_EQ(!janela->b_DetalheLiquidacao->isHidden(), c.detalhe);
        EXPECT_EQ(!janela->Pn_Cheques->isHidden(), c.cheques);
    }
    // A type the user may not use keeps "&Trocar" off even for a cheque movement.
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (5, 'OUTRO')"_s);
    janela->HabilitaTroca(u"CHE"_s, 5);
    EXPECT_FALSE(janela->b_trocar->isEnabled());
}

// "&Modifica" saves accounts, receipt number and observation only: the amounts are read-only in the
// dialog and a changed amount is not written, for a bank payment and for an invoice payment.
TEST_F(TitulosPagos, ModificaGravaSoContasReciboEObservacao)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 3, .valor = 300});
    const qint64 mov = paga({1});
    fatura(901, 3, 300, 9);
    struct Caso
    {
        const char* campo;
        QVariant chave;
        const char* tabela;
        bool recibo;
    };
    for (const Caso& c : {Caso{"SEQUENCIAL_MOVIMENTO_BANCARIO", mov, "KORVA_FIN.PAGAMENTO_TITULO", false},
                          Caso{"ID_PAGAMENTO_FATURA", 901, "KORVA_FIN.PAGAMENTO_FATURA", true}}) {
        SCOPED_TRACE(c.tabela);
        pagos();
        ASSERT_TRUE(naLinha(c.campo, c.chave));
        ASSERT_TRUE(janela->b_modifica->isEnabled());
        bool abriu = false;
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Detalhe*>(w);
            ASSERT_NE(d, nullptr);
            abriu = true;
            for (DBEdit* e : {d->DBEdit6, d->DBEdit7, d->DBEdit8, d->DBEdit9, d->DBEdit10})
                EXPECT_TRUE(e->isReadOnly());
            Query& q = *janela->Q_Pagamento_Titulo;
            q.FieldByName(u"OBSERVACAO"_s).setValue(u"Conferido"_s);
            q.FieldByName(u"NUMERO_RECIBO"_s).setValue(u"R-77"_s);
            q.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(1);
            EXPECT_TRUE(tenta([&] { d->B_GravaClick(); }));
            if (d->isVisible())
                d->close();
        });
        janela->b_modificaClick();
        EXPECT_TRUE(abriu);
        const QList<QVariantList> r =
            rows(u"SELECT OBSERVACAO, VALOR_BRUTO, VALOR_LIQUIDO FROM "_s + QLatin1String(c.tabela));
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][0].toString(), u"Conferido"_s);
        EXPECT_DOUBLE_EQ(r[0][1].toDouble(), c.recibo ? 300 : 100);
        EXPECT_DOUBLE_EQ(r[0][2].toDouble(), c.recibo ? 300 : 100);
        if (c.recibo) {
            EXPECT_EQ(scalar(u"SELECT NUMERO_RECIBO FROM KORVA_FIN.PAGAMENTO_FATURA"_s).toString(), u"R-77"_s);
        }
        // The write-off's own lines statement is back.
        EXPECT_EQ(janela->Q_Pagamento_Titulo->SQL.Text(), janela->sql_anterior);
    }
    EXPECT_DOUBLE_EQ(valorMovimento(mov).toDouble(), 100);
}

// A title whose payment transaction has an IVA retention receipt is not modified.
TEST_F(TitulosPagos, ModificaRecusaTituloComRetencao)
{
    titulo({.chave = 1, .valor = 100});
    paga({1});
    exec(u"INSERT INTO KORVA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, ID_TRANSACAO_PAGAMENTO) "
         "SELECT 1, ID_TRANSACAO_PAGAMENTO FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR"_s);
    pagos();
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { janela->b_modificaClick(); }));
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"ATENÇÃO! Não é permitido fazer cancelamento ou modificação de titulos parcial quando houver retenção."_s);
}

// A movement of two titles is refused whole; title by title its value follows what is left, and the
// last one takes the movement with it. Each title reopens and loses its posted lines.
TEST_F(TitulosPagos, MovimentoDeDoisTitulosCanceladoTituloATitulo)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 250});
    const qint64 mov = paga({1, 2});
    abre();
    janela->permite_cancelar = 1;
    pagos();
    EXPECT_FALSE(cancelaTudo({DialogButton::Ok}));
    EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO: Para o cancelamento deste movimento é necessário cancelar todos os "
                                            "títulos que estão nos detalhes abaixo!"_s);
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 2);

    ASSERT_TRUE(janela->Q_Titulo->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 1));
    EXPECT_TRUE(roda([&] { janela->SpeedButton4Click(); }));
    EXPECT_DOUBLE_EQ(valorMovimento(mov).toDouble(), 250);
    EXPECT_FALSE(baixado(1));
    EXPECT_TRUE(baixado(2));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s).toInt(), 1);
    ASSERT_TRUE(naLinha("SEQUENCIAL_MOVIMENTO_BANCARIO", mov));
    EXPECT_EQ(janela->Q_Titulo->RecordCount(), 1);

    EXPECT_TRUE(roda([&] { janela->SpeedButton4Click(); }));
    EXPECT_TRUE(valorMovimento(mov).isNull());
    EXPECT_EQ(conta(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 0);
    EXPECT_FALSE(baixado(2));
    EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_TITULO_PAGAR"_s), 0);
    EXPECT_TRUE(janela->Q_Cheque->IsEmpty());
}

// Reversed titles keep their movement at their sum when the rest is cancelled; its effected rows go.
TEST_F(TitulosPagos, TitulosEstornadosMantemOMovimentoPelaSuaSoma)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 250});
    const qint64 mov = paga({1, 2});
    // Data set-up of a reversal of title 2 (written by the reversal, which comes later).
    exec(u"INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO) VALUES (1, :M)"_s, {{u"M"_s, mov}});
    exec(u"INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO, "
         "SEQUENCIAL_TITULO_PAGAR, VALOR_LIQUIDO) VALUES (1, 1, 2, 250)"_s);
    exec(u"DELETE FROM KORVA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s);
    abre();
    janela->permite_cancelar = 1;
    pagos();
    ASSERT_EQ(janela->Q_Titulo->RecordCount(), 1);
    EXPECT_TRUE(cancelaTudo());
    EXPECT_DOUBLE_EQ(valorMovimento(mov).toDouble(), 250);
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 0);
    EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_PAGAR_EFETUADA"_s), 0);
    EXPECT_FALSE(baixado(1));
}

// A cheque with a number asks for the reason and records it; "-" asks nothing; leaving the dialog
// any other way refuses the cancellation.
TEST_F(TitulosPagos, ChequeCanceladoComJustificativa)
{
    struct Caso
    {
        const char* documento;
        bool pergunta;
        const char* motivo; // null: the dialog is closed with "&Cancela"
        bool cancela;
    };
    const Caso casos[] = {
        {"-", false, nullptr, true},
        {"1001", true, nullptr, false},
        {"1002", true, "  Cheque rasurado  ", true},
    };
    int chave = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        titulo({.chave = chave, .valor = 100});
        janela.reset();
        const qint64 mov = paga({chave}, QString::fromLatin1(c.documento));
        abre();
        janela->permite_cancelar = 1;
        pagos();
        ASSERT_TRUE(naLinha("SEQUENCIAL_MOVIMENTO_BANCARIO", mov));
        bool perguntou = false;
        if (c.pergunta)
            whenModal([&](QWidget* w) {
                auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Cancelar_Cheque*>(w);
                ASSERT_NE(d, nullptr);
                perguntou = true;
                EXPECT_EQ(d->windowTitle(), u"Justificativa"_s);
                if (!c.motivo) {
                    d->SpeedButton1Click();
                    return;
                }
                // Blanks only are no reason either: they were stored as an empty one.
                for (const QString& vazio : {QString(), u"   \n  "_s}) {
                    d->Memo1->setPlainText(vazio);
                    dialogs->queue(DialogButton::Ok);
                    EXPECT_FALSE(tenta([&] { d->SpeedButton2Click(); }));
                    EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO: É necessário informar a justificativa !"_s);
                }
                d->Memo1->setPlainText(QString::fromUtf8(c.motivo));
                EXPECT_TRUE(tenta([&] { d->SpeedButton2Click(); }));
            });
        EXPECT_EQ(cancelaTudo(), c.cancela);
        EXPECT_EQ(perguntou, c.pergunta);
        EXPECT_EQ(baixado(chave), !c.cancela);
        ++chave;
    }
    const QList<QVariantList> r = rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, NUMERO_CHEQUE, VALOR, JUSTIFICATIVA FROM KORVA_FIN.CHEQUE_CANCELADO"_s);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toInt(), 1);
    EXPECT_EQ(r[0][1].toString(), u"1002"_s);
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 100);
    EXPECT_EQ(r[0][3].toString(), u"Cheque rasurado"_s);
}

// Electronic-payment items: no return code yet and a returned item ('R') let the payment go, any
// other code blocks it, for a movement, a title and a payment transaction.
TEST_F(TitulosPagos, PagamentoEletronicoBloqueiaSoItemNaoDevolvido)
{
    struct Caso
    {
        QVariant retorno;
        bool cancela;
    };
    const Caso casos[] = {{QVariant(), true}, {u"R"_s, true}, {u"O"_s, false}};
    int chave = 1;
    for (const Caso& c : casos) {
        for (const char* modelo : {"movimento", "fatura", "transacao"}) {
            SCOPED_TRACE(std::string(modelo) + " " + c.retorno.toString().toStdString());
            titulo({.chave = chave, .valor = 100});
            const QString m = QString::fromLatin1(modelo);
            const char* campo = "ID_PAGAMENTO_FATURA";
            QVariant linha = 500 + chave;
            if (m == u"movimento"_s) {
                janela.reset();
                linha = paga({chave});
                campo = "SEQUENCIAL_MOVIMENTO_BANCARIO";
            } else if (m == u"fatura"_s) {
                fatura(500 + chave, chave, 100, 9);
            } else {
                fatura(500 + chave, chave, 100, 8, {}, 800 + chave);
                linha = 800 + chave;
            }
            // The item after the payment: a title in a live remittance is not offered for a write-off.
            remessa(chave, chave, u"C"_s, c.retorno);
            abre();
            janela->permite_cancelar = 1;
            pagos();
            ASSERT_TRUE(naLinha(campo, linha));
            EXPECT_EQ(c.cancela ? cancelaTudo() : cancelaTudo({DialogButton::Ok}), c.cancela);
            if (!c.cancela) {
                EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO: Este pagamento está vinculado à um pagamento eletrônico e não "
                                                        "poderá ser cancelado !"_s);
            }
            EXPECT_EQ(baixado(chave), !c.cancela);
            ++chave;
        }
    }
}

// A failure after the first delete leaves everything as it was and says so; the audit row is
// written only for a committed cancellation.
TEST_F(TitulosPagos, FalhaDepoisDoPrimeiroDeleteNaoMudaNada)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 0"_s);
    titulo({.chave = 1, .valor = 100});
    const qint64 mov = paga({1});
    abre();
    janela->permite_cancelar = 1;
    pagos();
    gatilho("CREATE TRIGGER FALHA BEFORE DELETE ON \"KORVA_FIN.MOVIMENTO_BANCARIO\" "
            "BEGIN SELECT RAISE(ABORT, 'Falha simulada no movimento'); END");
    dialogs->queue(DialogButton::Yes);
    try {
        janela->SpeedButton2Click();
        ADD_FAILURE() << "sem erro";
    } catch (const KorvaError& e) {
        EXPECT_TRUE(e.message().contains(u"Falha simulada no movimento"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(u"\n\nOperação cancelada!"_s)) << e.message().toStdString();
    }
    EXPECT_FALSE(DataBase().InTransaction());
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 1);
    EXPECT_DOUBLE_EQ(valorMovimento(mov).toDouble(), 100);
    EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_PAGAR_EFETUADA"_s), 1);
    EXPECT_TRUE(baixado(1));
    EXPECT_EQ(conta(u"KORVA.LOG_KORVA"_s), 0);

    gatilho("DROP TRIGGER FALHA");
    EXPECT_TRUE(cancelaTudo());
    EXPECT_FALSE(baixado(1));
    EXPECT_EQ(scalar(u"SELECT OBSERVACAO FROM KORVA.LOG_KORVA"_s).toString(),
              u"Usuário efetuou cancelamento da baixa do título de chave: 1"_s);
}

// A kind 'T' payment: its payments are deleted in the cancellation's transaction, so a failing
// received-cheque step leaves them, and the cheque's liquidation, in place.
TEST_F(TitulosPagos, TipoTFalhaSemDeixarNadaFeito)
{
    titulo({.chave = 1, .valor = 100});
    fatura(501, 1, 100, 7, {}, 77);
    // The received cheque that paid transaction 77, liquidated by cheque liquidation 5.
    exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, VALOR, DATA_BAIXA, VALOR_BAIXADO) VALUES (61, 100, :D, 100)"_s,
         {{u"D"_s, kQuarta}});
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO_CHEQUE (ID_TRANSACAO_LIQUIDACAO_CHEQUE) VALUES (5)"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE (ID_TRANSACAO_TIPO_BAIXA_CHEQUE, ID_TRANSACAO_LIQUIDACAO_CHEQUE) "
         "VALUES (6, 5)"_s);
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA (ID_RECEBIMENTO_CHEQUE_FATURA, SEQUENCIAL_CHEQUE_PRE, VALOR_BAIXADO) "
         "VALUES (7, 61, 100)"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_BAIXAEFETUADA_CHEQUE (ID_TRANSACAO_TIPO_BAIXA_CHEQUE, ID_RECEBIMENTO_CHEQUE_FATURA) "
         "VALUES (6, 7)"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_PAGAR_CHEQUES (ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_CHEQUE_PRE, "
         "ID_RECEBIMENTO_CHEQUE_FATURA) VALUES (77, 61, 7)"_s);
    gatilho("CREATE TEMP TRIGGER FALHA BEFORE DELETE ON \"KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA\" "
            "BEGIN SELECT RAISE(ABORT, 'Falha simulada no cancelamento dos cheques'); END");
    abre();
    janela->permite_cancelar = 1;
    pagos();
    ASSERT_TRUE(naLinha("ID_PAGAMENTO_FATURA", 77));
    dialogs->queue(DialogButton::Yes);
    try {
        janela->SpeedButton2Click();
        ADD_FAILURE() << "sem erro";
    } catch (const KorvaError& e) {
        EXPECT_TRUE(e.message().contains(u"Falha simulada no cancelamento dos cheques"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(u"\n\nOperação cancelada!"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_FATURA"_s), 1);
    EXPECT_TRUE(baixado(1));
    EXPECT_FALSE(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = 61"_s).isNull());
    EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_PAGAR_CHEQUES"_s), 1);
}

// A reconciled movement is neither cancelled nor exchanged.
TEST_F(TitulosPagos, MovimentoConciliado)
{
    titulo({.chave = 1, .valor = 100});
    const qint64 mov = paga({1}, u"1001"_s);
    struct Caso
    {
        const char* situacao;
        bool data;
        bool conciliado;
    };
    for (const Caso& c : {Caso{nullptr, false, false}, Caso{"C", false, true}, Caso{nullptr, true, true}}) {
        exec(u"UPDATE KORVA_FIN.MOVIMENTO_BANCARIO SET SITUACAO = :S, DATA_CONCILIACAO = :D"_s,
             {{u"S"_s, c.situacao ? QVariant(QString::fromLatin1(c.situacao)) : QVariant()},
              {u"D"_s, c.data ? QVariant(kQuarta) : QVariant()}});
        EXPECT_EQ(TF_Pagamento_Titulo_Novo::MovimentoConciliado(static_cast<double>(mov)), c.conciliado);
    }
    EXPECT_FALSE(TF_Pagamento_Titulo_Novo::MovimentoConciliado(0));
    abre();
    janela->permite_cancelar = 1;
    pagos();
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { janela->b_trocarClick(); }));
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Atenção! Não é possível fazer a troca do Cheque pois o movimento já está conciliado! Verifique!"_s);
    EXPECT_FALSE(cancelaTudo({DialogButton::Ok}));
    EXPECT_TRUE(baixado(1));
}

// The exchange: the reason must pass 15 characters (a line break counts two), the number must be a
// new number; then the old cheque is recorded and the movement takes the new number.
TEST_F(TitulosPagos, TrocaDoCheque)
{
    titulo({.chave = 1, .valor = 100});
    const qint64 mov = paga({1}, u"1001"_s);
    abre();
    pagos();
    ASSERT_TRUE(janela->b_trocar->isEnabled());
    struct Caso
    {
        const char* motivo;
        const char* numero;
        const char* erro; // null: accepted
    };
    const Caso casos[] = {
        {"   ", "2002", "Atenção! Prencher a Justificativa para Trocar o Cheque."},
        {"123456789012345", "2002", "Atenção! A Justificativa precisa ter mais de 15 Caracteres. Verifique!"},
        {"1234567\n123456", "2002", "Atenção! A Justificativa precisa ter mais de 15 Caracteres. Verifique!"},
        {"1234567890123456", " ", "Atenção! Prencher O Número Novo do Cheque para Trocar o Cheque."},
        {"1234567890123456", "20a2", "Atenção! O Número Novo do Cheque não é um numero válido. Verifique!"},
        {"1234567890123456", "1001", "Atenção! O Número Novo do Cheque informado é o mesmo Número do Movimento Atual. Verifique!"},
        {"1234567\n1234567", "2002", nullptr},
    };
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Trocar_Cheque*>(w);
        ASSERT_NE(d, nullptr);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.motivo);
            d->mMotivo->setPlainText(QString::fromUtf8(c.motivo));
            d->eNumeroCheque->setText(QString::fromLatin1(c.numero));
            dialogs->queue(c.erro ? DialogButton::Ok : DialogButton::No);
            EXPECT_EQ(tenta([&] { d->B_OKClick(); }), c.erro == nullptr);
            if (c.erro) {
                EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.erro));
            }
        }
        EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja imprimir o Cheque?"_s);
        if (d->isVisible())
            d->close();
    });
    janela->b_trocarClick();
    EXPECT_EQ(scalar(u"SELECT DOCUMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M"_s, {{u"M"_s, mov}})
                  .toString(),
              u"2002"_s);
    const QList<QVariantList> r = rows(u"SELECT NUMERO_CHEQUE, VALOR, JUSTIFICATIVA FROM KORVA_FIN.CHEQUE_CANCELADO"_s);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), u"1001"_s);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 100);
    EXPECT_EQ(r[0][2].toString(), u"1234567\n1234567"_s);
    EXPECT_EQ(janela->Q_Cheque->FieldByName(u"DOCUMENTO"_s).AsString(), u"2002"_s);
}

// A failing update of the movement takes the cancelled-cheque row back with it.
TEST_F(TitulosPagos, TrocaQueFalhaNaoGravaNada)
{
    titulo({.chave = 1, .valor = 100});
    paga({1}, u"1001"_s);
    abre();
    pagos();
    gatilho("CREATE TRIGGER FALHA BEFORE UPDATE OF DOCUMENTO ON \"KORVA_FIN.MOVIMENTO_BANCARIO\" "
            "BEGIN SELECT RAISE(ABORT, 'Falha simulada no documento'); END");
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Trocar_Cheque*>(w);
        ASSERT_NE(d, nullptr);
        d->mMotivo->setPlainText(u"Cheque extraviado no correio"_s);
        d->eNumeroCheque->setText(u"3003"_s);
        try {
            d->B_OKClick();
            ADD_FAILURE() << "sem erro";
        } catch (const KorvaError& e) {
            EXPECT_TRUE(e.message().endsWith(u"\n\nOperação cancelada!"_s)) << e.message().toStdString();
        }
        EXPECT_TRUE(d->isVisible());
        d->close();
    });
    janela->b_trocarClick();
    EXPECT_EQ(conta(u"KORVA_FIN.CHEQUE_CANCELADO"_s), 0);
    EXPECT_EQ(scalar(u"SELECT DOCUMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s).toString(), u"1001"_s);
    EXPECT_FALSE(DataBase().InTransaction());
}


// "Estorna&r" reverses from the tab's own lists: the reversal dialog reads the tab's movement and
// payment rows; the movement is a cheque, so both titles it paid reopen.
TEST_F(TitulosPagos, EstornarReverteOTituloDaAba)
{
    exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('EST', 'Estorno', 'C')"_s);
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
         "PERMITE_ALTERAR_ESPECIE, GERAR_MOVIMENTO_BANCARIO, TRANSFERENCIA, TRANSFERENCIA_AUTOMATICA, "
         "GERA_MOVIMENTO_CONTRAPARTIDA, GERA_CREDITO_INDEFINIDO) VALUES (20, 'Estorno de pagamento', 'EST', 0, 0, 0, 0, 0, 0)"_s);
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .valor = 250});
    const qint64 mov = paga({1, 2});
    abre();
    pagos();
    ASSERT_TRUE(naLinha("SEQUENCIAL_MOVIMENTO_BANCARIO", mov));
    ASSERT_TRUE(janela->Q_Titulo->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 2));
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Estornar*>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        EXPECT_EQ(d->lbValorLiquido->text(), u"250,00"_s);
        d->cxDateEdit1->setDate(kQuarta.addDays(1));
        d->NumEdit1->setValue(20);
        d->NumEdit1Exit();
        dialogs->queue(DialogButton::Yes);
        d->B_OKClick();
        if (d->isVisible()) {
            ADD_FAILURE() << "o diálogo ficou aberto: " << dialogs->shownTexts().join(u'|').toStdString();
            d->close();
        }
    });
    EXPECT_TRUE(roda([&] { janela->b_estornarClick(); })) << dialogs->shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(conta(u"KORVA_FIN.ESTORNO_PAGAMENTO"_s), 1);
    EXPECT_EQ(conta(u"KORVA_FIN.ESTORNO_PAGAMENTO_TITULO"_s), 2);
    EXPECT_FALSE(baixado(2));
    EXPECT_FALSE(baixado(1));
}

} // namespace
