// Payment receipts of payable titles: the register's receipt button, the date dialog, the six
// layouts as printed (their text rendering) and the receipt a payment prints right after it is made.
#include "tests/payables/TituloPagarTest.h"

#include "framework/reports/TF_Preview.h"
#include "framework/routines/ClausulaIn.h"
#include "payables/ReciboPagamento.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"
#include "platform/core/Clock.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QTableView>

#include <optional>

namespace {

using Paginas = QList<QStringList>;

const QDate kOntem = kHoje.addDays(-1);
const QDate kAnteontem = kHoje.addDays(-2);

class ReciboPagamentoTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        exec(u"UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Campo Grande', UF = 'MS', CEP = '79000000', ENDERECO = 'Rua A', "
             "NUMERO = '10', CGC = '12345678000195', TIPO_PESSOA = 'J', INSCRICAO_ESTADUAL = '283000000', "
             "FAX = '6733334444' WHERE CODIGO_EMPRESA = 1"_s);
        exec(u"UPDATE KORVA_MAT.FORNECEDOR SET CGC = '11222333000181', TIPO_PESSOA = 'J', CIDADE = 'Dourados', UF = 'MS', "
             "ENDERECO = 'Av B', NUMERO = '5', CODIGO_BANCO = 1, CODIGO_AGENCIA = 1234, DIGITO_AGENCIA = '5', "
             "CONTA_CORRENTE_FORNECEDOR = 9876, DIGITO_CONTA_CORRENTE = '0', TELEFONE = '6799990000' "
             "WHERE CODIGO_FORNECEDOR = 10"_s);
        exec(u"UPDATE KORVA_MAT.FORNECEDOR SET CGC = '12345678909', TIPO_PESSOA = 'F', CIDADE = 'Bonito', UF = 'MS' "
             "WHERE CODIGO_FORNECEDOR = 20"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES "
             "(1, 'Pagamento', 'B', 1), (29, 'Débito em Conta', 'B', 1), (8, 'Compensação', 'V', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú')"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_AGENCIA, "
             "NUMERO_CONTA) VALUES (1, 341, 100, '12345')"_s);
        recibo = F_Titulo_Pagar_DataPagamento;
        ASSERT_NE(recibo, nullptr);
    }

    void tituloDe(int chave, int fornecedor, double valor, const QDate& baixa = {})
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, "
             "DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO) "
             "VALUES (:K, 1, 1, :N, :F, 3, 1, :EM, :V, :V, :VAL, :B, 'D', 'N', 'MARIA')"_s,
             {{u"K"_s, chave}, {u"N"_s, u"T%1"_s.arg(chave)}, {u"F"_s, fornecedor}, {u"EM"_s, kHoje.addDays(-30)},
              {u"V"_s, kHoje.addDays(10)}, {u"VAL"_s, valor}, {u"B"_s, baixa.isValid() ? QVariant(baixa) : QVariant()}});
    }

    /// A bank payment of the title; returns its bank movement.
    int paga(int titulo, const QDate& data, double valor, int tipo = 1, const QString& obs = {})
    {
        const int movimento = ++m_movimentos;
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
             "DATA, VALOR, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (:M, 1, :D, :V, 'CHQ', :DOC)"_s,
             {{u"M"_s, movimento}, {u"D"_s, data}, {u"V"_s, valor}, {u"DOC"_s, u"D%1"_s.arg(movimento)}});
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, OBSERVACAO) "
             "VALUES (:M, :T, :TB, :D, :V, :V, 1, :O)"_s,
             {{u"M"_s, movimento}, {u"T"_s, titulo}, {u"TB"_s, tipo}, {u"D"_s, data}, {u"V"_s, valor},
              {u"O"_s, obs.isEmpty() ? QVariant() : QVariant(obs)}});
        return movimento;
    }

    void layout(const QString& valor)
    {
        exec(u"UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = :L"_s, {{u"L"_s, valor}});
    }

    /// Every title in the grid, the given ones selected and atual current.
    void seleciona(const QList<int>& chaves, int atual)
    {
        if (!Q->Active())
            registro->FormShow();
        for (QCheckBox* c : {registro->CheckBox1, registro->CheckBox2, registro->CheckBox3})
            c->setChecked(true);
        registro->CheckBox4->setChecked(false);
        registro->B_PesquisaClick();
        registro->DBGrid1->clearSelection();
        QItemSelectionModel* selecao = registro->DBGrid1->View()->selectionModel();
        for (int chave : chaves) {
            ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave));
            selecao->select(registro->DBGrid1->model()->index(Q->RecNo() - 1, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, atual));
    }

    /// The pages of the receipt acao previews, as printed; with data, the date dialog comes first and
    /// is answered with that date and OK.
    Paginas visualizado(const std::function<void()>& acao, std::optional<QDate> data = std::nullopt)
    {
        Paginas paginas;
        const auto preview = [&](QWidget* janela) {
            auto* p = qobject_cast<TF_Preview*>(janela);
            if (!p) {
                ADD_FAILURE() << "not the preview: " << janela->windowTitle().toStdString();
                janela->close();
                return;
            }
            const ReportDocument documento = p->Relatorio->Prepare();
            for (int i = 0; i < documento.pageCount(); ++i)
                paginas << documento.pageTexts(i);
            p->B_Sair->Click();
        };
        if (data) {
            whenModal([&](QWidget* janela) {
                EXPECT_EQ(janela, recibo.data());
                recibo->data_pagamento->setDate(*data);
                whenModal(preview);
                recibo->B_OK->click();
            });
        } else {
            whenModal(preview);
        }
        acao();
        EXPECT_TRUE(modalActionsDone());
        return paginas;
    }

    Paginas doRegistro(const QString& valor, const QList<int>& chaves, int atual, std::optional<QDate> data = {})
    {
        layout(valor);
        seleciona(chaves, atual);
        return visualizado([&] { registro->B_Recibo->click(); }, data);
    }

    static QString junta(const QStringList& textos) { return textos.join(u" | "_s); }
    static int conta(const QStringList& textos, const QString& texto)
    {
        return static_cast<int>(std::count_if(textos.begin(), textos.end(),
                                              [&](const QString& t) { return t.contains(texto); }));
    }

    QPointer<TF_Titulo_Pagar_DataPagamento> recibo;
    int m_movimentos = 500;
};

// Two payees in layout B: a page each, each with its own amount received and its own words; with the
// list flag "N" a payee's open and settled titles are a receipt each, for what each was paid.
TEST_F(ReciboPagamentoTest, LayoutBOneReceiptPerPayee)
{
    tituloDe(1, 10, 1000, kOntem);
    tituloDe(2, 10, 500);
    tituloDe(3, 20, 300, kOntem);
    paga(1, kOntem, 1000);
    paga(2, kOntem, 200);
    paga(3, kOntem, 300);

    const Paginas paginas = doRegistro(u"LAYOUT_B"_s, {1, 2, 3}, 1);
    // The settled and the open title of payee 10 are a row each: two receipts for it, then one for 20.
    ASSERT_EQ(paginas.size(), 3) << junta(paginas.value(0)).toStdString();
    const struct
    {
        const char* valor;
        const char* extenso;
    } doFornecedor10[] = {{"200,00", "(duzentos reais)"}, {"1.000,00", "(mil reais)"}};
    for (int i : {0, 1}) {
        const QStringList& p = paginas[i];
        SCOPED_TRACE(junta(p).toStdString());
        EXPECT_EQ(conta(p, QString::fromUtf8(doFornecedor10[i].extenso)), 2) << "words of what was paid, in both copies";
        EXPECT_EQ(p.count(QString::fromUtf8(doFornecedor10[i].valor)), 4) << "amount and amount received";
        EXPECT_EQ(conta(p, u"1.200,00"_s) + conta(p, u"1.500,00"_s), 0) << "neither the payee's total nor face values";
        EXPECT_EQ(conta(p, u"Fornecedor A"_s), 2);
        EXPECT_TRUE(p.contains(u"1ª Via"_s) && p.contains(u"2ª Via"_s));
        EXPECT_TRUE(p.contains(u"T1, T2"_s));
        EXPECT_TRUE(p.contains(u"11.222.333/0001-81"_s));
    }
    const QStringList& b = paginas[2];
    SCOPED_TRACE(junta(b).toStdString());
    EXPECT_EQ(conta(b, u"(trezentos reais)"_s), 2);
    EXPECT_EQ(conta(b, u"300,00"_s), 4) << "amount and amount received in both copies";
    EXPECT_EQ(conta(b, u"1.200,00"_s), 0);
    EXPECT_TRUE(b.contains(u"123.456.789-09"_s)) << "a natural person's CPF";
    for (const QString& texto :
         {u"  Recibo"_s, u"Valor Recebido"_s, u"R$"_s, u"Empresa"_s, u"Filial"_s, u"Rua A, 10"_s, u"Inscr. Est."_s,
          u"CNPJ"_s, u"Fone/Fax"_s, u"a importância líquida de R$"_s, u"referente ao pagamento do(s):"_s,
          u"Título(s):"_s, u"Emissão(ões):"_s, u"Assinatura"_s, u"Nome"_s, u"Endereço"_s, u"Cidade"_s, u"CPF/CNPJ:"_s,
          u"DECLARO, para os devidos fins de direito, ter recebido da firma Empresa 1"_s,
          u"Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a "
          "receber. "_s})
        EXPECT_TRUE(b.contains(texto)) << texto.toStdString();
    EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](const QString& t) { return t.startsWith(u"Campo Grande, "_s); }));
}

// The payment history of layouts C and D: the caption by the title's payments, the amount of the
// date's payments, four payment lines and four remarks at most in C, every line in D.
TEST_F(ReciboPagamentoTest, PaymentHistoryOfTheDate)
{
    tituloDe(1, 10, 1000, kOntem);   // paid twice, settled by the second payment
    paga(1, kAnteontem, 400);
    paga(1, kOntem, 600, 1, u"Saldo"_s);
    tituloDe(2, 20, 100, kOntem);    // paid once, settled
    paga(2, kOntem, 100);
    tituloDe(3, 20, 900);            // five payments on one day, still open
    for (int i = 0; i < 5; ++i)
        paga(3, kAnteontem, 100 + i, i == 4 ? 29 : 1, u"Obs %1"_s.arg(i));

    const struct
    {
        const char* nome;
        const char* layout;
        int titulo;
        QDate data;
        const char* referente;
        const char* valor;
        int linhas;
    } casos[] = {
        {"final", "LAYOUT_C", 1, kOntem, "referente ao pagamento final do(s):", "600,00", 1},
        {"parcial", "LAYOUT_C", 1, kAnteontem, "referente ao pagamento parcial do(s):", "400,00", 1},
        {"total", "LAYOUT_D", 2, kOntem, "referente ao pagamento total do(s):", "100,00", 1},
        {"cinco pagamentos em C", "LAYOUT_C", 3, kAnteontem, "referente ao pagamento parcial do(s):", "510,00", 4},
        {"cinco pagamentos em D", "LAYOUT_D", 3, kAnteontem, "referente ao pagamento parcial do(s):", "510,00", 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Paginas paginas = doRegistro(QLatin1String(c.layout), {c.titulo}, c.titulo, c.data);
        ASSERT_EQ(paginas.size(), 1);
        const QStringList& p = paginas[0];
        SCOPED_TRACE(junta(p).toStdString());
        const int copias = QLatin1String(c.layout) == QLatin1String("LAYOUT_C") ? 2 : 1;
        EXPECT_EQ(conta(p, QString::fromUtf8(c.referente)), copias);
        EXPECT_EQ(conta(p, u"Através das formas de pagamento:"_s), copias);
        EXPECT_GE(conta(p, QString::fromUtf8(c.valor)), 2 * copias) << "amount and amount received";
        const QString linhas = p.filter(u"do Banco 341 - Banco Itaú"_s).join(u"\n"_s);
        EXPECT_EQ(linhas.count(u"do Banco 341 - Banco Itaú"_s), c.linhas * copias) << linhas.toStdString();
    }

    // The five payments' lines: several on one day name their amounts; type 29 names the bank only.
    const Paginas d = doRegistro(u"LAYOUT_D"_s, {3}, 3, kAnteontem);
    const QString texto = junta(d.value(0));
    EXPECT_TRUE(texto.contains(u"Pagamento Nº D504 do Banco 341 - Banco Itaú no valor de R$ 100,00"_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Débito em Conta do Banco 341 - Banco Itaú no valor de R$ 104,00"_s));
    EXPECT_FALSE(texto.contains(u"Débito em Conta Nº"_s));
    EXPECT_FALSE(texto.contains(u"Observações:"_s)) << "D prints no remarks";

    const Paginas c = doRegistro(u"LAYOUT_C"_s, {3}, 3, kAnteontem);
    const QStringList& pc = c.value(0);
    EXPECT_EQ(conta(pc, u"Observações:"_s), 2);
    EXPECT_EQ(conta(pc, u"Obs 3"_s), 2);
    EXPECT_EQ(conta(pc, u"Obs 4"_s), 0) << "four remarks at most";
    EXPECT_EQ(conta(pc, u"Título No. T3: "_s), 2) << "the title once per copy, before its first remark";
}

// Layout F: the payment forms, the formatted company numbers, the closing sentence by settlement;
// layout E adds the due dates; layout A prints a receipt per title with its amounts.
TEST_F(ReciboPagamentoTest, LayoutsFEAndA)
{
    tituloDe(1, 10, 1000, kOntem);
    paga(1, kOntem, 1000);
    tituloDe(2, 20, 800);
    paga(2, kOntem, 300);

    const Paginas f = doRegistro(u"LAYOUT_F"_s, {1, 2}, 2);
    ASSERT_EQ(f.size(), 2);
    const QStringList& liquidado = f[0];
    const QStringList& aberto = f[1];
    SCOPED_TRACE(junta(aberto).toStdString());
    EXPECT_EQ(conta(aberto, u"Por ser verdade, firmo o presente recibo. "_s), 2);
    EXPECT_EQ(conta(aberto, u"quitação"_s), 0);
    EXPECT_EQ(conta(liquidado, u"irrevogável quitação"_s), 2) << junta(liquidado).toStdString();
    for (const QString& texto :
         {u"DECLARO, para os devidos fins de direito, ter recebido da empresa Empresa 1"_s, u"Data de Emissão:"_s,
          u"Observação:"_s, u"Através das formas de Pagamento:"_s, u"Inscrição Estadual"_s, u"12.345.678/0001-95"_s})
        EXPECT_EQ(conta(aberto, texto), 2) << texto.toStdString();
    EXPECT_EQ(conta(aberto, u"Documento: (CHQ) D"_s), 2);
    EXPECT_EQ(conta(aberto, u"Valor : 300,00"_s), 2);

    const Paginas e = doRegistro(u"LAYOUT_E"_s, {2}, 2);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(conta(e[0], u"Vencimento(s):"_s), 2);
    EXPECT_EQ(conta(e[0], kHoje.addDays(10).toString(u"dd/MM/yyyy"_s)), 2) << junta(e[0]).toStdString();

    const Paginas a = doRegistro(u"QUALQUER"_s, {1, 2}, 1);
    QStringList todos;
    for (const QStringList& p : a)
        todos << p;
    const QString textoA = junta(todos);
    EXPECT_EQ(textoA.count(u"R E C I B O"_s), 2) << textoA.toStdString();
    for (const QString& texto :
         {u"VALOR ....................."_s, u"ACRÉSCIMOS.........."_s, u"DESCONTOS..........."_s,
          u"LÍQUIDO..................."_s, u"Recebemos de EMPRESA 1"_s, u"A Importância de :"_s, u"(mil reais)"_s,
          u"(trezentos reais)"_s, u"Referente a:"_s, u"BANCO"_s, u"AGENCIA"_s, u"C/ CORRENTE"_s, u"1234-5"_s,
          u"9876-0"_s, u"CNPJ/CPF:"_s, u"FONE:"_s, u"CAMPO GRANDE, "_s})
        EXPECT_TRUE(textoA.contains(texto)) << texto.toStdString();
}

// A payee with a title settled by two payments (1.500,00: 600,00 and 900,00) and one paid in part
// (800,00, 300,00 paid): each receipt declares what its titles were paid, in figures and in words,
// and full discharge only when they are settled; never the face values nor the other receipt's money.
TEST_F(ReciboPagamentoTest, AReceiptDeclaresOnlyWhatWasPaid)
{
    tituloDe(1, 10, 1500, kOntem);
    paga(1, kAnteontem, 600);
    paga(1, kOntem, 900);
    tituloDe(2, 10, 800);
    paga(2, kOntem, 300);

    const QString quitacao = u"dando ampla, geral e irrevogável quitação"_s;
    const QString semQuitacao = u"Por ser verdade, firmo o presente recibo. "_s;
    struct Recibo
    {
        const char* valor;
        const char* extenso;
        bool quitado;
    };
    const Recibo aberto{"300,00", "(trezentos reais)", false};
    const Recibo liquidado{"1.500,00", "(mil e quinhentos reais)", true};
    const struct
    {
        const char* layout;
        std::optional<QDate> data;
        int copias;
        QList<Recibo> recibos;
    } casos[] = {
        {"LAYOUT_B", {}, 2, {aberto, liquidado}},
        {"LAYOUT_E", {}, 2, {aberto, liquidado}},
        {"LAYOUT_F", {}, 2, {aberto, liquidado}},
        // The payments of the date: the open title's and the settling one, each on its own receipt.
        {"LAYOUT_C", kOntem, 2, {aberto, {"900,00", "(novecentos reais)", true}}},
        // One receipt for the payee's payments of the date, one of its titles still open.
        {"LAYOUT_D", kOntem, 1, {{"1.200,00", "(mil e duzentos reais)", false}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        const Paginas paginas = doRegistro(QLatin1String(c.layout), {1, 2}, 2, c.data);
        ASSERT_EQ(paginas.size(), c.recibos.size());
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            const QStringList& p = paginas[i];
            const Recibo& r = c.recibos[i];
            SCOPED_TRACE(junta(p).toStdString());
            EXPECT_EQ(p.count(QString::fromUtf8(r.valor)), 2 * c.copias) << "amount and amount received";
            EXPECT_EQ(conta(p, QString::fromUtf8(r.extenso)), c.copias);
            EXPECT_EQ(conta(p, quitacao), r.quitado ? c.copias : 0);
            EXPECT_EQ(conta(p, semQuitacao), r.quitado ? 0 : c.copias);
            for (const QString& nunca : {u"2.300,00"_s, u"1.800,00"_s, u"dois mil"_s, u"oitocentos"_s})
                EXPECT_EQ(conta(p, nunca), 0) << nunca.toStdString();
        }
    }
}

// Layout A: the amount in words is the net amount paid, and the additions and discounts are those the
// payments carried. A title settled on time two days before its due date, whose due date has since
// passed, owes no fine nor late interest; its payment took a discount of 10,00.
TEST_F(ReciboPagamentoTest, LayoutAPrintsWhatThePaymentsCarried)
{
    tituloDe(2, 10, 800);
    paga(2, kOntem, 300);
    tituloDe(3, 20, 400, kHoje.addDays(-12));
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = :V, DATA_VENCIMENTO_ORIGINAL = :V, MULTA = 30, "
         "MORA_DIARIA = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 3"_s,
         {{u"V"_s, kHoje.addDays(-10)}});
    paga(3, kHoje.addDays(-12), 400);
    exec(u"UPDATE KORVA_FIN.PAGAMENTO_TITULO SET DESCONTO1 = 10, VALOR_LIQUIDO = 390 WHERE SEQUENCIAL_TITULO_PAGAR = 3"_s);

    const Paginas a = doRegistro(u"QUALQUER"_s, {2, 3}, 2);
    QStringList todos;
    for (const QStringList& p : a)
        todos << p;
    SCOPED_TRACE(junta(todos).toStdString());
    // The values of a receipt, each after its caption: the first receipt is T2's, the second T3's.
    const auto apos = [&](const QString& rotulo, int recibo) {
        int visto = -1;
        for (qsizetype i = 0; i + 1 < todos.size(); ++i)
            if (todos[i] == rotulo && ++visto == recibo)
                return todos[i + 1];
        return QString();
    };
    const struct
    {
        int recibo;
        const char* valor;
        const char* acrescimos;
        const char* descontos;
        const char* liquido;
        const char* extenso;
    } casos[] = {
        {0, "800,00", "0,00", "0,00", "300,00", "(trezentos reais)"},
        {1, "400,00", "0,00", "10,00", "390,00", "(trezentos e noventa reais)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recibo);
        EXPECT_EQ(apos(u"VALOR ....................."_s, c.recibo), QString::fromUtf8(c.valor));
        EXPECT_EQ(apos(u"ACRÉSCIMOS.........."_s, c.recibo), QString::fromUtf8(c.acrescimos));
        EXPECT_EQ(apos(u"DESCONTOS..........."_s, c.recibo), QString::fromUtf8(c.descontos));
        EXPECT_EQ(apos(u"LÍQUIDO..................."_s, c.recibo), QString::fromUtf8(c.liquido));
        EXPECT_EQ(apos(u"A Importância de :"_s, c.recibo), QString::fromUtf8(c.extenso));
    }
}

// What the receipt button refuses, each with its message and nothing previewed.
TEST_F(ReciboPagamentoTest, RegisterRefusals)
{
    tituloDe(1, 10, 1000);
    tituloDe(2, 10, 500);
    paga(2, kOntem, 500);
    const struct
    {
        const char* nome;
        const char* layout;
        QList<int> selecionados;
        int atual;
        const char* mensagem;
    } casos[] = {
        {"atual fora da seleção", "LAYOUT_B", {2}, 1, "ATENÇÃO: É necessário selecionar o(s) Título(s) !"},
        {"nada selecionado", "LAYOUT_B", {}, 1, "ATENÇÃO: É necessário selecionar o(s) Título(s) !"},
        {"sem pagamento na data", "LAYOUT_C", {1}, 1, "Não existe Pagamento nesta data!"},
        {"sem pagamento", "LAYOUT_B", {1}, 1, "Não existe pagamento para o título T1!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        layout(QLatin1String(c.layout));
        seleciona(c.selecionados, c.atual);
        dialogs->queue(DialogButton::Ok);
        registro->B_ReciboClick();
        EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(dialogs->allAnswersUsed());
    }
}

// The date dialog refuses a date the receipt could not use and keeps the focus in it; a date in the
// range closes it with OK.
TEST_F(ReciboPagamentoTest, DateDialogRefusesDatesOutOfRange)
{
    const QDate hoje = localClock().now().date();
    const struct
    {
        const char* nome;
        QString texto;
        bool aceita;
    } casos[] = {
        {"vazia", QString(), false},
        {"antes de 1970", u"31/12/1969"_s, false},
        {"1970", u"01/01/1970"_s, true},
        {"hoje + 3650", hoje.addDays(3650).toString(u"dd/MM/yyyy"_s), true},
        {"hoje + 3651", hoje.addDays(3651).toString(u"dd/MM/yyyy"_s), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        int resultado = -1;
        whenModal([&](QWidget*) {
            recibo->data_pagamento->setText(c.texto);
            if (!c.aceita)
                dialogs->queue(DialogButton::Ok);
            const qsizetype antes = dialogs->shownTexts().size();
            recibo->B_OK->click();
            if (!c.aceita) {
                EXPECT_EQ(dialogs->shownTexts().size(), antes + 1);
                EXPECT_EQ(dialogs->shownTexts().last(), u"Informe uma data válida !"_s);
                EXPECT_TRUE(recibo->isVisible()) << "the dialog stays";
                EXPECT_EQ(recibo->focusWidget(), recibo->data_pagamento);
                recibo->B_Cancela->click();
            }
        });
        resultado = recibo->ShowModal();
        EXPECT_EQ(resultado == QDialog::Accepted, c.aceita);
    }
}

// The payment of payable titles prints right after a payment: keys 99 and 12 name the payment's
// transactions; layout F with list flag "S" has one receipt per title, with the payment's net to that
// title in figures and words and only that payment's line for it.
TEST_F(ReciboPagamentoTest, PaymentProtocol)
{
    tituloDe(1, 10, 1000);
    tituloDe(2, 10, 500);
    paga(1, kAnteontem, 100);                 // an earlier payment: not this receipt's
    const int m1 = paga(1, kHoje, 300);
    const int m2 = paga(2, kHoje, 200);
    exec(u"INSERT INTO KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
         "VALOR_LIQUIDO) VALUES (71, 1, 300), (72, 2, 200), (73, 1, 999)"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_PAGAR_EFETUADA (ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO) "
         "VALUES (900, :A), (900, :B)"_s,
         {{u"A"_s, m1}, {u"B"_s, m2}});
    layout(u"LAYOUT_F"_s);
    PreencheClausulaIn(12, {12345}); // left over from an earlier receipt: refilled

    TF_Titulo_Pagar_DataPagamento janela;
    const Paginas paginas = visualizado([&] {
        ImprimeReciboPagamento({.titulos = {1, 2}, .transacoesTitulo = {71, 72}, .transacoesPagamento = {900},
                                .empresa = 1},
                               &janela);
    });
    EXPECT_EQ(janela.v_lista_valor_liquidado, u"S"_s);
    ASSERT_EQ(paginas.size(), 2) << "one receipt per title";
    const QStringList& primeiro = paginas[0];
    SCOPED_TRACE(junta(primeiro).toStdString());
    EXPECT_EQ(conta(primeiro, u"(trezentos reais)"_s), 2) << "the payment's net, not the face value";
    EXPECT_EQ(conta(primeiro, u"Valor : 300,00"_s), 2);
    EXPECT_EQ(conta(primeiro, u"Valor : 200,00"_s), 0) << "the other title's line is its own receipt's";
    EXPECT_EQ(conta(primeiro, u"Valor : 100,00"_s), 0) << "the earlier payment is not this receipt's";
    EXPECT_EQ(primeiro.count(u"300,00"_s), 4) << "amount and amount received: what this title was paid";
    EXPECT_EQ(conta(primeiro, u"500,00"_s), 0);
    EXPECT_EQ(conta(paginas[1], u"(duzentos reais)"_s), 2) << junta(paginas[1]).toStdString();
    EXPECT_EQ(conta(paginas[1], u"Valor : 200,00"_s), 2);
}

} // namespace
