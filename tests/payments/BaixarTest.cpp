// "&Baixar" of the payment window: its refusals in the order it checks them, the company of the
// provisional transaction, the titles of a key list, and the total handed to the write-off dialog.
#include "tests/payments/BaixaPagamentoTest.h"

#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"

#include <QLabel>

namespace {

struct Recusa
{
    const char* nome;
    /// Prepares the case on the open window, titles listed; the title 1 is marked unless marca is 0.
    void (*prepara)(BaixaPagamentoTest& t, TF_Pagamento_Titulo_Novo& j);
    const char* tipo;
    int marca;
    const char* mensagem;
};

void PrintTo(const Recusa& r, std::ostream* os)
{
    *os << r.nome;
}

class BaixarRecusa : public BaixaPagamentoTest, public ::testing::WithParamInterface<Recusa>
{
public:
    using BaixaPagamentoTest::exec;
};

const char* const kMoedaConta = "Não pode ser utilizada para pagamento a moeda cadastrada na \r    Conta: 9012-Conta euro\r"
                                "    Banco: 341-Banco Itaú\r  Agência: 1500-Centro\rUtilizar a(s) moeda(s) \r1-Real\r2-Dólar\r";

void nada(BaixaPagamentoTest&, TF_Pagamento_Titulo_Novo&) {}

// Listed in the order "&Baixar" checks them; each later case would also pass the earlier checks.
const Recusa kRecusas[] = {
    {"Pendente",
     [](BaixaPagamentoTest& t, TF_Pagamento_Titulo_Novo& j) {
         static_cast<BaixarRecusa&>(t).exec(
             u"INSERT INTO KORVA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, SITUACAO) VALUES (1, 1, 'P')"_s);
         j.Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 1);
     },
     "5", 1, "Atenção! Operação não permitida! Este título possui uma baixa por cancelamento pendente de aprovação."},
    {"TipoVazio", &nada, "", 1, "Tipo baixa inválido !"},
    {"TipoDeOutraEspecie", &nada, "6", 1, "Tipo baixa inválido !"},
    {"MoedaDaContaPadrao",
     [](BaixaPagamentoTest& t, TF_Pagamento_Titulo_Novo&) {
         static_cast<BaixarRecusa&>(t).exec(
             u"INSERT INTO KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT (CODIGO_TIPO_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE) "
             "VALUES (5, NULL, 3)"_s);
     },
     "5", 1, kMoedaConta},
    {"SemParametros",
     [](BaixaPagamentoTest& t, TF_Pagamento_Titulo_Novo&) {
         static_cast<BaixarRecusa&>(t).exec(u"DELETE FROM KORVA_FIN.PARAMETROS"_s);
     },
     "5", 1, "Atenção! É preciso configurar a tabela de parâmetros financeiros!"},
    {"PagamentoAntecipado", &nada, "5", 2,
     "Operação não permitida! O Título T2 não está liberado para pagamento antecipado ou a ocorrência de liberação não está aprovada!"},
    {"NenhumMarcado", &nada, "5", 0, "Não foi selecionado Títulos para realizar a baixa."},
    {"SemBancoPortador",
     [](BaixaPagamentoTest& t, TF_Pagamento_Titulo_Novo&) {
         static_cast<BaixarRecusa&>(t).exec(u"UPDATE KORVA.CONFIG_KORVA SET OBRIGATORIO_BANCO_PAGAR = 1"_s);
     },
     "5", 1, "Título T1, não possui banco portador, processamento cancelado !"},
};

// Each refusal shows its text and ends; one after the transaction was created cancels it, so no
// transaction or line is left behind (they used to stay).
TEST_P(BaixarRecusa, MostraATextoENadaFica)
{
    const Recusa& c = GetParam();
    titulo({.chave = 1, .valor = 1000});
    titulo({.chave = 2, .vencimento = kQuarta.addDays(5), .valor = 234.5});
    TF_Pagamento_Titulo_Novo& j = abreComTitulos(QString::fromUtf8(c.tipo));
    if (c.marca)
        marca({c.marca});
    c.prepara(*this, j);
    refuseModal();
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { j.SpeedButton3Click(); }));
    ASSERT_FALSE(dialogs->shownTexts().isEmpty());
    EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(dialogs->shownTexts().size(), 1);
    EXPECT_EQ(transacoes(), 0);
    EXPECT_EQ(linhasTemporarias(), 0);
}

INSTANTIATE_TEST_SUITE_P(EmOrdem, BaixarRecusa, ::testing::ValuesIn(kRecusas),
                         [](const ::testing::TestParamInfo<Recusa>& i) { return std::string(i.param.nome); });

class Baixar : public BaixaPagamentoTest
{
};

// With "<Todas>" in the company list the transaction belongs to the local company.
TEST_F(Baixar, TodasUsaAEmpresaLocal)
{
    titulo({.chave = 1, .valor = 1000});
    TF_Pagamento_Titulo_Novo& j = abreComTitulos();
    ASSERT_EQ(j.EmpresaEscolhida(), 0);
    marca({1});
    QList<QVariantList> transacao;
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        transacao = rows(u"SELECT CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s);
        d.B_CancelaClick();
    }));
    ASSERT_EQ(transacao.size(), 1);
    EXPECT_EQ(transacao[0][0].toInt(), 1);
    EXPECT_EQ(transacao[0][1].toInt(), 1);
}

// Under "Chave" every listed title is paid, marked or not; the dialog's total is their net sum, and
// "&Cancela" removes the transaction with its lines; the list comes back empty (the keys are spent).
TEST_F(Baixar, ChaveLevaTodosOsTitulosComOTotal)
{
    titulo({.chave = 1, .valor = 1000});
    titulo({.chave = 2, .valor = 234.5, .fornecedor = 20});
    titulo({.chave = 3, .valor = 50});
    abre();
    janela->DateEdit3->setDate(kQuarta);
    janela->Edit2->setText(u"5"_s);
    chave(1);
    chave(2);
    ASSERT_EQ(listados(), (std::set<qint64>{1, 2}));
    int linhas = 0;
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        linhas = linhasTemporarias();
        EXPECT_EQ(janela->Q_Pagamento_Titulo->RecordCount(), 2);
        EXPECT_EQ(d.Label9->text(), u"1.234,50"_s);
        EXPECT_DOUBLE_EQ(d.total, 1234.5);
        EXPECT_EQ(d.lblLiquidoValor->text(), u"1.234,50"_s);
        EXPECT_EQ(d.lblTotalCompValor->text(), u"0,00"_s);
        // Payee: the last title processed.
        EXPECT_EQ(janela->Q_TransacaoPag->FieldByName(u"NOMINAL"_s).AsString(), u"Fornecedor B"_s);
        d.B_CancelaClick();
    }));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(transacoes(), 0);
    EXPECT_EQ(linhasTemporarias(), 0);
    EXPECT_TRUE(listados().empty());
}

} // namespace
