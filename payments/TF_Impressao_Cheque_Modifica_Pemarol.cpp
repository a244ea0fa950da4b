/*
 * Binds three edits to one row of the batch window's work query, with number and amount disabled
 * so that only the payee can be typed. The edits share the window's own DS_Work_Cheque and so show
 * whichever row is current there. That data source must exist before this constructor runs, which
 * is why the window builds its controls first and creates this form last.
 */
#include "payments/TF_Impressao_Cheque_Modifica_Pemarol.h"

#include "payments/TF_Impressao_Cheque_Pemarol.h"
#include "platform/ui/DBEdit.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

TF_Impressao_Cheque_Modifica_Pemarol::TF_Impressao_Cheque_Modifica_Pemarol(TF_Impressao_Cheque_Pemarol* janela)
    : TF_Detail_Grid(janela)
{
    setCaption(u"Modificar Cheque"_s);
    resize(460, 170);
    DBEdit1 = new DBEdit;
    DBEdit1->setDataSource(janela->DS_Work_Cheque);
    DBEdit1->setDataField(u"DOCUMENTO"_s);
    DBEdit1->setFixedWidth(100);
    DBEdit1->setEnabled(false);
    DBEdit2 = new DBEdit;
    DBEdit2->setDataSource(janela->DS_Work_Cheque);
    DBEdit2->setDataField(u"VALOR"_s);
    DBEdit2->setFixedWidth(120);
    DBEdit2->setEnabled(false);
    DBEdit3 = new DBEdit;
    DBEdit3->setDataSource(janela->DS_Work_Cheque);
    DBEdit3->setDataField(u"NOMINAL"_s);
    DBEdit3->setMaxLength(40);
    DBEdit3->setMinimumWidth(330);
    // The one enabled edit, so the only field here that can take the focus.
    FirstTabField = DBEdit3;

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->addWidget(new QLabel(u"Nº"_s), 0, 0);
    g->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(u"Valor"_s), 1, 0);
    g->addWidget(DBEdit2, 1, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(u"Nominal"_s), 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);
}
