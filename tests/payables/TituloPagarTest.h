// Fixture: the payable-title register as F_Titulo_Pagar over a few companies, species, suppliers and
// titles, the dialog service scripted.
#pragma once

#include "dbserver/ServerSession.h"
#include "payables/TF_Titulo_Pagar.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/framework/FrameworkTest.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <set>

using namespace Qt::StringLiterals;

// Taken once at static initialization, so the offsets in a run count from the same day even if it
// passes midnight.
inline const QDate kHoje = QDate::currentDate();

// Each test starts from the rows SetUp writes and a freshly built register that has not been
// shown. Tests add titles straight to the table with titulo(), or through the register's dataset
// with novoTitulo() followed by grava(), and read the outcome with chaves().
class TituloPagarTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The company and species grants below are stored under this same name, so changing it
        // here alone would leave the session without them.
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        // Company 9 exists but gets no USUARIO_EMPRESA row in the next loop, so a title with
        // empresa = 9 belongs to a company MARIA is not linked to.
        for (int e : {1, 2, 3, 9})
            exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (:E, :R, 1)"_s,
                 {{u"E"_s, e}, {u"R"_s, u"Empresa %1"_s.arg(e)}});
        for (int e : {1, 2, 3})
            exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', :E)"_s, {{u"E"_s, e}});
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        // The current company's parameters name local company 3; company 2's would name 2.
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (1, 3)"_s);
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (2, 2)"_s);
        for (const auto& [id, codigo] : {std::pair{1, "NF"}, {2, "TIT"}, {3, "DUP"}})
            exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (:I, :C, :D)"_s,
                 {{u"I"_s, id}, {u"C"_s, QString::fromLatin1(codigo)}, {u"D"_s, u"Espécie "_s + QLatin1String(codigo)}});
        permiteEspecies({1, 2, 3});
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (100, 'Entidade A', 1)"_s);
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (200, 'Entidade B', 1)"_s);
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL) "
             "VALUES (10, 'A', 100, 'Fornecedor A')"_s);
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL) "
             "VALUES (20, 'A', 200, 'Fornecedor B')"_s);
        registro = std::make_unique<TF_Titulo_Pagar>();
        // The global is a plain pointer to the object registro owns, so code reaching the register
        // through it finds this instance.
        F_Titulo_Pagar = registro.get();
        Q = registro->Q_TituloPagar;
    }

    void TearDown() override
    {
        // Destroyed here because a member left alone would outlive FrameworkTest::TearDown() and
        // die only with the fixture. Q must not be used after this.
        registro.reset();
        FrameworkTest::TearDown();
    }

    void permiteEspecies(std::initializer_list<int> especies)
    {
        // The delete has no filter, so a call replaces the grants instead of adding to them:
        // permiteEspecies({3}) leaves only species 3, the one titulo() writes, and an empty list
        // leaves none.
        exec(u"DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO"_s);
        for (int e : especies)
            exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO VALUES (:E, 'MARIA')"_s, {{u"E"_s, e}});
    }

    struct Titulo
    {
        // The one field without a default: titulo({.chave = 5}) writes title "T5" of company 1,
        // worth 100, due today and still open.
        int chave;
        QString numero = {};
        QDate vencimento = kHoje;
        double valor = 100;
        QDate baixa = {};
        int empresa = 1;
        QString origem = u"D"_s;
    };
    void titulo(const Titulo& t)
    {
        // :E fills both the company and the local company. An invalid baixa is bound as null,
        // which keeps the title open. Issue is fixed at 60 days ago, so an earlier vencimento
        // would precede it.
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, "
             "VALOR, DATA_BAIXA, ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO) VALUES (:K, :E, :E, :N, 10, 3, 1, :EM, :V, "
             ":VAL, :B, :O, 'N', 'MARIA')"_s,
             {{u"K"_s, t.chave}, {u"E"_s, t.empresa}, {u"N"_s, t.numero.isEmpty() ? u"T%1"_s.arg(t.chave) : t.numero},
              {u"EM"_s, kHoje.addDays(-60)}, {u"V"_s, t.vencimento}, {u"VAL"_s, t.valor},
              {u"B"_s, t.baixa.isValid() ? QVariant(t.baixa) : QVariant()}, {u"O"_s, t.origem}});
    }

    std::set<qint64> chaves() const
    {
        // A set makes the comparison independent of the grid's order, but it also hides a title
        // listed twice. The walk leaves the cursor at the end, so position Q again before reading
        // fields.
        std::set<qint64> r;
        for (Q->First(); !Q->Eof(); Q->Next())
            r.insert(Q->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger());
        return r;
    }

    void pesquisa(const QString& campo, const QString& operador, const QString& texto)
    {
        // If the combo is not editable, Qt ignores a text that matches no item, and a misspelt
        // campo would search by the field selected before.
        registro->ComboBox1->setCurrentText(campo);
        registro->ComboBox2->setCurrentText(operador);
        registro->Word_Search->setText(texto);
        registro->B_PesquisaClick();
    }

    /// A new title through the register's dataset, complete enough to post.
    void novoTitulo()
    {
        // Insert needs an open dataset; one a test has already opened is kept as it is.
        if (!Q->Active())
            registro->FormShow();
        Q->Insert();
        Q->FieldByName(u"CODIGO_FORNECEDOR"_s).setAsInteger(10);
        Q->FieldByName(u"RAZAO_SOCIAL_FORNECEDOR"_s).setAsString(u"Fornecedor A"_s);
        Q->FieldByName(u"NUMERO_TITULO"_s).setAsString(u"NOVO-1"_s);
        Q->FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(kHoje.addDays(10));
        Q->FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setAsDate(kHoje.addDays(10));
        Q->FieldByName(u"VALOR"_s).setAsFloat(250);
    }

    /// Posts and applies; true when saved, false when a check aborted silently.
    bool grava()
    {
        try {
            Q->Post();
        } catch (const SilentAbort&) {
            // Only the silent abort becomes false, and it returns before ApplyUpdates. Other
            // exceptions reach the test as failures.
            return false;
        }
        Q->ApplyUpdates();
        Q->CommitUpdates();
        return true;
    }

    std::unique_ptr<TF_Titulo_Pagar> registro;
    // Not owned: set from registro in SetUp and valid only as long as registro lives.
    Query* Q = nullptr;
};
