#include "payables/AnexosTituloPagar.h"

#include "framework/shell/DesktopShell.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kSqlProximoAnexo = "SELECT KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS.NEXTVAL FROM DUAL";
constexpr const char* kSqlInsereAnexo =
    "INSERT INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
    "NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)";
constexpr const char* kSqlAlteraAnexo =
    "UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, "
    "DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS";
constexpr const char* kSqlGravaConteudo =
    "UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS";
constexpr const char* kSqlLeAnexoTitulo =
    "SELECT NOME_ARQUIVO, ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID";
constexpr const char* kSqlLeAnexoNota =
    "SELECT NOME_ARQUIVO, ARQUIVO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID";

// Extensions the desktop would run rather than show (Windows and Linux alike).
const QStringList kExtensoesExecutaveis = {
    u"exe"_s, u"com"_s, u"bat"_s, u"cmd"_s, u"ps1"_s, u"psm1"_s, u"vbs"_s, u"vbe"_s, u"js"_s, u"jse"_s,
    u"wsf"_s, u"wsh"_s, u"msi"_s, u"msp"_s, u"scr"_s, u"pif"_s, u"cpl"_s, u"hta"_s, u"jar"_s, u"lnk"_s,
    u"url"_s, u"reg"_s, u"inf"_s, u"sh"_s, u"bash"_s, u"zsh"_s, u"csh"_s, u"ksh"_s, u"fish"_s, u"py"_s,
    u"pl"_s, u"rb"_s, u"php"_s, u"run"_s, u"bin"_s, u"appimage"_s, u"desktop"_s, u"command"_s,
    u"app"_s, u"deb"_s, u"rpm"_s, u"so"_s, u"dll"_s};

QString abreConteudo(Database& db, const char* sql, qint64 id)
{
    Query q(&db);
    q.SQL.setText(QString::fromLatin1(sql));
    q.ParamByName(QStringLiteral("ID")).setAsInteger(id);
    q.Open();
    if (q.IsEmpty())
        return {};
    const QString nome = NomeArquivoSeguro(q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString());
    const QByteArray conteudo = q.FieldByName(QStringLiteral("ARQUIVO")).AsBlob();
    q.Close();

    const QString caminho = QDir(PastaTemporariaPrivada()).filePath(nome);
    // A file of the same name is replaced; removing first also drops whatever rights it had.
    QFile::remove(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (arquivo.write(conteudo) != conteudo.size())
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    arquivo.close();

    if (ArquivoExecutavel(nome, conteudo)) {
        MessageDlg(QStringLiteral("ATENÇÃO! O arquivo \"%1\" é um programa ou script e não será aberto por segurança.")
                       .arg(nome),
                   DialogKind::Warning, {DialogButton::Ok});
        return caminho;
    }
    desktopShell().open(caminho);
    return caminho;
}

} // namespace

QString NomeArquivoSeguro(const QString& nomeArmazenado)
{
    return NomeArquivoSeguro(nomeArmazenado, QStringLiteral("anexo"));
}

bool ArquivoExecutavel(const QString& nome, const QByteArray& conteudo)
{
    if (kExtensoesExecutaveis.contains(QFileInfo(nome).suffix().toLower()))
        return true;
    // Scripts and binaries without a telling name: shebang, ELF, DOS/Windows executable.
    return conteudo.startsWith("#!") || conteudo.startsWith("\x7f" "ELF") || conteudo.startsWith("MZ");
}

QString FaltaCampoAnexo(const QString& nomeArquivo, const QString& descricao)
{
    if (nomeArquivo.trimmed().isEmpty())
        return QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    if (descricao.trimmed().isEmpty())
        return QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
    return {};
}

QByteArray LeArquivoAnexo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    QByteArray conteudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        throw KorvaError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return conteudo;
}

void GravaConteudoAnexo(Database& db, qint64 idAnexo, const QByteArray& conteudo)
{
    ParamList blob;
    blob.CreateParam(QStringLiteral("ARQUIVO"), FieldType::Blob).setAsBlob(conteudo);
    blob.CreateParam(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).setAsInteger(idAnexo);
    db.Execute(QString::fromLatin1(kSqlGravaConteudo), blob);
}

qint64 GravaAnexoTitulo(Database& db, AnexoTitulo anexo, const QString& arquivoAnexado)
{
    if (const QString falta = FaltaCampoAnexo(anexo.nomeArquivo, anexo.descricao); !falta.isEmpty())
        throw KorvaError(falta);

    // Read first: a file that cannot be read must not leave a row without content.
    const bool comArquivo = !arquivoAnexado.isEmpty();
    const QByteArray conteudo = comArquivo ? LeArquivoAnexo(arquivoAnexado) : QByteArray();

    TransactionScope transacao(db);
    const bool novo = anexo.id == 0;
    if (novo) {
        Query seq(&db);
        seq.SQL.setText(QString::fromLatin1(kSqlProximoAnexo));
        seq.Open();
        anexo.id = seq.Fields(0).Value().toLongLong();
    }
    ParamList linha;
    linha.CreateParam(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).setAsInteger(anexo.id);
    linha.CreateParam(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setAsInteger(anexo.sequencialTitulo);
    linha.CreateParam(QStringLiteral("DESCRICAO")).setAsString(anexo.descricao);
    linha.CreateParam(QStringLiteral("NOME_ARQUIVO")).setAsString(anexo.nomeArquivo);
    db.Execute(QString::fromLatin1(novo ? kSqlInsereAnexo : kSqlAlteraAnexo), linha);
    // Without a new file the stored content stays: a description change keeps it.
    if (comArquivo)
        GravaConteudoAnexo(db, anexo.id, conteudo);
    transacao.Commit();
    return anexo.id;
}

QString AbreAnexoTitulo(Database& db, qint64 idAnexo)
{
    return abreConteudo(db, kSqlLeAnexoTitulo, idAnexo);
}

QString AbreAnexoNotaEntrada(Database& db, qint64 idAnexo)
{
    return abreConteudo(db, kSqlLeAnexoNota, idAnexo);
}
