/*
 * Prepares the bank window for tests: two bank rows are inserted first, then the window is
 * created, published through F_Banco and shown. The helpers work on that window and its query, so
 * they need SetUp to have run.
 */
#include "tests/payables/BancoTest.h"

#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "framework/search/SearchDialog.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"
#include "tests/payables/RespostaPesquisa.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

void BancoTest::SetUp()
{
    FrameworkTest::SetUp();
    exec(uR"(INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE, LEIAUTE_PAGFOR, NUMERO_INICIAL_REMESSA_PAGFOR)
             VALUES (341, 'Banco Itaú S.A.', 'www.itau.com.br', 'CNAB 240', 1))"_s);
    exec(uR"(INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, NUMERO_INICIAL_REMESSA_PAGFOR)
             VALUES (1, 'Banco do Brasil S.A.', 'CNAB 240', 1))"_s);
    banco = std::make_unique<TF_Banco>();
    F_Banco = banco.get();
    banco->FormShow();
    detalhe = banco->F_Banco_Detalhe;
    Q_Banco = banco->Q_Banco;
}

void BancoTest::TearDown()
{
    // The window goes first, while what the base class set up is still in place.
    banco.reset();
    FrameworkTest::TearDown();
}

void BancoTest::alteraBanco(int codigo)
{
    // A failed assertion leaves only this helper, so the calling test carries on. SetUp provides
    // codes 341 and 1.
    ASSERT_TRUE(Q_Banco->Locate(u"CODIGO_BANCO"_s, codigo));
    detalhe->MainTable = Q_Banco;
    Q_Banco->Edit();
    detalhe->FormShow();
}

qint64 BancoTest::tipoComCampos(int bancoCodigo, const QString& descricao, int campos, int padrao)
{
    const qint64 id = scalar(u"SELECT KORVA_FIN.SQ_TIPO_CODBAR.NEXTVAL FROM DUAL"_s).toLongLong();
    exec(u"INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
         "VALUES (:ID, :B, :D, :P)"_s,
         {{u"ID"_s, id}, {u"B"_s, bancoCodigo}, {u"D"_s, descricao}, {u"P"_s, padrao}});
    // With campos = 3 the rows get ORDEM 1, 2, 3, TIPO 1, 0, 1 and POSICAO 25, 30, 35; at 5 long
    // they adjoin without overlapping. Zero adds none.
    for (int i = 1; i <= campos; ++i)
        exec(u"INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, "
             "DESCRICAO, POSICAO, TAMANHO) VALUES (KORVA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :ID, :T, :O, 'CAMPO_LIVRE', "
             "'Campo livre', :POS, 5)"_s,
             {{u"ID"_s, id}, {u"T"_s, i % 2}, {u"O"_s, i}, {u"POS"_s, 20 + 5 * i}});
    return id;
}

void BancoTest::respondePesquisa(const QString& listado, QStringList& listados, const QString& escolha, const QVariant& valor)
{
    // Call this before the action that opens the search; listados is filled once the dialog
    // appears and must still exist then.
    whenModal(RespostaPesquisa(listados, listado, escolha, valor));
}
