#include "boleto-issuing/Duplicatas.h"

#include "framework/text/ConversionError.h"
#include "framework/text/TextPadding.h"
#include "host/LibraryGlobals.h"
#include "host/TF_Nota_Saida.h"
#include "platform/core/Errors.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/devices/RawPort.h"

#include <QDir>
#include <QFile>
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace {

void indisponivel()
{
    MessageDlg(u"A impressão desta duplicata ainda não está disponível nesta versão da biblioteca."_s,
               DialogKind::Information, {DialogButton::Ok});
}

} // namespace

namespace {

QString brancos(int n) { return QString(n, u' '); }

QString data(const Field& campo)
{
    if (campo.IsNull())
        return {};
    const QDateTime valor = campo.AsDateTime();
    return valor.isValid() ? valor.date().toString(FormatSettings::qtShortDateFormat()) : campo.AsString();
}

void reabreDuplicatas(TF_Nota_Saida& janela)
{
    Query& q = *janela.Q_Duplicata;
    q.Close();
    q.SQL.Clear();
    q.SQL.setText(janela.SQL_Duplicata);
    q.SQL.Add(u"and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) "_s);
    q.SQL.Add(u"order by nf.nota_saida"_s);
    q.Open();
}

// The 36 lines of one duplicata; the amount in words is also left in the window's fields.
QStringList duplicataRavensdoro(TF_Nota_Saida& janela)
{
    const Query& q = *janela.Q_Duplicata;
    const auto texto = [&q](const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).AsString(); };
    QStringList linhas(36);
    linhas[0] = u"\x1b\x0f"_s;
    linhas[5] = brancos(90) + data(q.FieldByName(u"data_emissao"_s));
    linhas[9] = brancos(38) + DisplayFormat::formatFloat(u"000000"_s, q.FieldByName(u"nota_saida"_s).AsFloat()) +
                brancos(17) + DisplayFormat::formatFloat(u"###,###,##0.00"_s, q.FieldByName(u"valor"_s).AsFloat()) +
                brancos(17) + texto("numero_titulo") + brancos(9) + data(q.FieldByName(u"data_vencimento"_s));
    linhas[16] = brancos(47) + texto("razao_social");
    linhas[17] = brancos(47) + texto("endereco");
    linhas[18] = brancos(47) + TrimTotal(texto("descricao")) + brancos(54) + texto("uf");
    linhas[19] = brancos(47) + texto("descricao") + u" - "_s + texto("uf") + brancos(43) + texto("cep");
    linhas[20] = brancos(47) + texto("endereco");
    linhas[21] = brancos(47) + texto("cgc") + brancos(43) + texto("inscricao_estadual");
    janela.Extenso.SetValue(q.FieldByName(u"valor"_s).AsFloat());
    janela.ExtensoTotal = janela.Extenso.Text();
    janela.ExtensoLinha1 = janela.ExtensoTotal.mid(0, 90);
    janela.ExtensoLinha2 = janela.ExtensoTotal.mid(90, 90);
    janela.ExtensoLinha3 = janela.ExtensoTotal.mid(180, 90);
    linhas[24] = brancos(47) + janela.ExtensoLinha1.toUpper();
    linhas[25] = brancos(47) + janela.ExtensoLinha2.toUpper();
    linhas[26] = brancos(47) + janela.ExtensoLinha3.toUpper();
    return linhas;
}

// Marks the duplicatas of the titles as printed, in one transaction of its own when the host has
// none open (joining the host's otherwise), so that either all or none change.
void marcaImpressas(const QList<qint64>& titulos)
{
    Database& db = DataBase();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        for (const qint64 titulo : titulos) {
            Query q(&db);
            q.SQL.Add(u"UPDATE korva_fin.titulo_receber tr"_s);
            q.SQL.Add(u"   SET tr.situacao_duplicata = 'I'"_s);
            q.SQL.Add(u" WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber"_s);
            q.SQL.Add(u"   AND tr.situacao_duplicata = 'G'"_s);
            q.ParamByName(u"p_sequencial_titulo_receber"_s).setAsFloat(static_cast<double>(titulo));
            q.ExecSQL();
        }
    } catch (...) {
        if (propria)
            db.Rollback();
        throw;
    }
    if (propria)
        db.Commit();
}

} // namespace

void ImpressaoDuplicataRavensdoro(TF_Nota_Saida** janelaHost)
{
    TF_Nota_Saida& janela = **janelaHost;
    const QString arquivo = QDir::current().absoluteFilePath(u"Dup.txt"_s);

    reabreDuplicatas(janela);
    if (janela.Q_Duplicata->IsEmpty()) {
        Query& verifica = *janela.Q_Verifica_Romaneio;
        verifica.Close();
        verifica.ParamByName(u"SEQUENCIAL_ROMANEIO"_s)
            .setValue(janela.Q_Nota_Saida->FieldByName(u"SEQUENCIAL_ROMANEIO"_s).Value());
        verifica.Open();
        if (verifica.FieldByName(u"QUANTIDADE"_s).AsFloat() > 0) {
            janela.SQL_Duplicata = janela.Q_Duplicata_Romaneio->SQL.Text();
            reabreDuplicatas(janela);
        }
    }

    QStringList linhas;
    QList<qint64> titulos;
    Query& q = *janela.Q_Duplicata;
    for (q.First(); !q.Eof(); q.Next()) {
        linhas += duplicataRavensdoro(janela);
        titulos += q.FieldByName(u"sequencial_titulo_receber"_s).AsInteger();
    }
    linhas += u"\x1b\x12"_s;
    QByteArray bytes;
    for (const QString& linha : linhas)
        bytes += linha.toLatin1() + "\r\n";

    // Written, then sent, then marked: a title is printed only when its duplicata reached the printer.
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(bytes) != bytes.size())
        throw KorvaError(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, saida.errorString()));
    saida.close();
    RawPort::envia(bytes, qEnvironmentVariable("KORVA_PORTA_IMPRESSORA"));
    marcaImpressas(titulos);
}

void ImpressaoDuplicataDorvalena(TF_Nota_Saida** /*janela*/) { indisponivel(); }

namespace {

// The digits read as a number and written back with at least `largura` digits.
QString digitosComoNumero(const QString& texto, int largura)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    if (digitos.isEmpty())
        throw ConversionError(texto);
    qsizetype inicio = 0;
    while (inicio < digitos.size() - 1 && digitos.at(inicio) == u'0')
        ++inicio;
    return digitos.mid(inicio).rightJustified(largura, u'0');
}

} // namespace

QString FormataCNPJ(const QString& texto)
{
    const QString n = digitosComoNumero(texto, 14);
    return n.mid(0, 2) + u'.' + n.mid(2, 3) + u'.' + n.mid(5, 3) + u'/' + n.mid(8, 4) + u'-' + n.mid(12, 2);
}

QString FormataCPF(const QString& texto)
{
    const QString n = digitosComoNumero(texto, 11);
    return n.mid(0, 3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3) + u'-' + n.mid(9, 2);
}
