// End to end: a DOC typed into the Bradesco PAGFOR tab for a title of the demo database (the account
// type first chosen on the credit sheet), the payment item added as the host's payment screen adds it,
// and the PAGFOR remittance written by `korva-host remessa --banco bradesco`: the transaction record
// carries what was typed.
#include "tests/hostsim/ExecucaoKorvaHost.h"
#include "tests/hostsim/ModalidadeNaJanela.h"

#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "framework/text/CheckDigits.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TabSheet.h"

#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

void escolhe(DBComboBox* c, int posicao)
{
    c->setCurrentIndex(posicao);
    emit c->activated(posicao);
}

/// The DOC typed into the PAGFOR tab.
void digitaDocPagfor(TF_Titulo_Pagar_Detalhe_Modalidade& janela, Query*)
{
    EXPECT_TRUE(janela.TabBradesco->TabVisible());
    // A savings account chosen on the credit sheet, then the form changed to a DOC.
    escolhe(janela.DBComboBox1, 0);
    janela.AdrockDBRadioGroup3->Buttons(1)->click();
    escolhe(janela.DBComboBox1, 2);
    janela.AdrockRadioGroup3Exit();
    digita(janela.DBEdit26, u"341"_s);
    digita(janela.DBEdit27, u"1500"_s);
    digita(janela.DBEdit29, u"2"_s);
    digita(janela.DBEdit28, u"77001"_s);
    digita(janela.DBEdit30, u"5"_s);
    janela.rgTipoDocTed->Buttons(0)->click();
    janela.rgFinalidadeDoc->Buttons(6)->click();
    digita(janela.DBEdit32, u"TRANSPORTES SERRA GAUCHA LTDA"_s);
    digita(janela.DBEdit33, u"11444777000161"_s);
    janela.AdrockDBRadioGroup2->Buttons(1)->click();
}

/// The first line of the newest file in pasta that eh says is the one.
QByteArray registro(const QString& pasta, const std::function<bool(const QByteArray&)>& eh)
{
    for (const QByteArray& linha : linhasGeradas(pasta))
        if (eh(linha))
            return linha;
    return {};
}

/// The first transaction record (type 1) of the newest file in pasta.
QByteArray transacao(const QString& pasta)
{
    return registro(pasta, [](const QByteArray& l) { return l.size() == 500 && l.at(0) == '1'; }).left(500);
}

TEST(ModalidadePagforRemessa, ADocTypedInThePagforTabIsWhatTheTransactionRecordCarries)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(u"pagfor.db"_s);
    ASSERT_NO_FATAL_FAILURE(criaBancoDemo(dir, banco));

    sqlite3* h = Server::Open(banco);
    executa(h, uR"(UPDATE "KORVA_FIN.BANCO" SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237 AND LEIAUTE_PAGFOR = 'CNAB 240';)"_s);
    tituloAPagar(h, 9902, u"MOD-9902"_s, "1234.56");
    const qint64 id = modalidadeDigitada(h, 9902, 237, digitaDocPagfor);
    ASSERT_GT(id, 0);
    // The host's payment screen: a payment of the Bradesco PAGFOR account and the title's item.
    pagamentoEletronico(h, 3902, 50, 4902, {{39021, 9902, id}});
    sqlite3_close_v2(h);

    const QString saida = dir.filePath(u"bradesco"_s);
    const Execucao r = geraRemessa(dir, banco, u"bradesco"_s, 3902, saida);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    const QByteArray t = transacao(saida);
    ASSERT_EQ(t.size(), 500) << r.out.toStdString();
    EXPECT_EQ(t.mid(1, 1), "2") << "legal person";
    EXPECT_EQ(t.mid(2, 15), "011444777000161") << "favoured CNPJ";
    EXPECT_EQ(t.mid(17, 30), "TRANSPORTES SERRA GAUCHA LTDA ") << "favoured name";
    EXPECT_EQ(t.mid(95, 3), "341") << "favoured bank";
    EXPECT_EQ(t.mid(98, 5), "01500") << "agency";
    EXPECT_EQ(t.mid(104, 13), "0000000077001") << "account";
    EXPECT_EQ(t.mid(204, 15), "000000000123456") << "amount";
    EXPECT_EQ(t.mid(263, 2), "03") << "launch form";
    // DOC/TED type, purpose, and the savings account chosen on the credit sheet.
    EXPECT_EQ(t.mid(373, 11), "C0000000702") << "DOC complement";
}

TEST(ModalidadePagforRemessa, ABillTypedByItsBlocksIsWhatSegmentOCarries)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(u"contas.db"_s);
    ASSERT_NO_FATAL_FAILURE(criaBancoDemo(dir, banco));

    // A water bill of 1,234.56 due in three days (segment 2, amount in reais: modulo 10).
    const QDate vencimento = QDate::currentDate().addDays(3);
    QString semDigito = u"826"_s + u"00000123456"_s + u"0101"_s + vencimento.toString(u"yyyyMMdd"_s) + u"77777777777777777"_s;
    const QString codigo = semDigito.left(3) + QString::number(DigitoModulo(semDigito, 10)) + semDigito.mid(3);
    ASSERT_EQ(codigo.size(), 44);
    QStringList blocos;
    for (int b = 0; b < 4; ++b)
        blocos << codigo.mid(b * 11, 11) + QString::number(DigitoModulo(codigo.mid(b * 11, 11), 10));

    sqlite3* h = Server::Open(banco);
    executa(h, uR"(UPDATE "KORVA_FIN.BANCO" SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237;)"_s);
    tituloAPagar(h, 9903, u"MOD-9903"_s, "1234.56");
    const qint64 id = modalidadeDigitada(h, 9903, 237, [&](TF_Titulo_Pagar_Detalhe_Modalidade& janela, Query* m) {
        EXPECT_TRUE(janela.TabBradescoCNAB240->TabVisible());
        // The launch form as the tab's combo writes it (its items are built apart from this sheet).
        m->FieldByName(u"FINALIDADE_DOC"_s).setAsString(u"01"_s);
        m->FieldByName(u"MODALIDADE_PAGAMENTO"_s).setAsString(u"11"_s);
        m->FieldByName(u"DESCRICAO_MODALIDADE"_s).setAsString(u"Pagamento de Contas e Tributos com Código de Barras"_s);
        janela.rgTipoLayoutBradescoCtaTriComCodigoBarra->setItemIndex(1);
        janela.AjustaLeiauteContasTributos(u"L"_s);
        for (int b = 0; b < 4; ++b) {
            digita(janela.edtLinDigBradescoCtaTriComCodigoBarra[b], blocos[b]);
            janela.LinDigContasTributosExit(janela.edtLinDigBradescoCtaTriComCodigoBarra[b]);
        }
        EXPECT_TRUE(janela.edtDataVencimentoCtaTriComCodigoBarra->isReadOnly());
        for (DBDateEdit* d : janela.TabContasTributosComCodigoBarras->findChildren<DBDateEdit*>())
            if (d->DataField() == u"DATA_PAGAMENTO_BOLETO"_s)
                digita(d, vencimento.toString(u"dd/MM/yyyy"_s));
        m->FieldByName(u"RAZAO_SOCIAL_FAVORECIDO"_s).setAsString(u"AGUAS DO OESTE"_s);
    });
    ASSERT_GT(id, 0);
    pagamentoEletronico(h, 3903, 30, 4903, {{39031, 9903, id}});
    sqlite3_close_v2(h);

    const QString saida = dir.filePath(u"bradescocnab240"_s);
    const Execucao r = geraRemessa(dir, banco, u"bradescocnab240"_s, 3903, saida);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    const QByteArray o = registro(saida, [](const QByteArray& l) { return l.size() >= 240 && l.at(7) == '3' && l.at(13) == 'O'; });
    ASSERT_GE(o.size(), 240) << r.out.toStdString();
    EXPECT_EQ(o.mid(17, 44), codigo.toLatin1()) << "bar code made from the blocks";
    EXPECT_EQ(o.mid(61, 30), "AGUAS DO OESTE                ") << "utility";
    EXPECT_EQ(o.mid(91, 8), vencimento.toString(u"ddMMyyyy"_s).toLatin1()) << "due date read from the code";
    EXPECT_EQ(o.mid(107, 15), "000000000123456") << "amount read from the code";
}

} // namespace
