// How the notification composer looks at its own size: a picture (written to KORVA_CAPTURAS when it
// is set) and the layout faults it showed.
#include "framework/notify/TF_Notify.h"
#include "platform/ui/DBGrid.h"
#include "tests/framework_notify/NotifyTest.h"
#include "tests/support/Capturas.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

class AparenciaNotify : public NotifyTest
{
protected:
    void SetUp() override
    {
        NotifyTest::SetUp();
        exec(u"INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) "
             "VALUES (1, 'cobranca@empresa.com.br')"_s);
        const char* const nomes[] = {"Frigorífico Boa Vista Ltda", "Transportadora Campo Alegre",
                                     "Cooperativa Agropecuária Sul", "Posto Estrada Real", "Laticínios Serra Azul",
                                     "Granja Santa Helena"};
        int id = 10;
        for (const char* nome : nomes) {
            entidade(id, id * 10, QString::fromUtf8(nome), {{u"FI"_s, u"financeiro%1@cliente.com.br"_s.arg(id)}});
            auto e = std::make_unique<TEntidade>();
            e->idEntidade = id;
            entidades.emplace_back(QString::number(id), e.get());
            donos.push_back(std::move(e));
            ++id;
        }
    }

    std::vector<std::unique_ptr<TEntidade>> donos;
    TListaEntidades entidades;
};

TEST_F(AparenciaNotify, Composer)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    w.edtAssunto->setText(u"Títulos em aberto"_s);
    w.meMensagens->setPlainText(u"Prezado cliente,\n\nsegue a relação dos títulos em aberto."_s);
    w.show();
    Capturas::captura(w, u"notificacao"_s);
    QApplication::processEvents();
    QTableView* grade = w.grdDestinatario->View();
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), u"Sel."_s);
    EXPECT_GE(grade->horizontalHeader()->sectionSize(0),
              grade->horizontalHeader()->fontMetrics().horizontalAdvance(u"Sel."_s));
    // At its declared size every grid and list keeps room for several rows.
    EXPECT_GE(grade->viewport()->height() / grade->verticalHeader()->defaultSectionSize(), 10);
    EXPECT_GE(w.meMensagens->height(), 200);
    EXPECT_GE(w.lvAnexos->viewport()->height(), 3 * w.lvAnexos->fontMetrics().height());
    // Nothing touches the window's left edge.
    EXPECT_GE(w.meMensagens->mapTo(&w, QPoint()).x(), 6);
    w.close();
}

} // namespace
