// The title created by a complementary or substitute boleto, read-only: labels bound to the
// complementary window's list of created titles.
#pragma once

#include "framework/TF_Consult_Form5.h"

class DataSource;
class DBText;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Consult_Form5
{
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(DataSource* titulos, QWidget* parent = nullptr);

    /// The label that shows field (by its field name); null when none does.
    DBText* Rotulo(const QString& field) const;
};
