// End to end: a Banco do Brasil DARF typed into the payment modality window for titles of the demo
// database, taxpayer "CNPJ" or "CPF" chosen on the tax sub-tab, and the remittance `korva-host remessa
// --banco brasil` writes: segment N carries the taxpayer type the bank reads (1 CPF, 2 CNPJ).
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
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

struct Darf
{
    int titulo;
    const char* contribuinte; // the caption chosen
    const char* inscricao;
    QByteArray tipoNoArquivo;
    QByteArray inscricaoNoArquivo;
};

const Darf kDarfs[] = {
    {9911, "CNPJ", "11.222.333/0001-81", "02", "11222333000181"},
    {9912, "CPF", "529.982.247-25", "01", "00052998224725"},
};

/// Each DARF typed into the window on its title; returns the saved rows' keys.
QList<qint64> digitaDarfs(sqlite3* h)
{
    QList<qint64> ids;
    for (const Darf& d : kDarfs) {
        SCOPED_TRACE(d.contribuinte);
        ids << modalidadeDigitada(h, d.titulo, 1, [&d](TF_Titulo_Pagar_Detalhe_Modalidade& janela, Query* m) {
            EXPECT_TRUE(janela.TabBrasil->TabVisible());
            const int item = janela.dbFormaLancamento->findText(u"Tributo - DARF Normal"_s);
            janela.dbFormaLancamento->setCurrentIndex(item);
            emit janela.dbFormaLancamento->activated(item);
            EXPECT_EQ(m->FieldByName(u"MODALIDADE_PAGAMENTO"_s).AsString(), u"16"_s);
            TF_Titulo_Pagar_Detalhe_Modalidade::Membro240* bb = janela.membro240();
            EXPECT_NE(bb, nullptr);
            if (!bb)
                return;
            DBRadioGroup* tipo = bb->contribuinteTributo;
            tipo->Buttons(int(tipo->Items().indexOf(QString::fromLatin1(d.contribuinte))))->click();
            auto campo = [&](const char* nome) {
                for (DBEdit* e : bb->tributo->findChildren<DBEdit*>())
                    if (e->DataField() == QLatin1String(nome))
                        return e;
                ADD_FAILURE() << nome;
                return static_cast<DBEdit*>(nullptr);
            };
            digita(campo("CODIGO_RECEITA_TRIBUTO"), u"5952"_s);
            digita(campo("ID_CONTRIBUINTE"), QString::fromLatin1(d.inscricao));
            digita(campo("NOME_CONTRIBUINTE"), u"Frigorifico Modelo Ltda"_s);
            digita(campo("EXERCICIO"), u"31012025"_s);
        });
    }
    return ids;
}

TEST(ModalidadeTributoRemessa, TheTaxpayerCaptionIsTheTypeTheBankReads)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(u"bb.db"_s);
    const Execucao demo = korvaHost({u"janela"_s, u"TF_Banco"_s, banco, u"--captura"_s, dir.filePath(u"b.png"_s)},
                                    dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();

    sqlite3* h = Server::Open(banco);
    for (const Darf& d : kDarfs)
        executa(h, uR"(
            INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO,
                DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO)
            VALUES (%1, 1, 1, 'DARF-%1', 500, 1, 1, julianday(date('now', 'localtime', '-5 days')),
                    julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')),
                    510.0, 'D', 'N', 'KORVA');)"_s.arg(d.titulo));
    const QList<qint64> ids = digitaDarfs(h);
    ASSERT_EQ(ids.size(), 2);
    // The host's payment screen: a payment of the Banco do Brasil account and the titles' items.
    executa(h, uR"(
        INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
            DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
        VALUES (3911, 1, 40, julianday(date('now', 'localtime', '+3 days')), 4911, 'E', 'A', 0);
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
        VALUES (39111, 3911, %1, %2), (39112, 3911, %3, %4);)"_s.arg(kDarfs[0].titulo).arg(ids[0]).arg(kDarfs[1].titulo).arg(ids[1]));
    sqlite3_close_v2(h);

    const QString saida = dir.filePath(u"brasil"_s);
    const Execucao r = korvaHost({u"remessa"_s, banco, u"--banco"_s, u"brasil"_s, u"--pagamento"_s, u"3911"_s,
                                  u"--dir"_s, saida},
                                 dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    const QList<QByteArray> n = segmentos(saida, 'N');
    ASSERT_EQ(n.size(), 2) << r.out.toStdString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kDarfs[i].contribuinte);
        EXPECT_EQ(n[i].mid(110, 6), "005952") << "revenue code";
        EXPECT_EQ(n[i].mid(116, 2), kDarfs[i].tipoNoArquivo) << "taxpayer type";
        EXPECT_EQ(n[i].mid(118, 14), kDarfs[i].inscricaoNoArquivo) << "taxpayer";
    }
}

} // namespace
