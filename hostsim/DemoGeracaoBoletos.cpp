/*
 * Prepares two banks, their accounts and three receivable titles for boletos, then generates the
 * boletos and checks the result. seed only writes rows; executa later names the same title keys,
 * 9201 to 9203, in the options it passes to executaGeracaoBoletos. A failed step is printed and
 * remembered, but the following steps still run, so one call reports everything that went wrong.
 */
#include "hostsim/DemoGeracaoBoletos.h"

#include "host/library/EntryPointsJanelas.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/GeraBoletosCommand.h"
#include "hostsim/HostOptions.h"
#include "hostsim/KorvaLibrary.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <exception>

namespace DemoGeracaoBoletos {

// Runs plain inserts with fixed keys and no check for existing rows, so it is meant for a database
// not yet seeded. Banks 341 and 237 and accounts 10 and 30 must already exist: an UPDATE that
// matches no row changes nothing and raises no error. Returns the line that describes what was
// seeded.
QStringList seed(sqlite3* db)
{
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.CARTEIRA" (ID_CARTEIRA, CODIGO_CARTEIRA, DESCRICAO)
                       VALUES (1, '109', 'Cobrança simples Itaú'), (2, '09', 'Cobrança simples Bradesco'))");
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, ID_CARTEIRA,
                          ESPECIE_BOLETO, ACEITE_COBRANCA, VALOR_MINIMO_BOLETO, TAXA_ADICIONAL)
                       VALUES (32, 'COBRANÇA ITAÚ', 'CO', 1, 'DM', 'N', 0, 0),
                              (33, 'COBRANÇA BRADESCO', 'CO', 2, 'DM', 'N', 0, 0))");
    // Itaú numbers per bank; Bradesco per account, and account 30 is ten numbers from its range end.
    execDemoSql(db, R"(UPDATE "KORVA_FIN.BANCO" SET SEQUENCIAL_CONTA_CORRENTE = 10, NUMERO_BOLETO = 0,
                          CODIGO_EMPRESA_BANCO = '12345', DIGITO_EMPRESA_BANCO = '6',
                          LOCAL_PAGAMENTO = 'ATÉ O VENCIMENTO, PREFERENCIALMENTE NO ITAÚ' WHERE CODIGO_BANCO = 341)");
    // Type 'C' goes with numbering per account, so the number and range that matter for this bank
    // are those set on account 30 below.
    execDemoSql(db, R"(UPDATE "KORVA_FIN.BANCO" SET SEQUENCIAL_CONTA_CORRENTE = 30, TIPO_NUMERACAO_BOLETO = 'C'
                        WHERE CODIGO_BANCO = 237)");
    execDemoSql(db, R"(UPDATE "KORVA_FIN.CONTA_CORRENTE" SET NOME_CONTA = 'Cobrança Itaú', CODIGO_CEDENTE = '12345',
                          DIGITO_CEDENTE = '6', NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 99999999
                        WHERE SEQUENCIAL_CONTA_CORRENTE = 10)");
    // The last number used is 990 and the range ends at 1000, which leaves 1000 - 990 = 10,
    // exactly the QUANTIDADE_RESTA_MSG at which the warning is due.
    execDemoSql(db, R"(UPDATE "KORVA_FIN.CONTA_CORRENTE" SET NOME_CONTA = 'Cobrança Bradesco', CODIGO_CEDENTE = '77881',
                          DIGITO_CEDENTE = '0', NUMERO_BOLETO = 990, NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 1000,
                          FLAG_MENSAGEM = 1, QUANTIDADE_RESTA_MSG = 10,
                          UTILIZA_OBSERVACAO_BOLETO = 1, GERAR_OBS_PADRAO_VARIAVEIS = 1,
                          OBSERVACAO_BOLETO = 'Referente à nota <numero nota>. Após o vencimento cobrar multa de R$ <valor multa>. <dias protesto>.'
                        WHERE SEQUENCIAL_CONTA_CORRENTE = 30)");
    // The three titles differ on purpose: 9201 has a discount of 3 until 2025-04-01, 9202 has
    // none, and 9203 is the Bradesco one with 5 days to protest, which its account's text
    // mentions.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                          NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, CODIGO_BANCO,
                          DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, DIAS_PROTESTO,
                          SEQUENCIAL_NOTA_SAIDA, SITUACAO_APROVACAO)
                       VALUES (9201, 1, 1, '005003/1', 501, 7, 32, 341, julianday('2025-03-10'), julianday('2025-04-10'),
                               1850.75, 2, 0.62, 3, julianday('2025-04-01'), NULL, NULL, 'A'),
                              (9202, 1, 1, '005003/2', 501, 7, 32, 341, julianday('2025-03-10'), julianday('2025-05-10'),
                               1850.75, 2, 0.62, 0, NULL, NULL, NULL, 'A'),
                              (9203, 1, 1, '005002/2', 501, 7, 33, 237, julianday('2025-03-07'), julianday('2025-04-07'),
                               980.4, 2, 0.33, 0, NULL, 5, NULL, 'A'))");
    // Title 9203 has a NULL SEQUENCIAL_NOTA_SAIDA, so this row is what ties it to note 9002; the
    // Bradesco text asks for a note number.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA)
                       VALUES (9203, 9002))");
    return {QStringLiteral("KORVA_FIN.TITULO_RECEBER: títulos 9201 a 9203 em cobrança por boleto (Itaú e Bradesco, "
                           "a conta Bradesco perto do fim da faixa de nosso-número)")};
}

bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    bool ok = true;
    QDir().mkpath(pasta);
    HostOptions options;
    options.titulos = QStringLiteral("9201,9202,9203");
    // A fixed base date, later than the issue dates of 7 and 10 March and earlier than the first
    // due date, 7 April, so no title is overdue whatever the day of the run.
    options.dataBase = QStringLiteral("2025-03-20");
    options.justificativa = QStringLiteral("Demonstração");
    options.dir = pasta;
    out << "Geração de boletos dos títulos " << options.titulos << ":" << Qt::endl;
    try {
        // Failure can arrive as a non-zero result or as an exception; both end in ok being false.
        if (executaGeracaoBoletos(db, library, options, out) != 0)
            ok = false;
    } catch (const std::exception& e) {
        out << "Falhou: " << QString::fromUtf8(e.what()) << Qt::endl;
        ok = false;
    }
    // Checked on disk, apart from the result above, because the merged file is what the demo is
    // expected to deliver.
    if (!QFile::exists(QDir(pasta).filePath(QStringLiteral("Merge.pdf")))) {
        out << "Merge.pdf não foi gravado." << Qt::endl;
        ok = false;
    }
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_MensagemNossoNumero.png"));
    // Drawn even when the generation failed, as the picture comes from the library and not from
    // the boletos.
    if (library.desenhaJanela("TF_MensagemNossoNumero", png)) {
        out << "Imagem do aviso de faixa de nosso-número: " << png << Qt::endl;
    } else {
        out << "Aviso de faixa de nosso-número não desenhado." << Qt::endl;
        ok = false;
    }
    return ok;
}

} // namespace DemoGeracaoBoletos
