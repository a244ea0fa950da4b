/*
 * Attaches a set of rules to the dataset events of a payable title: inserting fills in defaults,
 * posting validates and derives fields, editing refreshes what another process may have changed,
 * and deleting is refused when origin, approval or the database forbids it. The window takes part
 * through optional hooks, which supply choices such as the company and move focus or lock
 * controls. State carries over between events in one place: the favoured party remembered when an
 * edit begins is compared when that edit is posted. A refused rule shows its message and stops the
 * operation, so the order of the rules decides which message the user sees.
 */
#include "payables/RegrasTituloPagar.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/ConsultasNegocio.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/ApoioRegras.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>

#include <cmath>
#include <utility>

namespace {

using namespace apoio_regras;

// Trimmed and upper-cased to match USUARIO in the species permissions. AfterInsert and BeforePost
// both go through here, so the species offered by default and the species accepted on posting are
// judged for the same user name.
QString usuarioMaiusculo()
{
    return UsuarioBanco().trimmed().toUpper();
}

// COUNT(*) yields a row even when nothing matches, so an unlisted company gives 0 and false. A
// null company also gives false, because an SQL comparison with null matches no row.
bool empresaPermitida(const QVariant& empresa)
{
    return valorDe(QStringLiteral("SELECT /*PRG #4043*/ COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}})
               .toInt()
           > 0;
}

// Treats null as 0, so callers can test "not informed" with one comparison. A negative value comes
// back unchanged, which is why the favoured party is tested with <= 0 and not == 0.
qint64 positivo(const Field& campo)
{
    return campo.IsNull() ? 0 : campo.AsInteger();
}

} // namespace

// The handlers capture this, so the object has to stay at the same address for as long as the
// query can fire its events. The query is used by reference and the hooks are moved in; a hook
// left empty is skipped or replaced by a default where it would be called.
RegrasTituloPagar::RegrasTituloPagar(Query& titulo, GanchosTituloPagar ganchos)
    : Ganchos(std::move(ganchos)), Q_TituloPagar(titulo)
{
    titulo.AfterInsert = [this](DataSet&) { AfterInsert(); };
    titulo.BeforePost = [this](DataSet&) { BeforePost(); };
    titulo.AfterPost = [this](DataSet&) { AfterPost(); };
    titulo.AfterEdit = [this](DataSet&) { AfterEdit(); };
    titulo.BeforeDelete = [this](DataSet&) { BeforeDelete(); };
    titulo.AfterOpen = [this](DataSet&) { AfterOpen(); };
}

// Two companies are in play: the one chosen in the window, which becomes the title's, and the
// current one, whose parameters give the local company. With current company 3 and choice 7, the
// title belongs to 7 and takes its currency index from 7, while the local company is looked up in
// the parameters of 3.
void RegrasTituloPagar::AfterInsert()
{
    Query& t = Q_TituloPagar;
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    // The key is taken now: a title never saved leaves a gap in the sequence.
    campo("SEQUENCIAL_TITULO_PAGAR")
        .setValue(valorDe(QStringLiteral("SELECT /*PRG #4043*/ KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL")));

    const QVariant atual = EmpresaAtual();
    // Zero means that no company was chosen, the same as having no hook, and the title then takes
    // the current company.
    const qint64 escolhida = Ganchos.empresaEscolhida ? Ganchos.empresaEscolhida() : 0;
    const QVariant empresa = escolhida != 0 ? QVariant(escolhida) : atual;
    campo("CODIGO_EMPRESA").setValue(empresa);
    campo("RAZAO_SOCIAL_EMPRESA")
        .setValue(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                             QStringLiteral("CODIGO_EMPRESA"), {}, empresa));

    // The local company comes from the parameters of the current company, not of the title's.
    QVariant local = BuscaValor(QStringLiteral("KORVA_FIN.PARAMETROS"), QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT_PAGAR"),
                                QStringLiteral("CODIGO_EMPRESA"), {}, atual);
    // Without a configured local company the current one is used, so the name lookup below has a
    // key to work with.
    if (local.isNull())
        local = atual;
    campo("CODIGO_EMPRESA_LOCAL").setValue(local);
    campo("RAZAO_SOCIAL_LOCAL")
        .setValue(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                             QStringLiteral("CODIGO_EMPRESA"), {}, local));

    campo("CODIGO_USUARIO").setAsInteger(CodigoUsuarioBanco());
    // ORIGEM starting with "D" is one of the conditions of habilitarDataEmissao, so a new title
    // can have its issue date opened and checked until another origin is chosen.
    campo("ORIGEM").setAsString(QStringLiteral("D"));
    campo("USUARIO_CRIACAO").setAsString(UsuarioBanco());
    campo("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("00"));

    // Amounts start at zero and not null. A zero DESCONTO also satisfies rule 11 of BeforePost,
    // which asks for a limit date as soon as the discount is something else.
    for (const char* zero : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                             "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                             "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        campo(zero).setAsFloat(0);
    // The code and its description must be set as a pair: on posting, AtualizaTipoDesconto derives
    // the code again from the description, so changing this line alone would have no lasting
    // effect.
    campo("TIPO_DESCONTO").setAsString(QStringLiteral("P"));
    campo("DESC_TIPO_DESCONTO").setAsString(QStringLiteral("%"));

    // The first species the user may use: "DUP", then "TIT", then any other.
    Query especie(&DataBase());
    // The DECODE ranks the codes 1, 2 and 3, and the key breaks ties, so the first row is the same
    // on each run. A user allowed "TIT" and "NF" starts with "TIT"; one allowed "DUP" as well
    // starts with "DUP".
    especie.SQL.setText(QStringLiteral(
        "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO "
        "FROM KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.ESPECIE_TITULO_USUARIO U "
        "WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO "
        "ORDER BY DECODE(E.CODIGO_ESPECIE, 'DUP', 1, 'TIT', 2, 3), E.SEQUENCIAL_ESPECIE_TITULO"));
    especie.ParamByName(QStringLiteral("USUARIO")).setAsString(usuarioMaiusculo());
    especie.Open();
    // Having no permitted species does not stop the insertion. The species is left blank with key
    // 0, and rule 12 of BeforePost later demands one that this user may use.
    if (especie.IsEmpty()) {
        campo("SEQUENCIAL_ESPECIE_TITULO").setAsInteger(0);
        campo("CODIGO_ESPECIE").Clear();
        campo("DESCRICAO_ESPECIE_TITULO").Clear();
    } else {
        campo("SEQUENCIAL_ESPECIE_TITULO").setValue(especie.Fields(0).Value());
        campo("CODIGO_ESPECIE").setValue(especie.Fields(1).Value());
        campo("DESCRICAO_ESPECIE_TITULO").setValue(especie.Fields(2).Value());
    }

    // Read from the title's own company, which may differ from the current one used for the local
    // company above.
    const QVariant indice = BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"),
                                       QStringLiteral("CODIGO_EMPRESA"), {}, empresa);
    campo("CODIGO_INDICE").setValue(indice);
    campo("DESCRICAO_INDICE")
        .setValue(BuscaValor(QStringLiteral("KORVA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_INDICE"), {}, indice));

    const QString formato = campo("VALOR").DisplayFormat;
    for (const char* nome : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        campo(nome).DisplayFormat = formato;
    // A date without a time of day reads as the start of today, which is the latest moment
    // ValidaDataEmissao accepts.
    campo("DATA_EMISSAO").setAsDate(QDate::currentDate());
}

// Runs the numbered rules in order, mixing checks with derived fields, and some depend on earlier
// ones. Rule 3 looks up the species key again from the typed code, and rule 12 checks permission
// on that key, so swapping them would test a stale species. Rule 4 rewrites FAVORECIDO from the
// database description, cut to 40 characters. Rule 13 must settle the discount type before the
// record is stored.
void RegrasTituloPagar::BeforePost()
{
    Query& t = Q_TituloPagar;
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    const QVariant chave = campo("SEQUENCIAL_TITULO_PAGAR").Value();

    // 1
    if (vazio(campo("MODALIDADE_PAGAMENTO")))
        campo("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("00"));
    // 2
    if (vazio(campo("RAZAO_SOCIAL_FORNECEDOR")))
        recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), DialogKind::Error);
    // 3
    campo("SEQUENCIAL_ESPECIE_TITULO")
        .setValue(BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                             QStringLiteral("CODIGO_ESPECIE"), {}, campo("CODIGO_ESPECIE").Value()));
    // 4
    campo("FAVORECIDO")
        .setAsString(valorDe(QStringLiteral("SELECT /*PRG #4043*/ KORVA_FIN.DESCRICAO_TITULO(:CHAVE) FROM DUAL"),
                             {{"CHAVE", chave}})
                         .toString()
                         .left(40));
    // 5
    if (campo("ORIGEM").AsString() == QLatin1String("C")) {
        // For this origin DOCUMENTO holds the enrolment key, and the company is reached through
        // series and course. A count of 0 covers both an unknown enrolment and one that belongs to
        // another company, so both get the same message.
        const QVariant matricula = valorDe(
            QStringLiteral("SELECT /*PRG #4043*/ COUNT(*) FROM korva_acad.matricula M, korva_acad.serie S, "
                           "korva_acad.curso C WHERE M.id_matricula = :MATRICULA AND S.Id_Serie = M.Id_Serie "
                           "AND C.ID_CURSO = S.ID_CURSO AND C.Codigo_Empresa = :EMPRESA"),
            {{"MATRICULA", campo("DOCUMENTO").AsString().trimmed()}, {"EMPRESA", campo("CODIGO_EMPRESA").Value()}});
        if (matricula.toInt() == 0)
            recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"), DialogKind::Error);
    }
    // 6: the horizon, only for a title with cost lines, from the local company's parameters.
    if (Ganchos.linhasCusto && Ganchos.linhasCusto() > 0) {
        const QVariant dias = BuscaValor(QStringLiteral("KORVA_FIN.PARAMETROS"),
                                         QStringLiteral("dias_vencimento_futuro_pagar"), QStringLiteral("CODIGO_EMPRESA"),
                                         {}, campo("CODIGO_EMPRESA_LOCAL").Value());
        // A missing, zero or negative parameter switches the limit off.
        const qint64 n = dias.isNull() ? 0 : dias.toLongLong();
        const QDate emissao = campo("DATA_EMISSAO").AsDateTime().date();
        const QDate vencimento = campo("DATA_VENCIMENTO").AsDateTime().date();
        // The limit itself is allowed. With n = 90 and issue on 1 January of a common year, a due
        // date of 1 April is 90 days away and passes, while 2 April is 91 days away and is
        // refused. If either date is missing the rule is skipped.
        if (n > 0 && emissao.isValid() && vencimento.isValid() && n < emissao.daysTo(vencimento))
            recusa(QStringLiteral("Data vencimento maior que ") + QString::number(n) + QStringLiteral(" dias!"),
                   DialogKind::Information);
    }
    // 7
    if (!campo("CODIGO_FORNECEDOR").IsNull()) {
        Query f(&DataBase());
        f.SQL.setText(QStringLiteral("SELECT /*PRG #4043*/ SITUACAO, ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR "
                                     "WHERE CODIGO_FORNECEDOR = :FORNECEDOR"));
        f.ParamByName(QStringLiteral("FORNECEDOR")).setValue(campo("CODIGO_FORNECEDOR").Value());
        f.Open();
        // A supplier code without a row is not refused by this rule; the empty supplier name was
        // already tested in rule 2.
        if (!f.IsEmpty()) {
            if (f.Fields(0).AsString() == QLatin1String("I"))
                recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), DialogKind::Error);
            // The supplier's own status and that of its linked entity are separate, and both must
            // allow the title. A supplier without an entity is judged by its status alone.
            if (!f.Fields(1).IsNull() && EntidadeAtiva(f.Fields(1).AsFloat()) != 1)
                recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                      "Cadastro de Entidades! "),
                       DialogKind::Error);
        }
    }
    // 8
    if (campo("ORIGEM").AsString() == QLatin1String("T") && positivo(campo("CONTRATO_CAMBIO")) == 0
        && positivo(campo("ID_CONTRATO_CAMBIO")) == 0) {
        // Reached for origin "T" when both exchange contract fields are null or zero; a title tied
        // to an exchange contract needs no ID_CONTRATO here.
        if (positivo(campo("ID_CONTRATO")) == 0)
            recusa(QStringLiteral("É necessário informar o contrato !"), DialogKind::Warning);
        // A contract without a supplier serves any supplier, otherwise the two must match. The
        // contract type must also be one of the three listed, so a contract of another type counts
        // 0 and is refused with the same message.
        const QVariant valido = valorDe(
            QStringLiteral("SELECT /*PRG #4043*/ COUNT(*) FROM KORVA_FIN.CONTRATO C, KORVA_FIN.TIPO_CONTRATO TC "
                           "WHERE C.ID_CONTRATO = :CONTRATO AND TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO "
                           "AND TC.TIPO IN ('FO', 'DP', 'CG') "
                           "AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR)"),
            {{"CONTRATO", campo("ID_CONTRATO").Value()}, {"FORNECEDOR", campo("CODIGO_FORNECEDOR").Value()}});
        if (valido.toInt() == 0)
            recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), DialogKind::Warning);
    }
    // 9: the abatement is the sum of the abatement occurrences, read as the occurrence trigger reads
    // them (TO_NUMBER took "10.50" another way than the trigger and failed on "1.000,00").
    const QVariant abatimento = valorDe(
        QStringLiteral("SELECT /*PRG #4043*/ NVL(SUM(KORVA_FIN.VALOR_DIGITADO(H.COMPLEMENTO)), 0) "
                       "FROM KORVA_FIN.HISTORICO_OCORRENCIA H, KORVA_FIN.OCORRENCIA_PAGAR O "
                       "WHERE H.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR "
                       "AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A' "
                       "AND O.ATUALIZA_TITULO = 1"),
        {{"CHAVE", chave}});
    // Replaces whatever the field held, so an abatement typed directly into the title does not
    // survive posting. With no matching occurrences the NVL makes it 0.
    campo("ABATIMENTO").setAsFloat(abatimento.toDouble());
    // 10
    if (!empresaPermitida(campo("CODIGO_EMPRESA").Value()))
        recusa(QStringLiteral("Empresa não permitida para este usuário! "), DialogKind::Error);
    // Tested apart from the title's company, since the local company can come from the parameters
    // and differ from it.
    if (!empresaPermitida(campo("CODIGO_EMPRESA_LOCAL").Value()))
        recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "), DialogKind::Error);
    // 11
    if (!campo("DESCONTO").IsNull() && campo("DESCONTO").AsFloat() != 0 && campo("DATA_DESCONTO").IsNull()) {
        // Shown with MessageDlg and not recusa because the focus has to move between the message
        // and the Abort. A discount of 50 without a limit date stops here; a null or zero discount
        // passes.
        MessageDlg(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                                  "Desconto. Por favor, verifique!"),
                   DialogKind::Error, {DialogButton::Ok});
        if (Ganchos.focaDataDesconto)
            Ganchos.focaDataDesconto();
        Abort();
    }
    // 12
    const QVariant especiePermitida = valorDe(
        QStringLiteral("SELECT /*PRG #4043*/ COUNT(*) FROM KORVA_FIN.ESPECIE_TITULO_USUARIO "
                       "WHERE ID_ESPECIE_TITULO = :ESPECIE AND USUARIO = :USUARIO"),
        {{"ESPECIE", campo("SEQUENCIAL_ESPECIE_TITULO").Value()}, {"USUARIO", usuarioMaiusculo()}});
    // The key tested is the one rule 3 has just looked up from the code. As in rule 11, the
    // message comes first, then the focus, then the Abort.
    if (especiePermitida.toInt() == 0) {
        MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                   DialogKind::Error, {DialogButton::Ok});
        if (Ganchos.focaEspecie)
            Ganchos.focaEspecie();
        Abort();
    }
    // 13, 14
    AtualizaTipoDesconto();
    // ValidaDataEmissao has already told the user what is wrong, so the post is stopped without a
    // second message.
    if (!ValidaDataEmissao())
        Abort();
    // 15: the favoured account, from the supplier's entity to the favoured supplier's entity.
    if (positivo(campo("CODIGO_FAVORECIDO")) <= 0) {
        // Clearing matters when the favoured party was removed: the account found for the previous
        // one would otherwise stay on the title.
        campo("ID_CONTA_CORRENTE_ENTIDADE").Clear();
    } else {
        // The account must belong to the supplier's entity and name the favoured supplier's entity
        // as its beneficiary. Ordering by key keeps the choice stable when several accounts join
        // the same pair.
        campo("ID_CONTA_CORRENTE_ENTIDADE")
            .setValue(valorDe(
                QStringLiteral("SELECT /*PRG #4043*/ CCE.ID_CONTA_CORRENTE_ENTIDADE "
                               "FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, KORVA_MAT.FORNECEDOR F, "
                               "KORVA_MAT.FORNECEDOR FAV WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR "
                               "AND FAV.CODIGO_FORNECEDOR = :FAVORECIDO AND CCE.ID_ENTIDADE = F.ID_ENTIDADE "
                               "AND CCE.ID_ENTIDADE_FAVORECIDO = FAV.ID_ENTIDADE "
                               "ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE"),
                {{"FORNECEDOR", campo("CODIGO_FORNECEDOR").Value()},
                 {"FAVORECIDO", campo("CODIGO_FAVORECIDO").Value()}}));
    }
    // 16: an approved title keeps its favoured party.
    if (t.State() == dsEdit) {
        // m_favorecidoInicial was taken by AfterEdit, which is why this comparison is limited to
        // dsEdit. Null and 0 both mean no favoured party: going from null to 0 is no change, while
        // 12 to 0 and 0 to 12 both are.
        const qint64 antes = m_favorecidoInicial.isNull() ? 0 : m_favorecidoInicial.toLongLong();
        const qint64 agora = positivo(campo("CODIGO_FAVORECIDO"));
        if (antes != agora && (antes > 0 || agora > 0)) {
            // Looked up in the table and not in the record being edited, so an approval given
            // after the edit began still counts.
            const QVariant situacao =
                BuscaValor(QStringLiteral("KORVA_FIN.TITULO_PAGAR"), QStringLiteral("SITUACAO_APROVACAO"),
                           QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {}, chave);
            if (situacao.toString() == QLatin1String("A"))
                recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                                      "necessário desfaça o processo de aprovação!"),
                       DialogKind::Error);
        }
    }
}

// Runs once the title has been posted: costs are generated first, then the company is locked, then
// the origins are adjusted. Each hook is optional.
void RegrasTituloPagar::AfterPost()
{
    if (Ganchos.geraCusto)
        Ganchos.geraCusto();
    // Under replication the company is locked as soon as a posted title has one; a title with a
    // null company leaves the control open.
    if (ValorConfig(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1
        && !Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull() && Ganchos.travaEmpresa)
        Ganchos.travaEmpresa();
    if (Ganchos.ajustaOrigens)
        Ganchos.ajustaOrigens();
}

// Prepares the edit in two ways: it remembers the favoured party for rule 16 of BeforePost, and it
// brings the approval state and due date up to date, so the user works from the stored values and
// not from those loaded when the query was opened.
void RegrasTituloPagar::AfterEdit()
{
    Query& t = Q_TituloPagar;
    m_favorecidoInicial = t.FieldByName(QStringLiteral("CODIGO_FAVORECIDO")).Value();
    if (Ganchos.ajustaOrigens)
        Ganchos.ajustaOrigens();
    // The approval state and the due date as stored now (another process may have changed them).
    Query atual(&DataBase());
    atual.SQL.setText(QStringLiteral(
        "SELECT /*PRG #4043*/ SITUACAO_APROVACAO, DECODE(SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', "
        "'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO, DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR "
        "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    atual.ParamByName(QStringLiteral("CHAVE")).setValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    atual.Open();
    // With no stored row for this key there is nothing newer, and the loaded values are kept.
    if (atual.IsEmpty())
        return;
    t.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).setValue(atual.Fields(0).Value());
    t.FieldByName(QStringLiteral("SITUACAO")).setValue(atual.Fields(1).Value());
    Field& vencimento = t.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    // Assigned only on a difference, so an unchanged due date is not written again.
    if (vencimento.Value() != atual.Fields(2).Value())
        vencimento.setValue(atual.Fields(2).Value());
}

// Three barriers in order: the title's origin, its approval history, and the reason given by the
// database. The first one that applies decides the message.
void RegrasTituloPagar::BeforeDelete()
{
    Query& t = Q_TituloPagar;
    // Without the hook the register counts as "T" and the origin test applies. A register
    // reporting "O" skips that test and can delete titles of these four origins, but the later
    // checks still apply to it.
    const QString origemRegistro = Ganchos.origemRegistro ? Ganchos.origemRegistro() : QStringLiteral("T");
    if (origemRegistro != QLatin1String("O")) {
        const QString origem = t.FieldByName(QStringLiteral("ORIGEM")).AsString();
        if (origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A")
            || origem == QLatin1String("O"))
            recusa(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
                                  "Adiantamentos e Conversão por suas respectivas Telas!"),
                   DialogKind::Information);
    }
    // Approval history blocks deletion only while the approval configuration is on.
    if (ValorConfig(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1)
        RecusaAprovado();
    // A title that money hangs on stays; the database refuses it too, whoever deletes.
    const QString motivo = valorDe(QStringLiteral("SELECT /*PRG #4043*/ KORVA_FIN.PKG_TITULO_PAGAR.MOTIVO_EXCLUSAO(:CHAVE) "
                                                  "FROM DUAL"),
                                   {{"CHAVE", t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()}})
                               .toString();
    // An empty reason means the database has no objection; otherwise its text is shown to the user
    // as it came.
    if (!motivo.isEmpty())
        recusa(motivo, DialogKind::Information);
}

// Judges by the approval records and not by the title's current state, so one old record of a type
// is enough to refuse. Records are tested in the order approved, seen, rejected: a title with both
// "V" and "A" records is reported as approved.
void RegrasTituloPagar::RecusaAprovado()
{
    Query& t = Q_TituloPagar;
    Query aprovacoes(&DataBase());
    aprovacoes.SQL.setText(QStringLiteral(
        "SELECT /*PRG #4043*/ SUM(DECODE(TIPO, 'A', 1, 0)), SUM(DECODE(TIPO, 'V', 1, 0)), SUM(DECODE(TIPO, 'R', 1, 0)) "
        "FROM KORVA_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    aprovacoes.ParamByName(QStringLiteral("CHAVE"))
        .setValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    // Sums without GROUP BY return one row even when the title has no approval records, so the
    // fields can be read without testing IsEmpty.
    aprovacoes.Open();
    if (aprovacoes.Fields(0).AsInteger() > 0)
        recusa(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"), DialogKind::Information);
    if (aprovacoes.Fields(1).AsInteger() > 0)
        recusa(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"), DialogKind::Information);
    if (aprovacoes.Fields(2).AsInteger() > 0)
        recusa(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"), DialogKind::Information);
}

// Sets how amounts are displayed, not their values. FindField is used so that a column missing
// from the query is skipped, which lets queries with different column lists share these rules.
void RegrasTituloPagar::AfterOpen()
{
    for (const char* nome : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                             "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                             "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR",
                             "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"})
        if (Field* f = Q_TituloPagar.FindField(QLatin1String(nome)))
            f->DisplayFormat = QStringLiteral(",0.00");
    // Exchange values and quotations show four decimals, against two for the amounts above.
    for (const char* nome : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (Field* f = Q_TituloPagar.FindField(QLatin1String(nome)))
            f->DisplayFormat = QStringLiteral(",0.0000");
}

// The description shown to the user governs the stored code: "%" gives "P", and anything else, an
// empty description included, gives "V".
void RegrasTituloPagar::AtualizaTipoDesconto()
{
    const bool percentual = Q_TituloPagar.FieldByName(QStringLiteral("DESC_TIPO_DESCONTO")).AsString() == QLatin1String("%");
    Q_TituloPagar.FieldByName(QStringLiteral("TIPO_DESCONTO")).setAsString(percentual ? QStringLiteral("P") : QStringLiteral("V"));
}

// Number of days back that the issue date of a new title may go. An undefined parameter reads as
// 0, which keeps the date closed in habilitarDataEmissao.
int RegrasTituloPagar::DiasEmissaoTituloAvulso()
{
    const QVariant v = valorDe(QStringLiteral("SELECT /*PRG #4043*/ VALOR_N FROM KORVA_FIS.PARAMETRO_CONTABIL "
                                              "WHERE NOME = :NOME"),
                               {{"NOME", QStringLiteral("p$dias_emissao_titulo_avulso")}});
    return v.isNull() ? 0 : v.toInt();
}

// The parameter is tested last, so the database is queried only for a title being inserted whose
// origin starts with "D". BeforePost relies on the same answer through ValidaDataEmissao, so the
// control and the check follow one rule.
bool RegrasTituloPagar::habilitarDataEmissao()
{
    return Q_TituloPagar.State() == dsInsert
           && Q_TituloPagar.FieldByName(QStringLiteral("ORIGEM")).AsString().startsWith(QLatin1Char('D'))
           && DiasEmissaoTituloAvulso() > 0;
}

// Where the issue date is not open to the user there is nothing to check, and the answer is true.
// Otherwise the date must fall in a window ending today, with both ends included.
bool RegrasTituloPagar::ValidaDataEmissao()
{
    if (!habilitarDataEmissao())
        return true;
    const int dias = DiasEmissaoTituloAvulso();
    const QDate hoje = QDate::currentDate();
    // With 5 days and today 10 March, the window runs from 5 March to 10 March.
    const QDate inicio = hoje.addDays(-dias);
    // Compared with its time of day: today at 10:00 is later than the start of today.
    const QDateTime emissao = Q_TituloPagar.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime();
    // A missing or invalid date fails here and gets the same message as one outside the window.
    // Once accepted, the date is locked through the hook before the post goes on.
    if (emissao.isValid() && emissao <= hoje.startOfDay() && emissao >= inicio.startOfDay()) {
        if (Ganchos.travaDataEmissao)
            Ganchos.travaDataEmissao();
        return true;
    }
    MessageBox(QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ")
                   + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ")
                   + hoje.toString(QStringLiteral("dd/MM/yyyy")),
               QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    // The caller must stop on false: this method warns the user but does not abort by itself.
    return false;
}
