/*
 * Produces the bank boletos of receivable titles, one PDF per title, and stores, e-mails, views or
 * prints them. GerarBoleto is the main path: PreparaSelecao opens the selection,
 * VerificaPrimeiraLinha checks it and loads the company's parameters, and each title is then
 * either read back by carregarBoleto or made by gerarTitulo. The selection query's current row is
 * shared state that the helpers read, so it moves only between titles. PDFs live in a temporary
 * folder that lasts as long as the outermost Execucao. Banks flagged for the external component
 * leave this path and are printed by it directly.
 */
#include "boleto-issuing/TF_eDocImpressaoBoleto.h"

#include "boleto-issuing/ComponenteBoleto.h"
#include "boleto-issuing/FaixaNossoNumero.h"
#include "boleto-issuing/HomologacaoBoleto.h"
#include "boleto-issuing/PreenchimentoBoletoTitulo.h"
#include "boleto-issuing/TF_eDocImpressaoBoletoSql.h"
#include "boleto/TkqTitulo.h"
#include "framework/FormToolBar.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Cotacao.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "framework/notify/TF_Notify.h"
#include "framework/notify/U_Notify.h"
#include "framework/shell/Folders.h"
#include "framework/shell/Libraries.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "framework/shell/PdfMerge.h"
#include "framework/shell/ShellRoutines.h"
#include "host/ApplicationRolePassword.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
namespace Sql = SqlImpressaoBoleto;

namespace {

QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The query is bound to the shared database and left closed; the caller sets the parameters, opens
// it and owns it.
std::unique_ptr<Query> novaConsulta(const char* sql)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->SQL.setText(s(sql));
    return q;
}

// The selection's date columns: an expression column (the due date) arrives as a day number.
bool colunaData(const QString& nome)
{
    return nome == u"DATA_VENCIMENTO" || nome == u"DATA_EMISSAO" || nome == u"DATA_DESCONTO";
}

// Copies the current row into a map, so it can be changed or kept after the query moves on. Names
// are stored in upper case, which is how the lookups in this code spell them, and null dates skip
// the conversion and stay as the field gives them.
LinhaColunas linhaAtual(const Query& q)
{
    LinhaColunas linha;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const Field& f = q.Fields(i);
        const QString nome = f.FieldName.toUpper();
        linha.insert(nome, colunaData(nome) && !f.IsNull() ? QVariant(f.AsDateTime()) : f.Value());
    }
    return linha;
}

QString campo(const Query& q, const QString& nome)
{
    return q.FieldByName(nome).AsString();
}

// The number of the title's first related invoice or order, by the statement given.
std::function<QString(double)> numeroRelacionado(const char* sql)
{
    // Only the pointer to the statement is captured, so its text must outlive the returned
    // function; the callers pass constants. Each call runs the query anew, and a title without a
    // related document gives an empty string.
    return [sql](double titulo) {
        const auto c = novaConsulta(sql);
        c->ParamByName(u"TITULO"_s).setAsFloat(titulo);
        c->Open();
        return c->IsEmpty() ? QString() : c->Fields(0).AsString();
    };
}

} // namespace

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(QWidget* parent) : TFilter(parent)
{
    // The controls come first because FormCreate copies the text of a query created there.
    CreateControls();
    FormCreate();
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

// Marks a running operation that may use the temporary folder. Operations nest: GerarBoleto counts
// 1, the batch print inside it 2, and the folder goes only when the count is back at 0.
TF_eDocImpressaoBoleto::Execucao::Execucao(TF_eDocImpressaoBoleto& motor) : m_motor(motor)
{
    ++m_motor.m_operacoes;
}

TF_eDocImpressaoBoleto::Execucao::~Execucao()
{
    // This also runs when an exception or Abort unwinds the operation, so a refused title does not
    // leave the folder behind. Destroying the QTemporaryDir deletes its files, so no path from it
    // may be used after the outermost operation ends.
    if (--m_motor.m_operacoes == 0)
        m_motor.m_pastaArquivos.reset();
}

// Creates the folder on first use and returns the same one until the last Execucao ends. Called
// outside an Execucao, the folder would stay until some later operation closes, so callers that
// write files open one first.
QString TF_eDocImpressaoBoleto::PastaArquivos()
{
    if (!m_pastaArquivos) {
        auto pasta = std::make_unique<QTemporaryDir>(QDir(PastaTemporariaPrivada()).filePath(u"boletos-XXXXXX"_s));
        if (!pasta->isValid())
            throw KorvaError(u"Não foi possível criar a pasta temporária: %1"_s.arg(pasta->errorString()));
        m_pastaArquivos = std::move(pasta);
    }
    return m_pastaArquivos->path();
}

void TF_eDocImpressaoBoleto::CreateControls()
{
    setObjectName(u"F_eDocImpressaoBoleto"_s);
    setCaption(u"Impressão de Boletos"_s);
    const auto cria = [this](const char* sql) {
        // The vector owns the query, while the named members are plain pointers into it. Growing
        // the vector moves the unique_ptr, not the query, so the pointers stay valid.
        m_consultas.push_back(novaConsulta(sql));
        return m_consultas.back().get();
    };
    Q_Impressao_Boleto_Laser = cria(Sql::kBoletoLaser);
    Q_Parametros = cria(Sql::kParametros);
    Q_ParametrosFinanceiro = cria(Sql::kParametrosFinanceiro);
    Q_DadosCedente = cria(Sql::kDadosCedente);
    Q_AgenciaBoleto = cria(Sql::kAgenciaBoleto);
    Q_Observacao_Banco = cria(Sql::kObservacaoBanco);
    B_ImpressaoLaser = addToolButton(ToolBar1, FormGeneration::First, u"&Impressão"_s, QString(), 67);
    B_ImpressaoLaser->setVisible(false);
    connect(B_ImpressaoLaser, &SpeedButton::clicked, this, guarded([this] { B_ImpressaoLaserClick(); }));
}

void TF_eDocImpressaoBoleto::FormCreate()
{
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    // 1 sends boletos to the printer and 0 to the viewer, both for the laser path and for the
    // merged batch.
    Imprimir = 1;
    Faturamento = 0;
    // Keeps the statement as designed. PreparaSelecao starts from this copy on each run, because
    // it switches blocks and appends an ordering to the live text.
    sql_boleto_laser = Q_Impressao_Boleto_Laser->SQL.Text();
    const auto metodo = novaConsulta("SELECT /*PRG# 9070*/ calculo_faturamento FROM korva.config_korva");
    metodo->Open();
    Metodo_Faturamento = metodo->IsEmpty() ? QString() : metodo->Fields(0).AsString();
    Calculo_Mora = ValorConfig(u"calculo_mora"_s).toString();
    Calculo_Multa = ValorConfig(u"calculo_multa"_s).toString();
}

void TF_eDocImpressaoBoleto::FormShow()
{
    ObservacaoDiasProtesto = 0;
}

void TF_eDocImpressaoBoleto::b_SairClick()
{
    close();
}

// Reports a failure in the way the caller can handle. Opened from the title screen, it throws with
// the message, whatever continua says; otherwise it shows a dialog and aborts. It returns to its
// caller only in the dialog case with continua true.
void TF_eDocImpressaoBoleto::Falha(const QString& mensagem, bool continua)
{
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw KorvaError(mensagem);
    MessageDlg(mensagem, DialogKind::Error, {DialogButton::Ok});
    if (!continua)
        Abort();
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel)
{
    // The invoicing entry: origin "A", the document value option 0, the server's date as data base
    // and no forced regeneration. Viewing maps to "I", which skips the notification for a boleto
    // already stored; other operations map to "N", which sends it.
    return GerarBoleto(u"A"_s, Operacao == opVisualizar ? u"I"_s : u"N"_s, 0, DataHoraServidor().date(), QString(),
                       false, Enviar, SomenteLinhaDigitavel);
}

// Handles each selected title in turn: reuse the stored boleto or make a new one, notify the
// client, and collect the path for the batch print. When a batch is printed its outcome is the
// value returned, replacing what the titles left in resultado.
bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor,
                                         const QDate& DataBase, const QString& Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel)
{
    // Held for the whole run, because the paths collected in impressao are still needed by the
    // merge after the loop.
    const Execucao execucao(*this);
    // 1.
    QStringList impressao;
    bool imprimeLote = false;
    VDivergenciaHomologacao = false;
    const bool faturamento = Origem == u"A";
    PreparaSelecao(Origem, OpcaoValor, DataBase);
    Query& q = *Q_Impressao_Boleto_Laser;
    VerificaPrimeiraLinha(false);

    // 7.
    bool resultado = false;
    bool enviaEmail = false;
    bool listado = false;
    while (!q.Eof()) {
        const double titulo = q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat();
        // Titles whose approval is not "A" are refused, except when only the typable line is
        // wanted.
        if (campo(q, u"SITUACAO_APROVACAO"_s) != u"A" && !SomenteLinhaDigitavel)
            Falha(u"Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"_s);
        // The e-mail and listed flags belong to the title, the batch print to the run.
        if (faturamento && Enviar && q.FieldByName(u"NAO_EMITE_BOLETO_FATURAMENTO"_s).AsInteger() == 1) {
            enviaEmail = false;
            listado = false;
        } else if (m_enviaApenasSeNaoExistir == 1) {
            // Looked up before anything is generated for this title; later the answer would be yes
            // for a boleto made in this same pass. In this mode a title that already has a boleto
            // is not listed for printing.
            const bool existe = ExisteBoletoGerado(titulo);
            listado = !existe;
            imprimeLote = !existe;
            enviaEmail = Enviar;
        } else if (m_enviaApenasSeNaoExistir == 0) {
            listado = true;
            imprimeLote = true;
            enviaEmail = Enviar;
        }
        // These texts come from the filling of one title, so they are emptied before the next. A
        // title served from its stored boleto is not filled and would otherwise keep the previous
        // one's texts.
        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        if (!campo(q, u"SUPPLIER_CODIGO_AUTORIZACAO"_s).trimmed().isEmpty())
            regerar = false;
        QString caminho;
        if (!regerar) {
            // An empty path means that no stored boleto could be written to the folder, whether
            // none exists or the file could not be made. Both cases fall through to the generation
            // below.
            caminho = carregarBoleto(titulo);
            if (!caminho.isEmpty()) {
                if (Operacao == u"N") {
                    if (!GerarNotificacaoEnvioBoleto(titulo, QString(), enviaEmail)) {
                        resultado = false;
                        imprimeLote = false;
                    } else {
                        resultado = true;
                    }
                } else {
                    resultado = true;
                }
            }
        }
        if (regerar || caminho.isEmpty()) {
            caminho = gerarTitulo(Origem, OpcaoValor, DataBase, Justificativa);
            if (!caminho.isEmpty()) {
                resultado = true;
                if (faturamento) {
                    // No path is passed here, so the notification reads back the PDF that
                    // gerarTitulo has just stored. Other origins pass the path of the generated
                    // file instead.
                    if (!GerarNotificacaoEnvioBoleto(titulo, QString(), enviaEmail)) {
                        resultado = false;
                        imprimeLote = false;
                    }
                } else {
                    GerarNotificacaoEnvioBoleto(titulo, caminho, enviaEmail);
                }
            }
        }
        if (listado && !caminho.isEmpty())
            impressao << caminho;
        q.Next();
    }
    if (imprimeLote && Faturamento == 0)
        resultado = ImprimeBoletosGerados(impressao);
    return resultado;
}

// Checks the run on the first row and opens the parameters used for all its titles, so the
// selection must be open and on its first row. The empty test has to come first, since everything
// after it reads fields of that row.
void TF_eDocImpressaoBoleto::VerificaPrimeiraLinha(bool laser)
{
    Query& q = *Q_Impressao_Boleto_Laser;
    // 3.
    if (q.IsEmpty())
        Falha(u"Não há boletos a serem impressos!"_s);
    // 4.
    // The laser path checks the first row's bank and account whoever authorised it.
    if (laser || campo(q, u"SUPPLIER_CODIGO_AUTORIZACAO"_s).trimmed().isEmpty()) {
        if (q.FieldByName(u"CODIGO_BANCO"_s).IsNull())
            Falha(u"O título referente a nota "_s + campo(q, u"NOTA_SAIDA"_s)
                  + u" não esta relacionado a nenhum banco!"_s);
        if (q.FieldByName(u"CONTA_CORRENTE_DEFAULT"_s).IsNull())
            Falha(u"Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"_s);
    }
    // 5. The merge is built in, so this always finds it; the registration stays for a platform without it.
    if (!DLLDisponivel(u"PDFSplitMerge.DLL"_s) || !DLLDisponivel(u"pdfkit.dll"_s)) {
        // A failed registration is reported with continua true: outside the title screen the user
        // sees the message and the run goes on.
        try {
            if (const auto msg = RegistraDLLsPDF(false); msg && msg->kind == ShellMessage::Kind::Error)
                throw KorvaError(msg->text);
        } catch (const KorvaError&) {
            Falha(u"É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. "_s,
                  true);
        }
    }
    // 6.
    Q_ParametrosFinanceiro->Close();
    // Closed before each open so that the parameters are read again for this run's company. The
    // company is the first row's; in GerarBoleto these queries are not reopened for later titles.
    Q_ParametrosFinanceiro->ParamByName(u"CODIGO_EMPRESA"_s).setValue(q.FieldByName(u"CODIGO_EMPRESA"_s).Value());
    Q_ParametrosFinanceiro->Open();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(u"codigo_empresa"_s).setValue(q.FieldByName(u"CODIGO_EMPRESA"_s).Value());
    Q_Parametros->Open();
    Q_DadosCedente->Close();
    Q_DadosCedente->ParamByName(u"EMPRESA"_s).setValue(q.FieldByName(u"EMPRESA_LOCAL"_s).Value());
    Q_DadosCedente->Open();
}

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick()
{
    // The document value and its own due date for every boleto.
    const QDate hoje = DataHoraServidor().date();
    // This path uses the printer or viewer directly and makes no PDF, so it opens no Execucao and
    // ignores the empty path gerarTitulo returns.
    PreparaSelecao(u"A"_s, 0, hoje, true);
    Query& q = *Q_Impressao_Boleto_Laser;
    VerificaPrimeiraLinha(true);
    while (!q.Eof()) {
        gerarTitulo(u"A"_s, 0, hoje, QString(), true);
        q.Next();
    }
}

// Rebuilds, opens and positions the selection. Invoicing and the laser path use block CRITERIO-01,
// the other origins CRITERIO-00; switching both off first means that exactly one of them is
// active.
void TF_eDocImpressaoBoleto::PreparaSelecao(const QString& Origem, int OpcaoValor, const QDate& DataBase, bool laser)
{
    Query& q = *Q_Impressao_Boleto_Laser;
    // The designed statement first, so that block switching never accumulates.
    q.Close();
    q.SQL.setText(sql_boleto_laser);
    AtivaBlocosSQL(q, {u"CRITERIO-00"_s, u"CRITERIO-01"_s}, false);
    const bool faturamento = Origem == u"A" || laser;
    AtivaBlocosSQL(q, {faturamento ? u"CRITERIO-01"_s : u"CRITERIO-00"_s}, true);
    // The ordering is appended last because it has to follow the criteria blocks. Invoicing sorts
    // by invoice and then by title, so the instalments of one invoice come out together and in a
    // fixed order.
    if (laser)
        q.SQL.Add(u" ORDER BY t.nota_saida "_s);
    else
        q.SQL.Add(faturamento ? u" ORDER BY t.nota_saida, t.sequencial_titulo_receber "_s
                              : u" ORDER BY t.sequencial_titulo_receber "_s);
    q.ParamByName(u"DATA_BASE"_s).setAsDate(DataBase);
    q.ParamByName(u"OPCAO_VALOR"_s).setAsInteger(OpcaoValor);
    q.Open();
    q.First();
}

// Steps 8 to 13 for the current title; the stored PDF's path, or empty when no PDF was made.
QString TF_eDocImpressaoBoleto::gerarTitulo(const QString& Origem, int OpcaoValor, const QDate& dataBase,
                                            const QString& Justificativa, bool laser)
{
    Query& q = *Q_Impressao_Boleto_Laser;
    // A title in another currency has its amounts in that currency and a boleto bills reais: they are
    // converted at the data base's quotation. Without one the title is refused before its our-number
    // is drawn, so nothing of it is written.
    LinhaColunas titulo = linhaAtual(q);
    const qint64 indice = q.FieldByName(u"CODIGO_INDICE"_s).AsInteger();
    const qint64 nacional = q.FieldByName(u"MOEDA_NACIONAL"_s).AsInteger();
    if (indice != nacional) {
        double fator = 0;
        try {
            fator = FatorCotacao(indice, nacional, dataBase);
        } catch (const KorvaError& e) {
            Falha(e.message());
        }
        titulo = LinhaEmReais(titulo, fator, Calculo_Mora);
    }
    Codigo_Banco = q.FieldByName(u"CODIGO_BANCO"_s).AsFloat();
    Banco_Correspondente = q.FieldByName(u"BANCO_CORRESPONDENTE"_s).Value();
    conta_correspondente = q.FieldByName(u"SEQ_CONTA_CORRESPONDENTE"_s).Value();
    Q_AgenciaBoleto->Close();
    Q_AgenciaBoleto->ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(q.FieldByName(u"SEQ_CONTA_CORRENTE_DEFAULT"_s).Value());
    Q_AgenciaBoleto->ParamByName(u"SEQ_CONTA_CORRESPONDENTE"_s).setValue(conta_correspondente);
    Q_AgenciaBoleto->Open();

    // 9. The range is read before the number is drawn: a title that would draw a number past the
    // range's end is refused with the range's message, and nothing of it is drawn or written. A
    // title that has its number draws none, and is only warned.
    if (!Banco_Correspondente.isNull()) {
        banco_NN = Banco_Correspondente.toDouble();
        sequencial_conta = conta_correspondente.toDouble();
    } else {
        banco_NN = Codigo_Banco;
        sequencial_conta = q.FieldByName(u"SEQ_CONTA_CORRENTE_DEFAULT"_s).AsFloat();
    }
    const AvisoFaixa faixa = LeFaixaNossoNumero(banco_NN, sequencial_conta);
    const QString numeroAtual = campo(q, u"NUMERO_TITULO_BANCO"_s).trimmed();
    // A lone "." counts as no number, just like an empty text. A title holding "123" passes even
    // when the range is used up, because it needs no new number.
    if (faixa.esgotada && (numeroAtual.isEmpty() || numeroAtual == u"."))
        Falha(faixa.mensagem);
    AvisaFaixaNossoNumero(faixa, sequencial_conta);
    // Drawn before the boleto is made. Unless the caller holds a transaction the number is already
    // committed, so a later failure leaves the title with its number but without a stored boleto.
    NumeroBoletoTitulo = ObtemNossoNumero();

    // 10.
    if (q.FieldByName(u"UTILIZA_COBREBEMX"_s).AsInteger() == 1) {
        // For bank code 104 the component gets the number without its first character: "14567"
        // becomes "4567". The code is held as a double, hence the rounding before the comparison.
        if (std::llround(Codigo_Banco) == 104)
            NumeroBoletoTitulo = NumeroBoletoTitulo.mid(1);
        GeraBoletoComponente(titulo);
        // The component printed the boleto; nothing is stored and the run ends here.
        Abort();
    }

    // 11. A fresh model per title: nothing one title sets under a condition reaches the next.
    kqBoleto = NovoModeloBoleto();
    EntradaPreenchimento e;
    // The filling works on copies of the rows, with the converted title among them. An empty map
    // stands for an agency or company that the queries did not find.
    e.titulo = titulo;
    e.agencia = Q_AgenciaBoleto->IsEmpty() ? LinhaColunas() : linhaAtual(*Q_AgenciaBoleto);
    e.cedente = Q_DadosCedente->IsEmpty() ? LinhaColunas() : linhaAtual(*Q_DadosCedente);
    if (!Q_Parametros->IsEmpty())
        e.descontoAbatimentoBoleto = Q_Parametros->FieldByName(u"DESCONTO_ABATIMENTO_BOLETO"_s).Value();
    // The laser path reads the financial parameters for each title's own company, as its selection
    // may move to another company from one row to the next.
    if (laser) {
        Q_ParametrosFinanceiro->Close();
        Q_ParametrosFinanceiro->ParamByName(u"CODIGO_EMPRESA"_s).setValue(q.FieldByName(u"CODIGO_EMPRESA"_s).Value());
        Q_ParametrosFinanceiro->Open();
    }
    if (!Q_ParametrosFinanceiro->IsEmpty())
        e.imprimeComprovanteEntrega = Q_ParametrosFinanceiro->FieldByName(u"IMPRIME_COMPROVANTE_ENTREGA"_s).Value();
    e.Metodo_Faturamento = Metodo_Faturamento;
    e.Calculo_Mora = Calculo_Mora;
    e.OpcaoValor = OpcaoValor;
    e.Codigo_Banco = Codigo_Banco;
    e.Banco_Correspondente = Banco_Correspondente;
    e.NumeroBoletoTitulo = NumeroBoletoTitulo;
    e.laser = laser;
    // The filler receives functions instead of rows because it decides for which bank and account
    // an observation is needed. The lambda uses this object's query, so it must not be called
    // after the window is gone.
    e.observacaoBanco = [this](double banco, const QVariant& conta) {
        Query& o = *Q_Observacao_Banco;
        o.Close();
        o.ParamByName(u"BANCO"_s).setAsFloat(banco);
        o.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(conta);
        o.Open();
        LinhaColunas linha = o.IsEmpty() ? LinhaColunas() : linhaAtual(o);
        o.Close();
        return linha;
    };
    e.numeroNota = numeroRelacionado(Sql::kNumeroNota);
    e.numeroPedido = numeroRelacionado(Sql::kNumeroPedido);
    const ResultadoPreenchimento r = PreencheBoletoTitulo(*kqBoleto, e);
    Q_AgenciaBoleto->Close();
    // The laser path ends here: the boleto goes to the viewer or printer, with no PDF, no stored
    // row and no check of the bank's approval.
    if (laser) {
        if (Imprimir == 0)
            kqBoleto->Visualizar();
        else
            kqBoleto->Imprimir();
        return {};
    }
    // Copied to members before the check below, which is handed this whole object. They also stay
    // available to the caller after the run.
    V_PostoAgencia = r.V_PostoAgencia;
    V_DadosAgenciaBoleto = r.V_DadosAgenciaBoleto;
    V_ObservacaoBoleto = r.V_ObservacaoBoleto;
    ObservacaoValorAbatimento = r.ObservacaoValorAbatimento;
    ObservacaoDiasProtesto = r.ObservacaoDiasProtesto;

    // 12.
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        // The flag is cleared right before the check, so a divergence found for one title does not
        // block the next.
        VDivergenciaHomologacao = false;
        VerificaHomologacao();
    }
    // 13.
    if (VDivergenciaHomologacao)
        return {};
    QStringList mensagem;
    // GerarPDF comes before the storing for two reasons: the stored row takes the file's content,
    // and it takes the message lines that this call fills in. The file lies in the temporary
    // folder, so the path returned is only good inside the running Execucao.
    const QString caminho = kqBoleto->GerarPDF(u"X"_s, Origem, mensagem, PastaArquivos());
    GravaTituloReceberBoleto(caminho, Origem, q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat(),
                             titulo.value(u"VALOR"_s).toDouble(), Justificativa, r.linhaDigitavel, r.linhasInstrucao,
                             r.localPagamento, mensagem);
    return caminho;
}

// Runs the database block that gives a title its our-number. It returns nothing; ObtemNossoNumero
// reads the number back from the title afterwards.
void GeraNossoNumeroTituloReceber(const QVariant& titulo)
{
    // Own transaction only when none is open; inside a caller's, the caller ends it.
    TransactionScope transacao(DataBase());
    const auto bloco = novaConsulta(Sql::kGeraNossoNumero);
    bloco->ParamByName(u"p_sequencial_titulo_receber"_s).setValue(titulo);
    bloco->ExecSQL();
    transacao.Commit();
}

QString TF_eDocImpressaoBoleto::ObtemNossoNumero()
{
    const QVariant titulo = Q_Impressao_Boleto_Laser->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value();
    GeraNossoNumeroTituloReceber(titulo);
    // As text: a 17-digit our-number does not survive a floating-point read.
    return BuscaValor(u"KORVA_FIN.TITULO_RECEBER"_s, u"TO_CHAR(NUMERO_TITULO_BANCO)"_s, u"SEQUENCIAL_TITULO_RECEBER"_s,
                      QString(), titulo)
        .toString();
}

// The statement yields a count that is read without testing for an empty result, so it has to
// return a row in every case. Its parameter SEQ_BOLETO takes the title's key.
bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double SequencialTitulo)
{
    const auto q = novaConsulta(Sql::kExisteBoleto);
    q->ParamByName(u"SEQ_BOLETO"_s).setAsFloat(SequencialTitulo);
    q->Open();
    return q->Fields(0).AsInteger() > 0;
}

// An empty result is a normal answer: PreencheDocumentoComponente then falls back to the standard
// layout.
QString TF_eDocImpressaoBoleto::HtmlBoletoComponente(double banco)
{
    const auto q = novaConsulta(Sql::kHtmlComponente);
    q->ParamByName(u"BANCO"_s).setAsFloat(banco);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0).AsString();
}

// Prints one title through the external component. The account must be set up before the document,
// because the document step reads the number mask from it and overrides part of its print layout.
void TF_eDocImpressaoBoleto::GeraBoletoComponente(const LinhaColunas& titulo)
{
    // The old component is released first, so a failed creation cannot leave the previous title's
    // account and document in use.
    Componente.reset();
    try {
        Componente = ComponenteBoleto::cria();
    } catch (const ComponenteBoleto::NaoInstalado& e) {
        // Without the component the run ends with its message in the caller's form, not silently.
        Falha(e.message());
    }
    ConfiguraContaComponente();
    PreencheDocumentoComponente(titulo);
    Componente->ImprimeBoletosSemPreview();
}

// Fills the component's account: agency, account number, mail settings and image folder. It reads
// the selection's current row and the financial parameters opened by VerificaPrimeiraLinha.
void TF_eDocImpressaoBoleto::ConfiguraContaComponente()
{
    const Query& q = *Q_Impressao_Boleto_Laser;
    ComponenteBoleto::TContaCorrente& conta = *Componente;
    // 1.
    if (Q_ParametrosFinanceiro->IsEmpty() || Q_ParametrosFinanceiro->FieldByName(u"CAMINHO_IMAGENS_COBREBEMX"_s).IsNull()) {
        Falha(ImpressaoBoletoPelaTelaTituloReceber
                  ? u"É necessário informar o caminho das imagens nos Parâmetros Financeiro!"_s
                  : u"É necessário informar o caminho das imagens nos Parâmetros Financeiro! "_s);
    }
    // 2.
    Query& ag = *Q_AgenciaBoleto;
    ag.Close();
    ag.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(q.FieldByName(u"SEQ_CONTA_CORRENTE_DEFAULT"_s).Value());
    ag.ParamByName(u"SEQ_CONTA_CORRESPONDENTE"_s).setValue(q.FieldByName(u"SEQ_CONTA_CORRESPONDENTE"_s).Value());
    ag.Open();
    // 3. to 6.
    conta.CodigoAgencia = campo(ag, u"CODIGO_AGENCIA_DEFAULT"_s);
    // The check digit is joined only when there is one: agency "1234" with digit "5" gives
    // "1234-5", and without a digit it stays "1234".
    if (!campo(ag, u"DIGITO_AGENCIA_DEFAULT"_s).trimmed().isEmpty())
        conta.CodigoAgencia = *conta.CodigoAgencia + u"-"_s + campo(ag, u"DIGITO_AGENCIA_DEFAULT"_s);
    conta.NumeroContaCorrente = campo(q, u"CONTA_CORRENTE_DEFAULT"_s) + u"-"_s + campo(q, u"DIGITO_CONTA_CORRENTE_DEFAULT"_s);
    conta.CodigoCedente = campo(q, u"CODIGO_CEDENTE_FORMATADO"_s).trimmed();
    // A fixed range, the same for every account. The number of this boleto does not come from it
    // but is set on the document from NumeroBoletoTitulo.
    conta.InicioNossoNumero = u"1"_s;
    conta.FimNossoNumero = u"4"_s;
    conta.ProximoNossoNumero = u"2"_s;
    // 7. The mail account's credentials are settings of the installation, never kept in the database.
    auto& email = conta.PadroesBoleto.PadroesBoletoEmail;
    email.SMTP.Servidor = u"localhost"_s;
    email.SMTP.Porta = 25;
    email.SMTP.Usuario = qEnvironmentVariable("KORVA_BOLETO_SMTP_USUARIO");
    email.SMTP.Senha = secretFromEnvironment("KORVA_BOLETO_SMTP_SENHA", "KORVA_BOLETO_SMTP_SENHA_FILE").value_or(QString());
    email.URLImagensCodigoBarras = qEnvironmentVariable("KORVA_BOLETO_URL_IMAGENS");
    email.URLLogotipo = qEnvironmentVariable("KORVA_BOLETO_URL_LOGOTIPO");
    email.PadroesEmail.Assunto = u"Boleto de Cobrança"_s;
    email.PadroesEmail.EmailFrom.Endereco = campo(q, u"EMAIL_FINANCEIRO"_s);
    email.PadroesEmail.EmailFrom.Nome = campo(q, u"NOME_EMPRESA"_s);
    email.PadroesEmail.FormaEnvio = 0;
    // 8. The folder is the component's, written the way it expects.
    CaminhoExe = Q_ParametrosFinanceiro->FieldByName(u"CAMINHO_IMAGENS_COBREBEMX"_s).AsString();
    // The file name is appended directly to the folder, so the separator must be there exactly
    // once: "C:\Img" and "C:\Img\" both lead to "C:\Img\BannerCBX.gif".
    if (!CaminhoExe.endsWith(u'\\'))
        CaminhoExe += u'\\';
    auto& impresso = conta.PadroesBoleto.PadroesBoletoImpresso;
    impresso.CaminhoImagensCodigoBarras = CaminhoExe;
    impresso.ArquivoLogotipo = CaminhoExe + u"BannerCBX.gif"_s;
    impresso.MargemSuperior = 3;
}

// Adds the current title as the component's only document. VALOR, MORA_DIARIA and the discount
// come from titulo, which gerarTitulo has already converted to reais; names, address and dates
// come from the selection row.
void TF_eDocImpressaoBoleto::PreencheDocumentoComponente(const LinhaColunas& titulo)
{
    const Query& q = *Q_Impressao_Boleto_Laser;
    ComponenteBoleto::TContaCorrente& conta = *Componente;
    // 1.
    conta.DocumentosCobranca().Clear();
    // 2.
    auto& impresso = conta.PadroesBoleto.PadroesBoletoImpresso;
    const QString html = HtmlBoletoComponente(q.FieldByName(u"CODIGO_BANCO"_s).AsFloat());
    // A bank with its own HTML gets the custom receipt layout; the two settings go together, and
    // without HTML the standard layout is chosen.
    if (!html.isEmpty()) {
        impresso.LayoutBoleto = u"PadraoReciboPersonalizado"_s;
        impresso.HTMLReciboPersonalizado = html;
    } else {
        impresso.LayoutBoleto = u"CarnetReciboTopo"_s;
    }
    // 3.
    ComponenteBoleto::TDocumentoCobranca& doc = conta.DocumentosCobranca().Add();
    doc.NumeroDocumento = NomeArquivoValido(campo(q, u"NUMERO_DOCUMENTO"_s));
    doc.NomeSacado = campo(q, u"NOME_CLIENTE"_s);
    // The client's registration is one column for both kinds; the type "F" puts it in the CPF
    // field, and any other type in the CNPJ field.
    if (campo(q, u"TIPO_INSCRICAO"_s) == u"F")
        doc.CPFSacado = campo(q, u"CNPJ_CLIENTE"_s);
    else
        doc.CNPJSacado = campo(q, u"CNPJ_CLIENTE"_s);
    doc.EnderecoSacado = campo(q, u"ENDERECO"_s);
    doc.BairroSacado = campo(q, u"BAIRRO"_s);
    doc.CidadeSacado = campo(q, u"CIDADE"_s);
    doc.EstadoSacado = campo(q, u"UF"_s);
    doc.CepSacado = campo(q, u"CEP"_s);
    // 4.
    const QString hoje = localClock().now().date().toString(u"dd/MM/yyyy"_s);
    doc.DataDocumento = hoje;
    // A title without a due date leaves the field unset instead of formatting an invalid date.
    if (!q.FieldByName(u"DATA_VENCIMENTO"_s).IsNull())
        doc.DataVencimento = q.FieldByName(u"DATA_VENCIMENTO"_s).AsDateTime().date().toString(u"dd/MM/yyyy"_s);
    doc.DataProcessamento = hoje;
    // 5.
    doc.ValorDocumento = titulo.value(u"VALOR"_s).toDouble();
    const double mora = titulo.value(u"MORA_DIARIA"_s).toDouble();
    const double multa = q.FieldByName(u"MULTA"_s).AsFloat();
    // The same column holds a percentage under METODO_C and an amount under the other methods, so
    // the method decides which property receives it. With METODO_C, 0.033 means 0.033% a day and
    // not 0.033 reais.
    if (Calculo_Mora == u"METODO_C")
        doc.PercentualJurosDiaAtraso = mora;
    else
        doc.ValorJurosDiaAtraso = mora;
    if (Calculo_Multa == u"METODO_A")
        doc.PercentualMultaAtraso = multa;
    else
        doc.valorMultaAtraso = multa;
    // 6.
    const bool descontaAbatimento = !Q_Parametros->IsEmpty()
                                    && Q_Parametros->FieldByName(u"DESCONTO_ABATIMENTO_BOLETO"_s).AsInteger() == 1
                                    && ObservacaoValorAbatimento == 0;
    // Without a parameter row, or with the parameter at a value other than 1, the document carries
    // a discount of 0.
    doc.ValorDesconto = descontaAbatimento ? titulo.value(u"DESCONTO_ABATIMENTO"_s).toDouble() : 0.0;
    // 7. A daily-interest percentage written above stays on the document.
    if (Calculo_Mora != u"METODO_C")
        doc.PercentualJurosDiaAtraso = 0.0;
    doc.ValorOutrosAcrescimos = 0.0;
    doc.PadroesBoleto.Demonstrativo = QString();
    // 8. The observation of the current title's correspondent bank (the model still holds the previous
    // title's, or none).
    Query& o = *Q_Observacao_Banco;
    o.Close();
    const Field& correspondente = q.FieldByName(u"BANCO_CORRESPONDENTE"_s);
    // A correspondent bank that is null or blank is replaced by the title's own bank, so the
    // observation lookup always has a bank code.
    o.ParamByName(u"BANCO"_s).setAsFloat(correspondente.IsNull() || correspondente.AsString().trimmed().isEmpty()
                                             ? Codigo_Banco
                                             : correspondente.AsFloat());
    o.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(q.FieldByName(u"SEQ_CONTA_CORRENTE_DEFAULT"_s).Value());
    o.Open();
    QString instrucoes;
    if (!o.IsEmpty() && !o.FieldByName(u"OBSERVACAO_BOLETO"_s).IsNull()) {
        // The stored observation is a template. Its tags are filled from the converted row, and
        // the two functions look up the invoice or order number when it is needed.
        instrucoes = TrocaTagsObservacao(campo(o, u"OBSERVACAO_BOLETO"_s), titulo,
                                         o.FieldByName(u"GERAR_OBS_PADRAO_VARIAVEIS"_s).AsInteger(), 0,
                                         numeroRelacionado(Sql::kNumeroNota), numeroRelacionado(Sql::kNumeroPedido))
                         .texto;
    }
    o.Close();
    doc.PadroesBoleto.InstrucoesCaixa = instrucoes;
    // 9.
    doc.EnderecosEmailSacado.push_back({doc.NomeSacado, QString()});
    // The automatic actions are off for this document; GeraBoletoComponente asks for the printing
    // itself.
    doc.ControleProcessamentoDocumento.Imprime = 0;
    doc.ControleProcessamentoDocumento.EnviaEmail = 0;
    doc.ControleProcessamentoDocumento.GravaRemessa = 0;
    // 10.
    doc.NossoNumero = NumeroBoletoTitulo;
    if (!NumeroBoletoTitulo.isEmpty()) {
        const QString mascara = conta.MascaraNossoNumero();
        bool ok = false;
        // The mask's text is read as a number and used as a length. With a mask of 10, a number of
        // ten characters (10 < 11) asks the component to work out the check digit, while one of
        // eleven is taken as complete. A blank or non-numeric mask throws.
        const double tamanho = mascara.trimmed().toDouble(&ok);
        if (!ok)
            throw KorvaError(u"'%1' não é um valor válido"_s.arg(mascara));
        if (NumeroBoletoTitulo.size() < tamanho + 1)
            doc.CalculaDacNossoNumero = true;
    }
    // 11.
    bool numero = false;
    // The conversion only tests the text; the document keeps the number as a string. Letters throw
    // here, while an empty text or zeros alone reach the failure below.
    const double valorNumero = NumeroBoletoTitulo.trimmed().toDouble(&numero);
    if (!NumeroBoletoTitulo.isEmpty() && !numero)
        throw KorvaError(u"'%1' não é um valor válido"_s.arg(NumeroBoletoTitulo));
    if (NumeroBoletoTitulo.isEmpty() || valorNumero == 0)
        Falha(u"Nosso Número em branco ou Inválido ("_s + NumeroBoletoTitulo + u")"_s);
}

// Hands this object to the shared check. gerarTitulo clears VDivergenciaHomologacao before the
// call and reads it afterwards.
void TF_eDocImpressaoBoleto::VerificaHomologacao()
{
    VerificaHomologacaoBoleto(*this);
}

// Gives the addresses in one line separated by ";". An entity without addresses gives an empty
// string, which the caller treats as nothing to send.
QString TF_eDocImpressaoBoleto::ListaEmailsEntidade(const QVariant& id_entidade)
{
    const auto q = novaConsulta(Sql::kEntidadeEmail);
    q->ParamByName(u"id_entidade"_s).setValue(id_entidade);
    q->Open();
    QStringList emails;
    for (; !q->Eof(); q->Next())
        emails << q->FieldByName(u"email"_s).AsString();
    return emails.join(u';');
}

// Queues the e-mail that carries a title's boleto. True also covers the cases with nothing to
// send: sending not asked for, a title the first query excludes, or no recipient or sender. False
// comes only from the queuing itself.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar)
{
    if (!Enviar)
        return true;
    // Needed because the attachment may be written to the temporary folder here; called on its
    // own, the method keeps the folder alive until the notification is queued.
    const Execucao execucao(*this);
    {
        const auto envia = novaConsulta(Sql::kEnviaEmailBoleto);
        envia->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(SequencialTitulo);
        envia->Open();
        if (envia->IsEmpty())
            return true;
    }
    const auto dados = novaConsulta(Sql::kDadosEmail);
    dados->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(SequencialTitulo);
    dados->Open();
    const auto campo = [&](const char* nome) { return dados->FieldByName(QString::fromLatin1(nome)).Value(); };
    const QString destinatarios = ListaEmailsEntidade(campo("ID_ENTIDADE"));
    if (dados->IsEmpty()) {
        const QString aviso = u"ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados."_s;
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw KorvaError(aviso);
        MessageDlg(aviso, DialogKind::Warning, {DialogButton::Ok});
        return true;
    }
    // The composer window is never shown: it only lends the queuing of the notification.
    TF_Notify composer(this);
    auto notificacao = std::make_unique<TNotificacoes>();
    notificacao->chave = dados->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat();
    notificacao->tabela = u"KORVA_FIN.TITULO_RECEBER"_s;
    notificacao->remetente = campo("REMETENTE_DEFAULT");
    notificacao->destinatario = destinatarios;
    notificacao->assunto = campo("ASSUNTO");
    notificacao->mensagem = campo("MENSAGEM");
    notificacao->nome = campo("RAZAO_SOCIAL");
    notificacao->codigoEmpresa = campo("CODIGO_EMPRESA");
    notificacao->idProcesso = campo("ID_PROCESSO_NOTIFICACAO");
    TEntidade& entidade = *notificacao->Entidade;
    entidade.idEntidade = campo("ID_ENTIDADE");
    entidade.adicionarTag(u"<EMPRESA_CNPJ>"_s, campo("EMPRESA_CNPJ"));
    entidade.adicionarTag(u"<EMPRESA_RAZAO_SOCIAL>"_s, campo("EMPRESA_RAZAO_SOCIAL"));
    entidade.adicionarTag(u"<EMPRESA_ENDERECO>"_s, campo("EMPRESA_ENDERECO"));
    entidade.adicionarTag(u"<EMPRESA_CEP>"_s, campo("EMPRESA_CEP"));
    entidade.adicionarTag(u"<EMPRESA_UF>"_s, campo("EMPRESA_UF"));
    entidade.adicionarTag(u"<EMPRESA_CIDADE>"_s, campo("EMPRESA_CIDADE"));
    entidade.adicionarTag(u"<CLIENTE_CNPJ>"_s, campo("CLIENTE_CNPJ"));
    entidade.adicionarTag(u"<CLIENTE_RAZAO_SOCIAL>"_s, campo("RAZAO_SOCIAL"));
    // These tags are registered with an empty text, as no values for them are read here.
    for (const char* vazia : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        entidade.adicionarTag(QString::fromLatin1(vazia), QString());
    const QDate vencimento = dados->FieldByName(u"DATA_VENCIMENTO"_s).AsDateTime().date();
    // A title without a due date gives an invalid date, and its tag is left empty.
    entidade.adicionarTag(u"<TITULO_DATA_VENCIMENTO>"_s, vencimento.isValid() ? vencimento.toString(u"dd/MM/yyyy"_s)
                                                                              : QString());
    entidade.adicionarTag(u"<TITULO_NUMERO_NOTA>"_s, dados->FieldByName(u"NOTA_SAIDA"_s).AsString());

    // Without a given path the stored boleto is written out again. If that fails too, the message
    // is still prepared, only without attachment and without the attachment tag.
    const QString caminho = Caminho.isEmpty() ? carregarBoleto(SequencialTitulo) : Caminho;
    if (!caminho.isEmpty()) {
        auto anexo = std::make_unique<TAnexo>();
        const QString nome = QFileInfo(caminho).fileName();
        anexo->nomeArquivo = nome;
        anexo->caminhoArquivo = caminho;
        anexo->tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
        notificacao->ListaAnexos.emplace_back(nome, std::move(anexo));
        entidade.adicionarTag(u"<LISTA_ANEXO>"_s, nome);
    }
    if (destinatarios.trimmed().isEmpty() || notificacao->remetente.toString().trimmed().isEmpty())
        return true;
    TListaNotificacoes lista;
    // The key is taken out first because the next line moves the notification into the list and
    // leaves the pointer null.
    const QString chave = notificacao->chave.toString();
    lista.emplace_back(chave, std::move(notificacao));
    return notificar(lista);
}

bool TF_eDocImpressaoBoleto::GravaTituloReceberBoleto(const QString& caminho, const QString& Origem, double titulo,
                                                      double valor, const QString& Justificativa,
                                                      const QString& linhaDigitavel, const QStringList& linhasInstrucao,
                                                      const QString& localPagamento, const QStringList& mensagem)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw KorvaError(u"Não foi possível ler o boleto %1: %2"_s.arg(caminho, arquivo.errorString()));
    // The whole PDF is in memory before the transaction starts, so an unreadable file fails
    // without touching the database.
    const QByteArray pdf = arquivo.readAll();
    const QString nome = QFileInfo(caminho).fileName();
    const auto linhas = [&](Query& c) {
        // The row has eight fixed instruction columns. With three lines, value(3) to value(7) give
        // empty strings, so the remaining columns are still set; lines beyond the eighth are not
        // stored.
        for (int i = 0; i < 8; ++i)
            c.ParamByName(u"LINHA_INSTRUCAO_%1"_s.arg(i + 1)).setAsString(linhasInstrucao.value(i));
    };
    // The stored row and the title's typable line are written together or not at all.
    TransactionScope transacao(DataBase());
    // A nonzero ID_SERASA_PEFIN_ITEM redirects the boleto to that item. The title's own boleto row
    // and typable line are then left alone, and value, origin and justification are not recorded.
    if (ID_SERASA_PEFIN_ITEM != 0) {
        const auto c = novaConsulta(Sql::kBoletoSerasa);
        c->ParamByName(u"BOLETO_IMPRESSO"_s).setAsBlob(pdf);
        c->ParamByName(u"NOME_ARQUIVO"_s).setAsString(nome);
        c->ParamByName(u"LINHA_DIGITAVEL"_s).setAsString(linhaDigitavel);
        linhas(*c);
        c->ParamByName(u"LOCAL_PAGAMENTO"_s).setAsString(localPagamento);
        c->ParamByName(u"ID_SERASA_PEFIN_ITEM"_s).setAsFloat(ID_SERASA_PEFIN_ITEM);
        c->ExecSQL();
    } else {
        const auto c = novaConsulta(Sql::kInsereBoleto);
        c->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(titulo);
        c->ParamByName(u"NOME_ARQUIVO"_s).setAsString(nome);
        c->ParamByName(u"BOLETO_IMPRESSO"_s).setAsBlob(pdf);
        c->ParamByName(u"ORIGEM"_s).setAsString(Origem);
        c->ParamByName(u"VALOR_BOLETO"_s).setAsFloat(valor);
        linhas(*c);
        c->ParamByName(u"MENSAGEM_COMPLETA"_s).setAsString(mensagem.join(u"\r\n"_s));
        c->ParamByName(u"JUSTIFICATIVA"_s).setAsString(Justificativa);
        c->ExecSQL();
        const auto u = novaConsulta(Sql::kLinhaDigitavelTitulo);
        u->ParamByName(u"LINHA_DIGITAVEL_BOLETO"_s).setAsString(linhaDigitavel);
        u->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(titulo);
        u->ExecSQL();
    }
    transacao.Commit();
    return true;
}

// Writes the title's stored PDF to the temporary folder and returns its path, or an empty string
// when there is none or the file cannot be written. Opening the query lies outside the try, so a
// database error there still reaches the caller. The path lasts only as long as the folder, so an
// Execucao must be open.
QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo)
{
    const auto q = novaConsulta(Sql::kBoletoCarregado);
    q->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(SequencialTitulo);
    q->Open();
    if (q->IsEmpty())
        return {};
    try {
        QString nome = q->FieldByName(u"NOME_ARQUIVO"_s).AsString().trimmed();
        if (nome.isEmpty()) {
            // Every digit of the current date and time as the platform writes them.
            const QString agora = QLocale().toString(localClock().now(), QLocale::ShortFormat);
            QString digitos;
            for (const QChar c : agora)
                if (c.isDigit())
                    digitos += c;
            // A boleto stored without a name gets one: title 4567 at "05/03/24 14:07" becomes
            // "Tit45670503241407.pdf". The digits depend on the locale's short format.
            nome = u"Tit"_s + QString::number(static_cast<qint64>(SequencialTitulo)) + digitos + u".pdf"_s;
        }
        // The stored name is only a name: no folder of it is followed, and a name taken in the folder
        // gets a number rather than replacing what is there.
        const std::unique_ptr<QFile> arquivo = CriaArquivoNovo(PastaArquivos(), nome);
        const QByteArray pdf = q->FieldByName(u"BOLETO_IMPRESSO"_s).AsBlob();
        // A short write or a failed flush removes the file, so a truncated PDF is never viewed,
        // printed or attached.
        if (arquivo->write(pdf) != pdf.size() || !arquivo->flush()) {
            arquivo->remove();
            return {};
        }
        arquivo->close();
        // The path is taken from the file itself, since its name may differ from the stored one.
        return arquivo->fileName();
    } catch (const std::exception&) {
        return {};
    }
}

// Views or prints a boleto already stored; it never generates one. A missing boleto and a standard
// exception both give false, so the caller cannot tell them apart by the result.
bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar)
{
    const Execucao execucao(*this);
    try {
        const QString caminho = carregarBoleto(SequencialTitulo);
        if (caminho.isEmpty())
            return false;
        return Visualizar ? AbreArquivo(caminho, this) : ImprimeArquivo(caminho, this);
    } catch (const std::exception&) {
        return false;
    }
}

// Merges the run's boletos in the order given and sends them out as one file. GerarBoleto returns
// this result as its own.
bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos)
{
    const Execucao execucao(*this);
    try {
        const auto modo = novaConsulta(Sql::kModoEmissao);
        modo->Open();
        // Mode "V" in the configuration forces the viewer. Otherwise Imprimir decides, and only a
        // value other than 0 prints.
        const bool visualiza = !modo->IsEmpty() && modo->Fields(0).AsString() == u"V";
        // The parts are joined in memory before the output file exists, so a part that cannot be
        // merged leaves no half-written batch.
        const QByteArray lote = JuntaPDFEmMemoria(Boletos, u"Merge.pdf"_s);
        const std::unique_ptr<QFile> arquivo = CriaArquivoNovo(PastaArquivos(), u"Merge.pdf"_s);
        if (arquivo->write(lote) != lote.size() || !arquivo->flush())
            throw KorvaError(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo->fileName(), arquivo->errorString()));
        arquivo->close();
        const QString caminho = arquivo->fileName();
        if (visualiza || Imprimir == 0)
            AbreArquivo(caminho, this);
        else
            ImprimeArquivo(caminho, this);
        // True means that the merged file was written and passed on; what the viewer or printer
        // call returns is not looked at.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
