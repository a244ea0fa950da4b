/*
 * Turns a list of notifications into rows of KORVA.NOTIFICACAO and KORVA.NOTIFICACAO_ANEXO, which
 * a separate sender picks up later; nothing is mailed here. notificar writes what it is given
 * without checking it, so validarListaDeEmail has to accept the list first. On the way to the
 * database, subject and message pass through the recipient's tags, and the attachments are
 * narrowed to those meant for that recipient. GravaEmailsEntidade works on the same list but
 * writes only the address book, and its outcome does not affect the queue. The remaining functions
 * format file sizes and map processes to mail types and their names.
 */
#include "framework/notify/U_Notify.h"

#include "framework/routines/ConsultaRotina.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <exception>

using namespace Rotinas;

namespace {
// A new row starts with ENVIADO 0, and its creation date comes from the database's clock, not from
// this machine's.
constexpr auto kSqlInsereNotificacao =
    "INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, "
    "TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) "
    "VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, SYSDATE, :USUARIO_CRIACAO, 'E', :REMETENTE, "
    ":DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA)";
constexpr auto kSqlInsereAnexo =
    "INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) "
    "VALUES (:ID_NOTIFICACAO_ANEXO, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)";
// The match covers entity, mail type and address together, so an address known under another type
// still counts as new. Case is ignored, in step with the insert below, which stores lower case.
constexpr auto kSqlExisteEmail =
    "SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE "
    "AND TIPO_MAIL = :TIPO_MAIL AND LOWER(EMAIL) = LOWER(:EMAIL)";
constexpr auto kSqlInsereEmail =
    "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
    "VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, LOWER(:EMAIL))";

// A set of single characters, not a pattern: one of them anywhere in an address makes ValidaEmail
// reject it.
const QString kCaracteresInvalidos = QStringLiteral(
    "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&§!()][{}<>˜ˆ´ªº+¹²³");

void avisa(const QString& texto)
{
    MessageDlg(texto, DialogKind::Warning, {DialogButton::Ok});
}

void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
}

QString mensagemDe(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// "#.##": no digits for a zero integer part, at most two decimals, trailing zeros dropped.
QString formataDuasCasas(double valor)
{
    const bool negativo = valor < 0;
    // Rounding to whole hundredths before splitting lets a carry reach the integer part: 1.999
    // becomes 200 hundredths and prints as "2".
    const qint64 centesimos = std::llround(std::fabs(valor) * 100.0);
    const qint64 inteiro = centesimos / 100;
    const qint64 fracao = centesimos % 100;
    QString texto = inteiro > 0 ? QString::number(inteiro) : QString();
    if (fracao > 0) {
        // The padding keeps 5 hundredths as "05" and not "5"; 50 hundredths give "50", which the
        // next step shortens to "5".
        QString casas = QStringLiteral("%1").arg(fracao, 2, 10, QLatin1Char('0'));
        if (casas.endsWith(QLatin1Char('0')))
            casas.chop(1);
        texto += QLocale().decimalPoint() + casas;
    }
    // A value that rounds to zero leaves the text empty, and then no lone minus sign is returned.
    return negativo && !texto.isEmpty() ? QLatin1Char('-') + texto : texto;
}

// Reads the whole file into memory. A file that cannot be opened throws, while an empty one gives
// an empty array.
QByteArray leArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(caminho));
    return arquivo.readAll();
}

// The files meant for this recipient, as "a; b".
QString nomesAnexos(const TNotificacoes& n)
{
    QStringList nomes;
    // Uses the same test as the attachment loop in notificar, so the names listed in the message
    // match the files stored with it.
    for (const auto& [nome, anexo] : n.ListaAnexos)
        if (n.paraEsteDestinatario(*anexo))
            nomes << anexo->nomeArquivo.toString();
    return nomes.join(QStringLiteral("; "));
}

// Takes subject and message as separate arguments because they arrive with their tags already
// replaced; n still holds the templates.
void insereNotificacao(const TNotificacoes& n, double id, const QString& assunto, const QString& mensagem)
{
    auto q = novaConsulta(QString::fromLatin1(kSqlInsereNotificacao));
    q->ParamByName(QStringLiteral("ID_NOTIFICACAO")).setAsFloat(id);
    q->ParamByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).setValue(n.idProcesso);
    q->ParamByName(QStringLiteral("USUARIO_CRIACAO")).setAsString(UsuarioBanco().trimmed());
    q->ParamByName(QStringLiteral("REMETENTE")).setAsString(n.remetente.toString());
    q->ParamByName(QStringLiteral("DESTINATARIO")).setAsString(n.destinatario.toString());
    q->ParamByName(QStringLiteral("ASSUNTO")).setAsString(assunto);
    q->ParamByName(QStringLiteral("MENSAGEM")).setAsString(mensagem);
    q->ParamByName(QStringLiteral("TABELA")).setAsString(n.tabela.toString());
    q->ParamByName(QStringLiteral("CHAVE")).setAsString(n.chave.toString());
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(n.codigoEmpresa);
    q->ExecSQL();
}

void insereAnexo(double idNotificacao, const TAnexo& anexo)
{
    // The file is read before a sequence number is drawn or a statement prepared, so an unreadable
    // file fails before the database is touched for it.
    const QByteArray bytes = leArquivo(anexo.caminhoArquivo.toString());
    auto q = novaConsulta(QString::fromLatin1(kSqlInsereAnexo));
    q->ParamByName(QStringLiteral("ID_NOTIFICACAO_ANEXO"))
        .setAsFloat(ProximaSequencia(QStringLiteral("KORVA.SQ_NOTIFICACAO_ANEXO")));
    q->ParamByName(QStringLiteral("ID_NOTIFICACAO")).setAsFloat(idNotificacao);
    q->ParamByName(QStringLiteral("ANEXO")).setAsBlob(bytes);
    q->ParamByName(QStringLiteral("NOME_ARQUIVO")).setAsString(anexo.nomeArquivo.toString());
    q->ExecSQL();
}
} // namespace

QString TipoMailProcesso(double idProcesso)
{
    if (idProcesso == 1)
        return QStringLiteral("FI");
    if (idProcesso == 2)
        return QStringLiteral("CP");
    return QStringLiteral("PE");
}

// Has to stay in step with TipoMailProcesso: the processes accepted here are the ones that do not
// fall through to "PE" there.
bool ProcessoTemTipoMail(double idProcesso)
{
    return idProcesso == 1 || idProcesso == 2;
}

namespace {
struct NomeTipo
{
    const char* tipo;
    const char* nome;
};
// Read by both NomeTipoMail and NomeTipoMailSql, so a type added here appears in the two alike.
// The names go between single quotes in the SQL without escaping and therefore must not contain an
// apostrophe.
constexpr NomeTipo kNomesTipoMail[] = {
    {"FI", "Financeiro"}, {"FA", "Faturamento"}, {"CO", "Comercial"},
    {"EX", "Exportação"}, {"PE", "Pessoal"},     {"CP", "Compras"},
};
const char* const kNomeOutroTipo = "Transferencia de Arquivos";
} // namespace

// An empty or unlisted type is not an error; it gets the fallback name.
QString NomeTipoMail(const QString& tipo)
{
    for (const auto& n : kNomesTipoMail)
        if (tipo == QLatin1String(n.tipo))
            return QString::fromUtf8(n.nome);
    return QString::fromUtf8(kNomeOutroTipo);
}

// Yields CASE coluna WHEN 'FI' THEN 'Financeiro' and so on, closed by the ELSE name. A NULL in the
// column matches no WHEN and also gets the ELSE name.
QString NomeTipoMailSql(const QString& coluna)
{
    // Built from constants only: no outside text reaches the statement.
    QString sql = QStringLiteral("CASE ") + coluna;
    for (const auto& n : kNomesTipoMail)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(n.tipo), QString::fromUtf8(n.nome));
    return sql + QStringLiteral(" ELSE '%1' END").arg(QString::fromUtf8(kNomeOutroTipo));
}

QString SubstituiVariavelMensagem(const TEntidade::Tags& tags, const QString& texto)
{
    QString resultado = texto;
    for (const auto& [variavel, tag] : tags) {
        // Replacing an empty text would insert the value between all the characters of the
        // message.
        if (variavel.isEmpty())
            continue;
        // Each pass works on the result of the one before, so a value that itself contains a later
        // tag has that tag replaced too.
        resultado.replace(variavel, tag->valor.toString(), Qt::CaseInsensitive);
    }
    return resultado;
}

qint64 TamanhoArquivoBytes(const QString& arquivo)
{
    // A folder counts as not found, like a missing path.
    const QFileInfo info(arquivo);
    return info.exists() && info.isFile() ? info.size() : -1;
}

QString getTamanhoArquivoFormatado(const QString& caminho)
{
    return FormataTamanhoArquivo(TamanhoArquivoBytes(caminho));
}

QString FormataTamanhoArquivo(qint64 bytes)
{
    // The size is a 32-bit number here, as the file lists have always shown it.
    const auto tamanho = static_cast<qint32>(bytes);
    // The limits are exclusive: exactly 1048576 is not above the Mb limit and prints as "1024 Kb",
    // and exactly 1024 stays "1024 bytes". A size of 1536 gives 1.5, printed with the locale's
    // decimal sign.
    if (tamanho > 1073741824)
        return formataDuasCasas(tamanho / 1073741824.0) + QStringLiteral(" Gb");
    if (tamanho > 1048576)
        return formataDuasCasas(tamanho / 1048576.0) + QStringLiteral(" Mb");
    if (tamanho <= 1024)
        return formataDuasCasas(tamanho) + QStringLiteral(" bytes");
    return formataDuasCasas(tamanho / 1024.0) + QStringLiteral(" Kb");
}

// Checks the form of a single address as given. Lists must be split and the parts trimmed by the
// caller, as validarListaDeEmail does.
bool ValidaEmail(const QString& texto)
{
    if (texto.size() <= 7)
        return false;
    const int arroba = static_cast<int>(texto.indexOf(QLatin1Char('@')));
    if (arroba < 0 || texto.count(QLatin1Char('@')) > 1 || !texto.contains(QLatin1Char('.')))
        return false;
    static const QString kPontas = QStringLiteral(".@");
    if (kPontas.contains(texto.front()) || kPontas.contains(texto.back()))
        return false;
    // Reading both neighbours of the "@" stays in range because the check above has already ruled
    // out an "@" at either end.
    if (texto.at(arroba + 1) == QLatin1Char('.') || texto.at(arroba - 1) == QLatin1Char('.'))
        return false;
    for (const QChar c : texto)
        if (kCaracteresInvalidos.contains(c))
            return false;
    return true;
}

// Stops at the first failure, so the user sees one warning per call. The checks run in the order
// message, sender, subject, address, and text made only of blanks counts as missing. An empty list
// passes.
bool validarListaDeEmail(const TListaNotificacoes& lista)
{
    for (const auto& [chave, n] : lista) {
        const QString entidade = n->chave.toString() + QStringLiteral(" - ") + n->nome.toString() + QLatin1Char('!');
        const auto vazio = [](const QVariant& v) { return v.toString().trimmed().isEmpty(); };
        QString falha;
        if (vazio(n->mensagem))
            falha = QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ");
        else if (vazio(n->remetente))
            falha = QStringLiteral("É Necessário Informar o Remetente para a Entidade: ");
        else if (vazio(n->assunto))
            falha = QStringLiteral("É Necessário Informar o Assunto para a Entidade: ");
        else if (vazio(n->destinatario))
            falha = QStringLiteral("É Necessário informar o Email para a Entidade: ");
        else {
            // A trailing ";" leaves an empty last address, which fails like any other bad one.
            const QStringList enderecos = n->destinatario.toString().trimmed().split(QLatin1Char(';'));
            for (const QString& endereco : enderecos)
                if (!ValidaEmail(endereco.trimmed())) {
                    falha = QStringLiteral("Email Inválido para a Entidade: ");
                    break;
                }
        }
        if (!falha.isEmpty()) {
            avisa(falha + entidade);
            return false;
        }
    }
    return true;
}

// Addresses are handled one by one, each with its own try block, so a failure on one still lets
// the following ones be stored.
void GravaEmailsEntidade(const TListaNotificacoes& lista)
{
    for (const auto& [chave, n] : lista) {
        const QString tipo = TipoMailProcesso(n->idProcesso.toDouble());
        QString texto = n->destinatario.toString();
        // Line breaks are dropped, not treated as separators; only ";" divides addresses.
        texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        texto += QLatin1Char(';');
        for (const QString& parte : texto.split(QLatin1Char(';'))) {
            const QString endereco = parte.trimmed();
            if (endereco.isEmpty())
                continue;
            try {
                auto existe = novaConsulta(QString::fromLatin1(kSqlExisteEmail));
                existe->ParamByName(QStringLiteral("ID_ENTIDADE")).setAsString(n->chave.toString());
                existe->ParamByName(QStringLiteral("TIPO_MAIL")).setAsString(tipo);
                existe->ParamByName(QStringLiteral("EMAIL")).setAsString(endereco);
                if (primeiroValor(*existe).toInt() > 0)
                    continue;
                auto insere = novaConsulta(QString::fromLatin1(kSqlInsereEmail));
                insere->ParamByName(QStringLiteral("ID_ENTIDADE_EMAIL"))
                    .setAsFloat(ProximaSequencia(QStringLiteral("KORVA_VEN.SQ_ENTIDADE_EMAIL")));
                insere->ParamByName(QStringLiteral("ID_ENTIDADE")).setAsString(n->chave.toString());
                insere->ParamByName(QStringLiteral("TIPO_MAIL")).setAsString(tipo);
                insere->ParamByName(QStringLiteral("EMAIL")).setAsString(endereco);
                insere->ExecSQL();
            } catch (const std::exception&) {
                // A remembered address is a convenience: it never stops the sending.
            }
        }
    }
}

// Each notification is its own unit: a failure undoes that one, and the loop goes on with the
// next, leaving earlier commits in place. The result is false for an empty list.
bool notificar(TListaNotificacoes& lista)
{
    Database& db = DataBase();
    bool resultado = false;
    for (auto& [chave, n] : lista) {
        // The notification and its attachments are written together, so the outside sender never
        // picks up a notification whose files are still missing.
        const bool proprio = !db.InTransaction();
        try {
            if (proprio)
                db.StartTransaction();
            const double id = ProximaSequencia(QStringLiteral("KORVA.SQ_NOTIFICACAO"));
            // The tag must be filled before the substitutions below, which copy its value into
            // subject and message. Inside this if, lista is the tag and hides the parameter.
            if (TTag* lista = n->Entidade->tag(QStringLiteral("<LISTA_ANEXO>")))
                lista->valor = nomesAnexos(*n);
            const auto& tags = n->Entidade->ListaTags;
            insereNotificacao(*n, id, SubstituiVariavelMensagem(tags, n->assunto.toString()),
                              SubstituiVariavelMensagem(tags, n->mensagem.toString()));
            for (const auto& [nome, anexo] : n->ListaAnexos) {
                if (!n->paraEsteDestinatario(*anexo))
                    continue;
                try {
                    insereAnexo(id, *anexo);
                } catch (const std::exception& e) {
                    erro(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + mensagemDe(e));
                    // The user has just been told about the attachment, so this exception only
                    // carries control to the rollback, and its handler shows no second message.
                    throw SilentAbort();
                }
            }
            if (proprio)
                db.Commit();
            resultado = true;
        } catch (const SilentAbort&) {
            // The transaction is checked again because the error may have come at a point where
            // none was open, such as a failed start.
            if (proprio && db.InTransaction())
                db.Rollback();
            resultado = false;
        } catch (const std::exception& e) {
            if (proprio && db.InTransaction())
                db.Rollback();
            erro(QStringLiteral("Erro ao gerar Notificação. Erro: ") + mensagemDe(e));
            resultado = false;
        }
    }
    return resultado;
}
