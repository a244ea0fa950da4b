/*
 * Seeds invoices and titles with fixed keys and runs a table of print routines on them by name.
 * seed has to come before executa, because the keys in that table are the ones it inserts. Each
 * table row becomes its own HostOptions and goes through executaImpressao, which writes its text
 * to the same stream as the demo. A routine that throws is reported and makes the result false,
 * but the ones after it still run.
 */
#include "hostsim/DemoImpressao.h"

#include "hostsim/DemoRemessas.h"
#include "hostsim/HostOptions.h"
#include "hostsim/ImprimeCommand.h"

#include <QTextStream>

#include <exception>

namespace DemoImpressao {

QStringList seed(sqlite3* db)
{
    // There is no WHERE clause, so the value goes to each row of the configuration table.
    execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET CODIGO_COOPERATIVA = 1)");
    // The inserts from here on have fixed keys and no check for earlier rows, so the database must
    // not hold these keys yet. The collection address differs from the client's own one, which
    // lets the two be told apart.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO,
                          BAIRRO, CIDADE, UF, CEP, INSCRICAO_ESTADUAL, ENDERECO_COBRANCA, NUMERO_COBRANCA, CEP_COBRANCA,
                          CIDADE_COBRANCA, UF_COBRANCA)
                       VALUES (501, 'Agropecuária Santa Rita Ltda', 'J', '11444777000161', 'Rua das Palmeiras', '120',
                               'Centro', 'Rio Verde', 'GO', '75901-010', '10.123.456-7', 'Caixa Postal', '45',
                               '75900-000', 'Rio Verde', 'GO'))");
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.REPRESENTANTE" (CODIGO_REPRESENTANTE, NOME) VALUES (7, 'João Batista Vendas'))");
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, VALOR_MINIMO_BOLETO, TAXA_ADICIONAL)
                       VALUES (31, 'DUPLICATA MERCANTIL', 50, 2.5))");
    // Dates are stored as Julian day numbers: 2025-03-05 becomes 2460739.5. They are fixed rather
    // than relative to today, so the data is the same on each run.
    execDemoSql(db, R"(INSERT INTO "KORVA_MAT.NOTA_SAIDA" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE,
                          DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_ROMANEIO, VALOR_TOTAL)
                       VALUES (9001, 5001, 1, 501, julianday('2025-03-05'), julianday('2025-03-06'), 0, 2469),
                              (9002, 5002, 1, 501, julianday('2025-03-07'), julianday('2025-03-07'), 0, 980.4))");
    // The first two titles split invoice 9001 in halves, 2 x 1234.5 = 2469, due 30 and 60 days
    // after issue. 9103 is due on its issue date, and only 9101 has a discount with a limit date.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,
                          CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR,
                          MORA_DIARIA, DESCONTO, DATA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, SITUACAO, SITUACAO_DUPLICATA)
                       VALUES (9101, 1, '005001/1', 501, 7, 31, julianday('2025-03-05'), julianday('2025-04-04'), 1234.5,
                               1.23, 10, julianday('2025-03-25'), 9001, 'A', 'G'),
                              (9102, 1, '005001/2', 501, 7, 31, julianday('2025-03-05'), julianday('2025-05-04'), 1234.5,
                               1.23, 0, NULL, 9001, 'A', 'G'),
                              (9103, 1, '005002/1', 501, 7, 31, julianday('2025-03-07'), julianday('2025-03-07'), 980.4,
                               0.98, 0, NULL, 9002, 'A', 'G'))");
    // The link from title to invoice is held twice, here and in SEQUENCIAL_NOTA_SAIDA of the
    // title, so a change to one pair has to be made in both places.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA)
                       VALUES (9101, 9001), (9102, 9001), (9103, 9002))");
    // Title 9103 gets no observation row, so the data also covers a title without one.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER_OBSERVACAO" (ID_TITULO_RECEBER_OBSERVACAO,
                          SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4)
                       VALUES (1, 9101, '05', '005001', '1', 2469), (2, 9102, '05', '005001', '1', 2469))");
    return {QStringLiteral("KORVA_MAT.NOTA_SAIDA: notas 5001 e 5002 com títulos 9101 a 9103 para impressão")};
}

bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    struct Execucao
    {
        const char* rotina;
        // Comma-separated invoice keys, such as 9001, not the invoice numbers 5001 and 5002. Each
        // table row fills either this or titulos and leaves the other empty.
        const char* notas;
        const char* titulos;
    };
    static const Execucao kExecucoes[] = {
        {"ex_imprime_boletos_nota_saida_banco_do_brasil", "9001,9002", ""},
        {"ex_imprime_boletos_nota_saida_bradesco", "9001,9002", ""},
        {"ex_imprime_boletos_nota_saida_real", "9001,9002", ""},
        {"ex_imprime_boletos_nota_saida_fidecamar", "9001,9002", ""},
        {"ex_impressao_boleto_mireloa", "9001,9002", ""},
        {"ex_impressao_duplicata_ravensdoro", "9002", ""},
        {"ex_impressao_duplicata_dorvalena", "", "9101,9102"},
    };
    bool ok = true;
    for (const Execucao& e : kExecucoes) {
        // Built afresh for each routine, so nothing set for one run carries over to the next.
        HostOptions options;
        options.rotina = QString::fromLatin1(e.rotina);
        options.notas = QString::fromLatin1(e.notas);
        options.titulos = QString::fromLatin1(e.titulos);
        options.primeiro = QStringLiteral("1500");
        options.dir = pasta;
        out << "Impressão " << options.rotina << ":" << Qt::endl;
        try {
            executaImpressao(db, library, options, QString(), out);
        } catch (const std::exception& ex) {
            // Only exceptions derived from std::exception are turned into a message; anything else
            // thrown leaves executa.
            out << "Falhou: " << QString::fromUtf8(ex.what()) << Qt::endl;
            ok = false;
        }
    }
    return ok;
}

} // namespace DemoImpressao
