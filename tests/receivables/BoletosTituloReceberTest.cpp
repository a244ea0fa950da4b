// The boleto actions of receivable titles on the real register and detail windows: the register's run
// over marked titles, the detail's refusals, the e-mail of the newest boleto and the boleto of a
// credit-bureau item.
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "framework/notify/TEntidade.h"
#include "framework/notify/TF_Notify.h"
#include "framework/reports/TF_Preview.h"
#include "framework/shell/DesktopShell.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "tests/receivables/TituloReceberTest.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Runs the boleto actions of the receivables windows on a seeded database. Message boxes are
// answered from a queue, modal windows by callbacks, and this shell records open and print
// requests instead of carrying them out. A test seeds titles, receipts or stored boletos, opens
// the register, prepares its answers and callbacks, calls a button's handler and compares
// messages, rows and shell requests. Answers must be in place before the call, because the handler
// goes through its dialogs before it returns. A second fixture adds a credit-bureau item to the
// same data.
class Shell : public DesktopShell
{
public:
    void open(const QString& file) override { pedidos.push_back({u"open"_s, QFileInfo(file).fileName()}); }
    void print(const QString& file) override { pedidos.push_back({u"print"_s, QFileInfo(file).fileName()}); }
    // Action and bare file name in the order requested. The folder is dropped because it is a
    // temporary one that differs between runs.
    std::vector<std::pair<QString, QString>> pedidos;
};

const QString kLiquidado = u"Não é permitido gerar boleto de títulos liquidados!"_s;
const QString kEspecie = u"Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"_s;
const QString kRecebimento =
    u"Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!"_s;

// Adds to the base fixture what a boleto needs: addresses, a wallet, two charge species, bank,
// branch, account and a homologation row. It also gives each test its own temporary folder and the
// recording shell. The tests build their titles on these keys: account 10, species 3 or 4, client
// 7 and company 1.
class BoletosTituloReceber : public TituloReceberTest
{
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        tmpAnterior = qgetenv("TMPDIR");
        // TMPDIR points to this test's folder before the private temporary folder is released, so
        // that nothing from an earlier test is carried over.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        LiberaPastaTemporariaPrivada();
        setDesktopShellForTesting(&shell);
        // Company and client already exist in the base data and are only completed here. The
        // e-mail test compares its tags with these values, such as the two CGC numbers and the
        // state GO.
        exec(u"UPDATE KORVA_FIS.EMPRESA SET CGC = '12345678000195', ENDERECO = 'Rodovia BR-060', NUMERO = 'km 12', "
             "BAIRRO = 'Distrito', CIDADE = 'Rio Verde', UF = 'GO', CEP = '75901000' WHERE CODIGO_EMPRESA = 1"_s);
        exec(u"UPDATE KORVA_FIN.CLIENTE SET CGC = '11444777000161', TIPO_PESSOA = 'J', ENDERECO = 'Rua A', "
             "NUMERO = '1', BAIRRO = 'Centro', CEP = '75901010', CIDADE = 'Rio Verde', UF = 'GO' WHERE CODIGO_CLIENTE = 7"_s);
        exec(u"INSERT INTO KORVA_FIN.CARTEIRA (ID_CARTEIRA, CODIGO_CARTEIRA, DESCRICAO) VALUES (1, '109', 'Simples')"_s);
        // Species 3 has type 'CO' and can be charged by boleto. Species 4 has type 'CA' and serves
        // to provoke the species refusal.
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, ID_CARTEIRA, ESPECIE_BOLETO, "
             "ACEITE_COBRANCA) VALUES (3, 'Cobranca bancaria', 'CO', 1, 'DM', 'N'), (4, 'Carteira', 'CA', 1, 'DM', 'N')"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
             "LOCAL_PAGAMENTO) VALUES (341, 'Banco Itau', 'C', 10, 'PAGUE EM QUALQUER BANCO')"_s);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, SEQUENCIAL_AGENCIA) "
             "VALUES (341, 1234, '5', 1)"_s);
        // Account 10 ties company 1 to bank 341 and branch 1234. Its boleto counter starts at 0,
        // with 1 to 1000 as the bounds for the bank's numbers.
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, "
             "CODIGO_AGENCIA, SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME_CONTA, NUMERO_BOLETO, "
             "NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM, CODIGO_CEDENTE, DIGITO_CEDENTE, ATIVA) "
             "VALUES (10, 1, 341, 1234, 1, '12345', '6', 'Cobranca', 0, 1, 1000, '12345', '6', 1)"_s);
        // The pair is in homologation: boletos are issued and their parameters recorded.
        exec(u"INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
             "ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (1, 10, 3, 0)"_s);
    }
    void TearDown() override
    {
        // The windows go first, while the shell and the database they use still exist. The shell
        // pointer is cleared next, because the Shell object is a member of this fixture and dies
        // with it.
        registro.reset();
        setDesktopShellForTesting(nullptr);
        LiberaPastaTemporariaPrivada();
        qputenv("TMPDIR", tmpAnterior);
        TituloReceberTest::TearDown();
    }

    /// A title charged by bank 341 through account 10 and species 3; ajustes then change it.
    void cobranca(int chave, const QString& ajustes = {}, Titulo t = {0})
    {
        // The key argument wins over the one in t, so the row inserted and the updates below
        // concern the same title.
        t.chave = chave;
        titulo(t);
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 3, CODIGO_BANCO = 341, "
             "SEQUENCIAL_CONTA_CORRENTE = 10, MULTA = 2, MORA_DIARIA = 0.5, DESCONTO = 0, SITUACAO_APROVACAO = 'A' "
             "WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s,
             {{u"K"_s, chave}});
        // ajustes is spliced in as the text of a SET clause and applied last, so it can override
        // the values above, for example "ID_ESPECIE_COBRANCA = 4".
        if (!ajustes.isEmpty())
            exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET %1 WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s.arg(ajustes),
                 {{u"K"_s, chave}});
    }
    // Stores a boleto straight in the table, without the issue dialog. diasAtras moves the
    // creation date back, so 3 is older than 1, and the PDF has its own file name drawn in it,
    // which makes the contents of two boletos differ.
    void armazena(int titulo, const QString& nome, int diasAtras = 0)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
             "NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO) VALUES "
             "(KORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :T, :N, :P, SYSDATE - :D, 'M', 100)"_s,
             {{u"T"_s, titulo}, {u"N"_s, nome}, {u"P"_s, pdf(nome)}, {u"D"_s, diasAtras}});
    }
    static QByteArray pdf(const QString& texto)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The painter and then the writer are destroyed at the end of this block, which
            // completes the PDF. Reading the buffer earlier would give a truncated document.
            QPdfWriter writer(&buffer);
            QPainter p(&writer);
            p.drawText(QPointF(500, 1000), texto);
        }
        return buffer.data();
    }
    /// The register over every title of company 1, whatever its situation.
    void abreRegistro()
    {
        criaRegistro();
        // The query is closed while its parameters change and is reopened with them. Settled
        // titles have to be listed as well, or a test could not mark one and see it refused.
        Q->Close();
        Q->ParamByName(u"EMPRESA"_s).setValue(1);
        Q->ParamByName(u"CHAVE"_s).setValue(0);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            Q->ParamByName(QLatin1String(p)).setAsString(u"S"_s);
        Q->Open();
    }
    void marcaTodos()
    {
        // Marks titles through the window's own button, so the register must be open already.
        registro->B_SelecionarTodos->click();
    }
    /// Runs "&Boleto" answering its question Yes and the warning of each boleto issued while the
    /// account is in homologation.
    void executa(int emitidos = 0)
    {
        // Answers are taken in the order queued: the Yes goes to the confirmation and each Ok to a
        // message after it. emitidos therefore has to match the messages the run will show.
        dialogs->queue(DialogButton::Yes);
        for (int i = 0; i < emitidos; ++i)
            dialogs->queue(DialogButton::Ok);
        registro->b_BoletoClick();
    }
    static constexpr auto kEmHomologacao = "ATENÇÃO! Conta Corrente em Homologação!";
    // Ordered by the sequence number, so the rows come in the order the run recorded them.
    QList<QVariantList> inconsistencias()
    {
        return rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, MENSAGEM FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA "
                    "ORDER BY ID_TITULO_RECEB_INCONSISTENCIA"_s);
    }
    // One row per title that has boletos, with their count; a title without any does not appear.
    QList<QVariantList> boletos()
    {
        return rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO "
                    "GROUP BY SEQUENCIAL_TITULO_RECEBER ORDER BY 1"_s);
    }
    /// "Gerado" and the inconsistency count per title, as the register shows them.
    QMap<qint64, QString> gerado()
    {
        QMap<qint64, QString> r;
        // This moves the register's own cursor and leaves it at the end, so call it after the
        // checks that depend on the current row. A value such as "Não/1" means no boleto and one
        // inconsistency.
        for (Q->First(); !Q->Eof(); Q->Next())
            r[Q->FieldByName(u"CHAVE"_s).AsInteger()] =
                Q->FieldByName(u"GERADO"_s).AsString() + u"/"_s + Q->FieldByName(u"QTDE_INCONSISTENCIAS"_s).AsString();
        return r;
    }
    /// Answers the issue dialog as a clerk does: a justification, then view (or print).
    void respondeEmissao(bool visualiza = true, std::function<void(TF_Titulo_Receber_Novo_Detalhe_Boleto&)> olha = {})
    {
        // The callback runs later, when the dialog opens, so it copies its arguments. This has to
        // be called before the action that opens the dialog.
        whenModal([visualiza, olha](QWidget* w) {
            auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto*>(w);
            ASSERT_NE(d, nullptr) << w->metaObject()->className();
            // olha runs before anything is filled in, so it sees the dialog as it opened and can
            // still change its fields.
            if (olha)
                olha(*d);
            d->mmJustificativa->setPlainText(u"boletos do lote de teste"_s);
            (visualiza ? d->B_Visualiza : d->B_Imprime)->Click();
            // If the button did not close the dialog, it is closed here; otherwise the modal call
            // would not return and the test would hang.
            if (d->isVisible())
                d->close();
        });
    }
    // The detail window is reached through the register, so the reference must not be kept across
    // registro.reset().
    TF_Titulo_Receber_Novo_Detalhe& detalhe() { return *registro->F_Titulo_Receber_Novo_Detalhe; }

    QTemporaryDir temp;
    QByteArray tmpAnterior;
    Shell shell;
};

TEST_F(BoletosTituloReceber, TheRunRecordsTwoInconsistenciesAndIssuesTheValidTitleThroughOneDialog)
{
    // Three titles with three outcomes: title 1 was settled yesterday, title 2 has the species
    // that takes no boleto, and title 3 is valid.
    cobranca(1, {}, {.chave = 1, .baixa = QDate::currentDate().addDays(-1)});
    cobranca(2, u"ID_ESPECIE_COBRANCA = 4"_s);
    cobranca(3);
    // Earlier inconsistencies of a title go with its next attempt.
    registro.reset();
    // Planted for title 3, which this run can issue. The expected list further down has rows for
    // titles 1 and 2 alone, so this one must be gone.
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, "
         "MENSAGEM) VALUES (KORVA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, 3, 'antiga')"_s);
    abreRegistro();
    marcaTodos();
    respondeEmissao();
    // One Ok, since title 3 is the single title that gets as far as the homologation warning.
    executa(1);

    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(dialogs->shownTexts(),
              (QStringList{u"Confirma a geração dos boletos dos Títulos selecionados?"_s, QString::fromUtf8(kEmHomologacao)}));
    EXPECT_EQ(inconsistencias(), (QList<QVariantList>{{1, kLiquidado}, {2, kEspecie}}));
    EXPECT_EQ(boletos(), (QList<QVariantList>{{3, 1}}));
    EXPECT_EQ(gerado(), (QMap<qint64, QString>{{1, u"Não/1"_s}, {2, u"Não/1"_s}, {3, u"Sim/0"_s}}));
    for (Q->First(); !Q->Eof(); Q->Next())
        EXPECT_EQ(Q->FieldByName(u"CHECK"_s).AsInteger(), 0) << "the reopened list has no marks";
    // The flag that tells the detail window it is working for the register has to be down again
    // after the run.
    EXPECT_FALSE(detalhe().ImpressaoBoletoPelaTelaTituloReceber);
}

TEST_F(BoletosTituloReceber, NothingMarkedOrNoStopsBeforeAnything)
{
    cobranca(3);
    abreRegistro();
    // With no title marked there is one notice to acknowledge and no confirmation, hence a single
    // Ok.
    dialogs->queue(DialogButton::Ok);
    registro->b_BoletoClick();
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Nenhum título foi selecionado."_s});

    // Marks the current title alone, so the question comes in its singular wording.
    registro->MarcaTitulo(true);
    dialogs->queue(DialogButton::No);
    registro->b_BoletoClick();
    EXPECT_EQ(dialogs->shownTexts().last(), u"Confirma a geração do boleto do Título selecionado?"_s);
    EXPECT_TRUE(boletos().isEmpty());
    EXPECT_EQ(Q->FieldByName(u"CHECK"_s).AsInteger(), 1) << "No leaves the list as it was";
}

TEST_F(BoletosTituloReceber, TitlesThatAllHaveBoletosShowOneLockedDialogThenFollowTheFirstChoice)
{
    for (int t : {3, 4, 5}) {
        cobranca(t);
        // Each title already has a stored boleto, so this run has nothing new to issue.
        armazena(t, u"boleto-%1.pdf"_s.arg(t));
    }
    abreRegistro();
    marcaTodos();
    bool travado = false;
    respondeEmissao(false, [&](TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
        // Read as the dialog opens, before the helper writes a justification. Setting text from
        // code works on a disabled memo too, so the helper needs no special case.
        travado = d.edtDataBase->isReadOnly() && !d.rdgValorDocumento->isEnabled() && !d.mmJustificativa->isEnabled();
    });
    refuseModal();
    executa(1);

    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(travado) << "data base, value option and justification are locked without new boletos";
    // The print choice made in the first dialog is kept in the register and applied to the titles
    // that follow.
    EXPECT_EQ(registro->ImprimeVisualiza, u"I"_s);
    // The first title went through the dialog; the others are printed from their stored boletos.
    const std::vector<std::pair<QString, QString>> reimpressos(shell.pedidos.end() - 2, shell.pedidos.end());
    EXPECT_EQ(reimpressos, (std::vector<std::pair<QString, QString>>{{u"print"_s, u"boleto-4.pdf"_s},
                                                                     {u"print"_s, u"boleto-5.pdf"_s}}));
}

TEST_F(BoletosTituloReceber, BatchRefusalsBecomeInconsistenciesAndOnlyHomologationShowsTheReport)
{
    const QString homologacao =
        u"ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 12345 \", espécie de cobrança 00003 e não "
        "será possível a emissão do boleto, por favor, contacte o administrador do sistema!"_s;
    struct Caso
    {
        const char* nome;
        QString ajustes;
        bool semHomologacao;
        QString mensagem;
        bool relatorio;
    };
    // Both cases are refused and recorded as an inconsistency, but the missing homologation also
    // opens a report window. In the first case the homologation row stays and the title loses its
    // account, so the account is the single thing wrong.
    const Caso casos[] = {
        {"no account", u"SEQUENCIAL_CONTA_CORRENTE = NULL"_s, false,
         u"Não foi informado a Conta Corrente no Título a Receber!"_s, false},
        {"no homologation", {}, true, homologacao, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The windows are closed before the tables under them are emptied; abreRegistro() builds
        // them again for this case.
        registro.reset();
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER"_s);
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA"_s);
        exec(u"DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO"_s);
        if (!c.semHomologacao)
            exec(u"INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
                 "ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (1, 10, 3, 0)"_s);
        cobranca(3, c.ajustes);
        abreRegistro();
        marcaTodos();
        QString janela;
        // The callback is set up just for the case that expects a window. In the other one janela
        // stays empty, which the comparison below relies on.
        if (c.relatorio)
            whenModal([&janela](QWidget* w) {
                janela = w->metaObject()->className();
                w->close();
            });
        // No boleto is issued in either case, so the confirmation is the one question to answer.
        executa();
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(janela, c.relatorio ? u"TF_Preview"_s : QString());
        EXPECT_EQ(inconsistencias(), (QList<QVariantList>{{3, c.mensagem}}));
        EXPECT_TRUE(boletos().isEmpty());
    }
}

TEST_F(BoletosTituloReceber, ATitleWithReceiptsStopsTheBatchAndTheListComesBack)
{
    cobranca(3);
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, "
         "VALOR_LIQUIDO) VALUES (1, 3, SYSDATE, 10, 10)"_s);
    abreRegistro();
    marcaTodos();
    dialogs->queue(DialogButton::Yes);
    // Written out instead of using EXPECT_THROW because the message of the exception is checked
    // too.
    try {
        registro->b_BoletoClick();
        ADD_FAILURE() << "the batch went on";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), kRecebimento);
    }
    // The exception leaves the batch halfway. The list must still be open, its controls must be
    // updating again and the batch flag must be cleared, or the register would be unusable
    // afterwards.
    EXPECT_TRUE(Q->Active());
    EXPECT_FALSE(Q->ControlsDisabled());
    EXPECT_FALSE(detalhe().ImpressaoBoletoPelaTelaTituloReceber);
    EXPECT_TRUE(boletos().isEmpty());
}

// Decided: after a title whose issue dialog failed, the next titles get a fresh dialog (the batch
// goes on with the choices made in the first one).
TEST_F(BoletosTituloReceber, AfterAFailedDialogTheNextTitleGetsAFreshOne)
{
    const QDate hoje = QDate::currentDate();
    // The data base chosen in the first dialog is today + 10. It suits title 3, due on that day,
    // and title 5, due in 5 days. Title 4 is due in 30 days, later than the data base, so it is
    // refused.
    cobranca(3, {}, {.chave = 3, .vencimento = hoje.addDays(10)});
    cobranca(4, {}, {.chave = 4, .vencimento = hoje.addDays(30)});
    cobranca(5, {}, {.chave = 5, .vencimento = hoje.addDays(5)});
    int dialogos = 0;
    // The factory is called when a dialog needs its printing engine, so counting its calls shows
    // how many dialogs were built afresh.
    TF_Titulo_Receber_Novo_Detalhe_Boleto::setFabricaMotorParaTeste([&dialogos](QWidget* dono) {
        ++dialogos;
        return new TF_eDocImpressaoBoleto(dono);
    });
    abreRegistro();
    marcaTodos();
    // The first title: the updated value on its due date; the second's due date is later, so that
    // data base is refused and the dialog fails.
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto*>(w);
        ASSERT_NE(d, nullptr);
        d->rdgValorDocumento->setItemIndex(2);
        d->edtDataBase->setDate(hoje.addDays(10));
        d->mmJustificativa->setPlainText(u"valor atualizado no vencimento"_s);
        d->B_Visualiza->Click();
        if (d->isVisible())
            d->close();
    });
    refuseModal();
    // Three Oks for two boletos: the warnings of titles 3 and 5, and the refusal message of title
    // 4 between them.
    executa(3);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(dialogs->shownTexts().contains(u"A Data Base não pode ser menor que a data de vencimento!"_s));
    // The factory is static and its lambda refers to a local counter, so it must be removed before
    // this test returns.
    TF_Titulo_Receber_Novo_Detalhe_Boleto::setFabricaMotorParaTeste({});
    EXPECT_EQ(boletos(), (QList<QVariantList>{{3, 1}, {5, 1}}));
    EXPECT_TRUE(inconsistencias().isEmpty()) << "the refusal was shown";
    EXPECT_EQ(dialogos, 2) << "one dialog, then a fresh one after the refusal";
}

TEST_F(BoletosTituloReceber, ComplementaryAndSubstituteRefusals)
{
    const QString semBoleto = u"Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"_s;
    struct Caso
    {
        const char* nome;
        bool complementar;
        bool boleto;
        bool recebimento;
        bool convertido;
        QString mensagem;
        DialogKind tipo;
    };
    // The rows also fix the order of the checks. "substitute without boleto" has a receipt as
    // well, yet is told about the missing boleto, so that check comes before the one on receipts.
    // The two converted titles meet the conditions on boleto and receipts, which leaves the
    // conversion as the reason for the refusal.
    const Caso casos[] = {
        {"complement without boleto", true, false, false, false, semBoleto, DialogKind::Information},
        {"substitute without boleto", false, false, true, false, semBoleto, DialogKind::Information},
        {"complement without receipts", true, true, false, false,
         u"Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"_s,
         DialogKind::Information},
        {"substitute with receipts", false, true, true, false, kRecebimento, DialogKind::Information},
        {"complement of a converted title", true, true, true, true,
         u"Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto Substituto ou Complementar! "_s,
         DialogKind::Error},
        {"substitute of a converted title", false, true, false, true,
         u"Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto Substituto ou Complementar! "_s,
         DialogKind::Error},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        registro.reset();
        // The tables that refer to a title are emptied before the titles themselves.
        for (const char* t : {"TITULO_RECEBER_BOLETO", "RECEBIMENTO_FATURA", "ITEM_CONVERSAO_RECEBER", "TITULO_RECEBER"})
            exec(u"DELETE FROM KORVA_FIN.%1"_s.arg(QLatin1String(t)));
        cobranca(3);
        if (c.boleto)
            armazena(3, u"boleto-3.pdf"_s);
        if (c.recebimento)
            exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, "
                 "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 3, SYSDATE, 10, 10)"_s);
        if (c.convertido)
            exec(u"INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                 "SEQUENCIAL_TITULO_DESTINO, ORIGEM) VALUES (1, 1, 3, 'B')"_s);
        abreRegistro();
        detalhe().DetailShow();
        // The dialog service lives through all the cases and its record grows, so each case counts
        // from here.
        const qsizetype antes = dialogs->shown().size();
        dialogs->queue(DialogButton::Ok);
        refuseModal();
        try {
            // An Information message lets the handler return normally, while an Error message is
            // followed by SilentAbort. The check after the call fails if an error returned, and
            // the one in the catch if a mere notice aborted.
            c.complementar ? detalhe().btnComplementarClick() : detalhe().btnSubstituirBoletoClick();
            EXPECT_NE(c.tipo, DialogKind::Error) << "an error aborts";
        } catch (const SilentAbort&) {
            EXPECT_EQ(c.tipo, DialogKind::Error);
        }
        ASSERT_EQ(dialogs->shown().size(), antes + 1);
        EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
        EXPECT_EQ(dialogs->shown().last().kind, c.tipo);
    }
}

// With the company's withdrawal-from-the-bank instruction on the title, a substitute (no receipts) or a
// complement (receipts) opens the complementary dialog in its process; without it the user is told
// which instruction is missing.
TEST_F(BoletosTituloReceber, WithdrawalInstructionOpensTheSubstituteOrComplementaryDialog)
{
    struct Caso
    {
        const char* nome;
        bool complementar;
        bool retirada;
        QString processo; // empty: refused with mensagem
        QString mensagem;
    };
    const Caso casos[] = {
        {"substitute with the withdrawal", false, true, u"S"_s, {}},
        {"complement with the withdrawal", true, true, u"C"_s, {}},
        {"substitute without it", false, false, {},
         u"Operação não permitida! O título não possui a instrução (9) de retirada do banco. Por favor verifique!"_s},
        {"complement without it", true, false, {},
         u"Operação não permitida! O título não possui a instrução (9) de retirada do banco, ou já está baixado. Por "
         "favor verifique!"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        registro.reset();
        for (const char* t : {"TITULO_RECEBER_BOLETO", "RECEBIMENTO_FATURA", "INSTRUCAO_TITULO", "TITULO_RECEBER"})
            exec(u"DELETE FROM KORVA_FIN.%1"_s.arg(QLatin1String(t)));
        exec(u"DELETE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"_s);
        // Makes 9 the company's withdrawal instruction. A title carries it when INSTRUCAO_TITULO
        // has a row with the same code, which the cases with retirada add below.
        exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9)"_s);
        cobranca(3);
        armazena(3, u"boleto-3.pdf"_s);
        // A receipt is what separates the two actions: a complement needs one and a substitute
        // must have none. Adding it by case keeps that check from refusing first.
        if (c.complementar)
            exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, "
                 "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 3, SYSDATE, 10, 10)"_s);
        if (c.retirada)
            exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                 "SEQUENCIAL_TITULO_RECEBER, DATA, COMPLEMENTO) VALUES (1, 9, 3, SYSDATE, '.')"_s);
        abreRegistro();
        detalhe().DetailShow();
        QString aberto;
        if (!c.processo.isEmpty()) {
            whenModal([&aberto](QWidget* w) {
                auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar*>(w);
                ASSERT_NE(d, nullptr) << w->metaObject()->className();
                // The process letter is read while the dialog is open: "S" for a substitute, "C"
                // for a complement. The dialog is then closed without issuing anything.
                aberto = d->v_origem_processo;
                d->close();
            });
        } else {
            dialogs->queue(DialogButton::Ok);
        }
        // Taken after the answers are prepared but before the click, so a refusal must add exactly
        // one message and an opened dialog none.
        const qsizetype antes = dialogs->shown().size();
        c.complementar ? detalhe().btnComplementarClick() : detalhe().btnSubstituirBoletoClick();
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(aberto, c.processo);
        if (c.processo.isEmpty()) {
            ASSERT_EQ(dialogs->shown().size(), antes + 1);
            EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
        } else {
            EXPECT_EQ(dialogs->shown().size(), antes) << "no message on the way to the dialog";
        }
    }
}

TEST_F(BoletosTituloReceber, EnviaAttachesTheNewestBoletoWithTheTitlesTags)
{
    // Text 5 becomes the e-mail text of the finance parameters. It is used in the round where
    // ENVIAR_EMAIL_BOLETO is 1.
    exec(u"INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
         "VALUES (5, 1, 'Seu boleto', 'Segue o boleto <LISTA_ANEXO>.')"_s);
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET ID_AUTO_TEXTO = 5"_s);
    cobranca(3, u"NUMERO_TITULO = 'NF-77'"_s);
    // Two boletos, three days and one day old. The attachment has to be the younger, novo.pdf.
    armazena(3, u"antigo.pdf"_s, 3);
    armazena(3, u"novo.pdf"_s, 1);
    // A link planted in the shared temporary folder under the boleto's name is never written through.
    const QString alvo = temp.filePath(u"alvo.txt"_s);
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intocado");
    }
    ASSERT_TRUE(QFile::link(alvo, temp.filePath(u"novo.pdf"_s)));
    struct Caso
    {
        int enviarEmail;
        QString assunto;
        QString mensagem;
    };
    // With the setting at 1 the composer opens with the subject and message of the text, its tag
    // still unreplaced. At 0 both are empty, while the attachment and the tags are expected just
    // the same.
    for (const Caso& c : {Caso{1, u"Seu boleto"_s, u"Segue o boleto <LISTA_ANEXO>."_s}, Caso{0, {}, {}}}) {
        SCOPED_TRACE(c.enviarEmail);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = :E"_s, {{u"E"_s, c.enviarEmail}});
        abreRegistro();
        detalhe().DetailShow();
        QMap<QString, QString> tags;
        QStringList anexos;
        QString assunto, mensagem;
        QString anexado;
        QByteArray conteudo;
        // Everything is copied out while the composer is open: the window's lists are used during
        // the call, and the attached file is deleted once it closes.
        whenModal([&](QWidget* w) {
            auto* n = qobject_cast<TF_Notify*>(w);
            ASSERT_NE(n, nullptr);
            ASSERT_EQ(n->ListaEntidades->size(), 1u);
            for (const auto& [nome, tag] : n->ListaEntidades->front().second->ListaTags)
                tags[nome] = tag->valor.toString();
            for (const auto& [nome, anexo] : n->listaAnexos) {
                anexos << nome + u"|"_s + QFileInfo(anexo->caminhoArquivo.toString()).fileName();
                anexado = anexo->caminhoArquivo.toString();
                // Reads the attachment at this point because it still exists; afterwards its
                // contents are compared with the bytes stored in the database.
                QFile f(anexado);
                if (f.open(QIODevice::ReadOnly))
                    conteudo = f.readAll();
            }
            assunto = n->edtAssunto->text();
            mensagem = n->meMensagens->toPlainText();
            n->close();
        });
        dialogs->queue(DialogButton::Yes);
        detalhe().btnEnviaClick();
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja Gerar Notificação para o Título Selecionado?"_s);
        EXPECT_EQ(anexos, QStringList{u"novo.pdf|novo.pdf"_s});
        EXPECT_EQ(assunto, c.assunto);
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(tags.size(), 24);
        EXPECT_EQ(tags.value(u"<LISTA_ANEXO>"_s), u"novo.pdf"_s);
        EXPECT_EQ(tags.value(u"<CLIENTE_CNPJ>"_s), u"11444777000161"_s);
        EXPECT_EQ(tags.value(u"<CLIENTE_RAZAO_SOCIAL>"_s), u"Frigorífico Ativo"_s);
        EXPECT_EQ(tags.value(u"<EMPRESA_CNPJ>"_s), u"12345678000195"_s);
        EXPECT_EQ(tags.value(u"<EMPRESA_UF>"_s), u"GO"_s);
        EXPECT_EQ(tags.value(u"<CLIENTE_LIMITE_CREDITO>"_s), QString());
        // The title was made without a due date of its own, so it has the base fixture's default,
        // five days from today.
        EXPECT_EQ(tags.value(u"<TITULO_DATA_VENCIMENTO>"_s), QDate::currentDate().addDays(5).toString(u"dd/MM/yyyy"_s));
        // Written to the private folder while the composer is open, and gone once it is closed.
        EXPECT_TRUE(anexado.startsWith(PastaTemporariaPrivada() + u'/')) << anexado.toStdString();
        EXPECT_EQ(conteudo,
                  scalar(u"SELECT BOLETO_IMPRESSO FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE NOME_ARQUIVO = 'novo.pdf'"_s)
                      .toByteArray());
        EXPECT_FALSE(QFileInfo::exists(anexado));
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("intocado"));
        QStringList deixados;
        // The walk covers the whole temporary folder but skips symbolic links, so the planted link
        // is not counted and alvo.txt is the one file that may remain.
        for (QDirIterator i(temp.path(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories); i.hasNext();)
            deixados << QFileInfo(i.next()).fileName();
        EXPECT_EQ(deixados, QStringList{u"alvo.txt"_s});
        // Closes the windows so that the next round builds them again under the changed setting.
        registro.reset();
    }
}

TEST_F(BoletosTituloReceber, EnviaWithoutABoletoOffersToIssueOne)
{
    cobranca(3);
    abreRegistro();
    detalhe().DetailShow();
    // Declining the offer must end the action, with no issue dialog opened.
    dialogs->queue(DialogButton::No);
    refuseModal();
    detalhe().btnEnviaClick();
    EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"_s);
    EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Warning);
}

TEST_F(BoletosTituloReceber, AtualizarOnOneTitle)
{
    const QString semHomologacao = u"ATENÇÃO: Não está homologada a impressão de boleto para a conta 12345, espécie de "
                                   "cobrança 00003  e não será possível a emissão do boleto, por favor, contacte o "
                                   "administrador do sistema!"_s;
    struct Caso
    {
        const char* nome;
        bool recebimento;
        bool homologado;
        QString mensagem; // empty: the issue dialog opens and its boleto is listed
    };
    // The title with receipts has its homologation row, so the receipt alone explains that
    // refusal. The second case lacks the row and nothing else.
    const Caso casos[] = {
        {"a title with receipts", true, true, kRecebimento},
        {"an account and species without homologation", false, false, semHomologacao},
        {"a valid title", false, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        registro.reset();
        for (const char* t : {"TITULO_RECEBER_BOLETO", "RECEBIMENTO_FATURA", "HOMOLOGACAO_BOLETO", "TITULO_RECEBER"})
            exec(u"DELETE FROM KORVA_FIN.%1"_s.arg(QLatin1String(t)));
        if (c.homologado)
            exec(u"INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
                 "ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (1, 10, 3, 0)"_s);
        cobranca(3);
        if (c.recebimento)
            exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, "
                 "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 3, SYSDATE, 10, 10)"_s);
        abreRegistro();
        detalhe().DetailShow();
        // Texts shown by earlier cases stay in the record, so the comparison below starts from
        // this position.
        const qsizetype antes = dialogs->shown().size();
        if (c.mensagem.isEmpty()) {
            respondeEmissao();
        } else {
            dialogs->queue(DialogButton::Ok);
            refuseModal();
        }
        detalhe().btnNovoBoletoClick();
        EXPECT_TRUE(modalActionsDone());
        // The valid title shows no message here, whereas the batch run shows the homologation
        // warning for the same account.
        EXPECT_EQ(dialogs->shownTexts().mid(antes), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // Read from the detail window's own query, so the count also proves that the window
        // refreshed it after issuing.
        EXPECT_EQ(detalhe().qryTituloReceberBoleto->RecordCount(), c.mensagem.isEmpty() ? 1 : 0)
            << "the list shows the new boleto";
    }
}

// Adds remittance 42 to the boleto data, with item 9 standing for title 3. The remittance has no
// closing user and so counts as open; a test that needs it closed fills in USUARIO_FECHAMENTO
// before opening the tab.
class BoletoPefin : public BoletosTituloReceber
{
protected:
    void SetUp() override
    {
        // The base setup comes first, since title 3 and the item use its species, bank and
        // account.
        BoletosTituloReceber::SetUp();
        cobranca(3);
        exec(u"INSERT INTO KORVA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, NUMERO_REMESSA) VALUES (1, 42)"_s);
        exec(u"INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, "
             "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
             "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, VALOR_BOLETO, ID_ESPECIE_COBRANCA, DATA_BASE, MULTA, MORA_DIARIA, DESCONTO) "
             "VALUES (9, 1, 'B', 1, 1, 'PEFIN-9', 7, 341, 10, SYSDATE, SYSDATE + 10, 250, 262.5, 3, SYSDATE, 0, 0, 0)"_s);
        exec(u"INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (9, 3)"_s);
    }
    /// The "Serasa/PEFIN" tab of title 3.
    void abreAba()
    {
        abreRegistro();
        detalhe().DetailShow();
        detalhe().PageControl1->setActivePage(detalhe().TabSerasa);
        // Called directly after the page is selected, so that what the tab does on a page change
        // has run before its button is used.
        detalhe().PageControl1Change();
    }
    // SetUp makes one title, so 1 means that no provisional title was left behind.
    int titulos() { return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"_s).toInt(); }
};

TEST_F(BoletoPefin, RefusedWhileTheRemittanceIsOpen)
{
    abreAba();
    dialogs->queue(DialogButton::Ok);
    // The notice about the open remittance is followed by SilentAbort, so the handler does not
    // return normally.
    EXPECT_THROW(detalhe().btnVisualizaBoletoSerasaClick(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts(),
              QStringList{u"Atenção! Não é possivel visualizar o boleto pois a remessa 42 ainda não foi fechada. Por favor, verifique!"_s});
    EXPECT_EQ(titulos(), 1);
}

TEST_F(BoletoPefin, TheBoletoIsMadeOnAProvisionalTitleInOneCommit)
{
    exec(u"UPDATE KORVA_FIN.SERASA_PEFIN SET USUARIO_FECHAMENTO = 'MARIA'"_s);
    abreAba();
    // Counting starts once the tab is open, so the data setup and the opening of the windows do
    // not count.
    int commits = 0;
    sqlite3_commit_hook(
        handle,
        [](void* n) {
            ++*static_cast<int*>(n);
            // Returning 0 lets the commit go ahead; any other value would make SQLite roll it
            // back.
            return 0;
        },
        &commits);
    QList<QVariantList> vistos;
    sqlite3_update_hook(
        handle,
        [](void* v, int op, const char*, const char* tabela, sqlite3_int64) {
            // The provisional title is deleted again before the action ends, so a later query
            // cannot find it. Noting the insert as it happens is what proves it existed. The
            // lambda captures nothing, as the C interface requires, and gets the list through its
            // pointer argument.
            if (op == SQLITE_INSERT && QByteArray(tabela) == "KORVA_FIN.TITULO_RECEBER")
                static_cast<QList<QVariantList>*>(v)->append({QString::fromLatin1(tabela)});
        },
        &vistos);
    detalhe().btnVisualizaBoletoSerasaClick();
    // Both hooks point to local variables, so they are removed before the test returns, and before
    // the queries below.
    sqlite3_commit_hook(handle, nullptr, nullptr);
    sqlite3_update_hook(handle, nullptr, nullptr);

    EXPECT_EQ(vistos.size(), 1) << "a provisional title was made";
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(titulos(), 1) << "and deleted";
    // The item keeps the file name and the PDF but no link to a generated title, because that
    // title is gone.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_GERADO, NOME_ARQUIVO IS NOT NULL, LENGTH(BOLETO_IMPRESSO) > 0 "
                   "FROM KORVA_FIN.SERASA_PEFIN_ITEM"_s),
              (QList<QVariantList>{{QVariant(), 1, 1}}));
    ASSERT_FALSE(shell.pedidos.empty());
    EXPECT_EQ(shell.pedidos.back().first, u"open"_s);
}

} // namespace
