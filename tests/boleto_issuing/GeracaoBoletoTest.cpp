/*
 * Prepares the surroundings in which boletos are generated and offers helpers to fill and inspect
 * them. SetUp gives the test its own temporary folder, a recording shell and a data module on the
 * test's connection, then inserts one company, customer, bank, branch and account. Tests create
 * titles, put them on the list under key 10 and run the generation, or store a finished PDF
 * directly. PDFs are compared through their extracted text. The private temporary folder is
 * released after TMPDIR changes in SetUp, and before it is restored in TearDown.
 */
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include "framework/shell/PastaTemporariaPrivada.h"
#include "platform/db/Database.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

// An unreadable file and an empty one both give an empty array.
QByteArray ShellGravador::le(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void GeracaoBoletoTest::SetUp()
{
    DbTest::SetUp();
    // The temporary folder is one of the test's own, and the private folder (the PDFs, Merge.pdf) is
    // made anew inside it.
    tmpAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    LiberaPastaTemporariaPrivada();
    setDesktopShellForTesting(&shell);
    module = std::make_unique<TDataModule_Library>();
    module->Database1.AdoptHandle(handle);
    setDataModule_Library(module.get());
    exec(u"insert into korva_fis.empresa (codigo_empresa, razao_social, cgc, endereco, numero, bairro, cidade, uf, cep) "
         "values (1, 'Frigorifico Serra Azul Ltda', '12345678000195', 'Rodovia BR-060', 'km 12', 'Distrito Industrial', "
         "'Rio Verde', 'GO', '75901000')"_s);
    exec(u"insert into korva_fin.cliente (codigo_cliente, razao_social, cgc, tipo_pessoa, endereco, numero, bairro, cep, "
         "cidade, uf) values (77, 'Agropecuaria Santa Rita Ltda', '11444777000161', 'J', 'Rua das Palmeiras', '120', "
         "'Centro', '75901010', 'Rio Verde', 'GO')"_s);
    exec(u"insert into korva_fin.carteira (id_carteira, codigo_carteira, descricao) values (1, '109', 'Simples')"_s);
    // Titles from addTitulo use kind 3; kind 4 is there for tests that switch a title to it.
    exec(u"insert into korva_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, id_carteira, especie_boleto, "
         "aceite_cobranca) values (3, 'Cobranca bancaria', 'CO', 1, 'DM', 'N'), (4, 'Carteira', 'CA', 1, 'DM', 'N')"_s);
    // Numbering type 'C' makes account 10 the source of the numbers, so range messages name the
    // account.
    exec(u"insert into korva_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, sequencial_conta_corrente, "
         "local_pagamento) values (341, 'Banco Itau', 'C', 10, 'ATE O VENCIMENTO PAGUE EM QUALQUER BANCO')"_s);
    exec(u"insert into korva_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, sequencial_agencia) "
         "values (341, 1234, '5', 1)"_s);
    // The counter starts at 0 and the range runs from 1 to 1000, so the first number drawn is 1.
    // Number, digit and name appear in messages as 12345-6(Cobranca).
    exec(u"insert into korva_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, codigo_agencia, "
         "sequencial_agencia, numero_conta, digito_conta, nome_conta, numero_boleto, nosso_numero_ini, nosso_numero_fim, "
         "codigo_cedente, digito_cedente) values (10, 1, 341, 1234, 1, '12345', '6', 'Cobranca', 0, 1, 1000, '12345', '6')"_s);
}

void GeracaoBoletoTest::TearDown()
{
    setDataModule_Library(nullptr);
    // The handle goes back before the module is destroyed, because DbTest still uses it in its own
    // TearDown.
    module->Database1.ReleaseHandle();
    module.reset();
    setDesktopShellForTesting(nullptr);
    LiberaPastaTemporariaPrivada();
    qputenv("TMPDIR", tmpAnterior);
    DbTest::TearDown();
}

// ajustes is the set list of an SQL update, pasted in as text and run after the insert, so it can
// override any default above, as in numero_titulo_banco = '500'. Empty text leaves the defaults.
void GeracaoBoletoTest::addTitulo(int seq, const QString& ajustes)
{
    exec(u"insert into korva_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
         "numero_titulo, codigo_cliente, id_especie_cobranca, codigo_banco, data_emissao, data_vencimento, valor, multa, "
         "mora_diaria, desconto, situacao_aprovacao) values (:seq, 1, 1, :numero, 77, 3, 341, "
         "to_date('10/03/2025', 'dd/mm/yyyy'), to_date('10/04/2025', 'dd/mm/yyyy'), 1500, 2, 0.5, 0, 'A')"_s,
         {{u"seq"_s, seq}, {u"numero"_s, u"NF900-%1"_s.arg(seq)}});
    if (!ajustes.isEmpty())
        exec(u"update korva_fin.titulo_receber set %1 where sequencial_titulo_receber = :seq"_s.arg(ajustes),
             {{u"seq"_s, seq}});
}

// Replaces the list instead of adding to it, so a test may call it repeatedly; rows under other
// keys stay.
void GeracaoBoletoTest::lista(std::initializer_list<int> titulos)
{
    exec(u"delete from korva.clausula_in where chave = 10"_s);
    for (int t : titulos)
        exec(u"insert into korva.clausula_in (chave, numero) values (10, :t)"_s, {{u"t"_s, t}});
}

// Stores a PDF as if made diasAtras days ago. Oracle subtracts days from a date, fractions
// included: 0.5 means twelve hours earlier.
void GeracaoBoletoTest::armazena(int titulo, const QString& nome, const QByteArray& pdf, double diasAtras)
{
    exec(u"insert into korva_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, "
         "nome_arquivo, boleto_impresso, data_criacao, origem) values (korva_fin.sq_titulo_receber_boleto.nextval, :t, "
         ":nome, :pdf, sysdate - :dias, 'M')"_s,
         {{u"t"_s, titulo}, {u"nome"_s, nome}, {u"pdf"_s, pdf}, {u"dias"_s, diasAtras}});
}

// Sees only files directly in the temporary folder, not those in the private folder below it.
QStringList GeracaoBoletoTest::arquivosTemporarios() const
{
    return QDir(temp.path()).entryList(QDir::Files, QDir::Name);
}

// Also goes into subfolders and includes hidden and system files. The iterator promises no order,
// so the relative paths are sorted to make comparisons stable.
QStringList GeracaoBoletoTest::arquivosNaPastaTemporaria() const
{
    QStringList arquivos;
    for (QDirIterator i(temp.path(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
         i.hasNext();)
        arquivos << QDir(temp.path()).relativeFilePath(i.next());
    arquivos.sort();
    return arquivos;
}

QByteArray GeracaoBoletoTest::pdfCom(const QString& texto)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter p(&writer);
        p.setFont(QFont(u"Liberation Sans"_s, 24));
        p.drawText(QPointF(500, 1000), texto);
    }
    return buffer.data();
}

// A missing pdftotext is recorded as a test failure, not skipped. The PDF is written to
// texto-lido.pdf in the temporary folder and stays there, so list that folder's files before
// calling this.
QString GeracaoBoletoTest::textoPdf(const QByteArray& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty()) {
        ADD_FAILURE() << "pdftotext não está instalado (poppler-utils, scripts/install-deps.sh)";
        return {};
    }
    const QString arquivo = QDir(temp.path()).filePath(u"texto-lido.pdf"_s);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    // The final dash sends the text to standard output, and -layout keeps words roughly where they
    // stand on the page.
    p.start(pdftotext, {u"-layout"_s, arquivo, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
