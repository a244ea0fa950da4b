// End to end: an Itau credit typed into the payment modality window for a title of the demo database,
// the payment item added as the host's payment screen adds it, and the remittance written by
// `korva-host remessa` with the Itau layout and with the generic CNAB 240 one: segment A carries what
// was typed.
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
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TabSheet.h"

#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

/// The Itau credit typed into the window; returns the saved row's key.
qint64 digitaCreditoItau(sqlite3* h)
{
    return modalidadeDigitada(h, 9901, 341, [](TF_Titulo_Pagar_Detalhe_Modalidade& janela, Query* m) {
        EXPECT_TRUE(janela.TabItau->TabVisible());
        // The account on the credit sub-tab, the favoured party above the sub-tabs.
        auto campo = [&](const char* nome) {
            for (QWidget* onde : {static_cast<QWidget*>(janela.tabCreditoCCItau), static_cast<QWidget*>(janela.TabItau)})
                for (DBEdit* e : onde->findChildren<DBEdit*>())
                    if (e->DataField() == QLatin1String(nome))
                        return e;
            ADD_FAILURE() << nome;
            return static_cast<DBEdit*>(nullptr);
        };
        digita(campo("CODIGO_BANCO_FORNECEDOR"), u"341"_s);
        digita(campo("CODIGO_AGENCIA_FORNECEDOR"), u"1500"_s);
        digita(campo("DIGITO_AGENCIA_FORNECEDOR"), u"2"_s);
        digita(campo("CONTA_CORRENTE_FORNECEDOR"), u"77001"_s);
        digita(campo("DIGITO_CONTA_FORNECEDOR"), u"5"_s);
        digita(campo("RAZAO_SOCIAL_FAVORECIDO"), u"Transportes Serra Gaucha Ltda"_s);
        digita(campo("CNPJ_CPF_FAVORECIDO"), u"11444777000161"_s);
        // "Fornecedores" of the credit sub-tab's service type.
        for (DBRadioGroup* g : janela.tabCreditoCCItau->findChildren<DBRadioGroup*>())
            if (g->DataField() == u"FINALIDADE_DOC"_s)
                g->Buttons(int(g->Items().indexOf(u"Fornecedores"_s)))->click();
        EXPECT_EQ(m->FieldByName(u"FINALIDADE_DOC"_s).AsString(), u"20"_s);
    });
}

TEST(ModalidadeItauRemessa, ACreditTypedInTheWindowIsWhatSegmentACarries)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(u"itau.db"_s);
    const Execucao demo = korvaHost({u"janela"_s, u"TF_Banco"_s, banco, u"--captura"_s, dir.filePath(u"b.png"_s)},
                                    dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();

    sqlite3* h = Server::Open(banco);
    executa(h, uR"(
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO)
        VALUES (9901, 1, 1, 'MOD-9901', 500, 1, 1, julianday(date('now', 'localtime', '-5 days')),
                julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')),
                1234.56, 'D', 'N', 'KORVA');)"_s);
    const qint64 id = digitaCreditoItau(h);
    ASSERT_GT(id, 0);
    // The host's payment screen: a payment of the Itau account and the title's item.
    executa(h, uR"(
        INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
            DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
        VALUES (3901, 1, 31, julianday(date('now', 'localtime', '+3 days')), 4901, 'E', 'A', 0);
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (39011, 3901, 9901, %1);)"_s.arg(id));
    sqlite3_close_v2(h);

    for (const QString& layout : {u"itau"_s, u"cnab240"_s}) {
        SCOPED_TRACE(layout.toStdString());
        const QString saida = dir.filePath(layout);
        const Execucao r = korvaHost({u"remessa"_s, banco, u"--banco"_s, layout, u"--pagamento"_s, u"3901"_s,
                                      u"--dir"_s, saida},
                                     dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        const QByteArray a = segmentos(saida, 'A').value(0);
        ASSERT_EQ(a.size(), 240) << r.out.toStdString();
        EXPECT_EQ(a.mid(20, 3), "341") << "favoured bank";
        EXPECT_EQ(a.mid(43, 30), "TRANSPORTES SERRA GAUCHA LTDA ") << "favoured name";
        EXPECT_EQ(a.mid(119, 15), "000000000123456") << "amount";
        if (layout == u"itau") {
            EXPECT_EQ(a.mid(24, 4), "1500") << "agency";
            EXPECT_EQ(a.mid(36, 5), "77001") << "account";
            EXPECT_EQ(a.mid(42, 1), "5") << "account digit";
        } else {
            EXPECT_EQ(a.mid(23, 20), "0150020000000770015 ") << "agency, digit, account, digit";
            EXPECT_EQ(a.mid(219, 5), "00020") << "purpose";
        }
    }
}

} // namespace
