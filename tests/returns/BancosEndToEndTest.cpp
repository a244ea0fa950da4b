// Every bank with a return reader, end to end: the bank's own generator writes the remittance of a
// payment, the simulated bank answers it, and the bank's reader matches each answer to its item.
#include "hostsim/banco/BancoSimulado.h"
#include "hostsim/windows/ProcessarRetorno.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "remittance/GeraPagamentoEletronicoBradesco.h"
#include "remittance/GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/GeraPagamentoEletronicoBrasil.h"
#include "remittance/GeraPagamentoEletronicoCNAB240.h"
#include "remittance/GeraPagamentoEletronicoHSBC.h"
#include "remittance/GeraPagamentoEletronicoItau.h"
#include "remittance/GeraPagamentoEletronicoReal.h"
#include "remittance/GeraPagamentoEletronicoSafra.h"
#include "remittance/GeraPagamentoEletronicoSantander.h"
#include "remittance/GeraPagamentoEletronicoUnibanco.h"
#include "returns/ProcessarRetorno.h"
#include "tests/remittance/RemittanceTest.h"
#include "tests/support/RawSql.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;
using BancoSimulado::Resposta;

namespace {

using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

// Builds the columns of a credit item. Only amount, payment kind and the supplier's bank vary;
// supplier account, name and tax number stay the same for each row of kBancos, so a difference
// between two banks comes from the bank's own row and not from the item.
QVariantMap credito(double valor, const char* modalidade, int bancoFavorecido)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 10}, {u"VALOR"_s, valor},
            {u"CODIGO_BANCO_FORNECEDOR"_s, bancoFavorecido}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1234},
            {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"5"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5555"_s},
            {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s}, {u"TIPO_DOCUMENTO"_s, u"05"_s}, {u"TIPO_CONTA"_s, u"CC"_s},
            {u"INDICATIVO_FORMA_PAGAMENTO"_s, u"3"_s}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Distribuidora Sao Joao Ltda"_s},
            {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s}, {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s}};
}

// Moves the seeded paying account to bank 237. Rows using it seed the account as 341 first, and
// the test has added an agency of bank 237 and set that bank's layout before this runs.
constexpr const char* kContaBradesco = "UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET CODIGO_BANCO = 237 WHERE SEQUENCIAL_CONTA_CORRENTE = 10";
// Fills the account columns that the bradesco, safra and unibanco rows set before writing; the
// Unibanco record-kind test runs the same statement. It relies on seedAccounts having created
// account 10, since an UPDATE of a missing row changes nothing.
constexpr const char* kContaLeiautesProprios =
    "UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET IDENTIFICACAO_EMPRESA = '4455', CONTA_COMPLEMENTAR = '321', DIGITO_CONTA = '6' "
    "WHERE SEQUENCIAL_CONTA_CORRENTE = 10";

// One parameter of the suite. The rows of kBancos fill it by position, so a new field has to go at
// the end with a default, as tituloDoRegistro does, or every row must be changed with it.
struct BancoRetorno
{
    // Used three times: it selects the simulated bank's answer, selects the reader through
    // leitorRetorno, and names the test. It must therefore be unique and hold only letters, digits
    // or underscores, as GoogleTest asks of parameter names.
    const char* leitor;
    /// The paying account's bank as seedAccounts takes it, and its file version.
    int codigoBanco;
    // Kept as text because the leading zero counts: "089" is handed on as it stands.
    const char* versao;
    /// The layout the bank registry of bank 237 names (null: left alone).
    const char* leiaute237;
    /// Run on the paying account before the payment is written (null: nothing).
    std::array<const char*, 2> ajustes;
    // Takes the address of the window pointer, not the window itself, which is why the test passes
    // &hostVariable.
    Gerador gerador;
    // MODALIDADE_PAGAMENTO of all four items: "01" in most rows, "DOC" for safra.
    const char* modalidade;
    // The supplier's bank, independent of the paying one: the bradesco row pays into 237 and the
    // safra row into 341, the others into 1.
    int bancoFavorecido;
    /// The status the bank's reader gives a scheduling confirmation in a payment file.
    const char* agendado;
    /// NUMERO_TITULO: the matched title's key, or the document number the record repeats.
    bool tituloDoRegistro = false;
};

// Entries missing from ajustes are null pointers: {} gives two nulls and a single statement leaves
// the second null, which the test's loop skips. Where two are given they run in the order written,
// so the bradesco row changes the account's bank first and fills its other columns after.
const BancoRetorno kBancos[] = {
    {"cnab240", 341, "089", nullptr, {}, GeraPagamentoEletronicoCNAB240, "01", 1, "OK"},
    {"brasil", 1, "089", nullptr, {}, GeraPagamentoEletronicoBrasil, "01", 1, "OK"},
    {"bradescocnab240", 341, "089", "CNAB 240", {kContaBradesco}, GeraPagamentoEletronicoBradescoCNAB240, "01", 1, "OK"},
    {"itau", 341, "089", nullptr, {}, GeraPagamentoEletronicoItau, "01", 1, "OK"},
    {"real", 356, "089", nullptr, {}, GeraPagamentoEletronicoReal, "01", 1, "OK"},
    {"santander", 33, "060", nullptr, {}, GeraPagamentoEletronicoSantander, "01", 1, "REJEITADO"},
    {"hsbc", 399, "020", nullptr,
     {"UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET DIGITO_CONTA = '89', IDENTIFICACAO_EMPRESA = '1234' "
      "WHERE SEQUENCIAL_CONTA_CORRENTE = 10"},
     GeraPagamentoEletronicoHSBC, "01", 1, "REJEITADO"},
    // A PAGFOR file confirms payments or schedulings, not both: a scheduling in it is rejected.
    {"bradesco", 341, "089", "CNAB 500", {kContaBradesco, kContaLeiautesProprios}, GeraPagamentoEletronicoBradesco, "01",
     237, "REJEITADO", true},
    {"safra", 422, "089", nullptr, {kContaLeiautesProprios}, GeraPagamentoEletronicoSafra, "DOC", 341, "OK", true},
    // Unibanco has no scheduling answer: an item not processed yet comes back without a status.
    {"unibanco", 409, "089", nullptr, {kContaLeiautesProprios}, GeraPagamentoEletronicoUnibanco, "01", 1, ""},
};

// An item to pay together with the answer the bank will give it, so the expected row can be worked
// out from the same entry.
struct Item
{
    // The other keys derive from it: item 11 is expected back with title 1011, modality row 2011
    // and, where the record's own document number is shown, "NF11".
    int chave;
    // Different in each item, so an answer matched to the wrong item also shows a wrong amount.
    double valor;
    Resposta resposta;
};

// The position matters as much as the key: the simulated bank asks for an answer by detail index,
// and index 2 gets the answer of item 13. Keep the keys ascending, or the answers go to other
// items than the ones checked.
constexpr Item kItens[] = {
    {11, 100.0, Resposta::Pago},
    {12, 250.5, Resposta::Rejeitado},
    {13, 75.25, Resposta::Agendado},
    {14, 1000.0, Resposta::Pago},
};

} // namespace

// Serves both the parameterized test and the plain TEST_F cases below. GetParam() may be called in
// the first only, because GoogleTest aborts when a test without a parameter asks for it.
class BancosEndToEnd : public RemittanceTest, public ::testing::WithParamInterface<BancoRetorno>
{
};

// Runs the full circle for one bank: seed, generate, answer, read, compare. The generator and the
// reader share the database, so the reader finds the items under the keys the generator wrote to
// the file.
TEST_P(BancosEndToEnd, EveryAnswerOfTheSimulatedBankReachesItsItem)
{
    const BancoRetorno& banco = GetParam();
    seedAccounts(banco.codigoBanco, QString::fromLatin1(banco.versao));
    // Only rows that move the account to bank 237 name a layout. The agency and the layout are in
    // place before the account changes bank.
    if (banco.leiaute237) {
        insert("KORVA_FIN.AGENCIA", {{u"CODIGO_BANCO"_s, 237}, {u"CODIGO_AGENCIA"_s, 3456}, {u"DIGITO_AGENCIA"_s, u"7"_s}});
        rowsOf(handle, u"UPDATE \"KORVA_FIN.BANCO\" SET LEIAUTE_PAGFOR = ? WHERE CODIGO_BANCO = 237"_s,
               {QString::fromLatin1(banco.leiaute237)});
    }
    // Runs after seedAccounts, because the statements update the account it creates, and before
    // the generator reads that account.
    for (const char* ajuste : banco.ajustes)
        if (ajuste)
            rowsOf(handle, QString::fromLatin1(ajuste), {});
    addPayment(1);
    for (const Item& i : kItens)
        addTitleItem(1, i.chave, credito(i.valor, banco.modalidade, banco.bancoFavorecido));
    // Queued ahead because the generator runs to its end within one call, which leaves the test no
    // moment to answer a dialog.
    dialogs->queue(DialogButton::Ok);
    ASSERT_TRUE(janela->posiciona(1));
    banco.gerador(&hostVariable, senha.get());
    const QByteArray remessa = writtenFile();
    // Stops here when nothing was written, and prints the payment's status, which tells more than
    // the later failures on an empty file would.
    ASSERT_FALSE(remessa.isEmpty()) << situacao(1).toStdString();

    // The items are written in key order, one detail each (the B complements are no details).
    int pedidas = 0;
    // The callback gets the detail's index and returns its answer. The index is capped at the last
    // item so that a surplus detail does not read past the array: a fifth detail, index 4, gets
    // the answer of index 3, and pedidas becomes 5, which the count check below reports.
    const auto retorno = BancoSimulado::retorno(QString::fromLatin1(banco.leitor), remessa, [&](int detalhe) {
        ++pedidas;
        return kItens[std::min<int>(detalhe, std::size(kItens) - 1)].resposta;
    });
    // Must be an ASSERT, since the optional is dereferenced when the file is written.
    ASSERT_TRUE(retorno.has_value());
    EXPECT_EQ(pedidas, static_cast<int>(std::size(kItens)));
    const QString caminho = folder.filePath(u"PG.RET"_s);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(*retorno);
    // Closing flushes the buffered bytes. The QFile object lives until the end of the test, so
    // without this the reader could open an incomplete file.
    f.close();

    ProcessarRetorno janelaRetorno(&db);
    janelaRetorno.Edit2->setText(caminho);
    // The reader takes the address of a pointer, so the window needs a named pointer of the base
    // type.
    TF_Processar_Retorno* variavel = &janelaRetorno;
    leitorRetorno(banco.leitor)(&variavel);

    Query& q = *janelaRetorno.Q_Retorno;
    int linhas = 0;
    // Counts the rows while walking them; the total is compared after the loop, where an empty
    // grid, which runs no check inside, fails too.
    for (q.First(); !q.Eof(); q.Next(), ++linhas) {
        const int modalidade = q.FieldByName(u"ID_TITULO_PAGAR_MODALIDADE"_s).AsInteger();
        SCOPED_TRACE(modalidade);
        const Item* item = nullptr;
        // Undoes the key offset: modality row 2013 leads to item 13, its amount 75.25 and its
        // scheduled answer.
        for (const Item& i : kItens)
            if (i.chave + 2000 == modalidade)
                item = &i;
        // Ends the test before item is dereferenced, when a row carries a modality key none of the
        // items has.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(q.FieldByName(u"NUMERO_TITULO"_s).AsString(),
                  banco.tituloDoRegistro ? u"NF"_s + QString::number(item->chave) : QString::number(item->chave + 1000));
        EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_PAGAMENTO"_s).AsFloat(), item->valor);
        // A scheduled item takes its status from the bank's row: item 13 is "OK" for itau,
        // "REJEITADO" for santander and empty for unibanco. The other two answers read the same at
        // each bank.
        const QString esperado = item->resposta == Resposta::Pago        ? u"OK"_s
                                 : item->resposta == Resposta::Rejeitado ? u"REJEITADO"_s
                                                                         : QString::fromLatin1(banco.agendado);
        EXPECT_EQ(q.FieldByName(u"SITUACAO"_s).AsString(), esperado);
        // The condition is the expected status, not the answer, so a scheduled item must carry the
        // payment date as well at banks that show it as "OK".
        if (esperado == u"OK"_s) {
            EXPECT_EQ(q.FieldByName(u"DATA_PAGAMENTO"_s).AsDateTime().date(), paymentDate);
        }
    }
    EXPECT_EQ(linhas, static_cast<int>(std::size(kItens)));
}

// The reader's name becomes the test's suffix, so a single bank can be run with a filter ending in
// /itau.
INSTANTIATE_TEST_SUITE_P(Bancos, BancosEndToEnd, ::testing::ValuesIn(kBancos),
                         [](const ::testing::TestParamInfo<BancoRetorno>& info) { return std::string(info.param.leitor); });

// Itau writes each tax without bar code in a shape of its own; the bank answers all of them in the
// columns its reader reads, so none stops the reading (an IPVA's RENAVAM used to be read as the
// document amount).
TEST_F(BancosEndToEnd, EveryItauTaxShapeComesBackReadable)
{
    seedAccounts(341);
    addPayment(1);
    struct Tributo
    {
        int chave;
        const char* modalidade;
        double valor;
    };
    // Four payment kinds with four different amounts. They share one set of tax columns, filled
    // widely enough for each kind to find what it writes.
    const Tributo tributos[] = {{21, "16", 300.0}, {22, "17", 530.0}, {23, "25", 880.0}, {24, "27", 98.0}};
    for (const Tributo& t : tributos)
        addTitleItem(1, t.chave,
                     {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(t.modalidade)}, {u"FINALIDADE_DOC"_s, 50},
                      {u"VALOR"_s, t.valor}, {u"CODIGO_RECEITA_TRIBUTO"_s, u"5952"_s}, {u"TIPO_CONTRIBUINTE"_s, u"2"_s},
                      {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"EXERCICIO"_s, u"31012025"_s},
                      {u"NOME_CONTRIBUINTE"_s, u"Agua Ltda"_s}, {u"RENAVAM"_s, u"00123456789"_s},
                      {u"UNIDADE_FEDERATIVA"_s, u"SC"_s}, {u"CODIGO_MUNICIPIO"_s, u"8047"_s}, {u"PLACA"_s, u"ABC1234"_s}});
    dialogs->queue(DialogButton::Ok);
    ASSERT_TRUE(janela->posiciona(1));
    GeraPagamentoEletronicoItau(&hostVariable, senha.get());
    // Each detail is answered as paid, so the index is not needed; this test is about the columns,
    // not the statuses.
    const auto retorno = BancoSimulado::retorno(u"itau"_s, writtenFile(), [](int) { return Resposta::Pago; });
    ASSERT_TRUE(retorno.has_value());
    const QString caminho = folder.filePath(u"PG.RET"_s);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(*retorno);
    f.close();

    ProcessarRetorno janelaRetorno(&db);
    janelaRetorno.Edit2->setText(caminho);
    TF_Processar_Retorno* variavel = &janelaRetorno;
    ProcessarRetornoItau(&variavel);

    Query& q = *janelaRetorno.Q_Retorno;
    QList<int> chaves;
    for (q.First(); !q.Eof(); q.Next()) {
        // Here the key comes from the number in the record and not from the matched row. Text that
        // is no number gives 0, which the list comparison after the loop rejects.
        const int chave = q.FieldByName(u"NUMERO_PAGAMENTO"_s).AsString().toInt();
        SCOPED_TRACE(chave);
        chaves << chave;
        // A key outside the table checks no amount here; the comparison of chaves catches it.
        for (const Tributo& t : tributos) {
            if (t.chave == chave) {
                EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_DOCUMENTO"_s).AsFloat(), t.valor);
            }
        }
        EXPECT_EQ(q.FieldByName(u"SITUACAO"_s).AsString(), u"OK"_s);
        EXPECT_EQ(q.FieldByName(u"DATA_PAGAMENTO"_s).AsDateTime().date(), paymentDate);
        // Ties the number read from the record to the row found in the database: payment number 21
        // must have matched modality row 2021.
        EXPECT_EQ(q.FieldByName(u"ID_TITULO_PAGAR_MODALIDADE"_s).AsInteger(), chave + 2000);
    }
    // Sorted because the order of the rows is not under test; a lost, repeated or foreign key
    // still changes the list.
    std::sort(chaves.begin(), chaves.end());
    // The parentheses keep the commas inside the braces from being taken as macro arguments.
    EXPECT_EQ(chaves, (QList<int>{21, 22, 23, 24}));
}

// Unibanco answers bar-code payments, boletos by our-number and taxes each in columns of its own;
// every kind reaches its item, a tax shows its guide, and a rejection shows where the kind has
// occurrence codes (the boleto's layout has none: it comes back unprocessed).
TEST_F(BancosEndToEnd, EveryUnibancoRecordKindReachesItsItem)
{
    seedAccounts(409);
    rowsOf(handle, QString::fromLatin1(kContaLeiautesProprios), {});
    addPayment(1);
    // Columns shared by the "30" and "31" items. Kind and amounts are missing on purpose, as the
    // loop below adds them for each case.
    const QVariantMap boleto = {{u"FINALIDADE_DOC"_s, 30}, {u"CODIGO_BANCO_FORNECEDOR"_s, 341},
                                {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Agua Ltda"_s}, {u"NOSSO_NUMERO"_s, u"00077665544"_s},
                                {u"CAMPO_LIVRE"_s, u"1090000123400000123456000"_s}, {u"DIGITO_CODIGO_BARRA"_s, u"3"_s},
                                {u"FATOR_VENCIMENTO"_s, u"1020"_s}};
    const QVariantMap tributo = {{u"FINALIDADE_DOC"_s, 1}, {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s},
                                 {u"NOME_CONTRIBUINTE"_s, u"Frigorifico Modelo"_s},
                                 {u"CODIGO_RECEITA_TRIBUTO"_s, u"6106"_s}, {u"EXERCICIO"_s, u"31032025"_s},
                                 {u"TIPO_DOCUMENTO"_s, u"1"_s},
                                 {u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 100000.0}, {u"TIPO_CONTRIBUINTE"_s, u"2"_s},
                                 {u"NUMERO_REFERENCIA_TRIBUTO"_s, u"50000000000000000"_s}};
    // One item with its answer and the status and account text its row must show.
    struct Caso
    {
        int chave;
        const char* modalidade;
        double valor;
        Resposta resposta;
        const char* situacao;
        const char* campoTotal;
    };
    // In key order, because the answers are given by detail index: index 3 is item 24, a rejected
    // "30", whose expected status is empty.
    const Caso casos[] = {
        {21, "31", 810.0, Resposta::Pago, "OK", "341/AGUA LTDA"},
        {22, "31", 120.0, Resposta::Rejeitado, "REJEITADO", "341/AGUA LTDA"},
        {23, "30", 700.0, Resposta::Pago, "OK", "409//-/"},
        {24, "30", 650.0, Resposta::Rejeitado, "", "409//-/"},
        {25, "05", 150.0, Resposta::Pago, "OK", "409/DARF/FRIGORIFICO MODELO"},
        {26, "06", 150.0, Resposta::Rejeitado, "REJEITADO", "409/DARF/FRIGORIFICO MODELO"},
        {27, "07", 560.0, Resposta::Pago, "OK", "409/GPS/FRIGORIFICO MODELO"},
    };
    for (const Caso& c : casos) {
        // Compares text, which gives numeric order because the codes all have two digits: "30" and
        // "31" take the boleto columns, "05", "06" and "07" the tax columns. The copy leaves the
        // shared map untouched for the next case.
        QVariantMap modalidade = QString::fromLatin1(c.modalidade) >= u"30"_s ? boleto : tributo;
        modalidade.insert(u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(c.modalidade));
        modalidade.insert(u"VALOR"_s, c.valor);
        modalidade.insert(u"VALOR_DOCUMENTO"_s, c.valor);
        addTitleItem(1, c.chave, modalidade);
    }
    dialogs->queue(DialogButton::Ok);
    ASSERT_TRUE(janela->posiciona(1));
    GeraPagamentoEletronicoUnibanco(&hostVariable, senha.get());
    const QByteArray remessa = writtenFile();
    ASSERT_FALSE(remessa.isEmpty()) << situacao(1).toStdString();
    // Capped like the callback of the first test. A surplus detail is not counted here; it would
    // show as a difference in the list of keys.
    const auto retorno = BancoSimulado::retorno(u"unibanco"_s, remessa, [&](int detalhe) {
        return casos[std::min<int>(detalhe, std::size(casos) - 1)].resposta;
    });
    ASSERT_TRUE(retorno.has_value());
    const QString caminho = folder.filePath(u"PG.RET"_s);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(*retorno);
    f.close();

    ProcessarRetorno janelaRetorno(&db);
    janelaRetorno.Edit2->setText(caminho);
    TF_Processar_Retorno* variavel = &janelaRetorno;
    ProcessarRetornoUnibanco(&variavel);

    Query& q = *janelaRetorno.Q_Retorno;
    QList<int> chaves;
    for (q.First(); !q.Eof(); q.Next()) {
        // The key is taken from the matched row, so 2025 stands for item 25 whatever its record
        // kind shows as payment number.
        const int chave = q.FieldByName(u"ID_TITULO_PAGAR_MODALIDADE"_s).AsInteger() - 2000;
        SCOPED_TRACE(chave);
        chaves << chave;
        const Caso* caso = nullptr;
        for (const Caso& c : casos)
            if (c.chave == chave)
                caso = &c;
        ASSERT_NE(caso, nullptr);
        EXPECT_EQ(q.FieldByName(u"NUMERO_TITULO"_s).AsString(), QString::number(chave + 1000));
        EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_PAGAMENTO"_s).AsFloat(), caso->valor);
        EXPECT_EQ(q.FieldByName(u"SITUACAO"_s).AsString(), QString::fromLatin1(caso->situacao));
        EXPECT_EQ(q.FieldByName(u"CAMPO_TOTAL"_s).AsString(), QString::fromLatin1(caso->campoTotal));
        // Only paid items are held to the payment date; nothing is asserted about the date of a
        // rejected one.
        if (caso->resposta == Resposta::Pago) {
            EXPECT_EQ(q.FieldByName(u"DATA_PAGAMENTO"_s).AsDateTime().date(), paymentDate);
        }
    }
    // Not sorted first, unlike the Itau list: the rows must also come in the order of the items.
    EXPECT_EQ(chaves, (QList<int>{21, 22, 23, 24, 25, 26, 27}));
}
