// Boletos of a title in another currency: whatever the value option, the boleto bills reais at the
// data base's quotation, its discount, interest, abatement and fine texts with it; without a quotation
// on that day nothing of the title is written. A title in reais is the control.
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include "boleto/TkqTitulo.h"
#include "platform/core/Errors.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

class BoletoMoedaEstrangeira : public GeracaoBoletoTest
{
protected:
    void SetUp() override
    {
        GeracaoBoletoTest::SetUp();
        exec(u"insert into korva_fin.indice (codigo_indice, descricao) values (2, 'Dolar')"_s);
        exec(u"insert into korva_fin.cotacao_indice (codigo_indice, data, valor) values "
             "(2, to_date('01/04/2025', 'dd/mm/yyyy'), 5.00), (2, to_date('18/04/2025', 'dd/mm/yyyy'), 5.12)"_s);
        exec(u"insert into korva_fin.instrucao_cobranca (codigo_instrucao_cobranca, campo_modificacao, tipo_complemento, "
             "tipo_modificacao) values (1, 'A', 'N', 'A')"_s);
        // Title 1 in dollars, title 2 in reais: 1.250,40 due 10/04/2025, 2 % fine, 0,50 a day, 1 % off
        // until 05/04, an abatement of 10,00 stated on the boleto, and 250,40 received on 05/04.
        for (const int t : {1, 2}) {
            addTitulo(t, u"valor = 1250.40, desconto = 1, data_desconto = to_date('05/04/2025', 'dd/mm/yyyy')"_s
                             + (t == 1 ? u", codigo_indice = 2"_s : QString()));
            exec(u"insert into korva_fin.recebimento_titulo (sequencial_titulo_receber, data, valor_bruto) "
                 "values (:t, to_date('05/04/2025', 'dd/mm/yyyy'), 250.40)"_s,
                 {{u"t"_s, t}});
            exec(u"insert into korva_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca, "
                 "sequencial_titulo_receber, complemento) values (:t, 1, :t, '10,00')"_s,
                 {{u"t"_s, t}});
        }
        exec(u"insert into korva_ven.parametros (codigo_empresa, desconto_abatimento_boleto) values (1, 1)"_s);
        exec(u"update korva_fin.banco set observacao_boleto = 'Multa de R$ <valor multa> apos o vencimento.'"_s);
    }

    /// One run over the listed titles that regenerates their boletos.
    void gera(int opcao, const QDate& base, bool pelaTela = true)
    {
        MotorBoleto m;
        m.ImpressaoBoletoPelaTelaTituloReceber = pelaTela;
        m.Faturamento = 1;
        m.GerarBoleto(u"M"_s, u"V"_s, opcao, base, QString(), true, false, false);
        modelo = std::move(m.kqBoleto);
    }

    std::unique_ptr<TkqTitulo> modelo;
};

TEST_F(BoletoMoedaEstrangeira, EveryValueOptionBillsReaisAtTheDataBasesQuotation)
{
    const QDate base(2025, 4, 20); // quoted 5,12 on 18/04
    struct Caso
    {
        const char* nome;
        int titulo;
        int opcao;
        qint64 valor;       // cents of the boleto: the model's, the stored row's and the typable line's
        qint64 desconto;    // 1 % of the document value
        qint64 juros;       // a day's interest
        qint64 abatimento;  // only a boleto of the document value deducts it
        QString multa;      // 2 % of the document value, in the instruction text
    };
    const Caso casos[] = {
        // US$ 1.250,40 × 5,12 = R$ 6.402,05; the discount, interest and abatement converted with it.
        {"dólar, valor do documento", 1, 0, 640205, 6402, 256, 5120, u"128,04"_s},
        // US$ 1.000,00 open on the data base.
        {"dólar, valor aberto", 1, 1, 512000, 6402, 256, 0, u"128,04"_s},
        // US$ 1.000,00 + 25,01 fine + 10 days × 0,50 = US$ 1.030,01 on the data base.
        {"dólar, valor atualizado", 1, 2, 527365, 0, 0, 0, u"128,04"_s},
        {"real, valor do documento", 2, 0, 125040, 1250, 50, 1000, u"25,01"_s},
        {"real, valor aberto", 2, 1, 100000, 1250, 50, 0, u"25,01"_s},
        {"real, valor atualizado", 2, 2, 103001, 0, 0, 0, u"25,01"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        lista({c.titulo});
        gera(c.opcao, base);
        ASSERT_TRUE(modelo);
        EXPECT_DOUBLE_EQ(modelo->ValorDocumento.toDouble(), c.valor / 100.0);
        EXPECT_DOUBLE_EQ(modelo->ValorDesconto.toDouble(), c.desconto / 100.0);
        EXPECT_DOUBLE_EQ(modelo->ValorMoraJuros.toDouble(), c.juros / 100.0);
        EXPECT_DOUBLE_EQ(modelo->DescontoAbatimento.toDouble(), c.abatimento / 100.0);
        const auto linha = rows(u"select b.valor_boleto, b.linha_instrucao_1, t.linha_digitavel_boleto "
                                "from korva_fin.titulo_receber_boleto b join korva_fin.titulo_receber t "
                                "on t.sequencial_titulo_receber = b.sequencial_titulo_receber"_s);
        ASSERT_EQ(linha.size(), 1);
        EXPECT_DOUBLE_EQ(linha[0][0].toDouble(), c.valor / 100.0);
        EXPECT_EQ(linha[0][1].toString().toStdString(),
                  u"Multa de R$ %1 apos o vencimento."_s.arg(c.multa).toStdString());
        const QString digitavel = linha[0][2].toString();
        ASSERT_EQ(digitavel.size(), 47);
        EXPECT_EQ(digitavel.at(3), u'9'); // currency: reais
        EXPECT_EQ(digitavel.right(10).toLongLong(), c.valor);
    }
}

// 15/03/2025 is before the dollar's first quotation: the title is refused in the form the caller chose,
// without a boleto row, an our-number, a typable line or a file; a title in reais needs no quotation.
TEST_F(BoletoMoedaEstrangeira, WithoutTheDataBasesQuotationNothingIsWritten)
{
    const QDate base(2025, 3, 15);
    const QString mensagem = u"Não há cotação do índice Dolar (2) em 15/03/2025."_s;
    lista({1, 2});
    for (const bool pelaTela : {true, false}) {
        SCOPED_TRACE(pelaTela ? "exceção" : "diálogo");
        if (pelaTela) {
            try {
                gera(0, base);
                ADD_FAILURE() << "gerado sem cotação";
            } catch (const KorvaError& e) {
                EXPECT_EQ(e.message().toStdString(), mensagem.toStdString());
            }
        } else {
            dialogs.queue(DialogButton::Ok);
            EXPECT_THROW(gera(0, base, false), SilentAbort);
            ASSERT_FALSE(dialogs.shown().isEmpty());
            EXPECT_EQ(dialogs.shown().last().kind, DialogKind::Error);
            EXPECT_EQ(dialogs.shown().last().text.toStdString(), mensagem.toStdString());
        }
        EXPECT_EQ(rowCount(u"korva_fin.titulo_receber_boleto"_s), 0);
        EXPECT_EQ(rowCount(u"korva_fin.titulo_receber where numero_titulo_banco is not null "
                           "or linha_digitavel_boleto is not null"_s),
                  0);
        EXPECT_EQ(scalar(u"select numero_boleto from korva_fin.conta_corrente"_s).toInt(), 0);
        EXPECT_TRUE(QDir(temp.path()).entryList({u"*.pdf"_s}, QDir::Files).isEmpty());
    }
    lista({2});
    gera(0, base);
    EXPECT_EQ(rows(u"select sequencial_titulo_receber, valor_boleto from korva_fin.titulo_receber_boleto"_s),
              (QList<QVariantList>{{2, 1250.40}}));
}

// A national currency configured as another index: its titles are billed as reais always were (the
// open value of today, unconverted), the dollar still at the data base's quotation.
TEST_F(BoletoMoedaEstrangeira, TheConfiguredNationalCurrencyDecidesWhatIsConverted)
{
    exec(u"insert into korva_fin.indice (codigo_indice, descricao) values (3, 'Real')"_s);
    exec(u"update korva.config_korva set moeda_nacional = 3"_s);
    exec(u"update korva_fin.titulo_receber set codigo_indice = 3 where sequencial_titulo_receber = 2"_s);
    // Received after the data base: today's open value counts it.
    exec(u"insert into korva_fin.recebimento_titulo (sequencial_titulo_receber, data, valor_bruto) "
         "values (2, to_date('25/04/2025', 'dd/mm/yyyy'), 100)"_s);
    lista({1, 2});
    gera(1, QDate(2025, 4, 20));
    EXPECT_EQ(rows(u"select sequencial_titulo_receber, valor_boleto from korva_fin.titulo_receber_boleto "
                   "order by 1"_s),
              (QList<QVariantList>{{1, 5120.0}, {2, 900.0}}));
}

} // namespace
