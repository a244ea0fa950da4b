// The simple record dialog over any dataset: posts on OK, without transaction, rights or question.
#pragma once

#include "framework/Form.h"

#include <QPointer>

class DataSet;
class SpeedButton;

class TF_Detail_Grid : public Form
{
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QWidget* parent = nullptr);

    DataSet* MainTable = nullptr;
    QPointer<QWidget> ObjectField;
    QString ObjectFieldClass;
    bool press_ok = false;
    QChar operation;
    QPointer<QWidget> FirstTabField;

    SpeedButton* B_OK = nullptr;
    SpeedButton* B_Cancela = nullptr;

    /// Each opening shows the dialog modally. Opened without a dataset it raises
    /// "Procedimento inválido de ativação do formulário." instead of showing.
    void NovoRegistro(DataSet* CurrentTable);
    void AlteraRegistro(DataSet* CurrentTable);
    void ConsultaRegistro(DataSet* CurrentTable);

    void B_OKClick();
    void B_CancelaClick();
    void FormShow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void open(QChar op, DataSet* table);
    void focusFirst();
};
