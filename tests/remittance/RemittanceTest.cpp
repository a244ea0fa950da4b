/*
 * Sets up everything a CNAB 240 run needs without a screen: a seeded database, a fixed clock,
 * scripted dialogs and a recorder in place of the report preview. SetUp installs these in hooks
 * shared by the whole process, and TearDown takes them out again, so tests must not overlap. A
 * test seeds accounts, then a payment, then its items or transfers, and starts the run. Afterwards
 * it reads the written file, the payment's status and the recorded report.
 */
#include "tests/remittance/RemittanceTest.h"

#include "host/LibraryGlobals.h"
#include "remittance/GeraPagamentoEletronicoCNAB240.h"
#include "remittance/RunState.h"
#include "remittance/TF_Relatorio_Log_Remessa_Pagfor.h"
#include "tests/support/RawSql.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// Lays the report out as for printing, then rebuilds the header and the rows from the names of the
// placed items. Tests can so compare texts without knowing positions on the page.
void RecordingLogReport::preview(TF_Relatorio_Log_Remessa_Pagfor& report)
{
    ++previews;
    // The report gets no logo, so the layout does not depend on an image being available.
    report.FonteLogotipo = [] { return std::nullopt; };
    lastDocument = report.Prepare();
    lastHeader = {};
    lastRows.clear();
    // Paired by index with headerNames: the fourth name fills lastHeader.data. A new header line
    // needs an entry in both arrays and a higher loop bound.
    QString* const headerLines[] = {&lastHeader.titulo, &lastHeader.empresa, &lastHeader.pagamento, &lastHeader.data};
    const QString headerNames[] = {u"QRLabel1"_s, u"QRLabelEmpresa"_s, u"QRLabelNumeroPagamento"_s, u"QRLabelDataPagamento"_s};
    const QString columns[] = {u"QRDBTextSEQUENCIAL_TITULO_PAGAR"_s, u"QRDBTextNUMERO_TITULO"_s, u"QRDBTextCODIGO_FORNECEDOR"_s,
                               u"QRDBTextRAZAO_SOCIAL"_s, u"QRDBTextOBSERVACAO"_s};
    for (const ReportPage& page : lastDocument.pages) {
        for (const PlacedItem& item : page.items) {
            // Only the first page fills the header, so a heading repeated on later pages cannot
            // overwrite it.
            if (page.number == 1)
                for (int i = 0; i < 4; ++i)
                    if (item.name == headerNames[i])
                        *headerLines[i] = item.text;
            // The key column opens a new row, which relies on the key being placed before the
            // other cells of its line.
            if (item.name == columns[0])
                lastRows.append(LogReportRow{});
            // Items placed before the first key, such as the headings, belong to no row.
            if (lastRows.isEmpty())
                continue;
            LogReportRow& row = lastRows.last();
            QString* const cells[] = {&row.chave, &row.titulo, &row.fornecedor, &row.razaoSocial, &row.observacao};
            for (int i = 0; i < 5; ++i)
                if (item.name == columns[i])
                    *cells[i] = item.text;
        }
    }
}

// Copies the file before the answer is given, because a run whose check failed removes it once the
// message is closed. If the file cannot be opened, the copy from an earlier message stays.
DialogButton RemittanceDialogs::message(const DialogMessage& request)
{
    QFile file(runState().ArquivoRemessa);
    if (file.open(QIODevice::ReadOnly))
        fileAtLastMessage = file.readAll();
    return ScriptedDialogs::message(request);
}

void RemittanceTest::SetUp()
{
    DbTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    module = std::make_unique<TDataModule_Library>();
    // The module works on the test's own connection, so rows inserted through handle and rows
    // written by the run meet in one session, which the log table requires.
    module->Database1.AdoptHandle(handle);
    setDataModule_Library(module.get());
    dialogs = std::make_unique<RemittanceDialogs>();
    setClockForTesting(&clock);
    setLogReport(&report);
    janela = std::make_unique<EnviarPagamentoBanco>(&db);
    senha = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>();
    // The generator takes the address of this pointer, so it has to refer to the window for as
    // long as a run may use it.
    hostVariable = janela.get();
}

void RemittanceTest::TearDown()
{
    // The script is judged before anything is dismantled, since dialogs is destroyed a few lines
    // below.
    EXPECT_TRUE(dialogs->unexpected().isEmpty()) << dialogs->unexpected().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs->allAnswersUsed());
    janela.reset();
    senha.reset();
    setLogReport(nullptr);
    setClockForTesting(nullptr);
    dialogs.reset();
    setDataModule_Library(nullptr);
    // The connection is handed back before the module goes, so that it is still there for
    // DbTest::TearDown.
    module->Database1.ReleaseHandle();
    module.reset();
    // The run state is shared by the whole process; without the reset a file name or error flag
    // would reach the next test.
    runState() = RunState{};
    DbTest::TearDown();
}

// Builds the column list, the marks and the values in one pass over the map, so the three stay in
// step. The table name is quoted as a whole, which makes the dot in KORVA_FIN.BANCO part of one
// name and not a schema separator.
void RemittanceTest::insert(const char* table, const QVariantMap& row)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        // Dates are stored as Julian day numbers: 2000-01-01 becomes 2451544.5. Any other type is
        // bound as it is.
        if (it.value().typeId() == QMetaType::QDate) {
            marks << u"julianday(?)"_s;
            values << it.value().toDate().toString(Qt::ISODate);
        } else {
            marks << u"?"_s;
            values << it.value();
        }
    }
    rowsOf(handle, u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(QString::fromLatin1(table), names.join(u", "_s), marks.join(u", "_s)),
           values);
}

// Account 10 of company 1 is the one that pays, at the bank passed in; account 20 of company 2 at
// bank 1 is where transfers go. The rows mix accents, a state in lower case and numbers with
// punctuation, so the generator has to bring them into the form of the file.
void RemittanceTest::seedAccounts(int banco, const QString& versao)
{
    insert("KORVA_FIS.EMPRESA", {{u"CODIGO_EMPRESA"_s, 1}, {u"RAZAO_SOCIAL"_s, u"Frigorífico Modelo Ltda"_s},
                                 {u"TIPO_PESSOA"_s, u"J"_s}, {u"CGC"_s, u"11222333000181"_s},
                                 {u"ENDERECO"_s, u"Rua das Araucárias"_s}, {u"NUMERO"_s, u"1500"_s},
                                 {u"CIDADE"_s, u"Chapecó"_s}, {u"UF"_s, u"sc"_s}, {u"CEP"_s, u"89801000"_s}});
    insert("KORVA_FIS.EMPRESA", {{u"CODIGO_EMPRESA"_s, 2}, {u"RAZAO_SOCIAL"_s, u"Agropecuária Campo Bom S.A."_s},
                                 {u"TIPO_PESSOA"_s, u"J"_s}, {u"CGC"_s, u"11444777000161"_s},
                                 {u"ENDERECO"_s, u"Avenida Goiás"_s}, {u"NUMERO"_s, u"42"_s},
                                 {u"BAIRRO"_s, u"Centro"_s}, {u"CIDADE"_s, u"Rio Verde"_s}, {u"UF"_s, u"GO"_s},
                                 {u"CEP"_s, u"75901010"_s}});
    insert("KORVA_FIN.BANCO", {{u"CODIGO_BANCO"_s, banco}, {u"NOME"_s, u"Banco Itaú S.A."_s},
                               {u"LEIAUTE_PAGFOR"_s, u"CNAB 240"_s}, {u"VERSAO_LEIAUTE_ARQUIVO_PAGFOR"_s, versao},
                               {u"DENSIDADE_GRAVACAO_PAGFOR"_s, u"01600"_s}});
    // When the paying bank is bank 1 itself, its row has just been inserted and must not come
    // twice.
    if (banco != 1)
        insert("KORVA_FIN.BANCO", {{u"CODIGO_BANCO"_s, 1}, {u"NOME"_s, u"Banco do Brasil S.A."_s},
                                   {u"CODIGO_ISPB"_s, u"00000000"_s}});
    insert("KORVA_FIN.BANCO", {{u"CODIGO_BANCO"_s, 237}, {u"NOME"_s, u"Banco Bradesco S.A."_s},
                               {u"CODIGO_ISPB"_s, u"60746948"_s}});
    insert("KORVA_FIN.AGENCIA", {{u"CODIGO_BANCO"_s, banco}, {u"CODIGO_AGENCIA"_s, 3456}, {u"DIGITO_AGENCIA"_s, u"7"_s},
                                 {u"NOME"_s, u"Chapecó Centro"_s}});
    insert("KORVA_FIN.AGENCIA", {{u"CODIGO_BANCO"_s, 1}, {u"CODIGO_AGENCIA"_s, 1234}, {u"DIGITO_AGENCIA"_s, u"5"_s}});
    insert("KORVA_FIN.CONTA_CORRENTE", {{u"SEQUENCIAL_CONTA_CORRENTE"_s, 10}, {u"CODIGO_EMPRESA"_s, 1},
                                        {u"CODIGO_BANCO"_s, banco}, {u"CODIGO_AGENCIA"_s, 3456},
                                        {u"NUMERO_CONTA"_s, u"12345"_s}, {u"DIGITO_CONTA"_s, u"x"_s},
                                        {u"CODIGO_CONVENIO_PAGFOR"_s, u"CONV123"_s},
                                        {u"CNPJ_EMPRESA"_s, u"11.222.333/0001-81"_s}});
    insert("KORVA_FIN.CONTA_CORRENTE", {{u"SEQUENCIAL_CONTA_CORRENTE"_s, 20}, {u"CODIGO_EMPRESA"_s, 2},
                                        {u"CODIGO_BANCO"_s, 1}, {u"CODIGO_AGENCIA"_s, 1234},
                                        {u"NUMERO_CONTA"_s, u"98765"_s}, {u"DIGITO_CONTA"_s, u"4"_s}});
    // The folder is stored with its closing slash, and the sequence of 4 becomes 5 after a
    // successful run.
    insert("KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO",
           {{u"SEQUENCIAL_CONTA_CORRENTE"_s, 10}, {u"DIRETORIO_ARQUIVO_REMESSA"_s, folder.path() + u'/'},
            {u"SEQUENCIAL_PAGA_ELETRONICO"_s, 4}});
    insert("KORVA_MAT.FORNECEDOR", {{u"CODIGO_FORNECEDOR"_s, 500}, {u"RAZAO_SOCIAL"_s, u"Distribuidora São João Ltda"_s},
                                    {u"TIPO_PESSOA"_s, u"J"_s}, {u"CGC"_s, u"11444777000161"_s},
                                    {u"ENDERECO"_s, u"Rua Açores"_s}, {u"NUMERO"_s, u"77"_s},
                                    {u"BAIRRO"_s, u"Efapi"_s}, {u"CIDADE"_s, u"Chapecó"_s}, {u"UF"_s, u"sc"_s},
                                    {u"CEP"_s, u"89809-500"_s}});
}

// Needs the accounts from seedAccounts. The payment number is the key plus 40, so payment 1 has
// number 41 and a mix-up of the two shows.
int RemittanceTest::addPayment(int key, int remessaPix)
{
    insert("KORVA_FIN.PAGAMENTO_ELETRONICO", {{u"SEQUENCIAL_PAGAMENTO"_s, key}, {u"CODIGO_EMPRESA"_s, 1},
                                              {u"SEQUENCIAL_CONTA_CORRENTE"_s, 10}, {u"DATA_PAGAMENTO"_s, paymentDate},
                                              {u"NUMERO_PAGAMENTO"_s, key + 40}, {u"TIPO"_s, u"E"_s},
                                              {u"SITUACAO"_s, u"A"_s}, {u"REMESSA_PIX"_s, remessaPix}});
    return key;
}

// Writes the title, its modality and the item that links both to the payment. Their keys derive
// from the item number alone: item 3 gives title 1003 and modality 2003. An item number can
// therefore not be used again under another payment.
int RemittanceTest::addTitleItem(int payment, int item, const QVariantMap& modality, const QVariantMap& title)
{
    QVariantMap t = {{u"SEQUENCIAL_TITULO_PAGAR"_s, item + 1000}, {u"CODIGO_FORNECEDOR"_s, 500},
                     {u"CODIGO_EMPRESA"_s, 1}, {u"NUMERO_TITULO"_s, u"NF%1"_s.arg(item)},
                     {u"DATA_EMISSAO"_s, QDate(2025, 2, 10)}, {u"DATA_VENCIMENTO"_s, paymentDate},
                     {u"DATA_VENCIMENTO_ORIGINAL"_s, paymentDate}, {u"VALOR"_s, modality.value(u"VALOR"_s)}};
    // Goes in after the defaults, so a test can replace any column of the title, including the
    // VALOR taken from the modality.
    t.insert(title);
    insert("KORVA_FIN.TITULO_PAGAR", t);
    QVariantMap m = {{u"ID_TITULO_PAGAR_MODALIDADE"_s, item + 2000}, {u"SEQUENCIAL_TITULO_PAGAR"_s, item + 1000}};
    m.insert(modality);
    insert("KORVA_FIN.TITULO_PAGAR_MODALIDADE", m);
    insert("KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO", {{u"SEQUENCIAL_ITEM_PAGAMENTO"_s, item},
                                                   {u"SEQUENCIAL_PAGAMENTO"_s, payment},
                                                   {u"SEQUENCIAL_TITULO_PAGAR"_s, item + 1000},
                                                   {u"ID_TITULO_PAGAR_MODALIDADE"_s, item + 2000}});
    return item;
}

// A transfer between the companies' own accounts has no title or supplier; it points straight to
// account 20. Entries in transfer replace the defaults.
int RemittanceTest::addTransfer(int payment, int key, const QVariantMap& transfer)
{
    QVariantMap t = {{u"ID_ITEM_PAGAMENTO_TRANSF"_s, key}, {u"SEQUENCIAL_PAGAMENTO"_s, payment},
                     {u"SEQUENCIAL_CONTA_DESTINO"_s, 20}, {u"VALOR"_s, 2500.75}, {u"DOCUMENTO"_s, u"TRF-0001"_s},
                     {u"COMPLEMENTO"_s, u"MAR"_s}, {u"MODALIDADE_PAGAMENTO"_s, u"01"_s},
                     {u"FINALIDADE_DOC"_s, u"10"_s}, {u"TIPO_DOC"_s, u"CC"_s}, {u"TIPO_CONTA"_s, u"01"_s}};
    t.insert(transfer);
    insert("KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA", t);
    return key;
}

// Exceptions from the generator pass through, which is what lets a test wrap this call in
// EXPECT_THROW.
void RemittanceTest::runCnab240(int payment)
{
    // The window has to stand on the payment first, because the generator receives the window and
    // not a key.
    ASSERT_TRUE(janela->posiciona(payment));
    GeraPagamentoEletronicoCNAB240(&hostVariable, senha.get());
}

QByteArray RemittanceTest::writtenFile() const
{
    QFile f(runState().ArquivoRemessa);
    // Once the run has removed its file, the copy taken at the last message is returned; it is
    // empty if no message ever found a file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : dialogs->fileAtLastMessage;
}

// The tests expect A for a payment still open and E for one marked as sent.
QString RemittanceTest::situacao(int payment)
{
    return scalarOf(handle, u"SELECT SITUACAO FROM \"KORVA_FIN.PAGAMENTO_ELETRONICO\" WHERE SEQUENCIAL_PAGAMENTO = ?"_s,
                    {payment})
        .toString();
}
