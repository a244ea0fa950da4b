// The modality window's panel dispatch and launch-form combos on the window itself: sheets that follow
// the launch form, a combo choice through its handler, Santander's supplier bank and its messages.
#include "tests/payables/TituloPagarTest.h"
#include "tests/support/Capturas.h"

#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"

#include <QSet>

namespace {

class PaineisJanelaTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        detalhe = F_Titulo_Pagar_Detalhe;
        for (const auto& [banco, leiaute] : {std::pair{33, "CNAB 240"}, {237, "CNAB 500"}, {341, "CNAB 240"}})
            exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (:B, :N, :L, 'x')"_s,
                 {{u"B"_s, banco}, {u"N"_s, u"Banco %1"_s.arg(banco)}, {u"L"_s, QString::fromLatin1(leiaute)}});
        exec(u"UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CHAVE_PIX = 'fornecedor@exemplo.com.br', "
             "TIPO_CHAVE = '02' WHERE CODIGO_FORNECEDOR = 10"_s);
        titulo({.chave = 11, .valor = 100});
        registro->FormShow();
        EXPECT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 11));
        detalhe->MainTable = Q;
        M = detalhe->Q_Titulo_Modalidade;
        ModalidadeTitulo::Abre(*detalhe);
        janela = &TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
    }

    void linhaGravada(int id, const QVariantMap& campos)
    {
        QVariantMap c = {{u"ID_TITULO_PAGAR_MODALIDADE"_s, id}, {u"SEQUENCIAL_TITULO_PAGAR"_s, 11}, {u"VALOR"_s, 10}};
        c.insert(campos);
        QStringList nomes, marcas;
        for (auto it = c.cbegin(); it != c.cend(); ++it) {
            nomes << it.key();
            marcas << u':' + it.key();
        }
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (%1) VALUES (%2)"_s.arg(nomes.join(u", "_s),
                                                                                     marcas.join(u", "_s)),
             c);
        ModalidadeTitulo::Abre(*detalhe);
        EXPECT_TRUE(M->Locate(u"ID_TITULO_PAGAR_MODALIDADE"_s, id));
    }

    void mostra(const QVariantMap& novo = {}, bool inserir = false)
    {
        if (inserir) {
            M->Insert();
            for (auto it = novo.cbegin(); it != novo.cend(); ++it)
                M->FieldByName(it.key()).setValue(it.value());
        } else {
            M->Edit();
        }
        janela->MainTable = M;
        janela->FormShow();
    }

    QVariant valor(const char* campo) { return M->FieldByName(QString::fromLatin1(campo)).Value(); }

    /// The sheets of a page control that have their tab.
    static QSet<QString> abas(PageControl* pc)
    {
        QSet<QString> r;
        for (int i = 0; i < pc->PageCount(); ++i)
            if (pc->Pages(i)->TabVisible())
                r << pc->Pages(i)->objectName();
        return r;
    }

    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
    TF_Titulo_Pagar_Detalhe_Modalidade* janela = nullptr;
    Query* M = nullptr;
};

TEST_F(PaineisJanelaTest, SheetsFollowTheLaunchFormOneAfterAnother)
{
    struct Caso
    {
        const char* nome;
        int banco;
        std::vector<QString> formas;
        QSet<QString> abas;
        QString ativa; // empty: not checked
    } casos[] = {
        {"Itaú PIX after credit", 341, {u"01"_s, u"45"_s}, {u"TabCreditoCCItau"_s, u"tbPIX"_s}, u"TabCreditoCCItau"_s},
        {"Itaú titles after PIX", 341, {u"45"_s, u"30"_s}, {u"TabDupBancariaItau"_s}, u"TabDupBancariaItau"_s},
        {"Itaú unlisted after titles", 341, {u"30"_s, u"99"_s}, {u"TabDupBancariaItau"_s}, u"TabDupBancariaItau"_s},
        {"PAGFOR titles after DDA", 237, {u"30"_s, u"31"_s}, {u"TabDDA"_s, u"TabSheet_terceiro"_s}, u"TabDDA"_s},
        {"PAGFOR DOC after titles", 237, {u"31"_s, u"03"_s}, {u"TabSheet_doc"_s}, u"TabSheet_doc"_s},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        linhaGravada(id++, {{u"CODIGO_BANCO_MODALIDADE"_s, c.banco}, {u"MODALIDADE_PAGAMENTO"_s, c.formas.front()}});
        mostra();
        for (const QString& forma : c.formas) {
            M->FieldByName(u"MODALIDADE_PAGAMENTO"_s).setAsString(forma);
            janela->MostraTabModalidade();
        }
        PageControl* pc = c.banco == 341 ? janela->pgFormaLancItau : janela->PageControl2;
        EXPECT_EQ(abas(pc), c.abas);
        EXPECT_EQ(pc->ActivePage()->objectName(), c.ativa);
        M->Cancel();
    }
}

TEST_F(PaineisJanelaTest, ItauComboChoosesThroughItsHandlerAndAStoredCaptionReselects)
{
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 341}}, true);
    DBComboBox* combo = janela->dbFormaLancamentoItau;
    ASSERT_EQ(combo->count(), 23);
    EXPECT_EQ(combo->itemText(21), u"PIX TRANSFERÊNCIA"_s);
    M->FieldByName(u"CODIGO_AGENCIA_FORNECEDOR"_s).setAsInteger(1500);
    combo->setCurrentIndex(21);
    emit combo->activated(21);
    EXPECT_EQ(valor("DESCRICAO_MODALIDADE").toString(), u"PIX TRANSFERÊNCIA"_s);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"45"_s);
    EXPECT_EQ(valor("CHAVE_PIX").toString(), u"fornecedor@exemplo.com.br"_s) << "the supplier's key";
    EXPECT_EQ(valor("TIPO_CHAVE").toString(), u"02"_s);
    EXPECT_TRUE(valor("CODIGO_AGENCIA_FORNECEDOR").isNull());
    EXPECT_EQ(valor("FINALIDADE_DOC").toString(), u"20"_s);
    EXPECT_FALSE(janela->tabCreditoCCItau->TabVisible());
    EXPECT_TRUE(janela->tabPixItau->TabVisible());
    EXPECT_EQ(janela->pgFormaLancItau->ActivePage(), janela->tabPixItau);
    Capturas::captura(*janela, u"TF_Titulo_Pagar_Detalhe_Modalidade_ItauPix"_s);

    // A key already in the row stays; leaving PIX brings the credit sheet back.
    M->FieldByName(u"CHAVE_PIX"_s).setAsString(u"11999998888"_s);
    emit combo->activated(21);
    EXPECT_EQ(valor("CHAVE_PIX").toString(), u"11999998888"_s);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"01"_s);
    EXPECT_TRUE(janela->tabCreditoCCItau->TabVisible());
    M->Cancel();

    linhaGravada(7, {{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"MODALIDADE_PAGAMENTO"_s, u"16"_s},
                     {u"DESCRICAO_MODALIDADE"_s, u"DARF NORMAL"_s}, {u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 4}});
    mostra();
    EXPECT_EQ(combo->currentIndex(), 8);
    emit combo->activated(8);
    EXPECT_EQ(valor("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 4) << "DARF Normal keeps its payment code";
    combo->setCurrentIndex(9);
    emit combo->activated(9);
    EXPECT_TRUE(valor("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
    M->Cancel();
}

TEST_F(PaineisJanelaTest, BradescoCnab240PixTransferEndsOnItsOwnSheet)
{
    linhaGravada(5, {{u"CODIGO_BANCO_MODALIDADE"_s, 237}, {u"MODALIDADE_PAGAMENTO"_s, u"30"_s},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"CONTA_CORRENTE_FORNECEDOR"_s, 4321}});
    mostra();
    janela->leiaute_pagfor = u"CNAB 240"_s;
    janela->MostraTabBanco();
    EXPECT_TRUE(janela->TabBradescoCNAB240->TabVisible());
    EXPECT_EQ(abas(janela->pgFormaLancBradesco), QSet<QString>{u"TabDupBancariaBradesco"_s});
    janela->FormaLancamentoEscolhida(u"DBCBFormaLancamentoBradesco"_s, 18);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"45"_s);
    EXPECT_EQ(valor("DESCRICAO_MODALIDADE").toString(), u"Pix Transferência"_s);
    EXPECT_TRUE(valor("CONTA_CORRENTE_FORNECEDOR").isNull());
    EXPECT_EQ(valor("CHAVE_PIX").toString(), u"fornecedor@exemplo.com.br"_s);
    EXPECT_EQ(abas(janela->pgFormaLancBradesco), QSet<QString>{u"TabPix"_s});
    EXPECT_EQ(janela->pgFormaLancBradesco->ActivePage(), janela->TabPix);
    EXPECT_TRUE(janela->DBM_chave_pix->isEnabled());
    EXPECT_FALSE(janela->DBM_pix_qrcode->isEnabled());
    M->Cancel();
}

TEST_F(PaineisJanelaTest, HsbcComboArrangesItsOwnSheets)
{
    linhaGravada(4, {{u"CODIGO_BANCO_MODALIDADE"_s, 399}, {u"MODALIDADE_PAGAMENTO"_s, u"01"_s},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 399}});
    mostra();
    DBComboBox* combo = janela->cbFormaLancamentoHSBC;
    ASSERT_EQ(combo->count(), 9);
    combo->setCurrentIndex(7);
    emit combo->activated(7);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"31"_s);
    EXPECT_EQ(valor("DESCRICAO_MODALIDADE").toString(), u"Liquidação de Títulos em Carteira em outros Bancos"_s);
    EXPECT_TRUE(valor("CODIGO_BANCO_FORNECEDOR").isNull()) << "399 is not another bank";
    EXPECT_TRUE(janela->TabSheet2->TabVisible());
    EXPECT_FALSE(janela->TabSheet1->TabVisible());
    EXPECT_EQ(janela->TabSheet2->Caption(), u"Liquidação de Títulos em Carteira de Cobrança em outros Bancos"_s);
    Capturas::captura(*janela, u"TF_Titulo_Pagar_Detalhe_Modalidade_HsbcOutrosBancos"_s);

    combo->setCurrentIndex(5);
    emit combo->activated(5);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"34"_s);
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 399);
    EXPECT_EQ(janela->TabSheet1->Caption(), u"Arrecadação de Tributos Federeais"_s);
    EXPECT_TRUE(janela->DBEdit8->isReadOnly());
    EXPECT_FALSE(janela->DBEdit11->isHidden());
    M->Cancel();
}

TEST_F(PaineisJanelaTest, SantanderCreditForcesItsBankAndTheNextFormRestoresTheSuppliers)
{
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 33}}, true);
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 341) << "the supplier's bank on a new row";
    dialogs->queue(DialogButton::Ok);
    janela->FormaLancamentoEscolhida(u"dbFormaLancamentoSantander"_s, 0);
    ASSERT_FALSE(dialogs->shown().isEmpty());
    EXPECT_EQ(dialogs->shown().last().caption, u".:: Somente Transferência Bancária ::."_s);
    EXPECT_EQ(dialogs->shown().last().text,
              u"Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o "
              "pagamento!!"_s);
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 33);
    EXPECT_EQ(valor("CODIGO_COMPENSACAO").toString(), u"000"_s);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"01"_s);
    EXPECT_EQ(valor("DESCRICAO_MODALIDADE").toString(), u"Crédito em Conta Corrente"_s);

    const qsizetype mostrados = dialogs->shown().size();
    janela->FormaLancamentoEscolhida(u"dbFormaLancamentoSantander"_s, 2);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"05"_s);
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 341) << "the supplier's own bank again";
    EXPECT_EQ(valor("BANCO_CREDITO").toString(), u"Banco 341"_s);
    EXPECT_EQ(dialogs->shown().size(), mostrados);
    M->Cancel();
}

TEST_F(PaineisJanelaTest, SantanderWarnsWhenTheTitlesObservationCannotBeSent)
{
    Q->Edit();
    Q->FieldByName(u"OBSERVACAO_PAGFOR"_s).setAsString(u"Pagar antes das 10h"_s);
    linhaGravada(3, {{u"CODIGO_BANCO_MODALIDADE"_s, 33}, {u"CODIGO_BANCO_FORNECEDOR"_s, 33}});
    mostra();
    const QString aviso = u"Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não "
                          "permite o envio.\r\nPor Favor verificar."_s;
    dialogs->queue(DialogButton::Ok);
    janela->FormaLancamentoEscolhida(u"dbFormaLancamentoSantander"_s, 5);
    ASSERT_EQ(dialogs->shown().size(), 1);
    EXPECT_EQ(dialogs->shown().last().text, aviso);
    EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Warning);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"16"_s) << "the choice stands";

    janela->FormaLancamentoEscolhida(u"dbFormaLancamentoSantander"_s, 0);
    EXPECT_EQ(dialogs->shown().size(), 1) << "credit in account may send it";
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"01"_s);
    M->Cancel();
    Q->Cancel();
}

} // namespace
