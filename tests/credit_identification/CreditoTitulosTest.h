// Fixture: company 1 with its finance parameters and ledger accounts, account 1 (bank 1, real),
// clients 7 and 8 (one network) and 9, undefined credit 5 of 1 000,00 entered two days ago on bank
// movement 50, the register and its identification window over that credit, clocks on 10/12/2026.
#pragma once

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "tests/framework/FrameworkTest.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;

// Gives each test a database holding one credit still to be settled, plus the means to settle
// titles against it and read back the outcome. SetUp pins the clocks and writes the rows; a test
// then inserts its titles with titulo(), calls abre() for the identification window and runs that
// window's handlers through roda(). recebimentos(), links() and aberto() query the tables, so
// results are judged by what was stored and not by what the window shows. registro holds the open
// register, and nomeia() reaches the window through it, so abre() has to come before nomeia().
class CreditoTitulosTest : public FrameworkTest
{
protected:
    // The fixture's dates are offsets from this one: the bank movement falls on 08/12/2026, a
    // title is issued on 10/11/2026 and by default falls due on 30/12/2026.
    static inline const QDate kHoje{2026, 12, 10};

    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Both clocks get a pointer to the same object, so server and local time cannot disagree.
        // The pointers must be cleared before relogio is destroyed, which TearDown does.
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        // Must stay equal to the USUARIO inserted in USUARIO_EMPRESA below, which ties this user
        // to company 1.
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Matriz', 1)"_s);
        exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', 1)"_s);
        // Comes after the company and the user's link to it, so both rows exist when the company
        // is selected.
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata')"_s);
        // Clients 7 and 8 share the CGC_MATRIZ 11222333, which is what makes them one network;
        // client 9 has NULL there and so shares a root with neither.
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC_MATRIZ) VALUES "
             "(7, 'Açougue Boi Gordo', 'Boi Gordo', '11222333'), (8, 'Boi Gordo Filial Sul', 'Boi Gordo Sul', '11222333'), "
             "(9, 'Mercado Serra', 'Serra', NULL)"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco Um')"_s);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (1, 100, 'Centro', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
             "NUMERO_CONTA, NOME_CONTA, SEQUENCIAL_AGENCIA, CODIGO_INDICE, ATIVA) VALUES (1, 1, 1, 100, '4455', 'Movimento', 1, 1, 'S')"_s);
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (1, 'Depósito não identificado')"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (3, 'Banco', 'B', 1)"_s);
        // Ledger accounts: 301 and 302 of the last level, 300 their parent, 303 inactive.
        exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA, CODIGO_CONTA_PAI) "
             "VALUES (30, 1, 300, 'Receitas', 1, NULL), (31, 1, 301, 'Juros recebidos', 1, 30), "
             "(32, 1, 302, 'Descontos concedidos', 1, 30), (33, 1, 303, 'Conta antiga', 0, 30)"_s);
        // 31 and 32 are account keys, not account numbers: they lead to accounts 301 and 302. Fine
        // and interest are both flagged for addition 1, and the rebate for discount 1.
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1, REC_DESCONTO1, REC_ACRESCIMO1_MULTA, "
             "REC_ACRESCIMO1_MORA, REC_DESCONTO1_ABATIMENTO, REC_ACRESCIMO1_PERMITE_VALOR, REC_DESCONTO1_PERMITE_VALOR, "
             "REC_ACRESCIMO1_PERMITE_CONTA, REC_DESCONTO1_PERMITE_CONTA) VALUES (1, 31, 32, 1, 1, 1, 1, 1, 1, 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, "
             "CODIGO_HISTORICO, DOCUMENTO, CODIGO_EMPRESA, ORIGEM) VALUES (50, 1, :D, 1000, 1, 'DEP-50', 1, 'B')"_s,
             {{u"D"_s, kHoje.addDays(-2)}});
        // Carries the whole 1,000.00 of movement 50, which must already exist for the credit to
        // refer to it.
        exec(u"INSERT INTO KORVA_FIN.CREDITO_INDEFINIDO (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, "
             "VALOR, ORIGEM, TIPO, TIPO_CRIACAO) VALUES (5, 50, 3, 1000, 'B', 'I', 'I')"_s);
    }

    void TearDown() override
    {
        // The register goes first, while the clocks and whatever the base class tears down are
        // still in place; left to the member destructors, it would outlive them.
        registro.reset();
        setClockForTesting(nullptr);
        setServerClockForTesting(nullptr);
        FrameworkTest::TearDown();
    }

    // An aggregate, so a test names just the fields it cares about, as in {.chave = 2, .valor =
    // 400}. Two titles left at the default 600 add up to 1,200.00, more than the credit of
    // 1,000.00.
    struct Titulo
    {
        int chave;
        int cliente = 7;
        double valor = 600;
        QDate vencimento = kHoje.addDays(20);
        QVariant cedente = {};
        QVariant numeroBanco = {};
        QString aprovacao = {};
    };
    // The number is built from the key, so key 12 becomes 'NF12'. An empty aprovacao is stored as
    // NULL, and DATA_BAIXA is not set, which is what aberto() takes as open.
    void titulo(const Titulo& t)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, CODIGO_CEDENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, "
             "DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO) "
             "VALUES (:K, 1, 1, 'NF' || :K, :NB, :C, :CED, 1, 1, :EM, :V, :V, :VAL, :A)"_s,
             {{u"K"_s, t.chave}, {u"NB"_s, t.numeroBanco}, {u"C"_s, t.cliente}, {u"CED"_s, t.cedente},
              {u"EM"_s, kHoje.addDays(-30)}, {u"V"_s, t.vencimento}, {u"VAL"_s, t.valor},
              {u"A"_s, t.aprovacao.isEmpty() ? QVariant() : QVariant(t.aprovacao)}});
    }

    /// The register on credit 5 (its list opened on that credit) and its identification window with
    /// the titles of the credit's movement and today's identification date.
    TF_Identificacao_Credito_Detalhe& abre()
    {
        // A second call replaces the register, so a window reference from an earlier call must not
        // be used afterwards.
        registro = std::make_unique<TF_Identificacao_Credito>();
        registro->FormShow();
        registro->AdrockDateTimeEdit1->setDate(kHoje.addDays(-30));
        registro->Edit2->setText(u"4455"_s);
        registro->b_executaClick();
        Query& q = *registro->Q_Identificao_Credito;
        // EXPECT and not ASSERT, because ASSERT macros need a function returning void and this one
        // returns a reference.
        EXPECT_TRUE(q.Locate(u"ID_CREDITO_INDEFINIDO"_s, 5));
        TF_Identificacao_Credito_Detalhe& w = *registro->F_Identificacao_Credito_Detalhe;
        // Takes the key of the bank movement (50), not that of the credit (5).
        w.AbreTitulos(50);
        w.DataIdentificacaoTitulo->setDate(kHoje);
        return w;
    }

    /// Runs a handler as its control would: a refusal ends it silently (false).
    template <class F>
    bool roda(F&& handler)
    {
        // Only SilentAbort counts as a refusal; another exception passes through and fails the
        // test.
        try {
            handler();
            return true;
        } catch (const SilentAbort&) {
            return false;
        }
    }

    /// Names a title in the search box by criterion (0 key, 1 number, 2 bar code).
    void nomeia(int criterio, const QString& texto)
    {
        TF_Identificacao_Credito_Detalhe& w = *registro->F_Identificacao_Credito_Detalhe;
        w.cbCriterioTitulo->setCurrentIndex(criterio);
        w.edPesquisaTitulo->setText(texto);
    }

    /// Title key, gross, net, addition 1, discount 1, date of the receipts of movement 50.
    QList<QVariantList> recebimentos()
    {
        return rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1, "
                    "TO_CHAR(DATA, 'DD/MM/YYYY') FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 50 "
                    "ORDER BY 1"_s);
    }
    /// (credit, title) of every link, by title.
    QList<QVariantList> links()
    {
        // The left join keeps a link that has no receipt, showing it with a null title instead of
        // hiding it.
        return rows(u"SELECT CI.ID_CREDITO_INDEFINIDO, R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.CREDITO_IDENTIFICADO CI "
                    "LEFT JOIN KORVA_FIN.RECEBIMENTO_TITULO R ON R.ID_RECEBIMENTO_TITULO = CI.ID_RECEBIMENTO_TITULO ORDER BY 2"_s);
    }
    bool aberto(int titulo)
    {
        return scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"_s, {{u"t"_s, titulo}})
            .isNull();
    }

    FixedClock relogio{QDateTime(kHoje, QTime(9, 30))};
    // Declared after relogio and therefore destroyed before it, even if TearDown did not reset it.
    std::unique_ptr<TF_Identificacao_Credito> registro;
};
