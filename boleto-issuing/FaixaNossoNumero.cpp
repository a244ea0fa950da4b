/*
 * Decides whether the next our-number still fits the account's range and words the warning.
 * Reading, judging and showing are separate steps: LeFaixaNossoNumero fills a SituacaoFaixa from
 * the database, AvaliaFaixaNossoNumero turns it into an answer, and AvisaFaixaNossoNumero displays
 * the text. VerificaFaixaNossoNumero chains them for callers that want it all in one call.
 */
#include "boleto-issuing/FaixaNossoNumero.h"

#include "boleto-issuing/TF_MensagemNossoNumero.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

// The account's digit and name are DIGITO_CONTA and NOME_CONTA.
constexpr auto kSqlFaixa = R"(SELECT /*PRG# 4405*/
       NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,
       DECODE(NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), 'B', NVL(B.NUMERO_BOLETO, 0),
                                                 'C', NVL(C.NUMERO_BOLETO, 0), NULL) NUMERO_BOLETO,
       B.NOME NOME_BANCO,
       C.NUMERO_CONTA || '-' || C.DIGITO_CONTA || '(' || C.NOME_CONTA || ')' NOME_CONTA,
       C.NOSSO_NUMERO_INI, C.NOSSO_NUMERO_FIM, C.FLAG_MENSAGEM, C.QUANTIDADE_RESTA_MSG
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND B.CODIGO_BANCO = A.CODIGO_BANCO
   AND C.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA
   AND B.CODIGO_BANCO = :CODIGO_BANCO)";

// Whole numbers of up to 15 digits come out without an exponent.
QString numeroTexto(double v)
{
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

} // namespace

AvisoFaixa AvaliaFaixaNossoNumero(const SituacaoFaixa& s)
{
    AvisoFaixa aviso;
    if (s.fim.trimmed().isEmpty())
        return aviso;
    const double atual = s.numeroBoleto + 1;
    const double fim = s.fim.trimmed().replace(u',', u'.').toDouble();
    const bool porBanco = s.tipoNumeracao == u"B";
    const QString cauda = u"\rNosso-Número: \r Atual  -> "_s + numeroTexto(atual) + u"\r Limite -> "_s + s.fim
                          + u"\r\rEntre em contato com o Banco "_s + s.nomeBanco + u", para obter uma nova faixa."_s;
    // With an end of 1000 and 999 handed out, the next number is 1000: the text already says the
    // range is over, but esgotada stays false because 1000 can still be used. With 1000 handed out
    // the next is 1001 and esgotada becomes true.
    if (atual >= fim) {
        aviso.esgotada = atual > fim;
        aviso.mensagem = u"A faixa de nosso-número "_s
                         + (porBanco ? u"acabou!"_s : u"da conta corrente "_s + s.nomeConta + u" acabou!"_s) + cauda;
    } else if (s.numeroBoleto + s.quantidadeRestaMsg >= fim && s.flagMensagem == 1) {
        // With an end of 1000 and a margin of 10, this warning starts once 990 has been handed
        // out, and only if the account's flag is 1.
        aviso.mensagem = u"A faixa de nosso-número atual "_s
                         + (porBanco ? u"está acabando!!"_s : u"da conta corrente "_s + s.nomeConta + u" está acabando!!"_s)
                         + cauda;
    }
    return aviso;
}

AvisoFaixa LeFaixaNossoNumero(const QVariant& Banco, const QVariant& Conta)
{
    try {
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kSqlFaixa));
        q.ParamByName(u"SEQ_NUMERO_CONTA"_s).setValue(Conta);
        q.ParamByName(u"CODIGO_BANCO"_s).setValue(Banco);
        q.Open();
        if (q.IsEmpty() || q.FieldByName(u"NOSSO_NUMERO_FIM"_s).IsNull())
            return {};
        SituacaoFaixa s;
        s.tipoNumeracao = q.FieldByName(u"TIPO_NUMERACAO_BOLETO"_s).AsString();
        s.numeroBoleto = q.FieldByName(u"NUMERO_BOLETO"_s).AsFloat();
        s.nomeBanco = q.FieldByName(u"NOME_BANCO"_s).AsString();
        s.nomeConta = q.FieldByName(u"NOME_CONTA"_s).AsString();
        s.fim = q.FieldByName(u"NOSSO_NUMERO_FIM"_s).AsString();
        s.flagMensagem = static_cast<int>(q.FieldByName(u"FLAG_MENSAGEM"_s).AsInteger());
        s.quantidadeRestaMsg = q.FieldByName(u"QUANTIDADE_RESTA_MSG"_s).AsFloat();
        q.Close();
        return AvaliaFaixaNossoNumero(s);
    } catch (...) {
        // The caller cannot tell a failed reading from a range with nothing to report.
        return {};
    }
}

void AvisaFaixaNossoNumero(const AvisoFaixa& aviso, const QVariant& Conta)
{
    if (aviso.mensagem.isEmpty())
        return;
    try {
        MostraMensagemNossoNumero(aviso.mensagem, Conta);
    } catch (...) {
    }
}

bool VerificaFaixaNossoNumero(const QVariant& Banco, const QVariant& Conta)
{
    const AvisoFaixa aviso = LeFaixaNossoNumero(Banco, Conta);
    // The answer is settled before the window opens, so a window that fails to show does not
    // change the returned value.
    AvisaFaixaNossoNumero(aviso, Conta);
    return aviso.esgotada;
}
