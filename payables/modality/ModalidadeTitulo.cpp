/*
 * Attaches the payment modality rows to a title's detail window and keeps their amounts in step
 * with the title's balance. Liga sets the queries, handlers and buttons; Abre then loads the rows,
 * and the query's own events do the rest: AfterOpen recomputes the balance and wallet amount,
 * AfterInsert gives defaults, BeforePost refuses or completes a row. Rows are in reais and the
 * title may be in another currency, so amounts pass through emReais or fatorParaReais before they
 * are compared. A refusal shows a message and aborts, which ends the running operation.
 */
#include "payables/modality/ModalidadeTitulo.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/Cotacao.h"
#include "framework/routines/Sessao.h"
#include "framework/text/CheckDigits.h"
#include "framework/text/TaxIdCheck.h"
#include "host/LibraryGlobals.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Centavos.h"
#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/ExceptionGuard.h"

#include <QStringList>

#include <cfenv>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

namespace ModalidadeTitulo {

// The coalesced favoured-party columns come first under the row's column names, so that the update
// statements bind them: a row saved again stores the supplier's or entity's data it showed.
const char* const kSqlTituloModalidade = R"(SELECT /*PRG #4044*/
       NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CE.CODIGO_BANCO)) CODIGO_BANCO_FORNECEDOR,
       TO_CHAR(NVL(M.CODIGO_AGENCIA_FORNECEDOR, NVL(F.CODIGO_AGENCIA, CE.AGENCIA))) CODIGO_AGENCIA_FORNECEDOR,
       NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, CE.DIGITO_AGENCIA)) DIGITO_AGENCIA_FORNECEDOR,
       TO_CHAR(NVL(M.CONTA_CORRENTE_FORNECEDOR, NVL(F.CONTA_CORRENTE_FORNECEDOR, CE.CONTA))) CONTA_CORRENTE_FORNECEDOR,
       NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, CE.DIGITO_CONTA)) DIGITO_CONTA_FORNECEDOR,
       NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO,
       NVL(M.TIPO_CHAVE, F.TIPO_CHAVE) TIPO_CHAVE,
       NVL(M.CHAVE_PIX, F.CHAVE_PIX) CHAVE_PIX,
       BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,
       PP.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(PP.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,
       (SELECT NVL(SUM(M2.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M2
         WHERE M2.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
           AND EXISTS (SELECT 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I
                        WHERE I.ID_TITULO_PAGAR_MODALIDADE = M2.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'O')) VALOR_TOTAL_LIQUIDADO,
       (SELECT NVL(SUM(M2.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M2
         WHERE M2.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
           AND EXISTS (SELECT 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I
                        WHERE I.ID_TITULO_PAGAR_MODALIDADE = M2.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R')) VALOR_TOTAL_REJEITADO,
       (SELECT NVL(SUM(M2.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M2
         WHERE M2.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR) VALOR_TOTAL_LANCADO,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4,
       M.ID_TITULO_PAGAR_MODALIDADE, M.SEQUENCIAL_TITULO_PAGAR, M.VALOR, M.MODALIDADE_PAGAMENTO,
       M.RAZAO_SOCIAL_FAVORECIDO, M.CNPJ_CPF_FAVORECIDO, M.TIPO_DOCUMENTO, M.CAMPO_LIVRE, M.FINALIDADE_DOC,
       M.TIPO_CONTA, M.INSTRUCAO, M.CARTEIRA, M.VALOR_DOCUMENTO, M.FATOR_VENCIMENTO, M.CODIGO_BANCO,
       M.CODIGO_EMPRESA_LOCAL, M.DIGITO_CODIGO_BARRA, M.NOSSO_NUMERO, M.HORA_CONSULTA_SALDO,
       M.CODIGO_BANCO_MODALIDADE, M.CODIGO_COMPENSACAO, M.ID_PARAMETRO_PAGAMENTO_INSS, M.DESCRICAO_MODALIDADE,
       M.TIPO_CONTRIBUINTE, M.ID_CONTRIBUINTE, M.NOME_CONTRIBUINTE, M.CODIGO_RECEITA_TRIBUTO,
       M.NUMERO_REFERENCIA_TRIBUTO, M.CODIGO_DIVIDA_ATIVA, M.INSCRICAO_ESTADUAL, M.NUMERO_PARCELA_NOTIFICACAO,
       M.EXERCICIO, M.RENAVAM, M.UNIDADE_FEDERATIVA, M.CODIGO_MUNICIPIO, M.PLACA, M.VALOR_RECEITA_BRUTA_ACUMULADA,
       M.PAGAMENTO_FGTS, M.ID_FGTS, M.NUMERO_LACRE_CONECT_SOCIAL, M.DIGITO_LACRE_CONECT_SOCIAL, M.CODIGO_FILIAL,
       M.LINHA_DIGITAVEL_BOLETO, M.VALOR_HONORARIO, M.CODIGO_INDICE, M.CODIGO_BARRA_BOLETO,
       M.VALOR_OUTRAS_ENTIDADES, M.ID_TIPO_CODBAR, M.NOVO_RENAVAM, M.CODIGO_RASTREAMENTO, M.RECONHECIMENTO_DIVIDA,
       M.CODIGO_MOTIVO_ALEGACAO, M.MOEDA, M.DATA_VENCIMENTO_BOLETO, M.DATA_PAGAMENTO_BOLETO, M.RAZAO_SOCIAL_PAGADOR,
       M.TIPO_PESSOA_PAGADOR, M.CNPJ_CPF_PAGADOR, M.RAZAO_SOCIAL_SACADOR, M.TIPO_PESSOA_SACADOR, M.CNPJ_CPF_SACADOR,
       M.PIX_QRCODE, M.INDICATIVO_FORMA_PAGAMENTO, M.COMP_TIPO_SERVICO, M.FINALIDADE_TED
  FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M
  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN KORVA_FIN.CONTA_CORRENTE_ENTIDADE CE
         ON CE.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE)
                                               FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C2
                                              WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)
  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CE.CODIGO_BANCO))
  LEFT JOIN KORVA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE
  LEFT JOIN KORVA_RH.PARAMETRO_PAGAMENTO_INSS PP ON PP.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS
 WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY M.ID_TITULO_PAGAR_MODALIDADE)";

// A rejected electronic payment frees its amount; a settled row stays carried until it is paid.
const char* const kSqlTotalModalidade = R"(SELECT /*PRG #4044*/
       NVL(SUM(M.VALOR), 0)
       - NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I
                                    WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE
                                      AND I.RETORNO = 'R') THEN M.VALOR END), 0) VALOR_TOTAL,
       NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P
                                  WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)
                    THEN M.VALOR END), 0) VALOR_MODALIDADE_BAIXADA
  FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M
 WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)";

namespace {

// Each run draws a new number, so a row cancelled after its insert leaves a gap in the sequence.
constexpr auto kSqlProximaModalidade = "SELECT /*PRG #4044*/ KORVA_FIN.SQ_TITULO_PAGAR_MODALIDADE.NEXTVAL FROM DUAL";
constexpr auto kSqlTipoContaFornecedor =
    "SELECT /*PRG #4044*/ TIPO_CONTA FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";

// The 73 stored columns, in the order of the insert statement.
const char* const kColunas[] = {
    "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR", "VALOR", "MODALIDADE_PAGAMENTO",
    "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "CODIGO_BANCO_FORNECEDOR",
    "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "TIPO_DOCUMENTO", "CAMPO_LIVRE", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "VALOR_DOCUMENTO",
    "FATOR_VENCIMENTO", "CODIGO_BANCO", "CODIGO_EMPRESA_LOCAL", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO",
    "HORA_CONSULTA_SALDO", "CODIGO_BANCO_MODALIDADE", "CODIGO_COMPENSACAO", "ID_PARAMETRO_PAGAMENTO_INSS",
    "DESCRICAO_MODALIDADE", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO",
    "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL", "NUMERO_PARCELA_NOTIFICACAO",
    "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "VALOR_RECEITA_BRUTA_ACUMULADA",
    "PAGAMENTO_FGTS", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_FILIAL",
    "LINHA_DIGITAVEL_BOLETO", "VALOR_HONORARIO", "CODIGO_INDICE", "CODIGO_BARRA_BOLETO", "VALOR_OUTRAS_ENTIDADES",
    "ID_TIPO_CODBAR", "NOVO_RENAVAM", "CODIGO_RASTREAMENTO", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO",
    "MOEDA", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR",
    "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CHAVE", "CHAVE_PIX",
    "PIX_QRCODE", "INDICATIVO_FORMA_PAGAMENTO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
};
// The count guards the list: a forgotten comma would make C++ join two neighbouring names into
// one, giving 72. A new column also has to appear under the same name in kSqlTituloModalidade,
// from whose fields the statements take their values.
static_assert(std::size(kColunas) == 73);

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

Field& campo(const Query& q, const char* nome)
{
    return q.FieldByName(QString::fromLatin1(nome));
}

QString texto(const Query& q, const char* nome)
{
    return campo(q, nome).AsString();
}

/// Bank codes, launch forms and purposes compared as numbers ("05" is 5; a letter code is 0).
int numero(const Query& q, const char* nome)
{
    // Empty text also gives 0, so a missing bank never equals one of the codes compared here.
    return texto(q, nome).trimmed().toInt();
}

// Pass a null parametro for a statement without parameters; valor is then ignored. No row gives a
// null QVariant.
QVariant valorDe(const QString& sql, const char* parametro, const QVariant& valor)
{
    Query q(&DataBase());
    q.SQL.setText(sql);
    if (parametro)
        q.ParamByName(QString::fromLatin1(parametro)).setValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// Does not return, so the code after a call may rely on the checked condition. Called from
// BeforePost, it keeps the row from being posted.
[[noreturn]] void recusa(const QString& mensagem, DialogKind tipo)
{
    MessageDlg(mensagem, tipo, {DialogButton::Ok});
    Abort();
}

// Derives the three statements from kColunas, so that column list, markers and assignments cannot
// drift apart. For VALOR it adds VALOR to the columns, :VALOR to the values and VALOR = :VALOR to
// the update.
void criaAtualizacao(Query& q)
{
    // Static because the query keeps a pointer to it after this function returns; the texts do not
    // depend on the title, so one object serves each query passed in.
    static UpdateSQL atualizacao;
    static bool pronta = false;
    if (!pronta) {
        QStringList nomes, marcas, sets;
        for (const char* c : kColunas) {
            const QString n = QString::fromLatin1(c);
            nomes << n;
            marcas << u':' + n;
            // The key stays out of the SET list and is used just to find the row.
            if (n != u"ID_TITULO_PAGAR_MODALIDADE")
                sets << n + QStringLiteral(" = :") + n;
        }
        atualizacao.InsertSQL.setText(QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (%1) VALUES (%2)")
                                          .arg(nomes.join(u", "), marcas.join(u", ")));
        atualizacao.ModifySQL.setText(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET %1 "
                                                     "WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE")
                                          .arg(sets.join(u", ")));
        atualizacao.DeleteSQL.setText(QStringLiteral("DELETE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE "
                                                     "WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE"));
        pronta = true;
    }
    q.UpdateObject = &atualizacao;
}

TF_Titulo_Pagar* registro()
{
    return F_Titulo_Pagar;
}

// Without a register window the title counts as being outside this mode.
bool modoDevolucao()
{
    return registro() && registro()->utiliza_devolucao != 0;
}

bool editando(const Query& q)
{
    return q.State() == dsEdit || q.State() == dsInsert;
}

/// Saves the title as the detail window saves it.
void gravaTitulo(TF_Titulo_Pagar_Detalhe& d)
{
    if (modoDevolucao())
        d.Gravar(*d.MainTable);
    else
        d.Grava();
}

// Leaves the total query open on the current title, so callers can read its fields directly
// afterwards.
void reabreTotal(TF_Titulo_Pagar_Detalhe& d)
{
    Query& total = *d.Q_Total_Modalidade;
    total.Close();
    total.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(campo(*d.MainTable, "SEQUENCIAL_TITULO_PAGAR").Value());
    total.Open();
}

// Amount in rows that are neither rejected nor paid. With rows of 500, 200 already paid and 100
// rejected, VALOR_TOTAL is 800 - 100 = 700, less 200 paid gives 500. It always reads the totals
// again, so it is current but costs a query.
double carregado(TF_Titulo_Pagar_Detalhe& d)
{
    reabreTotal(d);
    return campo(*d.Q_Total_Modalidade, "VALOR_TOTAL").AsFloat()
           - campo(*d.Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA").AsFloat();
}

/// The title's net amount today less what was paid outside the rows, in the title's currency: the
/// history's own sum, so that invoice payments count and a reversed payment is owed again. A history
/// already shown is shown again unfiltered. Nothing when a payment's day has no quotation, with its
/// refusal in falta.
std::optional<double> disponivelHoje(TF_Titulo_Pagar_Detalhe& d, double liquido, QString* falta = nullptr)
{
    std::optional<double> pago;
    try {
        pago = d.TotalPagoSemModalidade();
    } catch (const KorvaError& e) {
        if (falta)
            *falta = e.message();
    }
    // Runs before the missing quotation is reported, so the history is shown again in both cases.
    if (!d.sql_baixa.isEmpty())
        d.AbreHistoricoPagamento();
    if (!pago)
        return std::nullopt;
    return liquido - *pago;
}

// Goes through text so that two amounts with the same cents become the same double and can be
// compared with ==. For example 0.1 + 0.2 and 0.3 both give 0.30.
double duasCasas(double v)
{
    return QString::number(v, 'f', 2).toDouble();
}

// The bank pays a modality row in reais: its amount is in the national currency, while the title's
// figures (VALOR, VALOR_ABERTO, VALOR_LIQUIDO, the server's updated value) are in the title's own.
// A title in another currency has them converted at today's quotation (the day these amounts are
// payable on and the register converts with), in whole cents.

/// Units of the national currency per unit of the title's today; 1 for a national title. Nothing
/// when the day has no quotation, with its refusal in falta.
std::optional<double> fatorParaReais(const Query& t, QString* falta = nullptr)
{
    const qint64 nacional = MoedaNacional();
    const Field& indice = campo(t, "CODIGO_INDICE");
    // A title without a currency index counts as national.
    const qint64 moeda = indice.IsNull() ? nacional : indice.AsInteger();
    if (moeda == nacional)
        return 1.0;
    try {
        // The day comes from the server, so a wrong clock on the workstation cannot pick another
        // day's quotation.
        return FatorCotacao(moeda, nacional, DataHoraServidor().date());
    } catch (const KorvaError& e) {
        if (falta)
            *falta = e.message();
        // The caller decides what a missing quotation means: emReais refuses the row, while
        // AfterOpen goes on with an unknown balance.
        return std::nullopt;
    }
}

bool naMoedaNacional(const Query& t)
{
    const Field& indice = campo(t, "CODIGO_INDICE");
    return indice.IsNull() || indice.AsInteger() == MoedaNacional();
}

/// A figure of the title in reais; a day without a quotation refuses the row.
double emReais(const Query& t, double naMoedaDoTitulo)
{
    // A national figure is returned as it is, without rounding and without asking for a quotation.
    if (naMoedaNacional(t))
        return naMoedaDoTitulo;
    QString falta;
    const std::optional<double> fator = fatorParaReais(t, &falta);
    if (!fator)
        recusa(falta, DialogKind::Warning);
    // Rounded to cents after the conversion: 100.00 at a quotation of 5.4321 gives 543.21.
    return Centavos(naMoedaDoTitulo * *fator);
}

/// The title's updated value today in reais: the register's figure of a national title, the server's
/// (in the title's currency) converted for another.
double atualizadoEmReais(TF_Titulo_Pagar_Detalhe& d)
{
    Query& t = *d.MainTable;
    if (naMoedaNacional(t))
        return campo(t, "VALOR_ATUALIZADO").AsFloat();
    Query& q = *d.Q_ValorAtualizado;
    // The query is closed first so that it runs again for this title and does not give the figure
    // of an earlier one. No row counts as 0.
    q.Close();
    q.ParamByName(QStringLiteral("sequencial_titulo_pagar")).setValue(campo(t, "SEQUENCIAL_TITULO_PAGAR").Value());
    q.Open();
    return emReais(t, q.IsEmpty() ? 0.0 : campo(q, "valor_atualizado").AsFloat());
}

// A null, hidden or disabled control is passed over, so this can be called from a refusal without
// further checks.
void focaSePuder(QWidget* w)
{
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

// --- PIX rules of the paying banks 237 and 341 --------------------------------------------------

void pixChaveMarcada(Query& m)
{
    // The reverse case, a key without a type, is not caught here but by the mandatory fields of
    // modality 45.
    if (!campo(m, "TIPO_CHAVE").IsNull() && texto(m, "CHAVE_PIX").isEmpty())
        recusa(s("O tipo de chave está marcado, necessário informar a chave pix."), DialogKind::Warning);
}

void pixEmail(Query& m)
{
    if (texto(m, "TIPO_CHAVE") == u"02" && !texto(m, "CHAVE_PIX").contains(u'@'))
        recusa(s("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."), DialogKind::Error);
}

void pixCpfCnpj(Query& m)
{
    // Counts characters, not digits, after trimming: 11 for a plain CPF and 14 for a plain CNPJ,
    // while a punctuated CNPJ has 18 and is refused.
    const int n = int(texto(m, "CHAVE_PIX").trimmed().size());
    if (texto(m, "TIPO_CHAVE") == u"03" && n != 14 && n != 11)
        recusa(s("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."), DialogKind::Error);
}

// Pads the account type to two characters, 1 to 01 and 2 to 02. AfterInsert stores it with one
// character, so new rows need this before a PIX payment; other values, including an empty one,
// stay as they are.
void pixTipoConta(Query& m)
{
    const QString t = texto(m, "TIPO_CONTA");
    if (t == u"1" || t == u"2")
        campo(m, "TIPO_CONTA").setAsString(u'0' + t);
}

// Stops at the first empty column. The message names the whole group of fields, not the one that
// failed.
void pixObrigatorios(Query& m, std::initializer_list<const char*> colunas, const char* mensagem)
{
    for (const char* c : colunas)
        if (texto(m, c).isEmpty())
            recusa(s(mensagem) + s("\r\nFavor Verificar!"), DialogKind::Warning);
}

// Modality 45 pays to a key and 47 by QR code, and other modalities pass untouched. Both banks
// share the format checks, but 237 also demands TIPO_CONTA. The format checks run before the
// mandatory ones, so a marked type without a key gets its more exact message first.
void regrasPix(Query& m, int banco)
{
    const int modalidade = numero(m, "MODALIDADE_PAGAMENTO");
    if (modalidade == 45) {
        if (banco == 237) {
            pixChaveMarcada(m);
            pixEmail(m);
            pixCpfCnpj(m);
            pixTipoConta(m);
            pixObrigatorios(m, {"TIPO_CHAVE", "CHAVE_PIX", "TIPO_CONTA", "FINALIDADE_DOC"},
                            "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para "
                            "a modalidade 45.");
        } else {
            pixChaveMarcada(m);
            pixTipoConta(m);
            pixEmail(m);
            pixCpfCnpj(m);
            pixObrigatorios(m, {"TIPO_CHAVE", "CHAVE_PIX", "FINALIDADE_DOC"},
                            "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.");
        }
    } else if (modalidade == 47) {
        pixTipoConta(m);
        if (banco == 237)
            pixObrigatorios(m, {"PIX_QRCODE", "TIPO_CONTA", "FINALIDADE_DOC"},
                            "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47.");
        else
            pixObrigatorios(m, {"PIX_QRCODE", "FINALIDADE_DOC"},
                            "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.");
    }
}

bool entre(int v, std::initializer_list<int> valores)
{
    return std::set<int>(valores).contains(v);
}

/// Step 1: the party and PIX checks by paying bank.
void regrasFavorecido(Query& m)
{
    const int banco = numero(m, "CODIGO_BANCO_MODALIDADE");
    const int mod = numero(m, "MODALIDADE_PAGAMENTO");
    switch (banco) {
    case 237:
        regrasPix(m, banco);
        ValidaCnpjCpfFavorecido(m);
        break;
    case 341:
        // The listed modalities skip the document check, but the PIX rules below still run for
        // bank 341.
        if (!entre(mod, {16, 17, 18, 19, 22, 25, 27, 28}))
            ValidaCnpjCpfFavorecido(m);
        regrasPix(m, banco);
        break;
    case 399:
        // For this bank the purpose decides and not the modality: 22 skips the document check.
        if (numero(m, "FINALIDADE_DOC") != 22)
            ValidaCnpjCpfFavorecido(m);
        break;
    case 1:
        if (!entre(mod, {11, 16, 17, 18, 21, 22, 23, 24}))
            ValidaCnpjCpfFavorecido(m);
        break;
    case 275:
        if (!entre(mod, {16, 17, 18, 22, 23, 24, 25, 26, 27}))
            ValidaCnpjCpfFavorecido(m);
        break;
    case 409:
        if (!entre(mod, {5, 6, 7}))
            ValidaCnpjCpfFavorecido(m);
        break;
    // Other paying banks have no rule at this step; bank 756 gets its document check later, in
    // BeforePost.
    default:
        break;
    }
}

// Checks bar code, due date and payment date in that order and stops at the first one missing.
void boletoObrigatorio(Query& m)
{
    if (texto(m, "CODIGO_BARRA_BOLETO").isEmpty())
        recusa(s("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."), DialogKind::Error);
    auto semData = [&](const char* c) {
        const Field& f = campo(m, c);
        // A date counts as missing when it is null, invalid, or holds the numeric value zero.
        return f.IsNull() || !f.AsDateTime().isValid() || f.AsFloat() == 0;
    };
    if (semData("DATA_VENCIMENTO_BOLETO"))
        recusa(s("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."), DialogKind::Error);
    if (semData("DATA_PAGAMENTO_BOLETO"))
        recusa(s("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."), DialogKind::Error);
}

} // namespace

double Arredonda(int decimais, double valor)
{
    const int antes = std::fegetround();
    // Round to nearest sends ties to the even neighbour: with two decimals 10.125 becomes 1012.5,
    // then 1012, and gives 10.12. The rounding mode belongs to the thread, so the former one is
    // put back right after the rounding.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(valor * std::pow(10.0, decimais));
    std::fesetround(antes);
    return r / 100.0;
}

// Does nothing unless the setting VALIDAR_CNPJ_CPF is 1. A row with neither name nor document
// passes, but once one of them is filled in, a valid document is required: name alone is refused.
void ValidaCnpjCpfFavorecido(Query& m)
{
    if (ValorConfig(QStringLiteral("VALIDAR_CNPJ_CPF")).toInt() != 1)
        return;
    const QString razao = texto(m, "RAZAO_SOCIAL_FAVORECIDO").trimmed();
    const QString documento = texto(m, "CNPJ_CPF_FAVORECIDO").trimmed();
    if (razao.isEmpty() && documento.isEmpty())
        return;
    QString digitos;
    // Punctuation is dropped first, so 123.456.789-09 is checked as 12345678909.
    for (QChar c : documento)
        if (c.isDigit())
            digitos += c;
    // Just J selects the CNPJ check; another person type, or none, is checked as a CPF.
    if (texto(m, "TIPO_PESSOA_FAVORECIDO") == u"J") {
        if (digitos.isEmpty() || !ValidaCNPJ(digitos))
            recusa(s("CNPJ do Favorecido inválido !"), DialogKind::Error);
    } else if (digitos.isEmpty() || !ValidaCPF(digitos)) {
        recusa(s("CPF do Favorecido inválido !"), DialogKind::Error);
    }
}

// Runs after each load of the rows. It decides whether a row can be added, gives the part of the
// balance not covered by rows to VALOR_CARTEIRA, and opens the favoured party for change just
// while there are no rows. For a title being edited this can also save the title.
void AfterOpen(TF_Titulo_Pagar_Detalhe& d)
{
    Query& m = *d.Q_Titulo_Modalidade;
    for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                          "VALOR_OUTRAS_ENTIDADES"})
        campo(m, c).DisplayFormat = QStringLiteral("##,###,##0.00");
    Query& t = *d.MainTable;
    // Nothing when a payment's day or today has no quotation: no balance is known then.
    const std::optional<double> disponivelTitulo = disponivelHoje(d, d.CalculaValorLiquidoHoje());
    const bool pago = disponivelTitulo.has_value();
    const double disponivel = disponivelTitulo.value_or(0.0);
    // Both totals are subselects over the whole title and so repeat on each row; reading the
    // current row is enough. With no rows there is nothing to read and the assigned amount is 0.
    const double atribuido =
        m.IsEmpty() ? 0.0 : campo(m, "VALOR_TOTAL_LANCADO").AsFloat() - campo(m, "VALOR_TOTAL_REJEITADO").AsFloat();
    // The rows are in reais and the title's figures in its currency: the balance is taken in reais and
    // the wallet amount given back in the title's currency. Without the quotations of today and of
    // the payments' days no balance is known: nothing can be added and the wallet amount stays.
    const bool nacional = naMoedaNacional(t);
    // 0 stands for an unknown factor and switches temSaldo off, so the division by fator further
    // down is not reached with it.
    const double fator = !pago ? 0.0 : nacional ? 1.0 : fatorParaReais(t).value_or(0.0);
    const bool temSaldo = fator > 0;
    // Example in another currency: 100 available at a factor of 5 is 500.00 reais, and with 200
    // assigned to rows 300 remain. A national title skips the conversion.
    const double saldo = nacional ? disponivel - atribuido : Centavos(disponivel * fator) - atribuido;
    d.SpeedButton1->setEnabled(temSaldo && saldo > 0);
    // A title only looked at is never put in edit nor saved: opening its rows writes nothing.
    if (t.State() != dsBrowse && campo(t, "DATA_BAIXA").IsNull()) {
        // With no rows the whole balance goes to the wallet in the title's own currency, so this
        // branch needs the payments to be known but no quotation for today.
        if (m.IsEmpty() && pago) {
            t.Edit();
            campo(t, "VALOR_CARTEIRA").setAsFloat(std::max(disponivel, 0.0));
            d.Calcula_Valor_Liquido();
            // A title still being inserted is not saved here; its amounts just stay in the record.
            if (t.State() == dsEdit) {
                // The flag is raised for the duration of this save and lowered again after it.
                if (registro())
                    registro()->v_atualiza_modalidade = true;
                gravaTitulo(d);
                if (registro())
                    registro()->v_atualiza_modalidade = false;
                // The title was being edited on entry, so it is put back in edit after the save.
                t.Edit();
            }
        } else if (disponivel > 0 && temSaldo) {
            t.Edit();
            // Turns the balance back into the title's currency: 300 reais at a factor of 5 gives
            // 60.00. Rows above the available amount would make it negative, so it stops at 0.
            campo(t, "VALOR_CARTEIRA").setAsFloat(std::max(nacional ? saldo : Centavos(saldo / fator), 0.0));
            d.Calcula_Valor_Liquido();
            if (t.State() == dsEdit) {
                gravaTitulo(d);
                t.Edit();
            }
        }
    }
    d.edtFavorecido->setEnabled(m.IsEmpty());
    d.btnFavorecido->setEnabled(m.IsEmpty());
}

// Fills a new row with its key, its title and the defaults of an account credit, then proposes the
// amount not yet carried by other rows. The modality code and its description are set together and
// have to stay a pair.
void AfterInsert(TF_Titulo_Pagar_Detalhe& d)
{
    Query& m = *d.Q_Titulo_Modalidade;
    Query& t = *d.MainTable;
    campo(m, "ID_TITULO_PAGAR_MODALIDADE").setValue(valorDe(QString::fromLatin1(kSqlProximaModalidade), nullptr, {}));
    campo(m, "SEQUENCIAL_TITULO_PAGAR").setValue(campo(t, "SEQUENCIAL_TITULO_PAGAR").Value());
    campo(m, "MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("01"));
    campo(m, "DESCRICAO_MODALIDADE").setAsString(s("Crédito Conta Corrente"));
    campo(m, "VALOR_RECEITA_BRUTA_ACUMULADA").setAsFloat(0);
    campo(m, "PAGAMENTO_FGTS").setAsInteger(0);
    campo(m, "VALOR_OUTRAS_ENTIDADES").setAsFloat(0);
    campo(m, "CODIGO_INDICE").setAsInteger(1);
    try {
        // Example: an updated value of 1000 with 300 in open rows proposes 700. Rejected and
        // already paid rows are not part of the 300.
        campo(m, "VALOR").setAsFloat(atualizadoEmReais(d) - carregado(d));
    } catch (const SilentAbort&) {
        // No quotation today: no row is begun with an amount in the wrong currency.
        m.Cancel();
        // Thrown on after the cancel, so the code that asked for the insert stops too and does not
        // open the window on a cancelled row.
        throw;
    }
    const QString tipoConta = valorDe(QString::fromLatin1(kSqlTipoContaFornecedor), "CODIGO_FORNECEDOR",
                                      campo(t, "CODIGO_FORNECEDOR").Value())
                                  .toString();
    // Just a supplier type of 2 is kept; a missing supplier, a null or another value becomes 1.
    campo(m, "TIPO_CONTA").setAsString(tipoConta == u"2" ? QStringLiteral("2") : QStringLiteral("1"));
}

// Checks run from the favoured party over the amounts to the rules of the paying bank, and the
// first refusal ends the post. Some steps also change the row: they compute check digits, fill in
// CODIGO_BANCO or clear fields that the chosen modality does not use. A new rule that reads such a
// field has to stand after the step that sets it.
void BeforePost(TF_Titulo_Pagar_Detalhe& d)
{
    Query& m = *d.Q_Titulo_Modalidade;
    Query& t = *d.MainTable;
    TF_Titulo_Pagar_Detalhe_Modalidade* janela = F_Titulo_Pagar_Detalhe_Modalidade;

    regrasFavorecido(m);

    // Rows can be posted while the modality window does not exist, so its uses here are guarded by
    // a null check.
    if (janela)
        janela->SetaValorCampoBoleto(true);

    // This call also reopens Q_Total_Modalidade, from which VALOR_MODALIDADE_BAIXADA is read
    // below; the order must stay.
    const double carregadoAgora = carregado(d);
    const double valor = campo(m, "VALOR").AsFloat();
    // A changed row is already in the stored total, so its old amount is taken out first: 300
    // carried, with this row going from 100 to 150, gives 350. A new row is simply added.
    const double total = m.State() == dsEdit ? carregadoAgora - campo(m, "VALOR").OldValue().toDouble() + valor
                                             : carregadoAgora + valor;
    // The rows may carry only what is still owed: the net amount less the payments outside the rows
    // and less the rows the bank already paid (their payments are left out of that sum).
    const double baixada = campo(*d.Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA").AsFloat();
    QString falta;
    const std::optional<double> disponivel = disponivelHoje(d, campo(t, "VALOR_LIQUIDO").AsFloat(), &falta);
    if (!disponivel)
        recusa(falta, DialogKind::Warning);
    // Example: 1000 net less 200 paid outside the rows leaves 800, and with 300 in rows already
    // paid, 500 is still owed. The paid rows are in reais, so they are subtracted after the
    // conversion.
    const double devido = emReais(t, *disponivel) - baixada;
    // Both sides are rounded to cents, so leftover fractions do not cause a refusal; an equal
    // amount passes.
    if (Arredonda(2, devido) < Arredonda(2, total)) {
        MessageDlg(s("O valor a pagar não pode ser maior que o valor do título!"), DialogKind::Warning, {DialogButton::Ok});
        if (janela)
            focaSePuder(janela->DBEdit1);
        Abort();
    }

    // Compares the amount of the boleto with the title, except when the favoured party's bank is
    // 33. An amount of 0 means there is nothing to compare.
    if (numero(m, "CODIGO_BANCO_FORNECEDOR") != 33) {
        // The boleto is in reais, as the register's VALOR_ATUALIZADO; VALOR and VALOR_ABERTO are converted.
        const double documento = duasCasas(campo(m, "VALOR_DOCUMENTO").AsFloat());
        // One match is enough: the boleto may carry the original, the open or the updated value.
        // If it differs from all three, the row is refused.
        if (documento > 0 && documento != duasCasas(emReais(t, campo(t, "VALOR").AsFloat()))
            && documento != duasCasas(emReais(t, campo(t, "VALOR_ABERTO").AsFloat()))
            && documento != duasCasas(campo(t, "VALOR_ATUALIZADO").AsFloat())) {
            MessageDlg(s("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. "
                         "Verifique!"),
                       DialogKind::Warning, {DialogButton::Ok});
            if (janela)
                focaSePuder(janela->DBComboBox1);
            Abort();
        }
    }

    // For this bank and modality the check digits are computed and replace what was typed. The
    // account must be free of dots and hyphens, since it goes into the digit calculation as it
    // stands.
    if (numero(m, "CODIGO_BANCO_FORNECEDOR") == 237 && texto(m, "MODALIDADE_PAGAMENTO") == u"31") {
        const QString conta = texto(m, "CONTA_CORRENTE_FORNECEDOR");
        if (conta.contains(u'.') || conta.contains(u'-'))
            recusa(s("Atenção! A Conta Corrente informada(") + conta
                       + s(") possui caracteres especiais. Verifique o cadastro de Entidades!"),
                   DialogKind::Warning);
        campo(m, "DIGITO_AGENCIA_FORNECEDOR").setAsString(DigitoModulo11Peso7(texto(m, "CODIGO_AGENCIA_FORNECEDOR")));
        campo(m, "DIGITO_CONTA_FORNECEDOR").setAsString(DigitoModulo11Peso7(conta));
    }

    // Checked before the code is read as a number, because a null bank would turn into 0 and match
    // none of the bank rules below.
    if (campo(m, "CODIGO_BANCO_MODALIDADE").IsNull())
        recusa(s("É necessário informar o Banco! "), DialogKind::Error);

    const int pagador = numero(m, "CODIGO_BANCO_MODALIDADE");
    const int favorecido = numero(m, "CODIGO_BANCO_FORNECEDOR");
    const QString mod = texto(m, "MODALIDADE_PAGAMENTO");
    // For bank 399 the first list needs an account at the same bank, while 03 and 31 need one at
    // another bank. Modalities in neither group pass.
    if (pagador == 399) {
        if (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("05"), QStringLiteral("07"), QStringLiteral("34"), QStringLiteral("30")}.contains(mod) && favorecido != pagador)
            recusa(s("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"), DialogKind::Warning);
        if ((mod == u"03" || mod == u"31") && favorecido == pagador)
            recusa(s("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"),
                   DialogKind::Warning);
    } else if (pagador == 409) {
        if ((mod == u"02" || mod == u"03" || mod == u"04") && favorecido != 409)
            recusa(s("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."),
                   DialogKind::Warning);
    }

    // For bank 33 a bar code is kept just for modalities 11, 30 and 31, so one left from an
    // earlier choice is not stored with another modality.
    if (pagador == 33 && mod != u"11" && mod != u"30" && mod != u"31")
        campo(m, "CODIGO_BARRA_BOLETO").Clear();

    // The row's LEIAUTE_PAGFOR comes from the joined bank table as it was when the rows were read,
    // so it serves as a fallback when there is no window.
    const QString leiaute = janela ? janela->leiaute_pagfor : texto(m, "LEIAUTE_PAGFOR");
    if (pagador == 237 && leiaute == u"CNAB 240") {
        // Fills a gap and does not overwrite: a bank already in the row stays.
        if (campo(m, "CODIGO_BANCO").IsNull())
            campo(m, "CODIGO_BANCO").setAsInteger(pagador);
        if (mod == u"11")
            boletoObrigatorio(m);
    } else if (pagador == 756) {
        // Bank 756 is not among the cases of regrasFavorecido, so its document check is made here.
        ValidaCnpjCpfFavorecido(m);
        if (campo(m, "CODIGO_BANCO").IsNull())
            campo(m, "CODIGO_BANCO").setAsInteger(pagador);
        if (mod == u"11")
            boletoObrigatorio(m);
        // Modality 16 is the one that keeps the reference number and the INSS parameter; for the
        // others they are emptied so that no earlier entry is saved along.
        if (mod != u"16")
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS"})
                campo(m, c).Clear();
    }
}

// Reloading fires AfterOpen, which updates the buttons and the wallet amount and may save a title
// that is being edited.
void Abre(TF_Titulo_Pagar_Detalhe& d)
{
    Query& m = *d.Q_Titulo_Modalidade;
    m.Close();
    m.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(campo(*d.MainTable, "SEQUENCIAL_TITULO_PAGAR").Value());
    m.Open();
}

namespace {

/// The add, change and delete buttons of the modality tab.
void adiciona(TF_Titulo_Pagar_Detalhe& d)
{
    Query& t = *d.MainTable;
    // Also leaves when the title is just being looked at, even if the balance would allow another
    // row.
    if (!d.SpeedButton1->isEnabled() || !editando(t))
        return;
    TF_Titulo_Pagar_Detalhe_Modalidade& janela = TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
    if (modoDevolucao()) {
        // The title is saved before the row is begun, so the row refers to a title already stored.
        // In this mode the row is inserted directly and the window just shown; otherwise
        // NovoRegistro takes the query.
        d.Gravar(t);
        d.Q_Titulo_Modalidade->Insert();
        janela.MostraModal();
    } else {
        d.Grava();
        t.Edit();
        janela.NovoRegistro(*d.Q_Titulo_Modalidade);
    }
    // The title has to be in edit before Abre, because AfterOpen leaves the wallet amount alone
    // while the title is in browse state.
    t.Edit();
    Abre(d);
    reabreTotal(d);
}

void modifica(TF_Titulo_Pagar_Detalhe& d)
{
    Query& t = *d.MainTable;
    if (d.Q_Titulo_Modalidade->IsEmpty())
        return;
    // A new title is saved first, since its rows refer to it; one that is already stored is not
    // saved here.
    if (t.State() == dsInsert) {
        gravaTitulo(d);
        t.Edit();
    }
    TF_Titulo_Pagar_Detalhe_Modalidade& janela = TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
    if (modoDevolucao()) {
        d.Q_Titulo_Modalidade->Edit();
        janela.MostraModal();
    } else {
        janela.AlteraRegistro(*d.Q_Titulo_Modalidade);
    }
    // Reads the rows again, so the joined names and the totals in the select match what was just
    // saved.
    Abre(d);
    reabreTotal(d);
}

// Deletes directly in return mode and otherwise through the modality window. The total is read
// again afterwards, since the deleted amount no longer counts as carried.
void exclui(TF_Titulo_Pagar_Detalhe& d)
{
    if (!d.SpeedButton3->isEnabled() || d.Q_Titulo_Modalidade->IsEmpty())
        return;
    if (modoDevolucao())
        d.Q_Titulo_Modalidade->Delete();
    else
        TF_Titulo_Pagar_Detalhe_Modalidade::instancia().ExcluiRegistro(*d.Q_Titulo_Modalidade);
    reabreTotal(d);
}

} // namespace

// Call this once for a detail window and before Abre, which needs the statement and handlers set
// here. A second call would connect the buttons again, and one click would then run twice. The
// lambdas hold d by reference, so d must live as long as its queries use them.
void Liga(TF_Titulo_Pagar_Detalhe& d)
{
    Query& m = *d.Q_Titulo_Modalidade;
    m.SQL.setText(QString::fromUtf8(kSqlTituloModalidade));
    m.CachedUpdates = true;
    // The select joins several tables, so changes go through these statements, which write to
    // TITULO_PAGAR_MODALIDADE alone.
    criaAtualizacao(m);
    d.Q_Total_Modalidade->SQL.setText(QString::fromUtf8(kSqlTotalModalidade));
    m.AfterOpen = [&d](DataSet&) { AfterOpen(d); };
    m.AfterInsert = [&d](DataSet&) { AfterInsert(d); };
    m.BeforePost = [&d](DataSet&) { BeforePost(d); };
    QObject::connect(d.SpeedButton1, &QAbstractButton::clicked, &d, guarded([&d] { adiciona(d); }));
    QObject::connect(d.SpeedButton2, &QAbstractButton::clicked, &d, guarded([&d] { modifica(d); }));
    QObject::connect(d.SpeedButton3, &QAbstractButton::clicked, &d, guarded([&d] { exclui(d); }));
    QObject::connect(d.PageControl1, &PageControl::Change, &d, guarded([&d] {
        // Rows are loaded when their tab is shown, and just with an open title, since Abre reads
        // the title's key from MainTable.
        if (d.PageControl1->ActivePage() == d.TabSheet4 && d.MainTable && d.MainTable->Active())
            Abre(d);
    }));
}

} // namespace ModalidadeTitulo
