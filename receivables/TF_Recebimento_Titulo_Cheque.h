// The receipt by post-dated cheques: the cheques that pay the receipts window's work rows, typed or
// read from a CMC-7 reader, saved one by one; "&OK" writes one cheque receipt per title and links
// every title receipt to every cheque, once the cheques add up to the titles' net total.
#pragma once

#include "framework/TFilter.h"
#include "framework/TF_DetailGrid2.h"
#include "receivables/TF_Recebimento_Titulo_Cheque_Leitor.h"

#include <QString>
#include <QVariant>

#include <memory>

class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBText;
class LeitorCheque;
class Query;
class QLabel;
class QLineEdit;
class SpeedButton;
class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque;

/// Whether two sums of money show the same at two decimals, each amount taken as the decimal it
/// was typed as and rounded half up (600,00 + 399,995 shows 1.000,00).
bool MesmoTotalCentavos(const QList<double>& a, const QList<double>& b);

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Cheque_Detalhe(TF_Recebimento_Titulo& janela, TF_Recebimento_Titulo_Cheque& cheque,
                                          QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    bool mostra_valor = false;
    QString Tipo_Leitor;

    DBEdit* DBEdit1 = nullptr;
    SpeedButton* b_banco = nullptr;
    DBText* DBText_Banco = nullptr;
    DBEdit* DBEdit7 = nullptr;
    DBEdit* DBEdit2 = nullptr;
    DBEdit* DBEdit3 = nullptr;
    DBEdit* DBEdit9 = nullptr;
    DBEdit* DBEdit5 = nullptr;
    DBEdit* DBEdit12 = nullptr;
    SpeedButton* B_Especie = nullptr;
    DBText* DBText_Especie = nullptr;
    DBEdit* DBEdit4 = nullptr;
    SpeedButton* B_CodigoBarra = nullptr;
    DBDateEdit* DBDateEdit1 = nullptr;
    DBDateEdit* DBDateEdit2 = nullptr;
    DBText* DBText_Cliente = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label_Empenho = nullptr;
    DBText* DBText_Empenho = nullptr;
    DBText* DBText_DescricaoEmpenho = nullptr;
    SpeedButton* B_Porta = nullptr;
    LeitorCheque* Leitor = nullptr;

    void ConfiguraLeitor();
    /// A reading of the reader (or a typed line): the cheque's fields from its CMC-7 line.
    void ComDataPacket1Packet(const QString& pacote);
    void B_PortaClick();
    void B_CodigoBarraClick();
    void DBEdit4Exit();
    void DBEdit1Exit();
    void b_bancoClick();
    void B_EspecieClick();
    void DBEdit12Exit();
    void DBDateEdit1Exit();
    void DBDateEdit2Exit();
    void B_GravaClick() override;
    void B_NovoClick() override;
    int utiliza_leitor_cheque = 0;

protected:
    void DetailShow() override;

private:
    void CreateControls();
    bool editando() const;
    TF_Recebimento_Titulo& m_janela;
    TF_Recebimento_Titulo_Cheque& m_cheque;
    bool m_saindoCodigo = false;
    ControlesLeitorCheque m_controlesLeitor;
};

class TF_Recebimento_Titulo_Cheque : public TFilter
{
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Cheque(TF_Recebimento_Titulo& janela, QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Cheque() override;

    QString operacao = QStringLiteral("N");
    QString operacao_cheque;

    DBGrid* DBGrid1 = nullptr;
    SpeedButton* b_modifica = nullptr;
    SpeedButton* b_exclui = nullptr;
    DBText* DBText1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    SpeedButton* b_conta = nullptr;
    QLabel* Label_Banco = nullptr;
    QLabel* Label_NomeBanco = nullptr;
    QLabel* Label_Agencia = nullptr;
    QLabel* Label_NomeAgencia = nullptr;
    QLabel* Label_NomeConta = nullptr;
    DBGrid* DBGrid2 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    QLabel* lbTotalCheque = nullptr;
    std::unique_ptr<Query> Q_Total;
    DataSource* DS_Total = nullptr;
    std::unique_ptr<TF_Recebimento_Titulo_Banco_Detalhe> F_Recebimento_Titulo_Banco_Detalhe;
    std::unique_ptr<TF_Recebimento_Titulo_Cheque_Detalhe> F_Recebimento_Titulo_Cheque_Detalhe;

    void FormShow() override;
    bool Edit3Exit(bool usuario = true);
    void b_contaClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void b_modificaClick();
    void b_excluiClick();
    void Valor_Total_Cheque();
    void B_OKClick() override;
    void B_CancelaClick() override;
    void Cancelar_Operacao();
    /// The "Adiciona" rule: several titles are paid by exactly one cheque.
    void RegraAdiciona();
    /// The key of the deposit account the box last validated (null when none).
    QVariant ContaValidada() const { return m_conta; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void reabreTotal();
    /// A receipt per work row linked to every cheque: its own transaction, or inside the goods return's.
    void grava();
    TF_Recebimento_Titulo& m_janela;
    QVariant m_conta;
};
