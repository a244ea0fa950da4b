/*
 * Plays a clerk's goods returns against the demo database with nobody at the screen. executa()
 * seeds the client, orders, invoices and titles, then takes the host's return window and the
 * library's wizard through four kinds of return, which share a reason created at the start. Modal
 * windows are served by handlers and message boxes by queued answers, so both must be prepared
 * before the action that brings them up. An exception ends the flows, but the stored rows are
 * still printed and the windows still drawn.
 */
#include "hostsim/DemoDevolucoes.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/KorvaLibrary.h"
#include "hostsim/windows/DevolucaoMercadoria.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "merchandise-returns/TF_MotivoDevolucao.h"
#include "merchandise-returns/TF_MotivoDevolucaoDetalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/ui/DBMemo.h"
#include "receivables/TF_Instrucao_Titulo.h"
#include "receivables/TF_Instrucao_Titulo_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QWidget>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {
// Keys written by semeia(): 9629 is the invoice of order 9622, with 120 of product 9627 and 40 of
// product 9628; 9633 is the invoice of the bonus order 9634.
constexpr double kNota = 9629;
constexpr double kNotaBonificacao = 9633;
// Product keys are doubles because they are compared directly with what AsFloat() returns.
constexpr double kPicanha = 9627;
constexpr double kCostela = 9628;

// Runs a whole script in one call. sqlite3_exec stops at the first statement that fails, and its
// message travels to the caller as an exception.
void executaSql(sqlite3* db, const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // Copied before sqlite3_free, since the buffer belongs to SQLite. The fixed word covers a
        // null message, from which a std::string must not be built.
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

// True when the query gives at least one row; the value selected is not looked at.
bool existe(sqlite3* db, const char* sql)
{
    Statement st(db, QString::fromUtf8(sql));
    return st.step();
}

// The library's data module on korva-host's own connection, the company set, every dialog answered
// from a script, for as long as it lives.
struct Ambiente
{
    explicit Ambiente(sqlite3* db)
    {
        // The windows find their connection through DataBase(), so the module must hold the handle
        // and be installed before a window is built. The company is set last, over the adopted
        // connection.
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        ParamList empresa;
        empresa.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(1);
        modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), empresa);
    }
    // This body runs before the members are destroyed, so the global never points at a module that
    // is already gone.
    ~Ambiente() { setDataModule_Library(nullptr); }
    TDataModule_Library modulo;
    // Built before the constructor body runs, so the script is in place even for a message raised
    // while the company is being set.
    ScriptedDialogs dialogos;
};

// Needs a living Ambiente for DataBase(). The window is placed on the invoice first and then given
// the kind of return, whose index in the radio group is the type number the flows print: 0, 4, 7
// or 8.
std::unique_ptr<DevolucaoMercadoria> janelaDevolucao(double nota, int tipo)
{
    auto d = std::make_unique<DevolucaoMercadoria>(&DataBase());
    d->posiciona(nota);
    d->AdrockRadioGroup1->setItemIndex(tipo);
    return d;
}

// vistos is the caller's cursor into a list that keeps growing over the flows. With 3 messages
// shown and vistos at 1, those at positions 1 and 2 are printed and vistos ends at 3, so a message
// is not printed twice.
void mostraAvisos(ScriptedDialogs& dialogos, qsizetype& vistos, QTextStream& out)
{
    for (; vistos < dialogos.shown().size(); ++vistos)
        out << "  [Aviso] " << dialogos.shown()[vistos].text << Qt::endl;
}

// What the host's clerk chooses to send back of the invoice: each product's quantity and discount (the
// items not named are taken out of the return) and the part's value, which the host totals from its
// prices (this stand-in keeps none) and hands to the instruction and to a payable title.
struct Devolvido
{
    double produto;
    double quantidade;
    double desconto;
};

// Cuts the return down to the named products, then writes quantity, discount and total on the rows
// that remain. The window must already stand on its invoice, because the rows come from its
// working query.
void escolheItens(DevolucaoMercadoria& d, std::initializer_list<Devolvido> itens, double valor)
{
    Query& q = *d.Q_WorkItemPedido;
    const auto escolhido = [&](double produto) {
        // Exact comparison holds here: the keys are small whole numbers, which a double represents
        // without error.
        return std::find_if(itens.begin(), itens.end(), [produto](const Devolvido& i) { return i.produto == produto; });
    };
    // Starts again from the first row after each removal, because the click changes the dataset
    // being walked. When only 9628 is named, the first pass meets 9627 and takes it out, and the
    // second finds nothing to remove and ends the loop. This relies on SpeedButton4 really
    // removing the current row; otherwise the loop would not end.
    for (bool tirou = true; tirou;) {
        tirou = false;
        for (q.First(); !q.Eof() && !tirou; q.Next())
            if (escolhido(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat()) == itens.end()) {
                d.SpeedButton4->Click();
                tirou = true;
            }
    }
    for (q.First(); !q.Eof(); q.Next()) {
        // Cannot be end(): the loop above finished with a full pass in which each row was a named
        // product, so the iterator may be dereferenced.
        const auto item = escolhido(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat());
        q.Edit();
        q.FieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(item->quantidade);
        q.FieldByName(QStringLiteral("DESCONTO")).setAsFloat(item->desconto);
        // Each remaining row gets the full value and not a share of it. The flows name one product
        // per return, so the row and the return agree.
        q.FieldByName(QStringLiteral("TOTAL_GERAL")).setAsFloat(valor);
        q.Post();
    }
    d.valor_titulo_pagar = valor;
}

// Answers the instruction batch the wizard opens: the title added (its detail dialog confirmed), the
// batch confirmed, the window drawn into png first when one is given, then closed.
void instrui(ScriptedDialogs& dialogos, double titulo, const QString& png, QTextStream& out)
{
    // This only arms the handler; the batch window opens at the caller's next click. Title and
    // path are captured by value because this function has returned by then, while the dialogs and
    // the stream belong to the caller and outlive the click.
    quandoModal([&dialogos, titulo, png, &out](QWidget* w) {
        auto* janela = qobject_cast<TF_Instrucao_Titulo*>(w);
        // A window of another kind is closed at once, so that its modal loop ends and the run does
        // not hang.
        if (!janela) {
            w->close();
            return;
        }
        // Puts the cursor on the title to be instructed before the add button is clicked.
        janela->Q_Titulo->Locate(QStringLiteral("Chave"), titulo);
        // Armed before b_adiciona is clicked, since that click opens the detail dialog and does
        // not come back until the dialog is closed.
        quandoModal([](QWidget* detalhe) {
            auto* d = qobject_cast<TF_Instrucao_Titulo_Detalhe*>(detalhe);
            if (!d) {
                detalhe->close();
                return;
            }
            d->DBMemo1->setPlainText(QStringLiteral("Devolução de mercadoria"));
            d->B_OK->Click();
        });
        janela->b_adiciona->Click();
        // Taken after the title was added and before the batch is confirmed, so the picture shows
        // the filled list.
        if (!png.isEmpty() && janela->grab().save(png, "PNG"))
            out << "  Imagem da janela de instruções da devolução: " << png << Qt::endl;
        // The confirmation brings up a message, and its answer must be waiting before the click.
        dialogos.queue(DialogButton::Ok);
        janela->b_confirmar->Click();
        janela->close();
    });
}

void fluxos(sqlite3* db, Ambiente& amb, const QString& pasta, QTextStream& out)
{
    // Each return below has its own block, so its wizard and window are gone before the next pair
    // is created. vistos and motivo sit outside the blocks because the steps share them.
    ScriptedDialogs& dialogos = amb.dialogos;
    qsizetype vistos = 0;

    // A new reason through the register and its dialog.
    double motivo = 0;
    {
        TF_MotivoDevolucao lista;
        lista.FormShow();
        // Runs while B_NovoClick() holds the detail dialog open. It fills the register's own query
        // and reads the key before saving, since the returns below need that number as their
        // reason.
        quandoModal([&](QWidget*) {
            Query& q = *lista.Q_MotivoDevolucao;
            q.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Avaria no transporte"));
            // The sector that semeia() writes as Expedição.
            q.FieldByName(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO")).setAsInteger(9640);
            motivo = q.FieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA")).AsFloat();
            lista.F_MotivoDevolucaoDetalhe->B_GravaClick();
        });
        lista.B_NovoClick();
        out << "  Motivo novo " << motivo << ": Avaria no transporte" << Qt::endl;
    }

    // Invoice 9629 (1.850,40: 120 picanha and 40 costela) comes back in three parts that add up to it,
    // each settled its own way. Type 0: the 40 costela (360,00), recorded and abated on the invoice's
    // title through the instruction batch.
    {
        // The amounts of the three parts are 360.00 + 745.20 + 745.20 = 1850.40, and the
        // quantities 40 costela and 60 + 60 picanha, so together they use up the invoice.
        auto d = janelaDevolucao(kNota, 0);
        escolheItens(*d, {{kCostela, 40, 0}}, 360);
        // Declared after the window and therefore destroyed before it, which matters because the
        // wizard works on the window it is given.
        TF_DevolucaoMercadoriaAssistente a(d.get(), d.get());
        DemoDevolucoes::motivoEGrava(a, dialogos, motivo);
        mostraAvisos(dialogos, vistos, out);
        a.SpeedButton2Click();
        out << "  Tipo 0 (Devolução), 40 costela: devolução " << d->id_devolucao_pedido << " gravada, código "
            << a.tipo_devolucao << "; página " << a.PageControl1->ActivePageIndex() << ", instrução "
            << a.CodigoInstrucao() << " sobre o pedido " << a.PedidoInstrucao() << Qt::endl;
        // Title 9630 is the one linked to invoice 9629. The handler armed here serves the click on
        // the next line.
        instrui(dialogos, 9630, QDir(pasta).filePath(QStringLiteral("TF_Instrucao_Titulo_Devolucao.png")), out);
        a.B_Instrucao->Click();
        mostraAvisos(dialogos, vistos, out);
        a.SpeedButton3Click();
        out << "  Assistente concluído: " << (d->assistente_concluido ? "sim" : "não") << Qt::endl;
    }

    // Type 8: 60 picanha (745,20) abated on the title of order 9623 of the same client and agent.
    {
        auto d = janelaDevolucao(kNota, 8);
        escolheItens(*d, {{kPicanha, 60, 1.25}}, 745.20);
        TF_DevolucaoMercadoriaAssistente a(d.get(), d.get());
        // Written out instead of calling motivoEGrava(), because the order that receives the
        // abatement has to be entered between the reason and the recording.
        a.FormShow();
        a.CurrencyEdit1->setValue(motivo);
        a.CurrencyEdit1Exit();
        a.SpeedButton14Click();
        a.CurrencyEdit2->setValue(9623);
        a.CurrencyEdit2Exit();
        a.SpeedButton39Click();
        // Answers for the two messages of the recording, in the order they come up: the question
        // first, then the notice.
        dialogos.queue(DialogButton::Yes);
        dialogos.queue(DialogButton::Ok);
        a.B_GerarPedidoClick();
        mostraAvisos(dialogos, vistos, out);
        a.SpeedButton2Click();
        out << "  Tipo 8 (Devolução com Abatimento Outra Venda), 60 picanha: devolução " << d->id_devolucao_pedido << ", código "
            << a.tipo_devolucao << ", pedido de abatimento " << a.sequencial_pedido_abatimento << "; página "
            << a.PageControl1->ActivePageIndex() << ", instrução " << a.CodigoInstrucao() << " sobre o pedido "
            << a.PedidoInstrucao() << Qt::endl;
        // Title 9635, over 920.00, belongs to order 9623 and not to the returned invoice. The
        // empty path means that no picture is taken this time.
        instrui(dialogos, 9635, {}, out);
        a.SpeedButton4->Click();
        mostraAvisos(dialogos, vistos, out);
        a.SpeedButton8Click();
        out << "  Assistente concluído: " << (d->assistente_concluido ? "sim" : "não") << Qt::endl;
    }

    // Type 7: the other 60 picanha (745,20), recorded, then a payable title for it, linked to the
    // return in its own save.
    {
        auto d = janelaDevolucao(kNota, 7);
        escolheItens(*d, {{kPicanha, 60, 1.25}}, 745.20);
        TF_DevolucaoMercadoriaAssistente a(d.get(), d.get());
        DemoDevolucoes::motivoEGrava(a, dialogos, motivo);
        // Armed before SpeedButton2Click(), which opens the detail window of the payable title.
        // The handler supplies what a clerk would enter, namely number, species, currency and due
        // dates, and saves.
        quandoModal([](QWidget* janela) {
            auto* detalhe = qobject_cast<TF_Titulo_Pagar_Detalhe*>(janela);
            Query& t = *detalhe->MainTable;
            const QDate vencimento = QDate::currentDate().addDays(15);
            t.FieldByName(QStringLiteral("NUMERO_TITULO")).setAsString(QStringLiteral("DEV-9629"));
            // Species DEV, which semeia() creates and also opens to the user KORVA.
            t.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setAsInteger(9641);
            t.FieldByName(QStringLiteral("CODIGO_ESPECIE")).setAsString(QStringLiteral("DEV"));
            t.FieldByName(QStringLiteral("CODIGO_INDICE")).setAsInteger(1);
            t.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(vencimento);
            t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).setAsDate(vencimento);
            detalhe->B_GravaClick();
        });
        a.SpeedButton2Click();
        mostraAvisos(dialogos, vistos, out);
        out << "  Tipo 7 (Devolução com Título a Pagar), 60 picanha: devolução " << d->id_devolucao_pedido << ", título a pagar "
            << a.gerou_titulo << "; botão " << a.SpeedButton2->Caption() << Qt::endl;
        // The same button is used twice: the first click led to the payable title, and this one
        // finishes the wizard. The caption printed in between shows what the button offers by
        // then.
        a.SpeedButton2Click();
        out << "  Assistente concluído: " << (d->assistente_concluido ? "sim" : "não") << Qt::endl;
    }

    // Type 4 on a bonus order: finished from page 0.
    {
        // No items are chosen here, so the window keeps what it loaded for the bonus invoice,
        // whose order holds 10 of product 9627, and no value is set on it.
        auto d = janelaDevolucao(kNotaBonificacao, 4);
        TF_DevolucaoMercadoriaAssistente a(d.get(), d.get());
        DemoDevolucoes::motivoEGrava(a, dialogos, motivo);
        a.SpeedButton2Click();
        mostraAvisos(dialogos, vistos, out);
        out << "  Tipo 4 (Retorno de Bonificação), pedido bonificado: devolução " << d->id_devolucao_pedido
            << ", código " << a.tipo_devolucao << ", concluído na página " << a.PageControl1->ActivePageIndex() << ": "
            << (d->assistente_concluido ? "sim" : "não") << Qt::endl;
    }
    (void)db;
}

// Takes a picture of a window without putting it on a display: WA_DontShowOnScreen still lets it
// be shown and laid out, and the pending events are processed so that the layout has settled
// before the grab. False means the PNG could not be saved.
bool grava(QWidget* janela, const QString& png)
{
    janela->setAttribute(Qt::WA_DontShowOnScreen);
    janela->show();
    QApplication::processEvents();
    const bool ok = janela->grab().save(png, "PNG");
    janela->hide();
    return ok;
}
} // namespace

namespace DemoDevolucoes {

void semeia(sqlite3* db)
{
    // Invoice 9629 stands for the whole set: when it is there, nothing below is written.
    if (existe(db, R"(SELECT 1 FROM "KORVA_MAT.NOTA_SAIDA" WHERE SEQUENCIAL_NOTA_SAIDA = 9629)"))
        return;
    // Title 9630 is tied to invoice 9629 and order 9622, title 9635 to order 9623 alone, with no
    // invoice. The parameters of company 1 name instruction 9642 for a partial return and 9646 for
    // one abated on another sale, and these are the two that are set to take an amount.
    executaSql(db, R"(
        INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, NOME, ATIVA) VALUES (9621, 'Frigorífico Serra Azul', 1);
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (9621, 9621, 'Frigorífico Serra Azul');
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL)
            VALUES (9621, 'A', 9621, 'Frigorífico Serra Azul');
        INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO" (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO)
            VALUES (9631, 'Venda', 'V'), (9632, 'Bonificação', 'B');
        INSERT INTO "KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
            SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9622, 1, 9621, 9621, 9631), (9623, 1, 9621, 9621, 9631),
            (9634, 1, 9621, 9621, 9632);
        INSERT INTO "KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO)
            VALUES (9625, 9622, 9627, 120, 0), (9626, 9622, 9628, 40, 0), (9636, 9634, 9627, 10, 0);
        INSERT INTO "KORVA_MAT.NOTA_SAIDA" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR_TOTAL,
            SEQUENCIAL_PEDIDO) VALUES (9629, 96290, 1, 9621, 1850.40, 9622), (9633, 96330, 1, 9621, 0, 9634);
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,
            NUMERO_TITULO, VALOR, DATA_VENCIMENTO) VALUES (9630, 1, 1, 9621, '96290-1', 1850.40, julianday(date('now', '+30 days'))),
            (9635, 1, 1, 9621, '96230-1', 920, julianday(date('now', '+20 days')));
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (9647, 'Devolução de mercadoria', 'D', 1);
        INSERT INTO "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO)
            VALUES (9630, 9629, 9622), (9635, NULL, 9623);
        INSERT OR IGNORE INTO "KORVA_FIN.INSTRUCAO_COBRANCA" (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES
            (9642, 'Concessão de abatimento'), (9643, 'Devolução integral'), (9644, 'Bonificação'),
            (9645, 'Classificação sem envio'), (9646, 'Abatimento em outra venda');
        -- The two abatements take an amount and lower the title's open value by it.
        UPDATE "KORVA_FIN.INSTRUCAO_COBRANCA" SET COMPLEMENTO = 1, TIPO_COMPLEMENTO = 'N', ATUALIZA_TITULO = 1,
            CAMPO_MODIFICACAO = 'V' WHERE CODIGO_INSTRUCAO_COBRANCA IN (9642, 9646);
        INSERT OR IGNORE INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        UPDATE "KORVA_FIN.PARAMETROS" SET CODIGO_INSTRUCAO_PARCIAL = 9642, CODIGO_INSTRUCAO_INTEGRAL = 9643,
            CODIGO_BONIFICACAO = 9644, CLASSIFICACAO_SEM_ENVIO = 9645, DEVOLUCAO_OUTRA_VENDA_S_ENVIO = 9646
            WHERE CODIGO_EMPRESA = 1;
        INSERT INTO "KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO" (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) VALUES (9640, 'Expedição');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
            VALUES (9641, 'DEV', 'Devolução de venda');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" (ID_ESPECIE_TITULO, USUARIO) VALUES (9641, 'KORVA');
    )");
}

bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Devoluções de mercadoria:" << Qt::endl;
    // A failed flow or a window that could not be drawn turns this false, yet neither stops the
    // steps after it.
    bool ok = true;
    semeia(db);
    // One return of order 9622 is enough to skip the flows; running them again would send back
    // goods that the invoice no longer has.
    if (existe(db, R"(SELECT 1 FROM "KORVA_VEN.DEVOLUCAO_PEDIDO" WHERE SEQUENCIAL_PEDIDO = 9622)")) {
        out << "  (já feito neste banco de demonstração)" << Qt::endl;
    } else {
        // Lives in this branch alone, so it has cleared the global module by the time desenha()
        // sets up an environment of its own.
        Ambiente amb(db);
        try {
            fluxos(db, amb, pasta, out);
        } catch (const std::exception& e) {
            out << "Erro nas devoluções: " << QString::fromUtf8(e.what()) << Qt::endl;
            // Lists the messages shown so far, even those printed earlier, because they tell how
            // far the failing flow had come.
            for (const QString& t : amb.dialogos.shownTexts())
                out << "  [Aviso] " << t << Qt::endl;
            ok = false;
        }
    }
    out << "Linhas gravadas:" << Qt::endl;
    imprime(db, out, "KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA",
            R"(SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO
                 FROM "KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA" ORDER BY 1)");
    imprime(db, out, "KORVA_VEN.DEVOLUCAO_PEDIDO",
            R"(SELECT ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO,
                      coalesce(SEQUENCIAL_PEDIDO_ABATIMENTO, 'null') FROM "KORVA_VEN.DEVOLUCAO_PEDIDO" ORDER BY 1)");
    imprime(db, out, "KORVA_VEN.ITEM_PEDIDO (devolvidos)",
            R"(SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_DEVOLVIDA, DESCONTO, TIPO_DEVOLUCAO,
                      CODIGO_MOTIVO_DEVOLUCAO FROM "KORVA_VEN.ITEM_PEDIDO" WHERE SEQUENCIAL_PEDIDO IN (9622, 9634) ORDER BY 1, 2)");
    // Goes from the return to the instruction through the link table, so instructions that did not
    // come from a return of order 9622 stay out.
    imprime(db, out, "KORVA_FIN.INSTRUCAO_TITULO (devoluções)",
            R"(SELECT D.ID_DEVOLUCAO_PEDIDO, I.SEQUENCIAL_INSTRUCAO_RECEBER, I.SEQUENCIAL_TITULO_RECEBER,
                      I.CODIGO_INSTRUCAO_COBRANCA, I.COMPLEMENTO, I.OBSERVACAO
                 FROM "KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO" D
                 JOIN "KORVA_FIN.INSTRUCAO_TITULO" I ON I.SEQUENCIAL_INSTRUCAO_RECEBER = D.SEQUENCIAL_INSTRUCAO_RECEBER
                 JOIN "KORVA_VEN.DEVOLUCAO_PEDIDO" P ON P.ID_DEVOLUCAO_PEDIDO = D.ID_DEVOLUCAO_PEDIDO
                WHERE P.SEQUENCIAL_PEDIDO = 9622 ORDER BY 1, 2)");
    // The open value comes from an SQL function registered on this connection under the package's
    // dotted name, so the query would not run in a plain SQLite shell. With 360.00 abated on title
    // 9630 and 745.20 on title 9635, the open values are 1490.40 and 174.80.
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER abatidos (valor, abatimento, em aberto)",
            R"(SELECT NUMERO_TITULO, printf('%.2f', VALOR), printf('%.2f', coalesce(ABATIMENTO, 0)),
                      printf('%.2f', "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"(SEQUENCIAL_TITULO_RECEBER))
                 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER IN (9630, 9635) ORDER BY 1)");
    imprime(db, out, "KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR",
            R"(SELECT L.ID_DEVOLUCAO_PEDIDO_PAGAR, L.ID_DEVOLUCAO_PEDIDO, L.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.VALOR,
                      T.CODIGO_FORNECEDOR FROM "KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR" L
                 JOIN "KORVA_FIN.TITULO_PAGAR" T ON T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR ORDER BY 1)");

    // The call stands to the left of the &&, so the windows are drawn even when ok is already
    // false.
    ok = DemoApoio::desenhaJanelas(library, pasta, {"TF_MotivoDevolucao", "TF_MotivoDevolucaoDetalhe"}, out) && ok;
    // These two need the demo invoice behind them, so they go through desenha() and not through
    // the library's drawing.
    for (const char* nome : {"TF_DevolucaoMercadoria", "TF_DevolucaoMercadoriaAssistente"}) {
        const QString png = QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
        if (desenha(db, QString::fromLatin1(nome), png)) {
            out << "Imagem da janela " << nome << ": " << png << Qt::endl;
        } else {
            out << "Janela " << nome << " não desenhada." << Qt::endl;
            ok = false;
        }
    }
    return ok;
}

bool desenha(sqlite3* db, const QString& nome, const QString& png)
{
    // Checked before the seed, so that an unknown name leaves the database untouched.
    if (nome != QLatin1String("TF_DevolucaoMercadoria") && nome != QLatin1String("TF_DevolucaoMercadoriaAssistente"))
        return false;
    semeia(db);
    // Must not be created while another Ambiente is alive: the destructor sets the global module
    // to null and does not bring back a previous one.
    Ambiente amb(db);
    auto d = janelaDevolucao(kNota, 0);
    if (nome == QLatin1String("TF_DevolucaoMercadoria"))
        return grava(d.get(), png);
    TF_DevolucaoMercadoriaAssistente a(d.get(), d.get());
    const bool ok = grava(&a, png);
    d->assistente_ativo = 0;
    return ok;
}

void motivoEGrava(TF_DevolucaoMercadoriaAssistente& a, ScriptedDialogs& dialogos, double motivo)
{
    // Expects a fresh wizard whose form has not been shown. Afterwards the return is stored and
    // the caller goes on with the steps of its own type.
    a.FormShow();
    a.CurrencyEdit1->setValue(motivo);
    // Called by hand, because setting the value in code moves no focus out of the field.
    a.CurrencyEdit1Exit();
    a.SpeedButton14Click();
    dialogos.queue(DialogButton::Yes);
    dialogos.queue(DialogButton::Ok);
    a.B_GerarPedidoClick();
    // Answering both messages does not prove that the return was stored, so the wizard's own flag
    // decides. The exception ends the flows in executa(), since later steps build on a recorded
    // return.
    if (!a.atualiza_item)
        throw std::runtime_error("a devolução não foi gravada");
}

} // namespace DemoDevolucoes
