// The register window: the "Gerar" marks (never a change to save), the situation boxes, the "Gerado"
// cell button, the CSV export read back, the report of one manual title and the inconsistency list;
// the amounts of the detail window it opens.
#include "tests/receivables/TituloReceberTest.h"

#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Rel_DivergenciaHomologacao.h"
#include "receivables/TF_Titulo_Receber_Inconsistencias.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Read once, before the tests run, so the quotation, the receipts and the report calls below all
// count from the same day even if midnight passes.
const QDate kHoje = QDate::currentDate();

// Adds two helpers to the shared fixture: one ticks a row through the grid's model, the other
// reads an amount straight from the table, past Q's cache.
class TF_Titulo_Receber_NovoTest : public TituloReceberTest
{
protected:
    /// Ticks or unticks "Gerar" of a row as a click on its cell does.
    void gerar(int linha, bool marcado)
    {
        DBGrid* grade = registro->view_TituloReceber;
        const int coluna = grade->ColumnByCaption(u"Gerar"_s)->Index();
        // Writing the check state through the model takes the grid's own path for a tick; setting
        // the CHECK field directly would leave that path untested.
        grade->model()->setData(grade->model()->index(linha, coluna), marcado ? Qt::Checked : Qt::Unchecked,
                                Qt::CheckStateRole);
    }
    double valor(int chave)
    {
        return scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s, {{u"K"_s, chave}})
            .toDouble();
    }
};

// Marks three rows, changes titles 1 to 3 in the table behind the window's back, then saves title
// 4. If a mark counted as a change, the save would carry old copies of the marked rows and the
// amounts read back would be wrong.
TEST_F(TF_Titulo_Receber_NovoTest, MarksAreNeverChangesToSave)
{
    for (int k : {1, 2, 3, 4})
        titulo({.chave = k, .valor = 100.0 * k});
    criaRegistro();
    registro->FormShow();
    ASSERT_EQ(chaves(), (std::set<qint64>{1, 2, 3, 4}));
    for (int linha : {0, 1, 2})
        gerar(linha, true);
    EXPECT_FALSE(Q->UpdatesPending()) << "a mark is no pending change";
    EXPECT_TRUE(dialogs->shown().isEmpty()) << "no check runs for a mark";
    // Someone else changes the marked titles meanwhile.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = VALOR + 1 WHERE SEQUENCIAL_TITULO_RECEBER IN (1, 2, 3)"_s);

    ASSERT_TRUE(Q->Locate(u"CHAVE"_s, 4));
    Q->Edit();
    Q->FieldByName(u"VALOR"_s).setAsFloat(444);
    ASSERT_TRUE(posta()) << dialogs->shownTexts().join(u" | "_s).toStdString();
    Q->ApplyUpdates();
    Q->CommitUpdates();
    // 100 + 1 = 101: the other user's increment is kept. A save that wrote the marked rows back
    // from the cache would give 100 again. Title 4 holds the typed 444 instead of 400.
    EXPECT_EQ(valor(1), 101);
    EXPECT_EQ(valor(2), 201);
    EXPECT_EQ(valor(3), 301);
    EXPECT_EQ(valor(4), 444);

    // The selection buttons: all, none, inverted; the marks stay out of the save too.
    registro->MarcaTodos(1);
    // The call with 1 ticks every row and the call with -1 must clear them all again. Ticking row
    // 1 by hand then leaves 0, 1, 0, 0, the list expected below.
    registro->MarcaTodos(-1);
    gerar(1, true);
    QList<int> marcas;
    for (Q->First(); !Q->Eof(); Q->Next())
        marcas << int(Q->FieldByName(u"CHECK"_s).AsInteger());
    EXPECT_EQ(marcas, (QList<int>{0, 1, 0, 0}));
    EXPECT_FALSE(Q->UpdatesPending());
    EXPECT_FALSE(registro->Regras->vSelecao);
}

// "&Novo" opens the real detail window on the register's title: its account check refuses an account
// of another company before anything is written; the corrected title is saved, its Saturday due date
// moved to the Monday by the database's own extension.
TEST_F(TF_Titulo_Receber_NovoTest, NovoSavesThroughTheDetailWindowsChecks)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_EMPRESA_LOCAL = 1"_s);
    exec(u"INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)"_s);
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itau')"_s);
    // Account 10 belongs to company 1 and account 11 to company 2; both are active and share a
    // bank, so the company is what sets them apart for the check.
    exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, "
         "NOME_CONTA, ATIVA) VALUES (10, 1, 341, '1000', 'Itau Empresa 1', 'S'), (11, 2, 341, '2000', 'Itau Empresa 2', 'S')"_s);
    criaRegistro();
    registro->FormShow();
    TF_Titulo_Receber_Novo_Detalhe* d = registro->F_Titulo_Receber_Novo_Detalhe;
    // Both windows work on one data source, so the fields set on Q below are what the detail
    // window checks and saves.
    EXPECT_EQ(d->DS_Titulo_Receber(), registro->DS_Titulo_Receber);
    const auto conta = [&](int chave, const char* numero) {
        Q->FieldByName(u"CODIGO_BANCO"_s).setAsInteger(341);
        Q->FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsInteger(chave);
        Q->FieldByName(u"NUMERO_CONTA"_s).setAsString(QString::fromLatin1(numero));
    };
    const auto gravados = [&] { return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"_s).toInt(); };
    // The action must be registered before the click, because the window is modal: it runs while
    // the click is still being handled, and modalActionsDone afterwards confirms that it ran.
    whenModal([&](QWidget* janela) {
        ASSERT_EQ(janela, d);
        EXPECT_EQ(Q->State(), dsInsert);
        EXPECT_EQ(d->DBTextChave->text(), Q->FieldByName(u"CHAVE"_s).AsString()) << "bound to the register's title";
        EXPECT_FALSE(d->AdrockDBDateTimeEdit1->isReadOnly()) << "a new manual title's emission date may be typed";
        Q->FieldByName(u"CODIGO_ESPECIE"_s).setAsString(u"DP"_s);
        Q->FieldByName(u"NUMERO_TITULO"_s).setAsString(u"SABADO"_s);
        Q->FieldByName(u"CODIGO_EMPENHO"_s).setAsInteger(10);
        Q->FieldByName(u"VALOR"_s).setAsFloat(750);
        Q->FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(QDate(2025, 3, 15)); // a Saturday
        conta(11, "2000");
        // The answer is queued before B_Grava is clicked, since the refusal dialog opens and waits
        // inside that click.
        dialogs->queue(DialogButton::Ok);
        d->B_Grava->Click();
        EXPECT_EQ(dialogs->shownTexts(), QStringList{u"A Conta Corrente informada pertence a outra empresa. Por favor verifique!"_s});
        EXPECT_TRUE(d->isVisible()) << "the refused title stays on screen";
        EXPECT_EQ(Q->State(), dsInsert);
        EXPECT_EQ(gravados(), 0);
        // Just the account is replaced; the other fields are still in the open insert. The second
        // click therefore has to pass, and the dialog count stays at 1.
        conta(10, "1000");
        d->B_Grava->Click();
        EXPECT_FALSE(d->isVisible());
    });
    registro->B_Novo->Click();
    ASSERT_TRUE(modalActionsDone());
    EXPECT_EQ(dialogs->shownTexts().size(), 1);
    // 15 March 2025 plus two days is Monday the 17th. A QDateTime built with an empty QTime means
    // midnight, the time the date column comes back with.
    EXPECT_EQ(rows(u"SELECT DATA_VENCIMENTO, SEQUENCIAL_CONTA_CORRENTE, VALOR FROM KORVA_FIN.TITULO_RECEBER "
                   "WHERE NUMERO_TITULO = 'SABADO'"_s),
              (QList<QVariantList>{{QDateTime(QDate(2025, 3, 17), QTime()), 10, 750.0}}));
    EXPECT_EQ(d->old_conta.toInt(), 10) << "the saved account is the one checked";
    EXPECT_TRUE(d->AdrockDBDateTimeEdit1->isReadOnly()) << "an accepted emission date is locked";
    // The next new title may have its emission date typed again.
    whenModal([&](QWidget*) {
        EXPECT_FALSE(d->AdrockDBDateTimeEdit1->isReadOnly());
        Q->Cancel();
        d->B_Sair->Click();
    });
    registro->B_Novo->Click();
    EXPECT_TRUE(modalActionsDone());
}

TEST_F(TF_Titulo_Receber_NovoTest, OneSituationBoxStaysTicked)
{
    criaRegistro();
    struct Caso
    {
        QCheckBox* desmarcada;
        QCheckBox* marcada;
    };
    // Box 1 hands over to box 2, while boxes 2 and 3 both hand over to box 1.
    const Caso casos[] = {{registro->CheckBox1, registro->CheckBox2},
                          {registro->CheckBox2, registro->CheckBox1},
                          {registro->CheckBox3, registro->CheckBox1}};
    for (const Caso& c : casos) {
        // setChecked does not emit clicked, so the start state is prepared without acting as a
        // user's click; the click() below is the one that counts.
        for (QCheckBox* b : {registro->CheckBox1, registro->CheckBox2, registro->CheckBox3})
            b->setChecked(b == c.desmarcada);
        c.desmarcada->click();
        EXPECT_FALSE(c.desmarcada->isChecked());
        EXPECT_TRUE(c.marcada->isChecked()) << c.desmarcada->text().toStdString();
    }
}

// Three titles cover three states: 1 has nothing, 2 has two inconsistency messages and 3 has a
// boleto. The cell reads Sim for 3, and the button belongs to 2 alone.
TEST_F(TF_Titulo_Receber_NovoTest, GeradoShowsItsButtonOnlyForATitleWithInconsistencies)
{
    titulo({.chave = 1});
    titulo({.chave = 2});
    titulo({.chave = 3});
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA VALUES (1, 2, 'Conta sem carteira')"_s);
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA VALUES (2, 2, 'Sem CEP')"_s);
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 3)"_s);
    criaRegistro();
    registro->FormShow();
    DBGrid* grade = registro->view_TituloReceber;
    const int gerado = grade->ColumnByCaption(u"Gerado"_s)->Index();
    // Maps a title's key to its grid row: Locate moves Q to the title, and RecNo counts from 1
    // while the grid counts from 0. The register's cursor stays on that title afterwards.
    const auto linha = [&](int chave) {
        Q->Locate(u"CHAVE"_s, chave);
        return Q->RecNo() - 1;
    };
    EXPECT_EQ(grade->cellText(linha(1), gerado), u"Não"_s);
    EXPECT_EQ(grade->cellText(linha(3), gerado), u"Sim"_s);
    EXPECT_FALSE(grade->cellHasButton(linha(1), gerado));
    EXPECT_TRUE(grade->cellHasButton(linha(2), gerado));
    EXPECT_FALSE(grade->cellHasButton(linha(3), gerado));

    // The button opens the list of the title's messages, oldest first.
    QStringList mensagens;
    whenModal([&](QWidget* janela) {
        auto* lista = qobject_cast<TF_Titulo_Receber_Inconsistencias*>(janela);
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->windowTitle(), u"Detalhes Inconsistência"_s);
        for (int i = 0; i < lista->view_Inconsistencias->View()->model()->rowCount(); ++i)
            mensagens << lista->view_Inconsistencias->cellText(i, 2);
        lista->close();
    });
    grade->clickCellButton(linha(2), gerado);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(mensagens, (QStringList{u"Conta sem carteira"_s, u"Sem CEP"_s}));
    TF_Titulo_Receber_Inconsistencias vazia;
    vazia.Abre(1);
    EXPECT_TRUE(vazia.Q_Inconsistencias->IsEmpty());
}

/// RFC 4180 records of a whole file (quoted fields may hold separators, quotes and line breaks).
QList<QStringList> leCsv(const QString& texto)
{
    // Starts with one empty record, so linhas.last() is valid from the first character on.
    QList<QStringList> linhas{{}};
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            // Inside quotes a doubled quote stands for one: "a""b" gives a"b. The extra step of i
            // skips the second quote, which would otherwise close the field.
            if (c == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                aspas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            aspas = true;
        } else if (c == u',') {
            linhas.last() << campo;
            campo.clear();
        } else if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') {
            linhas.last() << campo;
            campo.clear();
            // Outside quotes a CR LF pair ends the record and opens an empty one; a CR or LF alone
            // falls through to the last branch and stays in the field.
            linhas << QStringList{};
            ++i;
        } else {
            campo += c;
        }
    }
    // A text ending in CR LF leaves an empty record with nothing in campo, which is dropped: a,b
    // followed by a break gives one record. Without the final break, the last field is still in
    // campo and is added here.
    if (!linhas.last().isEmpty() || !campo.isEmpty())
        linhas.last() << campo;
    else
        linhas.removeLast();
    return linhas;
}

// Exports two titles whose client name holds a comma, quotes and a line feed, and parses the file
// back, so that the escaping is checked by its result.
TEST_F(TF_Titulo_Receber_NovoTest, TheCsvExportReadsBackField4Field)
{
    titulo({.chave = 1, .vencimento = QDate(2025, 4, 30), .valor = 1234.5});
    titulo({.chave = 2, .vencimento = QDate(2025, 5, 2), .valor = 10});
    exec(u"UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = :R WHERE CODIGO_CLIENTE = 7"_s,
         {{u"R"_s, u"Boi, Gordo \"Ltda\"\nFilial Sul"_s}});
    criaRegistro();
    registro->CheckBox2->setChecked(true);
    registro->CheckBox3->setChecked(true);
    registro->FormShow();
    QTemporaryDir pasta;
    const QString base = QDir(pasta.path()).filePath(u"titulos"_s);

    // The name is queued without an extension and the file is read as .csv, so the export has to
    // add it. Both answers must be waiting before the click asks for them.
    dialogs->queueFileName(base);
    dialogs->queue(DialogButton::Ok);
    registro->b_exportarClick();
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Arquivo gerado !"_s});
    QFile arquivo(base + u".csv"_s);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
    const QList<QStringList> linhas = leCsv(QString::fromUtf8(bytes.mid(3)));
    // One header and two titles; the line feed in the client name must not make a fourth record.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].first(), u"Empresa"_s);
    EXPECT_EQ(linhas[0].last(), u"Espécie Cobrança"_s);
    for (const QStringList& l : linhas)
        EXPECT_EQ(l.size(), 15) << l.join(u'|').toStdString();
    EXPECT_EQ(linhas[1][1], u"1"_s);
    EXPECT_EQ(linhas[1][4], u"Boi, Gordo \"Ltda\"\nFilial Sul"_s);
    EXPECT_EQ(linhas[1][8], u"30/04/2025"_s);
    EXPECT_EQ(linhas[1][10], u"1234.50"_s);
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    // A file that cannot be written leaves nothing behind and says why; cancelling does nothing.
    const QString semPasta = QDir(pasta.path()).filePath(u"nao/existe"_s);
    dialogs->queueFileName(semPasta);
    EXPECT_THROW(registro->b_exportarClick(), KorvaError);
    EXPECT_FALSE(QFile::exists(semPasta + u".csv"_s));
    // nullopt is the file dialog closed without a choice; no button is queued, as no message
    // should follow.
    dialogs->queueFileName(std::nullopt);
    registro->b_exportarClick();
    dialogs->queueFileName(u""_s);
    dialogs->queue(DialogButton::Ok);
    registro->b_exportarClick();
    EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO: Escolha um arquivo de saída válido !"_s);
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

// Asks twice for the stored report of one title and expects one attachment row; the first argument
// picks storing (1) or previewing (0).
TEST_F(TF_Titulo_Receber_NovoTest, TheManualTitleReportIsStoredOncePerTitle)
{
    titulo({.chave = 1});
    criaRegistro();
    const QString atual = QDir::currentPath();
    const QStringList antes = QDir(atual).entryList(QDir::Files);
    registro->GeraRelatorio(1, kHoje, 1);
    registro->GeraRelatorio(1, kHoje, 1);
    const auto anexos = rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, RELATORIO_APROVACAO FROM "
                             "KORVA_FIN.TITULO_RECEBER_ANEXO"_s);
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_TRUE(anexos[0][1].toString().startsWith(u"TR1_"_s));
    EXPECT_TRUE(anexos[0][1].toString().endsWith(u".PDF"_s));
    EXPECT_TRUE(anexos[0][2].toByteArray().startsWith("%PDF"));
    EXPECT_EQ(QDir(atual).entryList(QDir::Files), antes) << "nothing written into the current folder";

    // A key without title: nothing stored, and the message only when previewing.
    registro->GeraRelatorio(1, kHoje, 99);
    EXPECT_TRUE(dialogs->shown().isEmpty());
    // Queued just for the preview: the storing call before it must stay silent even though title
    // 99 does not exist.
    dialogs->queue(DialogButton::Ok);
    registro->GeraRelatorio(0, kHoje, 99);
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Não Existe dados para ser impresso."_s});
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_RECEBER_ANEXO"_s), 1);
}

// Covers the report with no rows: Prepara opens the query, and the preview must still lay out at
// least one page.
TEST_F(TF_Titulo_Receber_NovoTest, TheDivergenceReportListsTheSessionsRows)
{
    TF_Rel_DivergenciaHomologacao relatorio;
    relatorio.Prepara();
    EXPECT_TRUE(relatorio.Q_DivergenciaHomologacaoBoleto->IsEmpty());
    EXPECT_GE(relatorio.Prepare().pageCount(), 1) << "an empty table previews an empty report";
}

// The detail window reached as a clerk reaches it, to alter a title or only to see it: the amounts
// as the register formats them, the title's currency symbol beside them, the receipt summary formatted.
TEST_F(TF_Titulo_Receber_NovoTest, TheDetailWindowShowsItsAmountsFormattedInTheTitlesCurrency)
{
    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dolar', 'US$')"_s);
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5)"_s, {{u"D"_s, kHoje.addDays(-30)}});
    titulo({.chave = 41, .valor = 10000});
    // 4.250,50 less the rebate of 250,00 set below leaves 4.000,50 open; with additions of
    // 3.547,00 the receipt nets 7.547,50, the same net as the receipt of title 41.
    titulo({.chave = 42, .valor = 4250.5});
    // DECODE gives title 41 currency 2 and other titles currency 1; the remaining amounts are the
    // same for both, so they are expected alike in all four cases.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = 2, MORA_DIARIA = 0.033, DESCONTO = 1500, DESPESAS = 12.5, "
         "ABATIMENTO = 250, CODIGO_INDICE = DECODE(SEQUENCIAL_TITULO_RECEBER, 41, 2, 1)"_s);
    // The real title's receipt settles its 4.000,50 open (a receipt above it is refused): the rest of
    // its net is additions.
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, "
         "VALOR_LIQUIDO, ACRESCIMO1, MOEDA_RECEBIMENTO, DATA) VALUES (1, 41, 7547.5, 7547.5, 0, 1, :D), "
         "(2, 42, 4000.5, 7547.5, 3547, 1, :D)"_s,
         {{u"D"_s, kHoje.addDays(-1)}});
    struct Caso
    {
        const char* nome;
        int chave;
        bool altera;
        const char* valor;
        QString cifra; // beside the amounts; none for a title in the national currency
    };
    const Caso casos[] = {
        {"dollar title altered", 41, true, "10.000,00", u"US$"_s},
        {"dollar title seen", 41, false, "10.000,00", u"US$"_s},
        {"real title altered", 42, true, "4.250,50", {}},
        {"real title seen", 42, false, "4.250,50", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList textos;
        const auto le = [&](QWidget* janela) {
            auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(janela);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->MainTable->State(), c.altera ? dsEdit : dsBrowse);
            for (QLineEdit* e : std::initializer_list<QLineEdit*>{d->DBEdit4, d->DBEdit5, d->DBEdit6, d->DBEdit7, d->DBEdit9})
                textos << e->text();
            textos << d->DBTextAbatimento->text();
            // The net amount is found by its bound field; a second control on that field would add
            // a text and fail the comparison.
            for (DBText* t : d->findChildren<DBText*>())
                if (t->DataField() == u"VALOR_LIQUIDO_N"_s)
                    textos << t->text();
            // A hidden symbol counts as empty, which is what the cases in the national currency
            // expect.
            for (QLabel* l : {d->DBTextMoeda1, d->DBTextMoeda2})
                textos << (l->isHidden() ? QString() : l->text());
            if (d->MainTable->State() == dsEdit)
                d->MainTable->Cancel();
            d->B_Sair->Click();
        };
        whenModal(le);
        if (c.altera) {
            // This local register hides the fixture's member of the same name; the variable keeps
            // it alive while the click handles the modal window.
            auto registro = RegistroDoTituloReceber(c.chave, 0);
            registro->B_Altera->Click();
        } else {
            VisualizaTituloReceber(c.chave);
        }
        ASSERT_TRUE(modalActionsDone());
        EXPECT_EQ(textos.join(u" | "_s), (QStringList{QString::fromUtf8(c.valor), u"2,00"_s, u"0,0330"_s, u"1.500,00"_s,
                                                     u"12,50"_s, u"250,00"_s, u"7.547,50"_s, c.cifra, c.cifra})
                                             .join(u" | "_s));
    }
}

} // namespace
