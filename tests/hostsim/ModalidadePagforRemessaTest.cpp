// End to end: a DOC typed into the Bradesco PAGFOR tab for a title of the demo database (the account
// type first chosen on the credit sheet), the payment item added as the host's payment screen adds it,
// and the PAGFOR remittance written by `korva-host remessa --banco bradesco`: the transaction record
// carries what was typed.
#include "tests/hostsim/ExecucaoKorvaHost.h"

#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TabSheet.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

void digita(DBEdit* e, const QString& texto)
{
    e->setText(texto);
    emit e->textEdited(texto);
    e->UpdateRecord();
}

void escolhe(DBComboBox* c, int posicao)
{
    c->setCurrentIndex(posicao);
    emit c->activated(posicao);
}

/// The DOC typed into the PAGFOR tab; returns the saved row's key.
qint64 digitaDocPagfor(sqlite3* h)
{
    TDataModule_Library modulo;
    modulo.Database1.AdoptHandle(h);
    setDataModule_Library(&modulo);
    ScriptedDialogs dialogos;
    ParamList empresa;
    empresa.CreateParam(u"empresa"_s, FieldType::Float).setAsFloat(1);
    modulo.Database1.Execute(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"_s, empresa);
    qint64 id = 0;
    {
        TF_Titulo_Pagar registro;
        F_Titulo_Pagar = &registro;
        registro.FormShow();
        Query* titulo = registro.Q_TituloPagar;
        EXPECT_TRUE(titulo->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 9902));
        TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
        detalhe->MainTable = titulo;
        ModalidadeTitulo::Abre(*detalhe);
        Query* m = detalhe->Q_Titulo_Modalidade;
        TF_Titulo_Pagar_Detalhe_Modalidade& janela = TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
        m->Insert();
        janela.MainTable = m;
        janela.FormShow();
        digita(janela.DBEdit2, u"237"_s);
        janela.DBEdit2Exit();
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
        janela.B_GravaClick();
        EXPECT_TRUE(dialogos.shownTexts().isEmpty()) << dialogos.shownTexts().join(u'\n').toStdString();
        EXPECT_NE(m->State(), dsInsert);
        Query q(&modulo.Database1);
        q.SQL.setText(u"SELECT ID_TITULO_PAGAR_MODALIDADE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE "
                      "WHERE SEQUENCIAL_TITULO_PAGAR = 9902"_s);
        q.Open();
        id = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
        F_Titulo_Pagar = nullptr;
    }
    setDataModule_Library(nullptr);
    modulo.Database1.ReleaseHandle();
    return id;
}

void executa(sqlite3* h, const QString& sql)
{
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &erro), SQLITE_OK) << (erro ? erro : "");
}

/// The first transaction record (type 1) of the newest file in pasta.
QByteArray transacao(const QString& pasta)
{
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files, QDir::Time);
    if (arquivos.isEmpty())
        return {};
    QFile f(arquivos.first().filePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.size() >= 500 && linha.at(0) == '1')
            return linha.left(500);
    return {};
}

TEST(ModalidadePagforRemessa, ADocTypedInThePagforTabIsWhatTheTransactionRecordCarries)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(u"pagfor.db"_s);
    const Execucao demo = korvaHost({u"janela"_s, u"TF_Banco"_s, banco, u"--captura"_s, dir.filePath(u"b.png"_s)},
                                    dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();

    sqlite3* h = Server::Open(banco);
    executa(h, uR"(
        UPDATE "KORVA_FIN.BANCO" SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237 AND LEIAUTE_PAGFOR = 'CNAB 240';
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO)
        VALUES (9902, 1, 1, 'MOD-9902', 500, 1, 1, julianday(date('now', 'localtime', '-5 days')),
                julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')),
                1234.56, 'D', 'N', 'KORVA');)"_s);
    const qint64 id = digitaDocPagfor(h);
    ASSERT_GT(id, 0);
    // The host's payment screen: a payment of the Bradesco PAGFOR account and the title's item.
    executa(h, uR"(
        INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
            DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
        VALUES (3902, 1, 50, julianday(date('now', 'localtime', '+3 days')), 4902, 'E', 'A', 0);
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (39021, 3902, 9902, %1);)"_s.arg(id));
    sqlite3_close_v2(h);

    const QString saida = dir.filePath(u"bradesco"_s);
    const Execucao r = korvaHost({u"remessa"_s, banco, u"--banco"_s, u"bradesco"_s, u"--pagamento"_s, u"3902"_s,
                                  u"--dir"_s, saida},
                                 dir.path());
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

} // namespace
