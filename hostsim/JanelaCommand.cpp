#include "hostsim/JanelaCommand.h"

#include "host/library/EntryPointsJanelas.h"
#include "hostsim/DemoAprovacaoDevolucao.h"
#include "hostsim/DemoCaixaFinanceira.h"
#include "hostsim/DemoCancelamentoLiquidacao.h"
#include "hostsim/DemoConversaoRecebimento.h"
#include "hostsim/DemoCreditoPagar.h"
#include "hostsim/DemoDatabase.h"
#include "hostsim/DemoDevolucoes.h"
#include "hostsim/DemoIdentificacaoTitulos.h"
#include "hostsim/DemoLiquidacaoEditor.h"
#include "hostsim/DemoLiquidacaoTipos.h"
#include "hostsim/DemoRecebimentos.h"
#include "hostsim/DemoTransferenciaCaixas.h"
#include "hostsim/DemoPedidoDevolucao.h"
#include "hostsim/DemoAdiantamentoCheques.h"
#include "hostsim/DemoBaixaPagamento.h"
#include "hostsim/DemoChequesPemarol.h"
#include "hostsim/DemoPagamentoTitulo.h"
#include "hostsim/HostOptions.h"
#include "hostsim/HostSession.h"
#include "hostsim/DemoIdentificacaoCredito.h"
#include "hostsim/DemoIdentificacaoPorTitulo.h"
#include "hostsim/KorvaLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {
// The window entry points of the host contract, by exported name.
const QStringList kEntradasJanela = {QStringLiteral("ex_pagamento_titulo"), QStringLiteral("ex_impressao_cheque_pemarol"),
                                     QStringLiteral("Ex_F_Liquidacao_Titulo"),
                                     QStringLiteral("Ex_F_Cancelamento_Liquidacao_Titulo")};
} // namespace

QString takeCapturaOption(QStringList& args)
{
    QString arquivo;
    for (int i = 0; i < args.size();) {
        if (args[i].startsWith(QLatin1String("--captura="))) {
            arquivo = args.takeAt(i).mid(10);
        } else if (args[i] == QLatin1String("--captura")) {
            if (i + 1 >= args.size())
                throw std::runtime_error("uso: --captura ARQUIVO.png");
            args.removeAt(i);
            arquivo = args.takeAt(i);
        } else {
            ++i;
        }
    }
    return arquivo;
}

int cmdJanela(const QStringList& args, const HostOptions& options, const QString& captura)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // --titulo K: the receivable title the library's register is opened on (the first one charged by a
    // bank by default), for the boleto windows and the title's detail window.
    const qint64 titulo = options.titulo.toLongLong();
    if (args.size() < 2) {
        err << "uso: korva-host janela NOME [BANCO] [--titulo K] [--captura ARQUIVO.png]" << Qt::endl;
        return 2;
    }
    const QString nome = args[1];
    const QString path = args.value(2, QStringLiteral("korva-demo.db"));
    const bool fresh = !QFile::exists(path);
    HostSession::Connection db(HostSession::open(path));
    if (fresh) {
        DemoDatabase::seed(db.get());
        out << "Banco de demonstração criado: " << path << Qt::endl;
    }
    // The payment windows list the payment demo's open titles.
    if (nome.startsWith(QLatin1String("TF_Pagamento_Titulo")) || nome == QLatin1String("ex_pagamento_titulo"))
        semeiaPagamentoTituloDemo(db.get());
    // The write-off windows also use the write-off demo's account, history and advance.
    if (nome.startsWith(QLatin1String("TF_Pagamento_Titulo_Novo_Baixa")) || nome == QLatin1String("TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento"))
        semeiaBaixaPagamentoDemo(db.get());
    // The write-offs by advances and by received cheques use that demo's advance, titles and cheques.
    if (nome.startsWith(QLatin1String("TF_Pagamento_Titulo_Novo_Baixa")))
        DemoAdiantamentoCheques::semeia(db.get());
    // The batch cheque windows open on the cheque demo's account.
    if (nome.startsWith(QLatin1String("TF_Impressao_Cheque")) || nome == QLatin1String("TF_Relatorio_Recibo"))
        semeiaChequesPemarolDemo(db.get());
    // The supplier-credit windows show the credit demo's credits.
    if (nome.startsWith(QLatin1String("TF_IdentificacaoCreditoPagar")))
        DemoCreditoPagar::semeia(db.get());
    // The receipt windows of a cash, bank or cheque write-off need the receipts demo's types and titles.
    if (nome.startsWith(QLatin1String("TF_Recebimento_Titulo_")))
        DemoRecebimentos::semeia(db.get());
    // The conversion window needs a conversion write-off type and the promissory-note species.
    if (nome.startsWith(QLatin1String("TF_Recebimento_Titulo_Conversao")))
        DemoConversaoRecebimento::semeia(db.get());
    // The liquidation editor, its settlement-values and authentication dialogs open on that demo's two titles; the
    // editor's detail panels use the payment types, account and warehouse of the types demo.
    if (nome.startsWith(QLatin1String("TF_Liquidacao_Titulo_Detalhe")) || nome == QLatin1String("TF_Liquidacao_Titulo_Modifica")
        || nome == QLatin1String("TF_Liquidacao_Titulo_Autenticacao"))
        DemoLiquidacaoEditor::semeia(db.get());
    if (nome.startsWith(QLatin1String("TF_Liquidacao_Titulo_Detalhe")))
        DemoLiquidacaoTipos::semeia(db.get());
    // The title settlement of a credit and the liquidation's advance credits open on the advance credit
    // 9613 and its client's title CI-9614.
    if (nome == QLatin1String("TF_Identificacao_Credito_Titulo") || nome == QLatin1String("TF_Liquidacao_Titulo_Detalhe_Adiantamento"))
        DemoIdentificacaoTitulos::semeia(db.get());
    // The cheque, new-title and payables dialogs open over that editor on the payment-type items' title.
    if (nome.startsWith(QLatin1String("TF_Liquidacao_Titulo_Detalhe_")) || nome == QLatin1String("TF_AdicionarTituloPagar"))
        DemoLiquidacaoTipos::semeiaItens(db.get());
    // The credit identification windows open on that demo's account and credits; the cheques tab and
    // its dialog name the received cheque 9793 of the advances-and-cheques demo, with the finance
    // parameters of the liquidation editor's demo.
    if (nome.startsWith(QLatin1String("TF_Identificacao_Credito")) || nome == QLatin1String("TF_DataMovimentoCheque"))
        DemoIdentificacaoCredito::semeia(db.get());
    if (nome == QLatin1String("TF_Identificacao_Credito_Cheque") || nome == QLatin1String("TF_Identificacao_Credito_Detalhe.TabCheques")
        || nome == QLatin1String("TF_DataMovimentoCheque")) {
        DemoAdiantamentoCheques::semeia(db.get());
        DemoLiquidacaoEditor::semeia(db.get());
    }
    // The identification by title or cheque opens on that demo's account 9810-0, title IDT-9810 and cheque 9815.
    if (nome.startsWith(QLatin1String("TF_Identificacao_Credito_Por_")))
        DemoIdentificacaoPorTitulo::semeia(db.get());
    // The cash-register dialog opens on that demo's register account.
    if (nome == QLatin1String("TF_Liquidacao_Titulo_Caixa"))
        DemoCaixaFinanceira::semeia(db.get());
    // The credit register's report options open over the credit identification demo's list.
    if (nome == QLatin1String("TF_Rel_Identificacao_credito"))
        DemoIdentificacaoCredito::semeia(db.get());
    // The cancellation window and its offset details list today's liquidations on the register demo's account.
    if (nome == QLatin1String("Ex_F_Cancelamento_Liquidacao_Titulo") || nome == QLatin1String("TF_Cancelamento_DetalhesLiquidacao"))
        DemoCancelamentoLiquidacao::semeia(db.get());
    // The box transfer reads orders of the central file too; the manual export shows the demo's
    // re-invoiced order.
    if (nome == QLatin1String("TF_ExportacaoProdutosExpedidos") || nome == QLatin1String("TF_DevolucaoExportacaoProdutosManual"))
        DemoTransferenciaCaixas::semeia(db.get());
    KorvaLibrary library;
    HostSession::writeHandOff(db.get(), HostSession::parameters(options, path));
    library.DBSync(db.get());
    library.abreRegistroTituloReceber(titulo);
    // The write-off's credits list shows the credits of the suppliers being paid: as the host does
    // before a write-off, every open title goes into the payment work table.
    if (nome == QLatin1String("TF_Pagamento_Titulo_Novo_Baixa_Credito"))
        sqlite3_exec(db.get(),
                     R"(DELETE FROM "KORVA_FIN.TEMP_PAGAMENTO";
                        INSERT INTO "KORVA_FIN.TEMP_PAGAMENTO" (SEQUENCIAL_TITULO_PAGAR)
                        SELECT SEQUENCIAL_TITULO_PAGAR FROM "KORVA_FIN.TITULO_PAGAR" WHERE DATA_BAIXA IS NULL;)",
                     nullptr, nullptr, nullptr);

    int rc = 0;
    // The host's own return window, and the wizard over it on the demo invoice, are drawn here.
    if ((nome == QLatin1String("TF_DevolucaoMercadoria") || nome == QLatin1String("TF_DevolucaoMercadoriaAssistente"))
        && !captura.isEmpty()) {
        const bool desenhada = DemoDevolucoes::desenha(db.get(), nome, captura);
        out << "Janela " << nome << Qt::endl;
        if (desenhada)
            out << "Imagem gravada: " << QFileInfo(captura).absoluteFilePath() << Qt::endl;
        library.fechaRegistroTituloReceber();
        library.LibExit();
        return desenhada ? 0 : 1;
    }
    // The re-invoiced order's entry window, on a new order of the demo return.
    if (nome == QLatin1String("TF_DevolucaoDigitacaoPedido") && !captura.isEmpty()) {
        const bool desenhada = DemoPedidoDevolucao::desenha(db.get(), captura);
        out << "Janela " << nome << Qt::endl;
        if (desenhada)
            out << "Imagem gravada: " << QFileInfo(captura).absoluteFilePath() << Qt::endl;
        library.fechaRegistroTituloReceber();
        library.LibExit();
        return desenhada ? 0 : 1;
    }
    // The host's payable-approval window on the payable title of a return, and the library's return
    // detail opened from it.
    if (nome == QLatin1String("TF_AprovacaoTituloPagar") || nome == QLatin1String("TF_AprovacaoTituloPagarDetalhe")) {
        const bool aberta = DemoAprovacaoDevolucao::desenha(db.get(), nome, captura, options.janelas, out);
        library.fechaRegistroTituloReceber();
        library.LibExit();
        return aberta ? 0 : 1;
    }
    // An entry point the registry also knows by its name is drawn off screen like any window; a person
    // (--janelas) gets the real entry point.
    const KorvaRegistroJanelas* registroEntrada = library.registroJanelas();
    const bool entradaRegistrada = kEntradasJanela.contains(nome) && !options.janelas && registroEntrada
                                   && QString::fromUtf8(registroEntrada->nomes()).split(QLatin1Char('\n')).contains(nome);
    if (kEntradasJanela.contains(nome) && !entradaRegistrada) {
        if (!library.exporta(nome.toLatin1())) {
            err << "A biblioteca ainda não tem a entrada de janela " << nome << "." << Qt::endl;
            rc = 1;
        } else {
            library.chamaJanela(nome.toLatin1(), true);
        }
    } else if (const KorvaRegistroJanelas* registro = library.registroJanelas(); !registro) {
        err << "A biblioteca não oferece o registro de janelas." << Qt::endl;
        rc = 1;
    } else {
        char legenda[256] = {};
        const QByteArray png = captura.toUtf8();
        bool aberta = false;
        try {
            aberta = registro->abre(nome.toUtf8().constData(), png.isEmpty() ? nullptr : png.constData(), options.janelas,
                                    legenda, sizeof legenda);
        } catch (const std::exception& e) {
            err << "Erro na janela " << nome << ": " << QString::fromUtf8(e.what()) << Qt::endl;
            library.fechaRegistroTituloReceber();
            library.LibExit();
            return 1;
        }
        if (!aberta) {
            err << "Janela desconhecida: " << nome << ". Janelas registradas:" << Qt::endl;
            err << QString::fromUtf8(registro->nomes()) << Qt::endl;
            err << "Entradas de janela: " << kEntradasJanela.join(QStringLiteral(", ")) << Qt::endl;
            rc = 2;
        } else {
            out << "Janela " << nome << " \"" << QString::fromUtf8(legenda) << "\"" << Qt::endl;
            if (!captura.isEmpty())
                out << "Imagem gravada: " << QFileInfo(captura).absoluteFilePath() << Qt::endl;
        }
    }
    library.fechaRegistroTituloReceber();
    library.LibExit();
    return rc;
}
