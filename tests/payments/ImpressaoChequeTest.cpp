// Own cheques on the workstation's cheque printer: the bytes each printer kind gets, read back from the
// file that stands for its port, and the messages of the printers' result codes.
#include "tests/payments/PagamentoTituloTest.h"

#include "framework/shell/Workstation.h"
#include "payments/ImpressaoCheque.h"
#include "platform/devices/ImpressoraBematech.h"
#include "platform/devices/ImpressoraSchalter.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Each printer port is mapped to a file in a temporary folder, so a test prints with
// Impressao_Cheque and compares the bytes. Printer kind and port come from the parameter row read
// through janelaCom, or are set directly on the open window to switch between cases.
class ImpressaoChequeTest : public PagamentoTituloTest
{
protected:
    void SetUp() override
    {
        PagamentoTituloTest::SetUp();
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toLocal8Bit());
        // Every porta call writes to the same ini file that the environment variable names.
        porta(u"LPT1"_s, u"lpt1.prn"_s);
        porta(u"COM1"_s, u"com1.prn"_s);
        // The city has 27 characters, so a 20-character limit visibly cuts it, and its accents
        // show the encoding of the bytes sent.
        exec(u"UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'São José do Rio Preto Velho' WHERE CODIGO_EMPRESA = 1"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, DIGITO_IMPRESSORA_CHEQUE) VALUES (7, 'Banco Sete', 41)"_s);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA) VALUES (7, 1234, 70)"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, "
             "CODIGO_AGENCIA, NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (700, 1, 7, 1234, '55001', 70)"_s);
        movimento(900, 1234.50);
    }

    void TearDown() override
    {
        // The factories are static and outlive the test. An empty one restores the default
        // printers, so a later test does not get the recording library.
        ImpressoraBematech::setFabrica({});
        ImpressoraSchalter::setFabrica({});
        qunsetenv("KORVA_ESTACAO_INI");
        PagamentoTituloTest::TearDown();
    }

    /// The workstation's port name stands for a file of the test's folder.
    void porta(const QString& nome, const QString& arquivo)
    {
        // The temporary QSettings is destroyed at the end of the statement, which writes the
        // change to disk. A test can therefore redirect a port halfway through.
        QSettings(pasta.filePath(u"estacao.ini"_s), QSettings::IniFormat).setValue(u"portas/"_s + nome, pasta.filePath(arquivo));
    }

    // Without a valid vencimento the due date is stored as NULL, which is what makes the printing
    // fall back on the movement's own date.
    void movimento(int chave, double valor, const QDate& vencimento = {})
    {
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
             "VALOR, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, DATA_VENCIMENTO) "
             "VALUES (:K, 700, :D, :V, 'CHE', '123', 'Fornecedor Ação Ltda', :DV)"_s,
             {{u"K"_s, chave}, {u"D"_s, kQuarta}, {u"V"_s, valor},
              {u"DV"_s, vencimento.isValid() ? QVariant(vencimento) : QVariant()}});
    }

    /// The payment window with this printer in the workstation's parameter row.
    TF_Pagamento_Titulo_Novo& janelaCom(const QString& marca, const QString& portaImpressao)
    {
        // Earlier rows are removed so that the station has a single parameter row, and it is in
        // place before the window opens.
        exec(u"DELETE FROM KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE"_s);
        exec(u"INSERT INTO KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE (ESTACAO_TRABALHO, MARCA_IMPRESSORA, PORTA_IMPRESSAO) "
             "VALUES (:E, :M, :P)"_s,
             {{u"E"_s, NomeEstacao()}, {u"M"_s, marca}, {u"P"_s, portaImpressao}});
        return abre();
    }

    /// Company 1 chosen under "Empresa" (the window starts on "<Todas>").
    void escolheEmpresa()
    {
        // The entry is found by company code rather than by position. The close-up handler is
        // called by hand because no list is actually opened here.
        janela->DBLookupComboBox2->setCurrentIndex(janela->DBLookupComboBox2->findData(1));
        janela->DBLookupComboBox2CloseUp();
    }

    QByteArray lido(const QString& arquivo) const
    {
        QFile f(pasta.filePath(arquivo));
        // A missing file gives a marker text, so a failed comparison tells it apart from an empty
        // file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }

    QTemporaryDir pasta;
};

TEST_F(ImpressaoChequeTest, TspWritesTheSevenPiecesOnThePortOfTheWorkstation)
{
    // A longer earlier job on the port file is replaced, not continued.
    QFile velho(pasta.filePath(u"lpt1.prn"_s));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    // 200 bytes are more than the new job writes, so any left over at the end would break the
    // exact comparison below.
    velho.write(QByteArray(200, 'x'));
    velho.close();

    auto& j = janelaCom(u"TSP"_s, u"LPT1"_s);
    Impressao_Cheque(j, 900);
    // Some literals are split after \x1b because a hex escape takes in every hex digit that
    // follows: "\x1bB41" would be read as one escape. 41 is the bank's DIGITO_IMPRESSORA_CHEQUE,
    // 110326 the date as day, month and year, and 123450 the amount in cents. Accented letters go
    // as single Latin-1 bytes.
    EXPECT_EQ(lido(u"lpt1.prn"_s), QByteArray("\x1b@\x1bmREAL$REAIS$\x1b" "B41\x1bNFornecedor A\xe7\xe3o Ltda$\x1b" "C$"
                                              "\x1b" "D110326\x1bv123450$"))
        << "under <Todas> the city is empty";

    // With a company chosen its city is sent, and in full: this printer kind has no 20-character
    // cut.
    escolheEmpresa();
    Impressao_Cheque(j, 900);
    EXPECT_TRUE(lido(u"lpt1.prn"_s).contains("\x1b" "CS\xe3o Jos\xe9 do Rio Preto Velho$\x1b" "D"));
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

TEST_F(ImpressaoChequeTest, AmountsGoInWholeCents)
{
    struct Caso
    {
        int chave;
        double valor;
        // Amounts are rounded to the nearest cent, not truncated. 0.29 * 100 is slightly under 29
        // in binary and truncation would send 28; 1234.4999999 goes up to 123450, while 1234.5049
        // goes down to it.
        QByteArray centavos;
    } casos[] = {{901, 1234.4999999, "123450"}, {902, 0.29, "29"}, {903, 1234.5049, "123450"}, {904, 10, "1000"}};
    auto& j = janelaCom(u"TSP"_s, u"LPT1"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        movimento(c.chave, c.valor);
        // Setting the parameters on the open window switches the printer without a new parameter
        // row, so each amount is tried on both kinds.
        j.vParametrizacaoImpressoraCheque = {u"TSP"_s, u"LPT1"_s};
        Impressao_Cheque(j, c.chave);
        EXPECT_TRUE(lido(u"lpt1.prn"_s).endsWith("\x1bv" + c.centavos + "$")) << lido(u"lpt1.prn"_s).toStdString();
        j.vParametrizacaoImpressoraCheque = {u"SCHALTER"_s, u"COM1"_s};
        // Cases 901 and 903 expect the same digits, so a file left from an earlier case could
        // satisfy the check by mistake.
        QFile::remove(pasta.filePath(u"com1.prn"_s));
        Impressao_Cheque(j, c.chave);
        // The same cents are padded with zeros on the left to 14 digits: 29 becomes
        // 00000000000029.
        EXPECT_TRUE(lido(u"com1.prn"_s).contains("cmdsSendValor\t" + c.centavos.rightJustified(14, '0') + "\r\n"))
            << lido(u"com1.prn"_s).toStdString();
    }
}

TEST_F(ImpressaoChequeTest, SchalterSendsBankCityDateNameAndFourteenDigits)
{
    // The due date differs from the movement's date, 11 March 2026, so the output shows which of
    // the two was used.
    movimento(901, 1234.50, QDate(2026, 4, 15));
    auto& j = janelaCom(u"SCHALTER"_s, u"COM1"_s);
    Impressao_Cheque(j, 900);
    // Bank code 7 is padded to three digits and COM1 becomes port index 0. The city is present
    // although no company was chosen, unlike on the TSP printer.
    EXPECT_EQ(lido(u"com1.prn"_s), QByteArray("NSCheq_ChangePort\t0\r\n"
                                              "cmdsSendBank\t007\r\n"
                                              "cmdsSendCity\tS\xe3o Jos\xe9 do Rio Pret\r\n"
                                              "cmdsSendDate\t0\t11\t03\t26\r\n"
                                              "cmdsSendName\tFornecedor A\xe7\xe3o Ltda\r\n"
                                              "cmdsSendValor\t00000000123450\r\n"))
        << "city of the local company cut to 20; the movement's date when it has no due date";
    QFile::remove(pasta.filePath(u"com1.prn"_s));
    Impressao_Cheque(j, 901);
    EXPECT_TRUE(lido(u"com1.prn"_s).contains("cmdsSendDate\t0\t15\t04\t26\r\n")) << "a pre-dated cheque: its due date";
    EXPECT_TRUE(dialogs->shown().isEmpty());

    // A port the library has no index for prints nothing; a failed amount send is reported.
    porta(u"COM2"_s, u"sem/pasta/com2.prn"_s);
    // Port names are matched exactly, so "com1" fails like the unknown COM5 and LPT1. COM2 is
    // mapped into a folder that does not exist, so there the writing fails. The user sees the same
    // message for all four.
    for (const QString& p : {u"COM5"_s, u"com1"_s, u"LPT1"_s, u"COM2"_s}) {
        SCOPED_TRACE(p.toStdString());
        QFile::remove(pasta.filePath(u"com1.prn"_s));
        QFile::remove(pasta.filePath(u"lpt1.prn"_s));
        j.vParametrizacaoImpressoraCheque = {u"SCHALTER"_s, p};
        // The list of shown dialogs grows over the whole test, so each round counts from its own
        // starting point.
        const qsizetype antes = dialogs->shown().size();
        dialogs->queue(DialogButton::Ok);
        Impressao_Cheque(j, 900);
        ASSERT_EQ(dialogs->shown().size(), antes + 1);
        EXPECT_EQ(dialogs->shown().last().text, u"Erro de comunicação com a Impressora. Verifique!"_s);
        EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Error);
        EXPECT_FALSE(QFile::exists(pasta.filePath(u"com1.prn"_s)));
        EXPECT_FALSE(QFile::exists(pasta.filePath(u"lpt1.prn"_s)));
    }
}

/// A BEMATECH library that records its calls and answers with the codes given.
struct BematechGravada : ImpressoraBematech
{
    // Static because the factory builds its objects on demand, out of the test's reach: the calls
    // and the codes to answer have to live outside any one object.
    static inline QStringList chamadas;
    static inline int inicia = 1, imprime = 1;
    static inline bool mensagemNula = false;
    int Bematech_DP_IniciaPorta(const char* porta) override
    {
        chamadas << u"inicia %1"_s.arg(QString::fromLatin1(porta));
        return inicia;
    }
    int Bematech_DP_ImprimeCheque(const char* banco, const char* valor, const char* favorecido, const char* cidade,
                                  const char* data, const char* mensagem) override
    {
        chamadas << QStringList{QString::fromLatin1(banco), QString::fromLatin1(valor), QString::fromLatin1(favorecido),
                                QString::fromLatin1(cidade), QString::fromLatin1(data)}
                        .join(u'|');
        // The message pointer is checked on its own and left out of the joined text, since a null
        // pointer must be told apart from an empty string.
        mensagemNula = mensagem == nullptr;
        return imprime;
    }
};

TEST_F(ImpressaoChequeTest, BematechGetsTheFormattedAmountAndItsCodesBecomeMessages)
{
    auto& j = janelaCom(u"BEMATECH"_s, u"COM1"_s);
    Impressao_Cheque(j, 900);
    // The amount is sent as formatted text, 1.234,50, and not in cents. The city is not cut, and
    // the last field, the message, is empty.
    EXPECT_EQ(lido(u"com1.prn"_s), QByteArray("Bematech_DP_IniciaPorta\tCOM1\r\n"
                                              "Bematech_DP_ImprimeCheque\t007\t1.234,50\tFornecedor A\xe7\xe3o Ltda\t"
                                              "S\xe3o Jos\xe9 do Rio Preto Velho\t110326\t\r\n"));
    EXPECT_TRUE(dialogs->shown().isEmpty());

    // The stand-in answers 0 to both calls when the port cannot be written.
    porta(u"COM1"_s, u"sem/pasta/com1.prn"_s);
    // Two answers are needed because a failed opening does not stop the run: the cheque is still
    // sent, and that failure is reported too.
    dialogs->queue(DialogButton::Ok);
    dialogs->queue(DialogButton::Ok);
    Impressao_Cheque(j, 900);
    EXPECT_EQ(dialogs->shownTexts(), (QStringList{u"ERRO ao abrir a Porta COM1. Verifique!"_s,
                                                  u"Erro de comunicação com a Impressora. Verifique!"_s}));

    // From here on the calls go to the recording library, so the broken COM1 mapping no longer
    // matters.
    ImpressoraBematech::setFabrica([] { return std::make_unique<BematechGravada>(); });
    struct Caso
    {
        // The two codes are judged separately. Opening with 0 gives the port message and printing
        // with 0, -2 or -3 gives its own, so 0 and 0 shows both, port first. A print code of 5
        // adds no message.
        int inicia, imprime;
        QStringList mensagens;
    } casos[] = {{1, 1, {}},
                 {1, 0, {u"Erro de comunicação com a Impressora. Verifique!"_s}},
                 {1, -2, {u"Parâmetro Inválido. Verifique!"_s}},
                 {1, -3, {u"Banco não encontrado no arquivo de bancos. Verifique!"_s}},
                 {0, 5, {u"ERRO ao abrir a Porta COM1. Verifique!"_s}},
                 {0, 0, {u"ERRO ao abrir a Porta COM1. Verifique!"_s, u"Erro de comunicação com a Impressora. Verifique!"_s}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.inicia << " " << c.imprime);
        // The recorded calls are static and would pile up from case to case, breaking the exact
        // comparison below.
        BematechGravada::chamadas.clear();
        BematechGravada::inicia = c.inicia;
        BematechGravada::imprime = c.imprime;
        const qsizetype antes = dialogs->shown().size();
        // One Ok per expected message, so no answer is left over for the next case.
        for (int i = 0; i < c.mensagens.size(); ++i)
            dialogs->queue(DialogButton::Ok);
        Impressao_Cheque(j, 900);
        QStringList mostradas;
        // Only the dialogs added by this case are collected, in the order they were shown.
        for (const auto& m : dialogs->shown().mid(antes)) {
            EXPECT_EQ(m.kind, DialogKind::Error);
            mostradas << m.text;
        }
        EXPECT_EQ(mostradas, c.mensagens);
        EXPECT_EQ(BematechGravada::chamadas,
                  (QStringList{u"inicia COM1"_s, u"007|1.234,50|Fornecedor Ação Ltda|São José do Rio Preto Velho|110326"_s}))
            << "the cheque is printed even when the port did not open";
        EXPECT_TRUE(BematechGravada::mensagemNula);
    }
}

TEST_F(ImpressaoChequeTest, AnotherKindOrAMissingMovementPrintsNothingAndSaysNothing)
{
    auto& j = janelaCom(u"TSP"_s, u"LPT1"_s);
    // The first three pairs have an existing movement but no matching kind; the lower-case "tsp"
    // shows that case counts. The other three have a valid kind but movement 999, which does not
    // exist.
    for (const auto& [marca, chave] : {std::pair{u"EPSON"_s, 900}, {u"tsp"_s, 900}, {QString(), 900}, {u"TSP"_s, 999},
                                      {u"BEMATECH"_s, 999}, {u"SCHALTER"_s, 999}}) {
        SCOPED_TRACE((marca + u" "_s + QString::number(chave)).toStdString());
        j.vParametrizacaoImpressoraCheque = {marca, marca == u"TSP" ? u"LPT1"_s : u"COM1"_s};
        Impressao_Cheque(j, chave);
        // No file at all means that not even an opening command was sent, so the movement is
        // looked up before the port is used.
        EXPECT_FALSE(QFile::exists(pasta.filePath(u"lpt1.prn"_s)));
        EXPECT_FALSE(QFile::exists(pasta.filePath(u"com1.prn"_s)));
    }
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

TEST_F(ImpressaoChequeTest, ATspPortThatCannotBeWrittenRaisesToTheCaller)
{
    // The other two kinds turn an unwritable port into an error dialog. With TSP the KorvaError
    // leaves Impressao_Cheque, so its caller has to handle it.
    porta(u"LPT1"_s, u"sem/pasta/lpt1.prn"_s);
    auto& j = janelaCom(u"TSP"_s, u"LPT1"_s);
    EXPECT_THROW(Impressao_Cheque(j, 900), KorvaError);
}

} // namespace
