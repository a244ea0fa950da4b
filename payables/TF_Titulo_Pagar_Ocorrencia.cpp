/*
 * Builds a window whose client area is one read-only text box; mObservacao starts empty and is
 * public for others to fill.
 */
#include "payables/TF_Titulo_Pagar_Ocorrencia.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* parent) : TF_Single_Form(parent)
{
    setCaption(QStringLiteral("Observação"));
    resize(460, 260);
    mObservacao = new QPlainTextEdit;
    mObservacao->setReadOnly(true);
    mObservacao->clear();
    ClientLayout()->addWidget(mObservacao, 1);
}
