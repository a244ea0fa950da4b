// The host's goods-return window as the goods-return wizard sees it: the kind and extent of the return,
// the weight-loss box, the company, the returned items and the button that takes one out, the open
// titles statement and the company's parameters, and the public fields of the returned invoice. The
// host creates it, fills it and keeps it alive while the wizard runs; the wizard writes
// id_devolucao_pedido, assistente_concluido and assistente_ativo.
#pragma once

#include <QString>
#include <QWidget>

class DataSource;
class Database;
class DBLookupComboBox;
class Query;
class QCheckBox;
class RadioGroup;
class SpeedButton;

class TF_DevolucaoMercadoria : public QWidget
{
public:
    /// The controls carry their items and captions; the datasets are created on db without statements.
    explicit TF_DevolucaoMercadoria(Database* db, QWidget* parent = nullptr);
    ~TF_DevolucaoMercadoria() override;

    /// The kind of return: "Devolução" (0) to "Devolução com Abatimento Outra Venda" (8).
    RadioGroup* AdrockRadioGroup1 = nullptr;
    /// The extent: "Parcial" (0) or "Integral" (1).
    RadioGroup* AdrockRadioGroup2 = nullptr;
    /// "Quebra de Peso".
    QCheckBox* CheckBox1 = nullptr;
    /// The companies (key CODIGO_EMPRESA) listed from Q_Empresa.
    DBLookupComboBox* DBLookupComboBox1 = nullptr;
    Query* Q_Empresa = nullptr;
    DataSource* DS_Empresa = nullptr;
    /// The returned items: SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO, the unit kind TIPO_UNIDADE_MEDIDA ('U'
    /// counted, 'P' weighed) with QUANTIDADE_CAIXAS, valor_unitario, VALOR_UNITARIO_TABELA, the billing
    /// UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO and VALOR_UNITARIO_FATURAMENTO, and where the host keeps them the
    /// totals over every item TOTAL_DESCONTO, TOTAL_DESCONTO_2, TOTAL_VALOR_ICMS_ST, TOTAL_GERAL and
    /// DESCONTO_SOBREPRECO.
    Query* Q_WorkItemPedido = nullptr;
    /// Takes the current row of Q_WorkItemPedido out of the return.
    SpeedButton* SpeedButton4 = nullptr;
    /// The open receivable titles of an order (parameter SEQUENCIAL_PEDIDO).
    Query* Q_InstrucaoTitulo = nullptr;
    /// The company's finance parameters, open.
    Query* Q_Parametros = nullptr;
    /// The returned order's representative: COMPOSICAO of its commission type (not open when unknown).
    Query* Q_Representante = nullptr;

    double sequencial_pedido = 0;
    double sequencial_nota_saida = 0;
    double pedido_agrupado = 0;
    double codigo_cliente = 0;
    double cliente_titulo_pagar = 0;
    double valor_titulo_pagar = 0;
    double id_devolucao_pedido = 0;
    bool assistente_concluido = false;
    int assistente_ativo = 0;
    double sequencial_transportadora = 0;
    QString placa_veiculo;
    QString numero_lacre;
};
