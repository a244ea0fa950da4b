// Safra's 400-position return. Mended against the layout's first reading: a record with a payment
// date whose occurrence is a rejection shows "REJEITADO", and an amount or bank column that is not
// a number stops the reading with a message naming the line and the columns (the rows read before
// it stay). A short line is read as every reader reads one: the part of a field that exists, or
// an empty field.
#include "host/TF_Processar_Retorno.h"
#include "returns/CamposRetorno.h"
#include "returns/ConversoesRetorno.h"
#include "returns/LeituraRetorno.h"
#include "returns/LinhaRetorno.h"
#include "returns/LocalizaItem.h"
#include "returns/ProcessarRetorno.h"

#include <array>

namespace {

constexpr const char* kTag = "/*PRG# 7327*/";

enum class Conta : quint8 { Dados, VaziaComNome, Nenhuma };

/// Where a record kind keeps the payee's bank data, the amounts and the payment date.
struct Especie
{
    QChar letra;
    Conta conta;
    Posicao banco;
    Posicao agencia;
    Posicao contaCorrente;
    Posicao documento; // {0, 0}: the amount is 0
    Posicao pago;
    Posicao dataPagamento; // {0, 0}: no payment date
};

const Especie kEspecies[] = {
    {u'L', Conta::Dados, {247, 249}, {250, 256}, {260, 269}, {153, 165}, {218, 230}, {385, 390}},
    {u'C', Conta::Dados, {127, 129}, {346, 352}, {353, 362}, {153, 165}, {153, 165}, {}},
    {u'K', Conta::VaziaComNome, {}, {}, {}, {358, 370}, {358, 370}, {371, 376}},
};
const Especie kOutra{u' ', Conta::Nenhuma, {}, {}, {}, {}, {}, {}};

const Especie& especieDe(const QString& letra)
{
    for (const Especie& e : kEspecies)
        if (letra.size() == 1 && letra.at(0) == e.letra)
            return e;
    return kOutra;
}

// The occurrences the bank uses for a rejected payment; their further codes follow at 166-273.
const QStringList kRejeicoes = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
                                QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21")};

constexpr Posicao kTipoItem{38, 38};
constexpr Posicao kNumeroItem{39, 62};
constexpr Posicao kCgc{63, 76};
constexpr Posicao kTitulo{80, 89};
constexpr Posicao kEspecie{108, 108};
constexpr Posicao kOcorrencia{109, 110};
constexpr Posicao kTransferencia{121, 135};
constexpr Posicao kVencimento{147, 152};
constexpr Posicao kOcorrencia2{166, 168};
constexpr Posicao kOcorrenciasMais{169, 273};
constexpr Posicao kFornecedor{296, 325};

QDate dataSeculo20(const QString& t)
{
    return t.size() == 6 ? ConversoesRetorno::data(t.mid(0, 2), t.mid(2, 2), QStringLiteral("20") + t.mid(4, 2)) : QDate();
}

double valorSafra(const RegistroRetorno& r, Posicao p, const char* coluna)
{
    if (p.vazia())
        return 0.0;
    if (r.campo(p).isEmpty())
        return 0.0;
    return CamposRetorno::centavos(r, p, coluna);
}

} // namespace

void ProcessarRetornoSafra(TF_Processar_Retorno** janela)
{
    LeituraRetorno leitura(janela);
    const int n = leitura.contagem();
    if (leitura.primeira().bruto(2, 2) == QLatin1String("1")) {
        LeituraRetorno::avisoRemessa();
        return;
    }
    LocalizaItem transferencia(SqlRetorno::transferencia(kTag));
    LocalizaItem item(SqlRetorno::modalidadeItem(kTag));
    int i = 0;
    leitura.pula(1);
    for (const RegistroRetorno* proxima; i < n - 2 && (proxima = leitura.proxima()); ++i) {
        const RegistroRetorno& r = *proxima;
        const QString letra = r.bruto(kEspecie);
        const QString tipoItem = r.campo(kTipoItem);
        const QString ocorrencia = r.bruto(kOcorrencia);
        const double numero = ConversoesRetorno::numero(r.campo(kNumeroItem)).value_or(0.0);
        const Especie& especie = especieDe(letra);

        std::optional<QVariantList> achado;
        double modalidade = 0;
        if (tipoItem == QLatin1String("T")) {
            if (const auto t = ConversoesRetorno::numero(r.campo(kTransferencia)))
                achado = transferencia.busca(*t);
        } else if (numero > 0 && !(letra == QLatin1String("K") && ocorrencia == QLatin1String("11"))
                   && letra != QLatin1String("A")) {
            achado = item.busca(numero);
            if (achado)
                modalidade = achado->value(1).toDouble();
        }
        if (!achado)
            continue;

        LinhaRetorno linha(leitura, r);
        linha.numero("ID", i + 1);
        linha.campo("CGC", kCgc);
        linha.campo("FORNECEDOR", kFornecedor);
        switch (especie.conta) {
        case Conta::Dados:
            linha.campo("BANCO", especie.banco);
            linha.campo("AGENCIA", especie.agencia);
            linha.campo("CONTA_CORRENTE", especie.contaCorrente);
            linha.texto("CAMPO_TOTAL", linha.textoDe("BANCO") + u'/' + linha.textoDe("AGENCIA") + u'/'
                                           + linha.textoDe("CONTA_CORRENTE"));
            break;
        case Conta::VaziaComNome:
            for (const char* c : {"AGENCIA", "CONTA_CORRENTE", "DIGITO_AGENCIA", "DIGITO_CONTA_CORRENTE"})
                linha.vazio(c);
            linha.campoTotalCurto();
            break;
        case Conta::Nenhuma:
            break;
        }
        linha.texto("NUMERO_PAGAMENTO", ConversoesRetorno::textoNumero(numero));
        linha.texto("TIPO", modalidade > 0 ? tipoItem : QStringLiteral("X"));
        linha.numero("VALOR_DOCUMENTO", valorSafra(r, especie.documento, "VALOR_DOCUMENTO"));
        linha.numero("VALOR_PAGAMENTO", valorSafra(r, especie.pago, "VALOR_PAGAMENTO"));
        linha.numero("TIPO_DOCUMENTO", 0);
        linha.numero("FORMA_PAGAMENTO", 0);
        static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
        for (const char* ir : kIr)
            linha.texto(ir, QStringLiteral("00"));
        const bool rejeicao = kRejeicoes.contains(ocorrencia);
        if (rejeicao) {
            linha.texto("IR1", ocorrencia);
            linha.campo("IR2", kOcorrencia2);
            const QString mais = r.campo(kOcorrenciasMais);
            if (!mais.isEmpty())
                linha.texto("IR3", mais.mid(0, 3));
            if (mais.size() > 5)
                linha.texto("IR4", mais.mid(3, 3));
            if (mais.size() > 8)
                linha.texto("IR5", mais.mid(6, 3));
        }
        linha.campo("NUMERO_TITULO", kTitulo);
        linha.numero("ID_TITULO_PAGAR_MODALIDADE", modalidade);
        const QString vencimento = r.campo(kVencimento);
        const QDate dv = vencimento == QLatin1String("000000") ? QDate() : dataSeculo20(vencimento);
        if (dv.isValid())
            linha.data("DATA_VENCIMENTO", dv);
        else
            linha.vazio("DATA_VENCIMENTO");

        const QString pagamento = especie.dataPagamento.vazia() ? QStringLiteral("000000") : r.campo(especie.dataPagamento);
        // Only a record with a payment date gets a status (kind "C" never has one). A rejection
        // occurrence is rejected whatever its further codes say; without one every code reads
        // "00": the payment went through.
        if (pagamento != QLatin1String("000000")) {
            if (rejeicao) {
                linha.texto("SITUACAO", QStringLiteral("REJEITADO"));
                linha.vazio("DATA_PAGAMENTO");
            } else {
                linha.texto("SITUACAO", QStringLiteral("OK"));
                linha.data("DATA_PAGAMENTO", CamposRetorno::data(r, especie.dataPagamento, "DATA_PAGAMENTO", &dataSeculo20));
            }
        }
        linha.posta();
    }
    leitura.termina(leitura.janela().ModoRetorno != 1);
}
