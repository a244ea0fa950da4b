// "&Baixar" with a write-off type of kind 'N': the cursor's title only, through the title-line
// dialog; recorded at once, or filed for approval with its report as PDF; and the payment receipt of
// a write-off in each layout.
#include "tests/payments/BaixaPagamentoTest.h"

#include "framework/reports/TF_Preview.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Param.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/Panel.h"
#include "platform/report/Report.h"

#include <QDir>

namespace {

class BaixaPorCancelamento : public BaixaPagamentoTest
{
protected:
    void SetUp() override
    {
        BaixaPagamentoTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (7, 'Cancelamento', 'N', 1)"_s);
        titulo({.chave = 1, .valor = 300});
        titulo({.chave = 2, .valor = 500});
        abreComTitulos(u"7"_s);
        // Both marked, the cursor on the second.
        marca({1, 2});
        EXPECT_TRUE(janela->Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 2));
    }

    /// "&Baixar"; acao runs on the title-line dialog, which it must close.
    bool baixaN(const std::function<void(TF_Pagamento_Titulo_Novo_Baixa_Detalhe&)>& acao)
    {
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Detalhe*>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            acao(*d);
            if (d->isVisible()) {
                ADD_FAILURE() << "o diálogo ficou aberto";
                d->close();
            }
        });
        const bool ok = roda([&] { janela->SpeedButton3Click(); });
        EXPECT_TRUE(modalActionsDone());
        return ok;
    }
    int conta(const char* tabela) { return rowCount(QLatin1String(tabela)); }
    bool aberto(int t)
    {
        return scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s, {{u"T"_s, t}}).isNull();
    }
};

// Only the title at the cursor gets a line; saved, it is recorded once in each of the three tables,
// with no bank movement, and the title is settled.
TEST_F(BaixaPorCancelamento, SoOTituloDoCursorGravadoDireto)
{
    ASSERT_TRUE(baixaN([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        Query& l = *janela->Q_Pagamento_Titulo;
        EXPECT_EQ(l.RecordCount(), 1);
        EXPECT_EQ(l.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger(), 2);
        EXPECT_FALSE(d.Pn_Criterio->isVisible());
        // Permite_Alterar_Data_Baixa off: the write-off date stays the base date.
        EXPECT_FALSE(d.AdrockDBDateTimeEdit1->isEnabled());
        d.B_GravaClick();
    }));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, TO_CHAR(DATA, 'DD/MM/YYYY') "
                   "FROM KORVA_FIN.PAGAMENTO_FATURA"_s),
              (QList<QVariantList>{{2, 7, 500.0, 500.0, kQuarta.toString(u"dd/MM/yyyy"_s)}}));
    EXPECT_EQ(rows(u"SELECT e.SEQUENCIAL_MOVIMENTO_BANCARIO, e.SEQUENCIAL_TITULO_PAGAR, e.ID_TRANSACAO_PAGAMENTO, "
                   "e.ID_PAGAMENTO_FATURA = f.ID_PAGAMENTO_FATURA, e.ID_TRANSACAO_TITULO_PAGAR = l.ID_TRANSACAO_TITULO_PAGAR "
                   "FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA e, KORVA_FIN.PAGAMENTO_FATURA f, KORVA_FIN.TRANSACAO_TITULO_PAGAR l"_s),
              (QList<QVariantList>{{QVariant(), 2, janela->seqTransacaoPag, 1, 1}}));
    EXPECT_EQ(conta("KORVA_FIN.TRANSACAO_TITULO_PAGAR"), 1);
    EXPECT_EQ(conta("KORVA_FIN.MOVIMENTO_BANCARIO"), 0);
    EXPECT_FALSE(aberto(2));
    EXPECT_TRUE(aberto(1));
    EXPECT_EQ(listados(), (std::set<qint64>{1}));
}

// A line above the title's open value (the window does not block it with BLOQUEA_PAGAMENTO_VALOR_MAIOR
// off) is refused by the server inside the write-off's transaction: nothing recorded, title open.
TEST_F(BaixaPorCancelamento, AcimaDoAbertoRecusadoPeloServidor)
{
    try {
        baixaN([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
            Query& l = *janela->Q_Pagamento_Titulo;
            if (l.State() != dsEdit)
                l.Edit();
            l.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(600);
            l.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(600);
            d.B_GravaClick();
        });
        ADD_FAILURE() << "a baixa foi gravada";
    } catch (const KorvaError& e) {
        EXPECT_TRUE(e.message().contains(u"O Valor da Baixa do Título T2 ultrapassa o Valor Aberto! O Saldo disponível é R$ 500,00"_s))
            << e.message().toStdString();
    }
    for (const char* t : {"KORVA_FIN.PAGAMENTO_FATURA", "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA", "KORVA_FIN.TRANSACAO_TITULO_PAGAR"})
        EXPECT_EQ(conta(t), 0) << t;
    EXPECT_TRUE(aberto(2));
    EXPECT_FALSE(DataBase().InTransaction());
}

// "&Sair" records nothing, even after editing the line, and leaves no provisional transaction.
TEST_F(BaixaPorCancelamento, SairNaoGravaNada)
{
    ASSERT_TRUE(baixaN([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        Query& l = *janela->Q_Pagamento_Titulo;
        if (l.State() != dsEdit)
            l.Edit();
        l.FieldByName(u"OBSERVACAO"_s).setAsString(u"mudou"_s);
        dialogs->queue(DialogButton::No);
        d.SairClick();
    }));
    for (const char* t : {"KORVA_FIN.PAGAMENTO_FATURA", "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA", "KORVA_FIN.TRANSACAO_TITULO_PAGAR",
                          "KORVA_GER.PAGAMENTO_FATURA_WF"})
        EXPECT_EQ(conta(t), 0) << t;
    EXPECT_EQ(transacoes(), 0);
    EXPECT_EQ(linhasTemporarias(), 0);
    EXPECT_TRUE(aberto(2));
    EXPECT_EQ(listados(), (std::set<qint64>{1, 2}));
}

// With approval required the title gets a pending request carrying the report as PDF and nothing
// else; "&Baixar" then refuses it. No file is left behind in the current folder.
TEST_F(BaixaPorCancelamento, PedidoDeAprovacaoComPdf)
{
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET APROVACAO_LIQ_CANCEL_PAGAR = '1'"_s);
    const QStringList antes = QDir::current().entryList(QDir::Files);
    ASSERT_TRUE(baixaN([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) { d.B_GravaClick(); }));
    const QList<QVariantList> pedido = rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, SITUACAO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, "
                                            "TO_CHAR(DATA_BASE, 'DD/MM/YYYY'), RELATORIO_LIQUIDACAO FROM KORVA_GER.PAGAMENTO_FATURA_WF"_s);
    ASSERT_EQ(pedido.size(), 1);
    EXPECT_EQ(pedido[0].mid(0, 5), (QVariantList{2, u"P"_s, 500.0, 7, kQuarta.toString(u"dd/MM/yyyy"_s)}));
    EXPECT_TRUE(pedido[0][5].toByteArray().startsWith("%PDF"));
    for (const char* t : {"KORVA_FIN.PAGAMENTO_FATURA", "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA", "KORVA_FIN.TRANSACAO_TITULO_PAGAR"})
        EXPECT_EQ(conta(t), 0) << t;
    EXPECT_EQ(transacoes(), 0);
    EXPECT_TRUE(aberto(2));
    EXPECT_EQ(QDir::current().entryList(QDir::Files), antes);

    ASSERT_TRUE(janela->Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 2));
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { janela->SpeedButton3Click(); }));
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Atenção! Operação não permitida! Este título possui uma baixa por cancelamento pendente de aprovação."_s);
    EXPECT_EQ(conta("KORVA_GER.PAGAMENTO_FATURA_WF"), 1);
}

// The receipt question follows the write-off when the configuration asks for it; in layout C the
// receipt is dated by the write-off recorded just now.
TEST_F(BaixaPorCancelamento, ReciboDepoisDaBaixa)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_LIQ_PAGAR = '1', IMPRIME_RECIBO_PAGAR = 'LAYOUT_C'"_s);
    QString relatorio;
    QVariant data;
    dialogs->queue(DialogButton::Yes);
    ASSERT_TRUE(baixaN([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        whenModal([&](QWidget* w) {
            auto* p = qobject_cast<TF_Preview*>(w);
            ASSERT_TRUE(p);
            relatorio = p->Relatorio->Name;
            data = static_cast<Query*>(p->Relatorio->DataSet)->ParamByName(u"data"_s).Value;
            p->close();
        });
        d.B_GravaClick();
    }));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja Imprimir recibo?"_s);
    EXPECT_EQ(relatorio, u"ppReport2"_s);
    EXPECT_EQ(data.toDate(), kQuarta);
    EXPECT_EQ(conta("KORVA_FIN.PAGAMENTO_FATURA"), 1);
}

// A dollar title (US$ 100, the base date quoted at 5,20) cancelled from its line in reais: the posted
// line keeps the reais and the rate it was proposed at, while the payment row and the approval
// request, which hold no currency and are read in the title's, get dollars at that rate. The whole
// line settles the title with US$ 100 paid; R$ 500 pays US$ 96,15 and leaves US$ 3,85 open. Without
// the quotation "&Baixar" refuses before any line, and nothing is written.
TEST_F(BaixaPorCancelamento, TituloEmDolarGravaNaMoedaDoTitulo)
{
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5.2)"_s, {{u"D"_s, kQuarta}});
    const struct
    {
        const char* nome;
        int chave;
        double bruto;     // R$ typed over the line; 0 keeps the one proposed
        bool aprovacao;   // filed for approval instead of recorded
        double emDolares; // of the payment row or request
        double aberto;    // US$ open afterwards
    } casos[] = {
        {"InteiroBaixaOTitulo", 3, 0, false, 100, 0},
        {"ParcialPagaOQueValeEmDolares", 4, 500, false, 96.15, 3.85},
        {"PedidoDeAprovacaoEmDolares", 5, 500, true, 96.15, 100},
    };
    for (const auto& c : casos)
        titulo({.chave = c.chave, .valor = 100, .indice = 2});
    periodo(kQuarta.addDays(-40), kQuarta.addDays(40));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET APROVACAO_LIQ_CANCEL_PAGAR = :A"_s,
             {{u"A"_s, c.aprovacao ? u"1"_s : u"0"_s}});
        ASSERT_TRUE(janela->Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, c.chave));
        ASSERT_TRUE(baixaN([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
            Query& l = *janela->Q_Pagamento_Titulo;
            EXPECT_DOUBLE_EQ(l.FieldByName(u"VALOR_BRUTO"_s).AsFloat(), 520) << "proposed in reais";
            if (c.bruto > 0) {
                if (l.State() != dsEdit)
                    l.Edit();
                l.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(c.bruto);
                d.DBEdit6Exit();
            }
            d.B_GravaClick();
        }));
        const double reais = c.bruto > 0 ? c.bruto : 520;
        const QVariant chave = c.chave;
        const auto titulo = rows(u"SELECT DATA_BAIXA, VALOR_PAGO, "
                                 "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(SEQUENCIAL_TITULO_PAGAR, :D) "
                                 "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s,
                                 {{u"D"_s, kQuarta}, {u"T"_s, chave}});
        ASSERT_EQ(titulo.size(), 1);
        EXPECT_DOUBLE_EQ(titulo[0][2].toDouble(), c.aberto) << "open, in dollars";
        if (c.aprovacao) {
            EXPECT_EQ(rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO FROM KORVA_GER.PAGAMENTO_FATURA_WF "
                           "WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s,
                           {{u"T"_s, chave}}),
                      (QList<QVariantList>{{c.emDolares, c.emDolares}}));
            for (const char* t : {"KORVA_FIN.PAGAMENTO_FATURA", "KORVA_FIN.TRANSACAO_TITULO_PAGAR"})
                EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s.arg(QLatin1String(t)),
                                 {{u"T"_s, chave}})
                              .toInt(),
                          0)
                    << t;
            EXPECT_TRUE(titulo[0][0].isNull());
            continue;
        }
        EXPECT_EQ(rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO FROM KORVA_FIN.PAGAMENTO_FATURA "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s,
                       {{u"T"_s, chave}}),
                  (QList<QVariantList>{{c.emDolares, c.emDolares}}))
            << "in dollars";
        EXPECT_EQ(rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO "
                       "FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s,
                       {{u"T"_s, chave}}),
                  (QList<QVariantList>{{reais, reais, 1, 5.2}}))
            << "the line, in reais at its rate";
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA e, KORVA_FIN.PAGAMENTO_FATURA f, "
                         "KORVA_FIN.TRANSACAO_TITULO_PAGAR l WHERE e.SEQUENCIAL_TITULO_PAGAR = :T "
                         "AND e.ID_PAGAMENTO_FATURA = f.ID_PAGAMENTO_FATURA "
                         "AND e.ID_TRANSACAO_TITULO_PAGAR = l.ID_TRANSACAO_TITULO_PAGAR "
                         "AND e.SEQUENCIAL_MOVIMENTO_BANCARIO IS NULL"_s,
                         {{u"T"_s, chave}})
                      .toInt(),
                  1);
        EXPECT_EQ(titulo[0][0].isNull(), c.aberto > 0);
        if (c.aberto == 0) {
            EXPECT_EQ(titulo[0][0].toDate(), kQuarta);
            EXPECT_DOUBLE_EQ(titulo[0][1].toDouble(), 100) << "paid, in dollars";
        }
    }

    exec(u"DELETE FROM KORVA_FIN.COTACAO_INDICE"_s);
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET APROVACAO_LIQ_CANCEL_PAGAR = '0'"_s);
    ASSERT_TRUE(janela->Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 4));
    const int pagamentos = conta("KORVA_FIN.PAGAMENTO_FATURA");
    const int linhas = conta("KORVA_FIN.TRANSACAO_TITULO_PAGAR");
    const int temporarias = linhasTemporarias();
    const int provisorias = transacoes();
    refuseModal();
    try {
        janela->SpeedButton3Click();
        ADD_FAILURE() << "a baixa foi proposta sem cotação";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"Não há cotação do índice Dólar (2) em 11/03/2026."_s);
    }
    EXPECT_EQ(conta("KORVA_FIN.PAGAMENTO_FATURA"), pagamentos);
    EXPECT_EQ(conta("KORVA_FIN.TRANSACAO_TITULO_PAGAR"), linhas);
    EXPECT_EQ(conta("KORVA_GER.PAGAMENTO_FATURA_WF"), 1);
    EXPECT_EQ(linhasTemporarias(), temporarias);
    EXPECT_EQ(transacoes(), provisorias);
    EXPECT_DOUBLE_EQ(
        scalar(u"SELECT KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(4, :D) FROM DUAL"_s, {{u"D"_s, kQuarta}}).toDouble(), 3.85);
}

class ReciboPagamentoJanela : public BaixaPagamentoTest
{
};

// The receipt of a write-off of three titles: three keys under 0 and 99, one under 12; the layout by
// the configuration (any other value prints layout A; "LAYOUT_F" lists the write-off's own values);
// layouts C and D without a payment of the title are refused.
TEST_F(ReciboPagamentoJanela, ChavesELayouts)
{
    for (int k : {1, 2, 3})
        titulo({.chave = k, .valor = 100.0 * k});
    abreComTitulos();
    marca({1, 2, 3});
    std::unique_ptr<TF_Pagamento_Titulo_Novo_Baixa> dialogo = janela->IniciaBaixa();
    ASSERT_TRUE(dialogo);
    const struct
    {
        const char* valor;
        const char* relatorio;
        const char* lista;
    } casos[] = {{"", "ppReport4", nullptr},          {"LAYOUT_B", "ppReport1", "N"}, {"LAYOUT_E", "ppReport4", nullptr},
                 {"LAYOUT_F", "ppRLayout_F", "S"}, {"LAYOUT_C", nullptr, nullptr},  {"LAYOUT_D", nullptr, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = :V"_s, {{u"V"_s, QString::fromUtf8(c.valor)}});
        QString relatorio;
        QVariant lista;
        if (c.relatorio) {
            whenModal([&](QWidget* w) {
                auto* p = qobject_cast<TF_Preview*>(w);
                ASSERT_TRUE(p);
                relatorio = p->Relatorio->Name;
                auto* q = static_cast<Query*>(p->Relatorio->DataSet);
                if (q->Params.FindParam(u"LISTA_VALOR_LIQUIDADO"_s))
                    lista = q->ParamByName(u"LISTA_VALOR_LIQUIDADO"_s).Value;
                p->close();
            });
            EXPECT_TRUE(roda([&] { janela->ImprimeReciboPagamento(); }));
            EXPECT_EQ(relatorio, QString::fromUtf8(c.relatorio));
            if (c.lista) {
                EXPECT_EQ(lista.toString(), QString::fromUtf8(c.lista));
            }
        } else {
            dialogs->queue(DialogButton::Ok);
            EXPECT_FALSE(roda([&] { janela->ImprimeReciboPagamento(); }));
            EXPECT_EQ(dialogs->shownTexts().last(), u"Não existe Pagamento nesta data!"_s);
        }
        EXPECT_EQ(rows(u"SELECT CHAVE, COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (0, 99, 12) GROUP BY CHAVE ORDER BY CHAVE"_s),
                  (QList<QVariantList>{{0, 3}, {12, 1}, {99, 3}}));
    }
    dialogo->B_CancelaClick();
}

} // namespace
