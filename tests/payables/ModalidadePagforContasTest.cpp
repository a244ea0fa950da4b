// The Bradesco PAGFOR tab (launch forms, DOC/TED and DDA exits, another party's boleto) and the bills and
// taxes sheets of Bradesco CNAB 240 and Santander (bar code, typable-line blocks, due-date lock).
#include "tests/payables/ModalidadeJanelaFixture.h"
#include "tests/support/Capturas.h"

#include "framework/text/BarCode.h"
#include "framework/text/CheckDigits.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TabSheet.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

/// "8", segment, value type 6 (modulo 10), the general digit, amount, then positions 16-44.
QString contaDeLuz(QChar segmento, const QString& valor, QDate vencimento)
{
    // The tail holds positions 16 to 44, filled with an arbitrary "3". Index 0 is position 16,
    // hence the subtraction: the eight date digits start at position 24 (index 8) for segment 6
    // and at position 20 (index 4) for the others.
    QString resto(29, u'3');
    resto.replace((segmento == u'6' ? 24 : 20) - 16, 8, vencimento.toString(u"yyyyMMdd"_s));
    // Joins 43 digits, everything but the general digit: 3 + 11 + 29. The amount must therefore be
    // passed with exactly 11 digits, in cents, as "00000004590" for 45.90.
    const QString semDigito = u'8' + QString(segmento) + u'6' + valor + resto;
    // The modulo 10 digit is worked out over those 43 digits and slipped in as the fourth, which
    // completes the 44.
    return semDigito.left(3) + QString::number(DigitoModulo(semDigito, 10)) + semDigito.mid(3);
}

// Fixture for the modality window on title 11 with three paying banks. The tests call novo for a
// fresh row, drive the window's handlers directly and end each case with M->Cancel, so rows are
// never posted and a case does not see the previous one's values.
class ModalidadePagforContasTest : public ModalidadeJanelaFixture
{
protected:
    void SetUp() override
    {
        ModalidadeJanelaFixture::SetUp();
        // The banks and bar-code types are stored before abreModalidade opens the windows. Type 7
        // is flagged as bank 341's standard and type 8 is not, which the boleto test relies on.
        bancosPagFor({{33, "CNAB 240"}, {237, "PAGFOR"}, {341, "CNAB 240"}});
        exec(u"INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
             "VALUES (7, 341, 'Itaú padrão', 1), (8, 341, 'Itaú outro', 0)"_s);
        abreModalidade();
        // Read only after abreModalidade has placed Q on title 11. The bill tests measure the due
        // date in a bar code against this date.
        emissao = Q->FieldByName(u"DATA_EMISSAO"_s).AsDateTime().date();
    }

    /// A new row of the paying bank shown in the window.
    void novo(int banco, const QVariantMap& campos = {})
    {
        // Starts an insert that the caller has to cancel. The paying bank is set first, then the
        // extra columns, so that the row is complete when FormShow reads it.
        M->Insert();
        M->FieldByName(u"CODIGO_BANCO_MODALIDADE"_s).setAsInteger(banco);
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            M->FieldByName(it.key()).setValue(it.value());
        janela->MainTable = M;
        // The layout is set by hand to match the bank, 237 with PAGFOR and the others with CNAB
        // 240, and before FormShow, so the window is built for it.
        janela->leiaute_pagfor = banco == 237 ? u"PAGFOR"_s : u"CNAB 240"_s;
        janela->FormShow();
    }

    void escolhe(int posicao)
    {
        // In Qt, setCurrentIndex does not emit activated, which stands for a choice made by the
        // user. The signal is emitted by hand so that the window reacts as it would to a click.
        janela->DBComboBox1->setCurrentIndex(posicao);
        emit janela->DBComboBox1->activated(posicao);
    }

    // Hides the member of the same name in the base fixture and reads the column in the same way.
    // An empty column gives a null QVariant, whose toString is an empty string.
    QVariant valor(const char* c) { return M->FieldByName(QString::fromLatin1(c)).Value(); }
    // Writes straight to the current row, which must be in insert or edit, without going through
    // the control bound to the column.
    void poe(const char* c, const QVariant& v) { M->FieldByName(QString::fromLatin1(c)).setValue(v); }

    QDate emissao;
};

// Runs through the eight launch forms and checks for each its code, description, visible sheet,
// caption, whether the amount is read-only, and the columns it fills in by itself.
TEST_F(ModalidadePagforContasTest, LaunchFormChoosesCodeSheetAndAmount)
{
    struct Caso
    {
        int posicao;
        const char* codigo;
        const char* descricao;
        // A pointer to member, because the table names a sheet while the window object is only
        // known at run time; it is resolved below with janela->*c.folha.
        TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::*folha;
        const char* legenda; // null: the sheet keeps its caption
        bool valorSoLeitura;
    } casos[] = {
        {0, "01", "Crédito Conta Corrente", &TF_Titulo_Pagar_Detalhe_Modalidade::TabSheet_cc, "Crédito em Conta Corrente", false},
        {1, "02", "Cheque OP - Ordem Pagamento", &TF_Titulo_Pagar_Detalhe_Modalidade::TabSheet_ChequeOp, nullptr, true},
        {2, "03", "DOC - Documento Ordem de Crédito", &TF_Titulo_Pagar_Detalhe_Modalidade::TabSheet_doc,
         "DOC - Documento de Ordem de Crédito", false},
        {3, "05", "Crédito Conta Corrente Real Time", &TF_Titulo_Pagar_Detalhe_Modalidade::TabSheet_cc,
         "Crédito em Conta Corrente Real Time", false},
        {4, "07", "TED CIP", &TF_Titulo_Pagar_Detalhe_Modalidade::TabSheet_doc, "TED CIP", true},
        {5, "08", "TED STR", &TF_Titulo_Pagar_Detalhe_Modalidade::TabSheet_doc, "TED STR", false},
        {6, "31", "Título de Terceiro (Boleto Bancário)", &TF_Titulo_Pagar_Detalhe_Modalidade::TabSheet_terceiro, nullptr, true},
        {7, "30", "Rastreamento de Titulo (DDA)", &TF_Titulo_Pagar_Detalhe_Modalidade::TabDDA,
         "Rastreamento de Titulos (DDA)", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        novo(237);
        // Seeds a value that a form could overwrite. Only the first form replaces it, with "05";
        // the other seven must leave "03" as it was.
        poe("TIPO_DOCUMENTO", u"03"_s);
        escolhe(c.posicao);
        EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(valor("DESCRICAO_MODALIDADE").toString(), QString::fromUtf8(c.descricao));
        TabSheet* folha = janela->*c.folha;
        // Compares each page with the expected one, so a form that shows the right sheet but
        // forgets to hide another also fails.
        for (int i = 0; i < janela->PageControl2->PageCount(); ++i)
            EXPECT_EQ(janela->PageControl2->Pages(i)->TabVisible(), janela->PageControl2->Pages(i) == folha) << i;
        if (c.legenda) {
            EXPECT_EQ(folha->Caption(), QString::fromUtf8(c.legenda));
        }
        EXPECT_EQ(janela->DBEdit1->isReadOnly(), c.valorSoLeitura);
        EXPECT_EQ(valor("TIPO_DOCUMENTO").toString(), c.posicao == 0 ? u"05"_s : u"03"_s);
        // TED CIP alone fills CAMPO_LIVRE, with "C". TED STR uses the same sheet and leaves it
        // empty.
        EXPECT_EQ(valor("CAMPO_LIVRE").toString(), c.posicao == 4 ? u"C"_s : QString());
        Capturas::captura(*janela, u"TF_Titulo_Pagar_Detalhe_Modalidade-pagfor-%1"_s.arg(QLatin1String(c.codigo)));
        M->Cancel();
    }

    // Keys never change the launch form.
    novo(237);
    // The first form is chosen so that the Down key has somewhere to go: an ordinary combo box
    // would move to index 1. sendEvent delivers the key at once, so the checks can follow
    // directly.
    escolhe(0);
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(janela->DBComboBox1, &baixo);
    EXPECT_EQ(janela->DBComboBox1->currentIndex(), 0);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"01"_s);
    M->Cancel();
}

// The detail panel shows only when the supplier's bank is filled in and differs from the paying
// bank 237. It stays hidden for a missing bank and for 237 itself.
TEST_F(ModalidadePagforContasTest, DdaDetailOnlyForAnotherBank)
{
    const std::pair<QVariant, bool> casos[] = {{QVariant(), false}, {237, false}, {341, true}};
    for (const auto& [banco, mostra] : casos) {
        SCOPED_TRACE(banco.toString().toStdString());
        novo(237, {{u"CODIGO_BANCO_FORNECEDOR"_s, banco}});
        escolhe(7);
        EXPECT_EQ(!janela->Panel14->isHidden(), mostra);
        // Flips the condition: a shown panel loses its bank and a hidden one gets bank 33. The
        // exit must then reach the opposite result, which proves it evaluates the row afresh.
        poe("CODIGO_BANCO_FORNECEDOR", mostra ? QVariant() : QVariant(33));
        janela->DBEdit115Exit();
        EXPECT_EQ(!janela->Panel14->isHidden(), !mostra) << "the bank exit decides again";
        M->Cancel();
    }
}

// Calls the exit handlers of the DOC and DDA sheets directly. A value the sheet knows is kept, an
// empty one gets the default, and an unknown one such as "X" in CAMPO_LIVRE is replaced by it.
TEST_F(ModalidadePagforContasTest, DocTedExitsDefaultTheirColumns)
{
    struct Caso
    {
        void (TF_Titulo_Pagar_Detalhe_Modalidade::*saida)();
        const char* coluna;
        QVariant antes;
        QString depois;
    } casos[] = {
        // The credit sheet's "1"/"2" read on the DOC sheet as "01"/"02": the same account keeps its type.
        {&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit, "TIPO_CONTA", QVariant(), u"01"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit, "TIPO_CONTA", u"1"_s, u"01"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit, "TIPO_CONTA", u"2"_s, u"02"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit, "TIPO_CONTA", u"12"_s, u"12"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit, "CAMPO_LIVRE", QVariant(), u"C"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit, "CAMPO_LIVRE", u"D"_s, u"D"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit, "CAMPO_LIVRE", u"X"_s, u"C"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit, "FINALIDADE_DOC", QVariant(), u"1"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit, "FINALIDADE_DOC", u"12"_s, u"12"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit, "TIPO_DOCUMENTO", QVariant(), u"01"_s},
        {&TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit, "TIPO_DOCUMENTO", u"04"_s, u"04"_s},
    };
    janela->show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.antes.toString().toStdString());
        novo(237);
        // The document type belongs to the DDA sheet, at position 7; the other three exits are
        // tried on the DOC sheet, at position 2. The starting value is written after the form is
        // chosen, so the exit finds exactly that value.
        escolhe(c.saida == &TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit ? 7 : 2);
        poe(c.coluna, c.antes);
        (janela->*c.saida)();
        EXPECT_EQ(valor(c.coluna).toString(), c.depois);
        M->Cancel();
    }
    janela->hide();

    // Same holder ("D") offers only the two purposes that apply.
    novo(237, {{u"CAMPO_LIVRE"_s, u"D"_s}});
    janela->show();
    // CAMPO_LIVRE is already "D" when the form is chosen, so the choice itself has to swap the
    // full list of purposes for the short one.
    escolhe(2);
    EXPECT_TRUE(janela->rgFinalidadeDoc->isHidden());
    EXPECT_FALSE(janela->AdrockRadioGroup4->isHidden());
    janela->hide();
    M->Cancel();
}

TEST_F(ModalidadePagforContasTest, AnotherPartysBoletoTakesTheBanksStandardType)
{
    // Choosing the boleto form with a favoured bank in the row: its name and its standard type.
    novo(237, {{u"CODIGO_BANCO_FORNECEDOR"_s, 341}});
    // Clears the bank the window remembers, so 341 counts as a new bank and its standard type is
    // filled in. With 341 already remembered, the type would be left alone.
    janela->NovoCodBanco = 0;
    escolhe(6);
    EXPECT_EQ(janela->lbbanco->text(), u"Banco 341"_s);
    EXPECT_EQ(valor("ID_TIPO_CODBAR").toInt(), 7);
    EXPECT_EQ(janela->lblTipoCodBar->text(), u"Itaú padrão"_s);

    // The same bank again keeps a type chosen by hand.
    poe("ID_TIPO_CODBAR", 8);
    // The exit still refreshes the description to match type 8, although it does not go back to
    // type 7.
    janela->edBancoExit();
    EXPECT_EQ(valor("ID_TIPO_CODBAR").toInt(), 8);
    EXPECT_EQ(janela->lblTipoCodBar->text(), u"Itaú outro"_s);

    // No favoured bank: the warning, and the exit stays.
    poe("CODIGO_BANCO_FORNECEDOR", QVariant());
    dialogs->queue(DialogButton::Ok);
    // SilentAbort ends the exit once the warning has been answered. The answer is queued
    // beforehand because the dialog appears inside this call.
    EXPECT_THROW(janela->edBancoExit(), SilentAbort);
    EXPECT_EQ(dialogs->shown().last().caption, u".:: Advertência ::."_s);
    EXPECT_EQ(dialogs->shown().last().text, u"Informe o banco do fornecedor/pagamento para continuar!"_s);
    M->Cancel();
}

TEST_F(ModalidadePagforContasTest, BoletoEntryChecksOnlyForTheBoletoForm)
{
    // A 44-digit code whose fifth digit starts as a placeholder and is then replaced by the
    // computed one, so the code is valid without a digit worked out by hand.
    QString codigo = u"34190101600000123451091234567890123456789012"_s;
    codigo[4] = QChar(u'0' + DigitoCodigoBarras(codigo));
    QString errado = codigo;
    // Makes a digit that is sure to be wrong: 1 + d % 9 lies between 1 and 9 and never equals d.
    // For example, 0 gives 1, 4 gives 5 and 9 gives 1.
    errado[4] = QChar(u'1' + DigitoCodigoBarras(codigo) % 9);
    // Has the 47 digits of a typable line, so it passes the length check and fails on its check
    // digits.
    QString linhaErrada = u"34191091230456789012345678901234510160000012345"_s;
    struct Caso
    {
        const char* modalidade;
        int leiaute;
        QString entrada;
        // The text expected in the dialog. The second case adds three digits, making 47: the
        // length of a typable line, but still refused because the entry is set to bar code. The
        // same wrong code is refused for form "31" and accepted for "01".
        QString mensagem; // empty: accepted
    } casos[] = {
        {"31", 0, codigo, {}},
        {"31", 0, codigo + u"012"_s, u"Atenção! Quantidade de dígitos do Código de Barra Incorreta!"_s},
        {"31", 0, errado, u"Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"_s},
        {"31", 1, linhaErrada, u"Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"_s},
        {"01", 0, errado, {}},
        {"31", 0, u"!"_s, u"!"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada.toStdString());
        novo(237, {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(c.modalidade)}});
        // Index 0 reads the entry as a bar code and index 1 as a typable line; it is set before
        // the exit, which chooses its checks by it.
        janela->rg_Linha_Barra->setItemIndex(c.leiaute);
        janela->ed_Codigo_Barra->setText(c.entrada);
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(janela->ed_Codigo_BarraExit());
        } else if (c.entrada == u"!") {
            // Text that is not a number must be refused, but neither the kind of exception nor a
            // message is pinned, and no dialog answer is queued.
            EXPECT_ANY_THROW(janela->ed_Codigo_BarraExit());
        } else {
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(janela->ed_Codigo_BarraExit(), SilentAbort);
            EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
        }
        M->Cancel();
    }
}

// --- bills and taxes ---------------------------------------------------------------------------------------

TEST_F(ModalidadePagforContasTest, BillBarCodeFillsBlocksAmountAndDueDate)
{
    const QString comData = contaDeLuz(u'6', u"00000004590"_s, emissao);
    // Due the day before the issue date, and in segment 1, so the date is also read from its other
    // position.
    const QString antes = contaDeLuz(u'1', u"00000004590"_s, emissao.addDays(-1));
    struct Caso
    {
        int banco;
        QString codigo;
        // Whether the date in the code is accepted as the due date. One on the issue date is taken
        // over and locked; one before it is ignored, and the field stays open for typing.
        bool trava;
    } casos[] = {{237, comData, true}, {33, comData, true}, {237, antes, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        // The due date starts as kHoje, which tells the two outcomes apart: it becomes the issue
        // date when the code's date is accepted and remains kHoje when it is not.
        novo(c.banco, {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}, {u"DATA_VENCIMENTO_BOLETO"_s, QDateTime(kHoje, QTime())}});
        const auto& f = janela->folhasContasTributos.at(c.banco);
        f.codigo->setText(c.codigo);
        janela->CodBarraContasTributosExit();
        const QString linha = valor("LINHA_DIGITAVEL_BOLETO").toString();
        // The 44 digits are split into four blocks of 11, each followed by its own check digit,
        // which gives 48. The size is asserted because the loop below cuts the line by position.
        ASSERT_EQ(linha.size(), 48);
        for (int b = 0; b < 4; ++b) {
            // Blocks start at multiples of 12 in the line and of 11 in the code: block 1 compares
            // line digits 12 to 22 with code digits 11 to 21 and skips the check digit at 23.
            EXPECT_EQ(linha.mid(b * 12, 11), c.codigo.mid(b * 11, 11));
            EXPECT_EQ(f.blocos[b]->text(), linha.mid(b * 12, 12));
        }
        EXPECT_DOUBLE_EQ(valor("VALOR").toDouble(), 45.90);
        EXPECT_EQ(valor("VALOR_DOCUMENTO").isNull(), c.banco != 33) << "Santander also keeps the document amount";
        EXPECT_EQ(valor("DATA_VENCIMENTO_BOLETO").toDateTime().date(), c.trava ? emissao : kHoje);
        EXPECT_EQ(f.vencimento->isReadOnly(), c.trava);
        if (c.trava) {
            // Only for the screenshot: the CNAB 240 layout brings up the bank's own tab, also for
            // bank 237, which novo had set to PAGFOR.
            janela->leiaute_pagfor = u"CNAB 240"_s;
            janela->MostraTabBanco();
            f.aba->setTabVisible(true);
            // The page control is reached two parents up from the sheet, as a tab widget keeps its
            // pages in an inner stack. The cast is unchecked and depends on that nesting.
            static_cast<PageControl*>(f.aba->parentWidget()->parentWidget())->setActivePage(f.aba);
            Capturas::captura(*janela, u"TF_Titulo_Pagar_Detalhe_Modalidade-contas-%1"_s.arg(c.banco));
        }
        M->Cancel();
    }

    // A wrong general digit writes nothing.
    novo(237, {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}});
    QString errado = comData;
    // Raises the general digit by one, with 9 wrapping to 0, so it remains a digit but no longer
    // matches the rest.
    errado[3] = QChar(u'0' + (comData[3].digitValue() + 1) % 10);
    janela->edtCodBarraBradescoCtaTriComCodigoBarra->setText(errado);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(janela->CodBarraContasTributosExit(), SilentAbort);
    EXPECT_EQ(dialogs->shown().last().text, u"Atenção! Dígito Verificador não confere!"_s);
    EXPECT_TRUE(valor("LINHA_DIGITAVEL_BOLETO").isNull());
    M->Cancel();
}

// Goes the opposite way to the bar-code test. The line is first derived from a known code, then
// typed block by block into a fresh row, and must lead back to the same code, amount and due date.
TEST_F(ModalidadePagforContasTest, TypableLineBlocksAreCheckedAndMakeTheBarCode)
{
    const QString codigo = contaDeLuz(u'6', u"00000004590"_s, emissao.addDays(30));
    novo(237, {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}});
    janela->edtCodBarraBradescoCtaTriComCodigoBarra->setText(codigo);
    janela->CodBarraContasTributosExit();
    const QString linha = valor("LINHA_DIGITAVEL_BOLETO").toString();
    // Drops the row the line came from, so the values checked at the end can only have been built
    // from the typed blocks.
    M->Cancel();

    novo(237, {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}});
    const auto& blocos = janela->edtLinDigBradescoCtaTriComCodigoBarra;
    QString bloco2Errado = linha.mid(12, 12);
    // Changes only the block's last digit, its check digit, so the length stays at 12 and the
    // digit check is the one that fails.
    bloco2Errado[11] = QChar(u'0' + (bloco2Errado[11].digitValue() + 1) % 10);
    // With the bar-code layout nothing is checked.
    blocos[1]->setText(bloco2Errado);
    EXPECT_NO_THROW(janela->LinDigContasTributosExit(blocos[1]));

    // From here the entry is by typable line, and each block is checked as it is left.
    janela->rgTipoLayoutBradescoCtaTriComCodigoBarra->setItemIndex(1);
    // The order of the cases counts, as they share one row and the text in the boxes carries over.
    // Block 1 is tried while block 0 is still empty, then block 0 is typed too short and
    // corrected, then block 1 with a wrong digit and corrected, and finally block 2.
    struct Caso
    {
        int bloco;
        QString texto;
        QString mensagem;
        DialogKind tipo;
    } casos[] = {
        {1, linha.mid(12, 12), u"Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique."_s,
         DialogKind::Warning},
        {0, linha.left(11), u"Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."_s,
         DialogKind::Warning},
        {0, linha.left(12), {}, {}},
        {1, bloco2Errado, u"Atenção! Dígito Verificardo não confere!"_s, DialogKind::Error},
        {1, linha.mid(12, 12), {}, {}},
        {2, linha.mid(24, 12), {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        blocos[c.bloco]->setText(c.texto);
        // An accepted block must raise no dialog. No answer is queued for it, and the loop moves
        // on before the dialog checks.
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(janela->LinDigContasTributosExit(blocos[c.bloco]));
            continue;
        }
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(janela->LinDigContasTributosExit(blocos[c.bloco]), SilentAbort);
        EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
        // A missing first block or a short one is a warning; a check digit that does not match is
        // an error.
        EXPECT_EQ(dialogs->shown().last().kind, c.tipo);
    }
    EXPECT_TRUE(valor("CODIGO_BARRA_BOLETO").isNull()) << "three blocks make no bar code";

    // The fourth correct block makes the bar code, then the bar code's fields.
    blocos[3]->setText(linha.mid(36, 12));
    // With the last block in place, the four check digits are dropped and the remaining 4 x 11
    // digits give the 44 of the bar code. The amount and due date then follow as if the code
    // itself had been entered.
    janela->LinDigContasTributosExit(blocos[3]);
    EXPECT_EQ(valor("CODIGO_BARRA_BOLETO").toString(), codigo);
    EXPECT_EQ(valor("LINHA_DIGITAVEL_BOLETO").toString(), linha);
    EXPECT_DOUBLE_EQ(valor("VALOR").toDouble(), 45.90);
    EXPECT_EQ(valor("DATA_VENCIMENTO_BOLETO").toDateTime().date(), emissao.addDays(30));
    M->Cancel();
}

TEST_F(ModalidadePagforContasTest, LayoutChoosesTheEditableEntryAndLocksTheDueDateByTheStoredCode)
{
    // Puts a note in the title itself, not in the modality row, to see it arrive on the Santander
    // sheet. The edit stays open through all cases and is cancelled at the end.
    Q->Edit();
    Q->FieldByName(u"OBSERVACAO_PAGFOR"_s).setAsString(u"PAGAR NO CAIXA"_s);
    const QString comData = contaDeLuz(u'2', u"00000001000"_s, emissao);
    const QString antes = contaDeLuz(u'2', u"00000001000"_s, emissao.addDays(-1));
    struct Caso
    {
        int banco;
        QString leiaute;
        QString codigo;
        // Here the lock depends on the code already stored in the row. It needs a full code with a
        // date not before the issue: the code due a day earlier does not lock, nor does the one
        // cut to 43 digits, though its date digits are intact.
        bool travaVencimento;
    } casos[] = {
        {237, u"B"_s, comData, true}, {237, u"L"_s, comData, true}, {33, u"L"_s, antes, false},
        {33, u"B"_s, comData.left(43), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        novo(c.banco, {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}, {u"CODIGO_BARRA_BOLETO"_s, c.codigo}});
        // Bradesco's sheet answers to bank 237 whatever its remittance layout.
        janela->leiaute_pagfor = u"PAGFOR"_s;
        const auto& outra = janela->folhasContasTributos.at(c.banco == 33 ? 237 : 33);
        // The other bank's fields are opened first; if they turned out read-only afterwards, the
        // call would have touched a sheet that is not the row's.
        outra.vencimento->setReadOnly(false);
        outra.valor->setReadOnly(false);
        janela->AjustaLeiauteContasTributos(c.leiaute);
        const auto& f = janela->folhasContasTributos.at(c.banco);
        // "B" opens the bar code and locks the four blocks; "L" does the reverse, so just one of
        // the two entries can be typed at a time.
        const bool codigo = c.leiaute == u"B";
        EXPECT_EQ(f.codigo->isReadOnly(), !codigo);
        for (DBEdit* b : f.blocos)
            EXPECT_EQ(b->isReadOnly(), codigo);
        EXPECT_EQ(f.vencimento->isReadOnly(), c.travaVencimento);
        // The amount is locked in all four cases, also where the due date stays open.
        EXPECT_TRUE(f.valor->isReadOnly());
        EXPECT_FALSE(outra.valor->isReadOnly()) << "the other bank's sheet is left alone";
        EXPECT_FALSE(outra.vencimento->isReadOnly());
        if (c.banco == 33) {
            EXPECT_EQ(janela->edmObservacaoSantanderCtaTri->toPlainText(), u"PAGAR NO CAIXA"_s);
        }
        M->Cancel();
    }
    Q->Cancel();
}

} // namespace
