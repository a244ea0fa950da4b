// Posting a write-off through "&OK" on the server's routines: the movement, the payments and the
// titles; declining and cancelling; and a failure at any point leaving nothing behind.
#include "tests/payments/BaixaPagamentoTest.h"

#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>

#include <sqlite3.h>

namespace {

class BaixaEfetiva : public BaixaPagamentoTest
{
protected:
    Query& cabecalho() { return *janela->Q_TransacaoPag; }
    void define(const char* campo, const QVariant& valor)
    {
        if (cabecalho().State() != dsEdit)
            cabecalho().Edit();
        cabecalho().FieldByName(QLatin1String(campo)).setValue(valor);
    }
    void preenche(TF_Pagamento_Titulo_Novo_Baixa& d)
    {
        define("NUMERO_CONTA", u"1234"_s);
        EXPECT_TRUE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
        define("CODIGO_HISTORICO_BANCARIO", 10);
        EXPECT_TRUE(tenta([&] { d.dbHistBancExit(d.dbHistBanc); }));
        define("DOCUMENTO", u"CH-1001"_s);
    }
    int conta(const QString& tabela) { return scalar(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }
    /// Nothing of a posting: no movement, payment or posted line, the header as created, titles open.
    void nadaGravado()
    {
        EXPECT_EQ(conta(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 0);
        EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 0);
        EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_PAGAR_EFETUADA"_s), 0);
        EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_TITULO_PAGAR"_s), 0);
        EXPECT_TRUE(scalar(u"SELECT DOCUMENTO FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s).isNull());
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 0);
    }
};

// One movement for the net total; a payment and an effected row per line naming it; the full title
// paid, the partial one open for the rest.
TEST_F(BaixaEfetiva, OkGravaMovimentoPagamentosEBaixaOsTitulos)
{
    titulo({.chave = 1, .valor = 1000});
    titulo({.chave = 2, .valor = 500});
    abreComTitulos();
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d);
        Query& l = *janela->Q_Pagamento_Titulo;
        ASSERT_TRUE(l.Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 2));
        l.Edit();
        l.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(200);
        l.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(200);
        l.Post();
        l.ApplyUpdates();
        l.CommitUpdates();
        d.AtualizaTotais();
        EXPECT_EQ(d.Label9->text(), u"1.200,00"_s);
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Confirma baixa do título!"_s);
    }));
    const QList<QVariantList> mov = rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, VALOR, DOCUMENTO "
                                         "FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s);
    ASSERT_EQ(mov.size(), 1);
    EXPECT_EQ(mov[0][1].toInt(), 1);
    EXPECT_DOUBLE_EQ(std::abs(mov[0][2].toDouble()), 1200);
    EXPECT_EQ(mov[0][3].toString(), u"CH-1001"_s);
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 2);
    EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_TITULO_PAGAR"_s), 2);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M"_s,
                     {{u"M"_s, mov[0][0]}})
                  .toInt(),
              2);
    EXPECT_FALSE(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s).isNull());
    EXPECT_TRUE(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s).isNull());
    EXPECT_DOUBLE_EQ(scalar(u"SELECT KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(2) FROM DUAL"_s).toDouble(), 300);
    EXPECT_EQ(scalar(u"SELECT DOCUMENTO FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s).toString(), u"CH-1001"_s);
    // The list comes back without the paid title.
    EXPECT_EQ(listados(), (std::set<qint64>{2}));
}

// A title whose electronic payment awaits the bank's return (975,10, 150,00 in carteira, the rest
// at the bank) is listed with 0 open: its line proposes only the 150,00 outside the remittance, the
// server refuses a gross above it, and once it is paid a new write-off is refused.
TEST_F(BaixaEfetiva, TituloEmRemessaPagaSoOQueNaoEstaNoBanco)
{
    titulo({.chave = 5, .valor = 975.10, .carteira = 150});
    remessa(70, 5, u"E"_s, QVariant());
    abreComTitulos();
    marca({5});
    EXPECT_DOUBLE_EQ(janela->Q_Titulo_Aberto->FieldByName(u"VALOR_ABERTO"_s).AsFloat(), 0);
    const auto escolhe = [&](TF_Pagamento_Titulo_Novo_Baixa& d, double bruto) {
        Query& l = *janela->Q_Pagamento_Titulo;
        l.Edit();
        l.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(bruto);
        l.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(bruto);
        l.Post();
        l.ApplyUpdates();
        l.CommitUpdates();
        d.AtualizaTotais();
    };
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d);
        Query& l = *janela->Q_Pagamento_Titulo;
        ASSERT_EQ(l.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(l.FieldByName(u"VALOR_BRUTO"_s).AsFloat(), 150);
        EXPECT_EQ(d.Label9->text(), u"150,00"_s);
        // The whole value typed in: the server refuses what the bank is paying.
        escolhe(d, 975.10);
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_TRUE(dialogs->shownTexts().last().contains(
            u"O Valor da Baixa do Título T5 ultrapassa o Valor Aberto! O Saldo disponível é R$ 150,00"_s))
            << dialogs->shownTexts().last().toStdString();
        nadaGravado();
        escolhe(d, 150);
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    EXPECT_EQ(rows(u"SELECT p.VALOR_BRUTO, m.VALOR, e.SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.PAGAMENTO_TITULO p, "
                   "KORVA_FIN.MOVIMENTO_BANCARIO m, KORVA_FIN.TRANSACAO_PAGAR_EFETUADA e "
                   "WHERE m.SEQUENCIAL_MOVIMENTO_BANCARIO = p.SEQUENCIAL_MOVIMENTO_BANCARIO "
                   "AND e.SEQUENCIAL_MOVIMENTO_BANCARIO = m.SEQUENCIAL_MOVIMENTO_BANCARIO AND p.SEQUENCIAL_TITULO_PAGAR = 5"_s),
              (QList<QVariantList>{{150.0, 150.0, 5}}));
    EXPECT_TRUE(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5"_s).isNull());
    EXPECT_DOUBLE_EQ(scalar(u"SELECT KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(5) FROM DUAL"_s).toDouble(), 825.10);

    // Nothing is left outside the remittance: refused before any line, no transaction left behind.
    const int antes = transacoes(), temporarias = linhasTemporarias();
    marca({5});
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { janela->SpeedButton3Click(); }));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Operação não permitida! O Título T5 está em uma remessa de pagamento eletrônico "
                                             "aguardando o retorno do banco e não tem valor a pagar fora dela."_s);
    EXPECT_EQ(transacoes(), antes);
    EXPECT_EQ(linhasTemporarias(), temporarias);
}

// Declining the confirmation cancels the provisional transaction and its lines, and closes.
TEST_F(BaixaEfetiva, NaoCancelaATransacao)
{
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d);
        EXPECT_EQ(transacoes(), 1);
        EXPECT_EQ(linhasTemporarias(), 1);
        dialogs->queue(DialogButton::No);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    EXPECT_EQ(transacoes(), 0);
    EXPECT_EQ(linhasTemporarias(), 0);
    nadaGravado();
}

// "&Cancela" removes the provisional transaction and its lines as well, and writes nothing.
TEST_F(BaixaEfetiva, CancelaRemoveATransacao)
{
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d);
        EXPECT_EQ(transacoes(), 1);
        EXPECT_EQ(linhasTemporarias(), 1);
        d.B_CancelaClick();
    }));
    EXPECT_EQ(transacoes(), 0);
    EXPECT_EQ(linhasTemporarias(), 0);
    nadaGravado();
}

// executarBaixa answers whether the title is paid afterwards: false after a refusal, true after a posting.
TEST_F(BaixaEfetiva, ExecutarBaixaRespondeSeOTituloFoiPago)
{
    titulo({.chave = 1, .valor = 1000});
    abreComTitulos();
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(janela->executarBaixa(1));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Não foi selecionado Títulos para realizar a baixa."_s);
    marca({1});
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        ASSERT_TRUE(d);
        preenche(*d);
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d->B_OKClick(); }));
    });
    EXPECT_TRUE(janela->executarBaixa(1));
}

struct Falha
{
    const char* nome;
    const char* gatilho;
    const char* texto;
    bool empresaLocal;
};

void PrintTo(const Falha& f, std::ostream* os)
{
    *os << f.nome;
}

class BaixaAtomica : public BaixaEfetiva, public ::testing::WithParamInterface<Falha>
{
};

const Falha kFalhas[] = {
    {"SegundoPagamento",
     "CREATE TRIGGER FALHA BEFORE INSERT ON \"KORVA_FIN.PAGAMENTO_TITULO\" "
     "WHEN (SELECT COUNT(*) FROM \"KORVA_FIN.PAGAMENTO_TITULO\") >= 1 "
     "BEGIN SELECT RAISE(ABORT, 'Falha simulada no segundo pagamento'); END",
     "Falha simulada no segundo pagamento", false},
    {"EmpresaLocal",
     "CREATE TRIGGER FALHA BEFORE UPDATE OF CODIGO_EMPRESA_LOCAL ON \"KORVA_FIN.TITULO_PAGAR\" "
     "BEGIN SELECT RAISE(ABORT, 'Falha simulada na empresa local'); END",
     "Falha simulada na empresa local", true},
};

// A failure anywhere in the posting leaves nothing: no movement, payment, posted line, header or
// title change; the warning names it, the dialog stays open as typed, and a retry posts.
TEST_P(BaixaAtomica, FalhaNaoDeixaNadaEONovoOkBaixa)
{
    const Falha& f = GetParam();
    if (f.empresaLocal) {
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'Filial Sul', 1)"_s);
        exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', 2)"_s);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET UTILIZA_EMPRESA_LOCAL_CC = 1"_s);
    }
    titulo({.chave = 1, .valor = 1000});
    titulo({.chave = 2, .valor = 500});
    if (f.empresaLocal)
        exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_EMPRESA_LOCAL = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s);
    abreComTitulos();
    ASSERT_EQ(janela->V_UtilizaEmpresaLocalConformeContaCorrente, f.empresaLocal ? 1 : 0);
    marca({1, 2});
    // Straight to SQLite: the trigger is the test's, not a statement of the system.
    ASSERT_EQ(sqlite3_exec(handle, f.gatilho, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d);
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        const ScriptedDialogs::Shown& aviso = dialogs->shown().last();
        EXPECT_EQ(aviso.caption, u".:: Advertência ::."_s);
        EXPECT_TRUE(aviso.text.contains(QString::fromUtf8(f.texto))) << aviso.text.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(cabecalho().State(), dsEdit);
        EXPECT_EQ(cabecalho().FieldByName(u"DOCUMENTO"_s).AsString(), u"CH-1001"_s);
        nadaGravado();
        EXPECT_EQ(scalar(u"SELECT CODIGO_EMPRESA_LOCAL FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s).toInt(),
                  f.empresaLocal ? 2 : 1);
        sqlite3_exec(handle, "DROP TRIGGER FALHA", nullptr, nullptr, nullptr);
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    EXPECT_EQ(conta(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 1);
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 2);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 2);
    EXPECT_EQ(scalar(u"SELECT DOCUMENTO FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s).toString(), u"CH-1001"_s);
    if (f.empresaLocal) {
        EXPECT_EQ(scalar(u"SELECT CODIGO_EMPRESA_LOCAL FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s).toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Falhas, BaixaAtomica, ::testing::ValuesIn(kFalhas),
                         [](const ::testing::TestParamInfo<Falha>& i) { return std::string(i.param.nome); });

// A dollar title (US$ 100) paid from the account in reais on a day quoted at 5,20: the line, the
// movement and the payment row are in reais at that day's quotation; the title's paid amount and its
// balance are in dollars. A refusal names the balance in reais and leaves nothing of the posting, as
// does a quotation withdrawn after the line was proposed.
struct PagamentoDolar
{
    const char* nome;
    double pagoAntes;  // US$ paid before this write-off
    double bruto;      // R$ typed over the line; 0 keeps the one proposed
    bool cotado;       // the dollar still has its quotation when "&OK" posts (it is gone otherwise)
    double proposto;   // R$ of the line proposed
    bool confirma;     // the refusal, if any, comes from the posting, after the confirmation
    const char* recusa;
};

void PrintTo(const PagamentoDolar& p, std::ostream* os)
{
    *os << p.nome;
}

class BaixaEmDolar : public BaixaEfetiva, public ::testing::WithParamInterface<PagamentoDolar>
{
};

const PagamentoDolar kPagamentosDolar[] = {
    {"TodoEmReais", 0, 0, true, 520, true, ""},
    // The balance after a payment used to be taken in dollars as if reais: R$ 468 was refused as above US$ 90.
    {"RestoDepoisDeUmPagamentoEmDolar", 10, 0, true, 468, true, ""},
    {"AcimaDoRestoEmReais", 10, 468.01, true, 468, false,
     "O Valor da Baixa do Título T1 ultrapassa o Valor Aberto! O Saldo disponível é R$ 468,00"},
    {"AcimaDoAbertoEmReais", 0, 520.01, true, 520, true,
     "O Valor da Baixa do Título T1 ultrapassa o Valor Aberto! O Saldo disponível é R$ 520,00"},
    {"DiaSemCotacao", 0, 0, false, 520, true, "Não há cotação do índice Dólar (2) em 11/03/2026."},
};

TEST_P(BaixaEmDolar, MovimentoEmReaisEPagoDoTituloEmDolares)
{
    const PagamentoDolar& p = GetParam();
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5.2)"_s, {{u"D"_s, kQuarta}});
    titulo({.chave = 1, .valor = 100, .indice = 2});
    if (p.pagoAntes > 0)
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
             "VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES (900, 1, :D, :V, :V, 2)"_s,
             {{u"D"_s, kQuarta.addDays(-2)}, {u"V"_s, p.pagoAntes}});
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d);
        Query& l = *janela->Q_Pagamento_Titulo;
        ASSERT_EQ(l.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(l.FieldByName(u"VALOR_BRUTO"_s).AsFloat(), p.proposto);
        EXPECT_EQ(l.FieldByName(u"MOEDA_PAGAMENTO"_s).AsInteger(), 1);
        if (!p.cotado)
            exec(u"DELETE FROM KORVA_FIN.COTACAO_INDICE"_s);
        if (p.bruto > 0) {
            l.Edit();
            l.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(p.bruto);
            l.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(p.bruto);
            l.Post();
            l.ApplyUpdates();
            l.CommitUpdates();
            d.AtualizaTotais();
        }
        const bool recusa = *p.recusa != '\0';
        if (p.confirma)
            dialogs->queue(DialogButton::Yes);
        if (recusa)
            dialogs->queue(DialogButton::Ok);
        EXPECT_EQ(tenta([&] { d.B_OKClick(); }), !recusa);
        if (recusa) {
            EXPECT_TRUE(dialogs->shownTexts().last().contains(QString::fromUtf8(p.recusa))) << dialogs->shownTexts().last().toStdString();
            EXPECT_TRUE(d.isVisible());
            d.B_CancelaClick();
        }
    }));
    const auto titulo = rows(u"SELECT DATA_BAIXA, VALOR_PAGO, KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(SEQUENCIAL_TITULO_PAGAR, :D) "
                             "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s,
                             {{u"D"_s, kQuarta}});
    ASSERT_EQ(titulo.size(), 1);
    if (*p.recusa != '\0') {
        EXPECT_EQ(conta(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 0);
        EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), p.pagoAntes > 0 ? 1 : 0);
        EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_PAGAR_EFETUADA"_s), 0);
        EXPECT_TRUE(titulo[0][0].isNull());
        EXPECT_DOUBLE_EQ(titulo[0][2].toDouble(), 100 - p.pagoAntes) << "the balance, in dollars";
        return;
    }
    const auto mov = rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, VALOR, DATA FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s);
    ASSERT_EQ(mov.size(), 1);
    EXPECT_EQ(mov[0][1].toInt(), 1) << "the account in reais";
    EXPECT_DOUBLE_EQ(std::abs(mov[0][2].toDouble()), p.proposto);
    EXPECT_EQ(mov[0][3].toDate(), kQuarta);
    const auto pag = rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO FROM KORVA_FIN.PAGAMENTO_TITULO "
                          "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M AND SEQUENCIAL_TITULO_PAGAR = 1"_s,
                          {{u"M"_s, mov[0][0]}});
    ASSERT_EQ(pag.size(), 1);
    EXPECT_EQ(pag[0], (QVariantList{p.proposto, p.proposto, 1, 5.2}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M "
                     "AND SEQUENCIAL_TITULO_PAGAR = 1"_s,
                     {{u"M"_s, mov[0][0]}})
                  .toInt(),
              1);
    EXPECT_EQ(titulo[0][0].toDate(), kQuarta);
    EXPECT_DOUBLE_EQ(titulo[0][1].toDouble(), 100) << "paid, in dollars";
    EXPECT_DOUBLE_EQ(titulo[0][2].toDouble(), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, BaixaEmDolar, ::testing::ValuesIn(kPagamentosDolar),
                         [](const ::testing::TestParamInfo<PagamentoDolar>& i) { return std::string(i.param.nome); });

// A dollar title (US$ 100) and one in reais (R$ 300) with no dollar quotation on or before the base
// date: the write-off never proposes the dollar at 1 (R$ 100). Whether the lines are to be in reais
// from "&Baixar" (the type's default account) or from the account typed in the dialog, the missing
// quotation refuses at once and nothing is proposed in reais nor written; with the day's quotation
// (5,20) the same steps give R$ 520.
TEST_F(BaixaEfetiva, DolarSemCotacaoNaoEPropostoAUm)
{
    const QString semCotacao = u"Não há cotação do índice Dólar (2) em 11/03/2026."_s;
    const auto cota = [&] {
        exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5.2)"_s, {{u"D"_s, kQuarta}});
    };
    const auto linha = [](Query& l, int titulo) {
        EXPECT_TRUE(l.Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, titulo)) << titulo;
        return QVariantList{l.FieldByName(u"VALOR_BRUTO"_s).AsFloat(), l.FieldByName(u"VALOR_LIQUIDO"_s).AsFloat(),
                            l.FieldByName(u"MOEDA_PAGAMENTO"_s).AsInteger(), l.FieldByName(u"VALOR_COTACAO"_s).AsFloat()};
    };
    exec(u"DELETE FROM KORVA_FIN.COTACAO_INDICE"_s);
    titulo({.chave = 1, .valor = 100, .indice = 2});
    titulo({.chave = 2, .valor = 300});

    // The type pays from the account in reais: "&Baixar" refuses before any line or dialog.
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT (CODIGO_TIPO_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE) "
         "VALUES (5, NULL, 1)"_s);
    abreComTitulos();
    marca({1, 2});
    refuseModal();
    try {
        janela->SpeedButton3Click();
        ADD_FAILURE() << "a baixa foi proposta sem cotação";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), semCotacao);
    }
    EXPECT_EQ(transacoes(), 0);
    EXPECT_EQ(linhasTemporarias(), 0);
    nadaGravado();
    cota();
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        Query& l = *janela->Q_Pagamento_Titulo;
        EXPECT_EQ(linha(l, 1), (QVariantList{520.0, 520.0, 1, 5.2}));
        EXPECT_EQ(linha(l, 2), (QVariantList{300.0, 300.0, 1, 1.0}));
        d.B_CancelaClick();
    }));
    nadaGravado();

    // No default account: the line starts in dollars, and the account in reais typed in the dialog is
    // refused without converting it; the line, the header and the books stay as they were.
    exec(u"DELETE FROM KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT"_s);
    exec(u"DELETE FROM KORVA_FIN.COTACAO_INDICE"_s);
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        Query& l = *janela->Q_Pagamento_Titulo;
        ASSERT_EQ(l.RecordCount(), 1);
        EXPECT_EQ(linha(l, 1), (QVariantList{100.0, 100.0, 2, 1.0}));
        define("NUMERO_CONTA", u"1234"_s);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
        EXPECT_EQ(dialogs->shownTexts().last(), semCotacao);
        EXPECT_EQ(linha(l, 1), (QVariantList{100.0, 100.0, 2, 1.0}));
        EXPECT_EQ(scalar(u"SELECT VALOR_BRUTO FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s).toDouble(), 100.0);
        EXPECT_TRUE(cabecalho().FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).IsNull());
        EXPECT_EQ(janela->indice_conta_default, 2);
        EXPECT_FALSE(d.B_OK->isEnabled());
        // Quoted, the same account converts the line.
        cota();
        EXPECT_TRUE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
        EXPECT_EQ(linha(l, 1), (QVariantList{520.0, 520.0, 1, 5.2}));
        d.B_CancelaClick();
    }));
    EXPECT_EQ(transacoes(), 0);
    nadaGravado();
}

} // namespace
