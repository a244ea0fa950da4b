/*
 * Spreads one title of 1.000,00 over a bank deposit, two cheques and an offset against a payable,
 * calling the liquidation editor's handlers directly, then prints the rows written and saves
 * pictures of the panels. The seeding builds on DemoLiquidacaoEditor::semeia, whose client,
 * company and payment types the rows here refer to, so semeiaItens has to run before semeia.
 * espalha does the spreading on an editor its caller has already prepared and reports each
 * finished panel through a callback; roteiro prepares that editor and supplies the drawing.
 */
#include "hostsim/DemoLiquidacaoTipos.h"

#include "host/LibraryGlobals.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoLiquidacaoApoio.h"
#include "hostsim/DemoLiquidacaoEditor.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "liquidation/TF_AdicionarTituloPagar.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QScopeGuard>
#include <QLocale>
#include <QTextStream>
#include <QWidget>

#include <stdexcept>

namespace {

// Meant to run once, since most inserts are plain; semeiaItens guards it. The parameter updates
// change nothing unless company 1 already has its rows, which DemoLiquidacaoEditor::semeia
// provides. NVL keeps species already configured, while the offset's payment type is always set to
// 9431. Code 9412 is entered as supplier and entity too, so that payable DEV-9438 belongs to the
// same party as title LIQ-9437.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
      VALUES (9439, 'CHL', 'Cheque pré-datado'), (9440, 'CVL', 'Título de conversão'), (9441, 'NPL', 'Nota promissória');
    UPDATE "KORVA_FIN.PARAMETROS" SET SEQUENCIAL_ESPECIE_CHEQUE = NVL(SEQUENCIAL_ESPECIE_CHEQUE, 9439),
           ESPECIE_TITULO_CONVERSAO = NVL(ESPECIE_TITULO_CONVERSAO, 9440),
           ESPECIE_TITULO_PROMISSORIA = NVL(ESPECIE_TITULO_PROMISSORIA, 9441)
     WHERE CODIGO_EMPRESA = 1;
    INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)
      VALUES (9430, 'Conversão em títulos', 'V', 1), (9431, 'Compensação de devoluções', 'CD', 1);
    UPDATE "KORVA_VEN.PARAMETROS" SET TIPO_BAIXA_COMPEN_DEV_RECEBER = 9431 WHERE CODIGO_EMPRESA = 1;
    INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Itaú Unibanco'), (237, 'Bradesco');
    INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA)
      SELECT 341, 9443, 'Uberlândia Centro', 9443 WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.AGENCIA" WHERE CODIGO_BANCO = 341 AND CODIGO_AGENCIA = 9443);
    INSERT OR IGNORE INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (9412, 'Churrascaria Pampa Grill Ltda');
    INSERT OR IGNORE INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, NOME) VALUES (9412, 'Churrascaria Pampa Grill Ltda');
    INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO,
        DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
      VALUES (9437, 1, 1, 'LIQ-9437', 9412, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-15 days')),
              julianday(date('now', 'localtime', '+15 days')), julianday(date('now', 'localtime', '+15 days')), 1000.00, 0, 0);
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_INDICE,
        SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR)
      VALUES (9438, 9412, 1, 1, 1, 1, 'DEV-9438', julianday(date('now', 'localtime', '-5 days')),
              julianday(date('now', 'localtime', '+25 days')), julianday(date('now', 'localtime', '+25 days')), 300.00);
)";

// The first cheque's CMC-7 line as a reader prints it: bank 341, agency 9443, cheque 000501, account 194430.
const QString kLinhaCmc7 = QStringLiteral("<34194430<0180005015>000001944307:");

/// Puts the value on the payment type's row as the grid posts it.
void valorTipo(TF_Liquidacao_Titulo_Detalhe& editor, int codigo, double valor)
{
    Query& t = *editor.Q_Transacao_Tipo_Baixa;
    // A failed Locate must stop here, otherwise the value would be posted on whichever type the
    // cursor happened to stand on.
    if (!t.Locate(QStringLiteral("CODIGO_TIPO_BAIXA"), codigo))
        throw std::runtime_error("tipo de baixa " + std::to_string(codigo) + " fora da lista");
    t.Edit();
    t.FieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
    t.Post();
}

// Moves the cursor without editing. The steps that follow work on the current payment type, so a
// missing one is an error rather than a silent stay on the old row.
void vaiPara(TF_Liquidacao_Titulo_Detalhe& editor, int codigo)
{
    if (!editor.Q_Transacao_Tipo_Baixa->Locate(QStringLiteral("CODIGO_TIPO_BAIXA"), codigo))
        throw std::runtime_error("tipo de baixa " + std::to_string(codigo) + " fora da lista");
}

// painel only goes into the file name and the message; it does not switch the editor's panel, so
// the matching row must be current already. "Banco" gives TF_Liquidacao_Titulo_Detalhe.Banco.png,
// and a later run overwrites it.
void desenha(QWidget& editor, const QString& pasta, const char* painel, QTextStream& out)
{
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Liquidacao_Titulo_Detalhe.%1.png").arg(QLatin1String(painel)));
    if (!editor.grab().save(png))
        throw std::runtime_error("imagem do editor não gravada");
    out << "  Imagem do editor no painel " << painel << ": " << png << Qt::endl;
}

// Neither window is run modally: they are locals whose FormShow is called by hand, so the steps
// follow one another in plain order. "&OK" is never pressed, and the editor ends with this
// function.
void roteiro(sqlite3* db, ScriptedDialogs&, const QString& pasta, QTextStream& out)
{
    // Declared before the editor, which is built on it, and therefore destroyed after it.
    TF_Liquidacao_Titulo janela;
    // Held in a named variable, as editorAtual is below, so that it lasts until the function ends;
    // a temporary would be gone after this statement.
    const DemoLiquidacaoApoio::JanelaAtual janelaAtual(janela);
    janela.FormShow();
    DemoLiquidacaoApoio::escolheTitulos(janela, {9437});
    TF_Liquidacao_Titulo_Detalhe editor(&janela);
    const DemoLiquidacaoApoio::EditorAtual editorAtual(editor);
    // The editor is not laid out by a visible window here, so it gets a fixed size to be drawn at.
    editor.resize(1180, 720);
    editor.FormShow();

    // The parts add up to the title: 300 in the bank, 400 in cheques (250 read from the line, 150
    // left for the second) and the 300 of payable DEV-9438 make 1.000.
    DemoLiquidacaoTipos::espalha(editor, {.banco = 300, .cmc7 = kLinhaCmc7, .primeiro = 250, .segundo = QStringLiteral("000318")},
                                 [&](const char* painel) { desenha(editor, pasta, painel, out); });

    // The conversion type is only selected for its picture. It gets no value, so the sum stays as
    // espalha left it.
    vaiPara(editor, 9430);
    desenha(editor, pasta, "Titulos", out);

    // The total is written the Brazilian way, 1000 as 1.000,00. The state of "&OK" is only
    // reported; a disabled button does not fail the step.
    out << "  Total dos títulos: "
        << QLocale(QLocale::Portuguese, QLocale::Brazil)
               .toString(editor.Q_Total_Transacao_Titulo_Receber->FieldByName(QStringLiteral("TOTAL")).AsFloat(), 'f', 2)
        << "; \"&OK\" " << (editor.B_OK->isEnabled() ? "habilitado" : "desabilitado") << Qt::endl;
    // The id goes into the SQL as text, so it is made an integer first: formatted as a double with
    // the default precision, 1234567 would become 1.23457e+06.
    const QByteArray id = QByteArray::number(qint64(editor.v_id_transacao_liquidacao));
    // The first column is code and description in one text, and the sort is by that text. A type
    // without change for a cheque shows 0.00. The joined QByteArray is a temporary that lives
    // until the call ends, which is long enough for constData.
    DemoApoio::imprime(db, out, "Tipos de baixa gravados (tipo, valor, troco)",
                       QByteArray(R"(SELECT T.CODIGO_TIPO_BAIXA || ' ' || T.DESCRICAO, printf('%.2f', B.VALOR), printf('%.2f', NVL(B.VALOR_TROCO_CHEQUE, 0))
                                       FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA" B JOIN "KORVA_FIN.TIPO_BAIXA" T ON T.CODIGO_TIPO_BAIXA = B.CODIGO_TIPO_BAIXA
                                      WHERE B.ID_TRANSACAO_LIQUIDACAO = )" + id + " ORDER BY 1")
                           .constData());
    // Limited to type 9414 and listed in the order of their keys. A dash marks a null: an agency
    // that was not matched to a registered one, or a cheque without a CMC-7 line.
    DemoApoio::imprime(db, out, "Cheques gravados (banco, agência, conta, cheque, agência cadastrada, CMC-7, valor)",
                       QByteArray(R"(SELECT R.CODIGO_BANCO, R.CODIGO_AGENCIA, R.NUMERO_CONTA, R.NUMERO_CHEQUE, NVL(R.SEQUENCIAL_AGENCIA, '-'),
                                            NVL(R.CODIGO_BARRA, '-'), printf('%.2f', R.VALOR)
                                       FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" R JOIN "KORVA_FIN.TRANSACAO_TIPO_BAIXA" B
                                         ON B.ID_TRANSACAO_TIPO_BAIXA = R.ID_TRANSACAO_TIPO_BAIXA
                                      WHERE B.ID_TRANSACAO_LIQUIDACAO = )" + id + " AND B.CODIGO_TIPO_BAIXA = 9414 ORDER BY R.ID_TRANSACAO_RECEBIMENTO")
                           .constData());
    // The list is found by its key 99 alone, with no reference to the transaction, so this shows
    // what it holds at this moment and has to run while the choice made in espalha still stands.
    DemoApoio::imprime(db, out, "Títulos a pagar compensados (lista 99)",
                       R"(SELECT P.SEQUENCIAL_TITULO_PAGAR, P.NUMERO_TITULO, printf('%.2f', P.VALOR)
                            FROM "KORVA.CLAUSULA_IN" C JOIN "KORVA_FIN.TITULO_PAGAR" P ON P.SEQUENCIAL_TITULO_PAGAR = C.NUMERO
                           WHERE C.CHAVE = 99)");
    out << "  O editor é fechado sem postar: a transação provisória é desfeita." << Qt::endl;
}

} // namespace

namespace DemoLiquidacaoTipos {

// Needs an editor already shown with its title chosen, with types 9413, 9414 and 9431 in its list.
// The panels are reported in the order "Banco", "Cheques", "TitulosPagar", each after its rows are
// in. painelPronto must hold a function, since calling an empty std::function throws.
void espalha(TF_Liquidacao_Titulo_Detalhe& editor, const Espalhamento& e, const std::function<void(const char*)>& painelPronto)
{
    // The desk's cheque reader is on while the cheques are read: the line is typed into "Código Barra".
    Query leitor(&DataBase());
    leitor.SQL.setText(QStringLiteral("SELECT UTILIZA_LEITOR_CHEQUE FROM KORVA.CONFIG_KORVA"));
    leitor.Open();
    // Kept as a variant, so that whatever the column held is put back in the same form.
    const QVariant antes = leitor.Fields(0).Value();
    leitor.Close();
    // CONFIG_KORVA is handled as a table of one row: neither the read nor this update has a WHERE.
    const auto poeLeitor = [](const QVariant& v) {
        Query q(&DataBase());
        q.SQL.setText(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = :v"));
        q.ParamByName(QStringLiteral("v")).setValue(v);
        q.ExecSQL();
    };
    poeLeitor(1);
    // Runs on every way out, including an exception from a dialog step. The catch inside is needed
    // because an exception leaving a destructor while another is in flight would end the program.
    // It is created only after the switch succeeded, when there is something to undo.
    const auto volta = qScopeGuard([&] {
        try {
            poeLeitor(antes);
        } catch (...) {
            // The configuration keeps the reader on; the next step that needs it off sets it.
        }
    });

    valorTipo(editor, 9413, e.banco);
    painelPronto("Banco");

    // The cheque type: leaving its value asks for the first cheque, read from its CMC-7 line typed
    // into "Código Barra" (no reader on this desk: the button frees the field).
    vaiPara(editor, 9414);
    // Unlike valorTipo, this leaves the row in edit without a Post: GridTiposBaixaColExit, called
    // below, is to find a value just typed. The 400 is fixed, so e.primeiro must stay under it for
    // the second cheque to have a remainder; 250 leaves 150.
    editor.Q_Transacao_Tipo_Baixa->Edit();
    editor.Q_Transacao_Tipo_Baixa->FieldByName(QStringLiteral("VALOR")).setAsFloat(400);
    // Registered before the exit handler that opens the dialog. The second cheque's callback
    // accepts the same class, so it is registered only after this dialog is done.
    DemoApoio::quandoModal([e](QWidget* w) {
        auto& d = *static_cast<TF_Liquidacao_Titulo_Detalhe_Cheque*>(w);
        Query& c = *d.MainTable;
        // The order counts: the button frees the field, the line goes in, and only then does the
        // exit handler have something to read. Value and bearer are filled in afterwards.
        d.b_codigoBarraClick();
        c.FieldByName(QStringLiteral("CODIGO_BARRA")).setAsString(e.cmc7);
        d.dbCodigoBarraExit();
        c.FieldByName(QStringLiteral("VALOR")).setAsFloat(e.primeiro);
        c.FieldByName(QStringLiteral("PORTADOR")).setAsString(QStringLiteral("Churrascaria Pampa Grill"));
        d.B_Grava->Click();
    }, [](QWidget* w) { return qobject_cast<TF_Liquidacao_Titulo_Detalhe_Cheque*>(w) != nullptr; });
    editor.GridTiposBaixaColExit();
    // The second one typed by hand; it proposes what is still open of the type.
    DemoApoio::quandoModal([e](QWidget* w) {
        auto& d = *static_cast<TF_Liquidacao_Titulo_Detalhe_Cheque*>(w);
        Query& c = *d.MainTable;
        // Setting the field does not trigger its exit, so dbBancoExit is called by hand once the
        // code is there. VALOR is left alone on purpose: with 250 on the first cheque, the
        // proposal is 400 - 250 = 150.
        c.FieldByName(QStringLiteral("CODIGO_BANCO")).setAsInteger(237);
        d.dbBancoExit();
        c.FieldByName(QStringLiteral("CODIGO_AGENCIA")).setAsString(QStringLiteral("3120"));
        c.FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(QStringLiteral("77812"));
        c.FieldByName(QStringLiteral("NUMERO_CHEQUE")).setAsString(e.segundo);
        c.FieldByName(QStringLiteral("PORTADOR")).setAsString(QStringLiteral("Churrascaria Pampa Grill"));
        d.B_Grava->Click();
    }, [](QWidget* w) { return qobject_cast<TF_Liquidacao_Titulo_Detalhe_Cheque*>(w) != nullptr; });
    editor.b_adicionaChequeClick();
    painelPronto("Cheques");

    // The offset: the client's open payables, chosen in the payables dialog.
    vaiPara(editor, 9431);
    // Takes every payable the dialog lists, so the amount offset follows the data: with only
    // DEV-9438 listed it is 300. A further open payable of this client would raise it and upset
    // the sum of 1.000.
    DemoApoio::quandoModal([](QWidget* w) {
        auto& d = *static_cast<TF_AdicionarTituloPagar*>(w);
        d.b_selecionaTodosClick();
        d.B_OKClick();
    }, [](QWidget* w) { return qobject_cast<TF_AdicionarTituloPagar*>(w) != nullptr; });
    editor.b_adicionaPagarClick();
    painelPronto("TitulosPagar");
}

// Gives type 9413 a default account and history, so that type must exist beforehand. The inserts
// go from the referred to the referring: movement species, history, account, then the default.
// Bank 341 is inserted only if absent, because kSemeia may have entered it already under another
// name.
void semeia(sqlite3* db)
{
    // Type 9453 stands for the whole script: once it is there, nothing below is inserted again.
    Statement st(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TIPO_BAIXA" WHERE CODIGO_TIPO_BAIXA = 9453)"));
    if (st.step())
        return;
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME)
                         SELECT 341, 'Banco Itaú' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = 341);
                       INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (341, 9452, 'Uberlândia Centro');
                       INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO)
                         VALUES (9450, 'Depósito de clientes', 'C');
                       INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
                           GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE)
                         VALUES (9451, 'Recebimento de títulos', 9450, 0, 0);
                       INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO,
                           CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE)
                         VALUES (9452, 1, 341, 9452, '94520', 'Movimento Pampa', 'S', 1);
                       INSERT INTO "KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT" (CODIGO_TIPO_BAIXA, CODIGO_EMPRESA,
                           SEQUENCIAL_CONTA_CORRENTE, CODIGO_HISTORICO_BANCARIO, PERMITE_ALTERAR_CONTA, PERMITE_ALTERAR_HISTORICO)
                         VALUES (9413, 1, 9452, 9451, 1, 0);
                       INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, RECEBIMENTO_GRAOS)
                         VALUES (9453, 'Entrega de grãos', 'D', 1, 1), (9454, 'Comprovante de retenção', 'R', 1, 0),
                                (9455, 'Cancelamento', 'N', 1, 0);
                       INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA)
                         VALUES (9456, 'Armazéns Gerais Triângulo Ltda', 'J');
                       INSERT INTO "KORVA_MAT.ARMAZEM" (ID_ARMAZEM, NOME, CIDADE, CAPACIDADE_ARMAZENAMENTO, UNIDADE_MEDIDA,
                           CODIGO_FORNECEDOR)
                         VALUES (9457, 'Armazém Araguari', 'Araguari', 12500, 'TON', 9456);)");
}

// The other demo's seeding is called each time, as it can be repeated and kSemeia relies on its
// client 9412, ledger item 9851 and parameter rows.
void semeiaItens(sqlite3* db)
{
    DemoLiquidacaoEditor::semeia(db);
    // Title 9437 shows whether kSemeia has run; its plain inserts must not run twice.
    Statement feito(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9437)"));
    if (!feito.step())
        execDemoSql(db, kSemeia);
}

bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Tipos de baixa de uma liquidação:" << Qt::endl;
    // Without the data there is nothing to spread or draw, so a seeding error ends the step at
    // once, unlike a failure in roteiro.
    try {
        semeiaItens(db);
        semeia(db);
    } catch (const std::exception& e) {
        out << "Erro nos tipos de baixa da liquidação: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    bool ok = DemoApoio::comJanelas(db, out, {.erro = "Erro nos tipos de baixa da liquidação: ", .empresa = 1},
                                    [&](ScriptedDialogs& d) { roteiro(db, d, pasta, out); });
    // The call stands left of && so that the dialogs are drawn even when the script before failed;
    // with ok first, a false would skip them. The result is true only if both parts succeeded.
    ok = DemoApoio::desenhaJanelas(library, pasta,
                                   {"TF_Liquidacao_Titulo_Detalhe_Cheque", "TF_Liquidacao_Titulo_Detalhe_Conversao",
                                    "TF_AdicionarTituloPagar"},
                                   out, "  ")
         && ok;
    return ok;
}

} // namespace DemoLiquidacaoTipos
