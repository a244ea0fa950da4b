/*
 * Edits one follow-up row through a memo and a date edit that share a data source. The check box
 * is bound to no field: DetailShow derives it from the row's date, and its click handler then
 * enables or greys the date edit.
 */
#include "receivables/TF_Acompanhamento_Titulo_Receber.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "receivables/ControlesTituloReceber.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

using namespace ControlesTituloReceber;

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    CreateControls();
}

void TF_Acompanhamento_Titulo_Receber::CreateControls()
{
    setCaption(s("Acompanhamento de Cobrança"));
    resize(620, 400);
    Label1 = rotulo("Comentários");
    DBRichEdit1 = new DBMemo;
    DBRichEdit1->setDataField(QStringLiteral("COMENTARIO"));
    cbProxAcompanhamento = new QCheckBox(s("Próximo Acompanhamento em"));
    DBEDATA_PROX_OCORRENCIA = dataEdit("DATA_PROX_OCORRENCIA");

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 8, 10, 10);
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(DBRichEdit1, 1, 0, 1, 2);
    g->addWidget(linha({cbProxAcompanhamento, DBEDATA_PROX_OCORRENCIA}), 2, 0, 1, 2);
    g->setRowStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);
    FirstTabField = DBRichEdit1;

    // The clicked signal is raised by the user, not by setChecked, so DetailShow has to call the
    // handler itself after setting the box.
    connect(cbProxAcompanhamento, &QCheckBox::clicked, this,
            guarded(this, &TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick));
}

void TF_Acompanhamento_Titulo_Receber::setDs_Comentario(DataSource* ds)
{
    DBRichEdit1->setDataSource(ds);
    DBEDATA_PROX_OCORRENCIA->setDataSource(ds);
}

void TF_Acompanhamento_Titulo_Receber::DetailShow()
{
    TF_DetailGrid5::DetailShow();
    // No table, a closed table and an empty date all count as no next follow-up, so the box starts
    // unticked.
    const bool temData = MainTable && MainTable->Active()
                         && !MainTable->FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).IsNull();
    cbProxAcompanhamento->setChecked(temData);
    cbProxAcompanhamentoClick();
}

void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick()
{
    // The box's state is not written to the row. As the handler leaves the field alone, a date
    // kept after unticking ticks the box again at the next showing.
    const bool marcado = cbProxAcompanhamento->isChecked();
    DBEDATA_PROX_OCORRENCIA->setEnabled(marcado);
    DefineCorFundo(DBEDATA_PROX_OCORRENCIA, marcado ? kWindowColor : kBtnFaceColor);
}
