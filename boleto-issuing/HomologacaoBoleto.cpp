/*
 * Checks the boleto parameters of the row being printed against those held for its account and
 * species, storing or comparing them as one text key. VerificaHomologacaoBoleto drives the rest:
 * it loads the approval row into the shared working record, builds the key, then hands it to the
 * storing or the comparing routine according to the approval flag. Those routines take account,
 * species, title and version from that record and not from parameters, so they depend on the load
 * having run first. Differences go to a table, where ExisteDivergenciaHomologacao counts them
 * afterwards for the same database session.
 */
#include "boleto-issuing/HomologacaoBoleto.h"

#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "framework/routines/Sessao.h"
#include "framework/shell/Scrambler.h"
#include "framework/shell/TextSplit.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSqlCarrega = R"(SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO, DATA_CHAVE_BOLETO, USUARIO_CHAVE_BOLETO,
       VERSAO_CHAVE_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE
  FROM KORVA_FIN.HOMOLOGACAO_BOLETO
 WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA
   AND SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE)";

// Every statement on the divergences names the session: a check never touches another user's rows.
constexpr auto kSqlApagaDivergencias = R"(DELETE FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO
 WHERE SESSAO = USERENV('SESSIONID'))";

constexpr auto kSqlExisteDivergencia = R"(SELECT COUNT(*)
  FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO
 WHERE SESSAO = USERENV('SESSIONID'))";

constexpr auto kSqlGravaDivergencia = R"(INSERT INTO KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO
       (SESSAO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO,
        VALOR_ANTIGO, VALOR_NOVO)
VALUES (USERENV('SESSIONID'), :SEQUENCIAL_CONTA_CORRENTE, :ID_ESPECIE_COBRANCA, :SEQUENCIAL_TITULO_RECEBER,
        :CAMPO_ALTERADO, :VALOR_ANTIGO, :VALOR_NOVO))";

// The approval flag is written only to turn a null into 0: with HOMOLOGADO_VAZIO at 1 the DECODE
// yields 0, otherwise it yields the column's present value. Storing a key therefore never changes
// a flag that is already filled.
constexpr auto kSqlGravaChave = R"(UPDATE KORVA_FIN.HOMOLOGACAO_BOLETO
   SET CHAVE_BOLETO = :CHAVE_BOLETO,
       HOMOLOGADO = DECODE(:HOMOLOGADO_VAZIO, 1, 0, HOMOLOGADO),
       DATA_CHAVE_BOLETO = :DATA_CHAVE_BOLETO,
       USUARIO_CHAVE_BOLETO = :USUARIO_CHAVE_BOLETO,
       VERSAO_CHAVE_BOLETO = :VERSAO_CHAVE_BOLETO
 WHERE ID_HOMOLOGACAO_BOLETO = :ID_HOMOLOGACAO_BOLETO)";

constexpr auto kSqlGravaHistorico = R"(INSERT INTO KORVA_FIN.HISTORICO_HOMOLOGACAO
       (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO, SEQUENCIAL_TITULO_RECEBER,
        USUARIO, DATA)
VALUES (KORVA_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :SEQUENCIAL_CONTA_CORRENTE, :ID_ESPECIE_COBRANCA, 'B',
        :SEQUENCIAL_TITULO_RECEBER, :USUARIO, :DATA))";

// The unit's one working record.
THomologacaoBoleto g_homologacao;

// Empties the working record on every way out of the check.
struct EsvaziaAoSair
{
    ~EsvaziaAoSair() { LimpaHomologacaoBoleto(); }
};

// The query comes back with its text set but neither bound nor run; the caller sets the parameters
// and chooses Open or ExecSQL.
std::unique_ptr<Query> consulta(const char* sql)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->SQL.setText(QString::fromUtf8(sql));
    return q;
}

QString texto(const Query& q, const QString& coluna)
{
    return q.FieldByName(coluna).AsString();
}

// The columns of the boleto data set, in key order, up to the finance parameters' value (42).
const char* const kColunasBoleto[] = {
    "NUMERO_DOCUMENTO_BOLETO", "IMPRESSAO_VENCIMENTO_FAT", "COMPLEMENTO_CEDENTE", "VALOR_MINIMO_BOLETO",
    "NAO_EMITE_BOLETO_FATURAMENTO", "TAXA_ADICIONAL", "PERCENTUAL_MORA_DIARIA", "LOCAL_PAGAMENTO", "CARTEIRA",
    "CARTEIRA_IMPRESSAO", "ESPECIE_BOLETO", "NOME_CEDENTE", "IMPRIME_ENDERECO_CEDENTE", "ENDERECO_CEDENTE",
    "IMPRIME_SACADOR_AVALISTA", "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR", "NOSSO_NUMERO_REGRA_PADRAO",
    "ACEITE_COBRANCA", "CODIGO_CEDENTE_FORMATADO", "CODIGO_CEDENTE", "DIGITO_CEDENTE", "CODIGO_EMPRESA_BANCO",
    "IDENTIFICACAO_EMPRESA_COBRANCA", "SEQ_CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT",
    "DIGITO_CONTA_CORRENTE_DEFAULT", "TIPO_CONTA",
    // The species' fine and the wallet's protest days: a title's own values would diverge title by title.
    "MULTA_ESPECIE", "TIPO_IDENTIFICADOR_BOLETO", "COBRANCA_REGISTRADA", "TIPO_COBRANCA_CARTEIRA", "CIP",
    "BOLETO_RESPONSABILIDADE", "DIAS_PROTESTO_CARTEIRA", "CODIGO_CONVENIO_PAGAMENTO", "LINHA_DIGITAVEL_RECIB_PAGADOR",
    "OPERACAO_DAYCOVAL", "CODIGO_CEDENTE_DAYCOVAL", "DIGITO_CEDENTE_DAYCOVAL", "NOME_BENEFICIARIO"};

// These five close the key as positions 54 to 58, in the same order as the last five labels.
const char* const kColunasConta[] = {"NOSSO_NUMERO_INI", "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO", "QUANTIDADE_RESTA_MSG",
                                     "FLAG_MENSAGEM"};

// A parameter data set without a row still yields a value, an empty one, so the positions after it
// in the key do not shift.
QString valorOuVazio(const Query& q, const QString& coluna)
{
    return q.IsEmpty() ? QString() : texto(q, coluna);
}

} // namespace

// The order must follow MontaChaveHomologacao exactly, because a difference at index i is recorded
// under label i. Positions 45 and 51 carry the same label, the first for the sequential of the
// corresponding account and the second for the fifth agency value. The list is built once and
// shared by reference.
const QStringList& RotulosChaveHomologacao()
{
    static const QStringList rotulos{
        u"Número Documento"_s,
        u"Impressão Vencimento"_s,
        u"Complemento Cedente"_s,
        u"Valor Mínimo Boleto"_s,
        u"Não Imprimir/Enviar Boleto no Faturamento"_s,
        u"Taxa Adicional"_s,
        u"Mora Diária"_s,
        u"Local Pagamento"_s,
        u"Carteira"_s,
        u"Carteira Boleto"_s,
        u"Espécie Boleto"_s,
        u"Nome Cedente"_s,
        u"Imprime Endereço Cedente"_s,
        u"Endereço Cedente"_s,
        u"Imprime Sacador Avalista"_s,
        u"Uso Banco"_s,
        u"Imprime Dígito Verificador"_s,
        u"Seguir Regra Padrão para o Nosso Número"_s,
        u"Aceite"_s,
        u"Código Cedente Formatado"_s,
        u"Código Cedente"_s,
        u"Dígito Cedente"_s,
        u"Código Empresa Banco"_s,
        u"Identificação Empresa"_s,
        u"Sequencial Conta Corrente Default"_s,
        u"Conta Corrente Default"_s,
        u"Dígito Conta Corrente Default"_s,
        u"Tipo Conta"_s,
        u"Multa"_s,
        u"Tipo Identificador Boleto"_s,
        u"Cobrança Registrada"_s,
        u"Tipo Cobrança"_s,
        u"CIP"_s,
        u"Responsabilidade Boleto"_s,
        u"Dias Protesto"_s,
        u"Convênio Pagamento"_s,
        u"Imprime Linha Digitável no Recibo do Pagador"_s,
        u"Operação DAYCOVAL"_s,
        u"Código Cedente DAYCOVAL"_s,
        u"Dígito Cedente DAYCOVAL"_s,
        u"Nome Beneficiário"_s,
        u"Imprime Comprovante Entrega"_s,
        u"Observação"_s,
        u"Posto Agência"_s,
        u"Conta Correspondente"_s,
        u"Banco Correspondente"_s,
        u"Agencia Default"_s,
        u"Dígito Agência Default"_s,
        u"Agência Correspondente"_s,
        u"Dígito Agência Correspondente"_s,
        u"Conta Correspondente"_s,
        u"Dígito Conta Correspondente"_s,
        u"Desconto Abatimento Boleto"_s,
        u"Início Faixa"_s,
        u"Fim Faixa"_s,
        u"Prefixo/Código Convenio"_s,
        u"Quantidade para Aviso"_s,
        u"Exibir Aviso de Término da Faixa"_s,
    };
    return rotulos;
}

// The positions add up as 41 boleto columns, 1 finance parameter, the observation and agency post,
// 2 corresponding-bank columns, 6 agency values inside dadosAgencia, 1 allowance parameter and 5
// range columns: 58 in all. Stored keys are compared by position, so inserting or moving a value
// here makes keys stored earlier differ. The count holds as long as no value contains the
// separator itself.
QString MontaChaveHomologacao(const Query& boleto, const Query& parametrosFinanceiro, const Query& parametros,
                              const QString& observacao, const QString& postoAgencia, const QString& dadosAgencia)
{
    QStringList valores;
    for (const char* coluna : kColunasBoleto)
        valores << texto(boleto, QString::fromLatin1(coluna));
    valores << valorOuVazio(parametrosFinanceiro, u"IMPRIME_COMPROVANTE_ENTREGA"_s);
    valores << observacao << postoAgencia;
    valores << texto(boleto, u"SEQ_CONTA_CORRESPONDENTE"_s) << texto(boleto, u"BANCO_CORRESPONDENTE"_s);
    valores << dadosAgencia;
    valores << valorOuVazio(parametros, u"DESCONTO_ABATIMENTO_BOLETO"_s);
    for (const char* coluna : kColunasConta)
        valores << texto(boleto, QString::fromLatin1(coluna));
    return valores.join(u'|');
}

// The session's old divergences are deleted before the approval row is looked up, so even a pair
// without a row leaves the table showing nothing from the title before. An empty data set returns
// ahead of that deletion and leaves the table as it was.
void VerificaHomologacaoBoleto(TF_eDocImpressaoBoleto& janela)
{
    // Its destructor also runs on the early returns and while an exception unwinds, so one title's
    // record cannot carry over into the next check.
    const EsvaziaAoSair esvazia;
    const Query& q = *janela.Q_Impressao_Boleto_Laser;
    // 1.
    if (q.IsEmpty())
        return;
    // 2.
    ApagaDivergenciasHomologacao();
    LimpaHomologacaoBoleto();
    // 3.
    const Field& correspondente = q.FieldByName(u"SEQ_CONTA_CORRESPONDENTE"_s);
    // A corresponding account takes precedence over the default one: with default 7 and
    // corresponding 12 the approval of account 12 is looked up, and account 7 counts only when the
    // corresponding column is null.
    const double conta = correspondente.IsNull() ? q.FieldByName(u"SEQ_CONTA_CORRENTE_DEFAULT"_s).AsFloat()
                                                 : correspondente.AsFloat();
    // 4. Pairs without an approval row are refused before any issue, not checked here.
    CarregaHomologacaoBoleto(g_homologacao, conta, q.FieldByName(u"ID_ESPECIE_COBRANCA"_s).AsFloat());
    if (g_homologacao.Id_homologacao_boleto == 0)
        return;
    // 5.
    g_homologacao.Sequencial_titulo_receber = q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat();
    // A row that never had a key has no usable version yet; it is treated as version 1, which is
    // also the number saved with its first key.
    if (g_homologacao.Versao_chave_boleto.isEmpty() || g_homologacao.Versao_chave_boleto == u"0")
        g_homologacao.Versao_chave_boleto = u"1"_s;
    // 6. Another version is neither built nor compared.
    QString chave;
    QString chaveEmbaralhada;
    if (g_homologacao.Versao_chave_boleto == u"1") {
        // The window's observation, agency post and agency data go in as they stand, so they must
        // already belong to this row.
        chave = MontaChaveHomologacao(q, *janela.Q_ParametrosFinanceiro, *janela.Q_Parametros,
                                      janela.V_ObservacaoBoleto, janela.V_PostoAgencia, janela.V_DadosAgenciaBoleto);
        if (!chave.isEmpty())
            chaveEmbaralhada = Embaralha(u"E"_s, chave, QString());
    }
    // 7.
    if (g_homologacao.Homologado != u"0" && !g_homologacao.Homologado.isEmpty()) {
        // An approved pair is only compared and its stored key stays untouched. The plain key is
        // passed because the stored one is unscrambled for the comparison.
        ComparaChaveHomologacao(chave);
    } else {
        // A flag of 0 or null means the pair is still in homologation. Each issue then overwrites
        // the stored key, so the one in place when the flag changes is that of the latest boleto
        // issued.
        GravaChaveHomologacao(chaveEmbaralhada);
        MessageBox(u"ATENÇÃO! Conta Corrente em Homologação!"_s, u".:: Advertência ::."_s, MB_OK | MB_ICONWARNING);
    }
}

bool ExisteDivergenciaHomologacao()
{
    const auto q = consulta(kSqlExisteDivergencia);
    q->Open();
    // COUNT(*) returns one row even when nothing matches, so the first field can be read without
    // testing for an empty result.
    return q->Fields(0).AsInteger() > 0;
}

void CarregaHomologacaoBoleto(THomologacaoBoleto& registro, double conta, double especie)
{
    // This also resets the title number, which the approval row does not supply. The caller must
    // set it after the load, or it would be lost here.
    registro = THomologacaoBoleto{};
    const auto q = consulta(kSqlCarrega);
    q->ParamByName(u"ID_ESPECIE_COBRANCA"_s).setAsFloat(especie);
    q->ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsFloat(conta);
    q->Open();
    if (q->IsEmpty())
        return;
    registro.Id_homologacao_boleto = q->FieldByName(u"ID_HOMOLOGACAO_BOLETO"_s).AsFloat();
    registro.Homologado = texto(*q, u"HOMOLOGADO"_s);
    registro.Chave_boleto = texto(*q, u"CHAVE_BOLETO"_s);
    registro.Data_chave_boleto = texto(*q, u"DATA_CHAVE_BOLETO"_s);
    registro.Usuario_chave_boleto = texto(*q, u"USUARIO_CHAVE_BOLETO"_s);
    registro.Versao_chave_boleto = texto(*q, u"VERSAO_CHAVE_BOLETO"_s);
    registro.Id_especie_cobranca = q->FieldByName(u"ID_ESPECIE_COBRANCA"_s).AsFloat();
    registro.sequencial_conta_corrente = q->FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsFloat();
}

void LimpaHomologacaoBoleto()
{
    g_homologacao = THomologacaoBoleto{};
}

void ApagaDivergenciasHomologacao()
{
    consulta(kSqlApagaDivergencias)->ExecSQL();
}

void ComparaChaveHomologacao(const QString& chaveNova)
{
    // An empty stored key is not unscrambled but compared as empty text. Both texts are split by
    // the same routine, so their item counts can be set against each other.
    const QString armazenada =
        g_homologacao.Chave_boleto.isEmpty() ? QString() : Embaralha(u"D"_s, g_homologacao.Chave_boleto, QString());
    const QStringList antigos = QuebraTexto(armazenada, u"|"_s);
    const QStringList novos = QuebraTexto(chaveNova, u"|"_s);
    if (g_homologacao.Versao_chave_boleto == u"1")
        ComparaCamposHomologacao(antigos, novos);
}

void ComparaCamposHomologacao(const QStringList& antigos, const QStringList& novos)
{
    // With different counts the items can no longer be paired with their labels, so one row about
    // the count replaces the field-by-field comparison. The figures recorded are the list sizes
    // less one: lists of 59 and 60 items are recorded as 58 and 59.
    if (antigos.size() != novos.size()) {
        GravaDivergenciaHomologacao(u"ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"_s,
                                    QString::number(antigos.size() - 1), QString::number(novos.size() - 1));
        MessageBox(u"Houve Alteração na quantidade de registro que compõem a chave de homologação!"_s,
                   u".:: Erro ::."_s, MB_OK | MB_ICONERROR);
        return;
    }
    const QStringList& rotulos = RotulosChaveHomologacao();
    // Both lists have the same size here; the limit keeps the index within the labels, and items
    // beyond the 58th are not compared.
    const qsizetype n = std::min(antigos.size(), rotulos.size());
    for (qsizetype i = 0; i < n; ++i)
        if (antigos[i] != novos[i])
            GravaDivergenciaHomologacao(rotulos[i], antigos[i], novos[i]);
}

// Account, species and title come from the working record, so this belongs between the load and
// the emptying of that record; outside that span the row would carry zeros.
void GravaDivergenciaHomologacao(const QString& campo, const QString& valorAntigo, const QString& valorNovo)
{
    const auto q = consulta(kSqlGravaDivergencia);
    q->ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsFloat(g_homologacao.sequencial_conta_corrente);
    q->ParamByName(u"ID_ESPECIE_COBRANCA"_s).setAsFloat(g_homologacao.Id_especie_cobranca);
    q->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(g_homologacao.Sequencial_titulo_receber);
    q->ParamByName(u"CAMPO_ALTERADO"_s).setAsString(campo);
    q->ParamByName(u"VALOR_ANTIGO"_s).setAsString(valorAntigo);
    q->ParamByName(u"VALOR_NOVO"_s).setAsString(valorNovo);
    q->ExecSQL();
}

void GravaChaveHomologacao(const QString& chaveEmbaralhada)
{
    // Time and user are read once, so the approval row and its history entry carry the same
    // values.
    const QDateTime agora = DataHoraServidor();
    const QString usuario = UsuarioBanco();
    bool numero = false;
    // A version that is not a whole number is saved as 1, while "2" is saved as 2.
    const int versao = g_homologacao.Versao_chave_boleto.toInt(&numero);
    {
        const auto q = consulta(kSqlGravaChave);
        q->ParamByName(u"CHAVE_BOLETO"_s).setAsString(chaveEmbaralhada);
        q->ParamByName(u"HOMOLOGADO_VAZIO"_s).setAsInteger(g_homologacao.Homologado.isEmpty() ? 1 : 0);
        q->ParamByName(u"DATA_CHAVE_BOLETO"_s).setAsDateTime(agora);
        q->ParamByName(u"USUARIO_CHAVE_BOLETO"_s).setAsString(usuario);
        q->ParamByName(u"VERSAO_CHAVE_BOLETO"_s).setAsInteger(numero ? versao : 1);
        q->ParamByName(u"ID_HOMOLOGACAO_BOLETO"_s).setAsFloat(g_homologacao.Id_homologacao_boleto);
        q->ExecSQL();
    }
    // The approval row keeps just the latest key, whereas this adds an entry for each issue,
    // naming the title that produced it. The key itself is not copied into the history.
    const auto h = consulta(kSqlGravaHistorico);
    h->ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsFloat(g_homologacao.sequencial_conta_corrente);
    h->ParamByName(u"ID_ESPECIE_COBRANCA"_s).setAsFloat(g_homologacao.Id_especie_cobranca);
    h->ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(g_homologacao.Sequencial_titulo_receber);
    h->ParamByName(u"USUARIO"_s).setAsString(usuario);
    h->ParamByName(u"DATA"_s).setAsDateTime(agora);
    h->ExecSQL();
}
