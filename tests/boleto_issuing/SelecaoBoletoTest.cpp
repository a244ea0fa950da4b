// The boleto selection: which titles it reads and each derived column.
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

// Runs MotorBoleto's PreparaSelecao over a handful of seeded titles and checks the rows and
// columns of the query it leaves open. SetUp writes seven titles, each differing in one or more
// points such as bank, species, order, invoice or approval, and puts them all on the list. The
// column table then asks coluna for a single value at a time, while the other checks walk the
// query themselves. The expected figures mix rows seeded here with those of GeracaoBoletoTest, so
// changing one insert can move several cases at once.
class SelecaoBoleto : public GeracaoBoletoTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because everything below writes to the database it sets up,
        // and the update of cliente needs a customer row to be there already.
        GeracaoBoletoTest::SetUp();
        // The 'O' makes title 4, the one title given species 6, take its original due date: 1
        // April instead of the 10 April expected for title 1.
        exec(u"insert into korva_fin.especie_cobranca (id_especie_cobranca, tipo, id_carteira, impressao_vencimento_fat) "
             "values (6, 'CO', 1, 'O')"_s);
        exec(u"insert into korva_fin.indice (codigo_indice, descricao) values (2, 'Dolar')"_s);
        exec(u"insert into korva_mat.nota_saida (sequencial_nota_saida, nota_saida) values (900, 4711), (901, 4712)"_s);
        exec(u"insert into korva_ven.pedido (sequencial_pedido, numero_pedido) values (50, 8080)"_s);
        // The two banks pull in opposite directions: 237 numbers by order ('P') and uses its own
        // beneficiary code ('B'), so title 2 shows 777-1, while bank 1 numbers by invoice ('N').
        exec(u"insert into korva_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, sequencial_conta_corrente, "
             "codigo_empresa_banco, digito_empresa_banco, numero_documento_boleto) "
             "values (237, 'Bradesco', 'B', 10, '777', '1', 'P'), (1, 'Brasil', 'C', 10, '888', '2', 'N')"_s);
        addTitulo(1);                                   // bank 341: title number, account's beneficiary code
        addTitulo(2, u"codigo_banco = 237"_s);          // order number, bank's beneficiary code
        addTitulo(3, u"codigo_banco = 1, sequencial_nota_saida = 900"_s); // invoice number
        addTitulo(4, u"codigo_banco = 237, id_especie_cobranca = 6, data_vencimento_original = "
                     "to_date('01/04/2025', 'dd/mm/yyyy'), codigo_indice = 2"_s); // no order: title number
        addTitulo(5, u"id_especie_cobranca = 4"_s);    // species not collected by boleto
        addTitulo(6, u"data_baixa = to_date('05/04/2025', 'dd/mm/yyyy')"_s); // settled
        // A null approval must not drop the title: it stays in the selection and its
        // SITUACAO_APROVACAO reads as A.
        addTitulo(7, u"situacao_aprovacao = null"_s);
        exec(u"insert into korva_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido) "
             "values (2, 50)"_s);
        // Both receipts are dated 5 April, so a value taken on 20 April is 1500 - 500 = 1000,
        // while the document value under option 0 stays 1500.
        exec(u"insert into korva_fin.recebimento_titulo (sequencial_titulo_receber, data, valor_bruto) "
             "values (1, to_date('05/04/2025', 'dd/mm/yyyy'), 500), (4, to_date('05/04/2025', 'dd/mm/yyyy'), 500)"_s);
        // Rebates: +10,50 and -2.5 count, the one the bank is not sent does not.
        exec(u"insert into korva_fin.instrucao_cobranca (codigo_instrucao_cobranca, campo_modificacao, tipo_complemento, "
             "tipo_modificacao) values (1, 'A', 'N', 'A'), (2, 'A', 'N', 'S'), (3, 'A', 'N', 'A'), (4, 'V', 'N', 'A')"_s);
        exec(u"insert into korva_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, nao_enviar) "
             "values (341, 3, 1)"_s);
        // The complements are text in mixed shapes, a decimal comma in one and a leading space and
        // a point in the other: 10.5 added and 2.5 subtracted give 8.0. The 99 is left out by
        // nao_enviar for bank 341, and the 7 does not count either, its instruction having
        // campo_modificacao 'V' instead of 'A'.
        exec(u"insert into korva_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca, "
             "sequencial_titulo_receber, complemento) values (1, 1, 1, '10,50'), (2, 2, 1, ' 2.5'), (3, 3, 1, '99'), "
             "(4, 4, 1, '7')"_s);
        exec(u"update korva_fin.cliente set utiliza_mora_diaria = 1, percentual_mora_diaria = 3"_s);
        // All seven are listed, so when titles 5 and 6 are missing later it is the selection's own
        // conditions that dropped them, not the list.
        lista({1, 2, 3, 4, 5, 6, 7});
    }

    // Builds a new engine for each call and scans for the title. A null column comes back as an
    // invalid QVariant and a title that was not selected as the text <ausente>, so the two cases
    // stay distinct.
    QVariant coluna(int opcao, const QDate& base, int titulo, const QString& nome)
    {
        MotorBoleto m;
        m.PreparaSelecao(u"M"_s, opcao, base);
        Query& q = *m.Q_Impressao_Boleto_Laser;
        while (!q.Eof()) {
            if (q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger() == titulo) {
                const Field& f = q.FieldByName(nome);
                if (f.IsNull())
                    return {};
                // Due dates are cut down to the date because the cases are compared as text, and a
                // date with a time would not read the same as a plain QDate.
                return nome.startsWith(u"DATA_VENCIMENTO"_s) ? QVariant(f.AsDateTime().date()) : f.Value();
            }
            q.Next();
        }
        return u"<ausente>"_s;
    }
};

TEST_F(SelecaoBoleto, OpenBoletoTitlesOfTheListAndTheirDerivedColumns)
{
    MotorBoleto m;
    m.PreparaSelecao(u"M"_s, 0, QDate(2025, 4, 1));
    QList<qint64> titulos;
    for (Query& q = *m.Q_Impressao_Boleto_Laser; !q.Eof(); q.Next())
        titulos << q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
    // Title 5 is out through its species and title 6 through its settlement date.
    EXPECT_EQ(titulos, (QList<qint64>{1, 2, 3, 4, 7}));

    const QDate base(2025, 4, 20);
    // Option 1 values title 1 as of the current day and this fixture sets no clock, so the
    // expected amount is chosen at run time: 1000 from 5 April 2025 on, 1500 before it.
    const QDate hoje = QDate::currentDate();
    struct Caso
    {
        const char* nome;
        int opcao;
        int titulo;
        QString coluna;
        QVariant esperado;
    };
    // The updated value under option 2 adds up as 1000 still open, 30 of fine and 10 days late (10
    // to 20 April) at 0.5 a day, which makes 1035.
    const Caso casos[] = {
        {"valor do documento", 0, 1, u"VALOR"_s, 1500.0},
        {"valor aberto hoje (índice nacional)", 1, 1, u"VALOR"_s, hoje >= QDate(2025, 4, 5) ? 1000.0 : 1500.0},
        {"valor aberto na data base (outro índice)", 1, 4, u"VALOR"_s, 1000.0},
        {"valor atualizado na data base", 2, 1, u"VALOR"_s, 1000.0 + 30 + 10 * 0.5},
        {"vencimento do título", 0, 1, u"DATA_VENCIMENTO"_s, QDate(2025, 4, 10)},
        {"vencimento original pela espécie", 0, 4, u"DATA_VENCIMENTO"_s, QDate(2025, 4, 1)},
        {"vencimento na data base", 2, 4, u"DATA_VENCIMENTO"_s, base},
        {"número do título", 0, 1, u"NUMERO_TITULO"_s, u"NF900-1"_s},
        {"número do pedido (P)", 0, 2, u"NUMERO_TITULO"_s, u"8080"_s},
        {"número da nota (N)", 0, 3, u"NUMERO_TITULO"_s, u"4711"_s},
        {"P sem pedido: número do título", 0, 4, u"NUMERO_TITULO"_s, u"NF900-4"_s},
        {"documento pelo pedido relacionado", 0, 2, u"NUMERO_DOCUMENTO"_s, u"8080"_s},
        {"cedente da conta", 0, 1, u"CODIGO_CEDENTE"_s, u"12345"_s},
        {"cedente do banco (modo B)", 0, 2, u"CODIGO_CEDENTE"_s, u"777"_s},
        {"dígito do banco (modo B)", 0, 2, u"DIGITO_CEDENTE"_s, u"1"_s},
        {"código formatado", 0, 2, u"CODIGO_CEDENTE_FORMATADO"_s, u"777-1"_s},
        {"abatimentos: soma, S subtrai, NAO_ENVIAR fora", 0, 1, u"DESCONTO_ABATIMENTO"_s, 8.0},
        {"sem abatimentos", 0, 2, u"DESCONTO_ABATIMENTO"_s, 0.0},
        {"mora do cliente", 0, 1, u"MORA"_s, 0.03},
        {"CIP padrão", 0, 1, u"CIP"_s, u"000"_s},
        {"responsabilidade padrão", 0, 1, u"BOLETO_RESPONSABILIDADE"_s, u"B"_s},
        {"aprovação nula lida como A", 0, 7, u"SITUACAO_APROVACAO"_s, u"A"_s},
        {"identificador padrão", 0, 1, u"TIPO_IDENTIFICADOR_BOLETO"_s, 4},
        {"cobrança registrada padrão", 0, 1, u"COBRANCA_REGISTRADA"_s, 1},
        {"parcela", 0, 1, u"PARCELA"_s, u"001"_s},
        {"multa em valor", 0, 1, u"VALOR_MULTA"_s, 30.0},
        {"CNPJ do cliente só com dígitos", 0, 1, u"CNPJ_CLIENTE"_s, u"11444777000161"_s},
        {"vencimento juliano", 0, 1, u"VENCIMENTO_JULIANO"_s, u"1005"_s},
        {"local de pagamento do banco", 0, 1, u"LOCAL_PAGAMENTO"_s, u"ATE O VENCIMENTO PAGUE EM QUALQUER BANCO"_s},
        {"conta padrão do banco", 0, 1, u"CONTA_CORRENTE_DEFAULT"_s, u"12345"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QVariant v = coluna(c.opcao, base, c.titulo, c.coluna);
        // Amounts are compared with a tolerance, the rest as text, so the integer 4 matches
        // whichever numeric type the field hands back.
        if (c.esperado.typeId() == QMetaType::Double)
            EXPECT_NEAR(v.toDouble(), c.esperado.toDouble(), 1e-9) << v.toString().toStdString();
        else
            EXPECT_EQ(v.toString(), c.esperado.toString());
    }
}

TEST_F(SelecaoBoleto, FromInvoicingTheTitlesOfTheListedInvoicesInInvoiceOrder)
{
    // Title 3 already belongs to invoice 900. Moving title 7 there and title 1 to 901 makes
    // invoice order (3, 7, 1) differ from title order (1, 3, 7), so a sort by title would show up.
    exec(u"update korva_fin.titulo_receber set sequencial_nota_saida = 901 where sequencial_titulo_receber = 1"_s);
    exec(u"update korva_fin.titulo_receber set sequencial_nota_saida = 900 where sequencial_titulo_receber = 7"_s);
    exec(u"insert into korva.clausula_in (chave, numero) values (9, 900), (9, 901)"_s);
    MotorBoleto m;
    m.PreparaSelecao(u"A"_s, 0, QDate(2025, 4, 1));
    QList<qint64> titulos;
    for (Query& q = *m.Q_Impressao_Boleto_Laser; !q.Eof(); q.Next())
        titulos << q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
    EXPECT_EQ(titulos, (QList<qint64>{3, 7, 1}));
    // A second call on the same engine starts from the designed statement again.
    m.PreparaSelecao(u"M"_s, 0, QDate(2025, 4, 1));
    // The count of five is the M selection again (1, 2, 3, 4 and 7). Conditions left over from the
    // invoice call would change it.
    EXPECT_EQ(m.Q_Impressao_Boleto_Laser->RecordCount(), 5);
}

} // namespace
