/*
 * Lets the user choose between the customer and another typed name, and keeps that choice in the
 * widgets themselves. Clicks on the radio buttons show or clear the name field, FormShow and
 * B_CancelaClick both put the choice back to the customer, and Pagador reads the widgets when a
 * name is wanted.
 */
#include "liquidation/TF_LiquidacaoTitulo_ImprimeRecibo.h"

#include "platform/ui/ExceptionGuard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TF_LiquidacaoTitulo_ImprimeRecibo::TF_LiquidacaoTitulo_ImprimeRecibo(QWidget* parent) : TFilter(parent)
{
    CreateControls();
}

void TF_LiquidacaoTitulo_ImprimeRecibo::CreateControls()
{
    setObjectName(u"TF_LiquidacaoTitulo_ImprimeRecibo"_s);
    setCaption(u"Imprimir o Recibo em nome do..."_s);
    auto* grupo = new QGroupBox(this);
    auto* linhas = new QVBoxLayout(grupo);
    RB_Cliente = new QRadioButton(u"Cliente"_s, grupo);
    RB_Cliente->setObjectName(u"RB_Cliente"_s);
    linhas->addWidget(RB_Cliente);
    auto* outro = new QHBoxLayout;
    RB_Outro = new QRadioButton(u"Outro"_s, grupo);
    RB_Outro->setObjectName(u"RB_Outro"_s);
    E_Outro = new QLineEdit(grupo);
    E_Outro->setObjectName(u"E_Outro"_s);
    E_Outro->setMaxLength(100);
    E_Outro->setMinimumWidth(260);
    // The dialog keeps its width while the name is hidden.
    QSizePolicy politica = E_Outro->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    E_Outro->setSizePolicy(politica);
    outro->addWidget(RB_Outro);
    outro->addWidget(E_Outro, 1);
    linhas->addLayout(outro);
    ClientLayout()->addWidget(grupo);
    // The clicked signal comes from the user and not from setChecked, so code that checks
    // RB_Cliente must also call RB_ClienteClick to clear and hide the name.
    connect(RB_Cliente, &QRadioButton::clicked, this, guarded([this] { RB_ClienteClick(); }));
    connect(RB_Outro, &QRadioButton::clicked, this, guarded([this] { RB_OutroClick(); }));
    RB_Cliente->setChecked(true);
    E_Outro->setVisible(false);
}

QString TF_LiquidacaoTitulo_ImprimeRecibo::Pagador(const QString& sacado) const
{
    // With "Outro" checked and nothing typed the result is an empty string, not sacado.
    return RB_Outro->isChecked() ? E_Outro->text() : sacado;
}

void TF_LiquidacaoTitulo_ImprimeRecibo::FormShow()
{
    RB_Cliente->setChecked(true);
    RB_ClienteClick();
}

void TF_LiquidacaoTitulo_ImprimeRecibo::B_OKClick()
{
    setModalResult(QDialog::Accepted);
}

void TF_LiquidacaoTitulo_ImprimeRecibo::B_CancelaClick()
{
    // Pagador then answers with the customer again if it is asked after a cancel.
    RB_Cliente->setChecked(true);
    RB_ClienteClick();
    setModalResult(QDialog::Rejected);
}

void TF_LiquidacaoTitulo_ImprimeRecibo::RB_ClienteClick()
{
    E_Outro->clear();
    E_Outro->setVisible(false);
}

void TF_LiquidacaoTitulo_ImprimeRecibo::RB_OutroClick()
{
    E_Outro->setVisible(true);
    E_Outro->setFocus();
}
