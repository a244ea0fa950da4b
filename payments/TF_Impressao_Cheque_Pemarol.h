// "Impressão dos Cheques": the unnumbered cheque movements of one account printed as a batch on a
// dot-matrix printer in the bank's layout (fronts, backs, text-file copies), with the issued-cheques
// list and the cheque receipts.
#pragma once

#include "framework/TF_Single_Form.h"
#include "platform/textprint/TRDprint.h"

#include <QDate>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class DBGrid;
class DataSource;
class Query;
class QLabel;
class QLineEdit;
class QSpinBox;
class Report;
class TF_Impressao_Cheque_Modifica_Pemarol;
class TF_PesquisaGlobal;
class TNumEdit;
class UpdateSQL;

class TF_Impressao_Cheque_Pemarol : public TF_Single_Form
{
    Q_OBJECT
public:
    /// Fills the connection's work table with every unnumbered cheque movement.
    explicit TF_Impressao_Cheque_Pemarol(QWidget* parent = nullptr);
    /// Empties the work table.
    ~TF_Impressao_Cheque_Pemarol() override;

    /// Key of the chosen account; 0 when none.
    qint64 seq_conta = 0;
    /// Key of the agency typed; 0 when none.
    qint64 seq_agencia = 0;
    /// The movement keys of the current print run, separated by ",".
    QString clausula_in_movimento;
    double numero_cheque = 0;

    QSpinBox* AdrockSpinEdit1 = nullptr;
    SpeedButton* b_conta = nullptr;
    QLineEdit* Edit1 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    QSpinBox* AdrockSpinEdit2 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* b_executa = nullptr;
    QLineEdit* E_NomeBanco = nullptr;
    QLineEdit* E_NomeAgencia = nullptr;
    QLineEdit* E_NomeConta = nullptr;
    TNumEdit* E_Inicial = nullptr;
    TNumEdit* E_Final = nullptr;

    SpeedButton* b_adiciona = nullptr;
    SpeedButton* b_modifica = nullptr;
    SpeedButton* b_exclui = nullptr;
    SpeedButton* B_Print = nullptr;
    SpeedButton* b_verso = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* b_relacao = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* B_selecionar = nullptr;

    DBGrid* DBGrid1 = nullptr;
    QLabel* L_Total = nullptr;
    /// The work table's rows of the batch: the chosen account's with IMPRIME = 1, by DOCUMENTO.
    Query* TB_Work_Cheque = nullptr;
    DataSource* DS_Work_Cheque = nullptr;
    Query* Q_Total = nullptr;
    /// The bank registry; the fronts and backs read the chosen bank's layout from it.
    Query* TB_Banco = nullptr;
    /// The text printer of the fronts and backs; its destination is the workstation's text printer.
    TRDprint RDprint;
    /// Where the issued-cheques list and the receipts go instead of the preview or the printer
    /// (imprime: "&Imprime" was pressed); empty keeps the preview and the printer.
    std::function<void(Report& relatorio, bool imprime)> SaidaRelatorio;

    void AdrockSpinEdit1Exit();
    void Edit1Exit();
    void AdrockSpinEdit2Exit();
    void b_contaClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void b_executaClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    /// The print run: range check, the four questions, renumbering and taking the run out of the batch.
    void B_PrintClick();
    void b_versoClick();
    /// Copies: asks the first copy number, writes "Cheque.txt" and sends it to the text printer.
    void SpeedButton1Click();
    void b_relacaoClick();
    /// Receipts of the selected rows.
    void SpeedButton2Click();
    void B_selecionarClick();

    /// Fronts of the run, numbering their movements once the job reached the printer.
    void Imprime_Cheque();
    void Impressao_Verso();

    struct ChequeSelecionado
    {
        QString documento;
        QString nominal;
        QDate data;
        double valor = 0;
        qint64 movimento = 0;
    };
    /// The run's cheques: the batch's first ("Final" - "Inicial" + 1) rows in the order DOCUMENTO,
    /// NOMINAL, movement.
    std::vector<ChequeSelecionado> ChequesDaExecucao() const;
    /// Rows the grid shows.
    int LinhasLote() const;
    /// The copy file's text for the batch, first copy number primeiraCopia; empty when no copy.
    QByteArray TextoCopias(int primeiraCopia);
    /// Reopens the batch at its first row and refreshes the total.
    void ReabreLote();
    /// The movement keys of the rows selected in the grid, in the table's order, separated by ",".
    QString MovimentosSelecionados() const;

private:
    void CreateControls();
    void RegraBotoes();
    void AtualizaTotal();
    void PreencheTabelaTrabalho();
    void ProposicaoInicial();
    bool PosicionaBanco();
    void ConfiguraPagina();
    /// The run's list of issued cheques, over the movements of lista.
    void ImprimeRelacao(const QString& lista);
    QVariant Pesquisa(const QString& sql, const QVariantMap& parametros);

    std::unique_ptr<UpdateSQL> m_updWork;
    std::unique_ptr<TF_PesquisaGlobal> m_pesquisa;
    TF_Impressao_Cheque_Modifica_Pemarol* m_modifica = nullptr;
};

/// The open batch window; its dialogs and reports reach it through here.
extern QPointer<TF_Impressao_Cheque_Pemarol> F_Impressao_Cheque_Pemarol;

/// The workstation's text printer (settings "cheques/impressora", a port name resolved through
/// "portas/", "LPT1" by default).
QString PortaImpressoraTexto();
