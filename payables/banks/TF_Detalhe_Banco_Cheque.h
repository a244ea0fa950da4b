// The seven small windows of the cheque tab: each edits the print line and column of one part of the
// bank's cheque form directly in F_Banco's bank row (saved with the bank, lost when the bank is cancelled).
#pragma once

#include "framework/TF_Single_Form.h"

#include <memory>

class DataSource;
class DBEdit;
class DBLookupComboBox;
class DBSpinEdit;
class Query;
class QLabel;
class QGridLayout;

/// What the seven windows share: the "Linha" and "Coluna" spin edits on the bank row.
class JanelaPosicaoCheque : public TF_Single_Form
{
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    DBSpinEdit* AdrockDBSpinEdit1 = nullptr;
    DBSpinEdit* AdrockDBSpinEdit2 = nullptr;

    void FormShow() override;
    /// No active control first, so that the spin edit being typed in writes into the bank row.
    void B_SairClick() override;

protected:
    JanelaPosicaoCheque(const QString& caption, const char* linha, const char* coluna, QWidget* parent);
    DataSource* banco() const;
    QGridLayout* m_grade = nullptr;
};

class TF_Detalhe_Banco_Cheque_Valores : public JanelaPosicaoCheque
{
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Valores(QWidget* parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Extenso : public JanelaPosicaoCheque
{
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Extenso(QWidget* parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Extenso2 : public JanelaPosicaoCheque
{
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Extenso2(QWidget* parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Nominal : public JanelaPosicaoCheque
{
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Nominal(QWidget* parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Data : public JanelaPosicaoCheque
{
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Data(QWidget* parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Vencimento : public JanelaPosicaoCheque
{
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Vencimento(QWidget* parent = nullptr);
    DBEdit* DBEdit1 = nullptr;
    /// Keeps the focus where it is: this window has no show handler of its own.
    void FormShow() override;
};

class TF_Detalhe_Banco_Cheque_Ano : public JanelaPosicaoCheque
{
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Ano(QWidget* parent = nullptr);
    ~TF_Detalhe_Banco_Cheque_Ano() override;
    Query* Q_Caracteres = nullptr;
    DataSource* DS_Caracteres = nullptr;
    DBLookupComboBox* DBLookupComboBox1 = nullptr;
    void FormShow() override;

private:
    std::unique_ptr<Query> m_caracteres;
};
