// "Identificação Crédito Fornecedor": the supplier credits of a period, pending (red) or identified
// (blue), filtered by supplier; "&Detalhes" shows a credit's settlements and the report totals the
// credits per currency.
#pragma once

#include "framework/TF_EntryGrid2.h"

#include <memory>

class DataSource;
class DateEdit;
class QCheckBox;
class QLabel;
class TF_Rel_IdentificacaoCreditoPagar;
class TNumEdit;
class UpdateSQL;
struct GridCell;
struct GridCellStyle;

class TF_IdentificacaoCreditoPagar : public TF_EntryGrid2
{
    Q_OBJECT
public:
    explicit TF_IdentificacaoCreditoPagar(QWidget* parent = nullptr);
    ~TF_IdentificacaoCreditoPagar() override;

    /// The credits (parameters CODIGO_FORNECEDOR, DATA_INICIAL, DATA_FINAL, CHAVE; blocks PENDENTE and
    /// IDENTIFICADO). Its posted rows are written nowhere.
    Query* Q_Credito = nullptr;
    DataSource* DS_Credito = nullptr;
    /// The credits of Q_Credito's statement totalled per currency symbol, for the report.
    Query* Q_Resumo = nullptr;

    TNumEdit* EdFornecedor = nullptr;
    SpeedButton* b_fornecedor = nullptr;
    QLabel* lbRazaoFornecedor = nullptr;
    DateEdit* DateEdit1 = nullptr;
    DateEdit* DateEdit2 = nullptr;
    QCheckBox* cbPendentes = nullptr;
    QCheckBox* cbIdentificados = nullptr;
    SpeedButton* b_executa = nullptr;
    DBGrid* DBGrid1 = nullptr;
    QAction* Executar1 = nullptr;

    void FormShow() override;
    void B_AlteraClick() override;
    void B_PrintClick() override;
    void b_executaClick();
    void Executar1Click();
    /// Either box: never leaves both unchecked, then runs the search.
    void ClickCheck(QCheckBox* Sender);
    void b_fornecedorClick();
    void EdFornecedorExit();
    void DBGrid1DblClick();
    void DBGrid1DrawColumnCell(const GridCell& cell, GridCellStyle& style);

    /// The report B_PrintClick previews.
    TF_Rel_IdentificacaoCreditoPagar* ppReport1() const { return m_relatorio.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Query> m_credito;
    std::unique_ptr<UpdateSQL> m_atualiza;
    std::unique_ptr<Query> m_resumo;
    std::unique_ptr<TF_Rel_IdentificacaoCreditoPagar> m_relatorio;

    void CreateControls();
    void Q_CreditoAfterOpen();
    void ppReport1BeforePrint();
};
