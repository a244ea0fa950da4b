// The Banrisul, Safra, Sofisa and Sicoob tabs of the payment modality window.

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

void TF_Titulo_Pagar_Detalhe_Modalidade::criaSicoob()
{
    auto* l = coluna(TbSSicoob);
    ComLedSicoob = new Lamp;
    lblLeitorSicoob = rotulo("Leitor CodBar desativado");
    connect(ComPortLeitor, &LeitorSerial::Conectado, ComLedSicoob, &Lamp::setLigada);
    connect(ComLedSicoob, &Lamp::Change, this, [this](bool ligada) {
        lblLeitorSicoob->setText(ligada ? s("Leitor CodBar ativado") : s("Leitor CodBar desativado"));
    });
    l->addWidget(linha({ComLedSicoob, lblLeitorSicoob}));
    l->addWidget(favorecido(nullptr, nullptr, nullptr));
    l->addWidget(liquidacao(&EdtCodBarraSicoob, &RdGTipoLayoutSicoob));
    RdGTipoLayoutTributosSicoob = grupoLeiaute();
    EdtCodBarraSicoobCtaTriComCodigoBarra = new QLineEdit;
    l->addWidget(RdGTipoLayoutTributosSicoob);
    l->addWidget(linha({rotulo("Código de Barras (Contas e Tributos)"), EdtCodBarraSicoobCtaTriComCodigoBarra}));
    l->addStretch(1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaSofisa()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(tabSofisa);
    l->addWidget(favorecido(nullptr, nullptr, nullptr));
    l->addWidget(liquidacao(&edtSofisaCodBarraTT, &rgpSofisaTipoLayout));
    EdtCodBarraSofisaCtaTriComCodigoBarra = new QLineEdit;
    l->addWidget(linha({rotulo("Código de Barras (Contas e Tributos)"), EdtCodBarraSofisaCtaTriComCodigoBarra}));
    ckb_Sofisa_tipo_chave_pix = grupoDe(ds, "Tipo Chave", "TIPO_CHAVE", kTiposChave, kValoresChave, 4);
    edt_Sofisa_chave_pix = memoDe(ds, "CHAVE_PIX", 40);
    edt_sofisa_pix_qrcode = memoDe(ds, "PIX_QRCODE", 50);
    l->addWidget(ckb_Sofisa_tipo_chave_pix);
    l->addWidget(edt_Sofisa_chave_pix);
    l->addWidget(edt_sofisa_pix_qrcode);
    ligaChavePix(ckb_Sofisa_tipo_chave_pix, edt_Sofisa_chave_pix, false);
    l->addStretch(1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaBanrisul()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(tabBanrisul);
    PnlBanrisulFavorecido = new Panel;
    coluna(PnlBanrisulFavorecido)->addWidget(favorecido(nullptr, nullptr, nullptr));
    l->addWidget(PnlBanrisulFavorecido);
    rgpBanrisulCamaraCompensacao = grupoDe(ds, s("Câmara de Compensação").toUtf8().constData(), "CODIGO_COMPENSACAO",
                                           {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("PIX")},
                                           {QStringLiteral("700"), QStringLiteral("018"), QStringLiteral("009")}, 3);
    l->addWidget(rgpBanrisulCamaraCompensacao);
    pnlBanrisulPix = new Panel;
    auto* lp = coluna(pnlBanrisulPix);
    ckb_Banrisul_tipo_chave_pix = grupoDe(ds, "Tipo Chave", "TIPO_CHAVE", kTiposChave + QStringList{s("Dados Bancários")},
                                          kValoresChave + QStringList{QStringLiteral("05")}, 5);
    edt_Banrisul_chave_pix = memoDe(ds, "CHAVE_PIX", 40);
    ckb_Banrisul_tipo_conta_pix = grupoDe(ds, "Tipo Conta", "TIPO_CONTA",
                                          {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Pagamento"),
                                           s("Conta Poupança")},
                                          {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}, 3);
    lp->addWidget(ckb_Banrisul_tipo_chave_pix);
    lp->addWidget(edt_Banrisul_chave_pix);
    lp->addWidget(ckb_Banrisul_tipo_conta_pix);
    l->addWidget(pnlBanrisulPix);
    ligaChavePix(ckb_Banrisul_tipo_chave_pix, edt_Banrisul_chave_pix, false);
    l->addWidget(liquidacao(&edtBanrisulCodBarraTT, &rgpBanrisulTipoLayout));
    EdtCodBarraBanrisulCtaTriComCodigoBarra = new QLineEdit;
    l->addWidget(linha({rotulo("Código de Barras (Contas e Tributos)"), EdtCodBarraBanrisulCtaTriComCodigoBarra}));
    l->addStretch(1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaSafra()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(tabSafra);
    l->addWidget(favorecido(nullptr, nullptr, nullptr));
    rgpSafraCamaraCompensacao = grupoDe(ds, s("Câmara de Compensação").toUtf8().constData(), "CODIGO_COMPENSACAO",
                                        {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("CC")},
                                        {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}, 3);
    l->addWidget(rgpSafraCamaraCompensacao);
    l->addWidget(liquidacao(&edtSafraCodBarraTT, &rgpSafraTipoLayout));
    l->addStretch(1);
}
