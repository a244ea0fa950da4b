// The record dialog of one bank: its identification, electronic-payment settings, cheque positions,
// bar-code types, statement history codes and financial products. Bound to F_Banco's bank row.
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <memory>

class DataSource;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBSpinEdit;
class PageControl;
class QLabel;
class QPushButton;
class TabSheet;
class TF_Banco_Detalhe_Extrato_Bancario;
class TF_Copia_Config_Boleto;
class TF_TipoCodBar;
class UpdateSQL;

class TF_Banco_Detalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_Banco_Detalhe(QWidget* parent = nullptr);
    ~TF_Banco_Detalhe() override;

    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit2 = nullptr;
    DBEdit* DBEdit3 = nullptr;
    DBCheckBox* DBCheckBox1 = nullptr;
    PageControl* PageControl1 = nullptr;
    TabSheet* TS_PagamentoEletronico = nullptr;
    TabSheet* TS_Cheque = nullptr;
    TabSheet* TS_TipoCodBar = nullptr;
    TabSheet* TS_Extrato = nullptr;
    TabSheet* TS_Produtos = nullptr;
    // "Pagamento Eletrônico"
    DBEdit* DBEdit_Remessa = nullptr;
    DBEdit* DBEdit_Retorno = nullptr;
    DBComboBox* DBComboBox_Leiaute = nullptr;
    DBEdit* DBEdit_ISPB = nullptr;
    DBEdit* DBEdit_VersaoLeiaute = nullptr;
    DBEdit* DBEdit_Densidade = nullptr;
    DBEdit* DBEdit_NumeroInicial = nullptr;
    // "Cheque"
    QPushButton* b_valor = nullptr;
    QPushButton* b_extenso1 = nullptr;
    QPushButton* b_extenso2 = nullptr;
    QPushButton* b_nominal = nullptr;
    QPushButton* b_cidade = nullptr;
    QPushButton* b_ano = nullptr;
    QPushButton* btVencimento = nullptr;
    DBSpinEdit* DBSpin_QuantidadeLinhas = nullptr;
    DBSpinEdit* DBSpin_Largura = nullptr;
    DBSpinEdit* DBSpin_DigitoImpressora = nullptr;
    DBSpinEdit* DBSpin_QuantidadeCheques = nullptr;
    // "Tipos de Códigos de Barra"
    Query* Q_TipoCodBar = nullptr;
    DataSource* DS_TipoCodBar = nullptr;
    DBGrid* DBGrid1 = nullptr;
    QPushButton* bt_AdicionaTipo = nullptr;
    QPushButton* bt_ModificaTipo = nullptr;
    QPushButton* bt_ExcluiTipo = nullptr;
    QPushButton* bt_CopiaTipo = nullptr;
    QMenu* PopupMenu3 = nullptr;
    // "Extrato Bancário"
    Query* Q_HistConcBanco = nullptr;
    DataSource* DS_HistConcBanco = nullptr;
    DBGrid* DBGrid3 = nullptr;
    QPushButton* bt_AdicionaExtrato = nullptr;
    QPushButton* bt_ModificaExtrato = nullptr;
    QPushButton* bt_ExcluiExtrato = nullptr;
    QMenu* PopupMenu4 = nullptr;
    // "Produtos Financeiros"
    Query* Q_ProdutoFinanceiro = nullptr;
    DataSource* DS_ProdutoFinanceiro = nullptr;
    DBGrid* DBGrid2 = nullptr;
    QPushButton* bt_AdicionaProduto = nullptr;
    QPushButton* bt_ExcluiProduto = nullptr;

    TF_TipoCodBar* F_TipoCodBar = nullptr;
    TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;

    void DBEdit1Exit();
    /// Code, name and correspondent flag editable or locked.
    void HabilitaIdentificacaoBanco(bool editavel);
    /// True when a homologated boleto account belongs to the bank, directly or as the correspondent
    /// account of a homologated account.
    static bool BancoComBoletoHomologado(const QVariant& codigoBanco);

    void AdicionaTipoCodBarClick();
    void ModificaTipoCodBarClick();
    void ExcluiTipoCodBarClick();
    void CopiaTipoCodBarClick();
    /// The copy dialog of the current type, its origin filled in.
    std::unique_ptr<TF_Copia_Config_Boleto> CriaCopiaTipoCodBar();
    void AdicionaExtratoClick();
    void ModificaExtratoClick();
    void ExcluiExtratoClick();
    void AdicionaProdutoClick();
    void ExcluiProdutoClick();

protected:
    void DetailShow() override;

private:
    void CreateControls();
    QWidget* criaPagamentoEletronico();
    QWidget* criaCheque();
    QWidget* criaLista(DBGrid* grade, std::initializer_list<QPushButton*> botoes, QWidget* legenda = nullptr);
    /// Saves a bank being edited or inserted and keeps it in edit state, so that a child's own
    /// transaction never holds an unsaved bank.
    void GravaBancoAntesDoFilho();
    void VoltaBancoParaEdicao();
    void ReabreListas();
    template <class Janela>
    void AbrePosicao();
    void Q_TipoCodBarAfterInsert();
    void Q_TipoCodBarBeforePost();
    void Q_TipoCodBarBeforeDelete();
    void Q_HistConcBancoAfterInsert();
    void Q_HistConcBancoBeforePost();

    std::unique_ptr<Query> m_tipos, m_historicos, m_produtos;
    std::unique_ptr<UpdateSQL> m_updTipos, m_updHistoricos, m_updProdutos;
    /// Set while a type is deleted after the user agreed to delete its field map too.
    bool m_excluiCamposDoTipo = false;
};
