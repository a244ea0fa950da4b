// The write-off dialog: its set-up when shown, the history, species and document rules, the account
// and its currency, the exchange rate, and the checks of "&OK" before the confirmation.
#include "tests/payments/BaixaPagamentoTest.h"

#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <map>

namespace {

class BaixaDialogo : public BaixaPagamentoTest
{
protected:
    Query& cabecalho() { return *janela->Q_TransacaoPag; }
    Query& linhas() { return *janela->Q_Pagamento_Titulo; }
    void define(const char* campo, const QVariant& valor)
    {
        if (cabecalho().State() != dsEdit)
            cabecalho().Edit();
        cabecalho().FieldByName(QLatin1String(campo)).setValue(valor);
    }
    /// Account, history and species as a clerk fills them.
    void preencheCabecalho(TF_Pagamento_Titulo_Novo_Baixa& d, const QString& conta = u"1234"_s)
    {
        define("NUMERO_CONTA", conta);
        EXPECT_TRUE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
        define("CODIGO_HISTORICO_BANCARIO", 10);
        EXPECT_TRUE(tenta([&] { d.dbHistBancExit(d.dbHistBanc); }));
    }
};

TEST_F(BaixaDialogo, AoMostrarDocumentoTracoDataFixaContaLivreELiquidoIgualAoTotal)
{
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_EQ(d.Caption(), u"Pagamento Título"_s);
        EXPECT_EQ(cabecalho().State(), dsEdit);
        EXPECT_EQ(cabecalho().FieldByName(u"DOCUMENTO"_s).AsString(), u"-"_s);
        EXPECT_EQ(cabecalho().FieldByName(u"NOMINAL"_s).AsString(), u"Fornecedor A"_s);
        EXPECT_FALSE(d.dbdDataBaixa->isEnabled());
        EXPECT_FALSE(d.dbNumeroConta->isReadOnly());
        EXPECT_TRUE(d.b_conta->isEnabled());
        EXPECT_TRUE(d.b_historico->isEnabled());
        EXPECT_EQ(d.Label9->text(), u"1.000,00"_s);
        EXPECT_EQ(d.lblLiquidoValor->text(), u"1.000,00"_s);
        EXPECT_TRUE(d.dbTcValor->isHidden()); // paid in reais
        // The titles' group starts where the header's captions do, not at the window's edge.
        const auto esquerda = [&d](const QWidget* w) { return w->mapTo(&d, QPoint()).x(); };
        const QList<QLabel*> rotulos = d.findChildren<QLabel*>();
        const auto nominal = std::find_if(rotulos.begin(), rotulos.end(), [](QLabel* l) { return l->text() == u"Nominal"_s; });
        ASSERT_NE(nominal, rotulos.end());
        EXPECT_EQ(esquerda(d.grpTitulos), esquerda(*nominal));
        // An emptied document is refused and comes back as "-".
        define("DOCUMENTO", QString());
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.dbDocumentoExit(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Documento não pode ficar em branco!"_s);
        EXPECT_EQ(cabecalho().FieldByName(u"DOCUMENTO"_s).AsString(), u"-"_s);
        d.B_CancelaClick();
    }));
}

// The type's default-account rules: the company's row wins over the one for every company (the first
// row returned used to decide), and a locked account and history cannot be changed.
TEST_F(BaixaDialogo, RegraDaEmpresaTravaContaEHistorico)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET PERMITE_ALTERAR_DATA_BAIXA = 1"_s);
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT (CODIGO_TIPO_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
         "PERMITE_ALTERAR_CONTA, PERMITE_ALTERAR_HISTORICO) VALUES (5, NULL, 3, 1, 1), (5, 1, 1, 0, 0)"_s);
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    // The company-less row's account is in euros, which cannot pay: the company's, in reais, is used.
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_TRUE(d.dbdDataBaixa->isEnabled());
        EXPECT_TRUE(d.dbNumeroConta->isReadOnly());
        EXPECT_FALSE(d.b_conta->isEnabled());
        EXPECT_TRUE(d.dbHistBanc->isReadOnly());
        EXPECT_FALSE(d.b_historico->isEnabled());
        d.B_CancelaClick();
    }));
    EXPECT_EQ(janela->indice_conta_default, 1);
}

struct Historico
{
    QVariant codigo;
    bool comRemetente;
    QString mensagem; // empty: accepted
};

TEST_F(BaixaDialogo, HistoricoEEspecie)
{
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    const QString soDebito = u"ATENÇÃO: Apenas é permitido informar histórico bancário que possua espécie de tipo 'Débito' ou "
                             "\"Demonstrativo\". Por favor verifique!"_s;
    const Historico casos[] = {
        {11, true, soDebito},
        {99, true, soDebito},
        {12, true, u"ATENÇÃO: Não é permitido informar histórico bancário que gera crédito indefinido. Por favor verifique!"_s},
        {QVariant(), true, u"Histórico Inexistente !"_s},
        {QVariant(), false, QString()},
        {10, true, QString()},
    };
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        for (const Historico& c : casos) {
            define("CODIGO_HISTORICO_BANCARIO", c.codigo);
            define("DESCRICAO_HISTORICO", u"antes"_s);
            if (!c.mensagem.isEmpty())
                dialogs->queue(DialogButton::Ok);
            const int antes = dialogs->shown().size();
            const bool aceito = tenta([&] { d.dbHistBancExit(c.comRemetente ? d.dbHistBanc : nullptr); });
            EXPECT_EQ(aceito, c.mensagem.isEmpty()) << c.codigo.toString().toStdString();
            if (!c.mensagem.isEmpty())
                EXPECT_EQ(dialogs->shownTexts().last(), c.mensagem);
            else
                EXPECT_EQ(dialogs->shown().size(), antes);
        }
        // The accepted history brings its description and species; a species that asks for a due
        // date shows the pre-dated panel, and one that does not clears the date again.
        EXPECT_EQ(cabecalho().FieldByName(u"DESCRICAO_HISTORICO"_s).AsString(), u"Pagamento a fornecedor"_s);
        EXPECT_EQ(cabecalho().FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).AsString(), u"CHE"_s);
        EXPECT_FALSE(d.dbEspMov->isReadOnly());
        define("CODIGO_ESPECIE_MOVIMENTO", u"PRE"_s);
        d.dbEspMovExit(d.dbEspMov);
        EXPECT_FALSE(d.PanelChequePre->isHidden());
        define("DATA_VENCIMENTO", kQuarta.addDays(30));
        define("CODIGO_ESPECIE_MOVIMENTO", u"CHE"_s);
        d.dbEspMovExit(d.dbEspMov);
        EXPECT_TRUE(d.PanelChequePre->isHidden());
        EXPECT_TRUE(cabecalho().FieldByName(u"DATA_VENCIMENTO"_s).IsNull());
        define("CODIGO_ESPECIE_MOVIMENTO", u"DEP"_s);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.dbEspMovExit(d.dbEspMov); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO: Apenas é permitido informar Espécie de tipo 'Débito'. Por favor verifique!"_s);
        // A history that locks its species.
        define("CODIGO_HISTORICO_BANCARIO", 13);
        d.dbHistBancExit(d.dbHistBanc);
        EXPECT_TRUE(d.dbEspMov->isReadOnly());
        EXPECT_FALSE(d.b_especie->isEnabled());
        d.B_CancelaClick();
    }));
}

struct MoedaConta
{
    const char* nome;
    QVariant estrangeira1;
    int internacional;
    int moedaTitulo;
    const char* conta;
    bool aceita;
};

void PrintTo(const MoedaConta& c, std::ostream* os)
{
    *os << c.nome;
}

class MoedaDaConta : public BaixaDialogo, public ::testing::WithParamInterface<MoedaConta>
{
};

const MoedaConta kMoedas[] = {
    {"ContaNacional", 2, 0, 1, "1234", true},
    {"ContaNaEstrangeiraConfigurada", 2, 0, 1, "5678", true},
    {"ContaEmOutraMoedaParaTituloNacional", 2, 0, 1, "9012", false},
    {"TituloEmMoedaNaoConfigurada", 2, 0, 3, "9012", true},
    {"ContaInternacionalTituloEstrangeiro", 2, 1, 2, "9012", true},
    {"SemEstrangeiraTituloNacional", QVariant(), 0, 1, "9012", false},
    {"SemEstrangeiraTituloEstrangeiro", QVariant(), 0, 3, "9012", true},
};

// Which account currencies can pay the current line's title.
TEST_P(MoedaDaConta, AceitaOuRecusa)
{
    const MoedaConta& c = GetParam();
    exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA1 = :E, CONTA_MOEDA_INTERNACIONAL = :I"_s,
         {{u"E"_s, c.estrangeira1}, {u"I"_s, c.internacional}});
    titulo({.chave = 1, .valor = 100, .indice = c.moedaTitulo});
    // An accepted account in another currency converts the line at the day's rates, which must exist.
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, :D, 6)"_s,
         {{u"D"_s, kQuarta.addDays(-10)}});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        define("NUMERO_CONTA", QString::fromUtf8(c.conta));
        if (!c.aceita)
            dialogs->queue(DialogButton::Ok);
        EXPECT_EQ(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }), c.aceita);
        EXPECT_EQ(d.B_OK->isEnabled(), c.aceita);
        if (!c.aceita)
            EXPECT_EQ(dialogs->shownTexts().last(), u"A moeda cadastrada nesta conta não pode ser utilizada para pagamento !"_s);
        else
            EXPECT_EQ(cabecalho().FieldByName(u"NOME_CONTA_CORRENTE"_s).IsNull(), false);
        d.B_CancelaClick();
    }));
}

INSTANTIATE_TEST_SUITE_P(Tabela, MoedaDaConta, ::testing::ValuesIn(kMoedas),
                         [](const ::testing::TestParamInfo<MoedaConta>& i) { return std::string(i.param.nome); });

TEST_F(BaixaDialogo, ContaInexistenteOuInativaDesligaOk)
{
    titulo({.chave = 1, .valor = 100});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        for (const auto& [conta, texto] : {std::pair{u"0000"_s, u"Número de Conta Corrente Inválido !"_s},
                                           std::pair{u"3456"_s, u"Esta conta não está ativa !"_s}}) {
            define("NUMERO_CONTA", conta);
            dialogs->queue(DialogButton::Ok);
            EXPECT_FALSE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
            EXPECT_EQ(dialogs->shownTexts().last(), texto);
            EXPECT_FALSE(d.B_OK->isEnabled());
        }
        // An accepted account names bank and agency, proposes "CHE" and gives "&OK" back.
        define("NUMERO_CONTA", u"1234"_s);
        ASSERT_TRUE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
        EXPECT_TRUE(d.B_OK->isEnabled());
        EXPECT_EQ(d.Label16->text(), u"341"_s);
        EXPECT_EQ(d.Label22->text(), u"Banco Itaú"_s);
        EXPECT_EQ(d.Label11->text(), u"Centro"_s);
        EXPECT_EQ(cabecalho().FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).AsString(), u"CHE"_s);
        EXPECT_EQ(cabecalho().FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsInteger(), 1);
        d.B_CancelaClick();
    }));
}

// A line of a title in a currency the configuration does not name is recomputed at the typed rate.
TEST_F(BaixaDialogo, CambioCincoVirgulaDoisDaQuinhentosEVinte)
{
    titulo({.chave = 1, .valor = 100, .indice = 3});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        define("TC_VALOR", 5.2);
        d.dbTcValorExit();
        ASSERT_EQ(linhas().RecordCount(), 1);
        EXPECT_DOUBLE_EQ(linhas().FieldByName(u"VALOR_BRUTO"_s).AsFloat(), 520);
        EXPECT_DOUBLE_EQ(linhas().FieldByName(u"VALOR_LIQUIDO"_s).AsFloat(), 520);
        EXPECT_DOUBLE_EQ(linhas().FieldByName(u"VALOR_COTACAO"_s).AsFloat(), 5.2);
        EXPECT_EQ(d.Label9->text(), u"520,00"_s);
        EXPECT_EQ(d.lblLiquidoValor->text(), u"520,00"_s);
        EXPECT_DOUBLE_EQ(scalar(u"SELECT VALOR_LIQUIDO FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s).toDouble(), 520);
        d.B_CancelaClick();
    }));
}

// The rate recompute works out each line from its own title and the total sums every line (the
// current row's amounts used to be applied to all lines, and only recomputed lines were summed).
TEST_F(BaixaDialogo, CambioRecalculaCadaLinhaPeloSeuTitulo)
{
    titulo({.chave = 1, .valor = 100, .indice = 3});
    titulo({.chave = 2, .valor = 200, .indice = 3});
    abreComTitulos();
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        define("TC_VALOR", 5.2);
        d.dbTcValorExit();
        ASSERT_EQ(linhas().RecordCount(), 2);
        std::map<qint64, double> liquido;
        for (linhas().First(); !linhas().Eof(); linhas().Next())
            liquido[linhas().FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger()] =
                linhas().FieldByName(u"VALOR_LIQUIDO"_s).AsFloat();
        EXPECT_EQ(liquido, (std::map<qint64, double>{{1, 520}, {2, 1040}}));
        EXPECT_EQ(d.Label9->text(), u"1.560,00"_s);
        EXPECT_EQ(d.lblLiquidoValor->text(), u"1.560,00"_s);
        d.B_CancelaClick();
    }));
}

// Every line must name the accounts of its additions and discounts before the confirmation; the first
// line lacking one becomes the current line (only the last line used to be checked).
TEST_F(BaixaDialogo, OkConfereAContaDeCadaLinha)
{
    titulo({.chave = 1, .valor = 1000});
    titulo({.chave = 2, .valor = 500});
    abreComTitulos();
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preencheCabecalho(d);
        Query& l = linhas();
        l.First();
        const qint64 primeira = l.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger();
        l.Edit();
        l.FieldByName(u"ACRESCIMO1"_s).setAsFloat(10);
        l.FieldByName(u"CONTA_ACRESCIMO1"_s).Clear();
        l.Post();
        l.Last();
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(),
                  u"Falta digitar Conta Acréscimo 1 !\rVerifique os Parâmetros Financeiro da Empresa (1), na aba \"Liquidação Título\", "
                  "ou clique em Modifica e informe a Conta."_s);
        EXPECT_EQ(l.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger(), primeira);
        EXPECT_TRUE(d.isVisible());
        d.B_CancelaClick();
    }));
    EXPECT_EQ(transacoes(), 0);
}

// A line paying more than the title's open value (after an earlier payment) is refused with the balance.
TEST_F(BaixaDialogo, BrutoAcimaDoAbertoRecusado)
{
    titulo({.chave = 1, .valor = 1000});
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, :D, 300, 300)"_s,
         {{u"D"_s, kQuarta.addDays(-2)}});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preencheCabecalho(d);
        EXPECT_DOUBLE_EQ(linhas().FieldByName(u"VALOR_BRUTO"_s).AsFloat(), 700);
        linhas().Edit();
        linhas().FieldByName(u"VALOR_BRUTO"_s).setAsFloat(800);
        linhas().Post();
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(),
                  u"O Valor da Baixa do Título T1 ultrapassa o Valor Aberto! O Saldo disponível é R$ 700,00"_s);
        d.B_CancelaClick();
    }));
}

} // namespace

namespace {

// A failure while posting leaves nothing of the header written (it used to be written before the
// transaction and survive the rollback); the dialog stays open with the header in edit as typed.
TEST_F(BaixaDialogo, FalhaNaBaixaNaoGravaOCabecalho)
{
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    exec(u"CREATE TRIGGER FALHA_POSTADA BEFORE INSERT ON \"KORVA_FIN.TRANSACAO_TITULO_PAGAR\" "
         "BEGIN SELECT RAISE(ABORT, 'Falha simulada na linha'); END"_s);
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preencheCabecalho(d);
        define("DOCUMENTO", u"DOC-9"_s);
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        const ScriptedDialogs::Shown& aviso = dialogs->shown().last();
        EXPECT_EQ(aviso.caption, u".:: Advertência ::."_s);
        EXPECT_EQ(aviso.kind, DialogKind::Error);
        EXPECT_TRUE(aviso.text.contains(u"Falha simulada na linha"_s)) << aviso.text.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(cabecalho().State(), dsEdit);
        EXPECT_EQ(cabecalho().FieldByName(u"DOCUMENTO"_s).AsString(), u"DOC-9"_s);
        EXPECT_EQ(cabecalho().FieldByName(u"NUMERO_CONTA"_s).AsString(), u"1234"_s);
        const QList<QVariantList> gravado = rows(u"SELECT DOCUMENTO, SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s);
        ASSERT_EQ(gravado.size(), 1);
        EXPECT_TRUE(gravado[0][0].isNull());
        EXPECT_TRUE(gravado[0][1].isNull());
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR"_s).toInt(), 0);
        d.B_CancelaClick();
    }));
    EXPECT_EQ(transacoes(), 0);
}

} // namespace

namespace {

// "Exclui" removes the current line after its question; "Total" and "Líquido" follow the lines left.
TEST_F(BaixaDialogo, ExcluiLinhaRecalculaTotais)
{
    titulo({.chave = 1, .valor = 1000});
    titulo({.chave = 2, .valor = 234.5});
    abreComTitulos();
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_EQ(d.Label9->text(), u"1.234,50"_s);
        ASSERT_TRUE(linhas().Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 1));
        dialogs->queue(DialogButton::Yes);
        d.b_excluiClick();
        EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja excluir registro?"_s);
        EXPECT_EQ(linhasTemporarias(), 1);
        EXPECT_EQ(d.Label9->text(), u"234,50"_s);
        EXPECT_EQ(d.lblLiquidoValor->text(), u"234,50"_s);
        EXPECT_DOUBLE_EQ(d.liquido, 234.5);
        d.B_CancelaClick();
    }));
    EXPECT_EQ(linhasTemporarias(), 0);
}

} // namespace
