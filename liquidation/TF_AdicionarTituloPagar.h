// The open payable titles of a customer (taken as supplier) that may be offset against the titles of
// a liquidation: the marked ones join the IN-clause key list 99 on "&OK".
#pragma once

#include "framework/TFilter.h"

#include <QDate>

#include <memory>

class DataSource;
class DBGrid;
class Query;
class SpeedButton;

class TF_AdicionarTituloPagar : public TFilter
{
    Q_OBJECT
public:
    explicit TF_AdicionarTituloPagar(QWidget* parent = nullptr);
    ~TF_AdicionarTituloPagar() override;

    double CodigoCliente() const { return m_codigoCliente; }
    void setCodigoCliente(double v) { m_codigoCliente = v; }
    /// 0: every company.
    double Empresa() const { return m_empresa; }
    void setEmpresa(double v) { m_empresa = v; }
    /// 0: every currency.
    double Moeda() const { return m_moeda; }
    void setMoeda(double v) { m_moeda = v; }
    QDate dataBase() const { return m_dataBase; }
    void setDataBase(const QDate& v) { m_dataBase = v; }

    Query* Q_TitulosPagar = nullptr;
    DataSource* DS_TitulosPagar = nullptr;
    DBGrid* GridTitulosPagar = nullptr;
    SpeedButton* b_selecionaTodos = nullptr;
    SpeedButton* b_desmarcaTodos = nullptr;
    SpeedButton* b_inverteSelecao = nullptr;

    void FormShow() override;
    void B_OKClick() override;
    /// Every row whose SELECIONA is de becomes para, first to last.
    void MarcaTitulosPagar(int de, int para);
    void b_selecionaTodosClick();
    void b_desmarcaTodosClick();
    void b_inverteSelecaoClick();

private:
    void CreateControls();
    double m_codigoCliente = 0;
    double m_empresa = 0;
    double m_moeda = 0;
    QDate m_dataBase;
    std::unique_ptr<Query> m_titulos;
};
