// The frame of the receivable-title detail window: its twelve tabs, its controls following whatever
// title source the register gives it, and the header controls the configuration and the company
// show or hide.
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "tests/receivables/TituloReceberDetalheTest.h"
#include "tests/support/Capturas.h"

#include <QLabel>

namespace {

using DetalheTituloReceber = TituloReceberDetalheTest;

TEST_F(DetalheTituloReceber, TwelveTabsDocumentoFirst)
{
    abre();
    QStringList abas;
    // Pages(i) gives null past the last tab, which ends the loop; an added or removed tab
    // therefore fails the list comparison.
    for (int i = 0; d->PageControl1->Pages(i); ++i)
        abas << d->PageControl1->Pages(i)->Caption();
    EXPECT_EQ(abas, (QStringList{u"Documento"_s, u"Instruções"_s, u"Boleto"_s, u"Negociação"_s,
                                 u"Histórico Recebimento"_s, u"Conversão"_s, u"Serasa/PEFIN"_s, u"Lucros e Perdas"_s,
                                 u"Observações"_s, u"Comentários"_s, u"Comissão"_s, u"Hist. Cancelamento Baixa"_s}));
    EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet1);
    EXPECT_EQ(d->windowTitle(), u"Detalhes do Título a Receber"_s);
}

// The controls show the source the register gives, and follow it when it gives another.
TEST_F(DetalheTituloReceber, ControlsFollowTheRegistersTitleSource)
{
    abre();
    EXPECT_EQ(d->MainTable, &Q);
    EXPECT_EQ(d->DBEdit1->text(), u"NF100-1"_s);
    EXPECT_EQ(d->DBText27->text(), u"Itau Matriz"_s);
    EXPECT_EQ(d->DBTextCliente->text(), u"Cliente Ativo"_s);

    // The second title differs in number and in account, so both a plain field and the account's
    // name have to change with the source.
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_BANCO, "
         "SEQUENCIAL_CONTA_CORRENTE) VALUES (2, 1, 'NF200-1', 1, 12)"_s);
    Query outro(&db);
    // The same SQL as the fixture uses for a title, so the fields the controls are bound to are
    // there.
    outro.SQL.setText(QString::fromUtf8(TituloReceberDetalheSql::kTitulo));
    outro.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setValue(2);
    outro.Open();
    DataSource outraFonte(&outro);
    d->setDS_Titulo_Receber(&outraFonte);
    EXPECT_EQ(d->MainTable, &outro);
    EXPECT_EQ(d->DBEdit1->text(), u"NF200-1"_s);
    EXPECT_EQ(d->DBText27->text(), u"Brasil Matriz"_s);
    // Detached before the test ends: outro and outraFonte are locals and die first, while the
    // window belongs to the fixture and would keep pointers to them.
    d->setDS_Titulo_Receber(nullptr);
    EXPECT_EQ(d->MainTable, nullptr);
}

TEST_F(DetalheTituloReceber, ShowsTheHeaderControlsTheConfigurationAndCompanyAskFor)
{
    struct Caso
    {
        const char* nome;
        QString config;
        // config and ajuste are SET lists for the configuration and the title; parametro is the
        // value given to OBRIGATORIO_OBJETO_CUSTO. The booleans say which controls are expected.
        QString parametro;
        QString ajuste;
        bool objetoCusto, conta, emitente, correspondente;
        const char* legendaEmpenho;
    };
    const Caso casos[] = {
        {"nothing asked", u"CONTA_CORRENTE_TITULO_RECEBER = 0, UTILIZA_EMITENTE_TITULO = 0, PLANO_CONTAS_UNIFICADO = 0"_s,
         u"0"_s, {}, false, false, false, false, "Empenho"},
        {"the issuer only for a loose title", u"UTILIZA_EMITENTE_TITULO = 1"_s, u"0"_s, u"ORIGEM = 'P'"_s, false, false,
         false, false, "Empenho"},
        {"everything asked", u"CONTA_CORRENTE_TITULO_RECEBER = 1, UTILIZA_EMITENTE_TITULO = 1, PLANO_CONTAS_UNIFICADO = 1"_s,
         u"1"_s, u"SEQ_CONTA_CORRESPONDENTE = 20"_s, true, true, true, true, "Conta Contábil"},
    };
    exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cost object, once shown, stays for the window's life: each case gets a new window.
        janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
        // d must be renewed with janela, because the assignment has just destroyed the window it
        // pointed to.
        d = janela.get();
        d->setDS_Titulo_Receber(&fonte);
        // The switches go back to 0 first, since a case may name just some of them: the second
        // sets UTILIZA_EMITENTE_TITULO alone.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CONTA_CORRENTE_TITULO_RECEBER = 0, UTILIZA_EMITENTE_TITULO = 0, "
             "PLANO_CONTAS_UNIFICADO = 0"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET "_s + c.config);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = "_s + c.parametro);
        // Undoes the title changes of the case before, such as the 'P' origin the second case
        // leaves.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ORIGEM = 'D', SEQ_CONTA_CORRESPONDENTE = NULL"_s);
        abre(c.ajuste);
        // isHidden tells whether the control itself was hidden; isVisible would also be false
        // while its tab or window is not on screen. The issuer button is disabled instead of
        // hidden.
        EXPECT_EQ(!d->DBEdit15->isHidden(), c.objetoCusto);
        EXPECT_EQ(!d->b_objeto_custo->isHidden(), c.objetoCusto);
        EXPECT_EQ(!d->DBEdit17->isHidden(), c.conta);
        EXPECT_EQ(!d->b_conta_corrente->isHidden(), c.conta);
        EXPECT_EQ(d->b_emitente->isEnabled(), c.emitente);
        EXPECT_EQ(!d->Panel8->isHidden(), c.correspondente);
        EXPECT_EQ(d->Label4->text(), QString::fromUtf8(c.legendaEmpenho));
        // abre leaves the title in edit; the edit is dropped before the next case replaces the
        // window.
        Q.Cancel();
    }
    // The picture of the last case's window: every optional control shown.
    if (!Capturas::pasta().isEmpty()) {
        abre(u"SEQ_CONTA_CORRESPONDENTE = 20, BANCO_CORRESPONDENTE = 237"_s);
        Capturas::captura(*d, u"TF_Titulo_Receber_Novo_Detalhe"_s);
        Q.Cancel();
    }
}

} // namespace
