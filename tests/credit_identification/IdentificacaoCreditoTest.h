// Fixture: undefined credits of company 1 on account "1234-5" (bank 1, agency 10, real), a second
// account, the credit and debit species and histories the rules tell apart, two clients of one
// network and one outside it, the clocks on 10/12/2026 and the dialog service scripted.
#pragma once

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/framework/FrameworkTest.h"

#include <QDate>
#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;

class IdentificacaoCreditoTest : public FrameworkTest
{
protected:
    static inline const QDate kHoje{2026, 12, 10};
    // Histories: 1 a credit deposit; 2 a statement credit (generates undefined credits); 3 a credit
    // transfer; 4 a debit fee; 5 a debit return.
    enum Historico { kDeposito = 1, kExtrato = 2, kTransferencia = 3, kTarifa = 4, kDevolucao = 5 };
    // Species: 1 credit, 2 debit.
    enum Especie { kEspecieCredito = 1, kEspecieDebito = 2 };

    void SetUp() override
    {
        FrameworkTest::SetUp();
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', ',0.00')"_s);
        for (int e : {1, 2})
            exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (:E, :R, 1)"_s,
                 {{u"E"_s, e}, {u"R"_s, u"Frigorífico %1"_s.arg(e)}});
        for (int e : {1, 2})
            exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', :E)"_s, {{u"E"_s, e}});
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')"_s);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (1, '3040', 'Centro', 10)"_s);
        // 100: the account of the credits; 101 the same number in company 2; 102 a second account.
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
             "SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES "
             "(100, 1, 1, '3040', 10, '1234-5', 'Movimento', 'S', 1), (101, 2, 1, '3040', 10, '1234-5', 'Outra empresa', 'S', 1), "
             "(102, 1, 1, '3040', 10, '9876-0', 'Cobrança', 'S', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (1, 'Crédito', 'C'), "
             "(2, 'Débito', 'D')"_s);
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
             "GERA_CREDITO_INDEFINIDO, TRANSFERENCIA, TRANSFERENCIA_AUTOMATICA) VALUES "
             "(1, 'Depósito', 1, 0, 0, 0), (2, 'Crédito extrato', 1, 1, 0, 0), (3, 'Transferência', 1, 0, 1, 0), "
             "(4, 'Tarifa', 2, 0, 0, 0), (5, 'Devolução de crédito', 2, 0, 0, 0)"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'Depósito', 'B', 1)"_s);
        // Keys the database hands out stay clear of the seeded ones.
        exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 100 WHERE NAME = 'KORVA_FIN.SQ_CREDITO_INDEFINIDO'"_s);
        // 7 and 8 share a head office; 9 stands alone.
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CGC_MATRIZ) VALUES "
             "(7, 'Frigorífico Boi Gordo', '11222333000181', '11222333000181'), "
             "(8, 'Boi Gordo Filial', '11222333000262', '11222333000181'), (9, 'Laticínio Serra', '22333444000172', NULL)"_s);
    }

    void TearDown() override
    {
        registro.reset();
        setClockForTesting(nullptr);
        setServerClockForTesting(nullptr);
        FrameworkTest::TearDown();
    }

    struct Credito
    {
        int chave;
        double valor = 1000;
        QDate data = kHoje;
        int conta = 100;
        QString origem = u"R"_s;
        QString tipo = u"I"_s;
        QDate identificacao = {};
        QString estorno = {};
        QVariant tipoCriacao = {};
    };
    /// A credit on bank movement 5000 + chave of the account (history 1, species 1, document D<chave>).
    void credito(const Credito& c)
    {
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
             "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA) "
             "VALUES (5000 + :K, :C, :D, 1, 1, 'D' || :K, :V, 'B', 1)"_s,
             {{u"K"_s, c.chave}, {u"C"_s, c.conta}, {u"D"_s, c.data}, {u"V"_s, c.valor}});
        exec(u"INSERT INTO KORVA_FIN.CREDITO_INDEFINIDO (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, "
             "VALOR, ORIGEM, TIPO, TIPO_CRIACAO, DATA_IDENTIFICACAO, USUARIO_ESTORNO, DATA_ESTORNO) "
             "VALUES (:K, 5000 + :K, 1, :V, :O, :T, :TC, :DI, :UE, :DE)"_s,
             {{u"K"_s, c.chave}, {u"V"_s, c.valor}, {u"O"_s, c.origem}, {u"T"_s, c.tipo},
              {u"TC"_s, c.tipoCriacao},
              {u"DI"_s, c.identificacao.isValid() ? QVariant(c.identificacao) : QVariant()},
              {u"UE"_s, c.estorno.isEmpty() ? QVariant() : QVariant(c.estorno)},
              {u"DE"_s, c.estorno.isEmpty() ? QVariant() : QVariant(QDateTime(kHoje, QTime(8, 0)))}});
    }

    /// A receivable title of company 1 (number T<chave>), settled on baixa when given.
    void titulo(int chave, double valor, int cliente, QDate baixa = {}, QVariant cedente = {})
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, "
             "CODIGO_CLIENTE, CODIGO_CEDENTE, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, DATA_BAIXA) "
             "VALUES (:R, 1, 1, 'T' || :R, :C, :CD, 1, :D, :D, :L, :B)"_s,
             {{u"R"_s, chave}, {u"C"_s, cliente}, {u"CD"_s, cedente}, {u"D"_s, kHoje.addDays(-20)}, {u"L"_s, valor},
              {u"B"_s, baixa.isValid() ? QVariant(baixa) : QVariant()}});
    }

    /// A title of client cliente (settled on baixa when given) with a receipt of that net on the
    /// credit's bank movement and its link; the keys are recebimento.
    void tituloIdentificado(int credito, int recebimento, double liquido, int cliente = 7, QDate baixa = {})
    {
        titulo(recebimento, liquido, cliente, baixa);
        exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
             "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:R, 5000 + :K, :R, 1, :D, :L, :L)"_s,
             {{u"R"_s, recebimento}, {u"K"_s, credito}, {u"D"_s, kHoje}, {u"L"_s, liquido}});
        exec(u"INSERT INTO KORVA_FIN.CREDITO_IDENTIFICADO (ID_CREDITO_IDENTIFICADO, ID_CREDITO_INDEFINIDO, ID_RECEBIMENTO_TITULO) "
             "VALUES (:R, :K, :R)"_s,
             {{u"R"_s, recebimento}, {u"K"_s, credito}});
    }

    /// A cheque movement of that net on the credit's bank movement, linked to it.
    void chequeIdentificado(int credito, int cheque, double liquido)
    {
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, TIPO, VALOR_BRUTO, "
             "VALOR_LIQUIDO, DATA) VALUES (5000 + :K, :Q, 1, :L, :L, :D)"_s,
             {{u"K"_s, credito}, {u"Q"_s, cheque}, {u"L"_s, liquido}, {u"D"_s, kHoje}});
        exec(u"INSERT INTO KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE (ID_CREDITO_IDENTIFICADO_CHEQUE, ID_CREDITO_INDEFINIDO, "
             "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE) VALUES (:Q, :K, 5000 + :K, :Q)"_s,
             {{u"K"_s, credito}, {u"Q"_s, cheque}});
    }

    /// A return of that value from account 100: debit movement 8000 + chave and its link.
    void devolucao(int credito, int chave, double valor)
    {
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
             "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, VALOR, ORIGEM) VALUES (8000 + :D, 100, :DT, 5, 2, :V, 'R')"_s,
             {{u"D"_s, chave}, {u"DT"_s, kHoje}, {u"V"_s, valor}});
        exec(u"INSERT INTO KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO (ID_CREDITO_IDENTIFICADO_DEV, ID_CREDITO_INDEFINIDO, "
             "SEQUENCIAL_MOVIMENTO_BANCARIO) VALUES (:D, :K, 8000 + :D)"_s,
             {{u"D"_s, chave}, {u"K"_s, credito}});
    }

    /// The register shown on company 1, its account edit on account 100 and the list run.
    TF_Identificacao_Credito& abre(const QString& conta = u"1234-5"_s)
    {
        registro = std::make_unique<TF_Identificacao_Credito>();
        registro->FormShow();
        registro->Edit2->setText(conta);
        registro->b_executaClick();
        return *registro;
    }

    /// Runs a handler as its control would: a refusal ends it silently.
    template <class F>
    bool roda(F&& handler)
    {
        try {
            handler();
            return true;
        } catch (const SilentAbort&) {
            return false;
        }
    }

    /// Keys of the listed credits, in the list's order.
    QList<qint64> listados() const
    {
        QList<qint64> r;
        Query& q = *registro->Q_Identificao_Credito;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).AsInteger();
        return r;
    }

    /// The first row of a statement, each value as text (dates in ISO form); empty when no row.
    QStringList linha(const QString& sql, const QVariantMap& params = {})
    {
        QStringList r;
        const QList<QVariantList> todas = rows(sql, params);
        if (!todas.isEmpty())
            for (const QVariant& v : todas.first())
                r << (v.isNull() ? u"<null>"_s : v.toString());
        return r;
    }

    /// Moves the register's list to the credit.
    void posiciona(int chave)
    {
        ASSERT_TRUE(registro->Q_Identificao_Credito->Locate(u"ID_CREDITO_INDEFINIDO"_s, chave)) << chave;
    }

    /// Opens the identification of the credit from the register ("Altera") and runs acao on it; the
    /// window is then left without saving the credit row.
    void naIdentificacao(int chave, const std::function<void(TF_Identificacao_Credito_Detalhe&)>& acao)
    {
        posiciona(chave);
        whenModal([&](QWidget* w) {
            auto& detalhe = static_cast<TF_Identificacao_Credito_Detalhe&>(*w);
            acao(detalhe);
            if (detalhe.Credito().State() != dsBrowse)
                detalhe.Credito().Cancel();
            detalhe.hide();
        });
        registro->B_AlteraClick();
        EXPECT_TRUE(modalActionsDone());
    }

    QVariant dataIdentificacao(int chave)
    {
        return scalar(u"SELECT DATA_IDENTIFICACAO FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE ID_CREDITO_INDEFINIDO = :K"_s,
                      {{u"K"_s, chave}});
    }

    FixedClock relogio{QDateTime(kHoje, QTime(9, 30))};
    std::unique_ptr<TF_Identificacao_Credito> registro;
};
