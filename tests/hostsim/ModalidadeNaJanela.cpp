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

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

void digita(DataLineEdit* e, const QString& texto)
{
    e->setText(texto);
    emit e->textEdited(texto);
    e->UpdateRecord();
}

void executa(sqlite3* h, const QString& sql)
{
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &erro), SQLITE_OK) << (erro ? erro : "");
}

qint64 modalidadeDigitada(sqlite3* h, qint64 tituloChave, int bancoPagador,
                          const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&, Query*)>& digitaLinha)
{
    TDataModule_Library modulo;
    modulo.Database1.AdoptHandle(h);
    setDataModule_Library(&modulo);
    qint64 id = 0;
    {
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
        m->Insert();
        janela.MainTable = m;
        janela.FormShow();
        digita(janela.DBEdit2, QString::number(bancoPagador));
        janela.DBEdit2Exit();
        digitaLinha(janela, m);
        janela.B_GravaClick();
        EXPECT_TRUE(dialogos.shownTexts().isEmpty()) << dialogos.shownTexts().join(u'\n').toStdString();
        EXPECT_NE(m->State(), dsInsert);
        Query q(&modulo.Database1);
        q.SQL.setText(u"SELECT ID_TITULO_PAGAR_MODALIDADE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE "
                      "WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s);
        q.ParamByName(u"T"_s).setValue(tituloChave);
        q.Open();
        id = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
        F_Titulo_Pagar = nullptr;
    }
    setDataModule_Library(nullptr);
    modulo.Database1.ReleaseHandle();
    return id;
}

QList<QByteArray> linhasGeradas(const QString& pasta)
{
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files, QDir::Time);
    if (arquivos.isEmpty())
        return {};
    QFile f(arquivos.first().filePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> linhas = f.readAll().split('\n');
    for (QByteArray& l : linhas)
        while (l.endsWith('\r'))
            l.chop(1);
    return linhas;
}

QList<QByteArray> segmentos(const QString& pasta, char codigo)
{
    QList<QByteArray> s;
    for (const QByteArray& linha : linhasGeradas(pasta))
        if (linha.size() >= 240 && linha.at(7) == '3' && linha.at(13) == codigo)
            s << linha.left(240);
    return s;
}
