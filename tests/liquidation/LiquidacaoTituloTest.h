// Fixture: the liquidation window over local company 1 (company 2 also permitted), the national
// currency and two foreign ones configured plus a fourth one, three clients (the third without a
// CNPJ), the clocks on 10/12/2026 and the dialog service scripted.
#pragma once

#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Panel.h"
#include "tests/framework/FrameworkTest.h"

#include <QComboBox>
#include <QDate>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;

class LiquidacaoTituloTest : public FrameworkTest
{
protected:
    static inline const QDate kHoje{2026, 12, 10};

    void SetUp() override
    {
        FrameworkTest::SetUp();
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', ',0.00'), "
             "(2, 'Dólar', 'US$', ',0.00'), (3, 'Euro', 'EUR', ',0.00'), (4, 'Guarani', 'G$', ',0.00')"_s);
        for (auto [indice, valor] : {std::pair{2, 5.25}, std::pair{3, 6.1}, std::pair{4, 0.0007}})
            exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (:I, :D, :V)"_s,
                 {{u"I"_s, indice}, {u"D"_s, kHoje.addDays(-3)}, {u"V"_s, valor}});
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2, MOEDA_ESTRANGEIRA2 = 3"_s);
        for (int e : {1, 2, 5})
            exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (:E, :R, 1)"_s,
                 {{u"E"_s, e}, {u"R"_s, u"Empresa %1"_s.arg(e)}});
        for (int e : {1, 2})
            exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', :E)"_s, {{u"E"_s, e}});
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata')"_s);
        // The register the title viewer opens joins the title's budget item.
        exec(u"INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')"_s);
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (10, 'Vendas', 1, 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (7, 'Frigorífico Boi Gordo', '11222333000181'), "
             "(8, 'Laticínio Serra', '22333444000172'), (9, 'Sítio Sem Cadastro', NULL)"_s);
    }

    void TearDown() override
    {
        janela.reset();
        setClockForTesting(nullptr);
        setServerClockForTesting(nullptr);
        FrameworkTest::TearDown();
    }

    struct Titulo
    {
        int chave;
        QString numero = {};
        int cliente = 7;
        int indice = 1;
        double valor = 100;
        QDate vencimento = kHoje.addDays(20);
        int empresa = 1;
        int local = 1;
        QString aprovacao = {};
        QVariant numeroBanco = {};
        int representante = 0;
    };
    void titulo(const Titulo& t)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, "
             "DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO) "
             "VALUES (:K, :E, :L, :N, :NB, :C, :R, 10, 1, :I, :EM, :V, :V, :VAL, :A)"_s,
             {{u"K"_s, t.chave}, {u"E"_s, t.empresa}, {u"L"_s, t.local},
              {u"N"_s, t.numero.isEmpty() ? u"R%1"_s.arg(t.chave) : t.numero}, {u"NB"_s, t.numeroBanco},
              {u"C"_s, t.cliente}, {u"R"_s, t.representante == 0 ? QVariant() : QVariant(t.representante)},
              {u"I"_s, t.indice}, {u"EM"_s, kHoje.addDays(-10)}, {u"V"_s, t.vencimento}, {u"VAL"_s, t.valor},
              {u"A"_s, t.aprovacao.isEmpty() ? QVariant() : QVariant(t.aprovacao)}});
    }

    TF_Liquidacao_Titulo& abre()
    {
        janela = std::make_unique<TF_Liquidacao_Titulo>();
        janela->FormShow();
        return *janela;
    }

    void criterio(int c)
    {
        janela->ComboBox1->setCurrentIndex(c);
        janela->ComboBox1Change();
    }

    /// Runs a handler as its control would: a refusal ends it silently.
    template <class F>
    bool roda(F&& handler)
    {
        try {
            handler();
            return true;
        } catch (const SilentAbort&) {
            return false;
        }
    }

    bool chave(double k)
    {
        return roda([&] {
            janela->Edit1->setValue(k);
            janela->Edit1Exit();
        });
    }

    bool texto(int c, const QString& t)
    {
        if (janela->ComboBox1->currentIndex() != c)
            criterio(c);
        return roda([&] {
            janela->Edit4->setText(t);
            janela->Edit4Exit();
        });
    }

    /// Keys of the listed titles, in the list's order.
    QList<qint64> listados() const
    {
        QList<qint64> r;
        Query& q = *janela->Q_Titulo_Aberto;
        if (!q.Active())
            return r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
        return r;
    }

    /// The numbers of an IN-clause list in the order they went in.
    QList<qint64> lista(int k)
    {
        QList<qint64> r;
        Query q(&DataBase());
        q.SQL.setText(u"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :K ORDER BY ROWID"_s);
        q.ParamByName(u"K"_s).setAsInteger(k);
        for (q.Open(); !q.Eof(); q.Next())
            r << q.Fields(0).AsInteger();
        return r;
    }

    /// Chooses the listed rows of these keys in the grid.
    void seleciona(std::initializer_list<int> chaves)
    {
        DBGrid& g = *janela->grdTitulosTableViewLiquidacao;
        g.clearSelection();
        const QList<qint64> todos = listados();
        for (int k : chaves) {
            const int linha = static_cast<int>(todos.indexOf(k));
            ASSERT_GE(linha, 0) << k;
            g.View()->selectionModel()->select(g.View()->model()->index(linha, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    FixedClock relogio{QDateTime(kHoje, QTime(9, 30))};
    std::unique_ptr<TF_Liquidacao_Titulo> janela;
};
