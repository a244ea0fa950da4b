// Which sheet, panels and captions a bank tab shows for the row's launch form.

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

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidade()
{
    if (!MainTable || !MainTable->Active())
        return;
    TabPix->setTabVisible(false);
    const int banco = int(campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger());
    const QString mod = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    if (banco == 341) {
        if (mod == u"45" || mod == u"47") {
            tabPixItau->setTabVisible(true);
            if (!tabCreditoCCItau->TabVisible())
                pgFormaLancItau->setActivePage(tabPixItau);
        } else if (mod == u"30" || mod == u"31") {
            mostraSo(pgFormaLancItau, tabDupBancariaItau);
            MontaCamposBoleto();
        } else {
            mostraSo(pgFormaLancItau, tabCreditoCCItau);
        }
        pnlFavorecidoItau->setVisible(true);
    } else if (banco == 237 && leiaute_pagfor == u"CNAB 240" && (mod == u"45" || mod == u"47")) {
        TabPix->setTabVisible(true);
        pgFormaLancBradesco->setActivePage(TabPix);
        DBM_chave_pix->setEnabled(mod == u"45");
        cxDBRG_tipo_chave_pix->setEnabled(mod == u"45");
        DBM_pix_qrcode->setEnabled(mod == u"47");
    } else if (banco == 637) {
        ckb_Sofisa_tipo_chave_pix->setEnabled(mod == u"45");
        edt_Sofisa_chave_pix->setEnabled(mod == u"45");
        edt_sofisa_pix_qrcode->setEnabled(mod == u"47");
    } else if (banco == 41) {
        const bool pix = mod == u"45";
        pnlBanrisulPix->setEnabled(pix);
        rgpBanrisulCamaraCompensacao->setEnabled(!pix && mod != u"03" && mod != u"05" && mod != u"41" && mod != u"43");
        if (pix && emEdicao(MainTable))
            campo(MainTable, "CODIGO_COMPENSACAO").setAsString(QStringLiteral("009"));
    }
    PreparaModalidadeRegional();
    // Favoured-party defaults of a new row from the title.
    TF_Titulo_Pagar* registro = F_Titulo_Pagar;
    if (MainTable->State() == dsInsert && registro) {
        Query* t = registro->Q_TituloPagar;
        if (campo(MainTable, "RAZAO_SOCIAL_FAVORECIDO").AsString().isEmpty())
            campo(MainTable, "RAZAO_SOCIAL_FAVORECIDO").setValue(campo(t, "RAZAO_SOCIAL_FORNECEDOR").Value());
        if (campo(MainTable, "CNPJ_CPF_FAVORECIDO").AsString().isEmpty() && t->FindField(QStringLiteral("CGC_FORNECEDOR"))) {
            campo(MainTable, "TIPO_PESSOA_FAVORECIDO").setValue(campo(t, "TIPO_PESSOA_FORNECEDOR").Value());
            campo(MainTable, "CNPJ_CPF_FAVORECIDO").setValue(campo(t, "CGC_FORNECEDOR").Value());
        }
    }
}
