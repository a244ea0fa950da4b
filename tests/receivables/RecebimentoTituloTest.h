// Fixture: the receipts window over company 1 (whose ledger accounts include those of company 9, of
// which it is a branch), write-off types of each kind, a client, bank accounts and histories, the
// clocks on 10/12/2026 and the dialog service scripted.
#pragma once

#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "framework/TNumEdit.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Recebimento_Titulo.h"
#include "tests/framework/FrameworkTest.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the global
// namespace, where QString is. It is inline because more than one test file includes the header.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A test inserts its titles with titulo(), then calls abre(), lists them, sets the write-off type
// and clicks. The helpers after abre() use janela without checking it, so the window must exist by
// then.
class RecebimentoTituloTest : public FrameworkTest
{
protected:
    static inline const QDate kHoje{2026, 12, 10};
    // These are the CODIGO_TIPO_BAIXA keys that SetUp() inserts; a value changed here must also
    // change in the literals 5 and 6 of the two restriction rows.
    enum Tipo { AVista = 1, Banco = 2, Cheque = 3, Outro = 4, Proibido = 5, BancoRestrito = 6 };

    void SetUp() override
    {
        FrameworkTest::SetUp();
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        for (int e : {1, 3, 9})
            exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE, CODIGO_HISTORICO_RECEBIMENTO) "
                 "VALUES (:E, :R, 1, 50)"_s,
                 {{u"E"_s, e}, {u"R"_s, u"Empresa %1"_s.arg(e)}});
        for (int e : {1, 3})
            exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', :E)"_s, {{u"E"_s, e}});
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        exec(u"INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (9, 1)"_s);
        // codigo is the key the receipts store, numero the account number the user sees and types:
        // number 312 is code 102.
        const auto conta = [this](int codigo, int empresa, const char* numero, const char* descricao) {
            exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) "
                 "VALUES (:C, :E, :N, :D, 1)"_s,
                 {{u"C"_s, codigo}, {u"E"_s, empresa}, {u"N"_s, QString::fromUtf8(numero).toInt()}, {u"D"_s, QString::fromUtf8(descricao)}});
        };
        // Number 311 exists twice, as code 201 of company 3 and as 101 of company 9. A lookup by
        // number alone could return either; TheWorkRowOfEachTitle expects 101.
        conta(201, 3, "311", "Juros de outra empresa");
        conta(101, 9, "311", "Juros recebidos");
        conta(102, 1, "312", "Multas recebidas");
        conta(103, 1, "411", "Descontos concedidos");
        conta(104, 1, "412", "Abatimentos");
        // Accounts 101 to 104 belong to addition 1, addition 2, discount 1 and discount 2, in that
        // order. The fine goes to addition 1, the daily interest to addition 2 and the discount to
        // discount 1. The last value, 2, is the key of the CH species inserted below.
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1, REC_ACRESCIMO2, REC_DESCONTO1, REC_DESCONTO2, "
             "REC_ACRESCIMO1_MULTA, REC_ACRESCIMO2_MORA, REC_DESCONTO1_DESCONTO_ATE, REC_DESCONTO2_ABATIMENTO, "
             "REC_ACRESCIMO1_PERMITE_CONTA, REC_ACRESCIMO2_PERMITE_CONTA, REC_DESCONTO1_PERMITE_CONTA, "
             "REC_DESCONTO2_PERMITE_CONTA, REC_ACRESCIMO1_PERMITE_VALOR, REC_ACRESCIMO2_PERMITE_VALOR, "
             "REC_DESCONTO1_PERMITE_VALOR, REC_DESCONTO2_PERMITE_VALOR, SEQUENCIAL_ESPECIE_CHEQUE) "
             "VALUES (1, 101, 102, 103, 104, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2)"_s);
        exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CANCELAR_LIQUIDACAO) VALUES (1, 'MARIA', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata')"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'CH', 'Cheque')"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Frigorífico Boi Gordo')"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (8, 'Laticínio Serra')"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')"_s);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (341, 29, 'Centro', 77)"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
             "NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (30, 1, 341, 29, '12345', 'Movimento', 'S')"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
             "NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (31, 1, 341, 29, '67890', 'Cobrança', 'S')"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (5, 'Depósito', 'C')"_s);
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
             "VALUES (50, 'Recebimento de títulos', 5)"_s);
        const auto tipo = [this](int codigo, const char* descricao, const char* letra) {
            exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE) "
                 "VALUES (:C, :D, :T, 1, 30)"_s,
                 {{u"C"_s, codigo}, {u"D"_s, QString::fromUtf8(descricao)}, {u"T"_s, QString::fromLatin1(letra)}});
        };
        tipo(AVista, "A Vista", "D");
        tipo(Banco, "Banco", "B");
        tipo(Cheque, "Cheque Pré-Datado", "C");
        tipo(Outro, "Adiantamento", "A");
        tipo(Proibido, "Banco da diretoria", "B");
        tipo(BancoRestrito, "Banco sem boleto", "B");
        // A type with a user row is closed to a user it does not name: MARIA cannot use type 5,
        // while the types without such a row stay open to her.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (5, 'DIRETOR')"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (4, 'Boleto')"_s);
        // The row bars the pair: type 6 refuses a title of charge species 4 and accepts one with
        // no species.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (6, 4)"_s);
    }

    void TearDown() override
    {
        // The window goes first, while the database its queries work on is still there. The clocks
        // then let go of relogio, which is destroyed with the fixture.
        janela.reset();
        setClockForTesting(nullptr);
        setServerClockForTesting(nullptr);
        FrameworkTest::TearDown();
    }

    // Tests fill it with designated initializers, which must follow the order of the members, so
    // moving a field breaks those calls. {.chave = 2} alone is a title of 100,00 of client 7 due
    // on 30/12/2026.
    struct Titulo
    {
        int chave;
        QDate vencimento = kHoje.addDays(20);
        double valor = 100;
        // A percentage, while mora is an amount per day: 100,00 with multa 2 and mora 0.5, ten
        // days late, comes to 100 + 2 + 5 = 107.
        double multa = 0;
        double mora = 0;
        double desconto = 0;
        QDate dataDesconto = {};
        // An amount that comes off the open value: 100,00 with 30 here is received as 70,00.
        double abatimento = 0;
        QVariant especieCobranca = {};
        int cliente = 7;
        QString numero = {};
        int indice = 1;
    };
    // An empty number becomes R and the key, and the bank's number is 9 and the key: title 2 is R2
    // and 92. An invalid discount date is stored as null.
    void titulo(const Titulo& t)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, "
             "DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, ABATIMENTO, ID_ESPECIE_COBRANCA, "
             "CODIGO_REPRESENTANTE) VALUES (:K, 1, 1, :N, :NB, :C, 10, 1, :I, :V, :VAL, :M, :MO, :D, :DD, :A, :EC, 5)"_s,
             {{u"K"_s, t.chave}, {u"N"_s, t.numero.isEmpty() ? u"R%1"_s.arg(t.chave) : t.numero},
              {u"NB"_s, u"9%1"_s.arg(t.chave)}, {u"C"_s, t.cliente}, {u"V"_s, t.vencimento}, {u"VAL"_s, t.valor},
              {u"M"_s, t.multa}, {u"MO"_s, t.mora}, {u"D"_s, t.desconto},
              {u"DD"_s, t.dataDesconto.isValid() ? QVariant(t.dataDesconto) : QVariant()},
              {u"A"_s, t.abatimento}, {u"EC"_s, t.especieCobranca}, {u"I"_s, t.indice}});
    }

    void abre()
    {
        // The new window is built before the assignment destroys the old one, so for a moment both
        // exist. A test that needs the old one gone first calls janela.reset().
        janela = std::make_unique<TF_Recebimento_Titulo>();
        janela->FormShow();
    }
    /// Lists the titles by key ("Chave": each key typed and left).
    void listaPorChave(std::initializer_list<int> chaves)
    {
        janela->ComboBox1->setCurrentIndex(0);
        janela->ComboBox1Change();
        for (int k : chaves) {
            janela->Edit1->setValue(k);
            janela->Edit1Exit();
        }
    }
    /// Lists the client's titles of a month (0 every month).
    void listaPorCliente(int cliente, int mes = 0)
    {
        janela->ComboBox1->setCurrentIndex(2);
        janela->ComboBox1Change();
        janela->Edit2->setValue(cliente);
        janela->Edit_Mes->setValue(mes);
        janela->b_executaClick();
    }
    // The type is checked on leaving the field, so a type that brings up a message needs its
    // answer queued before this call.
    void tipoBaixa(int codigo)
    {
        janela->Edit3->setValue(codigo);
        janela->Edit3Exit();
    }
    bool vaiPara(int chave) { return janela->Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, chave); }
    // Walks the window's own query and leaves it past the last row, so vaiPara() must come again
    // before an action on the focused title. A closed query gives an empty list.
    QList<qint64> listados()
    {
        QList<qint64> r;
        Query& q = *janela->Q_Titulo_Aberto;
        if (!q.Active())
            return r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
        std::sort(r.begin(), r.end());
        return r;
    }

    FixedClock relogio{QDateTime(kHoje, QTime(9, 30))};
    std::unique_ptr<TF_Recebimento_Titulo> janela;
};
