#include "credit-identification/TF_Identificacao_Credito_Detalhe_Devolucao.h"

#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"

using namespace Qt::StringLiterals;

TF_Identificacao_Credito_Detalhe_Devolucao::TF_Identificacao_Credito_Detalhe_Devolucao(TF_Identificacao_Credito_Detalhe& detalhe,
                                                                                       QWidget* parent)
    : TF_DetailGrid2(parent), m_detalhe(detalhe)
{
    setObjectName(u"F_Identificacao_Credito_Detalhe_Devolucao"_s);
    CreateControls();
}

TF_Identificacao_Credito_Detalhe_Devolucao::~TF_Identificacao_Credito_Detalhe_Devolucao() = default;

void TF_Identificacao_Credito_Detalhe_Devolucao::CreateControls()
{
    setCaption(u"Detalhes Devolução Crédito"_s);
}

void TF_Identificacao_Credito_Detalhe_Devolucao::DetailShow()
{
    TF_DetailGrid2::DetailShow();
}

void TF_Identificacao_Credito_Detalhe_Devolucao::b_HistoricoClick() {}
void TF_Identificacao_Credito_Detalhe_Devolucao::edHistoricoExit() {}
void TF_Identificacao_Credito_Detalhe_Devolucao::b_EspecieClick() {}
void TF_Identificacao_Credito_Detalhe_Devolucao::b_EmpenhoClick() {}
void TF_Identificacao_Credito_Detalhe_Devolucao::edEmpenhoExit() {}
void TF_Identificacao_Credito_Detalhe_Devolucao::b_ContaClick() {}
void TF_Identificacao_Credito_Detalhe_Devolucao::edContaExit() {}
