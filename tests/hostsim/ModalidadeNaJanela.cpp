/*
 * Carries a payment modality from the window to a remittance line in two kinds of process. The
 * window runs inside the test, on an SQLite handle the caller opens, while the demo database and
 * the remittance come from korva-host runs on the same database file. The order matters: the
 * database is made first, then the title, then the typed modality, whose returned key goes into
 * the payment's items, and the remittance comes last. The readers then take the newest file from
 * the output folder.
 */
#include "tests/hostsim/ModalidadeNaJanela.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

void digita(DataLineEdit* e, const QString& texto)
{
    // In Qt, setText doesn't emit textEdited, which stands for typing by the user, so the signal
    // is emitted by hand before the record is updated.
    e->setText(texto);
    emit e->textEdited(texto);
    e->UpdateRecord();
}

void executa(sqlite3* h, const QString& sql)
{
    char* erro = nullptr;
    // A fatal assertion leaves only this helper; the caller goes on unless it wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &erro), SQLITE_OK) << (erro ? erro : "");
}

void criaBancoDemo(const QTemporaryDir& dir, const QString& banco)
{
    const Execucao demo = korvaHost({u"janela"_s, u"TF_Banco"_s, banco, u"--captura"_s, dir.filePath(u"b.png"_s)},
                                    dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();
}

void tituloAPagar(sqlite3* h, qint64 chave, const QString& numero, const char* valor)
{
    // Schema and table form one quoted name here. The last arg call fills %2 and %3 in one pass,
    // and valor lands unquoted, so it must be a numeric literal such as 1234.56.
    executa(h, uR"(
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO)
        VALUES (%1, 1, 1, '%2', 500, 1, 1, julianday(date('now', 'localtime', '-5 days')),
                julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')),
                %3, 'D', 'N', 'KORVA');)"_s.arg(chave).arg(numero, QLatin1String(valor)));
}

void pagamentoEletronico(sqlite3* h, qint64 pagamento, int conta, qint64 numero, const QList<std::array<qint64, 3>>& itens)
{
    // Each item becomes one row with the payment key put second: {39021, 9902, 7} for payment 3902
    // gives (39021, 3902, 9902, 7). An empty list leaves VALUES without rows, a syntax error that
    // fails the test.
    QStringList linhas;
    for (const auto& [item, titulo, modalidade] : itens)
        linhas << u"(%1, %2, %3, %4)"_s.arg(item).arg(pagamento).arg(titulo).arg(modalidade);
    executa(h, uR"(
        INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
            DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
        VALUES (%1, 1, %2, julianday(date('now', 'localtime', '+3 days')), %3, 'E', 'A', 0);
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES %4;)"_s.arg(pagamento)
                   .arg(conta)
                   .arg(numero)
                   .arg(linhas.join(u", "_s)));
}

Execucao geraRemessa(const QTemporaryDir& dir, const QString& banco, const QString& gerador, qint64 pagamento,
                     const QString& saida)
{
    return korvaHost({u"remessa"_s, banco, u"--banco"_s, gerador, u"--pagamento"_s, QString::number(pagamento), u"--dir"_s,
                      saida},
                     dir.path());
}

// Checks here are EXPECT, since ASSERT needs a function returning void, and so the globals and the
// handle are restored even after a failed check. The handle stays the caller's to close.
qint64 modalidadeDigitada(sqlite3* h, qint64 tituloChave, int bancoPagador,
                          const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&, Query*)>& digitaLinha)
{
    TDataModule_Library modulo;
    modulo.Database1.AdoptHandle(h);
    setDataModule_Library(&modulo);
    qint64 id = 0;
    {
        // The inner block destroys the register, the query and the dialogs while the data module
        // still holds the database.
        ScriptedDialogs dialogos;
        ParamList empresa;
        empresa.CreateParam(u"empresa"_s, FieldType::Float).setAsFloat(1);
        modulo.Database1.Execute(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"_s, empresa);
        TF_Titulo_Pagar registro;
        F_Titulo_Pagar = &registro;
        registro.FormShow();
        Query* titulo = registro.Q_TituloPagar;
        EXPECT_TRUE(titulo->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, tituloChave));
        TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
        detalhe->MainTable = titulo;
        ModalidadeTitulo::Abre(*detalhe);
        Query* m = detalhe->Q_Titulo_Modalidade;
        TF_Titulo_Pagar_Detalhe_Modalidade& janela = TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
        // The row is already in insert state when the window is shown; leaving that state is the
        // sign, checked below, that the save went through.
        m->Insert();
        janela.MainTable = m;
        janela.FormShow();
        digita(janela.DBEdit2, QString::number(bancoPagador));
        // The exit handler is called directly, before digitaLinha, whose callers expect the tab of
        // this paying bank to be visible.
        janela.DBEdit2Exit();
        digitaLinha(janela, m);
        janela.B_GravaClick();
        EXPECT_TRUE(dialogos.shownTexts().isEmpty()) << dialogos.shownTexts().join(u'\n').toStdString();
        EXPECT_NE(m->State(), dsInsert);
        Query q(&modulo.Database1);
        // Read back from the table by title, without an order, so the title should have just this
        // one modality row.
        q.SQL.setText(u"SELECT ID_TITULO_PAGAR_MODALIDADE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE "
                      "WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s);
        q.ParamByName(u"T"_s).setValue(tituloChave);
        q.Open();
        id = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
        // Cleared before registro goes out of scope, so the global doesn't point to a destroyed
        // form.
        F_Titulo_Pagar = nullptr;
    }
    setDataModule_Library(nullptr);
    modulo.Database1.ReleaseHandle();
    return id;
}

QList<QByteArray> linhasGeradas(const QString& pasta)
{
    // QDir::Time puts the newest file first.
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files, QDir::Time);
    if (arquivos.isEmpty())
        return {};
    QFile f(arquivos.first().filePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A file that ends in a line break yields one last empty line, which stays in the list.
    QList<QByteArray> linhas = f.readAll().split('\n');
    for (QByteArray& l : linhas)
        while (l.endsWith('\r'))
            l.chop(1);
    return linhas;
}

QList<QByteArray> segmentos(const QString& pasta, char codigo)
{
    QList<QByteArray> s;
    // The size test comes first because it guards the two at() calls. Index 7 is column 8, the
    // record type, and index 13 is column 14, the segment code.
    for (const QByteArray& linha : linhasGeradas(pasta))
        if (linha.size() >= 240 && linha.at(7) == '3' && linha.at(13) == codigo)
            s << linha.left(240);
    return s;
}
