// The origin group when the detail window opens from the register on screen.
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "tests/payables/TituloPagarTest.h"

#include <QRadioButton>

namespace {

class OrigemTituloTest : public TituloPagarTest
{
protected:
    /// Opens title chave for editing from the shown register and hands the window to olha.
    void abre(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe*)>& olha)
    {
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave));
        whenModal([&](QWidget*) {
            olha(F_Titulo_Pagar_Detalhe);
            F_Titulo_Pagar_Detalhe->B_Sair->Click();
        });
        registro->B_AlteraClick();
        EXPECT_TRUE(modalActionsDone());
    }
    static QList<bool> itens(TF_Titulo_Pagar_Detalhe* d)
    {
        QList<bool> r;
        for (int i = 0; i < d->RG_Origem->Items().size(); ++i)
            r << d->RG_Origem->Buttons(i)->isEnabledTo(d->RG_Origem);
        return r;
    }
};

// Shown from the register on screen, "D" and "P" may only become "Outras Despesas"; "M" keeps its
// choices (seven items here: no academic module).
TEST_F(OrigemTituloTest, LooseAndForecastTitlesOnlyBecomeOtherExpenses)
{
    titulo({.chave = 1, .origem = u"D"_s});
    titulo({.chave = 2, .origem = u"P"_s});
    titulo({.chave = 3, .origem = u"M"_s});
    registro->show();
    registro->FormShow();
    const QList<bool> soOutras = {false, false, false, true, false, false, false};
    abre(3, [&](TF_Titulo_Pagar_Detalhe* d) { EXPECT_NE(itens(d), soOutras); });
    abre(1, [&](TF_Titulo_Pagar_Detalhe* d) { EXPECT_EQ(itens(d), soOutras); });
    abre(2, [&](TF_Titulo_Pagar_Detalhe* d) { EXPECT_EQ(itens(d), soOutras); });
    registro->hide();
}

// A forecast seen ("V") reopens its dates, value, number and species in edit; an approved one ("A")
// does not.
TEST_F(OrigemTituloTest, ForecastReopensWhenSeenNotWhenApproved)
{
    titulo({.chave = 1, .origem = u"P"_s});
    titulo({.chave = 2, .origem = u"P"_s});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'V' WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s);
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s);
    registro->FormShow();
    const struct
    {
        int chave;
        bool reabre;
    } casos[] = {{1, true}, {2, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        abre(c.chave, [&](TF_Titulo_Pagar_Detalhe* d) {
            ASSERT_EQ(Q->State(), dsEdit);
            const std::initializer_list<QWidget*> campos = {d->DBDateEdit2, d->DBDateEdit3, d->DBEdit7, d->DBEdit1,
                                                            d->DBEdit15, d->B_Especie};
            for (QWidget* w : campos)
                w->setEnabled(false);
            d->RG_Origem->setEnabled(false);
            d->habilita_origem_previsao();
            for (QWidget* w : campos)
                EXPECT_EQ(w->isEnabled(), c.reabre) << w->objectName().toStdString();
            EXPECT_EQ(d->RG_Origem->isEnabled(), c.reabre);
        });
    }
}

} // namespace
