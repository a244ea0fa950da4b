// Boleto generation from receivable titles: what is stored and opened, the failures in their two
// forms, the caller's transaction, and the stored PDF read back as text and as a bar code.
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include "boleto/TkqTitulo.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

class GerarBoleto : public GeracaoBoletoTest
{
protected:
    bool gera(MotorBoleto& m, const QString& operacao = u"V"_s, bool regerar = false, int opcao = 0,
              const QDate& base = QDate(2025, 4, 20))
    {
        return m.GerarBoleto(u"M"_s, operacao, opcao, base, u"teste"_s, regerar, true, false);
    }
    int boletos() { return rowCount(u"korva_fin.titulo_receber_boleto"_s); }
};

TEST_F(GerarBoleto, StoresEachTitlesBoletoAndTypableLineAndOpensTheMergedBatch)
{
    addTitulo(1);
    addTitulo(2);
    lista({1, 2});
    MotorBoleto m;
    m.Imprimir = 0;
    EXPECT_TRUE(gera(m));
    const auto linhas = rows(u"select b.sequencial_titulo_receber, b.origem, b.valor_boleto, b.justificativa, "
                             "t.numero_titulo_banco, length(t.linha_digitavel_boleto), b.usuario_criacao "
                             "from korva_fin.titulo_receber_boleto b join korva_fin.titulo_receber t "
                             "on t.sequencial_titulo_receber = b.sequencial_titulo_receber "
                             "order by b.sequencial_titulo_receber"_s);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].mid(0, 4), (QVariantList{1, u"M"_s, 1500.0, u"teste"_s}));
    EXPECT_EQ(linhas[0][4].toString(), u"1"_s);
    EXPECT_EQ(linhas[1][4].toString(), u"2"_s);
    EXPECT_EQ(linhas[0][5].toInt(), 47);
    ASSERT_EQ(shell.pedidos.size(), 1u);
    EXPECT_EQ(shell.pedidos[0].verbo, u"open"_s);
    EXPECT_EQ(QFileInfo(shell.pedidos[0].arquivo).fileName(), u"Merge.pdf"_s);
    EXPECT_TRUE(shell.pedidos[0].conteudo.startsWith("%PDF"));
    EXPECT_EQ(m.emails.size(), 2u);
}

} // namespace
