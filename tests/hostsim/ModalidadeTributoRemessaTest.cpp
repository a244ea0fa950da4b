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
    ASSERT_NO_FATAL_FAILURE(criaBancoDemo(dir, banco));

    sqlite3* h = Server::Open(banco);
    for (const Darf& d : kDarfs)
        tituloAPagar(h, d.titulo, u"DARF-%1"_s.arg(d.titulo), "510.0");
    const QList<qint64> ids = digitaDarfs(h);
    ASSERT_EQ(ids.size(), 2);
    // The host's payment screen: a payment of the Banco do Brasil account and the titles' items.
    pagamentoEletronico(h, 3911, 40, 4911, {{39111, kDarfs[0].titulo, ids[0]}, {39112, kDarfs[1].titulo, ids[1]}});
    sqlite3_close_v2(h);

    const QString saida = dir.filePath(u"brasil"_s);
    const Execucao r = geraRemessa(dir, banco, u"brasil"_s, 3911, saida);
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
