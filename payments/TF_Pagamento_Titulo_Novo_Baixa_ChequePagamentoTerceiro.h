// "Adicionar Cheques": finds the company's received customer cheques still open (by key, cheque
// number, customer, due-date period or bar code; the serial reader can fill the number or the bar
// code) and adds the ticked ones to the write-off's chosen cheques (IN-clause key 9).
#pragma once

#include "framework/TFilter.h"

#include <functional>
#include <memory>

class DBGrid;
class DataSource;
class DateEdit;
class LeitorCheque;
class QLabel;
class QLineEdit;
class QRadioButton;
class Query;
class SpeedButton;
class TNumEdit;
class UpdateSQL;

class TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro : public TFilter
{
    Q_OBJECT
public:
    /// aoConfirmar runs after "&OK" added the ticked cheques (the write-off reopens its list).
    explicit TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro(std::function<void()> aoConfirmar, QWidget* parent = nullptr);
    ~TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro() override;

    /// The payment window's chosen company (0: all) and current company, given by the caller.
    double codigo_empresa = 0;
    double codigo_empresa_local = 0;
    int utiliza_leitor_cheque = 0;

    QRadioButton *rbChave = nullptr, *rbNumeroCheque = nullptr, *rbCliente = nullptr, *rbPeriodo = nullptr,
                 *rbCodigoBarras = nullptr;
    TNumEdit* Edit1 = nullptr;
    QLineEdit *Edt_Banco = nullptr, *Edt_Agencia = nullptr, *Edt_Conta = nullptr, *Edt_Cheque = nullptr;
    TNumEdit* Edt_Cliente = nullptr;
    SpeedButton* b_cliente = nullptr;
    QLabel* Lbl_Cliente = nullptr;
    DateEdit *Edt_DataInicio = nullptr, *Edt_DataFinal = nullptr;
    QLineEdit* Edit8 = nullptr;
    DBGrid* View_Cheques = nullptr;
    std::unique_ptr<Query> Q_ChequesTerceiro;
    SpeedButton* SB_Leitor = nullptr;
    QWidget* ComLed1 = nullptr;
    LeitorCheque* Leitor = nullptr;

    void FormShow() override;
    /// The checked search mode: 0 "Chave" ... 4 "Código de Barras".
    int modo() const;
    void rbChaveClick();
    void validarRadiosGroup();
    void LimpaCampos();
    static QString MontaSqlCheques(int modo);
    void Edit1Exit();
    void Edt_ChequeExit();
    void Edt_ClienteExit();
    void b_clienteClick();
    void Edt_DataFinalExit();
    void Edit8Exit();
    /// The tick of the current candidate flips.
    void View_ChequesFLAGPropertiesEditValueChanged();
    void B_OKClick() override;
    /// One reading of the cheque reader.
    void ComDataPacket1Packet(const QString& pacote);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void reabre(const std::function<void(Query&)>& parametros = {});
    QVariant procura(const QString& condicao, bool escolhidos, const std::function<void(Query&)>& parametros);

    std::function<void()> m_aoConfirmar;
    std::unique_ptr<UpdateSQL> m_semGravacao;
    DataSource* DS_ChequesTerceiro = nullptr;
};
