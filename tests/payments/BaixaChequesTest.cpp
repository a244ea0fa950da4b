// The payer's own cheques in the write-off dialog: the split into cheques of one value, the check of
// their total before posting, the posting with a movement per cheque, the printing after the commit,
// and the cheque reader choosing the paying account.
#include "tests/payments/BaixaPagamentoTest.h"

#include "framework/shell/Workstation.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using Linhas = QList<QVariantList>;

class BaixaCheques : public BaixaPagamentoTest
{
protected:
    void SetUp() override
    {
        BaixaPagamentoTest::SetUp();
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET LIQUIDA_VARIOS_CHEQUES = 1"_s);
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("KORVA_ESTACAO_INI");
        BaixaPagamentoTest::TearDown();
    }

    Query& cabecalho() { return *janela->Q_TransacaoPag; }
    void define(const char* campo, const QVariant& valor)
    {
        if (cabecalho().State() != dsEdit)
            cabecalho().Edit();
        cabecalho().FieldByName(QLatin1String(campo)).setValue(valor);
    }
    /// Account 1234, the cheque history and this document, as a clerk fills them.
    void preenche(TF_Pagamento_Titulo_Novo_Baixa& d, const QString& documento)
    {
        define("NUMERO_CONTA", u"1234"_s);
        EXPECT_TRUE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
        define("CODIGO_HISTORICO_BANCARIO", 10);
        EXPECT_TRUE(tenta([&] { d.dbHistBancExit(d.dbHistBanc); }));
        define("DOCUMENTO", documento);
    }
    /// The only line's amount changed as "Modifica" would, and the totals refreshed.
    void totalDe(TF_Pagamento_Titulo_Novo_Baixa& d, double valor)
    {
        Query& l = *janela->Q_Pagamento_Titulo;
        l.First();
        l.Edit();
        l.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(valor);
        l.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(valor);
        l.Post();
        l.ApplyUpdates();
        l.CommitUpdates();
        d.AtualizaTotais();
    }
    /// "Valor Cheque" typed and left; false when refused.
    bool valorCheque(TF_Pagamento_Titulo_Novo_Baixa& d, const QString& texto)
    {
        d.EdtValor->setText(texto);
        return tenta([&] { d.EdtValorExit(); });
    }
    Linhas chequesGravados()
    {
        return rows(u"SELECT ID_TEMP_PAG_CHEQUES, VALOR, DOCUMENTO, NOMINAL FROM KORVA_FIN.TEMP_PAG_CHEQUES ORDER BY 1"_s);
    }
    int conta(const QString& tabela) { return scalar(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }

    /// The workstation prints on this printer kind; its port name stands for a file of the test's folder.
    void impressora(const QString& marca, const QString& porta, const QString& arquivo)
    {
        QSettings(pasta.filePath(u"estacao.ini"_s), QSettings::IniFormat).setValue(u"portas/"_s + porta, pasta.filePath(arquivo));
        exec(u"INSERT INTO KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE (ESTACAO_TRABALHO, MARCA_IMPRESSORA, PORTA_IMPRESSAO) "
             "VALUES (:E, :M, :P)"_s,
             {{u"E"_s, NomeEstacao()}, {u"M"_s, marca}, {u"P"_s, porta}});
        exec(u"UPDATE KORVA_FIN.TIPO_BAIXA SET IMPRIME_CHEQUE_AVULSO = 1 WHERE CODIGO_TIPO_BAIXA = 5"_s);
    }
    QByteArray lido(const QString& arquivo) const
    {
        QFile f(pasta.filePath(arquivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    /// Titles of 1.000,00 and 800,00 paid by cheques of 700,00 from document 500: keys 3, 2 and 1
    /// carry 500, 501 and 502, key 1 the 400,00 left. Both lines straddle two cheques.
    void tresCheques(TF_Pagamento_Titulo_Novo_Baixa& d, const QString& documento = u"500"_s)
    {
        preenche(d, documento);
        ASSERT_TRUE(valorCheque(d, u"700"_s));
        ASSERT_FALSE(d.grpCheques->isHidden());
        ASSERT_EQ(d.lblQtdCheques->text(), u"3"_s);
    }

    QTemporaryDir pasta;
};

struct Rateio
{
    const char* nome;
    double total;
    QString documento;
    QString valor;
    Linhas cheques; // key, value, document, payee; empty: the group stays hidden
    QString quantidade;
};

void PrintTo(const Rateio& r, std::ostream* os)
{
    *os << r.nome;
}

class RateioCheques : public BaixaCheques, public ::testing::WithParamInterface<Rateio>
{
};

const QString kNominal = u"Fornecedor A"_s;

const Rateio kRateios[] = {
    {"MilPorTrezentos", 1000, u"123"_s, u"300,00"_s,
     Linhas{{1, 100.0, u"126"_s, kNominal}, {2, 300.0, u"125"_s, kNominal}, {3, 300.0, u"124"_s, kNominal},
            {4, 300.0, u"123"_s, kNominal}},
     u"4"_s},
    {"NovecentosPorTrezentos", 900, u"123"_s, u"300"_s,
     Linhas{{1, 300.0, u"125"_s, kNominal}, {2, 300.0, u"124"_s, kNominal}, {3, 300.0, u"123"_s, kNominal}}, u"3"_s},
    {"CentavosQueSobram", 100.10, u"CH-1"_s, u"33,37"_s,
     Linhas{{1, 33.36, u"CH-1"_s, kNominal}, {2, 33.37, u"CH-1"_s, kNominal}, {3, 33.37, u"CH-1"_s, kNominal}}, u"3"_s},
    {"DocumentoZero", 500, u"0"_s, u"250"_s, Linhas{{1, 250.0, u"0"_s, kNominal}, {2, 250.0, u"0"_s, kNominal}}, u"2"_s},
    {"ValorIgualAoTotal", 1000, u"123"_s, u"1.000,00"_s, Linhas{}, u"1"_s},
};

// "Valor Cheque" left: the cheques of that value in whole cents, the last key holding the first
// document; a value equal to the total is one cheque, the header's, and writes nothing.
TEST_P(RateioCheques, ValorChequeRateiaOTotal)
{
    const Rateio& r = GetParam();
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d, r.documento);
        totalDe(d, r.total);
        EXPECT_FALSE(d.pnlQtdeValorCheque->isHidden());
        EXPECT_TRUE(valorCheque(d, r.valor));
        EXPECT_EQ(chequesGravados(), r.cheques);
        EXPECT_EQ(d.grpCheques->isHidden(), r.cheques.isEmpty());
        EXPECT_EQ(d.lblQtdCheques->text(), r.quantidade);
        EXPECT_EQ(d.Q_Cheques->Active() ? d.Q_Cheques->RecordCount() : 0, r.cheques.size()) << "the grid shows every cheque";
        // The field shows the value formatted.
        EXPECT_EQ(d.EdtValor->text(), DisplayFormat::formatFloat(u"#,###,###,##0.00"_s, r.cheques.isEmpty() ? r.total
                                                                  : r.cheques.last()[1].toDouble()));
        d.B_CancelaClick();
    }));
}

INSTANTIATE_TEST_SUITE_P(Casos, RateioCheques, ::testing::ValuesIn(kRateios),
                         [](const ::testing::TestParamInfo<Rateio>& i) { return std::string(i.param.nome); });

// A value of 0 or less, or no number, has no count of cheques: refused, nothing rewritten. A value
// above the total is warned about and leaves the cheques as they were.
TEST_F(BaixaCheques, ValorChequeInvalidoOuMaiorQueOTotalNaoReescreve)
{
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d, u"123"_s);
        ASSERT_TRUE(valorCheque(d, u"300"_s));
        const Linhas antes = chequesGravados();
        ASSERT_EQ(antes.size(), 4);
        for (const QString& texto : {u"0"_s, u"0,00"_s, u"0,004"_s, u"-300"_s, u"abc"_s, QString()}) {
            SCOPED_TRACE(texto.toStdString());
            dialogs->queue(DialogButton::Ok);
            EXPECT_FALSE(valorCheque(d, texto));
            EXPECT_EQ(dialogs->shown().last().text, u"Atenção! Informe o valor do cheque!"_s);
            EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Warning);
            EXPECT_EQ(chequesGravados(), antes);
        }
        dialogs->queue(DialogButton::Ok);
        EXPECT_TRUE(valorCheque(d, u"1.500,00"_s));
        EXPECT_EQ(dialogs->shown().last().text, u"O valor do(s) cheque(s) é maior que o total do(s) título(s), favor verificar!"_s);
        EXPECT_EQ(chequesGravados(), antes);
        EXPECT_FALSE(d.grpCheques->isHidden());
        d.B_CancelaClick();
    }));
}

// The cheques must add up to the total to the cent: a grid edit that breaks the sum is refused with
// the sum and the total; a sum that prints differently as a double but is the same money passes (it
// was compared as text); a pre-dated split needs the due date on every row.
TEST_F(BaixaCheques, ValidaTotalChequesComparaAoCentavo)
{
    exec(u"UPDATE KORVA_FIN.ESPECIE_MOVIMENTO SET SOLICITA_VENCIMENTO = 1 WHERE CODIGO_ESPECIE_MOVIMENTO = 'CHE'"_s);
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d, u"123"_s);
        ASSERT_TRUE(valorCheque(d, u"300"_s));
        EXPECT_TRUE(d.ValidaTotalCheques());

        // The first row edited in the grid to 150,00: 1.050,00 against 1.000,00.
        Query& q = *d.Q_Cheques;
        q.First();
        q.Edit();
        q.FieldByName(u"VALOR"_s).setAsFloat(150);
        q.Post();
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(d.ValidaTotalCheques());
        EXPECT_EQ(dialogs->shown().last().text,
                  u"A somatória dos Cheques 1.050,00 deve ser igual ao valor total do Pagamento 1.000,00 . Por Favor verifique!"_s);
        EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Error);
        // An edit still pending is posted first.
        q.Edit();
        q.FieldByName(u"VALOR"_s).setAsFloat(100);
        EXPECT_TRUE(d.ValidaTotalCheques());

        // 100,10 as 2.502 cheques of 0,04 and one of 0,02: the sum reads 100.100000000004.
        totalDe(d, 100.10);
        exec(u"DELETE FROM KORVA_FIN.TEMP_PAG_CHEQUES"_s);
        for (int k = 1; k <= 2503; ++k)
            exec(u"INSERT INTO KORVA_FIN.TEMP_PAG_CHEQUES (ID_TEMP_PAG_CHEQUES, VALOR, DOCUMENTO) VALUES (:K, :V, '1')"_s,
                 {{u"K"_s, k}, {u"V"_s, k == 2503 ? 0.02 : 0.04}});
        const double soma = scalar(u"SELECT SUM(VALOR) FROM KORVA_FIN.TEMP_PAG_CHEQUES"_s).toDouble();
        ASSERT_NE(QString::number(soma, 'g', 15), QString::number(100.10, 'g', 15));
        EXPECT_TRUE(d.ValidaTotalCheques());

        // Pre-dated: a row without its due date is refused; the split with the date passes.
        totalDe(d, 1000);
        define("DATA_VENCIMENTO", QDate(2026, 4, 20));
        d.CbDtVencimento->setChecked(true);
        d.CbDtVencimentoClick();
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_PAG_CHEQUES WHERE DATA_VENCIMENTO IS NOT NULL"_s).toInt(), 4)
            << "checking the box rebuilds the split with the due date";
        EXPECT_TRUE(d.ValidaTotalCheques());
        exec(u"UPDATE KORVA_FIN.TEMP_PAG_CHEQUES SET DATA_VENCIMENTO = NULL WHERE ID_TEMP_PAG_CHEQUES = 2"_s);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(d.ValidaTotalCheques());
        EXPECT_EQ(dialogs->shown().last().text, u"Atenção! Data de vencimento do Cheque Pré não informada!"_s);
        d.B_CancelaClick();
    }));
}

// "&OK" with three cheques: a movement per cheque, each line split under the cheques it straddles,
// both titles paid; the cheques printed once each, in document order, after the commit.
TEST_F(BaixaCheques, OkComChequesGravaUmMovimentoPorChequeEImprimeCadaUm)
{
    impressora(u"SCHALTER"_s, u"COM1"_s, u"com1.prn"_s);
    titulo({.chave = 1, .valor = 1000});
    titulo({.chave = 2, .valor = 800});
    abreComTitulos();
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        tresCheques(d);
        dialogs->queue(DialogButton::Yes);  // Confirma baixa
        dialogs->queue(DialogButton::Yes);  // Deseja imprimir
        dialogs->queue(DialogButton::Ok);   // after 500
        dialogs->queue(DialogButton::Ok);   // after 501
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    EXPECT_EQ(rows(u"SELECT DOCUMENTO, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO"_s),
              (Linhas{{u"502"_s, 400.0}, {u"501"_s, 700.0}, {u"500"_s, 700.0}}));
    EXPECT_EQ(rows(u"SELECT l.SEQUENCIAL_TITULO_PAGAR, l.VALOR_LIQUIDO, m.DOCUMENTO FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR l, "
                   "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA e, KORVA_FIN.MOVIMENTO_BANCARIO m "
                   "WHERE l.ID_TRANSACAO_TITULO_PAGAR_ORIG IS NOT NULL AND e.ID_TRANSACAO_TITULO_PAGAR = l.ID_TRANSACAO_TITULO_PAGAR "
                   "AND m.SEQUENCIAL_MOVIMENTO_BANCARIO = e.SEQUENCIAL_MOVIMENTO_BANCARIO ORDER BY l.ID_TRANSACAO_TITULO_PAGAR"_s),
              (Linhas{{1, 400.0, u"502"_s}, {1, 600.0, u"501"_s}, {2, 100.0, u"501"_s}, {2, 700.0, u"500"_s}}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 2);
    EXPECT_EQ(conta(u"KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s), 0) << "the working data goes with the posting";
    const QStringList texto = dialogs->shownTexts();
    EXPECT_EQ(texto.mid(texto.size() - 3),
              (QStringList{u"Deseja imprimir o Cheque?"_s,
                           u"Cheque n°500 impresso!\rPressione \"OK\" para imprimir o próximo ou \"Cancelar\" para interromper a impressão."_s,
                           u"Cheque n°501 impresso!\rPressione \"OK\" para imprimir o próximo ou \"Cancelar\" para interromper a impressão."_s}));
    QList<QByteArray> valores;
    for (const QByteArray& linha : lido(u"com1.prn"_s).split('\n'))
        if (linha.startsWith("cmdsSendValor"))
            valores << linha.trimmed();
    EXPECT_EQ(valores, (QList<QByteArray>{"cmdsSendValor\t00000000070000", "cmdsSendValor\t00000000070000",
                                          "cmdsSendValor\t00000000040000"}));
}

struct Impressao
{
    const char* nome;
    QString porta;      // file of the "TSP" port
    QString documento;  // of the header: the cheques' numbers
    QList<DialogButton> respostas; // after "Deseja imprimir o Cheque?"
    int chequesAvisados; // "Cheque n° ... impresso!" messages
    QByteArray ultimo;   // the end of the last cheque on the port; empty: none printed
    QString aviso;       // shown with ".:: Advertência ::."; empty: none
};

void PrintTo(const Impressao& i, std::ostream* os)
{
    *os << i.nome;
}

class ImpressaoAposABaixa : public BaixaCheques, public ::testing::WithParamInterface<Impressao>
{
};

const Impressao kImpressoes[] = {
    {"CancelarInterrompe", u"lpt1.prn"_s, u"500"_s, {DialogButton::Cancel}, 1, "\x1bv70000$", QString()},
    {"FalhaDaImpressora", u"sem/pasta/lpt1.prn"_s, u"500"_s, {DialogButton::Ok}, 0, QByteArray(), u"lpt1.prn"_s},
    // A number that is no number used to fail the movements' query: nothing printed.
    {"DocumentoNaoNumerico", u"lpt1.prn"_s, u"CH-1"_s, {DialogButton::Ok, DialogButton::Ok}, 2, "\x1bv70000$", QString()},
};

// Cancel after the first cheque stops the printing, a printer that fails is reported, cheques
// numbered "CH-1" print all the same: either way the payment stands (the cheques used to print
// inside the posting's transaction, so a printer error rolled back the payment they pay).
TEST_P(ImpressaoAposABaixa, APagamentoFicaGravado)
{
    const Impressao& c = GetParam();
    impressora(u"TSP"_s, u"LPT1"_s, c.porta);
    exec(u"UPDATE KORVA_FIN.BANCO SET DIGITO_IMPRESSORA_CHEQUE = 41 WHERE CODIGO_BANCO = 341"_s);
    titulo({.chave = 1, .valor = 1000});
    titulo({.chave = 2, .valor = 800});
    abreComTitulos();
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        tresCheques(d, c.documento);
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Yes);
        for (DialogButton r : c.respostas)
            dialogs->queue(r);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(conta(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 3);
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 4);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 2);
    int avisados = 0;
    for (const QString& t : dialogs->shownTexts())
        avisados += t.startsWith(u"Cheque n°"_s + c.documento + u" impresso!"_s) ? 1 : 0;
    EXPECT_EQ(avisados, c.chequesAvisados);
    if (!c.ultimo.isEmpty()) {
        EXPECT_TRUE(lido(c.porta).endsWith(c.ultimo)) << lido(c.porta).toStdString();
    }
    const ScriptedDialogs::Shown& ultimo = dialogs->shown().last();
    if (c.aviso.isEmpty()) {
        EXPECT_NE(ultimo.caption, u".:: Advertência ::."_s) << ultimo.text.toStdString();
    } else {
        EXPECT_EQ(ultimo.caption, u".:: Advertência ::."_s);
        EXPECT_TRUE(ultimo.text.contains(c.aviso)) << ultimo.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ImpressaoAposABaixa, ::testing::ValuesIn(kImpressoes),
                         [](const ::testing::TestParamInfo<Impressao>& i) { return std::string(i.param.nome); });

// "Liquidação Fracionada" marked: the company's limit goes with the header and the posting turns the
// one cheque of 1.000,00 into cheques of at most 300,00, numbered on from its document.
TEST_F(BaixaCheques, LiquidacaoFracionadaDivideOChequeNoLimite)
{
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET VALOR_LIMITE_COBRANCA = 300"_s);
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d, u"123"_s);
        ASSERT_FALSE(d.gbLiqChequeFracionada->isHidden());
        d.cbLiqChequeFracionada->setChecked(true);
        d.cbLiqChequeFracionadaClick();
        EXPECT_EQ(cabecalho().FieldByName(u"VALOR_LIMITE_COBRANCA"_s).AsFloat(), 300);
        EXPECT_TRUE(d.grpCheques->isHidden());
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    EXPECT_EQ(rows(u"SELECT DOCUMENTO, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO"_s),
              (Linhas{{u"123"_s, 300.0}, {u"124"_s, 300.0}, {u"125"_s, 300.0}, {u"126"_s, 100.0}}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 1);
}

// Declining the confirmation or pressing "&Cancela" with several cheques removes the session's
// cheques with the provisional transaction.
TEST_F(BaixaCheques, RecusaECancelaLimpamOsCheques)
{
    for (const bool recusa : {true, false}) {
        SCOPED_TRACE(recusa ? "Não" : "&Cancela");
        exec(u"DELETE FROM KORVA_FIN.TITULO_PAGAR"_s);
        titulo({.chave = 1, .valor = 1000});
        abreComTitulos();
        marca({1});
        ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
            preenche(d, u"123"_s);
            ASSERT_TRUE(valorCheque(d, u"300"_s));
            ASSERT_EQ(conta(u"KORVA_FIN.TEMP_PAG_CHEQUES"_s), 4);
            if (recusa) {
                dialogs->queue(DialogButton::No);
                EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
            } else {
                d.B_CancelaClick();
            }
        }));
        EXPECT_EQ(conta(u"KORVA_FIN.TEMP_PAG_CHEQUES"_s), 0);
        EXPECT_EQ(transacoes(), 0);
        EXPECT_EQ(conta(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 0);
    }
}

// With the reader in use its buttons and lamp show; a CMC-7 line typed in "CodBar &Manual" makes the
// account of its bank and agency the paying one, as if typed.
TEST_F(BaixaCheques, CodBarManualEscolheAConta)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = 1"_s);
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_FALSE(d.B_Porta->isHidden());
        EXPECT_FALSE(d.b_CodBarManual->isHidden());
        EXPECT_FALSE(d.ComLed1->isHidden());
        EXPECT_EQ(d.ComLed1->toolTip(), u"Leitor Desativado"_s);
        EXPECT_TRUE(cabecalho().FieldByName(u"NUMERO_CONTA"_s).AsString().isEmpty());
        dialogs->queueInput(u"34115009<0180001235>600000123455"_s);
        d.b_CodBarManual->Click();
        EXPECT_EQ(cabecalho().FieldByName(u"NUMERO_CONTA"_s).AsString(), u"1234"_s);
        EXPECT_EQ(cabecalho().FieldByName(u"NOME_CONTA_CORRENTE"_s).AsString(), u"Movimento"_s);
        EXPECT_EQ(d.Label16->text(), u"341"_s);
        EXPECT_EQ(d.Label17->text(), u"1500"_s);
        // A bank and agency without an account.
        dialogs->queueInput(u"00199995<0180001235>600000123455"_s);
        dialogs->queue(DialogButton::Ok);
        d.b_CodBarManual->Click();
        EXPECT_EQ(dialogs->shown().last().text, u"Conta Corrente não encontrada."_s);
        EXPECT_EQ(cabecalho().FieldByName(u"NUMERO_CONTA"_s).AsString(), u"1234"_s);
        d.B_CancelaClick();
    }));
    // Without the reader the three stay hidden.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = 0"_s);
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_TRUE(d.B_Porta->isHidden());
        EXPECT_TRUE(d.b_CodBarManual->isHidden());
        EXPECT_TRUE(d.ComLed1->isHidden());
        d.B_CancelaClick();
    }));
}

} // namespace
