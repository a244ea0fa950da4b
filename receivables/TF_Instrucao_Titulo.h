// The batch of collection instructions: one instruction chosen once, given to many open receivable
// titles gathered in a pending list, written together on "&Confirmar". In goods-return mode the
// goods-return flow opens it on the titles of the returned order and writes inside its own transaction.
#pragma once

#include "framework/TF_Single_Form.h"

#include <QList>
#include <QString>
#include <QVariant>

class DataSource;
class DateEdit;
class DBGrid;
class DevolucaoMercadoriaEstado;
class GridColumn;
class Panel;
class Query;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class SpeedButton;
class TF_Instrucao_Titulo_Detalhe;

/// The bank account chosen for an instruction that changes the collection species.
class TContaCorrente
{
public:
    /// Reads the account with its agency and bank; an unknown key clears everything.
    void carregaDados(double sequencialContaCorrente);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
    QString getNumeroConta() const { return numeroConta; }
    double getCodigoBanco() const { return codigoBanco; }
    QString getDescricaoConta() const { return descricaoConta; }
    QString getNomeBanco() const { return nomeBanco; }
    QString getCodigoAgencia() const { return codigoAgencia; }
    QString getNomeAgencia() const { return nomeAgencia; }

private:
    double sequencialContaCorrente = 0;
    // The number is text in this database (it may carry letters).
    QString numeroConta;
    double codigoBanco = 0;
    QString descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;
};

class TF_Instrucao_Titulo : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo(QWidget* parent = nullptr);
    ~TF_Instrucao_Titulo() override;

    bool devolucao = false;
    double valor_total = 0;
    TContaCorrente contaCorrenteSelecionada;
    /// The goods-return window whose state this one reads in goods-return mode (set by the opener).
    DevolucaoMercadoriaEstado* F_DevolucaoMercadoria = nullptr;

    // Instruction, species, local company and account.
    QLineEdit* Edit_Instrucao = nullptr;
    SpeedButton* b_instrucao = nullptr;
    QLabel* Lb_Instrucao = nullptr;
    QLineEdit* Edit_Especie = nullptr;
    SpeedButton* b_especie = nullptr;
    QLabel* Lb_Especie = nullptr;
    Panel* pnlContaCorrente = nullptr;
    QLineEdit* EdtEmpresaLocal = nullptr;
    SpeedButton* b_pesquisaEmpresaLocal = nullptr;
    QLabel* lblDescricaoEmpresaLocal = nullptr;
    QLineEdit* EdtContaCorrente = nullptr;
    SpeedButton* b_pesquisaContaCorrente = nullptr;
    QLabel* lblDescricaoContaCorrente = nullptr;
    QLabel* lblDescricaoBanco = nullptr;
    QLabel* lblDescricaoAgencia = nullptr;

    // Title list filters.
    QComboBox* DBLookupComboBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    DateEdit* DateEdit1 = nullptr;
    DateEdit* DateEdit2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* cbEspecie = nullptr;
    QLineEdit* edEspecie = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    QLabel* lbEspecie = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RB_Maiusculas = nullptr;
    QRadioButton* RB_Minusculas = nullptr;
    QRadioButton* RB_Identico = nullptr;
    SpeedButton* B_Pesquisa = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* b_seleciona = nullptr;
    DBGrid* DBGrid1 = nullptr;

    // Pending list.
    SpeedButton* b_adiciona = nullptr;
    SpeedButton* b_remove = nullptr;
    SpeedButton* b_confirmar = nullptr;
    DBGrid* DBGrid2 = nullptr;
    QLabel* Label6 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Remove1 = nullptr;

    // Datasets.
    Query* Q_Empresa = nullptr;
    Query* Q_Titulo = nullptr;
    DataSource* DS_Titulo = nullptr;
    Query* Q_Auxiliar = nullptr;
    Query* Q_Instrucao = nullptr;
    DataSource* DS_Instrucao = nullptr;
    Query* Q_Parametro = nullptr;
    Query* Q_Parametros_Financeiro = nullptr;

    TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe = nullptr;

    void FormShow() override;

    // Instruction and species.
    void b_instrucaoClick();
    void Edit_InstrucaoExit();
    void b_especieClick();
    void Edit_EspecieExit();
    void b_pesquisaEmpresaLocalClick() { SelecionaEmpresaLocal(true); }
    void EdtEmpresaLocalExit() { SelecionaEmpresaLocal(false); }
    void b_pesquisaContaCorrenteClick() { SelecionaContaCorrente(true); }
    void EdtContaCorrenteExit() { SelecionaContaCorrente(false); }

    // Pending list.
    void b_adicionaClick();
    void b_removeClick();
    void b_confirmarClick();
    void Atualiza_Dados();
    static double Truncar(double valor);

    // Title list.
    void B_PesquisaClick();
    void SpeedButton2Click();
    void b_selecionaClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void cbEspecieClick();
    void SpeedButton1Click();
    void edEspecieExit();
    void DBGrid1TitleClick(GridColumn* column);
    void Montar_SQL_Titulo();
    /// The comparison of the search line for an operator of ComboBox2, with the value bound as
    /// :PESQUISA (the value to bind is returned in valor).
    static QString Predicado(const QString& operador, const QString& texto, QString& valor);

    /// The keys of the instructions this window has written (goods-return mode keeps them for the
    /// close check).
    const QList<double>& instrucoesGravadas() const { return m_instrucoesGravadas; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    bool SelecionaEmpresaLocal(bool pesquisa);
    bool SelecionaContaCorrente(bool pesquisa);
    void CliqueTitulo(DBGrid* grid, GridColumn* column);
    QString baseTitulo() const;
    QStringList linhasPesquisa() const;
    void parametrosTitulo(Query& q) const;
    QString exclusaoPendentes() const;
    void instrucaoPorDevolucao();
    void preparaComplemento(int temComplemento, const QString& tipoComplemento);
    void complementoDevolucao();
    void preencheLinha(const QVariant& data, const QVariant& complemento, const QVariant& observacao);
    void atualizaBotoes();
    bool FormCloseDevolucao();
    /// Deletes the given instructions and their links to the goods return.
    void desfazInstrucoes(const QList<double>& chaves);
    QVariant valorPesquisa() const;

    QString sql_anterior_titulo;
    QString sql_apos_pesquisa;
    QString sql_apos_pesquisa2;
    QString filtro_pesquisar_incluir;
    QString m_valorPesquisa;
    bool m_temValorPesquisa = false;
    QList<double> m_instrucoesGravadas;
};

/// The window while one exists (the detail dialog reaches it through this reference).
extern TF_Instrucao_Titulo* F_Instrucao_Titulo;
