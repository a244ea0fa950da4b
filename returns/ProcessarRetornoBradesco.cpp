// Bradesco's 500-position return: the mode from the header, boleto payments matched by the
// tracking code of the title's modality.
#include "host/TF_Processar_Retorno.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "returns/CamposRetorno.h"
#include "returns/ConversoesRetorno.h"
#include "returns/ErroLeituraRetorno.h"
#include "returns/LeituraRetorno.h"
#include "returns/LinhaRetorno.h"
#include "returns/LocalizaItem.h"
#include "returns/ProcessarRetorno.h"

namespace {

constexpr const char* kTag = "/*PRG# 7327*/";

struct ColunaBradesco
{
    const char* coluna;
    Posicao pos;
};

// Fields copied from the detail as they are.
constexpr ColunaBradesco kCampos[] = {
    {"CGC", {3, 17}},
    {"FORNECEDOR", {18, 47}},
    {"BANCO", {96, 98}},
    {"AGENCIA", {99, 103}},
    {"DIGITO_AGENCIA", {104, 104}},
    {"CONTA_CORRENTE", {105, 117}},
    {"DIGITO_CONTA_CORRENTE", {118, 119}},
};
// Written after the amounts. The IR columns have to be in the row before the status is decided,
// since that step reads them back from the row.
constexpr ColunaBradesco kDepois[] = {
    {"TIPO_DOCUMENTO", {250, 251}},
    {"FORMA_PAGAMENTO", {264, 265}},
    {"IR1", {279, 280}},
    {"IR2", {281, 282}},
    {"IR3", {283, 284}},
    {"IR4", {285, 286}},
    {"IR5", {287, 288}},
    {"NUMERO_TITULO", {416, 450}},
};
constexpr Posicao kVencimento{166, 173};
constexpr Posicao kDataPagamento{266, 273};
constexpr Posicao kModalidade{264, 265};

double valorBradesco(const RegistroRetorno& r, Posicao inteiro, Posicao centavos, const char* coluna)
{
    return CamposRetorno::unidadesCentavos(r, inteiro, centavos, coluna);
}

} // namespace

// The header settles the mode, then each detail is looked up by a number whose place and meaning
// depend on its type letter and payment form. A detail without a match adds no row.
void ProcessarRetornoBradesco(TF_Processar_Retorno** janela)
{
    LeituraRetorno leitura(janela);
    const int n = leitura.contagem();
    const RegistroRetorno& cabecalho = leitura.primeira();
    // Leaves before the mode is set or a detail is read, so a remittance file only produces the
    // notice.
    if (cabecalho.bruto(106, 106) == QLatin1String("0")) {
        LeituraRetorno::avisoRemessa();
        return;
    }
    const QString digito = cabecalho.campo(68, 68);
    const auto modo = ConversoesRetorno::numero(digito);
    if (!modo)
        throw ErroLeituraRetorno::numero(cabecalho, {68, 68}, QStringLiteral("tipo de retorno"), digito);
    leitura.modo(static_cast<int>(*modo), *modo == 1 ? TextoModo::agendamento : TextoModo::pagamentos);

    LocalizaItem transferencia(SqlRetorno::transferencia(kTag));
    LocalizaItem item(SqlRetorno::modalidadeItem(kTag));
    LocalizaItem rastreamento(SqlRetorno::rastreamento(kTag));
    bool agendamentoRejeitado = false;
    int i = 0;
    leitura.pula(1);
    // The first and last records are not details: with 10 records, the header is skipped and i
    // runs from 0 to 7. The limit is tested before proxima is called, so the last record is not
    // fetched, and a file of two records or fewer yields no rows.
    for (const RegistroRetorno* proxima; i < n - 2 && (proxima = leitura.proxima()); ++i) {
        const RegistroRetorno& r = *proxima;
        const QString tipo = r.bruto(120, 120);
        const bool comLetra = tipo == QLatin1String("D") || tipo == QLatin1String("T");
        // After a letter D or T the number has 15 positions. Without one, position 120 is already
        // part of the number, which then has 16.
        const Posicao posNumero = comLetra ? Posicao{121, 135} : Posicao{120, 135};
        const QString numero = r.campo(posNumero);
        const QString modalidadeArquivo = r.campo(kModalidade);
        const bool boleto = modalidadeArquivo == QLatin1String("30");

        std::optional<QVariantList> achado;
        // The letter T is tested before the payment form, so such a record is searched among the
        // transfers even when its form is 30.
        if (tipo == QLatin1String("T")) {
            if (const auto v = ConversoesRetorno::numero(numero))
                achado = transferencia.busca(*v);
        } else if (!boleto) {
            if (const auto v = ConversoesRetorno::numero(numero))
                achado = item.busca(*v);
        } else if (const auto v = ConversoesRetorno::numero(numero)) {
            // The tracking code is the payment number read as a number, then as text: leading
            // zeros go, and a number that does not read matches nothing.
            achado = rastreamento.busca(ConversoesRetorno::textoNumero(*v));
        }
        if (!achado)
            continue;
        // For a transfer, index 1 holds the transfer's own id and not a modality, so 0 is used
        // instead.
        const double modalidade = tipo == QLatin1String("T") ? 0.0 : achado->value(1).toDouble();

        LinhaRetorno linha(leitura, r);
        // i also advances over details without a match, so the ID is the detail's place in the
        // file: if only the first and third match, the IDs are 1 and 3.
        linha.numero("ID", i + 1);
        for (const ColunaBradesco& c : kCampos)
            linha.campo(c.coluna, c.pos);
        linha.campoTotalCompleto();
        if (!boleto) {
            linha.texto("NUMERO_PAGAMENTO", numero, posNumero);
        } else {
            // The number in a boleto record is the tracking code, so the payment number shown
            // comes from the window's query by modality, or is "0" when that finds nothing. The
            // query is closed first so that Open runs again with the new parameter.
            Query& localiza = *leitura.janela().Q_LocalizaPagamento;
            localiza.Close();
            localiza.ParamByName(QStringLiteral("id_titulo_pagar_modalidade")).setValue(modalidade);
            localiza.Open();
            linha.texto("NUMERO_PAGAMENTO", localiza.IsEmpty()
                                                ? QStringLiteral("0")
                                                : ConversoesRetorno::textoNumero(localiza.Fields(0).AsFloat()));
        }
        linha.texto("TIPO", comLetra ? tipo : QStringLiteral("X"));
        linha.numero("VALOR_DOCUMENTO", valorBradesco(r, {195, 202}, {203, 204}, "VALOR_DOCUMENTO"));
        linha.numero("VALOR_PAGAMENTO", valorBradesco(r, {205, 217}, {218, 219}, "VALOR_PAGAMENTO"));
        for (const ColunaBradesco& c : kDepois)
            linha.campo(c.coluna, c.pos);
        linha.numero("ID_TITULO_PAGAR_MODALIDADE", modalidade);
        const QDate vencimento = ConversoesRetorno::dataAAAAMMDD(r.campo(kVencimento));
        if (vencimento.isValid())
            linha.data("DATA_VENCIMENTO", vencimento);
        else
            linha.vazio("DATA_VENCIMENTO");

        // With a date of zeros, neither SITUACAO nor DATA_PAGAMENTO is written.
        if (r.campo(kDataPagamento) != QLatin1String("00000000")) {
            const auto algum = [&](const char* codigo) {
                for (const char* ir : {"IR1", "IR2", "IR3", "IR4", "IR5"})
                    if (linha.textoDe(ir) == QLatin1String(codigo))
                        return true;
                return false;
            };
            const bool hf = algum("HF");
            bool ok;
            // HF is accepted in both modes: in mode 1 it takes the other branch, where hf alone
            // makes the row OK. Only a mode 1 row without HF, BD and HA sets agendamentoRejeitado.
            if (leitura.janela().ModoRetorno == 1 && !hf) {
                ok = algum("BD") || algum("HA");
                if (!ok)
                    agendamentoRejeitado = true;
            } else {
                ok = algum("BW") || hf;
            }
            if (ok) {
                linha.texto("SITUACAO", QStringLiteral("OK"));
                linha.data("DATA_PAGAMENTO",
                           CamposRetorno::data(r, kDataPagamento, "DATA_PAGAMENTO", &ConversoesRetorno::dataAAAAMMDD));
            } else {
                linha.texto("SITUACAO", QStringLiteral("REJEITADO"));
                linha.vazio("DATA_PAGAMENTO");
            }
        }
        linha.posta();
    }
    // The argument is false in one case only: mode 1 with no rejected row. Mode 1 with a
    // rejection, or another mode, passes true.
    leitura.termina(!(leitura.janela().ModoRetorno == 1 && !agendamentoRejeitado));
}
