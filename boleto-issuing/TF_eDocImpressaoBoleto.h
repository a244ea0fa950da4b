// The boleto engine: never shown. A caller creates it, sets its public fields, lists the titles
// (key 10) or invoices (key 9) in the IN-clause table, calls GerarBoleto and releases it. Each title
// gets its our-number, a PDF made by the boleto model, and a stored row; the boletos of a call are
// then opened or printed as one merged PDF.
#pragma once

#include "boleto-issuing/PreenchimentoBoletoTitulo.h"
#include "framework/TFilter.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QTemporaryDir;
class Query;
class SpeedButton;
class TkqTitulo;
namespace ComponenteBoleto {
class TContaCorrente;
}

/// Draws the title's our-number in the database (NUMERO_TITULO_BANCO). Committed at once, unless the
/// caller has a transaction open: then it is part of the caller's, which the caller ends.
void GeraNossoNumeroTituloReceber(const QVariant& titulo);

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TF_eDocImpressaoBoleto : public TFilter
{
    Q_OBJECT
public:
    explicit TF_eDocImpressaoBoleto(QWidget* parent = nullptr);
    ~TF_eDocImpressaoBoleto() override;

    // Set by callers.
    /// True: every validation failure raises its message (a batch records it); false: an error
    /// dialog, then a silent stop.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool VDivergenciaHomologacao = false;
    /// 0: the batch print is opened for viewing; any other value prints it.
    int Imprimir = 1;
    /// Not 0: no batch print at the end of GerarBoleto.
    int Faturamento = 0;
    double Empresa = 0;
    /// Not 0: the boleto is stored in that credit-bureau item instead of a new stored-boleto row.
    double ID_SERASA_PEFIN_ITEM = 0;
    int EnviaBoletoApenasSeNaoExistir() const { return m_enviaApenasSeNaoExistir; }
    void setEnviaBoletoApenasSeNaoExistir(int valor) { m_enviaApenasSeNaoExistir = valor; }

    // Set by FormCreate and for each title.
    QString Metodo_Faturamento;
    QString Calculo_Mora;
    QString Calculo_Multa;
    QString NumeroBoletoTitulo;
    double Codigo_Banco = 0;
    QVariant Banco_Correspondente;
    QVariant conta_correspondente;
    double banco_NN = 0;
    double sequencial_conta = 0;
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
    QString V_PostoAgencia;
    QString V_DadosAgenciaBoleto;
    QString V_ObservacaoBoleto;
    QString sql_boleto_laser;
    /// The third-party component's image folder, with its trailing separator.
    QString CaminhoExe;
    /// The third-party component's account of the last title handed to it.
    std::unique_ptr<ComponenteBoleto::TContaCorrente> Componente;

    Query* Q_Impressao_Boleto_Laser = nullptr;
    Query* Q_Parametros = nullptr;
    Query* Q_ParametrosFinanceiro = nullptr;
    Query* Q_DadosCedente = nullptr;
    Query* Q_AgenciaBoleto = nullptr;
    Query* Q_Observacao_Banco = nullptr;
    /// The model of the title being generated: a fresh one per title.
    std::unique_ptr<TkqTitulo> kqBoleto;

    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor, const QDate& DataBase,
                     const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
    /// Steps 1 and 2 of GerarBoleto: the statement restored, its blocks switched by Origem, the order
    /// appended, the parameters set and the selection opened.
    void PreparaSelecao(const QString& Origem, int OpcaoValor, const QDate& DataBase, bool laser = false);
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);

    /// The newest stored PDF of the title written to the engine's folder of files (PastaArquivos);
    /// empty when there is none or it could not be written.
    QString carregarBoleto(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const QStringList& Boletos);

    /// Queues the boleto e-mail of the title (Caminho, else its newest stored boleto, attached). False
    /// only when queuing failed; True also when nothing was to be sent.
    virtual bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar)
    {
        return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
    }

    void FormCreate();
    void FormShow();
    void b_SairClick();
    /// The older laser path: every title of the invoices listed under key 9 gets a new our-number and
    /// its boleto previewed (Imprimir 0) or printed, one after the other; nothing is stored or e-mailed.
    void B_ImpressaoLaserClick();

    /// Hidden: no user reaches the laser path.
    SpeedButton* B_ImpressaoLaser = nullptr;

    /// Where the engine writes the files of an operation (the PDFs made or brought back, the batch): a
    /// folder of its own inside the private temporary folder, made on first use. It goes with
    /// everything in it when the outermost of GerarBoleto, ImprimeBoletoGerado, ImprimeBoletosGerados
    /// and GerarNotificacaoEnvioBoleto returns, the files being stored, sent or handed to the desktop
    /// by then; or with the engine.
    QString PastaArquivos();

private:
    /// Held by each of those operations for its length.
    class Execucao
    {
    public:
        explicit Execucao(TF_eDocImpressaoBoleto& motor);
        ~Execucao();
        Execucao(const Execucao&) = delete;
        Execucao& operator=(const Execucao&) = delete;

    private:
        TF_eDocImpressaoBoleto& m_motor;
    };

    void CreateControls();
    /// Reports a failure in the form the caller chose; continua: after the dialog the run goes on.
    void Falha(const QString& mensagem, bool continua = false);
    QString ObtemNossoNumero();
    bool ExisteBoletoGerado(double SequencialTitulo);
    /// The bank's own receipt layout for the third-party component (HTML); empty when it has none.
    QString HtmlBoletoComponente(double banco);
    /// Hands the current title (titulo: its row, amounts in reais) to the third-party boleto component,
    /// which prints it without preview.
    void GeraBoletoComponente(const LinhaColunas& titulo);
    void ConfiguraContaComponente();
    void PreencheDocumentoComponente(const LinhaColunas& titulo);
    /// The entity's finance addresses joined with ";".
    QString ListaEmailsEntidade(const QVariant& id_entidade);
    /// Records the divergences from the approved boleto parameters of the current title; generation goes on.
    void VerificaHomologacao();
    bool GravaTituloReceberBoleto(const QString& caminho, const QString& Origem, double titulo, double valor,
                                  const QString& Justificativa, const QString& linhaDigitavel,
                                  const QStringList& linhasInstrucao, const QString& localPagamento,
                                  const QStringList& mensagem);
    /// laser: the older path, which prints or previews the boleto at once and returns empty. dataBase: the
    /// day whose quotation turns a title in another currency into reais.
    QString gerarTitulo(const QString& Origem, int OpcaoValor, const QDate& dataBase, const QString& Justificativa,
                        bool laser = false);
    /// Steps 3 to 6 of the run: the first row's checks and the company's parameters.
    void VerificaPrimeiraLinha(bool laser);

    int m_enviaApenasSeNaoExistir = 0;
    std::vector<std::unique_ptr<Query>> m_consultas;
    std::unique_ptr<QTemporaryDir> m_pastaArquivos;
    int m_operacoes = 0;
};
