/*
 * Walks the approval of a payable title that came from a customer's return, through its windows,
 * and draws them. semeia completes the rows of DemoDevolucoes, then executa plays roteiro under
 * comJanelas: the list of titles, the detail of the return, the returned order and the receivable
 * title. The windows after the list open modally and block the click that opened them, so the
 * action that reads and closes each is queued with quandoModal first. desenha stands apart: it
 * draws or shows one window by name, on fixtures it rolls back afterwards.
 */
#include "hostsim/DemoAprovacaoDevolucao.h"

#include "host/LibraryGlobals.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoDevolucoes.h"
#include "hostsim/windows/AprovacaoTituloPagar.h"
#include "merchandise-returns/AbreTituloReceber.h"
#include "merchandise-returns/TF_AprovacaoTituloPagarDetalhe.h"
#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <stdexcept>

using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {

// sql may hold several statements. sqlite3_exec stops at the first that fails, and outside a
// transaction the ones before it stay done.
void executaSql(sqlite3* db, const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // Copied before sqlite3_free, as the message is SQLite's memory and the exception outlives
        // it.
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

QString texto(Query& q, const char* campo)
{
    return q.FieldByName(QString::fromUtf8(campo)).DisplayText();
}

// Drawn off screen; depois runs once the window is shown (its show handler has run).
bool grava(QWidget* janela, const QString& png, const std::function<void()>& depois = {})
{
    // Set before show, so that the window is laid out and painted without appearing on the
    // desktop. The attribute is not taken back: the same window shown again later stays off screen
    // too.
    janela->setAttribute(Qt::WA_DontShowOnScreen);
    janela->show();
    // Lets the events posted by show be handled before the picture is taken; the second call does
    // the same for what depois changed.
    QApplication::processEvents();
    if (depois) {
        depois();
        QApplication::processEvents();
    }
    const bool ok = janela->grab().save(png, "PNG");
    janela->hide();
    return ok;
}

// The detail as a clerk reads it: header, commission totals and the returned items.
void imprimeDetalhe(TF_AprovacaoTituloPagarDetalhe& d, QTextStream& out)
{
    out << "  Detalhes da Devolução: pedido " << d.DBText_Pedido->text() << ", nota fiscal " << d.DBText_NotaFiscal->text()
        << ", título " << d.DBText_Titulo->text() << ", agente " << d.DBText_Agente->text().trimmed() << Qt::endl;
    out << "  Conta Corrente: Total Valor Base " << d.DBText_TotalValorBase->text() << ", Comissão "
        << d.DBText_Comissao->text() << ", Extorno Comissão " << d.DBText_ExtornoComissao->text() << Qt::endl;
    // This is the window's own dataset, not a copy, so the loop below leaves it past its last row.
    Query& itens = *d.Q_Comissao;
    out << "  Itens Devolvidos: " << itens.RecordCount() << " item(ns)" << Qt::endl;
    for (itens.First(); !itens.Eof(); itens.Next())
        out << "    " << texto(itens, "PRODUTO") << "\t" << texto(itens, "Qtd Devolvida") << "\t" << texto(itens, "DESCONTO")
            << "\t" << texto(itens, "MOTIVO") << "\t" << texto(itens, "TIPO") << "\t" << texto(itens, "Desc. Comissão")
            << Qt::endl;
}

// An exception thrown here ends the walk and is printed by comJanelas; one thrown inside a modal
// action is kept by quandoModal and surfaces only after roteiro returns.
void roteiro(const QString& pasta, QTextStream& out)
{
    AprovacaoTituloPagar aprovacao(&DataBase());
    // The detail is a local of the callback, built for each click and destroyed after ShowModal
    // returns, so nothing may keep a pointer to it.
    aprovacao.AoDevolucao = [&aprovacao] {
        TF_AprovacaoTituloPagarDetalhe detalhe(&aprovacao);
        detalhe.ShowModal();
    };
    aprovacao.AoTituloReceber = [&aprovacao] { AbreTituloReceber(aprovacao); };
    aprovacao.abre();
    Query& titulos = *aprovacao.Q_Titulos;
    if (titulos.IsEmpty())
        throw std::runtime_error("nenhum título a pagar de devolução espera aprovação");
    out << "  Título a pagar " << texto(titulos, "NUMERO_TITULO") << " (" << texto(titulos, "SEQUENCIAL_TITULO_PAGAR")
        << ") da devolução " << texto(titulos, "ID_DEVOLUCAO_PEDIDO") << ", pedido " << texto(titulos, "SEQUENCIAL_PEDIDO")
        << ", título a receber " << texto(titulos, "SEQUENCIAL_TITULO_RECEBER") << Qt::endl;
    const QString pngAprovacao = QDir(pasta).filePath(QStringLiteral("TF_AprovacaoTituloPagar.png"));
    // A picture that cannot be written only leaves out its line; the walk goes on.
    if (grava(&aprovacao, pngAprovacao))
        out << "  Imagem da janela TF_AprovacaoTituloPagar: " << pngAprovacao << Qt::endl;

    // "Devolução": the detail, its totals, then "&Pedido" on the returned order.
    bool pedidoVisto = false;
    // Queued before the click on B_Devolucao, which returns only once the detail is closed. While
    // the detail's event loop runs, this action queues a second one for the order window and then
    // clicks the button that opens it, so the two modal loops are nested: the order closes first,
    // then the detail.
    quandoModal(
        [&](QWidget* w) {
            auto& d = *qobject_cast<TF_AprovacaoTituloPagarDetalhe*>(w);
            imprimeDetalhe(d, out);
            d.PageControl1->setActivePage(d.TS_ItensDevolvidos);
            const QString png = QDir(pasta).filePath(QStringLiteral("TF_AprovacaoTituloPagarDetalhe.png"));
            if (d.grab().save(png, "PNG"))
                out << "  Imagem da janela TF_AprovacaoTituloPagarDetalhe: " << png << Qt::endl;
            // The detail stays modal while this second timer polls; without the type test it could
            // be taken for the order.
            quandoModal(
                [&](QWidget* janela) {
                    auto& j = *qobject_cast<TF_DevolucaoDigitacaoPedido*>(janela);
                    // Set first, so that a failure in reading or drawing the order is reported as
                    // itself and not as an order that was never opened.
                    pedidoVisto = true;
                    out << "  &Pedido: pedido " << j.Q_Pedido().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).DisplayText()
                        << " com " << j.Q_Item_Pedido->RecordCount() << " item(ns), cliente "
                        << (j.DBEdit4->isReadOnly() ? "somente leitura" : "editável") << Qt::endl;
                    const QString pngPedido = QDir(pasta).filePath(QStringLiteral("TF_DevolucaoDigitacaoPedido-aprovacao.png"));
                    if (j.grab().save(pngPedido, "PNG"))
                        out << "  Imagem do pedido aberto pela aprovação: " << pngPedido << Qt::endl;
                    j.B_Sair->Click();
                },
                [](QWidget* janela) { return qobject_cast<TF_DevolucaoDigitacaoPedido*>(janela) != nullptr; });
            // In this walk b_imprime is the button that opens the order. Its Click comes back when
            // the action above has pressed B_Sair there, and only then is the detail closed.
            d.b_imprime->Click();
            d.B_Sair->Click();
        },
        [](QWidget* w) { return qobject_cast<TF_AprovacaoTituloPagarDetalhe*>(w) != nullptr; });
    aprovacao.B_Devolucao->Click();
    // An action that never finds its window raises nothing by itself; the flag turns that silence
    // into an error.
    if (!pedidoVisto)
        throw std::runtime_error("o pedido da devolução não foi aberto");

    // "Título Receber": the host pauses its refresh, the library shows the title and resumes it.
    QString tituloReceber;
    quandoModal(
        [&](QWidget* w) {
            auto& detalhe = *qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(w);
            tituloReceber = detalhe.MainTable->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
            detalhe.B_Sair->Click();
        },
        [](QWidget* w) { return qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(w) != nullptr; });
    aprovacao.B_TituloReceber->Click();
    // Timer1 is read after Click has returned, so the line tells whether the refresh runs again
    // once the title window is closed.
    out << "  Título Receber: título " << tituloReceber << " mostrado somente para leitura; Timer1 "
        << (aprovacao.Timer1->isActive() ? "ligado de novo" : "parado") << Qt::endl;
}

bool existe(sqlite3* db, const char* sql)
{
    Statement st(db, QString::fromUtf8(sql));
    return st.step();
}

} // namespace

namespace DemoAprovacaoDevolucao {

// Row 9466 of CONTA_CORRENTE_AGENTE comes from the last statement of the script, so finding it
// means that the script ran to its end and can be skipped. The updates use coalesce to fill only
// columns that are null: an order already numbered '77' keeps its number, one without gets '9622'.
// Each commission is 3% of its base, which new rows should keep to: 1200 gives 36, 650.40 gives
// 19.51 after rounding, 300 gives 9.
void semeia(sqlite3* db)
{
    // Comes first because the script updates rows such as order 9622 and title 9630, and an UPDATE
    // that matches no row changes nothing and raises no error.
    DemoDevolucoes::semeia(db);
    if (existe(db, R"(SELECT 1 FROM "KORVA_FIN.CONTA_CORRENTE_AGENTE" WHERE SEQUENCIAL_CONTA_CORRENTE = 9466)"))
        return;
    // Order 9622 of the returned invoice gets its price table, payment condition, species and region,
    // its agent 9621 an entity, its client a situation, its products a description.
    executaSql(db, R"(
        INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA)
            VALUES (9460, 9460, 'Representações Vale Verde Ltda', 'Vale Verde', 1);
        INSERT OR IGNORE INTO "KORVA_FIN.REPRESENTANTE" (CODIGO_REPRESENTANTE) VALUES (9621);
        UPDATE "KORVA_FIN.REPRESENTANTE" SET ID_ENTIDADE = coalesce(ID_ENTIDADE, 9460),
            RAZAO_SOCIAL = coalesce(RAZAO_SOCIAL, 'Representações Vale Verde Ltda') WHERE CODIGO_REPRESENTANTE = 9621;
        INSERT INTO "KORVA_FIN.SITUACAO_CLIENTE" (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (9461, 'Normal');
        UPDATE "KORVA_FIN.CLIENTE" SET SEQUENCIAL_SITUACAO_CLIENTE = coalesce(SEQUENCIAL_SITUACAO_CLIENTE, 9461)
            WHERE CODIGO_CLIENTE = 9621;
        UPDATE "KORVA_VEN.ENTIDADE" SET CODIGO_ENTIDADE = coalesce(CODIGO_ENTIDADE, 9621),
            FANTASIA = coalesce(FANTASIA, 'Serra Azul') WHERE ID_ENTIDADE = 9621;
        INSERT INTO "KORVA_VEN.TABELA_PRECO" (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA)
            VALUES (9462, 9462, 'Tabela Frigoríficos', 1);
        INSERT INTO "KORVA_VEN.CONDICAO_PAGAMENTO" (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO)
            VALUES (9463, 9463, '28 dias');
        INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (9464, 'Boleto');
        INSERT INTO "KORVA_FIN.REGIAO_VENDA" (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (9465, 'Oeste Paulista');
        UPDATE "KORVA_VEN.PEDIDO" SET SEQUENCIAL_TABELA_PRECO = coalesce(SEQUENCIAL_TABELA_PRECO, 9462),
            SEQUENCIAL_CONDICAO_PAGAMENTO = coalesce(SEQUENCIAL_CONDICAO_PAGAMENTO, 9463),
            ID_ESPECIE_COBRANCA = coalesce(ID_ESPECIE_COBRANCA, 9464),
            SEQUENCIAL_REGIAO_VENDA = coalesce(SEQUENCIAL_REGIAO_VENDA, 9465), SITUACAO = coalesce(SITUACAO, 'A'),
            NUMERO_PEDIDO = coalesce(NUMERO_PEDIDO, '9622'),
            DATA_EMISSAO = coalesce(DATA_EMISSAO, julianday(date('now', '-20 days')))
            WHERE SEQUENCIAL_PEDIDO = 9622;
        INSERT OR IGNORE INTO "KORVA_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME, DESCRICAO, PESO_LIQUIDO)
            VALUES (9627, 9627, 'Picanha bovina resfriada', 'Picanha bovina resfriada', 1),
                   (9628, 9628, 'Costela bovina congelada', 'Costela bovina congelada', 1);
        UPDATE "KORVA_FIN.TITULO_RECEBER" SET CODIGO_REPRESENTANTE = coalesce(CODIGO_REPRESENTANTE, 9621),
            CODIGO_EMPENHO = coalesce(CODIGO_EMPENHO, (SELECT T.CODIGO_EMPENHO FROM "KORVA_FIN.TITULO_RECEBER" T
                                                       WHERE T.SEQUENCIAL_TITULO_RECEBER = 9601)),
            SEQUENCIAL_ESPECIE_TITULO = coalesce(SEQUENCIAL_ESPECIE_TITULO, (SELECT T.SEQUENCIAL_ESPECIE_TITULO
                FROM "KORVA_FIN.TITULO_RECEBER" T WHERE T.SEQUENCIAL_TITULO_RECEBER = 9601))
            WHERE SEQUENCIAL_TITULO_RECEBER = 9630;
        INSERT INTO "KORVA_FIN.ESPECIE_COMISSAO" (CODIGO_ESPECIE_COMISSAO, DESCRICAO, OPERACAO)
            VALUES (9466, 'Comissão sobre venda', 'C'), (9467, 'Estorno por devolução', 'D');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE_AGENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO,
            CODIGO_ESPECIE_COMISSAO, TIPO_LIBERACAO, DATA, DATA_CRIACAO, USUARIO, DOCUMENTO, VALOR, VALOR_BASE,
            ALIQUOTA_COMISSAO) VALUES
            (9466, 9621, 9622, 9466, 'F', julianday(date('now', '-10 days')), julianday(date('now', '-12 days')), 'KORVA',
             'NF 96290', 36, 1200, 3),
            (9467, 9621, 9622, 9466, 'R', julianday(date('now', '-2 days')), julianday(date('now', '-12 days')), 'KORVA',
             'NF 96290', 19.51, 650.40, 3),
            (9468, 9621, 9622, 9467, 'D', julianday(date('now')), julianday(date('now')), 'KORVA', 'DEV 9629', 9, 300, 3);
    )");
}

// semeia runs outside comJanelas, so its exception goes on to the caller, while a failure of the
// walk is printed and becomes false. The walk itself has no test for an earlier run and is played
// on each call. The item rows are printed even when it failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Aprovação do título a pagar da devolução:" << Qt::endl;
    semeia(db);
    const bool ok = DemoApoio::comJanelas(db, out, {.erro = "Erro na aprovação da devolução: ", .empresa = 1},
                                          [&](ScriptedDialogs&) { roteiro(pasta, out); });
    imprime(db, out, "KORVA_VEN.ITEM_PEDIDO do pedido 9622 depois de \"&Pedido\"",
            R"(SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, coalesce(VALOR_UNITARIO, 0)
                 FROM "KORVA_VEN.ITEM_PEDIDO" WHERE SEQUENCIAL_PEDIDO = 9622 ORDER BY 1)");
    return ok;
}

// Returns false at once, printing nothing, for a name other than the two windows. A png path takes
// precedence over mostra; with neither, the window is only built, its title printed and true
// returned.
bool desenha(sqlite3* db, const QString& nome, const QString& png, bool mostra, QTextStream& out)
{
    const bool detalhe = nome == QLatin1String("TF_AprovacaoTituloPagarDetalhe");
    if (!detalhe && nome != QLatin1String("TF_AprovacaoTituloPagar"))
        return false;
    // Whatever the picture needs is undone afterwards.
    executaSql(db, "SAVEPOINT janela_aprovacao");
    bool ok = false;
    try {
        semeia(db);
        // Any row of the table will do. Only when it is empty are a return, its payable title of
        // 1850.40 and the link between them made up, all under 9469, and item 9625 given 20
        // returned units, so that the windows have something to show.
        if (!existe(db, R"(SELECT 1 FROM "KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR")"))
            executaSql(db, R"(
                INSERT INTO "KORVA_VEN.DEVOLUCAO_PEDIDO" (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA,
                    TIPO_DEVOLUCAO) VALUES (9469, 9622, 9629, '7');
                INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,
                    DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES (9469, 1, 'DEV-9629', 9621, julianday(date('now')),
                    julianday(date('now', '+15 days')), 1850.40);
                INSERT INTO "KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR" (ID_DEVOLUCAO_PEDIDO_PAGAR, ID_DEVOLUCAO_PEDIDO,
                    SEQUENCIAL_TITULO_PAGAR) VALUES (9469, 9469, 9469);
                UPDATE "KORVA_VEN.ITEM_PEDIDO" SET QUANTIDADE_DEVOLVIDA = 20, DESCONTO = 2.5, TIPO_DEVOLUCAO = 'D'
                    WHERE SEQUENCIAL_ITEM_PEDIDO = 9625;
            )");
        // comJanelas prints what fails in the windows and gives false; the catch below takes the
        // failures of the fixtures. Both paths reach the rollback.
        ok = DemoApoio::comJanelas(db, out, {.erro = "Erro na janela: ", .empresa = 1}, [&](ScriptedDialogs&) {
            AprovacaoTituloPagar aprovacao(&DataBase());
            aprovacao.abre();
            QWidget* janela = &aprovacao;
            std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> d;
            std::function<void()> depois;
            if (detalhe) {
                d = std::make_unique<TF_AprovacaoTituloPagarDetalhe>();
                janela = d.get();
                // Called by grava once the window is shown; capturing d by reference works because
                // grava returns before d goes out of scope.
                depois = [&d] { d->PageControl1->setActivePage(d->TS_ContaCorrente); };
            }
            out << "Janela " << nome << " \"" << janela->windowTitle() << "\"" << Qt::endl;
            if (!png.isEmpty()) {
                if (!grava(janela, png, depois))
                    throw std::runtime_error("imagem não gravada");
                out << "Imagem gravada: " << QFileInfo(png).absoluteFilePath() << Qt::endl;
            } else if (mostra) {
                if (d)
                    d->ShowModal();
                else {
                    aprovacao.AoDevolucao = [&aprovacao] {
                        TF_AprovacaoTituloPagarDetalhe detalheAprovacao(&aprovacao);
                        detalheAprovacao.ShowModal();
                    };
                    aprovacao.AoTituloReceber = [&aprovacao] { AbreTituloReceber(aprovacao); };
                    aprovacao.setWindowModality(Qt::ApplicationModal);
                    aprovacao.show();
                    // show returns at once, unlike ShowModal, and aprovacao is a local, so this
                    // loop holds the function until the window is closed. WaitForMoreEvents sleeps
                    // between events instead of spinning.
                    while (aprovacao.isVisible())
                        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                }
            }
        });
    } catch (const std::exception& e) {
        out << "Erro na janela " << nome << ": " << QString::fromUtf8(e.what()) << Qt::endl;
    }
    // ROLLBACK TO undoes the rows but leaves the savepoint open; RELEASE removes it, so that no
    // transaction stays open on db when the caller had none.
    executaSql(db, "ROLLBACK TO janela_aprovacao; RELEASE janela_aprovacao");
    return ok;
}

} // namespace DemoAprovacaoDevolucao
