// The CNAB 240 family: one reading, driven by the member's tables.
#include "host/TF_Processar_Retorno.h"
#include "returns/CamposRetorno.h"
#include "returns/ConversoesRetorno.h"
#include "returns/ErroLeituraRetorno.h"
#include "returns/LayoutCnab240.h"
#include "returns/LeituraRetorno.h"
#include "returns/LinhaRetorno.h"
#include "returns/LocalizaItem.h"
#include "returns/ProcessarRetorno.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

using namespace Cnab240Retorno;

namespace {

// In the order of the segment's conta entries: escreveConta pairs the two by index.
const char* const kColunasConta[] = {"AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"};

// Dates are read from the record's bytes.
constexpr QDate (*kDDMMAAAA)(QByteArrayView) = &ConversoesRetorno::dataDDMMAAAA;

/// The record's five occurrence codes, as its bytes (valid while the record is read).
struct Codigos
{
    std::array<QByteArrayView, 5> ir;
    template <size_t N>
    bool algum(const char (&codigo)[N]) const
    {
        for (const QByteArrayView c : ir)
            if (eCodigo(c, codigo))
                return true;
        return false;
    }
};

// Five neighbouring codes of two positions each: 231-232 for i = 0, up to 239-240 for i = 4.
Codigos codigos(const RegistroRetorno& r)
{
    Codigos c;
    for (int i = 0; i < 5; ++i)
        c.ir[static_cast<size_t>(i)] = r.aparado({231 + 2 * i, 232 + 2 * i});
    return c;
}

// Null means that this member has no use for the record, and executa passes over it. The size test
// also protects front() from an empty view.
const Segmento* segmentoDe(const Membro& m, const RegistroRetorno& r)
{
    const QByteArrayView letra = r.parte({14, 14});
    if (letra.size() != 1)
        return nullptr;
    for (const Segmento* s : m.segmentos)
        if (letra.front() == s->letra)
            return s;
    return nullptr;
}

// Asked only for segment J. A "52" in positions 18-19 marks the complement, and the member's table
// says whether it is skipped, skipped only when position 15 is blank, or read like another J
// record.
bool complementoJ52Pulado(const Membro& m, const RegistroRetorno& r)
{
    const bool j52 = eCodigo(r.parte({18, 19}), "52");
    switch (m.j52) {
    case J52::PulaSempre:
        return j52;
    case J52::PulaSeColuna15Branca:
        return j52 && r.aparado({15, 15}).isEmpty();
    case J52::Aceita:
        return false;
    }
    return false;
}

/// The number looked up and the text shown in NUMERO_PAGAMENTO; none when the field does not convert.
struct NumeroConvertido
{
    double numero;
    QString texto;
    /// The field's digits, in place of texto when the field is only its digits' number.
    QVarLengthArray<char, 32> digitos;
};

// No result means that the detail is dropped before a lookup. The caller tells the two ways of
// showing the number by whether digitos is empty, so only one of digitos and texto is filled.
std::optional<NumeroConvertido> converteItem(const Membro& m, QByteArrayView campo)
{
    switch (m.numero) {
    case NumeroItem::Digitos: {
        // The field's digits are the item's number: a field of digits only (the usual case) is its
        // own, exact up to 15 digits. Read from the record's bytes, one text made for the grid.
        NumeroConvertido n{0, QString(), {}};
        // Other characters are passed over and leading zeros stay: "0012-3" is shown as 00123 and
        // looked up as 123.
        for (const char c : campo)
            if (c >= '0' && c <= '9')
                n.digitos.append(c);
        if (n.digitos.isEmpty())
            return std::nullopt;
        // A whole number of up to 15 digits is below 2^53, so the double holds it exactly. A
        // longer one becomes the nearest double, while its text keeps all the digits for the grid.
        if (n.digitos.size() <= 15) {
            qint64 v = 0;
            for (const char c : n.digitos)
                v = v * 10 + (c - '0');
            n.numero = static_cast<double>(v);
            return n;
        }
        n.texto = QString::fromLatin1(n.digitos.constData(), n.digitos.size());
        n.digitos.clear();
        n.numero = n.texto.toDouble();
        return n;
    }
    case NumeroItem::DigitosOuZero: {
        // This kind always returns a number, so the lookup runs whatever the field holds, and the
        // grid shows the text made again from that number, not the field.
        const double n = ConversoesRetorno::valorSomenteNumeros(QString::fromLatin1(campo));
        return NumeroConvertido{n, ConversoesRetorno::textoNumero(n), {}};
    }
    case NumeroItem::SemMudanca: {
        const auto n = ConversoesRetorno::numero(campo);
        if (!n)
            return std::nullopt;
        return NumeroConvertido{*n, QString::fromLatin1(campo), {}};
    }
    }
    return std::nullopt;
}

// An empty centavos position means that the amount, cents included, sits in one field. Otherwise
// units and cents are read from two.
double valor(const RegistroRetorno& r, const Valor& v, const char* coluna)
{
    return v.centavos.vazia() ? CamposRetorno::centavos(r, v.campo, coluna)
                              : CamposRetorno::unidadesCentavos(r, v.campo, v.centavos, coluna);
}

// BANCO and FORNECEDOR have to be in the row already: the bank is read back here, and the total is
// composed from the row's columns.
void escreveConta(LinhaRetorno& linha, const Segmento& s)
{
    // Segment O: a bar code of the member's bank carries the payee's agency and account.
    if (s.letra == 'O') {
        // A codigoBarras of 0 means that the segment has no bank of its own to compare with, so
        // the account columns stay empty.
        const bool doBanco = s.codigoBarras != 0 && linha.textoDe("BANCO") == QString::number(s.codigoBarras);
        if (doBanco) {
            linha.campo("AGENCIA", {38, 41});
            linha.vazio("DIGITO_AGENCIA");
            linha.campo("CONTA_CORRENTE", {42, 48});
            linha.vazio("DIGITO_CONTA_CORRENTE");
            linha.campoTotalCompleto();
        } else {
            for (const char* c : kColunasConta)
                linha.vazio(c);
            // Without an account, the total is made of bank and payee only.
            linha.campoTotalCurto();
        }
        return;
    }
    for (size_t i = 0; i < s.conta.size(); ++i) {
        const ColunaBanco& c = s.conta[i];
        // A column in neither of these two modes is not written at all.
        if (c.modo == ColunaBanco::Modo::Campo)
            linha.campo(kColunasConta[i], c.pos);
        else if (c.modo == ColunaBanco::Modo::Vazio)
            linha.vazio(kColunasConta[i]);
    }
    if (s.total == Total::Completo)
        linha.campoTotalCompleto();
    else
        linha.campoTotalCurto();
}

// Holds one reading from header to ending. Batch headers leave their values in the members for the
// details that follow, and the details leave two flags from which termina works out the file's
// outcome. An object serves a single executa.
class LeitorCnab240
{
public:
    LeitorCnab240(TF_Processar_Retorno** janela, const Membro& m)
        : m_membro(m), m_leitura(janela), m_item(SqlRetorno::itemEletronico(m.tag)),
          m_transferencia(SqlRetorno::transferencia(m.tag))
    {
    }

    void executa();

private:
    bool leCabecalho(int& inicio);
    void leDetalhe(const RegistroRetorno& r, const Segmento& s, int id);
    void situacao(LinhaRetorno& linha, const RegistroRetorno& r, const Segmento& s, const Codigos& c);
    void termina();

    const Membro& m_membro;
    LeituraRetorno m_leitura;
    LocalizaItem m_item;
    LocalizaItem m_transferencia;
    // An owned copy, because it comes from the batch header and is still needed after that
    // record's bytes have given way to later records.
    QByteArray m_formaPagamento;
    QString m_tipoServico;
    QString m_tipoLote;
    // Set by a detail with code 00 under the Itau and Santander rules, before its lookup, so a
    // detail without a match counts too.
    bool m_carregaPagamentos = false;
    // Set only from rows that matched, since situacao runs after the lookup.
    bool m_rejeitadoModo1 = false;
};

// Sets the starting mode and, through inicio, how many records to skip. False ends the reading
// with neither details nor termina.
bool LeitorCnab240::leCabecalho(int& inicio)
{
    switch (m_membro.primeira) {
    // inicio stays 0 here, so the first record goes through the loop like the others.
    case PrimeiraLinha::Registro:
        m_leitura.modo(0, TextoModo::pagamentos);
        return true;
    case PrimeiraLinha::Pula:
        inicio = 1;
        // Only a starting value: under this rule each detail sets the mode again from its own
        // codes.
        if (m_membro.regra == Regra::Itau)
            m_leitura.janela().ModoRetorno = 1;
        else
            m_leitura.modo(0, TextoModo::pagamentos);
        return true;
    case PrimeiraLinha::ModoHsbc: {
        const RegistroRetorno& cabecalho = m_leitura.primeira();
        const QString digito = cabecalho.campo(181, 181);
        // isDigit also accepts decimal digits of other scripts, so the upper bound limits the
        // field to 0 to 9. A blank field fails the size test and stops the reading too.
        if (digito.size() != 1 || !digito.at(0).isDigit() || digito.at(0).unicode() > u'9')
            throw ErroLeituraRetorno::numero(cabecalho, {181, 181}, QStringLiteral("modo do arquivo"), digito);
        const int modo = digito.toInt();
        m_leitura.modo(modo, modo == 1 ? TextoModo::consistencia : TextoModo::pagamentos);
        inicio = 1;
        return true;
    }
    case PrimeiraLinha::RemessaSantander:
        // Set before the remittance test, so the window is left in mode 1 even when the file is
        // refused.
        m_leitura.janela().ModoRetorno = 1;
        inicio = 1;
        if (m_leitura.primeira().bruto(143, 143) == QLatin1String("1")) {
            LeituraRetorno::avisoRemessa();
            return false;
        }
        return true;
    }
    return true;
}

void LeitorCnab240::executa()
{
    int inicio = 0;
    if (!leCabecalho(inicio))
        return;
    m_leitura.pula(inicio);
    // Bounds the accepted details, not the records read. With 10 records, at most 8 details are
    // taken, and batch headers or unused segments do not count towards it. A file of two records
    // or fewer gives no rows.
    const int limite = m_leitura.contagem() - 2;
    int aceitos = 0;
    while (aceitos < limite) {
        const RegistroRetorno* proxima = m_leitura.proxima();
        if (!proxima)
            break;
        const RegistroRetorno& r = *proxima;
        const QByteArrayView tipo = r.parte({8, 8});
        // A batch header produces no row. Its payment form and service type hold for the details
        // that follow, until the next header replaces them; service 50 makes the batch a transfer
        // one.
        if (eCodigo(tipo, "1")) {
            m_formaPagamento = r.aparado({12, 13}).toByteArray();
            m_tipoServico = r.campo(10, 11);
            m_tipoLote = m_tipoServico == QLatin1String("50") ? QStringLiteral("T") : QStringLiteral("D");
            continue;
        }
        if (!eCodigo(tipo, "3"))
            continue;
        const Segmento* s = segmentoDe(m_membro, r);
        if (!s || (s->letra == 'J' && complementoJ52Pulado(m_membro, r)))
            continue;
        // Counted before the lookup, so the ID is the detail's place among those accepted, and one
        // without a match leaves a gap in the numbering.
        ++aceitos;
        leDetalhe(r, *s, aceitos);
    }
    termina();
}

// Settles the mode, then finds the item and only then opens the row, so the returns before that
// point leave the grid untouched. The mode has to come first because situacao judges the codes by
// it.
void LeitorCnab240::leDetalhe(const RegistroRetorno& r, const Segmento& s, int id)
{
    const Codigos c = codigos(r);
    if (m_membro.regra == Regra::Itau) {
        // Each detail tells the file's kind by its own codes.
        if (c.algum("00")) {
            m_leitura.modo(0, TextoModo::pagamentos);
            m_carregaPagamentos = true;
        } else {
            m_leitura.modo(1, TextoModo::agendamento);
        }
    } else if (m_membro.regra == Regra::Santander && c.algum("00")) {
        m_leitura.modo(0, TextoModo::pagamentos);
        m_carregaPagamentos = true;
    }

    // Only the Hsbc rule looks among the transfers. In other members a batch of service 50 is
    // searched as ordinary items.
    const bool transferencia = m_membro.regra == Regra::Hsbc && m_tipoLote == QLatin1String("T");
    double titulo = 0;
    std::optional<double> modalidade;
    QString numeroPagamento;
    std::optional<NumeroConvertido> item;
    if (transferencia) {
        // The number searched for comes from positions 74-89, while the one shown in the grid
        // comes from the segment's item field.
        const auto n = ConversoesRetorno::numero(r.campo(74, 89));
        if (!n)
            return;
        const auto* achado = m_transferencia.buscaNumero(*n);
        if (!achado)
            return;
        titulo = achado->at(1).value_or(0);
        numeroPagamento = r.campo(s.item);
    } else {
        item = converteItem(m_membro, r.aparado(s.item));
        if (!item)
            return;
        const auto* achado = m_item.buscaNumero(item->numero);
        if (!achado)
            return;
        // Copied out at once, because achado points into the lookup's own storage, which the next
        // record overwrites. A null title becomes 0, while a null modality stays unset and its
        // column is then not written.
        titulo = achado->at(1).value_or(0);
        modalidade = achado->at(2);
    }

    LinhaRetorno linha(m_leitura, r);
    linha.numero("ID", id);
    linha.campo("FORNECEDOR", s.fornecedor);
    linha.campo("BANCO", s.banco);
    escreveConta(linha, s);
    linha.numero("VALOR_DOCUMENTO", valor(r, s.documento, "VALOR_DOCUMENTO"));
    linha.numero("VALOR_PAGAMENTO", valor(r, s.pagamento, "VALOR_PAGAMENTO"));
    // Under this rule the batch supplies the type and document type, and only the first occurrence
    // code is shown. The other members get a fixed D and 0, with all five codes.
    if (m_membro.regra == Regra::Hsbc) {
        linha.texto("TIPO", m_tipoLote);
        linha.texto("TIPO_DOCUMENTO", m_tipoServico, {10, 11});
        linha.texto("IR1", c.ir[0]);
    } else {
        linha.texto("TIPO", QByteArrayView("D"));
        linha.numero("TIPO_DOCUMENTO", 0);
        static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
        for (size_t i = 0; i < 5; ++i)
            linha.texto(kIr[i], c.ir[i]);
    }
    linha.texto("FORMA_PAGAMENTO", QByteArrayView(m_formaPagamento), {12, 13});
    const QDate vencimento = kDDMMAAAA(r.aparado(s.vencimento));
    if (vencimento.isValid())
        linha.data("DATA_VENCIMENTO", vencimento);
    else
        linha.vazio("DATA_VENCIMENTO");
    // The row may keep a view of these bytes until it is posted, so they live in item, which lasts
    // to the end of the method.
    if (item && !item->digitos.isEmpty())
        linha.texto("NUMERO_PAGAMENTO", QByteArrayView(item->digitos.constData(), item->digitos.size()), s.item);
    else
        linha.texto("NUMERO_PAGAMENTO", item ? item->texto : numeroPagamento, s.item);
    // The buffer must outlive the call to posta, for the view returned points to the digits in it.
    // An empty view means that the number could not be given that way, and a text is made instead.
    char digitosTitulo[32];
    const QByteArrayView tituloInteiro = ConversoesRetorno::digitosInteiro(titulo, digitosTitulo);
    if (!tituloInteiro.isEmpty())
        linha.texto("NUMERO_TITULO", tituloInteiro);
    else
        linha.texto("NUMERO_TITULO", ConversoesRetorno::textoNumero(titulo));
    if (modalidade)
        linha.numero("ID_TITULO_PAGAR_MODALIDADE", *modalidade);
    situacao(linha, r, s, c);
    linha.campo("CODIGO_BANCO", {1, 3});
    linha.posta();
}

// Decides between OK and REJEITADO from the occurrence codes, each rule having its own. With a
// payment date of zeros it leaves the status columns unwritten.
void LeitorCnab240::situacao(LinhaRetorno& linha, const RegistroRetorno& r, const Segmento& s, const Codigos& c)
{
    const QByteArrayView data = r.aparado(s.dataPagamento);
    if (eCodigo(data, "00000000"))
        return;
    const Regra regra = m_membro.regra;
    // The first three members take a blank payment date for none.
    if (regra == Regra::Brasil && data.isEmpty())
        return;
    const QByteArrayView ir1 = c.ir[0];
    const int modo = m_leitura.janela().ModoRetorno;
    bool ok = false;
    bool agendamento = false;
    switch (regra) {
    case Regra::Brasil:
        // Both codes make the row OK, but only BD sets AGENDAMENTO to 1. A row with 00 or with a
        // rejected code gets 0.
        ok = eCodigo(ir1, "00") || eCodigo(ir1, "BD");
        agendamento = eCodigo(ir1, "BD");
        break;
    case Regra::Real:
        ok = eCodigo(ir1, "00") || eCodigo(ir1, "BD");
        break;
    case Regra::Hsbc:
        // Mode 1 expects BD and the other modes 00, so a 00 in a mode 1 file is a rejection. Only
        // the first code counts here, whereas the Itau rule searches all five.
        ok = modo == 1 ? eCodigo(ir1, "BD") : eCodigo(ir1, "00");
        break;
    case Regra::Itau:
        ok = modo == 1 ? c.algum("BD") : c.algum("00");
        break;
    case Regra::Santander:
        ok = c.algum("00");
        break;
    }
    // Kept for the two rules whose ending depends on it.
    if (!ok && modo == 1 && (regra == Regra::Hsbc || regra == Regra::Itau))
        m_rejeitadoModo1 = true;
    if (ok) {
        linha.texto("SITUACAO", QByteArrayView("OK"));
        linha.data("DATA_PAGAMENTO", CamposRetorno::data(r, s.dataPagamento, "DATA_PAGAMENTO", kDDMMAAAA));
    } else {
        linha.texto("SITUACAO", QByteArrayView("REJEITADO"));
        linha.vazio("DATA_PAGAMENTO");
    }
    if (regra == Regra::Brasil)
        linha.numero("AGENDAMENTO", agendamento ? 1 : 0);
}

// Runs after the last detail, since the flags are complete only then.
void LeitorCnab240::termina()
{
    switch (m_membro.regra) {
    case Regra::Brasil:
    case Regra::Real:
        m_leitura.termina(true);
        return;
    case Regra::Hsbc:
        // False only for a mode 1 file in which no matched row was rejected.
        m_leitura.termina(!(m_leitura.janela().ModoRetorno == 1 && !m_rejeitadoModo1));
        return;
    case Regra::Itau:
        // The mode left by the last detail gives way to one for the whole file: with details coded
        // 00, BD and BD, the last one asked for mode 1, but the single 00 makes it 0.
        m_leitura.janela().ModoRetorno = m_carregaPagamentos ? 0 : 1;
        // True when a payment was seen or a mode 1 row was rejected. The Santander ending looks at
        // payments alone.
        m_leitura.termina(m_carregaPagamentos || m_rejeitadoModo1);
        return;
    case Regra::Santander:
        m_leitura.janela().ModoRetorno = m_carregaPagamentos ? 0 : 1;
        m_leitura.termina(m_carregaPagamentos);
        return;
    }
}

void le(TF_Processar_Retorno** janela, const Membro& m)
{
    LeitorCnab240(janela, m).executa();
}

} // namespace

void ProcessarRetornoBrasil(TF_Processar_Retorno** janela) { le(janela, brasil()); }
void ProcessarRetornoCNAB240(TF_Processar_Retorno** janela) { le(janela, cnab240()); }
void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno** janela) { le(janela, bradescoCnab240()); }
void ProcessarRetornoREAL(TF_Processar_Retorno** janela) { le(janela, real()); }
void ProcessarRetornoHSBC(TF_Processar_Retorno** janela) { le(janela, hsbc()); }
void ProcessarRetornoItau(TF_Processar_Retorno** janela) { le(janela, itau()); }
void ProcessarRetornoSantander(TF_Processar_Retorno** janela) { le(janela, santander()); }
