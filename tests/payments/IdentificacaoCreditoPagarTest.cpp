// The supplier-credit register: the two situation boxes and their blocks, the supplier and period
// filters, the pending value, the row colours, "&Detalhes", the report with its per-currency
// summary, and posting a row that must write nothing.
#include "tests/payments/CreditoPagarTest.h"

#include "framework/reports/TF_Preview.h"
#include "payments/TF_IdentificacaoCreditoPagar.h"
#include "payments/TF_Rel_IdentificacaoCreditoPagar.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"
#include "host/LibraryGlobals.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

class IdentificacaoCreditoPagar : public CreditoPagarTest
{
protected:
    void SetUp() override
    {
        CreditoPagarTest::SetUp();
        titulo({.chave = 1, .valor = 600});
        titulo({.chave = 2, .valor = 400});
        // 1: pending, partly settled; 2: identified; 3: pending in dollars; 4: another supplier's.
        credito({.chave = 1, .valor = 1000});
        liquidacao(1, 101, 1, 600);
        credito({.chave = 2, .valor = 400, .identificacao = kQuarta});
        liquidacao(2, 102, 2, 400);
        credito({.chave = 3, .valor = 300, .data = kQuarta.addDays(-5), .indice = 2});
        credito({.chave = 4, .valor = 250, .fornecedor = 20, .data = kQuarta.addDays(-1)});
        // Outside the period searched.
        credito({.chave = 5, .valor = 90, .data = kQuarta.addDays(-40)});
        registro = std::make_unique<TF_IdentificacaoCreditoPagar>();
        registro->FormShow();
        registro->DateEdit1->setDate(kQuarta.addDays(-30));
    }

    void TearDown() override
    {
        registro.reset();
        CreditoPagarTest::TearDown();
    }

    QList<int> listados()
    {
        QList<int> r;
        Query& q = *registro->Q_Credito;
        for (q.First(); !q.Eof(); q.Next())
            r << int(q.FieldByName(u"ID_CREDITO_PAGAR"_s).AsInteger());
        std::sort(r.begin(), r.end());
        return r;
    }

    std::unique_ptr<TF_IdentificacaoCreditoPagar> registro;
};

// The register opens empty on the server's date; each box click runs the search: both boxes give
// both situations, one box its own, and unchecking the last checked box checks the other one.
TEST_F(IdentificacaoCreditoPagar, AsCaixasEscolhemASituacaoENuncaFicamAmbasDesmarcadas)
{
    auto fresco = std::make_unique<TF_IdentificacaoCreditoPagar>();
    fresco->FormShow();
    EXPECT_TRUE(fresco->Q_Credito->Active());
    EXPECT_TRUE(fresco->Q_Credito->IsEmpty());
    EXPECT_EQ(fresco->DateEdit1->Date(), kQuarta);
    EXPECT_EQ(fresco->DateEdit2->Date(), kQuarta);
    EXPECT_TRUE(fresco->cbPendentes->isChecked());
    EXPECT_FALSE(fresco->cbIdentificados->isChecked());
    EXPECT_FALSE(fresco->B_Novo->isEnabled());
    EXPECT_FALSE(fresco->B_Exclui->isEnabled());
    EXPECT_EQ(fresco->B_Altera->text(), u"&Detalhes"_s);

    struct Passo
    {
        const char* clica;
        bool pendentes;
        bool identificados;
        QList<int> creditos;
    };
    const QList<int> pendentes{1, 3, 4};
    const QList<int> todos{1, 2, 3, 4};
    const Passo passos[] = {
        {"Identificados", true, true, todos},  {"Pendentes", false, true, {2}},  {"Identificados", true, false, pendentes},
        {"Pendentes", false, true, {2}},       {"Pendentes", true, true, todos}, {"Pendentes", false, true, {2}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.clica);
        QCheckBox* caixa = QString::fromLatin1(p.clica) == u"Pendentes"_s ? registro->cbPendentes : registro->cbIdentificados;
        caixa->click();
        EXPECT_EQ(registro->cbPendentes->isChecked(), p.pendentes);
        EXPECT_EQ(registro->cbIdentificados->isChecked(), p.identificados);
        EXPECT_EQ(listados(), p.creditos);
    }
}

// Pending value = value minus the linked nets (the value itself without settlements); the supplier
// filter with its name; the situation texts and the identification's date and user.
TEST_F(IdentificacaoCreditoPagar, ValorPendenteFornecedorEPeriodo)
{
    registro->cbIdentificados->click();
    Query& q = *registro->Q_Credito;
    struct Esperado
    {
        int credito;
        double pendente;
        const char* situacao;
        QString identificacao;
        const char* moeda;
    };
    for (const Esperado& e : {Esperado{1, 400, "Pendente", {}, "R$"}, Esperado{2, 0, "Identificado", u"11/03/2026 - MARIA"_s, "R$"},
                              Esperado{3, 300, "Pendente", {}, "US$"}, Esperado{4, 250, "Pendente", {}, "R$"}}) {
        SCOPED_TRACE(e.credito);
        ASSERT_TRUE(q.Locate(u"ID_CREDITO_PAGAR"_s, e.credito));
        EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_PENDENTE"_s).AsFloat(), e.pendente);
        EXPECT_EQ(q.FieldByName(u"SITUACAO"_s).AsString(), QString::fromUtf8(e.situacao));
        EXPECT_EQ(q.FieldByName(u"DATA_USUARIO_IDENTIFICACAO"_s).AsString(), e.identificacao);
        EXPECT_EQ(q.FieldByName(u"CIFRA_INDICE"_s).AsString(), QString::fromLatin1(e.moeda));
        EXPECT_EQ(q.FieldByName(u"CODIGO_EMPRESA"_s).AsInteger(), 1);
        EXPECT_EQ(q.FieldByName(u"DOCUMENTO"_s).AsInteger(), e.credito);
    }
    EXPECT_EQ(q.FieldByName(u"VALOR_PENDENTE"_s).DisplayText(), u"250,00"_s);
    // Ordered by supplier name, currency, date and document.
    q.First();
    EXPECT_EQ(listados().size(), 4);
    QList<int> ordem;
    for (q.First(); !q.Eof(); q.Next())
        ordem << int(q.FieldByName(u"ID_CREDITO_PAGAR"_s).AsInteger());
    EXPECT_EQ(ordem, (QList<int>{1, 2, 3, 4}));

    registro->EdFornecedor->setValue(20);
    registro->EdFornecedorExit();
    EXPECT_EQ(registro->lbRazaoFornecedor->text(), u"Fornecedor B"_s);
    registro->b_executaClick();
    EXPECT_EQ(listados(), (QList<int>{4}));
    registro->EdFornecedor->setValue(0);
    registro->EdFornecedorExit();
    EXPECT_EQ(registro->lbRazaoFornecedor->text(), u"< Todos >"_s);
    registro->DateEdit1->setDate(kQuarta.addDays(-60));
    registro->DateEdit2->setDate(kQuarta.addDays(-2));
    registro->b_executaClick();
    EXPECT_EQ(listados(), (QList<int>{3, 5}));
}

// Pending rows in red, identified ones in blue; the selected cell of the focused grid in white.
TEST_F(IdentificacaoCreditoPagar, CoresDasLinhas)
{
    registro->cbIdentificados->click();
    DBGrid& grade = *registro->DBGrid1;
    for (int linha = 0; linha < 4; ++linha) {
        const bool identificado = linha == 1;
        SCOPED_TRACE(linha);
        for (int coluna : {0, 5})
            EXPECT_EQ(grade.cellStyle(linha, coluna, false).foreground, identificado ? QColor(Qt::blue) : QColor(Qt::red));
    }
    GridCell selecionada;
    selecionada.row = 0;
    selecionada.column = &grade.Columns(0);
    selecionada.selected = selecionada.focused = true;
    selecionada.dataSet = registro->Q_Credito;
    GridCellStyle estilo;
    registro->DBGrid1DrawColumnCell(selecionada, estilo);
    EXPECT_EQ(estilo.foreground, QColor(Qt::white));
}

// A credit's row shows its settlements' new pending value after the detail window: the row is read
// again by its key.
TEST_F(IdentificacaoCreditoPagar, DetalhesReleALinhaDoCredito)
{
    registro->b_executaClick();
    Query& q = *registro->Q_Credito;
    ASSERT_TRUE(q.Locate(u"ID_CREDITO_PAGAR"_s, 1));
    EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_PENDENTE"_s).AsFloat(), 400);
    // What the detail window settles meanwhile.
    titulo({.chave = 3, .valor = 400});
    whenModal([&](QWidget* w) {
        liquidacao(1, 103, 3, 400);
        w->close();
    });
    registro->B_Altera->Click();
    EXPECT_EQ(q.FieldByName(u"ID_CREDITO_PAGAR"_s).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_PENDENTE"_s).AsFloat(), 0);
}

// Posting a credit row (as the detail window does to show a new pending value) writes nothing at all.
TEST_F(IdentificacaoCreditoPagar, GravarALinhaNaoEscreveNada)
{
    registro->b_executaClick();
    Query& q = *registro->Q_Credito;
    ASSERT_TRUE(q.Locate(u"ID_CREDITO_PAGAR"_s, 1));
    sqlite3* h = DataBase().Handle();
    const sqlite3_int64 antes = sqlite3_total_changes64(h);
    q.Edit();
    q.FieldByName(u"VALOR_PENDENTE"_s).setAsFloat(0);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(sqlite3_total_changes64(h), antes);
    EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_PENDENTE"_s).AsFloat(), 0);
    EXPECT_EQ(scalar(u"SELECT DUMMY FROM DUAL"_s).toString(), u"X"_s);
}

// The report: period and situation labels as the boxes stand, the credits per supplier and currency
// and the summary per currency symbol, all under the search's own parameters (supplier 20's credit
// left out by the supplier filter).
TEST_F(IdentificacaoCreditoPagar, RelatorioComResumoPorMoeda)
{
    credito({.chave = 6, .valor = 500, .data = kQuarta.addDays(-3), .documento = 66});
    QTemporaryDir pasta;
    struct Caso
    {
        bool identificados;
        bool pendentes;
        const char* situacao;
        const char* totalReais;
        const char* pendenteReais;
    };
    const Caso casos[] = {{true, true, "Situação: Pendente, Identificado", "1.900,00", "900,00"},
                          {true, false, "Situação: Identificado", "400,00", "0,00"},
                          {false, true, "Situação: Pendente", "1.500,00", "900,00"}};
    registro->EdFornecedor->setValue(10);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        if (registro->cbIdentificados->isChecked() != c.identificados)
            registro->cbIdentificados->click();
        if (registro->cbPendentes->isChecked() != c.pendentes)
            registro->cbPendentes->click();
        const QString pdf = pasta.filePath(u"credito%1.pdf"_s.arg(++n));
        whenModal([&](QWidget* w) {
            auto* p = qobject_cast<TF_Preview*>(w);
            ASSERT_TRUE(p);
            p->Relatorio->ExportToPdf(pdf);
            p->close();
        });
        registro->B_Print->Click();
        ASSERT_TRUE(modalActionsDone());
        QProcess texto;
        texto.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        ASSERT_TRUE(texto.waitForFinished(20000)) << "pdftotext (poppler-utils) is needed";
        ASSERT_EQ(texto.exitCode(), 0);
        const QString impresso = QString::fromUtf8(texto.readAllStandardOutput());
        SCOPED_TRACE(impresso.toStdString());
        EXPECT_TRUE(impresso.contains(u"Identificação Crédito Fornecedor"_s));
        EXPECT_TRUE(impresso.contains(u"Período: 09/02/2026 a 11/03/2026"_s));
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(c.situacao)));
        EXPECT_FALSE(impresso.contains(u"Fornecedor B"_s));
        const QStringList linhas = impresso.split(u'\n');
        // The summary's line of reais: the symbol with its value and pending totals.
        const qsizetype total = linhas.indexOf(QRegularExpression(u"^\\s*Total\\s*$"_s));
        ASSERT_GE(total, 0);
        const QString resumo = linhas.mid(total).join(u'\n');
        EXPECT_TRUE(resumo.contains(QRegularExpression(u"R\\$\\s+"_s + QRegularExpression::escape(QString::fromLatin1(c.totalReais))
                                                       + u"\\s+"_s + QRegularExpression::escape(QString::fromLatin1(c.pendenteReais)))))
            << resumo.toStdString();
        EXPECT_EQ(resumo.contains(u"US$"_s), c.pendentes);
        if (c.pendentes) {
            EXPECT_TRUE(resumo.contains(QRegularExpression(u"US\\$\\s+300,00\\s+300,00"_s)));
        }
    }
}

} // namespace
