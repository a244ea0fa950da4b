// Fixture: the payment window over one company with a national and a foreign currency, two suppliers
// and open titles the test adds; the server's clock on a fixed Wednesday.
#pragma once

#include "dbserver/ServerClock.h"
#include "framework/TNumEdit.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include "dbserver/ServerSession.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/framework/FrameworkTest.h"

#include <QDate>

#include <memory>
#include <set>

using namespace Qt::StringLiterals;

// The expected print time in ReciboBaixaTest.cpp spells this day out as 11/03/2026, so moving it
// means changing that text too.
inline const QDate kQuarta(2026, 3, 11);

// Call order matters: titulo and remessa write rows, abre builds the window, then periodo and
// chave drive it. Those two dereference janela, which is null until abre has run.
class PagamentoTituloTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Hands over the address of a member, so TearDown has to withdraw it before the fixture is
        // destroyed.
        setServerClockForTesting(&relogio);
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', ',0.00'), "
             "(2, 'Dólar', 'US$', ',0.00')"_s);
        // The single quotation of currency 2 is dated 1 March 2026; there is none for kQuarta
        // itself.
        exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5)"_s,
             {{u"D"_s, kQuarta.addDays(-10)}});
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2"_s);
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Norte', 1)"_s);
        exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', 1)"_s);
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')"_s);
        // The user name has to match the session user set above.
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO VALUES (1, 'MARIA')"_s);
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, CGC) VALUES "
             "(10, 'A', 'Fornecedor A', '11222333000181'), (20, 'A', 'Fornecedor B', '22333444000172')"_s);
    }

    void TearDown() override
    {
        // The window goes first, while the clock and the database it was opened on are still in
        // place.
        janela.reset();
        setServerClockForTesting(nullptr);
        FrameworkTest::TearDown();
    }

    // Callers use designated initialisers, which must follow this field order. With only chave = 1
    // the row is title T1 of supplier 10, worth 100 in currency 1 and due on 11 March 2026.
    struct Titulo
    {
        int chave;
        QString numero = {};
        QDate vencimento = kQuarta;
        double valor = 100;
        int indice = 1;
        int fornecedor = 10;
        // An invalid date is stored as NULL, which leaves the title without a write-off date.
        QDate baixa = {};
        double carteira = 0;
    };
    void titulo(const Titulo& t)
    {
        // :V fills both the due date and the original due date. The issue date lies 30 days
        // earlier, 9 February 2026 for the default.
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, "
             "DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, ORIGEM, SITUACAO_APROVACAO, VALOR_CARTEIRA) "
             "VALUES (:K, 1, 1, :N, :F, 1, :I, :EM, :V, :V, :VAL, :B, 'D', 'A', :C)"_s,
             {{u"K"_s, t.chave}, {u"N"_s, t.numero.isEmpty() ? u"T%1"_s.arg(t.chave) : t.numero}, {u"F"_s, t.fornecedor},
              {u"I"_s, t.indice}, {u"EM"_s, t.vencimento.addDays(-30)}, {u"V"_s, t.vencimento}, {u"VAL"_s, t.valor},
              {u"B"_s, t.baixa.isValid() ? QVariant(t.baixa) : QVariant()}, {u"C"_s, t.carteira}});
    }

    /// An electronic payment of kind tipo holding the title, its item with that return mark.
    void remessa(int pagamento, int titulo, const QString& tipo, const QVariant& retorno)
    {
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, DATA_PAGAMENTO, TIPO, SITUACAO) "
             "VALUES (:P, 1, :D, :T, 'A')"_s,
             {{u"P"_s, pagamento}, {u"D"_s, kQuarta}, {u"T"_s, tipo}});
        // The item key joins both numbers: payment 3 with title 7 gives 307. Keep title numbers
        // below 100, because payment 1 with title 101 gives 201, the same as payment 2 with title
        // 1.
        exec(u"INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
             "SEQUENCIAL_TITULO_PAGAR, RETORNO) VALUES (:P * 100 + :T, :P, :T, :R)"_s,
             {{u"P"_s, pagamento}, {u"T"_s, titulo}, {u"R"_s, retorno}});
    }

    // The reference lasts until the next abre or TearDown, since janela owns the window.
    TF_Pagamento_Titulo_Novo& abre()
    {
        janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
        janela->FormShow();
        return *janela;
    }

    /// Runs a handler as its control would: a refusal ends it silently.
    template <class F>
    bool roda(F&& handler)
    {
        try {
            handler();
            return true;
        } catch (const SilentAbort&) {
            // Other exceptions pass through to the test, so false means a refusal and nothing
            // else.
            return false;
        }
    }

    void periodo(const QDate& de, const QDate& ate)
    {
        janela->ComboBox1->setCurrentIndex(3);
        janela->ComboBox1Change();
        // The dates are set after ComboBox1Change, so they replace whatever that handler put in
        // the edits.
        janela->DateEdit1->setDate(de);
        janela->DateEdit2->setDate(ate);
        janela->b_executaClick();
    }

    void chave(double k)
    {
        janela->Edit1->setValue(k);
        janela->Edit1Exit();
    }

    /// Keys of the listed titles.
    std::set<qint64> listados() const
    {
        std::set<qint64> chaves;
        Query& q = *janela->Q_Titulo_Aberto;
        if (!q.Active())
            return chaves;
        // Leaves the cursor at the end. The set also merges repeated keys, so a title listed twice
        // looks the same as one listed once.
        for (q.First(); !q.Eof(); q.Next())
            chaves.insert(q.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger());
        return chaves;
    }

    // Declared before janela, so it is destroyed after it.
    FixedClock relogio{QDateTime(kQuarta, QTime(9, 0))};
    std::unique_ptr<TF_Pagamento_Titulo_Novo> janela;
};
