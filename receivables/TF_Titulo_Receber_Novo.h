// The register of receivable titles: a searchable grid of the titles of the companies the user may see,
// owning the title dataset Q_Titulo_Receber with its rules, the selection marks of the boleto run, the
// export and the printouts.
#pragma once

#include "framework/TF_EntryGrid2.h"
#include "payables/PainelPesquisaTitulos.h"
#include "receivables/ConsultaTituloReceber.h"
#include "receivables/RegrasTituloReceber.h"

#include <QDate>
#include <QPointer>

#include <functional>
#include <memory>

class DataSource;
class DBGrid;
class JanelasTituloReceber;
class GridColumn;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpeedButton;
class TF_DetailGrid2;
class TF_Titulo_Receber_Novo_Detalhe;
class UpdateSQL;

class TF_Titulo_Receber_Novo : public TF_EntryGrid2, public ControlesPesquisaTitulos
{
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    // Public fields read and written by the detail window and by callers.
    QString sql_anterior;
    QString OrdenacaoCxGrid;
    bool consulta = false;
    int BoletosNovos = 0;
    QString ImprimeVisualiza;
    QDate ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;

    Query* Q_Titulo_Receber = nullptr;
    UpdateSQL* Upd_Titulo_Receber = nullptr;
    DataSource* DS_Titulo_Receber = nullptr;
    Query* Q_Empresa = nullptr;
    std::unique_ptr<RegrasTituloReceber> Regras;
    /// The detail window the titles are edited in: created with the register, bound to
    /// DS_Titulo_Receber, its checks and controls serving the rules' hooks; owned by the register.
    TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

    SpeedButton* b_reabertura = nullptr;
    SpeedButton* b_exportar = nullptr;
    SpeedButton* b_Boleto = nullptr;
    QPushButton* B_SelecionarTodos = nullptr;
    QPushButton* B_DesmarcarTodos = nullptr;
    QPushButton* B_InverterSelecao = nullptr;
    DBGrid* view_TituloReceber = nullptr;
    /// Shows the inconsistencies of the current title modally (the "Gerado" cell button). The
    /// inconsistency list unless a caller replaces it.
    std::function<void()> MostraInconsistencias;

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_PesquisaClick();
    void Combo_EmpresaCloseUp();
    void ComboBox1Change();
    /// A situation box was clicked: at least one stays ticked.
    void CheckBoxClick(QCheckBox* caixa);
    /// Runs before every opening of Q_Titulo_Receber.
    void Q_Titulo_ReceberBeforeOpen();
    /// The search panel as the statement builder needs it.
    ConsultaTituloReceber::Pesquisa PesquisaAtual() const;
    /// The grid's sort changed: OrdenacaoCxGrid rebuilt, the list read again in that order.
    void OrdenaPor(GridColumn* coluna);
    /// The marks of every row: 1 (Selecionar Todos), 0 (Desmarcar Todos) or inverted (-1).
    void MarcaTodos(int valor);
    /// The "Gerar" mark of the current row.
    void MarcaTitulo(bool marcado);
    /// "E&xportar": the list as a CSV file.
    void b_exportarClick();
    /// The report of one manual title: GeraArquivo 1 stores it as the title's PDF attachment, 0
    /// previews it.
    void GeraRelatorio(int GeraArquivo, const QDate& Data, double Chave);
    /// Records one inconsistency of a title (inside the caller's transaction).
    void InsereInconsistencia(const QString& msg, double sequencial_titulo_receber);
    bool habilitarDataEmissao() const { return Regras->habilitarDataEmissao(); }
    /// The code of the company chosen in the company list (0 for "<Todas>").
    qint64 EmpresaEscolhida() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Query> m_titulo;
    std::unique_ptr<UpdateSQL> m_update;
    std::unique_ptr<Query> m_empresa;
    /// What the boleto windows read of this register and its detail, installed while it lives.
    std::unique_ptr<JanelasTituloReceber> m_janelas;
    /// Sorted columns in sort order: field and descending.
    QList<std::pair<QString, bool>> m_ordem;
    void CreateControls();
    /// Creates the detail window and hands the rules its methods and controls.
    void ligaDetalhe();
    void reabreEmpresas();

public:
    // --- boleto ---
    /// "&Boleto": new boletos, then reprints, for the marked titles; what fails at a title becomes its
    /// inconsistency and the run goes on.
    void b_BoletoClick();
    /// Previews the homologation divergences after a run that met one; the report unless a caller
    /// replaces it.
    std::function<void()> MostraDivergenciasHomologacao;

private:
    void ligaBoleto();
    void reimprimeBoleto(bool& mostrouDialogo);
};

/// A register created hidden on one title, opened by its key whatever its situation, for the companies
/// of empresa (0: every company the user sees).
std::unique_ptr<TF_Titulo_Receber_Novo> RegistroDoTituloReceber(double chave, const QVariant& empresa);
/// The read-only view of one title that the liquidation windows use: the register created hidden, the
/// title opened by its key whatever its situation, the detail window shown view-only.
void VisualizaTituloReceber(double chave);
/// The same view through the register's "&Altera", for the company given (the current one when 0).
void VisualizaTituloReceberAltera(double chave, double empresa = 0);
/// A new title from another window: the register created hidden on the first company of its list,
/// then "&Novo". antes runs before the click, depois after it, both with the register.
void NovoTituloReceber(const std::function<void(TF_Titulo_Receber_Novo&)>& antes = {},
                       const std::function<void(TF_Titulo_Receber_Novo&)>& depois = {});

/// The module-wide register while one exists.
extern QPointer<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;
