/*
 * Asks for a copy number in a small modal dialog: the caller shows it, and reads SpinEdit1 only if
 * ShowModal returned Accepted.
 */
#include "payments/TF_Impressao_Cheque_Pemarol_Numero.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

using namespace Qt::StringLiterals;

TF_Impressao_Cheque_Pemarol_Numero::TF_Impressao_Cheque_Pemarol_Numero(QWidget* parent) : TFilter(parent)
{
    setCaption(u"Informe o número da cópia cheque..."_s);
    resize(300, 110);
    SpinEdit1 = new QSpinBox;
    // Zero is a valid number and also the proposed one.
    SpinEdit1->setRange(0, 999999999);
    SpinEdit1->setValue(0);
    SpinEdit1->setFixedWidth(110);
    Label1 = new QLabel(u"Cópia"_s);
    Label1->setBuddy(SpinEdit1);
    auto* corpo = new QWidget;
    auto* l = new QHBoxLayout(corpo);
    l->setContentsMargins(16, 12, 16, 12);
    l->addWidget(Label1);
    l->addWidget(SpinEdit1);
    l->addStretch(1);
    ClientLayout()->addWidget(corpo, 1);
}

void TF_Impressao_Cheque_Pemarol_Numero::B_OKClick()
{
    // This is the result for which the caller tests before it reads the number.
    setModalResult(QDialog::Accepted);
}
