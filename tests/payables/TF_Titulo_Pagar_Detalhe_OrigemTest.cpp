// The origin group when the detail window opens from the register on screen.
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "tests/payables/TituloPagarTest.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

#include <sqlite3.h>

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
    abre(3, [&](TF_Titulo_Pagar_Detalhe* d) {
        EXPECT_NE(itens(d), soOutras) << "the next title starts again with its own choices";
    });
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
            const std::initializer_list<QWidget*> campos = {d->DBDateEdit2, d->DBDateEdit3, d->DBEdit7,   d->DBEdit1,
                                                            d->DBEdit15,    d->B_Especie,   d->b_adiciona, d->b_modifica,
                                                            d->b_exclui};
            for (QWidget* w : campos)
                w->setEnabled(false);
            d->RG_Origem->setEnabled(false);
            for (QPlainTextEdit* m : {static_cast<QPlainTextEdit*>(d->edmObservacao),
                                      static_cast<QPlainTextEdit*>(d->edmObservacaoPagEletronico)})
                m->setReadOnly(true);
            d->habilita_origem_previsao();
            for (QWidget* w : campos)
                EXPECT_EQ(w->isEnabled(), c.reabre) << w->objectName().toStdString();
            EXPECT_EQ(d->RG_Origem->isEnabled(), c.reabre);
            EXPECT_EQ(d->edmObservacao->isReadOnly(), !c.reabre) << "both remarks open with the forecast";
            EXPECT_EQ(d->edmObservacaoPagEletronico->isReadOnly(), !c.reabre);
        });
    }
}

// The origin's value lays out the header: the notes tab for "M", "T" and "A", the contract field for a
// contract title without exchange contract (and focus on it when leaving the origin), the enrolment
// for "C". Cost grid and distribution table follow the chart of accounts; a conversion locks the group.
TEST_F(OrigemTituloTest, OriginValueLaysOutTheHeader)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_ACADEMICO = 1, PLANO_CONTAS_UNIFICADO = 1"_s);
    registro = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = registro.get();
    Q = registro->Q_TituloPagar;
    titulo({.chave = 1, .origem = u"T"_s});
    titulo({.chave = 2, .origem = u"T"_s});
    titulo({.chave = 3, .origem = u"C"_s});
    titulo({.chave = 4, .origem = u"D"_s});
    titulo({.chave = 5, .origem = u"O"_s});
    exec(u"INSERT INTO KORVA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 2)"_s);
    registro->FormShow();
    const struct
    {
        int chave;
        bool notas, contrato, matricula;
    } casos[] = {{1, true, true, false}, {2, true, false, false}, {3, false, false, true}, {4, false, false, false},
                 {5, false, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        abre(c.chave, [&](TF_Titulo_Pagar_Detalhe* d) {
            EXPECT_EQ(d->TabSheet6->TabVisible(), c.notas);
            EXPECT_EQ(d->Label32->isVisibleTo(d), c.notas);
            EXPECT_EQ(d->DBEdit18->isVisibleTo(d), c.contrato);
            EXPECT_EQ(d->B_Contrato->isVisibleTo(d), c.contrato);
            EXPECT_EQ(d->dbdtDocumento->isVisibleTo(d), c.matricula);
            EXPECT_EQ(d->b_Matricula->isVisibleTo(d), c.matricula);
            EXPECT_EQ(d->RG_Origem->isEnabled(), c.chave != 5) << "a conversion keeps its origin";
            EXPECT_FALSE(d->Panel12->isHidden());
            EXPECT_EQ(d->DBGrid2->ColumnByField(u"DESCRICAO_EMPENHO"_s)->Caption(), u"Conta Contábil"_s);
            if (c.contrato) {
                d->DBEdit15->setFocus();
                d->RG_OrigemExit();
                EXPECT_EQ(d->focusWidget(), d->DBEdit18) << "a contract title goes on to its contract";
            }
        });
    }
    // Choosing another origin lays the header out again at once.
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 4));
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    d->MainTable = Q;
    Q->Edit();
    Q->FieldByName(u"ORIGEM"_s).setAsString(u"T"_s);
    EXPECT_TRUE(d->TabSheet6->TabVisible());
    EXPECT_FALSE(d->DBEdit18->isHidden());
    Q->Cancel();
    EXPECT_FALSE(d->TabSheet6->TabVisible());

    exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 0"_s);
    abre(4, [&](TF_Titulo_Pagar_Detalhe* d) {
        EXPECT_TRUE(d->Panel12->isHidden());
        EXPECT_EQ(d->DBGrid2->ColumnByField(u"DESCRICAO_EMPENHO"_s)->Caption(), u"Empenho"_s);
    });
}

// A goods-receipt title takes the local company of collection of its company and user, which then
// stays locked; a local company already given is kept; without a parameter the field stays open.
TEST_F(OrigemTituloTest, GoodsReceiptTitleTakesTheLocalCompanyOfCollection)
{
    exec(u"INSERT INTO KORVA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) "
         "VALUES (1, 'maria', 2)"_s);
    titulo({.chave = 2, .origem = u"M"_s});
    registro->FormShow();
    const auto local = [this] { return Q->FieldByName(u"CODIGO_EMPRESA_LOCAL"_s).AsInteger(); };

    // A new title made a goods-receipt one.
    whenModal([&](QWidget*) {
        TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
        ASSERT_EQ(Q->State(), dsInsert);
        EXPECT_EQ(local(), 3) << "the company's default first";
        d->RG_Origem->Buttons(0)->click();
        EXPECT_EQ(Q->FieldByName(u"ORIGEM"_s).AsString(), u"M"_s);
        EXPECT_EQ(local(), 2);
        EXPECT_EQ(Q->FieldByName(u"RAZAO_SOCIAL_LOCAL"_s).AsString(), u"Empresa 2"_s);
        EXPECT_FALSE(d->DBEdit13->isEnabled());
        EXPECT_FALSE(d->B_Local->isEnabled());
        Q->Cancel();
        d->B_Sair->Click();
    });
    registro->B_NovoClick();
    EXPECT_TRUE(modalActionsDone());

    // A stored title keeps its local company until it has none.
    abre(2, [&](TF_Titulo_Pagar_Detalhe* d) {
        EXPECT_EQ(local(), 1);
        EXPECT_FALSE(d->DBEdit13->isEnabled());
        Q->FieldByName(u"CODIGO_EMPRESA_LOCAL"_s).setAsInteger(0);
        d->DBEdit20Exit();
        EXPECT_EQ(local(), 2);
        Q->Cancel();
    });

    exec(u"DELETE FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA"_s);
    abre(2, [&](TF_Titulo_Pagar_Detalhe* d) {
        EXPECT_EQ(local(), 1);
        EXPECT_TRUE(d->DBEdit13->isEnabled());
        EXPECT_TRUE(d->B_Local->isEnabled());
    });
}

// The notes tab lists the notes the title pays, opened by the title's key, with the paid amounts
// summed below; their attachments button works only when there is a note.
TEST_F(OrigemTituloTest, NotesTabOpensForTheTitle)
{
    titulo({.chave = 1, .origem = u"M"_s});
    titulo({.chave = 2, .origem = u"M"_s});
    for (const auto& [nota, total] : {std::pair{500, 1000.0}, {501, 800.0}})
        exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, VALOR_TOTAL) VALUES (:S, :S, :T)"_s,
             {{u"S"_s, nota}, {u"T"_s, total}});
    for (const auto& [nota, pago] : {std::pair{500, 600.5}, {501, 1234.25}})
        exec(u"INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
             "VALUES (:N, 1, :P)"_s,
             {{u"N"_s, nota}, {u"P"_s, pago}});
    registro->FormShow();
    const struct
    {
        int chave;
        int notas;
        QString total;
    } casos[] = {{1, 2, u"1.834,75"_s}, {2, 0, u"0,00"_s}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        abre(c.chave, [&](TF_Titulo_Pagar_Detalhe* d) {
            EXPECT_EQ(d->Q_NotaEntrada->RecordCount(), c.notas);
            const int coluna = d->DBGridNotaEntrada->ColumnByField(u"VALOR_PAGO"_s)->Index();
            EXPECT_EQ(d->DBGridNotaEntrada->footerText(coluna), c.total);
            EXPECT_EQ(d->B_AnexosNotaEntrada->isEnabled(), c.notas > 0);
            if (c.notas > 0) {
                EXPECT_EQ(d->Q_NotaEntrada->FieldByName(u"VALOR_PAGO"_s).DisplayText(), u"600,50"_s);
            }
        });
    }
}

} // namespace
