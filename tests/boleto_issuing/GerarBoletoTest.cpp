// Boleto generation from receivable titles: what is stored and opened, the failures in their two
// forms, the caller's transaction, and the stored PDF read back as text and as a bar code.
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include "boleto/TkqTitulo.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "tests/support/RawSql.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Runs the boleto engine over titles written to the test database and judges it by the rows left
// behind, the shell requests, the recorded e-mail calls and the dialogs. A test adds titles, lists
// their numbers under key 10 and calls the helper below; generation from invoicing goes through
// invoice keys under key 9 instead. A fresh engine is made for a run, but the shell and the
// dialogs belong to the fixture and keep what earlier runs of the same test left, so loops clear
// them or count from a starting point. A failure arrives as an exception or as a dialog followed
// by SilentAbort, and the dialog form needs its answer queued before the run.
class GerarBoleto : public GeracaoBoletoTest
{
protected:
    // The default base date is ten days after the due date that addTitulo gives. With option 0 the
    // stored value is still 1,500.00; it takes option 2 to bring the value up to the base date.
    bool gera(MotorBoleto& m, const QString& operacao = u"V"_s, bool regerar = false, int opcao = 0,
              const QDate& base = QDate(2025, 4, 20))
    {
        // The last argument is SomenteLinhaDigitavel. A test that needs it true, or needs an
        // origin other than "M", has to call the engine directly. The text "teste" is read back as
        // the row's justification.
        return m.GerarBoleto(u"M"_s, operacao, opcao, base, u"teste"_s, regerar, true, false);
    }
    // Counts the whole table, so boletos put there by armazena are included along with those the
    // engine stored.
    int boletos() { return rowCount(u"korva_fin.titulo_receber_boleto"_s); }
};

TEST_F(GerarBoleto, StoresEachTitlesBoletoAndTypableLineAndOpensTheMergedBatch)
{
    addTitulo(1);
    addTitulo(2);
    lista({1, 2});
    MotorBoleto m;
    // With Imprimir at 0 the finished batch is opened. Tests that leave the engine's default get a
    // print request instead.
    m.Imprimir = 0;
    EXPECT_TRUE(gera(m));
    // Ordering by title makes linhas[0] title 1 and linhas[1] title 2, which the comparisons by
    // index rely on.
    const auto linhas = rows(u"select b.sequencial_titulo_receber, b.origem, b.valor_boleto, b.justificativa, "
                             "t.numero_titulo_banco, length(t.linha_digitavel_boleto), b.usuario_criacao "
                             "from korva_fin.titulo_receber_boleto b join korva_fin.titulo_receber t "
                             "on t.sequencial_titulo_receber = b.sequencial_titulo_receber "
                             "order by b.sequencial_titulo_receber"_s);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].mid(0, 4), (QVariantList{1, u"M"_s, 1500.0, u"teste"_s}));
    // The account's range starts at 1 and both titles came without an our-number, so they take 1
    // and 2 in turn.
    EXPECT_EQ(linhas[0][4].toString(), u"1"_s);
    EXPECT_EQ(linhas[1][4].toString(), u"2"_s);
    // 47 is the digit count of a boleto's typable line, stored without the dots and spaces used in
    // print.
    EXPECT_EQ(linhas[0][5].toInt(), 47);
    // Two titles give a single request, because the boletos are joined into one file before the
    // shell is called.
    ASSERT_EQ(shell.pedidos.size(), 1u);
    EXPECT_EQ(shell.pedidos[0].verbo, u"open"_s);
    EXPECT_EQ(QFileInfo(shell.pedidos[0].arquivo).fileName(), u"Merge.pdf"_s);
    EXPECT_TRUE(shell.pedidos[0].conteudo.startsWith("%PDF"));
    // The e-mail step is called per title, not per batch, hence two calls against one shell
    // request.
    EXPECT_EQ(m.emails.size(), 2u);
}

// Itaú takes eight digits of our-number: a title holding twelve would print and bar-code its last
// eight, the same as another title's. Its boleto is refused with the model's message and nothing
// of it is stored; the title before it keeps its boleto.
TEST_F(GerarBoleto, RefusesAnOurNumberWiderThanTheBanksField)
{
    addTitulo(1);
    // The number is already on the title, so the engine has to judge it as it stands instead of
    // drawing the next one from the account.
    addTitulo(2, u"numero_titulo_banco = '123456789012'"_s);
    lista({1, 2});
    MotorBoleto m;
    // Makes the refusal reach the test as a KorvaError whose text can be compared; otherwise it
    // would be shown in a dialog and end in SilentAbort.
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        gera(m);
        ADD_FAILURE() << "sem recusa";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"O nosso número 123456789012 tem 12 dígitos, mais do que os 8 que o banco 341 aceita."_s);
    }
    // Title 1 was stored before title 2 was refused, and the exception does not undo it: what a
    // run has finished for one title survives the failure of the next.
    EXPECT_EQ(rows(u"select sequencial_titulo_receber from korva_fin.titulo_receber_boleto"_s), QList<QVariantList>({{1}}));
    EXPECT_TRUE(scalar(u"select linha_digitavel_boleto from korva_fin.titulo_receber where sequencial_titulo_receber = 2"_s)
                    .isNull());
}

TEST_F(GerarBoleto, AStoredBoletoIsReusedOrSentAgainButNotRegenerated)
{
    addTitulo(1);
    lista({1});
    // The text inside this PDF is the marker that later tells the stored boleto from a newly made
    // one.
    armazena(1, u"Tit1-guardado.pdf"_s, pdfCom(u"boleto guardado"_s), 1);
    for (const QString& operacao : {u"V"_s, u"N"_s}) {
        SCOPED_TRACE(operacao.toStdString());
        // The shell outlives the engine of the previous operation, so without this the second pass
        // would find two requests.
        shell.pedidos.clear();
        MotorBoleto m;
        EXPECT_TRUE(gera(m, operacao));
        EXPECT_EQ(boletos(), 1);
        // Generating would have given the title an our-number. Null here proves that nothing was
        // generated, which the row count alone would not show if a row had been replaced.
        EXPECT_TRUE(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber"_s).isNull());
        ASSERT_EQ(shell.pedidos.size(), 1u);
        EXPECT_EQ(shell.pedidos[0].verbo, u"print"_s);
        // The text is looked for in the file handed to the shell, after the batch was put
        // together, so the stored content must have come through that step intact.
        EXPECT_TRUE(textoPdf(shell.pedidos[0].conteudo).contains(u"boleto guardado"_s));
        // "N" e-mails the stored boleto again (without a path: the newest stored one is attached).
        ASSERT_EQ(m.emails.size(), operacao == u"N" ? 1u : 0u);
        if (operacao == u"N") {
            EXPECT_TRUE(m.emails[0].caminho.isEmpty());
        }
    }
}

TEST_F(GerarBoleto, ASupplierAuthorisedTitleSkipsTheBankChecksAndStopsRegenerationForTheRun)
{
    // The first title has neither bank nor account, the second is regenerable but comes after it.
    addTitulo(1, u"supplier_codigo_autorizacao = 'AUT-77', codigo_banco = null"_s);
    // This title has its bank and could be regenerated; only its place after the authorised one
    // keeps it from being so.
    addTitulo(2);
    lista({1, 2});
    armazena(1, u"Tit1.pdf"_s, pdfCom(u"um"_s), 2);
    armazena(2, u"Tit2.pdf"_s, pdfCom(u"dois"_s), 2);
    MotorBoleto m;
    // Asks for regeneration. Title 1 switches that off, and it is still off when title 2 is
    // reached, so both keep their stored boletos.
    EXPECT_TRUE(gera(m, u"V"_s, /*regerar*/ true));
    EXPECT_EQ(boletos(), 2);
    // A title generated again would have received an our-number, since neither starts with one.
    // This is the check that regeneration did not happen.
    EXPECT_EQ(rowCount(u"korva_fin.titulo_receber where numero_titulo_banco is not null"_s), 0);
}

TEST_F(GerarBoleto, ATitleNotApprovedStopsTheRunKeepingWhatWasStored)
{
    addTitulo(1);
    addTitulo(2, u"situacao_aprovacao = 'N'"_s);
    addTitulo(3);
    lista({1, 2, 3});
    // The failure is shown as a dialog in this form, so its answer must be waiting before the
    // engine runs.
    dialogs.queue(DialogButton::Ok);
    MotorBoleto m;
    EXPECT_THROW(gera(m), SilentAbort);
    // Title 1 keeps its row, title 2 is refused and title 3 is not reached, although nothing is
    // wrong with it.
    EXPECT_EQ(rows(u"select sequencial_titulo_receber from korva_fin.titulo_receber_boleto"_s),
              (QList<QVariantList>{{1}}));
    // The batch goes to the shell after the titles have been worked through, so a run cut short
    // opens nothing, not even the boleto already stored.
    EXPECT_TRUE(shell.pedidos.empty());
    // SomenteLinhaDigitavel lets it through.
    MotorBoleto outro;
    EXPECT_TRUE(outro.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), {}, false, false, true));
    // One row from the first run plus new ones for titles 2 and 3. Title 1 is reused because
    // regerar is false; a second row for it would make four.
    EXPECT_EQ(boletos(), 3);
}

TEST_F(GerarBoleto, UpdatedValueOptionDuesEveryBoletoOnTheBaseDate)
{
    addTitulo(1);
    // Only the original due date is moved; the current one stays at 10/04/2025. This tells apart
    // the two dates from which lateness could be counted.
    addTitulo(2, u"data_vencimento_original = to_date('01/04/2025', 'dd/mm/yyyy')"_s);
    lista({1, 2});
    MotorBoleto m;
    EXPECT_TRUE(gera(m, u"V"_s, false, 2, QDate(2025, 4, 30)));
    // Read after the run, so it speaks for the boleto the engine handled last. The amounts below
    // cover both titles.
    EXPECT_EQ(m.kqBoleto->DataVencimento.date(), QDate(2025, 4, 30));
    // Twenty days late: 1,500.00 + 2 % + 20 × 0.50.
    EXPECT_EQ(rows(u"select valor_boleto from korva_fin.titulo_receber_boleto order by 1"_s),
              (QList<QVariantList>{{1540.0}, {1540.0}}));
}

TEST_F(GerarBoleto, ACreditBureauItemReceivesTheBoletoInsteadOfAStoredRow)
{
    addTitulo(1);
    lista({1});
    exec(u"insert into korva_fin.serasa_pefin_item (id_serasa_pefin_item, indicador_tipo_comunicado) values (5, 'B')"_s);
    MotorBoleto m;
    // This id is what diverts the result: the PDF and the typable line go to item 5, and both the
    // boleto table and the title stay untouched.
    m.ID_SERASA_PEFIN_ITEM = 5;
    m.Imprimir = 0;
    EXPECT_TRUE(gera(m, u"N"_s, true));
    EXPECT_EQ(boletos(), 0);
    EXPECT_TRUE(scalar(u"select linha_digitavel_boleto from korva_fin.titulo_receber"_s).isNull());
    const auto item = rows(u"select length(boleto_impresso), nome_arquivo, length(linha_digitavel), local_pagamento "
                           "from korva_fin.serasa_pefin_item"_s);
    // A rough lower bound in bytes, enough to tell a real PDF from an empty or token value without
    // fixing its exact size.
    EXPECT_GT(item[0][0].toInt(), 1000);
    EXPECT_TRUE(item[0][1].toString().startsWith(u"Tit1"_s));
    EXPECT_EQ(item[0][2].toInt(), 47);
    EXPECT_EQ(item[0][3].toString(), u"ATE O VENCIMENTO PAGUE EM QUALQUER BANCO"_s);
}

TEST_F(GerarBoleto, TheOutsideComponentEndsTheRunAtItsTitle)
{
    // Species 5 differs from the fixture's by utiliza_cobrebemx = 1, which sends title 2 to the
    // outside component.
    exec(u"insert into korva_fin.especie_cobranca (id_especie_cobranca, tipo, id_carteira, utiliza_cobrebemx) "
         "values (5, 'CO', 1, 1)"_s);
    addTitulo(1);
    addTitulo(2, u"id_especie_cobranca = 5"_s);
    addTitulo(3);
    lista({1, 2, 3});
    dialogs.queue(DialogButton::Ok);
    MotorBoleto m;
    EXPECT_THROW(gera(m), SilentAbort);
    // Title 1 precedes the one that needs the component, so it is generated normally and its row
    // remains.
    EXPECT_EQ(rows(u"select sequencial_titulo_receber from korva_fin.titulo_receber_boleto"_s),
              (QList<QVariantList>{{1}}));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{u"O componente de boletos de terceiros não está instalado neste computador."_s});
    // The missing our-number on title 3 shows that the run ended at title 2 and did not merely
    // skip it.
    EXPECT_TRUE(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber where sequencial_titulo_receber = 3"_s)
                    .isNull());
}

// Each failure raised as an exception with the message (a batch records it), or shown as an error
// and ended by a silent stop.
TEST_F(GerarBoleto, FailuresInTheFormTheCallerChose)
{
    // A case holds what it breaks and the message expected. The loop restores the tables first, so
    // a case need not undo the one before it.
    struct Caso
    {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
    };
    const Caso casos[] = {
        {"nenhum título", [] {}, u"Não há boletos a serem impressos!"_s},
        {"sem banco",
         [this] {
             // The message quotes the invoice number 4711 and not its key 900, so the invoice row
             // has to exist for the text to come out right.
             exec(u"insert into korva_mat.nota_saida (sequencial_nota_saida, nota_saida) values (900, 4711)"_s);
             addTitulo(1, u"codigo_banco = null, sequencial_nota_saida = 900"_s);
         },
         u"O título referente a nota 4711 não esta relacionado a nenhum banco!"_s},
        {"sem conta",
         [this] {
             // Takes away the bank's default account. The failure needs both this and a title
             // without an account of its own.
             exec(u"update korva_fin.banco set sequencial_conta_corrente = null"_s);
             addTitulo(1);
         },
         u"Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"_s},
        {"não aprovado", [this] { addTitulo(1, u"situacao_aprovacao = 'R'"_s); },
         u"Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"_s},
    };
    // Runs the whole table in both forms, so the same text is required of the exception and of the
    // dialog.
    for (const bool pelaTela : {true, false}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (pelaTela ? " (exceção)" : " (diálogo)"));
            // The reset must come before prepara, which may itself change the bank row restored
            // here. Titles go before the invoices they point to.
            exec(u"delete from korva_fin.titulo_receber"_s);
            exec(u"delete from korva_mat.nota_saida"_s);
            exec(u"update korva_fin.banco set sequencial_conta_corrente = 10"_s);
            c.prepara();
            // In the first case number 1 is listed but no such title exists, so the run fails
            // because it finds no title, not because the list is empty.
            lista({1});
            MotorBoleto m;
            m.ImpressaoBoletoPelaTelaTituloReceber = pelaTela;
            // Shown dialogs pile up over the loop, so the checks compare against this count and
            // not against zero.
            const int vistos = static_cast<int>(dialogs.shown().size());
            if (pelaTela) {
                try {
                    gera(m);
                    ADD_FAILURE() << "sem falha";
                } catch (const KorvaError& e) {
                    EXPECT_EQ(e.message(), c.mensagem);
                }
                // In the exception form nothing may appear on screen, as an unattended batch has
                // nobody to answer.
                EXPECT_EQ(dialogs.shown().size(), vistos);
            } else {
                // Queued in this branch only: an answer left over from the exception form would
                // still be waiting for a later case.
                dialogs.queue(DialogButton::Ok);
                EXPECT_THROW(gera(m), SilentAbort);
                ASSERT_EQ(dialogs.shown().size(), vistos + 1);
                EXPECT_EQ(dialogs.shown().last().kind, DialogKind::Error);
                EXPECT_EQ(dialogs.shown().last().text, c.mensagem);
            }
            EXPECT_EQ(boletos(), 0);
        }
    }
}

TEST_F(GerarBoleto, ACallersTransactionStaysOpenAndHoldsTheNumberAndTheStoredBoleto)
{
    addTitulo(1);
    lista({1});
    // The caller opens the transaction before the engine starts, so the engine has to work inside
    // it and leave its end to the caller.
    db.StartTransaction();
    MotorBoleto m;
    EXPECT_TRUE(gera(m));
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(boletos(), 1);
    // Undoes everything at once. Had the engine committed the number or the row on its own, one of
    // the checks below would still find it.
    db.Rollback();
    EXPECT_EQ(boletos(), 0);
    EXPECT_TRUE(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber"_s).isNull());
    // The account's counter returns to 0 along with the title's number, so number 1 is free to be
    // given again.
    EXPECT_EQ(scalar(u"select numero_boleto from korva_fin.conta_corrente"_s).toInt(), 0);
}

TEST_F(GerarBoleto, AFailedStoreWritesNeitherTheRowNorTheTypableLine)
{
    addTitulo(1);
    lista({1});
    // The title's typable line is written after the stored row: make that write fail.
    rowsOf(handle, u"create trigger recusa_linha before update of linha_digitavel_boleto on \"KORVA_FIN.TITULO_RECEBER\" "
                   "begin select raise(abort, 'linha recusada'); end"_s);
    MotorBoleto m;
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    // The error comes from the database trigger, so any standard exception is accepted and its
    // text is not compared.
    EXPECT_THROW(gera(m), std::exception);
    // The row had already been inserted when the trigger fired, so its absence shows that the two
    // writes share one transaction and were rolled back together.
    EXPECT_EQ(boletos(), 0);
    EXPECT_FALSE(db.InTransaction());
    // The our-number was committed on its own before.
    EXPECT_EQ(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber"_s).toString(), u"1"_s);
}

// The e-mail and listed flags belong to each title, the batch print to the run: the last title that
// sets it decides.
TEST_F(GerarBoleto, WhichBoletosReachTheBatchPrint)
{
    // Both titles hang on one invoice, so the invoicing case can reach them through key 900 while
    // the other cases list the titles themselves.
    exec(u"insert into korva_mat.nota_saida (sequencial_nota_saida, nota_saida) values (900, 4711)"_s);
    addTitulo(1, u"sequencial_nota_saida = 900"_s);
    addTitulo(2, u"sequencial_nota_saida = 900"_s);
    struct Caso
    {
        const char* nome;
        int apenasSeNaoExistir;
        QString origem;
        int guardado;      // the title with a stored boleto before the run
        bool naoEmite;     // the species issues no boleto from invoicing
        bool imprime;      // the batch reaches the shell
        bool comGuardado;  // the stored boleto is in the batch
    };
    // Title 2 is the last of the run and decides. With a stored boleto on title 1, the "only if
    // none exists" option prints, because title 2 is new, and leaves the stored one out. With it
    // on title 2, nothing is printed even though title 1 received a new boleto.
    const Caso casos[] = {
        {"todos", 0, u"M"_s, 1, false, true, true},
        {"só os novos: o último é novo", 1, u"M"_s, 1, false, true, false},
        {"só os novos: o último já tinha boleto", 1, u"M"_s, 2, false, false, false},
        {"faturamento sem emissão de boleto", 0, u"A"_s, 1, true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        shell.pedidos.clear();
        // Boletos made by the previous case would count as stored ones here, so the table is
        // emptied before the single boleto this case wants is put in.
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        armazena(c.guardado, u"Tit%1.pdf"_s.arg(c.guardado), pdfCom(u"boleto guardado"_s), 1);
        exec(u"update korva_fin.especie_cobranca set nao_emite_boleto_faturamento = :n"_s, {{u"n"_s, c.naoEmite ? 1 : 0}});
        exec(u"delete from korva.clausula_in"_s);
        // Clears both key 9 and key 10, so a case finds just the list that matches its origin.
        if (c.origem == u"A")
            exec(u"insert into korva.clausula_in (chave, numero) values (9, 900)"_s);
        else
            lista({1, 2});
        MotorBoleto m;
        m.setEnviaBoletoApenasSeNaoExistir(c.apenasSeNaoExistir);
        m.GerarBoleto(c.origem, u"V"_s, 0, QDate(2025, 4, 1), {}, false, true, false);
        ASSERT_EQ(shell.pedidos.size(), c.imprime ? 1u : 0u);
        if (c.imprime) {
            EXPECT_EQ(textoPdf(shell.pedidos[0].conteudo).contains(u"boleto guardado"_s), c.comGuardado);
        }
        // When the species issues no boleto from invoicing, an e-mail call may still be made but
        // must carry enviar as false.
        for (const auto& email : m.emails) {
            EXPECT_EQ(email.enviar, !c.naoEmite);
        }
    }
}

TEST_F(GerarBoleto, FromInvoicingGenerationStoresOriginA)
{
    exec(u"insert into korva_mat.nota_saida (sequencial_nota_saida, nota_saida) values (900, 4711)"_s);
    addTitulo(1, u"sequencial_nota_saida = 900"_s);
    // Key 9 lists invoices, not titles: 900 is the invoice key, and the engine gets from there to
    // title 1.
    exec(u"insert into korva.clausula_in (chave, numero) values (9, 900)"_s);
    MotorBoleto m;
    // The origin is not passed here. The engine picks "A" on this route, and the stored row shows
    // it.
    EXPECT_TRUE(m.GerenciarGeracaoBoleto(opVisualizar, false, false));
    EXPECT_EQ(scalar(u"select origem from korva_fin.titulo_receber_boleto"_s).toString(), u"A"_s);
}

// A missing tool marks the test as failed but still returns, with an empty path. The caller has to
// stop by itself before running anything.
QString ferramenta(const char* nome)
{
    const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(nome));
    if (caminho.isEmpty())
        ADD_FAILURE() << nome << " não está instalado (scripts/install-deps.sh)";
    return caminho;
}

// Neither the exit code nor the error output is looked at. A program that does not start gives an
// empty string, and it is up to the caller's comparison to fail on it. The wait ends after 60
// seconds.
QString executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(GerarBoleto, TheStoredPdfShowsTheStoredTypableLineAndItsBarCodeDecodes)
{
    const QString pdftotext = ferramenta("pdftotext");
    const QString pdftoppm = ferramenta("pdftoppm");
    const QString zbarimg = ferramenta("zbarimg");
    // The three lookups come first, so all missing tools are reported in one go before the test
    // stops here.
    ASSERT_FALSE(pdftotext.isEmpty() || pdftoppm.isEmpty() || zbarimg.isEmpty());
    addTitulo(1);
    lista({1});
    MotorBoleto m;
    m.Faturamento = 1;
    ASSERT_TRUE(gera(m));
    const QString pdf = temp.filePath(u"lido.pdf"_s);
    {
        // The inner block closes the file, and so writes out its buffer, before other programs
        // read it.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(scalar(u"select boleto_impresso from korva_fin.titulo_receber_boleto"_s).toByteArray());
    }
    const QString linha = scalar(u"select linha_digitavel_boleto from korva_fin.titulo_receber"_s).toString();
    ASSERT_EQ(linha.size(), 47);
    // The printed form groups the 47 digits as 5.5, 5.6, 5.6, 1 and 14, that is 10 + 11 + 11 + 1 +
    // 14.
    const QString impressa = u"%1.%2 %3.%4 %5.%6 %7 %8"_s.arg(linha.mid(0, 5), linha.mid(5, 5), linha.mid(10, 5),
                                                              linha.mid(15, 6), linha.mid(21, 5), linha.mid(26, 6),
                                                              linha.mid(32, 1), linha.mid(33));
    // The layout option keeps the line's groups together on one text line, and the dash sends the
    // text to standard output, where executa reads it.
    EXPECT_TRUE(executa(pdftotext, {u"-layout"_s, pdf, u"-"_s}).contains(impressa)) << impressa.toStdString();
    // Draws page 1 alone, at 300 dots per inch so that the narrow bars stay distinct. The tool
    // adds the page number and the extension to the name, hence the wildcard in the next step.
    executa(pdftoppm, {u"-r"_s, u"300"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, temp.filePath(u"pagina"_s)});
    const QStringList paginas = QDir(temp.path()).entryList({u"pagina*.png"_s});
    ASSERT_EQ(paginas.size(), 1);
    // Raw output leaves out the symbol type in front of the digits, and trimming drops the line
    // break at the end.
    const QString lido = executa(zbarimg, {u"--quiet"_s, u"--raw"_s, temp.filePath(paginas.first())}).trimmed();
    // The bar code carries the line's fields in bar-code order: bank, currency, check digit, due factor
    // and value, then the free field.
    const QString codigo = linha.left(4) + linha.mid(32, 15) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10);
    // The pieces add up to 4 + 15 + 5 + 10 + 10 = 44 digits. The three left out, at positions 9,
    // 20 and 31 counted from zero, are the check digits of the line's first three fields, which
    // the bar code does not carry.
    EXPECT_EQ(lido, codigo);
}

} // namespace
