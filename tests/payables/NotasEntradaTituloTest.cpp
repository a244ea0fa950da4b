// The notes tab of a payable title: its own note, the notes of its due-date rows, and for a title
// that pays a cattle settlement the settlement's notes instead of either.
#include "payables/NotasEntradaTitulo.h"
#include "tests/payables/TituloPagarTest.h"

#include <algorithm>

namespace {

struct Linha
{
    qint64 nota;
    double pago;
    double adiantamento;
    QString ordemCompra;
    QString categoria = {};
};

class NotasEntradaTituloTest : public TituloPagarTest
{
protected:
    void nota(int seq, int numero, double total, QVariant categoria = {})
    {
        exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, ESPECIE, SERIE, VALOR_TOTAL, "
             "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (:S, :N, 'NFE', '1', :T, :C)"_s,
             {{u"S"_s, seq}, {u"N"_s, numero}, {u"T"_s, total}, {u"C"_s, categoria}});
    }
    void vencimento(int nota, int titulo, double pago)
    {
        exec(u"INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
             "VALUES (:N, :T, :P)"_s,
             {{u"N"_s, nota}, {u"T"_s, titulo}, {u"P"_s, pago}});
    }
    void notaDoTitulo(int titulo, int nota)
    {
        exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :N WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s,
             {{u"N"_s, nota}, {u"T"_s, titulo}});
    }
    std::vector<Linha> linhas(int titulo)
    {
        std::vector<Linha> r;
        for (const QVariantList& l : rows(NotasEntradaTitulo::sql(), {{u"SEQUENCIAL_TITULO_PAGAR"_s, titulo}}))
            r.push_back({l[0].toLongLong(), l[7].toDouble(), l[8].toDouble(), l[9].toString(), l[5].toString()});
        std::ranges::sort(r, {}, &Linha::nota);
        return r;
    }
};

TEST_F(NotasEntradaTituloTest, ThreeGroupsWithTheirPaidAmountAndAdvance)
{
    exec(u"INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA VALUES (7, 'Insumos')"_s);
    nota(500, 5000, 1000, 7);
    nota(501, 5010, 800);
    nota(502, 5020, 90);
    nota(503, 5030, 300);
    nota(504, 5040, 400);
    nota(505, 5050, 70);
    exec(u"INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE VALUES (500, 11)"_s);
    exec(u"INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE VALUES (500, 12)"_s);

    // An advance title on its own note, no due-date rows: the whole note, the title's value as advance.
    titulo({.chave = 1, .valor = 300, .origem = u"A"_s});
    notaDoTitulo(1, 500);
    // A title whose own note has due-date rows: only the rows count; the advance is what titles of
    // origin "A" paid of that note.
    titulo({.chave = 2, .origem = u"M"_s});
    notaDoTitulo(2, 501);
    titulo({.chave = 3, .origem = u"A"_s});
    titulo({.chave = 5, .origem = u"M"_s});
    vencimento(501, 2, 40);
    vencimento(501, 3, 60);
    vencimento(501, 5, 25);
    // A title paying cattle settlement 9 (two notes and one that no longer exists): the settlement's
    // notes with its advance once per note, never the title's own note nor its due-date rows.
    titulo({.chave = 4, .origem = u"M"_s});
    notaDoTitulo(4, 502);
    vencimento(505, 4, 70);
    exec(u"INSERT INTO KORVA_PEC.ACERTO VALUES (9, :D, 77, 50)"_s, {{u"D"_s, QDate(2026, 3, 5)}});
    for (int n : {503, 504, 999})
        exec(u"INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL VALUES (9, :N)"_s, {{u"N"_s, n}});
    exec(u"INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO VALUES (1, 9, 4)"_s);
    // A settlement without advance.
    titulo({.chave = 6, .origem = u"M"_s});
    exec(u"INSERT INTO KORVA_PEC.ACERTO VALUES (10, :D, 78, NULL)"_s, {{u"D"_s, QDate(2026, 4, 1)}});
    exec(u"INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL VALUES (10, 505)"_s);
    exec(u"INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO VALUES (2, 10, 6)"_s);

    const struct
    {
        int titulo;
        std::vector<Linha> esperadas;
    } casos[] = {
        {1, {{5000, 1000, 300, u"11, 12"_s, u"7 - Insumos"_s}}},
        {2, {{5010, 40, 60, {}}}},
        {3, {{5010, 60, 60, {}}}},
        {4, {{5030, 300, 100, u"77 - 05/03/2026"_s}, {5040, 400, 100, u"77 - 05/03/2026"_s}}},
        {6, {{5050, 70, 0, u"78 - 01/04/2026"_s}}},
        {7, {}},
    };
    for (const auto& c : casos) {
        const std::vector<Linha> obtidas = linhas(c.titulo);
        ASSERT_EQ(obtidas.size(), c.esperadas.size()) << "title " << c.titulo;
        for (size_t i = 0; i < obtidas.size(); ++i) {
            const Linha& o = obtidas[i];
            const Linha& e = c.esperadas[i];
            EXPECT_EQ(o.nota, e.nota) << "title " << c.titulo;
            EXPECT_DOUBLE_EQ(o.pago, e.pago) << "title " << c.titulo << " note " << e.nota;
            EXPECT_DOUBLE_EQ(o.adiantamento, e.adiantamento) << "title " << c.titulo << " note " << e.nota;
            EXPECT_EQ(o.ordemCompra, e.ordemCompra) << "title " << c.titulo << " note " << e.nota;
            if (!e.categoria.isEmpty()) {
                EXPECT_EQ(o.categoria, e.categoria);
            }
        }
    }
}

} // namespace
