// Which open titles the title search of a credit offers: the advance credit's client, its network
// and what they assign; the first identified title's client for an undefined credit; every title
// otherwise. The client codes are bound, never written into the statement.
#include "credit-identification/PesquisaTitulosCredito.h"
#include "tests/credit_identification/CreditoTitulosTest.h"

namespace {

class PesquisaTitulos : public CreditoTitulosTest
{
protected:
    QList<qint64> chaves(const PesquisaTitulosCredito& p)
    {
        Query q(&db);
        q.SQL.setText(p.sql + u"\r\n ORDER BY 1"_s);
        for (auto it = p.params.begin(); it != p.params.end(); ++it)
            q.ParamByName(it.key()).setValue(it.value());
        q.Open();
        QList<qint64> r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"Chave"_s).AsInteger();
        return r;
    }
};

TEST_F(PesquisaTitulos, TheCreditsClientItsNetworkAndTheirAssignorsOrEveryTitle)
{
    exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC_MATRIZ) VALUES (10, 'Casa de Carnes', '55'), "
         "(11, 'Churrascaria', '55')"_s);
    titulo({.chave = 21, .cliente = 7});                  // the client
    titulo({.chave = 22, .cliente = 8});                  // its network (same head office)
    titulo({.chave = 23, .cliente = 9, .cedente = 7});    // assigned by the client
    titulo({.chave = 24, .cliente = 9});                  // unrelated
    titulo({.chave = 25, .cliente = 10, .cedente = 8});   // assigned by a client of the network
    titulo({.chave = 26, .cliente = 11});                 // another network
    titulo({.chave = 27, .cliente = 7, .aprovacao = u"P"_s}); // not approved
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_INDICE, "
         "VALOR, DATA_BAIXA) VALUES (28, 1, 7, 1, 10, :D)"_s,
         {{u"D"_s, kHoje}}); // settled

    struct Caso
    {
        const char* nome;
        bool adiantamento;
        QString cliente;
        qint64 primeira;
        QList<qint64> esperado;
    };
    const Caso casos[] = {
        {"advance credit of client 7", true, u"7"_s, 0, {21, 22, 23, 25}},
        {"advance credit without a client", true, QString(), 0, {21, 22, 23, 24, 25, 26}},
        {"undefined credit, first title of client 9", false, QString(), 9, {23, 24}},
        {"undefined credit, nothing identified yet", false, QString(), 0, {21, 22, 23, 24, 25, 26}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const PesquisaTitulosCredito p = MontaPesquisaTitulosCredito(c.adiantamento, c.cliente, c.primeira);
        EXPECT_EQ(chaves(p), c.esperado);
        EXPECT_FALSE(p.sql.contains(u"= 7"_s) || p.sql.contains(u"= 9"_s));
    }
}

} // namespace
