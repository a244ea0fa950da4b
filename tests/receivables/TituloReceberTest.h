// Fixture: the receivable-title register over two companies, species, ledger items, clients and agents
// (one of each inactive), the dialog service scripted.
#pragma once

#include "dbserver/ServerSession.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "tests/framework/FrameworkTest.h"

#include <QDate>

#include <ostream>
#include <set>

using namespace Qt::StringLiterals;

// GoogleTest finds this overload by argument-dependent lookup, so a failed comparison of two
// QStrings prints readable quoted text. Without it the output would be a dump of the string's
// elements.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class TituloReceberTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The session user has to match the MARIA rows inserted below for company access and
        // employee rights. It is also the default creator in Titulo.
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1, PLANO_CONTAS_UNIFICADO = 0"_s);
        // Company 3 is created here but gets no USUARIO_EMPRESA row in the next loop. A title
        // placed there belongs to a company that MARIA is not linked to.
        for (int e : {1, 2, 3})
            exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (:E, :R, 1)"_s,
                 {{u"E"_s, e}, {u"R"_s, u"Empresa %1"_s.arg(e)}});
        for (int e : {1, 2})
            exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', :E)"_s, {{u"E"_s, e}});
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"_s);
        exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, 'MARIA', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata')"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'NF', 'Nota')"_s);
        // Ledger item 10 hangs on the group of type R and item 20 on the group of type D. Both
        // items are active, so only the group tells them apart.
        exec(u"INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')"_s);
        exec(u"INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'Despesas', 'D')"_s);
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) "
             "VALUES (10, 'Venda de gado', 1, 1, 1)"_s);
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) "
             "VALUES (20, 'Frete pago', 1, 1, 2)"_s);
        // The active flag sits on the entity, not on the client or agent. Client 7 and agent 5
        // share entity 100, while client 8 and agent 6 share entity 200, so changing one entity's
        // flag affects both of its users.
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (100, 'Ativa', 1)"_s);
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (200, 'Inativa', 0)"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (7, 100, 'Frigorífico Ativo')"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (8, 200, 'Cliente Inativo')"_s);
        exec(u"INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE) "
             "VALUES (5, 'Agente', 'Agente Ativo', 100)"_s);
        exec(u"INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE) "
             "VALUES (6, 'Agente', 'Agente Inativo', 200)"_s);
    }

    void TearDown() override
    {
        // The register goes first, while the base fixture it was created under is still standing.
        registro.reset();
        FrameworkTest::TearDown();
    }

    // Meant for designated initializers, which must follow the order of the fields. Only chave has
    // no default, so a test names just what matters to it.
    struct Titulo
    {
        int chave;
        QDate vencimento = QDate::currentDate().addDays(5);
        double valor = 100;
        QDate baixa = {};
        int empresa = 1;
        QString numero = {};
        int cliente = 7;
        QString criador = u"MARIA"_s;
        QVariant bordero = {};
    };
    void titulo(const Titulo& t)
    {
        // One value feeds several columns: :E fills both company columns and :V both due dates. An
        // empty number becomes R plus the key, so key 41 gives R41, and an invalid settlement date
        // is stored as NULL, meaning an open title.
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, "
             "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, ORIGEM, MANUAL, USUARIO_CRIACAO, "
             "SEQUENCIAL_BORDERO) VALUES (:K, :E, :E, :N, :C, 10, 1, 1, :EM, :V, :V, :VAL, :B, 'D', 1, :U, :BO)"_s,
             {{u"K"_s, t.chave}, {u"E"_s, t.empresa}, {u"N"_s, t.numero.isEmpty() ? u"R%1"_s.arg(t.chave) : t.numero},
              {u"C"_s, t.cliente}, {u"EM"_s, QDate::currentDate().addDays(-30)}, {u"V"_s, t.vencimento},
              {u"VAL"_s, t.valor}, {u"B"_s, t.baixa.isValid() ? QVariant(t.baixa) : QVariant()}, {u"U"_s, t.criador},
              {u"BO"_s, t.bordero}});
    }

    void criaRegistro()
    {
        registro = std::make_unique<TF_Titulo_Receber_Novo>();
        F_Titulo_Receber_Novo = registro.get();
        // Q is borrowed from the register, so it is usable only after this call and until
        // TearDown.
        Q = registro->Q_Titulo_Receber;
    }

    // Walks the dataset from the first row and leaves the cursor at the end, although the method
    // is const. Being a set, the result hides row order and duplicates.
    std::set<qint64> chaves() const
    {
        std::set<qint64> r;
        for (Q->First(); !Q->Eof(); Q->Next())
            r.insert(Q->FieldByName(u"CHAVE"_s).AsInteger());
        return r;
    }

    /// Posts; false when a check refused silently.
    bool posta()
    {
        // Only SilentAbort becomes false. Any other exception passes through and fails the test,
        // so a database error is not mistaken for a refusal.
        try {
            Q->Post();
        } catch (const SilentAbort&) {
            return false;
        }
        return true;
    }

    std::unique_ptr<TF_Titulo_Receber_Novo> registro;
    Query* Q = nullptr;
};
