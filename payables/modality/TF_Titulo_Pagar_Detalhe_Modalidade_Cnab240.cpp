// The tabs of the CNAB 240 banks (Banco do Brasil, HSBC, Real, Unibanco, Citibank, Itaú, Santander,
// Bradesco CNAB 240) of the payment modality window.

#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/shell/Workstation.h"
#include "host/LibraryGlobals.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/banks/TF_Banco.h"
#include "payables/modality/ModalidadeControles.h"
#include "payables/modality/RegrasPix.h"
#include "payables/modality/SeparaCodigoBarras.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/CtrlGrid.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DBTimeEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioGroupBase.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace modalidade_ui;

void TF_Titulo_Pagar_Detalhe_Modalidade::criaHsbc()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(TabHSBC);
    cbFormaLancamentoHSBC = new DBComboBox;
    cbFormaLancamentoHSBC->setItems({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                     QStringLiteral("05"), QStringLiteral("07"), QStringLiteral("30"),
                                     QStringLiteral("31"), QStringLiteral("34")});
    cbFormaLancamentoHSBC->setDataSource(ds);
    cbFormaLancamentoHSBC->setDataField(QStringLiteral("MODALIDADE_PAGAMENTO"));
    DBEditValorHSBC = editDe(ds, "VALOR", 110);
    l->addWidget(linha({rotulo("Forma de Lançamento"), cbFormaLancamentoHSBC, rotulo("Valor"), DBEditValorHSBC}));
    PageControl3 = new PageControl;
    TabSheet1 = PageControl3->addPage(s("Crédito em Conta Corrente"));
    TabSheet2 = PageControl3->addPage(s("Liquidação de Títulos"));
    auto* c1 = coluna(TabSheet1);
    DBEdit6 = editDe(ds, "CODIGO_BANCO_FORNECEDOR", 50);
    SpeedButton2 = pesquisa("Pesquisa Banco");
    DBEdit7 = editDe(ds, "CODIGO_AGENCIA_FORNECEDOR", 70);
    DBEdit9 = editDe(ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
    DBEdit8 = editDe(ds, "CONTA_CORRENTE_FORNECEDOR", 110);
    DBEdit10 = editDe(ds, "DIGITO_CONTA_FORNECEDOR", 30);
    c1->addWidget(linha({rotulo("Banco Favorecido"), DBEdit6, SpeedButton2, textoDe(ds, "BANCO_CREDITO", 260)}));
    c1->addWidget(linha({rotulo("Agência"), DBEdit7, DBEdit9, rotulo("Conta Corrente"), DBEdit8, DBEdit10}));
    c1->addWidget(linha({rotulo("Favorecido"), editDe(ds, "RAZAO_SOCIAL_FAVORECIDO", 360)}));
    c1->addWidget(linha({rotulo("CNPJ/CPF"), editDe(ds, "CNPJ_CPF_FAVORECIDO", 150)}));
    AdrockDBRadioGroup12 = grupoDe(ds, "Finalidade", "FINALIDADE_DOC", {"01", "02", "03", "04", "05", "22"},
                                   {"1", "2", "3", "4", "5", "22"}, 6);
    c1->addWidget(AdrockDBRadioGroup12);
    Label17 = rotulo("Código Pagamento INSS");
    DBEdit11 = editDe(ds, "CODIGO_PARAMETRO_PAG_INSS", 60);
    SpeedButton9 = pesquisa("Pesquisa Código Pagamento");
    DBText4 = textoDe(ds, "DESCRICAO_PARAMETRO_PAG_INSS", 300);
    c1->addWidget(linha({Label17, DBEdit11, SpeedButton9, DBText4}));
    c1->addStretch(1);
    auto* c2 = coluna(TabSheet2);
    DBEdit13 = editDe(ds, "CODIGO_BANCO_FORNECEDOR", 50);
    SpeedButton8 = pesquisa("Pesquisa Banco");
    c2->addWidget(linha({rotulo("Banco Favorecido"), DBEdit13, SpeedButton8, textoDe(ds, "BANCO_CREDITO", 260)}));
    c2->addWidget(liquidacao(&edtCodBarHSBC, &rgTipoLayoutHSBC));
    l->addWidget(PageControl3, 1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaBrasil()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(TabBrasil);
    dbFormaLancamento = new DBComboBox;
    dbFormaLancamento->setItems(
        {s("Crédito em Conta Corrente"), s("Crédito Administrativo"), s("DOC/TED - Documento de Crédito"),
         s("Cartão Salário"), s("Crédito em Conta Poupança"), s("OP à disposição"),
         s("Liquidação de Títulos do próprio Banco"), s("Pagamento de Títulos de outros Bancos"),
         s("Pagamento de Contas e Tributos com Código de Barras"), s("Tributo - DARF Normal"),
         s("Tributo - GPS (Guia da Previdência Social)"), s("Tributo - DARF Simples"), s("Tributo - DARJ"),
         s("Tributo - GARE-SP ICMS"), s("Tributo - GARE-SP DR"), s("Tributo - GARE-SP ITCMD")});
    dbFormaLancamento->setDataSource(ds);
    dbFormaLancamento->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
    connect(dbFormaLancamento, &QComboBox::activated, this, guarded([this] {
                AjustaModalidadeBB();
                MostraTabModalidade();
            }));
    l->addWidget(linha({rotulo("Forma de Lançamento"), dbFormaLancamento, rotulo("Valor"), editDe(ds, "VALOR", 110)}));
    l->addWidget(favorecido(&pnlFavorecidoBB, &pnlDadosFavorecidoBB, &psqBancoBB1));
    l->addWidget(liquidacao(&edtCodBarBB, &rgTipoLayoutBB), 1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaSimples(TabSheet* aba, SpeedButton*& pesquisaBanco, QLineEdit*& codigo,
                                                     RadioGroupBase*& leiaute)
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(aba);
    l->addWidget(linha({rotulo("Forma de Lançamento"), editDe(ds, "MODALIDADE_PAGAMENTO", 50),
                        textoDe(ds, "DESCRICAO_MODALIDADE", 300), rotulo("Valor"), editDe(ds, "VALOR", 110)}));
    l->addWidget(favorecido(nullptr, nullptr, &pesquisaBanco));
    l->addWidget(liquidacao(&codigo, &leiaute), 1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaItau()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(TabItau);
    dbFormaLancamentoItau = new DBComboBox;
    dbFormaLancamentoItau->setItems({QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"),
                                     QStringLiteral("11"), QStringLiteral("16"), QStringLiteral("17"),
                                     QStringLiteral("18"), QStringLiteral("30"), QStringLiteral("31"),
                                     QStringLiteral("41"), QStringLiteral("43"), QStringLiteral("45"),
                                     QStringLiteral("47")});
    dbFormaLancamentoItau->setDataSource(ds);
    dbFormaLancamentoItau->setDataField(QStringLiteral("MODALIDADE_PAGAMENTO"));
    connect(dbFormaLancamentoItau, &QComboBox::activated, this, guarded([this] { MostraTabModalidade(); }));
    edtValorItau = editDe(ds, "VALOR", 110);
    l->addWidget(linha({rotulo("Forma de Lançamento"), dbFormaLancamentoItau, rotulo("Valor"), edtValorItau}));
    pgFormaLancItau = new PageControl;
    tabCreditoCCItau = pgFormaLancItau->addPage(s("Crédito em Conta Corrente"));
    tabDupBancariaItau = pgFormaLancItau->addPage(s("Liquidação de Títulos"));
    tabPixItau = pgFormaLancItau->addPage(QStringLiteral("Pix"));
    auto* cc = coluna(tabCreditoCCItau);
    cc->addWidget(favorecido(&pnlFavorecidoItau, &pnlDadosFavorecidoItau, &psqBancoItau1));
    cc->addWidget(linha({rotulo("Finalidade"), editDe(ds, "FINALIDADE_DOC", 50), rotulo("Tipo Conta"),
                         editDe(ds, "TIPO_CONTA", 40)}));
    pnlPagadorItau = new Panel;
    auto* lp = new QHBoxLayout(pnlPagadorItau);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(rotulo("Pagador"));
    lp->addWidget(editDe(ds, "RAZAO_SOCIAL_PAGADOR", 300));
    cc->addWidget(pnlPagadorItau);
    cc->addStretch(1);
    coluna(tabDupBancariaItau)->addWidget(liquidacao(&edtCodBarItau, &rgTipoLayoutItau));
    auto* px = coluna(tabPixItau);
    cxTipoChave = grupoDe(ds, "Tipo Chave", "TIPO_CHAVE", kTiposChave, kValoresChave, 4);
    memoChave = memoDe(ds, "CHAVE_PIX", 50);
    px->addWidget(cxTipoChave);
    px->addWidget(linha({rotulo("Chave Pix")}));
    px->addWidget(memoChave);
    px->addWidget(linha({rotulo("Tipo de serviço"), editDe(ds, "FINALIDADE_DOC", 50)}));
    px->addStretch(1);
    ligaChavePix(cxTipoChave, memoChave, true);
    l->addWidget(pgFormaLancItau, 1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaSantander()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(TabSantander);
    l->addWidget(linha({rotulo("Forma de Lançamento"), editDe(ds, "MODALIDADE_PAGAMENTO", 50),
                        textoDe(ds, "DESCRICAO_MODALIDADE", 300), rotulo("Valor"), editDe(ds, "VALOR", 110)}));
    l->addWidget(favorecido(nullptr, nullptr, &psqBancoSantander1));
    auto* pg = new PageControl;
    coluna(pg->addPage(s("Liquidação de Títulos")))->addWidget(liquidacao(&edtCodBarSantander, &rgTipoLayoutSantander));
    auto* ct = coluna(pg->addPage(s("Contas e Tributos")));
    rgTipoLayoutSantanderCtaTriComCodigoBarra = grupoLeiaute();
    edtCodBarraSantanderCtaTriComCodigoBarra = new QLineEdit;
    ct->addWidget(rgTipoLayoutSantanderCtaTriComCodigoBarra);
    ct->addWidget(linha({rotulo("Código de Barras"), edtCodBarraSantanderCtaTriComCodigoBarra}));
    ct->addStretch(1);
    l->addWidget(pg, 1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaBradescoCnab240()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(TabBradescoCNAB240);
    l->addWidget(linha({rotulo("Forma de Lançamento"), editDe(ds, "MODALIDADE_PAGAMENTO", 50),
                        textoDe(ds, "DESCRICAO_MODALIDADE", 300), rotulo("Valor"), editDe(ds, "VALOR", 110)}));
    l->addWidget(favorecido(nullptr, nullptr, &psqBancoBradesco));
    pgFormaLancBradesco = new PageControl;
    tabDupBancariaBradesco = pgFormaLancBradesco->addPage(s("Liquidação de Títulos"));
    coluna(tabDupBancariaBradesco)->addWidget(liquidacao(&edtCodBarBradesco, &rgTipoLayoutBradesco));
    auto* ct = coluna(pgFormaLancBradesco->addPage(s("Contas e Tributos")));
    rgTipoLayoutBradescoCtaTriComCodigoBarra = grupoLeiaute();
    edtCodBarraBradescoCtaTriComCodigoBarra = new QLineEdit;
    ct->addWidget(rgTipoLayoutBradescoCtaTriComCodigoBarra);
    ct->addWidget(linha({rotulo("Código de Barras"), edtCodBarraBradescoCtaTriComCodigoBarra}));
    ct->addStretch(1);
    TabPix = pgFormaLancBradesco->addPage(QStringLiteral("Pix"));
    auto* px = coluna(TabPix);
    cxDBRG_tipo_chave_pix = grupoDe(ds, "Tipo Chave", "TIPO_CHAVE", kTiposChave, kValoresChave, 4);
    DBM_chave_pix = memoDe(ds, "CHAVE_PIX", 50);
    DBM_pix_qrcode = memoDe(ds, "PIX_QRCODE", 70);
    px->addWidget(cxDBRG_tipo_chave_pix);
    px->addWidget(linha({rotulo("Chave Pix")}));
    px->addWidget(DBM_chave_pix);
    px->addWidget(linha({rotulo("Pix QR-CODE")}));
    px->addWidget(DBM_pix_qrcode);
    ligaChavePix(cxDBRG_tipo_chave_pix, DBM_chave_pix, false);
    l->addWidget(pgFormaLancBradesco, 1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFolhaHsbc()
{
    const QString mod = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    struct Folha
    {
        const char* mod;
        const char* legenda;
        bool agencia, conta, finalidade, inss;
        int valor; // 1 editable, 0 unchanged
    };
    static const Folha kFolhas[] = {
        {"01", "Crédito em Conta Corrente", true, true, true, false, 1},
        {"02", "Crédito Administrativo", true, false, true, false, 1},
        {"03", "DOC - Documento de Ordem de Crédito", true, true, true, false, 1},
        {"05", "Crédito em Conta Poupança", false, true, true, false, 1},
        {"07", "Emissão de Cheque Salário", false, false, true, false, 0},
        {"34", "Arrecadação de Tributos Federeais", false, false, false, true, 0},
    };
    PageControl3->setVisible(true);
    for (const Folha& f : kFolhas) {
        if (mod != QLatin1String(f.mod))
            continue;
        mostraSo(PageControl3, TabSheet1);
        TabSheet1->setCaption(s(f.legenda));
        for (DBEdit* e : {DBEdit7, DBEdit9})
            HabilitaEdicaoControle(e, f.agencia);
        for (DBEdit* e : {DBEdit8, DBEdit10})
            HabilitaEdicaoControle(e, f.conta);
        AdrockDBRadioGroup12->setReadOnly(!f.finalidade);
        AdrockDBRadioGroup12->setEnabled(f.finalidade);
        for (QWidget* w : std::initializer_list<QWidget*>{Label17, DBEdit11, DBText4, SpeedButton9})
            w->setVisible(f.inss);
        if (f.valor)
            DBEditValorHSBC->setReadOnly(false);
        return;
    }
    if (mod == u"30" || mod == u"31") {
        mostraSo(PageControl3, TabSheet2);
        TabSheet2->setCaption(mod == u"30" ? s("Liquidação de Títulos em Carteira de Cobrança no HSBC")
                                           : s("Liquidação de Títulos em Carteira em outros Bancos"));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaModalidadeBB()
{
    if (!MainTable || campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger() != 1)
        return;
    limpa(MainTable, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
    const bool novo = MainTable->State() == dsInsert;
    if (novo) {
        campo(MainTable, "TIPO_PESSOA_FAVORECIDO").setAsString(QStringLiteral("F"));
        campo(MainTable, "FINALIDADE_DOC").setAsString(QStringLiteral("20"));
    }
    static const char* const kCodigos[] = {"01", "02", "03", "04", "05", "10", "30", "31",
                                           "11", "16", "17", "18", "21", "22", "23", "24"};
    const int item = dbFormaLancamento->findText(campo(MainTable, "DESCRICAO_MODALIDADE").AsString());
    if (item < 0)
        return;
    campo(MainTable, "MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(kCodigos[item]));
    auto contribuinte = [this] { limpa(MainTable, {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}); };
    switch (item) {
    case 0:
        campo(MainTable, "CODIGO_BANCO_FORNECEDOR").setAsInteger(1);
        contribuinte();
        break;
    case 1:
        campo(MainTable, "CONTA_CORRENTE_FORNECEDOR").setAsString(QString());
        campo(MainTable, "DIGITO_CONTA_FORNECEDOR").setAsString(QString());
        contribuinte();
        break;
    case 2:
        contribuinte();
        break;
    case 3:
        campo(MainTable, "FINALIDADE_DOC").setAsString(QStringLiteral("30"));
        contribuinte();
        break;
    case 4:
        if (novo)
            campo(MainTable, "FINALIDADE_DOC").setAsString(QStringLiteral("20"));
        break;
    case 5:
        limpa(MainTable, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                          "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
        break;
    default:
        if (novo) {
            campo(MainTable, "FINALIDADE_DOC").setAsString(QStringLiteral("98"));
            if (item == 11) {
                campo(MainTable, "CODIGO_RECEITA_TRIBUTO").setAsString(QStringLiteral("6106"));
                campo(MainTable, "VALOR_RECEITA_BRUTA_ACUMULADA").setAsFloat(0);
            }
        }
        break;
    }
}
