/*
 * Runs the generation of one payment's remittance file from start to finish, with the bank's
 * differences supplied by a RemittanceGenerator. execute() sets the order: reset the state, open
 * and check the items, stop if the log holds anything, write the records to a staged file, check
 * it, mark the payment as sent and publish the file. The steps communicate through runState(), the
 * host windows, the log table and m_file. Item checks do not stop at the first problem; they write
 * to the log, which is read once afterwards.
 */
#include "remittance/RemittanceRun.h"

#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "framework/text/TextPadding.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "remittance/GravaLogRemessaPagfor.h"
#include "remittance/RecordText.h"
#include "remittance/RunState.h"
#include "remittance/StagedFile.h"
#include "platform/report/ReportLabel.h"
#include "remittance/TF_Relatorio_Log_Remessa_Pagfor.h"
#include "remittance/ValidaArquivoRemessa.h"

#include <QFileInfo>

namespace {

// The generic generator's texts; another generator's program number replaces "#7863".
constexpr auto kSqlTituloLiquidado = "SELECT /*PRG #7863*/ sequencial_titulo_pagar, codigo_fornecedor from korva_fin.Titulo_Pagar \n"
                                     "  where sequencial_titulo_pagar = :sequencial\n"
                                     "    and data_baixa is not null";
constexpr auto kSqlLog = "Select /*PRG #7863*/ * from korva_fin.log_remessa_pagfor";
constexpr auto kSqlApagaLog = "DELETE KORVA_FIN.LOG_REMESSA_PAGFOR";
constexpr auto kSqlTipoPessoa = "SELECT TIPO_PESSOA FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";
constexpr auto kSqlValidaCnpjCpf = "SELECT validar_cnpj_cpf FROM KORVA.CONFIG_KORVA";
// Only the paying account's remittance sequence moves.
constexpr auto kSqlSequencia = "UPDATE /*PRG #7863*/ KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO \n"
                               "   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 \n"
                               " WHERE SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente ";
constexpr auto kSqlNomeArquivo = "UPDATE /*PRG #7863*/ KORVA_FIN.PAGAMENTO_ELETRONICO \n"
                                 "   SET NOME_ARQUIVO = :nome_arquivo_puro \n"
                                 "WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento ";
constexpr auto kSqlSituacao = "UPDATE /*PRG #7863*/ KORVA_FIN.PAGAMENTO_ELETRONICO \n"
                              "   SET SITUACAO = 'E' \n"
                              " WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento";

void information(const QString& text)
{
    MessageDlg(text, DialogKind::Information, {DialogButton::Ok});
}

QString field(Query& q, const char* name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsString();
}

// Marks the one run in progress; a second run from inside a modal loop of the first is refused.
class RunGuard
{
public:
    // A refused second run throws before it sets the flag, and since its constructor did not
    // finish, its destructor does not run. The flag of the first run therefore stays set.
    RunGuard()
    {
        if (runState().emAndamento)
            throw KorvaError(QStringLiteral("Já existe um arquivo de remessa sendo gerado."));
        runState().emAndamento = true;
    }
    ~RunGuard() { runState().emAndamento = false; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};

} // namespace

RemittanceRun::RemittanceRun(TF_Enviar_Pagamento_Banco** janela,
                             TF_Enviar_Pagamento_Banco_Senha* senha,
                             Database& db,
                             const RemittanceGenerator& generator)
    : m_janela(janela), m_senha(senha), m_db(db), m_generator(generator)
{
}

// Defaulted here, where Statement and StagedFile are complete types, as deleting them requires.
RemittanceRun::~RemittanceRun() = default;

// The window is reached through a pointer to the host's pointer, which is tested again at each
// call, so a window that has gone in the meantime raises an error.
TF_Enviar_Pagamento_Banco& RemittanceRun::janela() const
{
    if (!m_janela || !*m_janela)
        throw KorvaError(QStringLiteral("A janela de envio do pagamento não foi informada."));
    return **m_janela;
}

RunState& RemittanceRun::state() const
{
    return runState();
}

// With programa "1234", the mark "#7863" in a statement becomes "#1234"; with "7863" the text is
// returned unchanged.
QString RemittanceRun::sql(const char* text) const
{
    QString s = QString::fromUtf8(text);
    if (qstrcmp(m_generator.programa, "7863") != 0)
        s.replace(QStringLiteral("#7863"), QLatin1Char('#') + QString::fromLatin1(m_generator.programa));
    return s;
}

// Looks a column up through a small cache keyed by the address of name, not by its text. Callers
// must therefore pass string literals: a buffer reused for another name would find the old
// column's slot. The top 8 bits of the multiplied address choose the slot.
const Field& RemittanceRun::item(const char* name) const
{
    const Query& q = *janela().Q_Arquivo;
    const quint64 address = reinterpret_cast<quintptr>(name);
    ItemSlot& slot = m_itemSlots[((address >> 1) * 0x9E3779B97F4A7C15ull >> 56) % m_itemSlots.size()];
    // A reopened query keeps the field of a column that keeps its name; any other field is looked up again.
    if (slot.name == name && slot.query == &q && slot.index < q.FieldCount() && &q.Fields(slot.index) == slot.field)
        return *slot.field;
    // Two names that fall on the same slot overwrite each other, which costs a new lookup but
    // cannot return the wrong field, because the name's address is compared first.
    const Field& f = q.FieldByName(literalFieldName(name));
    slot = {name, &q, f.Index(), &f};
    return f;
}

// Logging does not interrupt the item loop, so one run gathers the problems of all items before
// paraSeHaInconsistencias() cancels it.
void RemittanceRun::logItem(const QString& mensagem)
{
    GravaLogRemessaPagfor(m_db, mensagem, item("SEQUENCIAL_TITULO_PAGAR").AsFloat(), item("CODIGO_FORNECEDOR").AsFloat());
}

void RemittanceRun::abreItens(const QStringList& filtro, const std::function<void(Query&)>& setParams)
{
    TF_Enviar_Pagamento_Banco& j = janela();
    Query& q = *j.Q_Arquivo;
    q.Close();
    q.SQL.BeginUpdate();
    q.SQL.Clear();
    // The window's base statement is put back each time, so filter lines of an earlier call do not
    // pile up.
    q.SQL.setText(j.SQL_Arquivo);
    for (const QString& line : filtro)
        q.SQL.Add(line);
    q.SQL.EndUpdate();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
        .setAsFloat(j.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsFloat());
    q.ParamByName(QStringLiteral("DATA_PAGAMENTO"))
        .setAsDateTime(j.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDateTime());
    // Called after the SQL text is complete and before Open(), so it can fill the parameters that
    // the lines of filtro brought in.
    if (setParams)
        setParams(q);
    q.Open();
}

// Works just while a staged file exists, from abreArquivo() until execute() lets it go. m_linha is
// reused, so its content lasts until the next record.
void RemittanceRun::escreve(const QString& registro)
{
    if (!m_file)
        throw KorvaError(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(m_caminho, QStringLiteral("arquivo fechado")));
    LinhaLatin1(registro, m_linha);
    m_file->write(m_linha);
}

// Problems in R2 to R5 end the run before a file exists. From R6 on the file is staged, and its
// fate is settled by ErroRemessa: zero after the check means mark the payment first and publish
// second, so a failed database update leaves no file under the final name.
void RemittanceRun::execute()
{
    RunGuard guard;                  // R1
    preparacao();                    // R2
    abreItens();                     // R3
    if (m_generator.totalPagarDosItens)
        totalPagarDosItens();
    verificaItens();                 // R4
    paraSeHaInconsistencias();       // R5
    // Tested after R5, so a log with entries still cancels the run with its report even when there
    // are no items.
    if (m_generator.semItensSemArquivo && janela().Q_Arquivo->IsEmpty())
        return;
    abreArquivo();                   // R6
    escreveRegistros();              // R7
    verificaArquivo();               // R8
    if (state().ErroRemessa == 0) {
        marcaEnviado();              // R9
        publicaArquivo();
    } else {
        // A rejected file is never left where it could be taken for one ready to send.
        m_file->discard();
        state().ArquivoRemessa = m_file->finalPath();
    }
    m_file.reset();
}

void RemittanceRun::preparacao()
{
    senha().TotalPagar = 0;
    // The fresh state also clears emAndamento, which RunGuard has just set. It must be set again
    // at once, or a second run could start from a modal loop.
    state() = RunState{};
    state().emAndamento = true;
    if (m_generator.apagaLog)
        m_db.Execute(sql(kSqlApagaLog));
    m_validaCpfCnpj = false;
    if (m_generator.validaCpfCnpj) {
        Query config(&m_db);
        config.SQL.setText(QString::fromUtf8(kSqlValidaCnpjCpf));
        config.Open();
        // No configuration row counts as validation switched off.
        m_validaCpfCnpj = !config.IsEmpty() && config.Fields(0).AsFloat() == 1.0;
    }
}

void RemittanceRun::totalPagarDosItens()
{
    Query& itens = *janela().Q_Arquivo;
    itens.First();
    // Read from the first row alone, not added up over the items.
    senha().TotalPagar = itens.Eof() ? 0.0 : itens.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat();
}

void RemittanceRun::verificaItens()
{
    Query& itens = *janela().Q_Arquivo;
    const auto translated = m_db.translate(sql(kSqlTituloLiquidado));
    // Prepared once before the loop; each "D" item then resets it and binds its own number.
    m_liquidado = std::make_unique<Statement>(m_db.Handle(), translated->sql);
    const Field& tipo = item("TIPO");
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (tipo.AsString() == QLatin1String("D")) {
            m_liquidado->reset();
            m_liquidado->bind(QStringLiteral("SEQUENCIAL"), item("SEQUENCIAL_TITULO_PAGAR").AsFloat());
            // A row comes back just for a title that has data_baixa filled. Columns 0 and 1 are
            // the title and supplier numbers, in the order of the SELECT. The item still goes
            // through the remaining checks.
            if (m_liquidado->step())
                GravaLogRemessaPagfor(m_db, QStringLiteral("Título já está liquidado!"), m_liquidado->value(0).toDouble(),
                                      m_liquidado->value(1).toDouble());
            if (m_validaCpfCnpj)
                verificaCpfCnpj();
        }
        if (m_generator.verificaItem)
            m_generator.verificaItem(*this);
    }
    m_liquidado.reset();
}

void RemittanceRun::verificaCpfCnpj()
{
    Query pessoa(&m_db);
    pessoa.SQL.setText(QString::fromUtf8(kSqlTipoPessoa));
    pessoa.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).setAsFloat(item("CODIGO_FORNECEDOR").AsFloat());
    pessoa.Open();
    const QString cgc = item("CGC_FORNECEDOR").AsString();
    // Just "F" is checked as a CPF; any other TIPO_PESSOA is checked as a CNPJ.
    if (pessoa.Fields(0).AsString() != QLatin1String("F")) {
        senha().CheckCGC1->SetCGC(cgc);
        if (!senha().CheckCGC1->Valid())
            logItem(QStringLiteral("CNPJ ") + cgc + QStringLiteral(" está inválido!"));
    } else {
        senha().CheckCPF1->SetCPF(cgc);
        if (!senha().CheckCPF1->Valid())
            logItem(QStringLiteral("CPF ") + cgc + QStringLiteral(" está inválido!"));
    }
}

void RemittanceRun::paraSeHaInconsistencias()
{
    Query log(&m_db);
    log.SQL.setText(sql(kSqlLog));
    log.Open();
    // The select has no filter, so a single row in the log table is enough to cancel, whichever
    // payment it belongs to.
    if (log.IsEmpty())
        return;
    state().ErroRemessa = 1;
    Query& pagamento = *janela().Q_Pagamento;
    try {
        TF_Relatorio_Log_Remessa_Pagfor relatorio(m_db, &janela());
        relatorio.QRLabelEmpresa->Caption = QStringLiteral("Empresa: ") + field(pagamento, "RAZAO_SOCIAL_EMPRESA");
        relatorio.QRLabelDataPagamento->Caption = QStringLiteral("Data Pagamento: ")
                                         + pagamento.FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDateTime().toString(
                                             QStringLiteral("dd/MM/yyyy"));
        relatorio.QRLabelNumeroPagamento->Caption = QStringLiteral("Número Pagamento: ") + field(pagamento, "SEQUENCIAL_PAGAMENTO");
        relatorio.Preview();
    } catch (...) {
        // A report that fails still cancels the run the same way.
    }
    // Message and Abort() stand outside the try block: inside it, catch (...) would swallow the
    // abort and the run would go on to write the file.
    information(QStringLiteral("Envio do arquivo cancelado !"));
    Abort();
}

void RemittanceRun::abreArquivo()
{
    TF_Enviar_Pagamento_Banco& j = janela();
    // The directory and the file name are joined without a separator, so the configured value must
    // end in one. Trimming serves the emptiness test alone; the path uses the value as stored.
    const QString diretorio = j.Q_Parametro->IsEmpty() ? QString() : field(*j.Q_Parametro, "DIRETORIO_ARQUIVO_REMESSA");
    if (diretorio.trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"), DialogKind::Error,
                   {DialogButton::Ok});
        Abort();
    }

    Query& remessa = *j.Q_Remessa;
    remessa.Close();
    remessa.ParamByName(QStringLiteral("data"))
        .setAsDateTime(j.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDateTime());
    remessa.Open();
    const QString numero = CompletaZeros(field(remessa, "REMESSA"), 2);

    const QDate hoje = localClock().now().date();
    // The name carries today's date, while the payment date goes just to the query for the
    // remittance number. On 5 March with number 07 the name is PG050307, followed by the
    // generator's extension.
    m_nomePuro = QStringLiteral("PG") + hoje.toString(QStringLiteral("ddMM")) + numero;
    m_caminho = diretorio + m_nomePuro + QString::fromLatin1(m_generator.extensao);

    // The name is written in upper case; the directory keeps its case (file systems here tell them apart).
    const auto gravado = [](const QString& caminho) {
        // "/rem/Out/pg050307.rem" becomes "/rem/Out/PG050307.REM". The existence test uses this
        // form too, since it is the one written to disk.
        const QFileInfo info(caminho);
        const QString dir = caminho.left(caminho.size() - info.fileName().size());
        return dir + MaiusculasAscii(info.fileName());
    };
    // Asked once: the path the user confirms is used, and an existing file of it is replaced.
    if (QFileInfo::exists(gravado(m_caminho))) {
        MessageDlg(QStringLiteral("O arquivo ") + m_caminho
                       + QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"),
                   DialogKind::Warning, {DialogButton::Ok});
        senha().OpenDialog1->FileName = m_caminho;
        if (!senha().OpenDialog1->Execute())
            Abort();
        m_caminho = senha().OpenDialog1->FileName;
        // Keeps everything before the last dot, so "PG.2.REM" gives "PG.2". marcaEnviado() later
        // stores this name, without directory or extension, in the payment.
        m_nomePuro = QFileInfo(m_caminho).completeBaseName();
    }

    // Written and checked under a temporary name; the final name comes after the payment is marked.
    m_file = std::make_unique<StagedFile>(gravado(m_caminho), m_caminho);
    // Holds the temporary path during writing and checking; execute() or publicaArquivo() replaces
    // it with the final one. The counters below start from zero for each new file.
    state().ArquivoRemessa = m_file->temporaryPath();
    state().QtdeDetalhes = 0;
    senha().QtdeEnviar = 0;
    senha().TotalGerado = 0;
}

void RemittanceRun::escreveRegistros()
{
    // close() belongs inside the block: an error while closing means an incomplete file just as a
    // failed record does. A generator without a record hook takes the same way out, so its empty
    // file is discarded too.
    try {
        if (!m_generator.escreveRegistros)
            throw KorvaError(QStringLiteral("Gerador de remessa sem registros."));
        m_generator.escreveRegistros(*this);
        m_file->close();
    } catch (...) {
        // An incomplete file is never left behind nor marked as sent: the error reaches the host.
        state().ErroRemessa = 1;
        m_file->discard();
        throw;
    }
}

void RemittanceRun::verificaArquivo()
{
    // No result is returned here; execute() reads ErroRemessa right afterwards to choose between
    // publishing and discarding.
    ValidaArquivoRemessa(janela(), senha());
}

void RemittanceRun::marcaEnviado()
{
    TF_Enviar_Pagamento_Banco& j = janela();
    const double pagamento = j.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsFloat();
    ParamList sequencia;
    sequencia.CreateParam(QStringLiteral("sequencial_conta_corrente"), FieldType::Float)
        .setAsFloat(j.Q_Parametro->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat());
    ParamList nome;
    nome.CreateParam(QStringLiteral("nome_arquivo_puro"), FieldType::String).setAsString(m_nomePuro);
    nome.CreateParam(QStringLiteral("sequencial_pagamento"), FieldType::Float).setAsFloat(pagamento);
    ParamList situacao;
    situacao.CreateParam(QStringLiteral("sequencial_pagamento"), FieldType::Float).setAsFloat(pagamento);

    // The three changes go together or not at all.
    const bool owner = !m_db.InTransaction();
    // If the caller already has a transaction open, the updates join it, and committing or rolling
    // back stays with the caller. Otherwise this method starts one and ends it itself.
    if (owner)
        m_db.StartTransaction();
    try {
        m_db.Execute(sql(kSqlSequencia), sequencia);
        m_db.Execute(sql(kSqlNomeArquivo), nome);
        m_db.Execute(sql(kSqlSituacao), situacao);
        if (owner)
            m_db.Commit();
    } catch (...) {
        // Asks again whether a transaction is open, because the exception may come from Commit()
        // itself. The error is passed on, so publicaArquivo() is not reached.
        if (owner && m_db.InTransaction())
            m_db.Rollback();
        throw;
    }
}

void RemittanceRun::publicaArquivo()
{
    // The state takes the final path just after publish() has returned, so it does not name a file
    // that is not there yet. The message shows m_caminho as built or typed, which may differ in
    // letter case from the name on disk.
    m_file->publish();
    state().ArquivoRemessa = m_file->finalPath();
    information(QStringLiteral("Arquivo ") + m_caminho + QString::fromUtf8(m_generator.gerado));
}
