// The statement of the receivable-title register as a unit: the situation blocks, a key overriding
// them, the search operators and values per field, the user's own titles and the order clause.
#include "tests/receivables/TituloReceberTest.h"

#include "host/LibraryGlobals.h"
#include "receivables/ConsultaTituloReceber.h"

namespace {

using ConsultaTituloReceber::Pesquisa;

class ConsultaTituloReceberTest : public TituloReceberTest
{
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        q.setDatabase(&DataBase());
        q.SQL.setText(ConsultaTituloReceber::Sql());
        q.BeforeOpen = [this](DataSet&) { ConsultaTituloReceber::Completa(q, pesquisa, &operadorChave); };
    }

    /// Opens with the situation parameters, a key (0 for none) and company 0.
    std::set<qint64> abre(const char* aberto, const char* liquidado, const char* vencido, int chave = 0)
    {
        q.Close();
        q.SQL.setText(ConsultaTituloReceber::Sql());
        q.ParamByName(u"EMPRESA"_s).setValue(0);
        q.ParamByName(u"CHAVE"_s).setValue(chave);
        q.ParamByName(u"ABERTO"_s).setAsString(QLatin1String(aberto));
        q.ParamByName(u"LIQUIDADO"_s).setAsString(QLatin1String(liquidado));
        q.ParamByName(u"VENCIDO"_s).setAsString(QLatin1String(vencido));
        q.Open();
        std::set<qint64> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName(u"CHAVE"_s).AsInteger());
        return r;
    }

    std::set<qint64> procura(const char* campo, const char* operador, const QString& texto,
                             Pesquisa::Caixa caixa = Pesquisa::Caixa::Maiusculas)
    {
        const auto campos = ConsultaTituloReceber::Campos();
        pesquisa = {};
        for (size_t i = 0; i < campos.size(); ++i)
            if (QString::fromUtf8(campos[i].item) == QString::fromUtf8(campo))
                pesquisa.campo = int(i);
        EXPECT_GE(pesquisa.campo, 0) << campo;
        pesquisa.operador = QString::fromUtf8(operador);
        pesquisa.conteudo = texto;
        pesquisa.caixa = caixa;
        return abre("S", "S", "S");
    }

    Query q;
    Pesquisa pesquisa;
    QString operadorChave;
};

const QDate kHoje = QDate::currentDate();

TEST_F(ConsultaTituloReceberTest, SituationRowsChooseTheBlocksAndAKeyOverridesThem)
{
    titulo({.chave = 1, .vencimento = kHoje.addDays(5)});                              // open, not yet due
    titulo({.chave = 2, .vencimento = kHoje.addDays(-5)});                             // open, past due
    titulo({.chave = 3, .vencimento = kHoje.addDays(5), .baixa = kHoje});              // liquidated, not due
    titulo({.chave = 4, .vencimento = kHoje.addDays(-5), .baixa = kHoje.addDays(-6)}); // liquidated, past due
    titulo({.chave = 5, .vencimento = kHoje});                                         // open, due today
    struct Caso
    {
        const char *a, *l, *v;
        std::set<qint64> esperadas;
    };
    const Caso casos[] = {
        {"S", "N", "N", {1, 5}},       {"S", "S", "N", {1, 3, 4, 5}},    {"S", "N", "S", {1, 2, 5}},
        {"N", "S", "N", {3, 4}},       {"N", "S", "S", {2, 4}},          {"N", "N", "S", {2}},
        {"S", "S", "S", {1, 2, 3, 4, 5}}, {"N", "N", "N", {1, 2, 3, 4, 5}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(abre(c.a, c.l, c.v), c.esperadas) << c.a << c.l << c.v;

    // A caller's key shows that title whatever the situation parameters say, with "=" written into
    // its block (the fourth operator of the text fields' list).
    pesquisa.campo = 0;
    EXPECT_EQ(abre("S", "N", "N", 4), (std::set<qint64>{4}));
    EXPECT_EQ(operadorChave, u"="_s);
    EXPECT_EQ(abre("N", "N", "S", 1), (std::set<qint64>{1}));
}

TEST_F(ConsultaTituloReceberTest, OperatorsAndValuesPerField)
{
    titulo({.chave = 1, .valor = 50, .numero = u"NF-12-A"_s, .bordero = 0});
    titulo({.chave = 2, .valor = 150, .numero = u"nf-12-b"_s});
    titulo({.chave = 3, .valor = 900, .numero = u"NF-13"_s, .cliente = 8});
    titulo({.chave = 4, .vencimento = kHoje.addDays(40), .valor = 150, .numero = u"X12"_s});
    exec(u"INSERT INTO KORVA_FIN.BORDERO (SEQUENCIAL_BORDERO) VALUES (0)"_s);
    struct Caso
    {
        const char* campo;
        const char* operador;
        QString texto;
        std::set<qint64> esperadas;
        Pesquisa::Caixa caixa = Pesquisa::Caixa::Maiusculas;
    };
    const Caso casos[] = {
        {"Numero Titulo", "Contendo", u" nf-12 "_s, {1}},
        {"Numero Titulo", "Iniciado", u"nf"_s, {2}, Pesquisa::Caixa::Identico},
        {"Numero Titulo", "Finalizado", u"12"_s, {4}},
        {"Numero Titulo", "<>", u"nf-13"_s, {1, 2, 4}},
        {"Valor", ">", u"100"_s, {2, 3, 4}},
        {"Valor", "<=", u"150,00"_s, {1, 2, 4}},
        {"Chave", ">=", u"3"_s, {3, 4}},
        {"Favorecido", "Contendo", u"inativo"_s, {}}, // upper-cased, and the comparison keeps the case
        {"Favorecido", "Contendo", u"Inativo"_s, {3}, Pesquisa::Caixa::Identico},
        {"Data Vencimento", ">", kHoje.addDays(10).toString(u"dd/MM/yyyy"_s), {4}},
        // A borderô that is no number searches borderô 0.
        {"Borderô", "=", u"abc"_s, {1}},
        // A quote is part of the value, never of the statement.
        {"Numero Titulo", "=", u"X' OR '1'='1"_s, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((QString::fromUtf8(c.campo) + u" "_s + QString::fromUtf8(c.operador) + u" "_s + c.texto).toStdString());
        EXPECT_EQ(procura(c.campo, c.operador, c.texto, c.caixa), c.esperadas);
    }
    EXPECT_EQ(ConsultaTituloReceber::Operadores(1).first(), u"="_s) << "a numeric field has no LIKE operators";
    EXPECT_EQ(ConsultaTituloReceber::Operadores(0).size(), 9);

    // A value or a date that is no number or date is the conversion error.
    EXPECT_THROW(procura("Valor", "=", u"abc"_s), KorvaError);
    EXPECT_THROW(procura("Data Emissao", "=", u"31/02/2025"_s), KorvaError);
}

TEST_F(ConsultaTituloReceberTest, AUserWhoMayNotSeeOthersTitlesSeesOnlyHisOwn)
{
    titulo({.chave = 1, .criador = u"MARIA"_s});
    titulo({.chave = 2, .criador = u"JOAO"_s});
    struct Caso
    {
        const char* linha; // the employee row, or none
        std::set<qint64> esperadas;
    };
    for (const Caso& c : {Caso{"1", {1, 2}}, Caso{"0", {1}}, Caso{nullptr, {1}}}) {
        exec(u"DELETE FROM KORVA_RH.FUNCIONARIO"_s);
        if (c.linha)
            exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, 'MARIA', :V)"_s,
                 {{u"V"_s, QString::fromLatin1(c.linha).toInt()}});
        EXPECT_EQ(abre("S", "S", "S"), c.esperadas) << (c.linha ? c.linha : "no employee row");
    }
}

TEST_F(ConsultaTituloReceberTest, TheGridOrderReplacesTheOrderMarker)
{
    titulo({.chave = 1, .vencimento = kHoje.addDays(9), .valor = 30});
    titulo({.chave = 2, .vencimento = kHoje.addDays(3), .valor = 10});
    titulo({.chave = 3, .vencimento = kHoje.addDays(6), .valor = 20});
    const auto ordem = [this] {
        QList<qint64> r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"CHAVE"_s).AsInteger();
        return r;
    };
    pesquisa.ordenacao = u"DATA_VENCIMENTO ASC"_s;
    abre("S", "N", "N");
    EXPECT_EQ(ordem(), (QList<qint64>{2, 3, 1}));
    EXPECT_TRUE(q.SQL.Text().contains(u" ORDER BY DATA_VENCIMENTO ASC"_s));
    // A statement that lost its marker gets it back in place of its old order clause.
    pesquisa.ordenacao = u"VALOR DESC "_s;
    q.Close();
    q.Open();
    EXPECT_EQ(ordem(), (QList<qint64>{1, 3, 2}));
    EXPECT_FALSE(q.SQL.Text().contains(u"DATA_VENCIMENTO ASC"_s));
}

} // namespace
