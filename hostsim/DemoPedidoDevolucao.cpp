/*
 * Plays a clerk's work on a sales return that is billed again as a new order, driving the
 * program's windows with scripted clicks and answers. semeia fills the database; executa then
 * walks the return assistant to its order page, completes and saves the order and prints the
 * stored rows, while desenha only pictures an order that is then abandoned. A modal window blocks
 * the click that opens it, so its action and its answers are registered before that click. The
 * 95xx keys link the seed, the typed values and the queries, and must change together.
 */
#include "hostsim/DemoPedidoDevolucao.h"

#include "framework/search/SearchDialog.h"
#include "host/LibraryGlobals.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/windows/DevolucaoMercadoria.h"
#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QPlainTextEdit>

#include <sqlite3.h>

#include <exception>
#include <memory>
#include <stdexcept>

using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {
// Key of the seeded invoice, not its number, which is 95100. The SQL in semeia repeats 9510 as a
// literal.
constexpr double kNota = 9510;

// Builds the returns window in the state both scripts start from. It is tied to DataBase() and not
// to a sqlite3 handle, and both callers create it inside the action given to comJanelas. The
// caller owns it and must keep it alive longer than the assistant that points to it.
std::unique_ptr<DevolucaoMercadoria> janelaDevolucao()
{
    auto d = std::make_unique<DevolucaoMercadoria>(&DataBase());
    d->posiciona(kNota);
    d->AdrockRadioGroup1->setItemIndex(1);
    // The seed adds no carrier 9527; the last query in executa finds the romaneio by this number.
    d->sequencial_transportadora = 9527;
    d->placa_veiculo = QStringLiteral("FRT9A51");
    d->numero_lacre = QStringLiteral("LAC-9511");
    return d;
}

// A field typed and left, as a clerk does: the value goes into the header and the exit check runs.
void digita(TF_DevolucaoDigitacaoPedido& j, CampoPedido campo, const QVariant& valor)
{
    j.Q_Pedido().FieldByName(colunaDe(campo)).setValue(valor);
    j.Pesquisas->Sai(campo);
}

// F3 in a field: the search dialog lists the field's rows and the clerk takes the one whose column
// holds valor.
void pesquisa(TF_DevolucaoDigitacaoPedido& j, CampoPedido campo, const QString& coluna, const QVariant& valor)
{
    // Shared by pointer because the action is stored and runs later, inside the modal loop: its
    // copy keeps the flag alive however pesquisa is left.
    auto achou = std::make_shared<bool>(false);
    // Only a search dialog is answered: a lookup that fails before showing one leaves no other window to it.
    quandoModal(
        [achou, coluna, valor](QWidget* w) {
            auto* dialogo = static_cast<SearchDialog*>(w);
            *achou = dialogo->Query.Locate(coluna, valor);
            // Both branches end the dialog, since Pesquisa waits until it is closed.
            if (*achou)
                dialogo->B_OK->Click();
            else
                w->close();
        },
        [](QWidget* w) { return qobject_cast<SearchDialog*>(w) != nullptr; });
    // The flag also stays false when no dialog appeared at all, so a missing seed row stops the
    // script here, with the column and the value in the message.
    if (!j.Pesquisas->Pesquisa(campo) || !*achou)
        throw std::runtime_error(QStringLiteral("a pesquisa de %1 não trouxe %2").arg(colunaDe(campo), valor.toString()).toStdString());
}

// The reason page, page 0 (the return recorded) and forward to the order page.
void ateOPedido(TF_DevolucaoMercadoriaAssistente& a, ScriptedDialogs& dialogos)
{
    a.FormShow();
    // Reason 9526 is the seeded 'Produto trocado'. Setting a value from code moves no focus, so
    // the exit handler is called by hand.
    a.CurrencyEdit1->setValue(9526);
    a.CurrencyEdit1Exit();
    a.SpeedButton14->Click();
    // Both answers are queued before the click, in the order they are needed, because the
    // questions come up before Click returns.
    dialogos.queue(DialogButton::Yes);
    dialogos.queue(DialogButton::Ok);
    a.B_GerarPedido->Click();
    if (!a.atualiza_item)
        throw std::runtime_error("a devolução não foi gravada");
    a.SpeedButton2->Click();
    if (a.PageControl1->ActivePageIndex() != 4)
        throw std::runtime_error("o assistente não chegou à página do pedido");
}

// The order as the clerk completes it: the header through its exits and searches, the returned items
// added, the rib's price refused below the table's minimum and corrected, the picture, the save.
void digitaPedido(TF_DevolucaoDigitacaoPedido& j, ScriptedDialogs& dialogos, const QString& png, QTextStream& out)
{
    // These are entity codes, not the keys an order holds: the seed links entity 9516 to
    // representative 9513, and entity 9515 to client 9512.
    digita(j, CampoPedido::Representante, 9516);
    digita(j, CampoPedido::Cliente, 9515);
    // The seed ties category 9514, price table 9519 and charge type 9525 to representative 9513
    // through link tables, so the representative goes in before these searches.
    pesquisa(j, CampoPedido::Categoria, QStringLiteral("Código"), 9514);
    pesquisa(j, CampoPedido::TabelaPreco, QStringLiteral("Número"), 9519);
    pesquisa(j, CampoPedido::Especie, QStringLiteral("Código"), 9525);
    // The script never enters a payment condition, so the text printed for it shows whether the
    // form filled one in by itself.
    out << "  Cabeçalho: agente " << j.Q_Pedido().FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE")).AsString()
        << ", cliente " << j.Q_Pedido().FieldByName(QStringLiteral("NOME_FANTASIA_CLIENTE")).AsString() << ", categoria "
        << j.Q_Pedido().FieldByName(QStringLiteral("DESCRICAO_CATEGORIA")).AsString() << ", tabela "
        << j.Q_Pedido().FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO")).AsString() << ", condição "
        << j.Q_Pedido().FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO")).AsString() << ", espécie "
        << j.Q_Pedido().FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA")).AsString() << Qt::endl;
    j.b_adiciona->Click();
    Query& itens = *j.Q_Item_Pedido;
    if (itens.RecordCount() != 2)
        throw std::runtime_error("os itens devolvidos não foram adicionados");
    out << "  Itens devolvidos adicionados: " << itens.RecordCount() << Qt::endl;
    if (itens.State() == dsEdit)
        itens.Cancel();
    if (!itens.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 9521))
        throw std::runtime_error("a costela não está no pedido");
    // Tries one price on the current item. guarded keeps an error from Post inside the lambda, so
    // the script goes on and reads the outcome from the query: after a refusal the edit is still
    // open and Modified() is true.
    const auto preco = [&](double valor) {
        itens.Edit();
        itens.FieldByName(QStringLiteral("VALOR_UNITARIO")).setAsFloat(valor);
        guarded([&itens] { itens.Post(); })();
    };
    // Answers the refusal message: 8.50 is under the seeded minimum of 9.90. The later 9.95 clears
    // that minimum, although it is below the table price of 10.90.
    dialogos.queue(DialogButton::Ok);
    preco(8.5);
    out << "  Costela a 8,50: " << (itens.State() == dsEdit && itens.Modified() ? "recusada" : "aceita") << Qt::endl;
    preco(9.95);
    if (itens.Modified())
        throw std::runtime_error("o preço corrigido da costela não foi aceito");
    out << "  Costela corrigida para 9,95" << Qt::endl;
    // Taken before the save, which may close the window. If the picture can't be written, only
    // this line is missing and the order is still saved.
    if (j.grab().save(png, "PNG"))
        out << "  Imagem da janela TF_DevolucaoDigitacaoPedido: " << png << Qt::endl;
    j.Memo_Romaneio->setPlainText(QStringLiteral("Refaturamento da nota 95100"));
    j.B_Grava->Click();
}

void roteiro(ScriptedDialogs& dialogos, const QString& pasta, QTextStream& out)
{
    auto d = janelaDevolucao();
    // Declared after d and so destroyed before it, while the window it points to still exists.
    TF_DevolucaoMercadoriaAssistente a(d.get(), d.get());
    ateOPedido(a, dialogos);
    out << "  Devolução " << d->id_devolucao_pedido << " (refaturamento) gravada; página "
        << a.PageControl1->ActivePageIndex() << Qt::endl;
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_DevolucaoDigitacaoPedido.png"));
    // Nothing may leave the modal window's action: a failure is kept, the window left, and raised after.
    std::exception_ptr falha;
    // Capturing by reference works because the action runs during b_Pedido->Click() below, while
    // these locals exist.
    const auto noPedido = [&](QWidget* w) {
        auto* j = static_cast<TF_DevolucaoDigitacaoPedido*>(w);
        try {
            digitaPedido(*j, dialogos, png, out);
        } catch (...) {
            falha = std::current_exception();
        }
        // Covers both an exception part-way and a save that left the window open. It has to close
        // in either case, or the click that opened it would not return.
        if (j->isVisible()) {
            // Left unfinished: the order goes with its items, as closing a half-priced order does.
            if (j->Q_Pedido().State() == dsEdit || j->Q_Pedido().State() == dsInsert)
                j->Q_Pedido().Cancel();
            for (int i = 0; i < 3; ++i)
                dialogos.queue(DialogButton::Yes);
            j->close();
        }
    };
    quandoModal(noPedido, [](QWidget* w) { return qobject_cast<TF_DevolucaoDigitacaoPedido*>(w) != nullptr; });
    a.b_Pedido->Click();
    if (falha)
        std::rethrow_exception(falha);
    out << "  Pedido novo " << a.pedido << "; página 4 avança: " << (a.SpeedButton15->isEnabled() ? "sim" : "não")
        << Qt::endl;
}

} // namespace

namespace DemoPedidoDevolucao {

// Inserts the invoice, its order and what the form looks up, once for each database. When invoice
// 9510 is there nothing runs, so a change to this SQL, settings included, takes effect only on a
// database without it.
void semeia(sqlite3* db)
{
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_MAT.NOTA_SAIDA" WHERE SEQUENCIAL_NOTA_SAIDA = 9510)"))
        return;
    // The amounts agree: 144 of product 9520 at 21.40 make 3081.60, the same as 12 boxes at
    // 256.80; 80 of product 9521 at 11.20 make 896.00; together they give the invoice total of
    // 3977.60. The parameter rows of company 1 are inserted if absent, so that the UPDATE after
    // them has a row to change. The last UPDATE has no WHERE and sets the price table option on
    // the whole of CONFIG_KORVA.
    execDemoSql(db, R"(
        INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES
            (9515, 9515, 'Açougue Boa Carne Ltda', 'Boa Carne', 1), (9516, 9516, 'Representações Vale Verde', 'Vale Verde', 1);
        INSERT INTO "KORVA_FIN.SITUACAO_CLIENTE" (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (9518, 'Cliente ativo');
        INSERT INTO "KORVA_FIN.REGIAO_VENDA" (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (9517, 'Oeste Paulista');
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_REGIAO_VENDA,
            SEQUENCIAL_SITUACAO_CLIENTE, LIMITE_CREDITO, LIMITE_PEDIDO) VALUES (9512, 9515, 'Açougue Boa Carne Ltda', 9517, 9518, 25000, 8000);
        INSERT INTO "KORVA_FIN.REPRESENTANTE" (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL, NOME_FANTASIA, ID_ENTIDADE, VENDA_PADRAO)
            VALUES (9513, 'Representações Vale Verde', 'Representações Vale Verde', 'Vale Verde', 9516, 'N');
        INSERT INTO "KORVA_FIN.CLIENTE_REPRESENTANTE" (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (9512, 9513);
        INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO" (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, CATEGORIA_DEFAULT)
            VALUES (9514, 'Venda refaturada', 'V', 1);
        INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE" (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (9514, 9513);
        INSERT INTO "KORVA_VEN.TABELA_PRECO" (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA)
            VALUES (9519, 9519, 'Tabela Refaturamento', 1);
        INSERT INTO "KORVA_VEN.TABELA_PRECO_REPRESENTANTE" (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (9519, 9513);
        INSERT INTO "KORVA_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME, PESO_BRUTO, PESO_LIQUIDO,
            PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (9520, 9520, 'Picanha maturada (caixa)', 13, 12, 1), (9521, 9521, 'Costela bovina', 1, 1, 0);
        INSERT INTO "KORVA_VEN.ITEM_PRECO" (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_TABELA, PRECO_MINIMO)
            VALUES (9519, 9520, 21.40, 18.50), (9519, 9521, 10.90, 9.90);
        INSERT INTO "KORVA_VEN.CONDICAO_PAGAMENTO" (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO)
            VALUES (9524, 9524, '28 dias');
        INSERT INTO "KORVA_FIN.CONDICAO_SITUACAO" (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (9524, 9518);
        INSERT OR IGNORE INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (9525, 'Boleto bancário');
        INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA_REPRES" (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (9525, 9513);
        INSERT INTO "KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA" (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (9526, 'Produto trocado', 1);
        INSERT INTO "KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
            SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9511, 1, 9512, 9513, 9514);
        INSERT INTO "KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO,
            TIPO_UNIDADE_MEDIDA, QUANTIDADE_CAIXAS, VALOR_UNITARIO, UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO,
            VALOR_UNITARIO_FATURAMENTO, VALOR_UNITARIO_TABELA)
            VALUES (9522, 9511, 9520, 144, 0, 'U', 12, 21.40, 'CX', 12, 256.80, 21.40),
                   (9523, 9511, 9521, 80, 0, 'P', NULL, 11.20, NULL, NULL, NULL, 10.90);
        INSERT INTO "KORVA_MAT.NOTA_SAIDA" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR_TOTAL,
            SEQUENCIAL_PEDIDO) VALUES (9510, 95100, 1, 9512, 3977.60, 9511);
        INSERT OR IGNORE INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT OR IGNORE INTO "KORVA_VEN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_FIN.REGIAO_REPRESENTANTE" (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) VALUES (9517, 9513);
        INSERT INTO "KORVA_FIN.REGIAO_USUARIO" (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (9517, 'KORVA');
        UPDATE "KORVA_VEN.PARAMETROS" SET FILTRO_CATEGORIA_PEDIDO = 0, FILTRO_DIGITACAO_PEDIDO = 'R',
            HABILITA_CRITERIO_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1;
        UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_TABELA_PRECO = 1;
    )");
}

bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Pedido refaturado de uma devolução:" << Qt::endl;
    try {
        semeia(db);
    } catch (const std::exception& e) {
        out << "Erro no pedido refaturado: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    bool ok = true;
    // The script writes to the database, so it runs only while seeded order 9511 has no return.
    // Otherwise ok stays true and only the queries follow.
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_VEN.DEVOLUCAO_PEDIDO" WHERE SEQUENCIAL_PEDIDO = 9511)")) {
        out << "  (já feito neste banco de demonstração)" << Qt::endl;
    } else {
        ok = DemoApoio::comJanelas(db, out, {.erro = "Erro no pedido refaturado: ", .empresa = 1},
                                   [&](ScriptedDialogs& dialogos) { roteiro(dialogos, pasta, out); });
    }
    // Printed even after a failed script, to show what was stored. The new order's key isn't
    // fixed, so the query reaches it from 9511 through the return and its link table.
    imprime(db, out, "Pedido refaturado (número, cliente, agente, região, categoria, tabela, condição, espécie, romaneio)",
            R"(SELECT P.NUMERO_PEDIDO, P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE, P.SEQUENCIAL_REGIAO_VENDA, P.SEQUENCIAL_CATEGORIA_PEDIDO,
                      P.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.ID_ESPECIE_COBRANCA, P.SEQUENCIAL_ROMANEIO
                 FROM "KORVA_VEN.PEDIDO" P JOIN "KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO" R ON R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                 JOIN "KORVA_VEN.DEVOLUCAO_PEDIDO" D ON D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO WHERE D.SEQUENCIAL_PEDIDO = 9511)");
    imprime(db, out, "Itens (produto, quantidade, unidade, unitário, tabela, mínimo)",
            R"(SELECT I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.TIPO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA,
                      I.VALOR_UNITARIO_MINIMO FROM "KORVA_VEN.ITEM_PEDIDO" I
                WHERE I.SEQUENCIAL_PEDIDO IN (SELECT R.SEQUENCIAL_PEDIDO FROM "KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO" R
                      JOIN "KORVA_VEN.DEVOLUCAO_PEDIDO" D ON D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO WHERE D.SEQUENCIAL_PEDIDO = 9511)
                ORDER BY I.SEQUENCIAL_PRODUTO)");
    imprime(db, out, "Romaneio (chave, empresa, região, placa, lacre, transportadora, observação, liberado)",
            R"(SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.SEQUENCIAL_REGIAO_VENDA, R.PLACA_VEICULO, R.NUMERO_LACRE,
                      R.SEQUENCIAL_TRANSPORTADORA, R.OBSERVACOES, R.LIBERADO FROM "KORVA_VEN.ROMANEIO" R
                WHERE R.SEQUENCIAL_TRANSPORTADORA = 9527)");
    return ok;
}

// Saves a picture of the order window with its first two fields filled. Unlike executa, it lets an
// exception from semeia reach the caller. The result is true only if that window appeared and its
// picture was written.
bool desenha(sqlite3* db, const QString& png)
{
    semeia(db);
    bool ok = false;
    // Nothing is printed for a picture: what the dialogs showed goes nowhere.
    QString nada;
    QTextStream mudo(&nada);
    DemoApoio::comJanelas(db, mudo, {.erro = "", .empresa = 1, .avisosSempre = false}, [&](ScriptedDialogs&) {
        auto d = janelaDevolucao();
        TF_DevolucaoMercadoriaAssistente a(d.get(), d.get());
        // A new order of the demo return, drawn and left: closing with no items deletes it again.
        quandoModal([&](QWidget* w) {
            if (auto* j = qobject_cast<TF_DevolucaoDigitacaoPedido*>(w)) {
                // A failed lookup must not skip the picture or the close that follow.
                guarded([j] {
                    digita(*j, CampoPedido::Representante, 9516);
                    digita(*j, CampoPedido::Cliente, 9515);
                })();
                ok = w->grab().save(png, "PNG");
                j->Q_Pedido().Cancel();
            }
            w->close();
        });
        // The handler is called directly, without the steps of ateOPedido, so B_GerarPedido, which
        // records the return, is not pressed.
        a.b_PedidoClick();
        d->assistente_ativo = 0;
    });
    return ok;
}

} // namespace DemoPedidoDevolucao
