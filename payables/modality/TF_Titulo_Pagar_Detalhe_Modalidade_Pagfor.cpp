// The Bradesco PAGFOR tab of the payment modality window.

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

void TF_Titulo_Pagar_Detalhe_Modalidade::criaBradesco()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(TabBradesco);
    DBComboBox1 = new DBComboBox;
    DBComboBox1->setItems({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("05"),
                           QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("30"), QStringLiteral("31")});
    DBComboBox1->setDataSource(ds);
    DBComboBox1->setDataField(QStringLiteral("MODALIDADE_PAGAMENTO"));
    DBEdit1 = editDe(ds, "VALOR", 110);
    DBEdit19 = editDe(ds, "CODIGO_BANCO_FORNECEDOR", 50);
    SpeedButton29 = pesquisa("Pesquisa Banco");
    DBText19 = textoDe(ds, "BANCO_CREDITO", 260);
    l->addWidget(linha({rotulo("Forma de Lançamento"), DBComboBox1, rotulo("Valor"), DBEdit1}));
    l->addWidget(linha({rotulo("Banco Favorecido"), DBEdit19, SpeedButton29, DBText19}));
    PageControl2 = new PageControl;
    TabSheet_cc = PageControl2->addPage(s("Crédito em Conta Corrente"));
    TabSheet_ChequeOp = PageControl2->addPage(s("Cheque OP"));
    TabSheet_doc = PageControl2->addPage(s("DOC - Documento de Ordem de Crédito"));
    TabSheet_terceiro = PageControl2->addPage(s("Títulos de Terceiros"));
    TabDDA = PageControl2->addPage(QStringLiteral("DDA"));
    auto* cc = coluna(TabSheet_cc);
    rgTipoDocumento = grupoDe(ds, "Tipo de Documento", "TIPO_DOCUMENTO", {"01", "02", "03", "04", "05"},
                              {"01", "02", "03", "04", "05"}, 5);
    cc->addWidget(rgTipoDocumento);
    edInstrucao = editDe(ds, "INSTRUCAO", 300);
    lblHoraConsultaSaldo = rotulo("Hora Consulta Saldo");
    edHoraConsultaSaldo = new DBTimeEdit;
    edHoraConsultaSaldo->setDataSource(ds);
    edHoraConsultaSaldo->setDataField(QStringLiteral("HORA_CONSULTA_SALDO"));
    cc->addWidget(linha({rotulo("Instrução"), edInstrucao, lblHoraConsultaSaldo, edHoraConsultaSaldo}));
    cc->addStretch(1);
    auto* doc = coluna(TabSheet_doc);
    rgTipoDocTed = grupoDe(ds, "Tipo DOC/TED", "CAMPO_LIVRE", {"C", "D"}, {"C", "D"}, 2);
    rgFinalidadeDoc = grupoDe(ds, "Finalidade", "FINALIDADE_DOC", {"01", "02", "03", "04", "05", "06"},
                              {"1", "2", "3", "4", "5", "6"}, 6);
    doc->addWidget(rgTipoDocTed);
    doc->addWidget(rgFinalidadeDoc);
    doc->addStretch(1);
    auto* terc = coluna(TabSheet_terceiro);
    terc->addWidget(liquidacao(&ed_Codigo_Barra, &rg_Linha_Barra));
    coluna(TabSheet_ChequeOp)->addStretch(1);
    coluna(TabDDA)->addStretch(1);
    l->addWidget(PageControl2, 1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFolhaBradesco()
{
    const QString mod = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    PageControl2->setVisible(true);
    auto horaVisivel = [this](bool v) {
        lblHoraConsultaSaldo->setVisible(v);
        edHoraConsultaSaldo->setVisible(v);
    };
    if (mod == u"01") {
        mostraSo(PageControl2, TabSheet_cc);
        TabSheet_cc->setCaption(s("Crédito em Conta Corrente"));
        edInstrucao->clear();
        if (emEdicao(MainTable))
            campo(MainTable, "INSTRUCAO").Clear();
        rgTipoDocumento->setVisible(true);
        DBEdit1->setReadOnly(false);
        horaVisivel(false);
        if (MainTable->State() == dsInsert)
            campo(MainTable, "TIPO_DOCUMENTO").setAsString(QStringLiteral("05"));
    } else if (mod == u"02") {
        mostraSo(PageControl2, TabSheet_ChequeOp);
        DBEdit1->setReadOnly(true);
    } else if (mod == u"03" || mod == u"07" || mod == u"08") {
        mostraSo(PageControl2, TabSheet_doc);
        TabSheet_doc->setCaption(mod == u"03"   ? s("DOC - Documento de Ordem de Crédito")
                                 : mod == u"07" ? QStringLiteral("TED CIP")
                                                : QStringLiteral("TED STR"));
        rgTipoDocTed->setEnabled(true);
        rgFinalidadeDoc->setEnabled(true);
        DBEdit1->setReadOnly(mod == u"07");
        horaVisivel(mod != u"03");
    } else if (mod == u"05") {
        mostraSo(PageControl2, TabSheet_cc);
        TabSheet_cc->setCaption(s("Crédito em Conta Corrente Real Time"));
        rgTipoDocumento->setVisible(false);
        DBEdit1->setReadOnly(false);
        horaVisivel(true);
    } else if (mod == u"31") {
        mostraSo(PageControl2, TabSheet_terceiro);
        DBEdit1->setReadOnly(true);
    }
}
