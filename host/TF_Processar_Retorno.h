// The host's return window, as the return readers see it: the path edit, the mode caption, the
// process button, the mode member and the two datasets. The host creates it, gives the datasets
// their statements and keeps it alive for the whole reading.
#pragma once

#include "platform/db/FieldType.h"

#include <QWidget>

#include <span>

class Database;
class QLabel;
class QLineEdit;
class QPushButton;
class Query;

/// One column of the result grid, as the window's form defines its persistent field.
struct ColunaRetorno
{
    const char* nome;
    FieldType tipo;
    /// Width of a text column; a longer text is cut when written. 0 for other columns.
    int tamanho;
    const char* titulo;
};

/// The columns of Q_Retorno, in the order of its design statement.
std::span<const ColunaRetorno> colunasRetorno();

class TF_Processar_Retorno : public QWidget
{
    Q_OBJECT
public:
    /// The datasets are created on db without statements; the host sets them.
    explicit TF_Processar_Retorno(Database* db, QWidget* parent = nullptr);
    ~TF_Processar_Retorno() override;

    /// The path of the return file ("Arquivo").
    QLineEdit* Edit2 = nullptr;
    /// The mode's caption (design: "Confirmação de Agendamento").
    QLabel* Label8 = nullptr;
    /// "&Processa Retorno", disabled at design.
    QPushButton* b_processa = nullptr;
    /// The result grid: a cached query whose design statement yields one row of empty values.
    Query* Q_Retorno = nullptr;
    /// sequencial_item_pagamento of an electronic-payment item by id_titulo_pagar_modalidade.
    Query* Q_LocalizaPagamento = nullptr;
    /// 0 payment confirmation; 1 scheduling confirmation or consistency check.
    int ModoRetorno = 0;
};
