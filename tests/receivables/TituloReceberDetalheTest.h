// Fixture: the receivable-title detail window bound to a query over one title, as the register binds
// it to its current row; companies (2 a branch of 1), banks (237 collects through 341), accounts,
// clients and cost objects; a clerk who may alter titles; the dialog service scripted.
#pragma once

#include "dbserver/ServerSession.h"
#include "framework/search/SearchDialog.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TituloReceberDetalheSql.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/payables/RespostaPesquisa.h"

#include <memory>

using namespace Qt::StringLiterals;

class TituloReceberDetalheTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        sessionOf(handle)->user = u"MARIA"_s;
        for (int e : {1, 2, 3})
            exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:E, :R)"_s,
                 {{u"E"_s, e}, {u"R"_s, u"Empresa %1"_s.arg(e)}});
        for (int e : {1, 2})
            exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', :E)"_s, {{u"E"_s, e}});
        exec(u"INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2)"_s);
        // The clerk may alter titles of any origin: the title's fields open by state alone.
        exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, ALTERAR_TITULO) VALUES (1, 'MARIA', '1')"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itau'), (1, 'Brasil')"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE) VALUES (237, 'Bradesco', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (341, 10, 'Centro')"_s);
        // Number 2000 twice in bank 341; 5000 only in bank 1; 3000 of company 3; 4000 of branch 2; 237-1
        // collects through account 10, 237-2 through none.
        const struct
        {
            int chave, empresa, banco;
            const char* numero;
            const char* nome;
            QVariant correspondente = {};
            const char* ativa = "S";
        } contas[] = {{10, 1, 341, "1000", "Itau Matriz"},       {11, 3, 341, "3000", "Itau Empresa 3"},
                      {12, 1, 1, "5000", "Brasil Matriz"},      {13, 1, 341, "2000", "Itau A"},
                      {14, 1, 341, "2000", "Itau B", {}, "N"},  {16, 2, 341, "4000", "Itau Filial"},
                      {20, 1, 237, "237-1", "Bradesco Cobranca", 10}, {21, 1, 237, "237-2", "Bradesco Simples"}};
        for (const auto& c : contas)
            exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, "
                 "CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, SEQ_CONTA_CORRESPONDENTE, ATIVA) "
                 "VALUES (:K, :E, :B, 10, :N, :NOME, :C, :A)"_s,
                 {{u"K"_s, c.chave}, {u"E"_s, c.empresa}, {u"B"_s, c.banco}, {u"N"_s, QString::fromUtf8(c.numero)},
                  {u"NOME"_s, QString::fromUtf8(c.nome)}, {u"C"_s, c.correspondente},
                  {u"A"_s, QString::fromLatin1(c.ativa)}});
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (100, 'Ativa', 1), (200, 'Inativa', 0)"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) "
             "VALUES (77, 100, 'Cliente Ativo'), (88, 200, 'Cliente Inativo')"_s);
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "ORIGEM, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, VALOR) "
             "VALUES (1, 1, 1, 'D', 'NF100-1', 77, 341, 10, 1500)"_s);
        janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
        d = janela.get();
        d->setDS_Titulo_Receber(&fonte);
    }

    void TearDown() override
    {
        janela.reset();
        FrameworkTest::TearDown();
    }

    /// The title read again (after ajuste, an UPDATE of its row, when given) and shown, then put into
    /// edit as the register's Altera leaves it.
    void abre(const QString& ajuste = {})
    {
        if (!ajuste.isEmpty())
            exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET "_s + ajuste + u" WHERE SEQUENCIAL_TITULO_RECEBER = 1"_s);
        Q.Close();
        Q.SQL.setText(QString::fromUtf8(TituloReceberDetalheSql::kTitulo));
        Q.CachedUpdates = true;
        Q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setValue(1);
        Q.Open();
        d->DetailShow();
        if (Q.State() == dsBrowse)
            Q.Edit();
    }

    Field& f(const char* nome) { return Q.FieldByName(QLatin1String(nome)); }

    /// Answers the next search: the values of column listado are kept, then the row whose column
    /// escolha holds valor is chosen (a null valor cancels).
    void responde(const QString& listado, const QString& escolha, const QVariant& valor)
    {
        whenModal(RespostaPesquisa(listados, listado, escolha, valor));
    }

    Query Q{&db};
    DataSource fonte{&Q};
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe> janela;
    TF_Titulo_Receber_Novo_Detalhe* d = nullptr;
    QStringList listados;
};
