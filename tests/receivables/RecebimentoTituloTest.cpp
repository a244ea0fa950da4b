// The receipts window: the work row of each title, the criteria and their messages, the write-off
// type and the species check, the direct write-off and goods-return mode, and the session's work rows.
#include "tests/receivables/RecebimentoTituloTest.h"

#include "framework/routines/ClausulaIn.h"
#include "platform/db/Database.h"
#include "platform/ui/DBDateEdit.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"

namespace {

// What "&Baixar" puts in the work row of one title, read while the receipt detail dialog would open.
TEST_F(RecebimentoTituloTest, TheWorkRowOfEachTitle)
{
    struct Caso
    {
        const char* nome;
        Titulo t;
        QDate base;
        bool integral;
        QVariantList esperado; // bruto, líquido, acréscimo 1, acréscimo 2, desconto 1, desconto 2, contas 1..4
    };
    const QVariantList contas{101, 102, 103, 104};
    const auto linha = [&](double bruto, double liquido, double a1, double a2, double d1, double d2,
                           const QVariantList& c) { return QVariantList{bruto, liquido, a1, a2, d1, d2} + c; };
    const QVariantList contasDosValores{101, 102, QVariant(), QVariant()};
    const Caso casos[] = {
        // 10 days late, 2 % fine and 0,50 a day: the fine to addition 1, the interest to addition 2.
        {"vencido", {.chave = 1, .vencimento = kHoje.addDays(-10), .multa = 2, .mora = 0.5}, kHoje, false,
         linha(100, 107, 2, 5, 0, 0, contasDosValores)},
        // Due today: not overdue, nothing added.
        {"vence hoje", {.chave = 2, .vencimento = kHoje, .multa = 2, .mora = 0.5}, kHoje, false,
         linha(100, 100, 0, 0, 0, 0, {QVariant(), QVariant(), QVariant(), QVariant()})},
        // The discount on its last day, 10 % of the gross.
        {"desconto no dia", {.chave = 3, .desconto = 10, .dataDesconto = kHoje}, kHoje, false,
         linha(100, 90, 0, 0, 10, 0, {QVariant(), QVariant(), 103, QVariant()})},
        // 3 % of 333,33 is 9,9999: the amount columns hold cents, so the discount is 10,00.
        {"desconto em centavos", {.chave = 7, .valor = 333.33, .desconto = 3, .dataDesconto = kHoje}, kHoje, false,
         linha(333.33, 323.33, 0, 0, 10, 0, {QVariant(), QVariant(), 103, QVariant()})},
        // A day after the discount date: none.
        {"desconto vencido", {.chave = 4, .desconto = 10, .dataDesconto = kHoje.addDays(-1)}, kHoje, false,
         linha(100, 100, 0, 0, 0, 0, {QVariant(), QVariant(), QVariant(), QVariant()})},
        // The open value is already net of the abatement: it is not a discount again (it was, to
        // discount 2, and the row's net fell short of what it booked).
        {"abatimento", {.chave = 5, .abatimento = 30}, kHoje, false,
         linha(70, 70, 0, 0, 0, 0, {QVariant(), QVariant(), QVariant(), QVariant()})},
        // The net is the row's gross less its discount: it was the updated value (2 % of VALOR off),
        // beside a discount of 2 % of the gross and the abatement once more.
        {"abatimento e desconto", {.chave = 8, .valor = 2400, .desconto = 2, .dataDesconto = kHoje, .abatimento = 400},
         kHoje, false, linha(2000, 1960, 0, 0, 40, 0, {QVariant(), QVariant(), 103, QVariant()})},
        // An integral goods return: everything 0, no account.
        {"devolução integral", {.chave = 6, .vencimento = kHoje.addDays(-10), .multa = 2, .mora = 0.5}, kHoje, true,
         linha(0, 0, 0, 0, 0, 0, {QVariant(), QVariant(), QVariant(), QVariant()})},
    };
    for (const Caso& c : casos)
        titulo(c.t);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        janela->devolucao = c.integral;
        janela->devolucao_integral = c.integral;
        listaPorChave({c.t.chave});
        tipoBaixa(AVista);
        QVariantList lido;
        janela->DetalheBaixaDireta = [&] {
            Query& w = *janela->Q_Recebimento_Titulo;
            for (const char* campo : {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                                      "CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"})
                lido << w.FieldByName(QLatin1String(campo)).Value();
            return false;
        };
        janela->b_baixarClick();
        EXPECT_EQ(lido, c.esperado);
        // The account numbers were turned into codes in the table itself, the branch company's 311 (101)
        // and not company 3's (201).
        if (!c.integral && c.esperado[2].toDouble() > 0) {
            EXPECT_EQ(scalar(u"SELECT CONTA_ACRESCIMO1 FROM WORK_RECEBIMENTO"_s).toInt(), 101);
        }
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), 0) << "nothing confirmed, nothing received";
}

TEST_F(RecebimentoTituloTest, CriteriaListTheirTitlesAndSayWhatTheyMiss)
{
    titulo({.chave = 1, .vencimento = QDate(2026, 12, 20), .numero = u"NF-1"_s});
    titulo({.chave = 2, .vencimento = QDate(2027, 1, 20)});
    titulo({.chave = 3, .vencimento = QDate(2027, 1, 25), .cliente = 8});
    abre();

    // A key typed twice is listed once; the bar-code criterion finds by the bank's number.
    listaPorChave({1, 2, 1});
    EXPECT_EQ(listados(), (QList<qint64>{1, 2}));

    // Month 0 lists every month of the client; month 1 only January; client 0 searches nothing.
    listaPorCliente(7, 0);
    EXPECT_EQ(listados(), (QList<qint64>{1, 2}));
    listaPorCliente(7, 1);
    EXPECT_EQ(listados(), (QList<qint64>{2}));
    listaPorCliente(0, 0);
    EXPECT_FALSE(janela->Q_Titulo_Aberto->Active());

    // Codes are shown as typed, never with a thousands separator.
    janela->Edit2->setValue(9661);
    EXPECT_EQ(janela->Edit2->TextoExibido(), u"9661"_s);

    struct Caso
    {
        int criterio;
        QString texto;
        QString mensagem;
    };
    const Caso casos[] = {
        {0, u"99"_s, u"Título receber inexistente nesta empresa ou já liquidado !"_s},
        {1, u"NF-99"_s, u"Título receber inexistente nesta empresa ou já liquidado!"_s},
        {4, u"123"_s, u"Título receber inexistente nesta empresa!"_s},
    };
    for (const Caso& c : casos) {
        janela->ComboBox1->setCurrentIndex(c.criterio);
        janela->ComboBox1Change();
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(
            {
                if (c.criterio == 0) {
                    janela->Edit1->setValue(c.texto.toDouble());
                    janela->Edit1Exit();
                } else {
                    janela->Edit4->setText(c.texto);
                    janela->Edit4Exit();
                }
            },
            SilentAbort);
        EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
    }
    janela->ComboBox1->setCurrentIndex(4);
    janela->ComboBox1Change();
    janela->Edit4->setText(u"92"_s);
    janela->Edit4Exit();
    janela->ComboBox1->setCurrentIndex(1);
    janela->ComboBox1Change();
    janela->Edit4->setText(u" NF-1 "_s);
    janela->Edit4Exit();
    EXPECT_EQ(listados(), (QList<qint64>{1}));

    // A period that ends before it starts.
    janela->ComboBox1->setCurrentIndex(3);
    janela->ComboBox1Change();
    janela->DateEdit1->setDate(QDate(2027, 1, 1));
    janela->DateEdit2->setDate(QDate(2026, 12, 1));
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(janela->b_executaClick(), SilentAbort);
    EXPECT_EQ(dialogs->shown().last().text, u"Data Inicial não pode ser maior que Data Final !"_s);
    EXPECT_FALSE(janela->DateEdit1->Date().isValid());
    janela->DateEdit1->setDate(QDate(2027, 1, 1));
    janela->DateEdit2->setDate(QDate(2027, 1, 31));
    janela->b_executaClick();
    EXPECT_EQ(listados(), (QList<qint64>{2, 3}));
}

TEST_F(RecebimentoTituloTest, WriteOffTypesAndTheSpeciesCheckOfTheTitlesTheReceiptTakes)
{
    titulo({.chave = 1, .especieCobranca = 4, .numero = u"BOL-1"_s});
    titulo({.chave = 2});
    abre();
    listaPorCliente(7);

    // A type the user may not use is as good as unknown: no message, nothing to press.
    tipoBaixa(Proibido);
    EXPECT_FALSE(janela->b_baixar->isEnabled());
    tipoBaixa(99);
    EXPECT_FALSE(janela->b_baixar->isEnabled());
    // A type of another kind is said.
    dialogs->queue(DialogButton::Ok);
    tipoBaixa(Outro);
    EXPECT_EQ(dialogs->shown().last().text,
              u"Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
              "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."_s);
    EXPECT_FALSE(janela->b_baixar->isEnabled());
    // Code 0 on "&Baixar".
    janela->Edit3->setValue(0);
    dialogs->queue(DialogButton::Ok);
    janela->b_baixarClick();
    EXPECT_EQ(dialogs->shown().last().text, u"Tipo de baixa inválida !"_s);

    // The focused title, unmarked, is the one the bank receipt takes: it is checked (it escaped before).
    tipoBaixa(BancoRestrito);
    EXPECT_TRUE(janela->b_baixar->isEnabled());
    ASSERT_TRUE(vaiPara(1));
    bool abriu = false;
    janela->AbreBanco = [&] { abriu = true; };
    dialogs->queue(DialogButton::Ok);
    janela->b_baixarClick();
    EXPECT_EQ(dialogs->shown().last().text,
              u"O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): BOL-1!"_s);
    EXPECT_FALSE(abriu);
    EXPECT_EQ(rowCount(u"WORK_RECEBIMENTO"_s), 0);

    // Marked titles are checked too, the focused one with them; a permitted title alone passes.
    ASSERT_TRUE(vaiPara(1));
    janela->Marca();
    ASSERT_TRUE(vaiPara(2));
    dialogs->queue(DialogButton::Ok);
    janela->b_baixarClick();
    EXPECT_FALSE(abriu);
    listaPorCliente(7);
    ASSERT_TRUE(vaiPara(2));
    janela->b_baixarClick();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(rowCount(u"WORK_RECEBIMENTO"_s), 1);
}

// Mended: a title still in its approval flow was received like any other. Pending, awaiting approval
// and refused titles are refused by name on each road, and nothing is written; an
// approved title, or one outside the flow, is received.
TEST_F(RecebimentoTituloTest, TitlesNotApprovedAreNotReceived)
{
    struct Caso
    {
        const char* situacao;
        bool recebe;
    };
    const Caso casos[] = {{"P", false}, {"N", false}, {"R", false}, {"A", true}, {nullptr, true}};
    int chave = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao ? c.situacao : "null");
        ++chave;
        titulo({.chave = chave, .valor = 100, .numero = u"AP-%1"_s.arg(chave)});
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET MANUAL = 1, SITUACAO_APROVACAO = :S WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s,
             {{u"S"_s, c.situacao ? QVariant(QString::fromLatin1(c.situacao)) : QVariant()}, {u"K"_s, chave}});
        for (int tipo : {AVista, Banco}) {
            SCOPED_TRACE(tipo);
            if (!c.recebe)
                dialogs->queue(DialogButton::Ok);
            abre();
            listaPorChave({chave});
            tipoBaixa(tipo);
            ASSERT_TRUE(vaiPara(chave));
            bool abriu = false;
            janela->DetalheBaixaDireta = [&] {
                abriu = true;
                return false;
            };
            janela->AbreBanco = [&] { abriu = true; };
            janela->b_baixarClick();
            EXPECT_EQ(abriu, c.recebe);
            if (!c.recebe) {
                EXPECT_EQ(dialogs->shown().last().text,
                          u"O(s) título(s) AP-%1 não está(ão) aprovado(s) (pendente, aguardando aprovação ou reprovado) e "
                          "não pode(m) ser recebido(s)!"_s.arg(chave));
                EXPECT_EQ(rowCount(u"WORK_RECEBIMENTO"_s), 0);
            }
        }
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s) + rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 0);
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

TEST_F(RecebimentoTituloTest, ADirectWriteOffReceivesTheFocusedTitleThroughTheDetailDialog)
{
    titulo({.chave = 1, .vencimento = kHoje.addDays(-10), .multa = 2, .mora = 0.5});
    titulo({.chave = 2, .valor = 200});
    abre();
    listaPorCliente(7);
    tipoBaixa(AVista);

    // Title 1 whole: the dialog confirmed as proposed.
    ASSERT_TRUE(vaiPara(1));
    whenModal([](QWidget* w) {
        auto* d = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->AdrockDBDateTimeEdit1->isEnabled());
        d->B_Grava->Click();
    });
    janela->b_baixarClick();
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, "
                   "ACRESCIMO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 FROM KORVA_FIN.RECEBIMENTO_FATURA"_s),
              (QList<QVariantList>{{1, 1, 100.0, 107.0, 2.0, 5.0, 101, 102}}));
    EXPECT_EQ(scalar(u"SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"_s)
                  .toString(),
              u"10/12/2026"_s);
    EXPECT_EQ(listados(), (QList<qint64>{2})) << "gone from the list";

    // Title 2 in part: 80,00 of 200,00 leaves it open and listed.
    ASSERT_TRUE(vaiPara(2));
    whenModal([this](QWidget* w) {
        auto* d = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe*>(w);
        janela->Q_Recebimento_Titulo->FieldByName(u"VALOR_BRUTO"_s).setAsFloat(80);
        d->B_Grava->Click();
    });
    janela->b_baixarClick();
    EXPECT_EQ(scalar(u"SELECT VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 2"_s).toDouble(), 80.0);
    EXPECT_EQ(listados(), (QList<qint64>{2}));
    EXPECT_EQ(scalar(u"SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(2) FROM DUAL"_s).toDouble(), 120.0);
    EXPECT_TRUE(modalActionsDone());
}

// Decided: in goods-return mode "&Grava" posts the typed values to the cached work list; the direct
// write-off takes them, inside the goods-return flow's transaction, and nothing is committed.
TEST_F(RecebimentoTituloTest, GoodsReturnModeTakesTheTypedValuesAndCommitsNothing)
{
    titulo({.chave = 1, .valor = 500});
    abre();
    janela.reset();
    janela = std::make_unique<TF_Recebimento_Titulo>();
    // The goods-return flow's statement: the client's open titles, any local when 0.
    PreparaRecebimentoDevolucao(*janela, 7, u"Frigorífico Boi Gordo"_s, false,
                                u"SELECT V.*, 0 SELECIONADO, 0 VALOR_MULTA, 0 VALOR_MORA, V.VALOR_ABERTO VALOR_ATUALIZADO "
                                "FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO V WHERE V.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, "
                                "V.CODIGO_EMPRESA, :EMPRESA) AND V.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, "
                                "V.CODIGO_EMPRESA_LOCAL, :LOCAL) AND :DATA_BASE IS NOT NULL "_s);
    EXPECT_FALSE(janela->ComboBox1->isEnabled());
    janela->FormShow();
    EXPECT_EQ(listados(), (QList<qint64>{1})) << "the search ran as the window showed";
    db.StartTransaction();
    tipoBaixa(AVista);
    whenModal([this](QWidget* w) {
        janela->Q_Recebimento_Titulo->Edit();
        janela->Q_Recebimento_Titulo->FieldByName(u"VALOR_BRUTO"_s).setAsFloat(120);
        janela->Q_Recebimento_Titulo->FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(120);
        qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe*>(w)->B_Grava->Click();
    });
    janela->b_baixarClick();
    EXPECT_TRUE(db.InTransaction()) << "the flow's transaction goes on";
    EXPECT_EQ(scalar(u"SELECT VALOR_BRUTO FROM KORVA_FIN.RECEBIMENTO_FATURA"_s).toDouble(), 120.0);
    EXPECT_EQ(scalar(u"SELECT VALOR_BRUTO FROM WORK_RECEBIMENTO"_s).toDouble(), 500.0) << "the work table untouched";
    db.Rollback();
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), 0);
}

// The work rows are the session's: a second window neither drops them nor ends the first one's
// transaction (the table was dropped and created by each window before).
TEST_F(RecebimentoTituloTest, ASecondWindowLeavesTheFirstOnesWorkRowsAndTransaction)
{
    titulo({.chave = 1});
    abre();
    listaPorChave({1});
    tipoBaixa(Banco);
    janela->AbreBanco = [this] {
        db.StartTransaction();
        TF_Recebimento_Titulo segunda;
        EXPECT_TRUE(db.InTransaction());
        EXPECT_EQ(rowCount(u"WORK_RECEBIMENTO"_s), 1);
        db.Rollback();
    };
    janela->b_baixarClick();
    EXPECT_EQ(rowCount(u"WORK_RECEBIMENTO"_s), 1);
}

} // namespace
