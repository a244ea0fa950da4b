// The liquidation window: the open receivable titles found by one criterion, chosen in the grid and
// handed by "&Baixar" to the liquidation editor, which reads this window through F_Liquidacao_Titulo.
#pragma once

#include "framework/TF_Single_Form.h"
#include "framework/routines/ConsultasDaJanela.h"
#include "liquidation/EditorLiquidacao.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class DataSource;
class DateEdit;
class DBGrid;
class Panel;
class Query;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class SpeedButton;
class TNumEdit;
class TF_Liquidacao_Titulo_Detalhe;

class TF_Liquidacao_Titulo : public TF_Single_Form
{
    Q_OBJECT
public:
    /// Criterion positions of ComboBox1.
    enum Criterio {
        Chave = 0,
        NumeroTitulo = 1,
        Cliente = 2,
        Periodo = 3,
        CodigoBarras = 4,
        Representante = 5,
        OrdemVenda = 6,
        ReferenciaFrigorifico = 7,
        ReferenciaCliente = 8,
        Convenio = 9
    };

    explicit TF_Liquidacao_Titulo(QWidget* parent = nullptr);
    ~TF_Liquidacao_Titulo() override;

    // Read by the editor and the receipt-currency logic.
    /// The current printer's name, taken when the window is shown.
    QString v_impressora_padrao;
    /// Local companies; its current row is the chosen local company.
    Query* Q_Local = nullptr;
    /// Companies with "<Todas>" (code 0); its current row is the chosen company.
    Query* Q_Empresa = nullptr;
    /// The open titles listed; its current row's TC_VALOR is the title currency's rate.
    Query* Q_Titulo_Aberto = nullptr;
    DataSource* DS_Titulo_Aberto = nullptr;
    /// The listed titles' keys and currencies, for the currency work table.
    Query* Q_Auxiliar = nullptr;
    /// "Da&ta Base".
    DateEdit* DataBase = nullptr;

    // Controls.
    QComboBox* DBLookupComboBox1 = nullptr;
    QComboBox* DBLookupComboBox3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TNumEdit* Edit1 = nullptr;
    QLineEdit* Edit4 = nullptr;
    TNumEdit* Edit2 = nullptr;
    SpeedButton* b_cliente = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* Edit_Mes = nullptr;
    QLabel* Label6 = nullptr;
    DateEdit* DateEdit1 = nullptr;
    DateEdit* DateEdit2 = nullptr;
    SpeedButton* b_executa = nullptr;
    SpeedButton* b_detalhes = nullptr;
    SpeedButton* B_Caixa = nullptr;
    SpeedButton* b_baixar = nullptr;
    SpeedButton* b_todos = nullptr;
    DBGrid* grdTitulosTableViewLiquidacao = nullptr;
    Panel* Pnl_Rodape = nullptr;
    QLabel* Label_Nacional = nullptr;
    QLabel* Label_Estrangeira1 = nullptr;
    QLabel* Label_Estrangeira2 = nullptr;
    QLabel* VALOR_ABERTO_NACIONAL = nullptr;
    QLabel* VALOR_ABERTO_ESTRANGEIRA1 = nullptr;
    QLabel* VALOR_ABERTO_ESTRANGEIRA2 = nullptr;

    /// Opens the editor at the end of "&Baixar" (a test puts a recorder in its place).
    std::function<bool(TF_Liquidacao_Titulo*)> AbreEditor = AbreEditorLiquidacao;

    /// The chosen local company, company (0 = all) and base date.
    qint64 LocalEscolhido() const;
    qint64 EmpresaEscolhida() const;
    QDate DataBaseEscolhida() const;

    void FormShow() override;

    /// Records the currency in which the title is to be received (self-committing).
    void AtualizaMoeda(double moeda, double chave);
    /// Empties the currency work table (committed).
    void ExcluiMoeda();
    /// The company lookup follows the chosen local company.
    void AtualizaEmpresa();
    /// The current printer's name right-aligned to 8 characters; empty when there is none.
    static QString NomeImpressoraPadrao();
    /// The bank's title identifier inside a bar code; false when the code's bank has no row.
    static bool ExtraiIdTituloCodigoBarra(const QString& codigo, QString& identificador);
    /// True when the title's trip is closed or it has none; viagem = the trip's key as text.
    bool VerificaFechamentoViagem(double chave, QString& viagem);

    // Handlers.
    void ComboBox1Change();
    /// The criterion list drops down: "Convênio" follows the chosen company's agreements.
    void ComboBox1DropDown();
    void DBLookupComboBox1CloseUp();
    void DBLookupComboBox3CloseUp();
    void DataBaseExit();
    void Edit1Exit();
    void Edit4Exit();
    void Edit2Exit();
    void b_clienteClick();
    void b_executaClick();
    void b_baixarClick();
    void b_todosClick();
    void b_detalhesClick();
    void B_CaixaClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateDatasets();
    void CreateControls();
    void ligaEventos();
    /// Both lists closed and reopened with the blocks and parameters of the current criterion,
    /// recording each listed title's currency on the way.
    void reabreListas();
    /// Binds the chosen companies, the base date and the last search's values present in q.
    void defineParametros(Query& q);
    void Q_Titulo_AbertoAfterOpen();
    void habilitaBotoes();
    /// Adds keys to IN-clause lists 1 and 11 unless already in list 1.
    void insereChave(double chave);

    ConsultasDaJanela m_queries;
    // The last search's values, bound again when the base date changes.
    qint64 m_codigo = 0;
    QString m_mes = QStringLiteral("00");
    QDate m_inicial;
    QDate m_final;
};

/// The liquidation window while one exists.
extern QPointer<TF_Liquidacao_Titulo> F_Liquidacao_Titulo;
/// The liquidation editor while one exists.
extern QPointer<TF_Liquidacao_Titulo_Detalhe> F_Liquidacao_Titulo_Detalhe;
