/*
 * Takes the payable-title windows through one long chain of clerk's actions, then prints the rows
 * and has the library draw two windows. executaTitulosDemo skips the chain when DEMO-NOVO-1
 * exists; otherwise semeiaDetalhe adds supporting rows and fluxos does the work. Each modal step
 * is registered before the click that opens its window, because that click returns only when the
 * window has closed. A step that fails inside a window is noted in falha, and confere throws it
 * once the click is back. The steps share the registry's title list and its current row, so their
 * order matters.
 */
#include "hostsim/DemoJanelasTitulos.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "host/library/EntryPointsJanelas.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/KorvaLibrary.h"
#include "payables/RelatorioTitulosPagar.h"
#include "payables/TF_Titulo_Pagar.h"
#include "framework/reports/TF_Preview.h"
#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {
// The same number is written out in the SQL of fluxos and of executaTitulosDemo, where it marks an
// earlier run, so the three have to change together.
constexpr auto kNumeroNovo = "DEMO-NOVO-1";

// The texts the windows showed since the last call, with the answer given.
void mostraAvisos(ScriptedDialogs& dialogos, qsizetype& vistos, QTextStream& out)
{
    // vistos belongs to the caller and is moved on here. With three texts shown and vistos at 1,
    // the second and third are printed and vistos becomes 3, so the next call starts after them.
    for (; vistos < dialogos.shown().size(); ++vistos)
        out << "  [Aviso] " << dialogos.shown()[vistos].text << Qt::endl;
}

// What the detail window's tabs need around the demo titles: a dollar index, commitments and a cost
// object of the demo user, an occurrence type, a favoured account of the demo supplier, a note linked
// to DEMO-M and an earlier payment of it (the payment flows of the demo pay other titles).
void semeiaDetalhe(sqlite3* db)
{
    // Index 2, its quotation and bank 341 may come from other seeds and are inserted only when
    // absent; the other inserts use fixed keys. Supplier 500 gets entity 9500 only if it has none,
    // and the account row then reads the entity back from the supplier, so it fits both cases.
    // Title 9002 is DEMO-M: it is tied to note 9700 through both the title's own column and
    // VENCIMENTOS_NOTA. The order puts parents before the rows that name them.
    const char* sql = R"(
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, MASCARA, CIFRA)
          SELECT 2, 'Dólar', '#,##0.00', 'US$' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.INDICE" WHERE CODIGO_INDICE = 2);
        INSERT INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR)
          SELECT 2, julianday(date('now', 'localtime', '-30 days')), 5.12
           WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.COTACAO_INDICE" WHERE CODIGO_INDICE = 2);
        INSERT INTO "KORVA_GER.GRUPO_EMPENHO" (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (91, 'Despesas', 'D');
        INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO)
          VALUES (9101, 'Fretes', 1, 1, 91), (9102, 'Manutenção', 1, 1, 91);
        INSERT INTO "KORVA_GER.OBJETO_CUSTO" (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9201, 'Abate', 1);
        INSERT INTO "KORVA_GER.OBJETO_CUSTO_FUNCIONARIO" (CODIGO_OBJETO_CUSTO, ID_FUNCIONARIO)
          SELECT 9201, ID_FUNCIONARIO FROM "KORVA_RH.FUNCIONARIO" WHERE USERNAME = 'KORVA';
        INSERT INTO "KORVA_GER.EMPENHO_CONTA" (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO)
          VALUES (9101, 1, 9201), (9102, 1, 9201);
        UPDATE "KORVA_RH.FUNCIONARIO" SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 1,
               PERMITE_EXCLUIR_OCORRENCIA = 1 WHERE USERNAME = 'KORVA';
        INSERT INTO "KORVA_FIN.OCORRENCIA_PAGAR" (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, ATUALIZA_TITULO)
          VALUES (9301, 'Aviso ao fornecedor', '0', 0);
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME)
          SELECT 341, 'Banco Exemplo' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = 341);
        INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, NOME, ATIVA) VALUES (9500, 'Distribuidora São João Ltda', 1),
               (9501, 'Transportes Favorecidos Ltda', 1);
        UPDATE "KORVA_MAT.FORNECEDOR" SET ID_ENTIDADE = 9500 WHERE CODIGO_FORNECEDOR = 500 AND ID_ENTIDADE IS NULL;
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA)
          VALUES (9501, 'A', 9501, 'Transportes Favorecidos Ltda', '12345678000195', 'J');
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE_ENTIDADE" (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO,
               CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO)
          SELECT 9001, ID_ENTIDADE, 9501, 341, 1234, '5', '98765', '0', 'J' FROM "KORVA_MAT.FORNECEDOR"
           WHERE CODIGO_FORNECEDOR = 500;
        UPDATE "KORVA_FIN.TITULO_PAGAR" SET SEQUENCIAL_NOTA_ENTRADA = 9700 WHERE SEQUENCIAL_TITULO_PAGAR = 9002;
        INSERT INTO "KORVA_MAT.VENCIMENTOS_NOTA" (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO)
          VALUES (9700, 9002, 860);
        INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,
               CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, SITUACAO, USUARIO, DATA_CRIACAO)
          VALUES (9800, 1, julianday(date('now', 'localtime', '-2 days')), 'CHE', '4711', 'N', 'KORVA',
                  julianday(date('now', 'localtime', '-2 days')));
        INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, DATA,
               VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, USUARIO, DATA_CRIACAO)
          VALUES (9800, 9002, julianday(date('now', 'localtime', '-2 days')), 300, 300, 1, 'KORVA',
                  julianday(date('now', 'localtime', '-2 days')));)";
    char* erro = nullptr;
    // sqlite3_exec runs the statements one after another and stops at the first that fails.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // The text is copied before sqlite3_free releases it. SQLite may leave the pointer null,
        // and a null pointer must not go into a std::string.
        const std::string texto = erro ? erro : "?";
        sqlite3_free(erro);
        throw std::runtime_error("dados da janela de detalhe: " + texto);
    }
}

QString chaveAtual(const Query& q)
{
    return q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsString();
}

// Goes through the whole chain on one registry window and throws std::runtime_error at the first
// step that fails. Supplier 500 and the titles DEMO-D and DEMO-M must exist beforehand.
void fluxos(const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Titulo_Pagar registro;
    F_Titulo_Pagar = &registro;
    registro.FormShow();
    // One detail window serves every title below. It is closed or hidden between uses and not
    // created again, so a step must not leave it open or its dataset in edit.
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    Query& q = *registro.Q_TituloPagar;
    qsizetype vistos = 0;
    // Read once, so the due dates agree with one another even if the run passes midnight.
    const QDate hoje = QDate::currentDate();
    // A step of a modal window that did not end as the clerk expects hides it and is reported here.
    QString falha;
    const auto confere = [&] {
        // The notices come out before the throw, so the texts that led to a failure are printed
        // ahead of it.
        mostraAvisos(dialogos, vistos, out);
        if (!falha.isEmpty())
            throw std::runtime_error(falha.toStdString());
    };

    // New: the clerk types the title in the detail window and saves it.
    quandoModal([&](QWidget*) {
        // This runs while the click on B_Novo below is still waiting, so the locals captured by
        // reference are alive. Values go straight into the dataset, and both the supplier's code
        // and name are written because no exit handler is called here.
        q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setAsInteger(500);
        q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).setAsString(QStringLiteral("Distribuidora São João Ltda"));
        q.FieldByName(QStringLiteral("NUMERO_TITULO")).setAsString(QString::fromLatin1(kNumeroNovo));
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).setAsDate(hoje.addDays(15));
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(hoje.addDays(15));
        q.FieldByName(QStringLiteral("VALOR")).setAsFloat(1875.4);
        q.FieldByName(QStringLiteral("ORIGEM")).setAsString(QStringLiteral("D"));
        detalhe.B_Grava->Click();
        // A window still open after the save click means the title was not saved. Hiding it lets
        // the waiting click return, so that confere can report the failure.
        if (detalhe.isVisible()) {
            falha = QStringLiteral("o título novo não foi gravado");
            detalhe.hide();
        }
    });
    registro.B_Novo->Click();
    confere();
    out << "Título " << kNumeroNovo << " criado pela janela TF_Titulo_Pagar_Detalhe (Novo), chave " << chaveAtual(q)
        << "." << Qt::endl;

    // Found with "Contendo".
    registro.ComboBox1->setCurrentIndex(0);
    registro.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
    // Typed in lower case although the number is DEMO-NOVO-1, so the step relies on the search
    // ignoring case.
    registro.Word_Search->setText(QStringLiteral("novo"));
    registro.B_Pesquisa->click();
    out << "Pesquisa Numero_Titulo Contendo \"novo\": " << q.RecordCount() << " título(s)";
    for (q.First(); !q.Eof(); q.Next())
        out << " " << q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    out << "." << Qt::endl;
    // The loop above ran the cursor past the last row, so it has to be brought back to the new
    // title before Altera opens the current one.
    if (!q.Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(kNumeroNovo)))
        throw std::runtime_error("o título novo não foi encontrado");

    // Its due date changed in the detail window.
    const QDate novoVencimento = hoje.addDays(20);
    quandoModal([&](QWidget*) {
        // Only the current due date moves, from 15 to 20 days ahead; DATA_VENCIMENTO_ORIGINAL
        // keeps the 15.
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(novoVencimento);
        detalhe.B_Grava->Click();
        if (detalhe.isVisible()) {
            falha = QStringLiteral("o vencimento não foi gravado");
            detalhe.hide();
        }
    });
    registro.B_Altera->Click();
    confere();
    out << "Vencimento do título " << kNumeroNovo << " alterado para " << novoVencimento.toString(QStringLiteral("dd/MM/yyyy"))
        << " (Altera)." << Qt::endl;

    // The open titles, due or not, listed to a PDF.
    registro.Word_Search->clear();
    registro.CheckBox1->setChecked(true);
    registro.CheckBox2->setChecked(false);
    registro.CheckBox3->setChecked(true);
    // The list left by this search is also the one the deletions below look in, so it has to
    // contain DEMO-D and DEMO-M.
    registro.B_Pesquisa->click();
    {
        auto relatorio = registro.CriaRelatorio();
        // korva-host has no company logo of its own.
        relatorio->FonteLogotipo = [] { return std::optional<QImage>(); };
        const QString pdf = QDir(pasta).filePath(QStringLiteral("titulos-abertos.pdf"));
        relatorio->ExportToPdf(pdf);
        out << "Listagem dos " << q.RecordCount() << " títulos abertos gravada: " << pdf << Qt::endl;
    }

    // A title of other expenses is deleted; a goods-receipt title is refused (its own window deletes it).
    for (const char* numero : {"DEMO-D", "DEMO-M"}) {
        // A missing title stops the run here, since Exclui would otherwise act on whatever row is
        // current.
        if (!q.Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero)))
            throw std::runtime_error(std::string("título não encontrado: ") + numero);
        dialogos.queue(DialogButton::Yes); // "Deseja excluir registro?"
        // Only the refused title brings up a second message. Queued for DEMO-D, the extra answer
        // would stay behind and fail the check at the end of the function.
        if (QLatin1String(numero) == QLatin1String("DEMO-M"))
            dialogos.queue(DialogButton::Ok); // the refusal
        registro.B_Exclui->Click();
        mostraAvisos(dialogos, vistos, out);
        // The wording follows from whether the title is still in the list after the click, not
        // from the number.
        const bool ficou = q.Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero));
        out << "Título " << numero << (ficou ? " mantido (exclusão recusada)." : " excluído (Exclui).") << Qt::endl;
    }

    // The detail window: a title's fine, discount, favoured party and origin; a dollar title; cost
    // lines, an occurrence, an attachment and installments; the payment history printed.
    const auto localiza = [&](const QString& numero) {
        // Moves the list's cursor as well as checking, and the next Altera opens the row it stops
        // on.
        if (!q.Locate(QStringLiteral("NUMERO_TITULO"), numero))
            throw std::runtime_error("título não encontrado: " + numero.toStdString());
    };
    // The return type is spelled out because a plain lambda would deduce Field and try to return a
    // copy. The field is looked up on each call and reads or writes the row that is current then.
    const auto campo = [&q](const char* nome) -> Field& { return q.FieldByName(QLatin1String(nome)); };
    // Opens the current title in the detail window (Altera), runs passos and saves.
    const auto altera = [&](const std::function<void()>& passos, bool grava) {
        // The predicate at the end limits this handler to the detail window, so dialogs opened
        // from it are left to their own handlers. passos can be held by reference because the
        // click below happens before altera returns.
        quandoModal([&](QWidget*) {
            // Exceptions must not pass through Qt's event loop, so they are turned into text here
            // and thrown again by confere outside it.
            try {
                passos();
            } catch (const std::exception& e) {
                falha = QString::fromUtf8(e.what());
            }
            // After a failure neither button is clicked, and the still visible window is dealt
            // with below. Without grava the window is left through B_Sair, for steps that only
            // look or print.
            if (falha.isEmpty() && grava)
                detalhe.B_Grava->Click();
            else if (falha.isEmpty())
                detalhe.B_Sair->Click();
            if (detalhe.isVisible()) {
                // Keeps the first failure's message instead of covering it with this general one.
                if (falha.isEmpty())
                    falha = QStringLiteral("a janela de detalhe não fechou");
                // An unfinished edit is dropped before hiding, so the shared dataset goes back to
                // browsing.
                if (detalhe.MainTable->State() != dsBrowse)
                    detalhe.MainTable->Cancel();
                detalhe.hide();
            }
        }, [&detalhe](QWidget* w) { return w == &detalhe; });
        registro.B_Altera->Click();
        confere();
    };
    // The next modal dialog of the given window, answered by passos (which close it).
    const auto noDialogo = [&](QWidget* dialogo, const std::function<void()>& passos) {
        // Unlike in altera, passos is copied: the dialog opens only after noDialogo has returned,
        // when the caller's temporary function object is gone.
        quandoModal([&falha, dialogo, passos](QWidget*) {
            passos();
            // A dialog that stays open would keep the click that opened it from returning, so it
            // is hidden and named in falha.
            if (dialogo->isVisible()) {
                falha = QStringLiteral("%1 não fechou").arg(QString::fromLatin1(dialogo->metaObject()->className()));
                dialogo->hide();
            }
        }, [dialogo](QWidget* w) { return w == dialogo; });
    };

    // DEMO-M: 2 % fine, a discount and a favoured party; "Outras Despesas" refused once (No), then
    // accepted (Yes): the note links go with the save.
    localiza(QStringLiteral("DEMO-M"));
    altera([&] {
        campo("JUROS_MULTA").setAsFloat(2);
        // The percentage was put straight into the dataset, so the box's exit handler has to be
        // called for the window to act on it.
        detalhe.dbMultaPercExit();
        campo("DESC_TIPO_DESCONTO").setAsString(QStringLiteral("$"));
        campo("DESCONTO").setAsFloat(25);
        campo("DATA_DESCONTO").setAsDate(hoje.addDays(5));
        // Called after type, amount and limit date are all set, so the handler finds the discount
        // complete.
        detalhe.AdrockDBCalcEdit4Exit();
        campo("CODIGO_FAVORECIDO").setAsInteger(9501);
        detalhe.edtFavorecidoExit();
        // Queued before the click because the question is asked and answered inside it.
        dialogos.queue(DialogButton::No);
        detalhe.RG_Origem->Buttons(3)->click();
        // Shown here rather than left to confere, so the question appears just above the origin
        // that resulted from it.
        mostraAvisos(dialogos, vistos, out);
        out << "  Origem depois de Não: " << campo("ORIGEM").AsString() << Qt::endl;
        // The same button is pressed a second time, now with the other answer; the two printed
        // origins show the difference.
        dialogos.queue(DialogButton::Yes);
        detalhe.RG_Origem->Buttons(3)->click();
        mostraAvisos(dialogos, vistos, out);
        out << "  Origem depois de Sim: " << campo("ORIGEM").AsString() << Qt::endl;
    }, true);
    out << "Título DEMO-M: multa 2 %, desconto, favorecido 9501 e origem \"Outras Despesas\" gravados pela janela "
           "TF_Titulo_Pagar_Detalhe (Altera)." << Qt::endl;
    {
        // Reads title 9002 with a statement of its own on the same connection, so it shows what
        // was saved and not what the window's dataset holds. COUNT gives 0 rather than null when
        // no note link is left, and the note key is printed in quotes so that a null shows as an
        // empty pair.
        Statement st(q.database()->Handle(),
                     QStringLiteral(R"(SELECT ORIGEM, JUROS_MULTA, MULTA, DESCONTO, CODIGO_FAVORECIDO,
                                              (SELECT F.RAZAO_SOCIAL FROM "KORVA_MAT.FORNECEDOR" F
                                                WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO),
                                              SEQUENCIAL_NOTA_ENTRADA,
                                              (SELECT COUNT(*) FROM "KORVA_MAT.VENCIMENTOS_NOTA" V
                                                WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
                                         FROM "KORVA_FIN.TITULO_PAGAR" T WHERE SEQUENCIAL_TITULO_PAGAR = 9002)"));
        if (st.step())
            out << "  KORVA_FIN.TITULO_PAGAR 9002: ORIGEM " << st.value(0).toString() << ", JUROS_MULTA "
                << st.value(1).toString() << ", MULTA " << st.value(2).toString() << ", DESCONTO " << st.value(3).toString()
                << ", CODIGO_FAVORECIDO " << st.value(4).toString() << " (" << st.value(5).toString()
                << "), SEQUENCIAL_NOTA_ENTRADA '" << st.value(6).toString() << "', KORVA_MAT.VENCIMENTOS_NOTA "
                << st.value(7).toString() << " linha(s)" << Qt::endl;
    }

    // A title in dollars, typed in the detail window; its picture with the day's quotation.
    quandoModal([&](QWidget*) {
        campo("CODIGO_FORNECEDOR").setAsInteger(500);
        campo("RAZAO_SOCIAL_FORNECEDOR").setAsString(QStringLiteral("Distribuidora São João Ltda"));
        campo("NUMERO_TITULO").setAsString(QStringLiteral("DEMO-USD-1"));
        campo("DATA_VENCIMENTO_ORIGINAL").setAsDate(hoje.addDays(30));
        campo("DATA_VENCIMENTO").setAsDate(hoje.addDays(30));
        campo("ORIGEM").setAsString(QStringLiteral("D"));
        campo("CODIGO_INDICE").setAsInteger(2);
        // The currency is chosen and its exit handler run before the amount is entered, so the
        // handler works on a title that has no amount yet.
        detalhe.DBEdit4Exit();
        campo("VALOR").setAsFloat(350);
        detalhe.B_Grava->Click();
        if (detalhe.isVisible()) {
            falha = QStringLiteral("o título em dólar não foi gravado");
            // The unsaved new record is dropped before the window is hidden, so it does not stay
            // open in the shared dataset.
            detalhe.MainTable->Cancel();
            detalhe.hide();
        }
    }, [&detalhe](QWidget* w) { return w == &detalhe; });
    registro.B_Novo->Click();
    confere();
    out << "Título DEMO-USD-1 (Dólar, US$ 350,00) criado pela janela TF_Titulo_Pagar_Detalhe (Novo)." << Qt::endl;
    // Searches again under the criteria of the open-titles listing, so that the list holds the
    // dollar title for localiza.
    registro.B_Pesquisa->click();
    localiza(QStringLiteral("DEMO-USD-1"));
    const QString pngDolar = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe-dolar.png"));
    altera([&] {
        // Lets pending paint and layout events run, so the picture shows the title that was just
        // opened.
        QApplication::processEvents();
        // Thrown inside altera's handler, which catches it; it reaches the caller through falha
        // and confere.
        if (!detalhe.grab().save(pngDolar))
            throw std::runtime_error("imagem não gravada: " + pngDolar.toStdString());
    }, false);
    out << "Imagem da janela TF_Titulo_Pagar_Detalhe no título em dólar: " << pngDolar << Qt::endl;

    // DEMO-NOVO-1: two cost lines, an occurrence, an attachment, then three installments.
    QString arquivo = qEnvironmentVariable("KORVA_ARQUIVO");
    // The variable may name a file of the user's own to attach. Unset and empty count the same,
    // and then a one-line text file is written to pasta.
    if (arquivo.isEmpty()) {
        arquivo = QDir(pasta).filePath(QStringLiteral("comprovante-demo.txt"));
        QFile f(arquivo);
        // write returns a negative number on error. The file is closed when f goes out of scope,
        // before the attachment step reads it.
        if (!f.open(QIODevice::WriteOnly) || f.write("Comprovante de entrega do frete DEMO-NOVO-1\n") < 0)
            throw std::runtime_error("arquivo do anexo não gravado");
    }
    localiza(QString::fromLatin1(kNumeroNovo));
    // Kept now because later steps move the cursor to other titles, while the query further down
    // still needs this key.
    const QString chaveNovo = chaveAtual(q);
    altera([&] {
        detalhe.PageControl1->setActivePage(detalhe.TabSheet2);
        // The title is worth 1875.40. The first line takes 1125.24, and the 0.0 of the second
        // means that no amount is typed, which leaves 1875.40 - 1125.24 = 750.16 for it.
        for (const auto& [empenho, valor] : {std::pair{9101, 1125.24}, std::pair{9102, 0.0}}) {
            noDialogo(detalhe.F_Custo, [&, empenho, valor] {
                Query& c = *detalhe.Q_Custo_Titulo_Pagar;
                c.FieldByName(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(empenho);
                c.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setAsInteger(9201);
                if (valor > 0) // the second line takes what is left
                    c.FieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
                detalhe.F_Custo->B_Grava->Click();
            });
            // The dialog's handler was registered just above; this click opens the dialog and
            // returns when it has closed.
            detalhe.b_adiciona->Click();
            // Leaves only the steps, not fluxos. altera then sees falha, does not save, and
            // cancels and hides the window.
            if (!falha.isEmpty())
                return;
        }
        detalhe.PageControl1->setActivePage(detalhe.TabSheet5);
        // The pointer is read at this moment, so the occurrence dialog must already exist when its
        // handler is registered.
        noDialogo(F_Titulo_Pagar_Detalhe_Ocorrencia.data(), [&] {
            auto& o = *F_Titulo_Pagar_Detalhe_Ocorrencia;
            Query& h = *detalhe.Q_HistoricoOcorrencia;
            h.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setAsInteger(9301);
            // Run after the occurrence type is set and before the note is written, as when the
            // clerk leaves the code box and goes on.
            o.DBEdit1Exit();
            h.FieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("Fornecedor avisado do vencimento."));
            o.B_Grava->Click();
        });
        detalhe.b_add_ocorrencia->Click();
        if (!falha.isEmpty())
            return;
        detalhe.PageControl1->setActivePage(detalhe.tabAnexos);
        noDialogo(F_Titulo_Pagar_Detalhe_Anexos.data(), [&] {
            auto& a = *F_Titulo_Pagar_Detalhe_Anexos;
            // Answers the file dialog that the attachment button opens, so it has to be queued
            // before that click.
            dialogos.queueFileName(arquivo);
            a.B_Anexo->Click();
            detalhe.Q_TituloPagarAnexos->FieldByName(QStringLiteral("DESCRICAO"))
                .setAsString(QStringLiteral("Comprovante de entrega"));
            a.B_Grava->Click();
        });
        detalhe.B_AdicionaAnexos->Click();
    }, true);
    out << "Título " << kNumeroNovo << ": duas linhas de custo, uma ocorrência e um anexo (" << arquivo
        << ") pela janela TF_Titulo_Pagar_Detalhe (Altera)." << Qt::endl;

    // A new title split into three installments from its own window (Gerar Parcelas).
    quandoModal([&](QWidget*) {
        campo("CODIGO_FORNECEDOR").setAsInteger(500);
        campo("RAZAO_SOCIAL_FORNECEDOR").setAsString(QStringLiteral("Distribuidora São João Ltda"));
        campo("NUMERO_TITULO").setAsString(QStringLiteral("DEMO-1"));
        campo("DATA_VENCIMENTO_ORIGINAL").setAsDate(hoje.addDays(30));
        campo("DATA_VENCIMENTO").setAsDate(hoje.addDays(30));
        campo("VALOR").setAsFloat(600);
        campo("ORIGEM").setAsString(QStringLiteral("D"));
        // Registered from inside the detail window's own handler: the installment window opens on
        // top of it, and its predicate matches that window only.
        noDialogo(detalhe.F_Parcelas, [&] {
            // Three more titles come on top of DEMO-1 itself. They are numbered DEMO-2 to DEMO-4
            // and each is worth 600.00, so the four together make 2400.00, not 600.00 split in
            // three.
            detalhe.F_Parcelas->Edit1->setText(QStringLiteral("3"));
            // The answers are queued in the order of the messages: first the question, then the
            // notice of success.
            dialogos.queue(DialogButton::Yes); // "Confirma a criação das parcelas?"
            dialogos.queue(DialogButton::Ok);  // "Parcelas geradas com sucesso !"
            detalhe.F_Parcelas->B_OK->Click();
            detalhe.F_Parcelas->B_Sair->Click();
        });
        detalhe.b_parcela->Click();
        // The title is saved only if the installment window closed as expected; otherwise the
        // lines below cancel and hide it.
        if (falha.isEmpty())
            detalhe.B_Grava->Click();
        // The same closing steps as in altera, written out here because that helper opens the
        // window with Altera and this title is a new one.
        if (detalhe.isVisible()) {
            if (falha.isEmpty())
                falha = QStringLiteral("as parcelas não foram geradas");
            if (detalhe.MainTable->State() != dsBrowse)
                detalhe.MainTable->Cancel();
            detalhe.hide();
        }
    }, [&detalhe](QWidget* w) { return w == &detalhe; });
    registro.B_Novo->Click();
    confere();
    // "Gerar Parcelas" repeats the title: each new one of the same value, a month after the one before.
    out << "Título DEMO-1 (600,00) e mais três títulos do mesmo valor (DEMO-2 a DEMO-4, 600,00 cada) criados pela "
           "janela TF_GerarParcelasContasPagar (Gerar Parcelas)." << Qt::endl;
    {
        // Four queries of five columns each, told apart by the label in the first; the NULL pads
        // the attachment rows to five. Both %1 marks take the same title key, since arg replaces
        // every occurrence of the lowest-numbered mark. The % in 'DEMO-NOVO-1%' has no digit after
        // it and stays as it is.
        const QString sql = QStringLiteral(R"(SELECT 'custo', T.NUMERO_TITULO, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, ROUND(C.VALOR, 2)
                                                FROM "KORVA_FIN.CUSTO_TITULO_PAGAR" C, "KORVA_FIN.TITULO_PAGAR" T
                                               WHERE T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR
                                                 AND T.NUMERO_TITULO LIKE 'DEMO-NOVO-1%'
                                              UNION ALL
                                              SELECT 'parcela', SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO,
                                                     date(DATA_VENCIMENTO), VALOR FROM "KORVA_FIN.TITULO_PAGAR"
                                               WHERE NUMERO_TITULO IN ('DEMO-1', 'DEMO-2', 'DEMO-3', 'DEMO-4')
                                              UNION ALL
                                              SELECT 'ocorrência', H.SEQUENCIAL_TITULO_PAGAR, H.ID_OCORRENCIA_PAGAR, H.COMPLEMENTO,
                                                     H.OBSERVACAO FROM "KORVA_FIN.HISTORICO_OCORRENCIA" H
                                               WHERE H.SEQUENCIAL_TITULO_PAGAR = %1
                                              UNION ALL
                                              SELECT 'anexo', A.SEQUENCIAL_TITULO_PAGAR, A.DESCRICAO, A.NOME_ARQUIVO, NULL
                                                FROM "KORVA_FIN.TITULO_PAGAR_ANEXOS" A WHERE A.SEQUENCIAL_TITULO_PAGAR = %1)")
                                .arg(chaveNovo.toLongLong());
        Statement st(q.database()->Handle(), sql);
        // The columns mean something different in each of the four parts, so each value is printed
        // as text without a heading.
        while (st.step()) {
            QStringList linha;
            for (int c = 0; c < st.columnCount(); ++c)
                linha << st.value(c).toString();
            out << "    " << linha.join(QLatin1Char('\t')) << Qt::endl;
        }
    }

    // DEMO-M's payment history printed to a PDF through the history tab's print button.
    const QString pdfHistorico = QDir(pasta).filePath(QStringLiteral("historico-pagamento-DEMO-M.pdf"));
    // Runs the search again so that localiza looks for DEMO-M in a fresh list.
    registro.B_Pesquisa->click();
    localiza(QStringLiteral("DEMO-M"));
    altera([&] {
        detalhe.PageControl1->setActivePage(detalhe.TabSheet3);
        // A handler within a handler: the preview opens from the detail window, so its answer is
        // registered before the print button is clicked.
        quandoModal([&](QWidget* janela) {
            // The cast cannot give null here, because the predicate admits only a TF_Preview.
            auto* preview = qobject_cast<TF_Preview*>(janela);
            // Exported while the preview is still open, since the report is reached through it.
            preview->Relatorio->ExportToPdf(pdfHistorico);
            preview->B_Sair->Click();
            // If B_Sair did not close the preview, hiding it lets the click on the print button
            // return.
            if (preview->isVisible())
                preview->hide();
        }, [](QWidget* w) { return qobject_cast<TF_Preview*>(w) != nullptr; });
        detalhe.b_imprimir->Click();
        if (!QFile::exists(pdfHistorico))
            throw std::runtime_error("o histórico não foi impresso");
    }, false);
    out << "Histórico de pagamento do título DEMO-M impresso: " << pdfHistorico << Qt::endl;

    // An answer left over means that a question the chain counted on was never asked, and that
    // counts as a failure too.
    if (!dialogos.allAnswersUsed())
        throw std::runtime_error("uma resposta preparada não foi usada");
}
} // namespace

// Both the skipped and the failed case still go on to the printouts and the pictures, so the
// output shows the state of the database each time.
bool executaTitulosDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Títulos a pagar:" << Qt::endl;
    bool ok = true;
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE NUMERO_TITULO = 'DEMO-NOVO-1')")) {
        out << "  (já feito neste banco de demonstração)" << Qt::endl;
    } else {
        // Every answer is prepared: a question nobody prepared stops the demo. The session's company is
        // the demo's default one, for the insert defaults; the clerk, not the schema owner, works the
        // windows, so that the audit log records the changes and the delete.
        ok = DemoApoio::comJanelas(db, out, {.erro = "Erro nos títulos a pagar: ", .empresa = 1, .avisosSempre = false},
                                   [&](ScriptedDialogs& dialogos) {
                                       // Called inside the callback, so a failed seed is handled
                                       // by comJanelas in the same way as a failed window step. It
                                       // runs before comoOperador, and only the window work is
                                       // done as the operator.
                                       semeiaDetalhe(db);
                                       DemoApoio::comoOperador(db, [&] { fluxos(pasta, dialogos, out); });
                                   });
    }
    out << "Linhas gravadas:" << Qt::endl;
    imprime(db, out, "KORVA_FIN.TITULO_PAGAR",
            R"(SELECT SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, ORIGEM, CODIGO_FORNECEDOR,
                      date(DATA_EMISSAO), date(DATA_VENCIMENTO), VALOR, USUARIO_CRIACAO
                 FROM "KORVA_FIN.TITULO_PAGAR" WHERE NUMERO_TITULO LIKE 'DEMO-%' ORDER BY 1)");
    // Picks the titles whose currency is not index 1 or which have a fine percentage: DEMO-USD-1
    // comes in by the first test and DEMO-M by the second.
    imprime(db, out, "KORVA_FIN.TITULO_PAGAR (moeda, multa, desconto, favorecido)",
            R"(SELECT SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_INDICE, JUROS_MULTA, MULTA, DESCONTO,
                      CODIGO_FAVORECIDO FROM "KORVA_FIN.TITULO_PAGAR"
                WHERE NUMERO_TITULO LIKE 'DEMO-%' AND (CODIGO_INDICE <> 1 OR JUROS_MULTA IS NOT NULL) ORDER BY 1)");

    // The pictures are drawn by the library itself, through its window registry.
    ok = DemoApoio::desenhaJanelas(library, pasta, {"TF_Titulo_Pagar", "TF_Titulo_Pagar_Detalhe"}, out) && ok;
    // In the line above, the drawing is the left operand of &&, so the pictures are made even
    // after an earlier failure, while the result stays false.
    return ok;
}
