#include "hostsim/DemoCommand.h"

#include "hostsim/DemoApoio.h"
#include "hostsim/DemoBoletos.h"
#include "hostsim/DemoCancelamentoParcial.h"
#include "hostsim/DemoConversaoRecebimento.h"
#include "hostsim/DemoCreditoPagar.h"
#include "hostsim/DemoDatabase.h"
#include "hostsim/DemoAprovacaoDevolucao.h"
#include "hostsim/DemoDevolucoes.h"
#include "hostsim/DemoPedidoDevolucao.h"
#include "hostsim/DemoBoletoLaser.h"
#include "hostsim/DemoDialogoBoleto.h"
#include "hostsim/DemoGeracaoBoletos.h"
#include "hostsim/DemoImpressao.h"
#include "hostsim/DemoIdentificacaoPorTitulo.h"
#include "hostsim/DemoLiquidacaoBaixa.h"
#include "hostsim/DemoCreditoLiquidacao.h"
#include "hostsim/DemoRelatorioIdentificacaoCredito.h"
#include "hostsim/DemoLiquidacaoTipos.h"
#include "hostsim/DemoJanelasBancos.h"
#include "hostsim/DemoJanelasTitulos.h"
#include "hostsim/DemoLiquidacaoEditor.h"
#include "hostsim/DemoTitulosReceber.h"
#include "hostsim/DemoTransferenciaCaixas.h"
#include "hostsim/DemoTituloReceberInstrucoes.h"
#include "hostsim/DemoInstrucaoLote.h"
#include "hostsim/DemoRecebimentosLiquidados.h"
#include "hostsim/DemoTituloReceberParcelas.h"
#include "hostsim/DemoTituloReceberBoletos.h"
#include "hostsim/DemoListagem.h"
#include "hostsim/DemoModalidades.h"
#include "hostsim/DemoBaixaPagamento.h"
#include "hostsim/DemoEstornoPagamento.h"
#include "hostsim/DemoEncontroContas.h"
#include "hostsim/DemoTitulosPagos.h"
#include "hostsim/DemoAdiantamentoCheques.h"
#include "hostsim/DemoChequesPemarol.h"
#include "hostsim/DemoChequesPagamento.h"
#include "hostsim/DemoPagamentoTitulo.h"
#include "hostsim/DemoRecebimentos.h"
#include "hostsim/DemoReciboRetencao.h"
#include "hostsim/DemoRecibosPagar.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/DemoServicoBoleto.h"
#include "hostsim/HostOptions.h"
#include "hostsim/HostSession.h"
#include "hostsim/KorvaLibrary.h"
#include "hostsim/RemessaCommand.h"
#include "hostsim/RetornoCommand.h"
#include "hostsim/banco/BancoSimulado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <memory>

namespace {
// The file name the remittance run recorded on the payment (without the extension).
QString arquivoRemessa(sqlite3* db, int pagamento)
{
    sqlite3_stmt* st = nullptr;
    QString nome;
    if (sqlite3_prepare_v2(db, "SELECT NOME_ARQUIVO FROM \"KORVA_FIN.PAGAMENTO_ELETRONICO\" WHERE SEQUENCIAL_PAGAMENTO = ?",
                           -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(st, 1, pagamento);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return nome;
}

// The bank answers the remittance: its return file is written beside it and read by the bank's
// return entry point. False when the reading failed.
bool simulaRetorno(sqlite3* db, KorvaLibrary& library, const DemoRemessa& r, const QString& pasta, QTextStream& out)
{
    const QString leitor = QString::fromLatin1(r.banco);
    if (!BancoSimulado::conhece(leitor) || !library.exporta("ex_processar_retorno_" + leitor.toLatin1())) {
        out << "Retorno " << leitor << ": banco ainda sem simulação." << Qt::endl;
        return true;
    }
    // The payment keeps the file's name without its extension.
    const QString nome = arquivoRemessa(db, r.pagamento);
    QString caminhoRemessa = pasta + QLatin1Char('/') + nome;
    for (const char* extensao : {".REM", ".TXT", ""})
        if (QFile::exists(pasta + QLatin1Char('/') + nome + QLatin1String(extensao))) {
            caminhoRemessa = pasta + QLatin1Char('/') + nome + QLatin1String(extensao);
            break;
        }
    QFile remessa(caminhoRemessa);
    if (!remessa.open(QIODevice::ReadOnly)) {
        out << "Retorno " << leitor << ": arquivo de remessa não encontrado." << Qt::endl;
        return false;
    }
    const auto bytes = BancoSimulado::retorno(leitor, remessa.readAll());
    const QString caminho = QFileInfo(remessa).absolutePath() + QLatin1Char('/') + QFileInfo(remessa).completeBaseName()
                            + QStringLiteral(".RET");
    QFile retorno(caminho);
    if (!bytes || !retorno.open(QIODevice::WriteOnly))
        return false;
    retorno.write(*bytes);
    retorno.close();
    out << "Retorno simulado " << caminho << ", lido por ex_processar_retorno_" << leitor << ":" << Qt::endl;
    try {
        executaRetorno(db, library, leitor, caminho, out);
    } catch (const std::exception& e) {
        out << "Erro na leitura do retorno: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    return true;
}

// The audit rows after the one numbered desde (0: all of them).
qint64 linhasAuditoria(sqlite3* db, qint64 desde)
{
    sqlite3_stmt* st = nullptr;
    qint64 n = 0;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM \"KORVA.LOG_KORVA\" WHERE rowid > ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(st, 1, desde);
        if (sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return n;
}

// The number of the last audit row so far.
qint64 ultimaAuditoria(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    qint64 n = 0;
    if (sqlite3_prepare_v2(db, "SELECT IFNULL(MAX(rowid), 0) FROM \"KORVA.LOG_KORVA\"", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

void printRows(QTextStream& out, const QStringList& rows)
{
    if (rows.isEmpty())
        out << "  (nenhuma)" << Qt::endl;
    for (const QString& r : rows)
        out << "  " << r << Qt::endl;
}
} // namespace

int cmdDemo(const QStringList& args, const HostOptions& options)
{
    const QString path = args.value(1, QStringLiteral("korva-demo.db"));
    QTextStream out(stdout);

    const bool fresh = !QFile::exists(path);
    HostSession::Connection db(HostSession::open(path));
    if (fresh) {
        out << "Banco de demonstração criado: " << path << Qt::endl;
        printRows(out, DemoDatabase::seed(db.get()));
    } else {
        out << "Banco existente: " << path << Qt::endl;
    }

    const qint64 auditoriaAntes = ultimaAuditoria(db.get());
    DemoApoio::guardaJanelas();
    KorvaLibrary library;
    out << "Biblioteca carregada: " << library.path() << Qt::endl;

    const auto parameters = HostSession::parameters(options, path);
    HostSession::writeHandOff(db.get(), parameters);
    out << "Sessão entregue à biblioteca:" << Qt::endl;
    printRows(out, HostSession::rows(db.get()));

    library.DBSync(db.get());
    out << "DBSync: biblioteca ligada à sessão (idioma " << options.idioma << ")." << Qt::endl;
    out << "Linhas de sessão que ficaram com o host:" << Qt::endl;
    printRows(out, HostSession::rows(db.get()));

    library.DBSync(db.get());
    out << "DBSync sem novas linhas: parâmetros vazios, idioma 1." << Qt::endl;

    const QFileInfo banco(path);
    const bool boletosOk = imprimeBoletosDemo(out, banco.dir().filePath(banco.completeBaseName() + QStringLiteral("-boletos.pdf")));
    const bool listagemOk =
        imprimeListagemDemo(db.get(), out, banco.dir().filePath(banco.completeBaseName() + QStringLiteral("-listagem.pdf")));

    // The remittance files of the sample payments, beside the database.
    const QString remessas = DemoApoio::doBanco(db.get(), QStringLiteral("remessas"));
    bool remessaOk = true;
    for (const DemoRemessa& r : demoRemessas()) {
        if (executaRemessa(db.get(), library, QString::fromLatin1(r.banco), r.pagamento, remessas, out) != 0)
            remessaOk = false;
        else if (!simulaRetorno(db.get(), library, r, remessas, out))
            remessaOk = false;
    }

    const bool bancosOk = executaBancosDemo(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool titulosOk = executaTitulosDemo(db.get(), library, QFileInfo(path).absolutePath(), out)
                           && executaTitulosReceberDemo(db.get(), library, QFileInfo(path).absolutePath(), out)
                           && executaTituloReceberParcelasDemo(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool instrucoesReceberOk = DemoTituloReceberInstrucoes::executa(db.get(), QFileInfo(path).absolutePath(), out)
                                     && DemoInstrucaoLote::executa(db.get(), QFileInfo(path).absolutePath(), out)
                                     && DemoRecebimentosLiquidados::executa(db.get(), QFileInfo(path).absolutePath(), out);
    const bool recibosOk = executaRecibosPagarDemo(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool modalidadesOk = executaModalidadesDemo(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool pagamentoOk = executaPagamentoTituloDemo(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool baixaPagamentoOk = executaBaixaPagamentoDemo(db.get(), library, QFileInfo(path).absolutePath(), out)
                                  && executaTitulosPagosDemo(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool adiantamentoChequesOk = DemoAdiantamentoCheques::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool estornoPagamentoOk = DemoEstornoPagamento::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool chequesPemarolOk = executaChequesPemarolDemo(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool chequesPagamentoOk = executaChequesPagamentoDemo(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool reciboRetencaoOk = DemoReciboRetencao::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool encontroContasOk = executaEncontroContasDemo(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool creditoPagarOk = DemoCreditoPagar::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool impressosOk =
        DemoImpressao::executa(db.get(), library, QFileInfo(path).absolutePath() + QStringLiteral("/impressos"), out);

    // The boletos of the demo titles: Merge.pdf and the range warning's picture beside the database.
    const bool geracaoOk = DemoGeracaoBoletos::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    const bool laserOk = DemoBoletoLaser::executa(db.get(), library, QFileInfo(path).absolutePath(), out);

    // A title registered and printed through the outside boleto service, played on this machine.
    const bool servicoOk = DemoServicoBoleto::executa(db.get(), library, QFileInfo(path).absolutePath(), out);

    // The boleto issue dialog: a view with the updated value and its reprint, and an approved pair's divergence.
    const bool dialogoOk = DemoDialogoBoleto::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    // The receivable register's boleto run, after the boleto demos so that their numbering stays as it was.
    const bool boletosReceberOk =
        executaBoletosTituloReceberDemo(db.get(), library, QFileInfo(path).absolutePath(), out);

    // Goods returns through the host's return window and the wizard.
    const bool devolucoesOk = DemoDevolucoes::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    // The re-invoiced order of a return: the wizard's order page and the order's entry window.
    const bool pedidoDevolucaoOk = DemoPedidoDevolucao::executa(db.get(), QFileInfo(path).absolutePath(), out);
    // Shipped boxes carried over to a re-invoiced order, and between the local and the central file.
    const bool caixasOk = DemoTransferenciaCaixas::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    // The approval of the return's payable title: its return detail, commission totals and order.
    const bool aprovacaoDevolucaoOk = DemoAprovacaoDevolucao::executa(db.get(), QFileInfo(path).absolutePath(), out);
    // Receipts of receivable titles: "A Vista", by bank and by post-dated cheques, through their windows.
    const bool recebimentosOk = DemoRecebimentos::executa(db.get(), QFileInfo(path).absolutePath(), out);
    const bool conversaoOk = DemoConversaoRecebimento::executa(db.get(), QFileInfo(path).absolutePath(), out);
    // The liquidation window and its editor: two titles handed over, a discount, the editor closed unposted.
    const bool liquidacaoOk = DemoLiquidacaoEditor::executa(db.get(), QFileInfo(path).absolutePath(), out);
    // A liquidation spread over a bank type, two cheques and an offset, through the editor's panels.
    const bool liquidacaoTiposOk = DemoLiquidacaoTipos::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    // A liquidation spread the same way, posted with "&OK" while the cash register is open and the
    // authentication printer writes to a file; the receipt in layout A; the register closed.
    const bool liquidacaoBaixaOk = DemoLiquidacaoBaixa::executa(db.get(), library, QFileInfo(path).absolutePath(), out);
    // The credit that liquidation left undefined identified against a title; an advance entered, part
    // of it returned, and seen from the liquidation's advance list.
    const bool creditoLiquidacaoOk = DemoCreditoLiquidacao::executa(db.get(), QFileInfo(path).absolutePath(), out);
    // The register that posting closed reopened; a second liquidation cancelled in part, its mirror
    // integrally, and a bank-return receipt.
    const bool cancelamentoOk = DemoCancelamentoParcial::executa(db.get(), QFileInfo(path).absolutePath(), out);
    // Three manual credits against one title with an addition, and the liquidation's cheque against a credit,
    // through the window the register's "Por &Título / Cheque" opens.
    const bool porTituloOk = DemoIdentificacaoPorTitulo::executa(db.get(), QFileInfo(path).absolutePath(), out);

    // The register of those credits printed as the analytic report, a PDF beside the database.
    const bool relatorioCreditosOk = DemoRelatorioIdentificacaoCredito::executa(db.get(), QFileInfo(path).absolutePath(), out);
    // A failure inside a window that a step did not report itself still fails the demo.
    bool janelasOk = true;
    try {
        DemoApoio::confereModais();
    } catch (const std::exception& e) {
        out << "Erro numa janela da demonstração: " << QString::fromUtf8(e.what()) << Qt::endl;
        janelasOk = false;
    }
    out << "Log de auditoria (KORVA.LOG_KORVA): " << linhasAuditoria(db.get(), auditoriaAntes)
        << " linha(s) gravada(s) nesta execução" << Qt::endl;
    DemoApoio::imprime(db.get(), out, "Linhas do log de auditoria por usuário, janela e ação",
                       R"(SELECT USUARIO, FORM, ACTION, COUNT(*) FROM "KORVA.LOG_KORVA" GROUP BY 1, 2, 3 ORDER BY 1, 2, 3)");
    library.LibExit();
    out << "LibExit: objetos da biblioteca liberados." << Qt::endl;
    sqlite3_stmt* st = nullptr;
    const bool open = sqlite3_prepare_v2(db.get(), "SELECT COUNT(*) FROM DUAL", -1, &st, nullptr) == SQLITE_OK
                      && sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    out << (open ? "A conexão do host continua aberta." : "A conexão do host foi perdida!") << Qt::endl;
    return open && janelasOk && relatorioCreditosOk && boletosOk && listagemOk && remessaOk && bancosOk && titulosOk && impressosOk && geracaoOk && laserOk
                   && servicoOk && dialogoOk && boletosReceberOk && recibosOk && modalidadesOk && pagamentoOk && instrucoesReceberOk && baixaPagamentoOk
                   && estornoPagamentoOk && chequesPemarolOk
                   && devolucoesOk && pedidoDevolucaoOk && aprovacaoDevolucaoOk && chequesPagamentoOk && recebimentosOk
                   && conversaoOk && reciboRetencaoOk && encontroContasOk && adiantamentoChequesOk && creditoPagarOk && caixasOk
                   && liquidacaoOk && liquidacaoTiposOk && liquidacaoBaixaOk && creditoLiquidacaoOk && cancelamentoOk
                   && porTituloOk
               ? 0
               : 1;
}
