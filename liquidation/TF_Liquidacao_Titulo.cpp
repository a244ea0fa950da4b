#include "liquidation/TF_Liquidacao_Titulo.h"

#include "platform/db/Query.h"

#include <QCloseEvent>
#include <QKeyEvent>

QPointer<TF_Liquidacao_Titulo> F_Liquidacao_Titulo;
QPointer<TF_Liquidacao_Titulo_Detalhe> F_Liquidacao_Titulo_Detalhe;

TF_Liquidacao_Titulo::TF_Liquidacao_Titulo(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Liquidacao_Titulo"));
    setCaption(QStringLiteral("Liquidação de Títulos"));
}

TF_Liquidacao_Titulo::~TF_Liquidacao_Titulo() = default;

void TF_Liquidacao_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
}

void TF_Liquidacao_Titulo::keyPressEvent(QKeyEvent* event)
{
    TF_Single_Form::keyPressEvent(event);
}

void TF_Liquidacao_Titulo::closeEvent(QCloseEvent* event)
{
    TF_Single_Form::closeEvent(event);
}
