// "G&erar Parcelas" of the receivable detail window on the real register: numbering after the
// title's installment, due dates, a series made all or none, open installments of a settled title.
#include "tests/receivables/TituloReceberTest.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/ParcelasTituloReceber.h"
#include "receivables/TF_GerarParcelasContasReceber.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QCheckBox>
#include <optional>
#include <QLabel>
#include <QLineEdit>

namespace {

// Not yet due: the register's default search ("Abertos") lists the title and its installments.
const QDate kVencimento = QDate::currentDate().addDays(5);

class ParcelasTituloReceberTest : public TituloReceberTest
{
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-', FORMATO_SUFIXO_PARCELA = '000'"_s);
        // Installments get keys above the titles the tests make.
        exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 100 WHERE NAME = 'KORVA_FIN.SQ_TITULO_RECEBER'"_s);
    }

    struct Pedido
    {
        QString parcelas = u"3"_s;
        bool fixo = false;
        QString dias = u"30"_s;
        /// The answer to the confirmation; none when it is not asked.
        std::optional<DialogButton> confirma = DialogButton::Yes;
        /// Messages answered with OK after it.
        int avisos = 1;
    };

    /// Opens title chave through the register's Altera and runs "G&erar Parcelas" with the pedido;
    /// erro gets the text of an error that escaped the OK
    /// click. Returns the key the window then edits.
    double gera(int chave, const Pedido& p, QString* erro = nullptr)
    {
        registro = RegistroDoTituloReceber(chave, 0);
        Q = registro->Q_Titulo_Receber;
        TF_Titulo_Receber_Novo_Detalhe* d = registro->F_Titulo_Receber_Novo_Detalhe;
        double editado = 0;
        whenModal([&](QWidget*) {
            EXPECT_FALSE(d->b_parcela->isEnabled()) << "the register's Altera disables the button";
            whenModal([&](QWidget* w) {
                auto* janela = qobject_cast<TF_GerarParcelasContasReceber*>(w);
                ASSERT_NE(janela, nullptr);
                EXPECT_EQ(janela->Edit1->text(), u"1"_s);
                EXPECT_EQ(janela->AdrockRadioGroup1->ItemIndex(), 1) << "\"Projeção Dias\" preselected";
                EXPECT_FALSE(janela->Label6->isVisible());
                janela->Edit1->setText(p.parcelas);
                janela->AdrockRadioGroup1->setItemIndex(p.fixo ? 0 : 1);
                janela->AdrockRadioGroup1Click();
                janela->Edit2->setText(p.dias);
                if (p.confirma)
                    dialogs->queue(*p.confirma);
                for (int i = 0; i < p.avisos; ++i)
                    dialogs->queue(DialogButton::Ok);
                try {
                    janela->B_OKClick();
                } catch (const SilentAbort&) {
                } catch (const std::exception& e) {
                    if (erro)
                        *erro = QString::fromUtf8(e.what());
                }
                janela->B_Sair->Click();
            });
            d->b_parcelaClick();
            editado = Q->FieldByName(u"CHAVE"_s).AsFloat();
            EXPECT_EQ(Q->State(), dsEdit);
            EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet1);
            EXPECT_EQ(d->gerou_parcela, 1);
            d->B_Sair->Click();
        });
        registro->B_Altera->Click();
        return editado;
    }

    QList<QVariantList> parcelas(int alem = 1)
    {
        return rows(u"SELECT NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR FROM KORVA_FIN.TITULO_RECEBER "
                    "WHERE SEQUENCIAL_TITULO_RECEBER > :K ORDER BY SEQUENCIAL_TITULO_RECEBER"_s,
                    {{u"K"_s, alem}});
    }
    int clausula33() { return scalar(u"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33"_s).toInt(); }
    QVariant dia(const QDate& d) { return QDateTime(d, QTime()); }
};

// The title's number split at the company's separator ("/" read as "-"), the installment counted on.
TEST_F(ParcelasTituloReceberTest, TheNumberSplitsAtTheCompanysSeparator)
{
    const struct
    {
        const char* numero;
        const char* separador;
        const char* prefixo;
        int primeira;
    } casos[] = {
        {"NF100-1", "-", "NF100", 2},   // installment after the separator
        {"NF100/1", "-", "NF100", 2},   // "/" counts as the separator
        {"NF100-3-A", "-", "NF100", 4}, // a suffix after the second separator is not the installment
        {"NF100-", "-", "NF100", 2},    // nothing after it: installment 1
        {"NF100-A", "-", "NF100", 1},   // not a number: numbering starts over
        {"4471", "-", "", 4472},        // no separator: the whole number is the installment
        {"NF100.7", ".", "NF100", 8},   // the company's own separator
        {"NF100-7", ".", "NF100", 8},   // "-" read as the company's separator
    };
    int chave = 1;
    for (const auto& c : casos) {
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = :S"_s, {{u"S"_s, QString::fromLatin1(c.separador)}});
        titulo({.chave = chave, .numero = QString::fromLatin1(c.numero)});
        const ParcelasTituloReceber::Divisao d = ParcelasTituloReceber::divideNumero(chave);
        EXPECT_EQ(d.prefixo, QString::fromLatin1(c.prefixo)) << c.numero;
        EXPECT_EQ(ParcelasTituloReceber::primeiraParcela(chave), c.primeira) << c.numero << " " << c.separador;
        ++chave;
    }
    // A company without parameters: no split at all, numbering from 1.
    titulo({.chave = 50, .empresa = 2, .numero = u"NF100-5"_s});
    EXPECT_FALSE(ParcelasTituloReceber::divideNumero(50).achou);
    EXPECT_EQ(ParcelasTituloReceber::primeiraParcela(50), 1);
}

// "NF100-1", three installments: numbered 2, 3, 4 in the company's format, each a copy of the title's
// value, due 30, 60 and 90 days after its original due date ("Projeção Dias") or all on it ("Fixo");
// the window then edits the last one and the register searches its default list on close.
TEST_F(ParcelasTituloReceberTest, InstallmentsCountOnFromTheTitlesOwn)
{
    titulo({.chave = 1, .vencimento = kVencimento, .valor = 250, .numero = u"NF100-1"_s});
    QString erro;
    const double editado = gera(1, {}, &erro);
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(dialogs->shownTexts(), (QStringList{u"Confirma a criação das parcelas?"_s, u"Parcelas geradas com sucesso !"_s}));
    const QList<QVariantList> esperadas{
        {u"NF100-002"_s, dia(kVencimento.addDays(30)), dia(kVencimento.addDays(30)), 250.0},
        {u"NF100-003"_s, dia(kVencimento.addDays(60)), dia(kVencimento.addDays(60)), 250.0},
        {u"NF100-004"_s, dia(kVencimento.addDays(90)), dia(kVencimento.addDays(90)), 250.0}};
    EXPECT_EQ(parcelas(), esperadas);
    EXPECT_EQ(editado, scalar(u"SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER"_s).toDouble())
        << "the window edits the last installment";
    EXPECT_EQ(clausula33(), 3);
    EXPECT_TRUE(registro->CheckBox1->isChecked());
    EXPECT_FALSE(registro->CheckBox2->isChecked());
    EXPECT_FALSE(registro->CheckBox3->isChecked());
    EXPECT_EQ(chaves().size(), 4u) << "the register lists the open titles again";

    // "Fixo", two more from the last one: both on its original due date.
    gera(int(editado), {.parcelas = u"2"_s, .fixo = true});
    const QList<QVariantList> fixas = parcelas(int(editado));
    ASSERT_EQ(fixas.size(), 2);
    const QVariant ultimoVencimento = dia(kVencimento.addDays(90));
    EXPECT_EQ(fixas[0], (QVariantList{u"NF100-005"_s, ultimoVencimento, ultimoVencimento, 250.0}));
    EXPECT_EQ(fixas[1], (QVariantList{u"NF100-006"_s, ultimoVencimento, ultimoVencimento, 250.0}));
}

// The series is checked whole before anything is written: the third number already taken, or an
// insert failing halfway, leaves no installment, no key listed and no last installment.
TEST_F(ParcelasTituloReceberTest, ADuplicateOrAnErrorCreatesNone)
{
    titulo({.chave = 1, .vencimento = kVencimento, .numero = u"NF100-1"_s});
    titulo({.chave = 2, .numero = u"NF100-004"_s}); // same client, company, species and emission
    EXPECT_EQ(gera(1, {}), 1) << "the window stays on the title";
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, "
              "espécie e empresa!"_s);
    EXPECT_EQ(parcelas(2), QList<QVariantList>{});
    EXPECT_EQ(clausula33(), 0);
    EXPECT_EQ(static_cast<TF_GerarParcelasContasReceber*>(registro->F_Titulo_Receber_Novo_Detalhe->F_GerarParcelasContasReceber)
                  ->v_new_sequencial,
              0);

    // The second key the sequence gives is taken: the insert of the second installment fails.
    exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2"_s);
    const double proxima = scalar(u"SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"_s).toDouble();
    titulo({.chave = int(proxima) + 2, .numero = u"OUTRO"_s});
    QString erro;
    EXPECT_EQ(gera(1, {.avisos = 0}, &erro), 1);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'NF100-0%'"_s).toInt(), 0);
    EXPECT_EQ(clausula33(), 0);
}

// A settled title the bank numbered: its installments are open and carry no our-number, so a bank
// return matches only the title itself.
TEST_F(ParcelasTituloReceberTest, ASettledTitleGivesOpenInstallmentsWithoutOurNumber)
{
    titulo({.chave = 1, .vencimento = kVencimento, .valor = 300, .baixa = QDate(2026, 1, 12), .numero = u"NF100-1"_s});
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = 88001, VALOR_RECEBIDO = 300, USUARIO_BAIXA = 'JOSE', "
         "CODIGO_TIPO_BAIXA = 4, CODIGO_REPRESENTANTE_BAIXA = 5, CODIGO_BANCO = 341, MULTA = 2 "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 1"_s);
    gera(1, {.parcelas = u"2"_s});
    EXPECT_EQ(rows(u"SELECT NUMERO_TITULO, DATA_BAIXA, VALOR_RECEBIDO, USUARIO_BAIXA, CODIGO_TIPO_BAIXA, "
                   "CODIGO_REPRESENTANTE_BAIXA, NUMERO_TITULO_BANCO, VALOR, CODIGO_BANCO, MULTA, CODIGO_CLIENTE "
                   "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 1 ORDER BY 1"_s),
              (QList<QVariantList>{{u"NF100-002"_s, {}, {}, {}, {}, {}, {}, 300.0, 341, 2, 7},
                                   {u"NF100-003"_s, {}, {}, {}, {}, {}, {}, 300.0, 341, 2, 7}}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO = 88001"_s).toInt(), 1);
}

// Mended: the installments were written without the approval state and the manual flag, so those of a
// title awaiting approval (or refused) showed as approved and could be received.
TEST_F(ParcelasTituloReceberTest, InstallmentsKeepTheTitlesApprovalStateAndManualFlag)
{
    const char* const estados[] = {"N", "R", "P", nullptr};
    for (const char* estado : estados) {
        SCOPED_TRACE(estado ? estado : "null");
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER"_s);
        titulo({.chave = 1, .vencimento = kVencimento, .valor = 300, .numero = u"NF200-1"_s});
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET MANUAL = 1, SITUACAO_APROVACAO = :S"_s,
             {{u"S"_s, estado ? QVariant(QString::fromLatin1(estado)) : QVariant()}});
        gera(1, {.parcelas = u"2"_s});
        const QVariant s = estado ? QVariant(QString::fromLatin1(estado)) : QVariant();
        EXPECT_EQ(rows(u"SELECT NUMERO_TITULO, MANUAL, SITUACAO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER "
                       "WHERE SEQUENCIAL_TITULO_RECEBER > 1 ORDER BY 1"_s),
                  (QList<QVariantList>{{u"NF200-002"_s, 1, s}, {u"NF200-003"_s, 1, s}}));
    }
}

// The count: empty or not a number stops before the question; declined, nothing and no message;
// none, the message and nothing made.
TEST_F(ParcelasTituloReceberTest, TheCountIsCheckedBeforeAnythingIsMade)
{
    titulo({.chave = 1, .vencimento = kVencimento, .numero = u"NF100-1"_s});
    gera(1, {.parcelas = u""_s, .confirma = std::nullopt});
    QString erro;
    gera(1, {.parcelas = u"tres"_s, .confirma = std::nullopt, .avisos = 0}, &erro);
    EXPECT_EQ(erro, u"'tres' não é um valor inteiro válido"_s);
    gera(1, {.confirma = DialogButton::No, .avisos = 0});
    gera(1, {.parcelas = u"0"_s});
    EXPECT_EQ(dialogs->shownTexts(),
              (QStringList{u"Digite a quantidade de parcelas !"_s, u"Confirma a criação das parcelas?"_s,
                           u"Confirma a criação das parcelas?"_s, u"Parcelas geradas com sucesso !"_s}));
    EXPECT_EQ(parcelas(), QList<QVariantList>{});
}

// "&Novo" enables the button; on the unsaved title it saves the title first, then numbers the
// installments after it.
TEST_F(ParcelasTituloReceberTest, ANewTitleIsSavedBeforeItsInstallments)
{
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itau')"_s);
    exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, "
         "NOME_CONTA, ATIVA) VALUES (10, 1, 341, '1000', 'Itau Empresa 1', 'S')"_s);
    criaRegistro();
    registro->FormShow();
    TF_Titulo_Receber_Novo_Detalhe* d = registro->F_Titulo_Receber_Novo_Detalhe;
    whenModal([&](QWidget*) {
        EXPECT_TRUE(d->b_parcela->isEnabled()) << "\"&Novo\" enables the button";
        Q->FieldByName(u"CODIGO_ESPECIE"_s).setAsString(u"DP"_s);
        Q->FieldByName(u"NUMERO_TITULO"_s).setAsString(u"NF200-1"_s);
        Q->FieldByName(u"CODIGO_CLIENTE"_s).setAsInteger(7);
        Q->FieldByName(u"CODIGO_EMPENHO"_s).setAsInteger(10);
        Q->FieldByName(u"VALOR"_s).setAsFloat(400);
        Q->FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(kVencimento);
        Q->FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setAsDate(kVencimento);
        Q->FieldByName(u"CODIGO_BANCO"_s).setAsInteger(341);
        Q->FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsInteger(10);
        Q->FieldByName(u"NUMERO_CONTA"_s).setAsString(u"1000"_s);
        whenModal([&](QWidget* w) {
            auto* janela = static_cast<TF_GerarParcelasContasReceber*>(w);
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'NF200-1'"_s).toInt(), 1)
                << "the title is saved before the window opens";
            EXPECT_EQ(janela->Label7->text(), u"400,00"_s);
            janela->Edit1->setText(u"2"_s);
            dialogs->queue(DialogButton::Yes);
            dialogs->queue(DialogButton::Ok);
            janela->B_OK->Click();
            janela->B_Sair->Click();
        });
        d->b_parcela->Click();
        EXPECT_EQ(Q->FieldByName(u"NUMERO_TITULO"_s).AsString(), u"NF200-003"_s);
        d->B_Sair->Click();
    });
    registro->B_Novo->Click();
    EXPECT_EQ(rows(u"SELECT NUMERO_TITULO, DATA_VENCIMENTO, VALOR FROM KORVA_FIN.TITULO_RECEBER ORDER BY 1"_s),
              (QList<QVariantList>{{u"NF200-002"_s, dia(kVencimento.addDays(30)), 400.0},
                                   {u"NF200-003"_s, dia(kVencimento.addDays(60)), 400.0},
                                   {u"NF200-1"_s, dia(kVencimento), 400.0}}));
}

} // namespace
