/*
 * Answers business questions by running one fixed SELECT each through a fresh query and turning
 * the result into a number, a text, a flag or a printer record. Arguments go in as named
 * parameters, set before the query is opened. A single-column answer can be read through
 * primeiroValor, which receives the query unopened; where a named field, several columns or the
 * mere presence of a row matters, the function opens the query itself. No state is kept here
 * between calls.
 */
#include "framework/routines/ConsultasNegocio.h"

#include "framework/routines/ConsultaRotina.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

using namespace Rotinas;

namespace {

constexpr auto kSqlEntidadeAtiva = "SELECT ATIVA FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE";

// DUAL has exactly one row, so the function is evaluated once; the alias liberacao is the name
// under which ConsultaLiberacaoVencimento reads the result, and the two must change together.
constexpr auto kSqlLiberacaoVencimento =
    "SELECT KORVA_FIN.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor, "
    ":numero_titulo, :usuario_liberado, :data_vencimento) liberacao FROM DUAL";

constexpr auto kSqlFormataNumeroTitulo =
    "SELECT KORVA_FIN.pkg_titulo_receber.formatanumerotituloreceber(:codigo_empresa, :numero_titulo, "
    ":parcela, :separador, :formato) numero_titulo FROM KORVA.CONFIG_KORVA";

constexpr auto kSqlHomologacao = R"(SELECT hb.versao_patch,
       nvl(hb.homologado, 0) homologado,
       hb.chave_boleto
  FROM KORVA_FIN.HOMOLOGACAO_BOLETO hb
 WHERE hb.id_especie_cobranca = :id_especie_cobranca
   AND hb.sequencial_conta_corrente = :sequencial_conta_corrente)";

// The constant PRIORIDADE ranks the station's own row (1) above the general one (2), and ORDER BY
// 1 brings it to the front, since the reader looks at the first row only. Sorting by columns 2 and
// 3 as well keeps the choice stable should a station have several rows.
constexpr auto kSqlImpressoraCheque = R"(SELECT 1 PRIORIDADE, MARCA_IMPRESSORA, PORTA_IMPRESSAO
  FROM KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE
 WHERE ESTACAO_TRABALHO = :ESTACAO_TRABALHO
UNION
SELECT 2 PRIORIDADE, MARCA_IMPRESSORA_CHEQUE, PORTA_IMPRESSAO_CHEQUE
  FROM KORVA.CONFIG_KORVA
 ORDER BY 1, 2, 3)";

/// The number in the "00000" picture: at least five digits, rounded, the sign in front.
QString cincoDigitos(double numero)
{
    // llround rounds halves away from zero, so 12.5 gives "00013". The sign is added after padding
    // because padding a negative number with zeros can put them before the minus: -7 gives
    // "-00007". More than five digits are kept whole, as in "123456".
    const qint64 inteiro = std::llround(numero);
    const QString digitos = QStringLiteral("%1").arg(inteiro < 0 ? -inteiro : inteiro, 5, 10, QLatin1Char('0'));
    return inteiro < 0 ? QLatin1Char('-') + digitos : digitos;
}

} // namespace

int EntidadeAtiva(double id_entidade)
{
    auto consulta = novaConsulta(QString::fromLatin1(kSqlEntidadeAtiva));
    consulta->ParamByName(QStringLiteral("ID_ENTIDADE")).setAsFloat(id_entidade);
    // A null converts to 0, so a missing entity and one with a null ATIVA give the same answer.
    return static_cast<int>(primeiroValor(*consulta).toLongLong());
}

int ConsultaLiberacaoVencimento(double codigo_empresa,
                                double codigo_fornecedor,
                                const QString& numero_titulo,
                                const QString& usuario_liberado,
                                const QDate& data_vencimento)
{
    auto consulta = novaConsulta(QString::fromLatin1(kSqlLiberacaoVencimento));
    consulta->ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(codigo_empresa);
    consulta->ParamByName(QStringLiteral("codigo_fornecedor")).setAsFloat(codigo_fornecedor);
    consulta->ParamByName(QStringLiteral("numero_titulo")).setAsString(numero_titulo);
    consulta->ParamByName(QStringLiteral("usuario_liberado")).setAsString(usuario_liberado);
    consulta->ParamByName(QStringLiteral("data_vencimento")).setAsDate(data_vencimento);
    consulta->Open();
    return static_cast<int>(consulta->FieldByName(QStringLiteral("liberacao")).AsInteger());
}

QString FormataNumeroTituloReceber(double codigo_empresa,
                                   const QString& numero_titulo,
                                   double parcela,
                                   const QString& separador,
                                   const QString& formato)
{
    auto consulta = novaConsulta(QString::fromLatin1(kSqlFormataNumeroTitulo));
    consulta->ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(codigo_empresa);
    consulta->ParamByName(QStringLiteral("numero_titulo")).setAsString(numero_titulo);
    consulta->ParamByName(QStringLiteral("parcela")).setAsFloat(parcela);
    consulta->ParamByName(QStringLiteral("separador")).setAsString(separador);
    consulta->ParamByName(QStringLiteral("formato")).setAsString(formato);
    return primeiroValor(*consulta).toString();
}

// Only the presence of a row decides; none of the selected columns is read. conta serves the
// message alone, while the lookup goes by sequencial_conta_corrente, so the caller must pass both
// for the same account or the warning names the wrong one.
bool BoletoHomologado(const QString& conta, bool avisar, double sequencial_conta_corrente, double id_especie_cobranca)
{
    auto consulta = novaConsulta(QString::fromLatin1(kSqlHomologacao));
    consulta->ParamByName(QStringLiteral("id_especie_cobranca")).setAsFloat(id_especie_cobranca);
    consulta->ParamByName(QStringLiteral("sequencial_conta_corrente")).setAsFloat(sequencial_conta_corrente);
    consulta->Open();
    if (!consulta->IsEmpty())
        return true;
    if (avisar)
        MessageBox(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta
                       + QStringLiteral(", espécie de cobrança ") + cincoDigitos(id_especie_cobranca)
                       + QStringLiteral("  e não será possível a emissão do boleto, por favor, contacte o "
                                        "administrador do sistema!"),
                   QStringLiteral(".:: Advertência ::."),
                   MB_OK + MB_ICONWARNING);
    return false;
}

TParametrizacaoImpressoraCheque ImpressoraChequeEstacao(const QString& estacao)
{
    TParametrizacaoImpressoraCheque impressora;
    auto consulta = novaConsulta(QString::fromLatin1(kSqlImpressoraCheque));
    // Blanks around the station name are removed here because the statement compares it with the
    // stored name as it is.
    consulta->ParamByName(QStringLiteral("ESTACAO_TRABALHO")).setAsString(estacao.trimmed());
    consulta->Open();
    if (!consulta->IsEmpty()) {
        // Field 0 is the PRIORIDADE rank, so brand and port sit at positions 1 and 2. A column
        // added to the SELECT in front of them would shift these reads.
        impressora.MarcaImpressora = consulta->Fields(1).AsString();
        impressora.PortaImpressao = consulta->Fields(2).AsString();
    }
    return impressora;
}
