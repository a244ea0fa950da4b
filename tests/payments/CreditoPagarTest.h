// Fixture: supplier credits of company 1 (a return note and its outgoing invoice each) and their
// settlements (invoice payments linked to the credit), over the payment window's fixture.
#pragma once

#include "tests/payments/BaixaPagamentoTest.h"
#include "tests/payments/PagamentoTituloTest.h"

/// Base: PagamentoTituloTest or one of its descendants.
template <class Base>
class ComCreditos : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (9, 'Crédito de devolução', 'N', 1)"_s);
    }

    struct Credito
    {
        int chave;
        double valor = 1000;
        int fornecedor = 10;
        QDate data = kQuarta;
        int indice = 1;
        QDate identificacao = {};
        int documento = 0;
    };
    /// A credit from a return of outgoing invoice 5000 + chave (document chave unless given).
    void credito(const Credito& c)
    {
        this->exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, NUMERO_NOTA_SAIDA, CODIGO_EMPRESA, "
             "CODIGO_INDICE) VALUES (5000 + :K, :D, :D, 1, :I)"_s,
             {{u"K"_s, c.chave}, {u"D"_s, c.documento ? c.documento : c.chave}, {u"I"_s, c.indice}});
        this->exec(u"INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA) "
             "VALUES (7000 + :K, 5000 + :K, 1)"_s,
             {{u"K"_s, c.chave}});
        this->exec(u"INSERT INTO KORVA_FIN.CREDITO_PAGAR (ID_CREDITO_PAGAR, CODIGO_FORNECEDOR, ID_NOTA_DEVOLUCAO, CODIGO_TIPO_BAIXA, "
             "DATA, VALOR, DATA_IDENTIFICACAO, USUARIO_IDENTIFICACAO) VALUES (:K, :F, 7000 + :K, 9, :DT, :V, :DI, :U)"_s,
             {{u"K"_s, c.chave}, {u"F"_s, c.fornecedor}, {u"DT"_s, c.data}, {u"V"_s, c.valor},
              {u"DI"_s, c.identificacao.isValid() ? QVariant(c.identificacao) : QVariant()},
              {u"U"_s, c.identificacao.isValid() ? QVariant(u"MARIA"_s) : QVariant()}});
    }

    /// A settlement of the credit: invoice payment pagamento of title titulo with that net, and its link.
    void liquidacao(int credito, int pagamento, int titulo, double liquido)
    {
        this->exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, DATA, "
             "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:P, :T, 9, :D, :L, :L)"_s,
             {{u"P"_s, pagamento}, {u"T"_s, titulo}, {u"D"_s, kQuarta}, {u"L"_s, liquido}});
        this->exec(u"INSERT INTO KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO (ID_CREDITO_PAGAR_IDENTIFICADO, ID_CREDITO_PAGAR, "
             "ID_PAGAMENTO_FATURA) VALUES (:P, :C, :P)"_s,
             {{u"P"_s, pagamento}, {u"C"_s, credito}});
    }
};

using CreditoPagarTest = ComCreditos<PagamentoTituloTest>;
