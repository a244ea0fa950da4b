#include "hostsim/banco/BancoSimulado.h"

#include <QList>

#include <array>
#include <span>

namespace BancoSimulado {

namespace {

struct Pos
{
    int primeira = 0;
    int ultima = 0;
};

/// A fixed text written over the record.
struct Escrita
{
    Pos pos;
    const char* texto;
};

/// A remittance field the return repeats in another column (payment date and amount).
struct Copia
{
    Pos de;
    Pos para;
};

/// A tax record without bar code whose amounts and date the bank answers in other columns than the
/// remittance wrote them, chosen by the tax code the record carries.
struct Tributo
{
    const char* codigo;
    Pos documento;
    Pos pago;
    Pos data;
};

/// Where the bank's answer to a tax record goes: the tax code's column and the answer's columns.
struct RespostaTributo
{
    Pos codigo;
    std::span<const Tributo> tributos;
    Pos documento;
    Pos pago;
    Pos data;
};

/// Where the occurrence codes go, and the code of each answer.
struct Ocorrencias
{
    Pos pos;
    std::array<const char*, 3> codigos; // Pago, Agendado, Rejeitado
    /// Written besides the code of a rejection (further codes of the layout).
    Escrita rejeicao = {};
};

struct Detalhe
{
    /// The record's kind (segment letter) at the bank's kind column.
    char letra;
    /// A record of this kind with this text here is a complement, not a detail (J-52).
    Escrita complemento = {};
    /// Blanks the return puts here, moving the rest of the remittance's record to the right.
    Pos insercao = {};
    /// Read from the remittance's record as it was (before any insertion), so that they may overlap.
    std::span<const Copia> copias = {};
    /// Fixed texts of the return's record (its record kind).
    std::span<const Escrita> escritas = {};
    const RespostaTributo* tributo = nullptr;
    /// Where this kind's answer goes; null: where the bank's other kinds put it.
    const Ocorrencias* ocorrencias = nullptr;
};

struct Banco
{
    const char* leitor;
    /// Written on the first line (the file header): the return's marks.
    std::array<Escrita, 2> cabecalho;
    /// The detail records: the record type and the kind columns.
    Escrita tipoDetalhe;
    Pos letra;
    std::span<const Detalhe> detalhes;
    Ocorrencias ocorrencias;
    /// Tells the details of a layout without one kind column; null: the record type and kind columns.
    const Detalhe* (*classifica)(const QByteArray& linha) = nullptr;
};

// FEBRABAN CNAB 240: segment A repeats the payment date and amount as the bank's real ones; the
// other segments carry them where the remittance wrote them.
constexpr Copia kCopiasA[] = {{{94, 101}, {155, 162}}, {{120, 134}, {163, 177}}};
constexpr Detalhe kCnab240[] = {
    {.letra = 'A', .copias = kCopiasA},
    {.letra = 'J', .complemento = {{18, 19}, "52"}},
    {.letra = 'O'},
    {.letra = 'N'},
};

// Itau's segment N carries each tax in a shape of its own (GPS, DARF, GARE, IPVA...); the bank
// answers every one in the GPS shape its return reader reads: the document amount on 44-58, the
// paid amount on 86-100 and the payment date on 100-107. The reader's paid amount and date share
// column 100, so the date is written last and the paid amount keeps only its first 14 digits.
constexpr Tributo kTributosItau[] = {
    {"01", {44, 57}, {86, 99}, {100, 107}},   // GPS
    {"02", {64, 77}, {106, 119}, {128, 135}}, // DARF
    {"03", {64, 77}, {106, 119}, {128, 135}}, // DARF Simples
    {"05", {83, 96}, {125, 138}, {147, 154}}, // GARE
    {"07", {67, 80}, {95, 108}, {117, 124}},  // IPVA
    {"08", {67, 80}, {95, 108}, {117, 124}},  // DPVAT
};
constexpr RespostaTributo kRespostaTributoItau{
    .codigo = {18, 19}, .tributos = kTributosItau, .documento = {44, 58}, .pago = {86, 100}, .data = {100, 107}};

constexpr Detalhe kCnab240Itau[] = {
    {.letra = 'A', .copias = kCopiasA},
    {.letra = 'J', .complemento = {{18, 19}, "52"}},
    {.letra = 'O'},
    {.letra = 'N', .tributo = &kRespostaTributoItau},
};

#define CNAB240_DETALHES(nome, detalhesBanco, ...)                                                                   \
    Banco                                                                                                            \
    {                                                                                                                \
        .leitor = nome, .cabecalho = {__VA_ARGS__}, .tipoDetalhe = {{8, 8}, "3"}, .letra = {14, 14},                 \
        .detalhes = detalhesBanco, .ocorrencias = {{231, 240}, {"00", "BD", "AG"}}                                   \
    }
#define CNAB240_BANCO(nome, ...) CNAB240_DETALHES(nome, kCnab240, __VA_ARGS__)

// Bradesco PAGFOR (500 positions): the return repeats the remittance's details; the header's
// column 68 reads "2" (payment confirmation) and column 106 "2" (a return). A file carries one mode,
// so a scheduling answered in it ("BD") is a rejection to the reader.
constexpr Detalhe kPagfor[] = {{.letra = '1'}};

// Safra (400 positions): the return is a layout of its own. A transfer comes back as kind "L", a
// boleto as kind "K" and a cheque as kind "C" (never settled by the return), each with the payee's
// data, amounts and dates moved to that kind's columns. The item's type and number (38-62) stay;
// a transfer's number is repeated at 121-135.
constexpr Copia kSafraComum[] = {
    {{121, 126}, {147, 152}}, // due date
    {{264, 293}, {296, 325}}, // payee's name
    {{48, 62}, {121, 135}},   // transfer item number
};
constexpr Copia kSafraL[] = {
    kSafraComum[0], kSafraComum[1], kSafraComum[2],
    {{143, 145}, {247, 249}}, // payee's bank
    {{146, 152}, {250, 256}}, // agency
    {{156, 165}, {260, 269}}, // account
    {{367, 379}, {153, 165}}, // document amount
    {{367, 379}, {218, 230}}, // paid amount
    {{361, 366}, {385, 390}}, // payment date
};
constexpr Copia kSafraK[] = {
    kSafraComum[0], kSafraComum[1], kSafraComum[2],
    {{367, 379}, {358, 370}}, // amount
    {{361, 366}, {371, 376}}, // payment date
};
constexpr Escrita kLetraL[] = {{{108, 108}, "L"}};
constexpr Escrita kLetraK[] = {{{108, 108}, "K"}};
constexpr Escrita kLetraC[] = {{{108, 108}, "C"}};
constexpr Detalhe kSafra[] = {
    {.letra = 'L', .copias = kSafraL, .escritas = kLetraL},
    {.letra = 'K', .copias = kSafraK, .escritas = kLetraK},
    {.letra = 'C', .copias = kSafraComum, .escritas = kLetraC},
};

const Detalhe* classificaSafra(const QByteArray& linha)
{
    if (!linha.startsWith('1') || linha.size() < 379)
        return nullptr;
    if (linha.mid(303, 44).trimmed().size() > 0)
        return &kSafra[1]; // a bar code: boleto
    if (linha.mid(142, 23) == QByteArray(23, '0'))
        return &kSafra[2]; // no payee's account: cheque
    return &kSafra[0];
}

// Unibanco (320-position remittance, return up to 500): a type "2" record comes back with 11 bank
// columns put in at 13-23, so the remittance's fields from 13 on move 11 to the right (the payee's
// bank 33-36 to 44-47, the amount 55-67 to 66-78, the item number 68-82 to 79-93, the name to
// 106-135); column 65 then holds the remittance's purpose (54), which is the return's kind for an
// account payment (0-4, 7, 8). The bank writes the date it paid (DDMMYY) at 253-258 and, beyond
// the remittance's end, the payment date 351-356, the processing code 376-377 ("52": processed)
// and the occurrence codes from 384 (any code rejects). A scheduling is not processed yet: no
// code. Bar-code payments come back as kind 9, with the item number at 231-245 and their
// occurrence codes from 378; taxes as kind 6, with the contributor at 13-42, the guide (1 DARF,
// 2 GPS) at 334, the payment date as YYMMDD at 351-356 and the item number at 357-367.
constexpr Pos kUnibancoInsercao{13, 23};
constexpr Copia kUnibancoConta[] = {
    {{89, 94}, {253, 258}}, // the date paid
    {{89, 94}, {351, 356}}, // payment date
};
constexpr Copia kUnibancoCodigoBarras[] = {
    {{68, 82}, {231, 245}}, // item number
    {{89, 94}, {253, 258}}, // the date paid
};
constexpr Copia kUnibancoTributo[] = {
    {{95, 124}, {13, 42}},    // contributor
    {{237, 237}, {334, 334}}, // guide
    {{93, 94}, {351, 352}},   // payment date, YYMMDD
    {{91, 92}, {353, 354}},
    {{89, 90}, {355, 356}},
    {{248, 258}, {357, 367}}, // item number
};
// A type "1" record (boleto by our-number) comes back in a layout of its own: the item number's
// last ten digits at 273-282, the payment date (DDMMYY) at 378-383 and 399-404, the document
// amount at 405-417, the paid amount at 488-500 and "17" (paid) at 376-377. Its payee is the
// bank's own client, whom the remittance does not name: only the bank (409) is answered, at 215-217.
// The layout has no occurrence codes, so a rejection, like a scheduling, comes back unprocessed.
constexpr Copia kUnibancoBoleto[] = {
    {{59, 68}, {273, 282}},   // item number
    {{84, 89}, {378, 383}},   // payment date
    {{84, 89}, {399, 404}},   // the date paid
    {{90, 102}, {405, 417}},  // document amount
    {{142, 154}, {488, 500}}, // paid amount
};
constexpr Escrita kUnibancoTipo9[] = {{{65, 65}, "9"}};
constexpr Escrita kUnibancoTipo6[] = {{{65, 65}, "6"}};
constexpr Escrita kUnibancoFavorecidoBoleto[] = {{{155, 214}, ""}, {{215, 217}, "409"}};
constexpr Ocorrencias kUnibancoOcorrenciasCodigoBarras{{376, 377}, {"52", "", "52"}, {{378, 379}, "01"}};
constexpr Ocorrencias kUnibancoOcorrenciasBoleto{{376, 377}, {"17", "", ""}};
constexpr Detalhe kUnibanco[] = {
    {.letra = '2', .insercao = kUnibancoInsercao, .copias = kUnibancoConta},
    {.letra = '2',
     .insercao = kUnibancoInsercao,
     .copias = kUnibancoCodigoBarras,
     .escritas = kUnibancoTipo9,
     .ocorrencias = &kUnibancoOcorrenciasCodigoBarras},
    {.letra = '2', .insercao = kUnibancoInsercao, .copias = kUnibancoTributo, .escritas = kUnibancoTipo6},
    {.letra = '1',
     .copias = kUnibancoBoleto,
     .escritas = kUnibancoFavorecidoBoleto,
     .ocorrencias = &kUnibancoOcorrenciasBoleto},
};

const Detalhe* classificaUnibanco(const QByteArray& linha)
{
    if (linha.startsWith('1') && linha.size() >= 154)
        return &kUnibanco[3];
    if (!linha.startsWith('2') || linha.size() < 258)
        return nullptr;
    if (linha.at(236) == '1' || linha.at(236) == '2')
        return &kUnibanco[2]; // the tax's kind at 237
    if (linha.mid(36, 14).trimmed().isEmpty())
        return &kUnibanco[1]; // no payee's agency nor account: a bar code
    return &kUnibanco[0];
}

// One row per bank with a return reader. For FEBRABAN CNAB 240, column 143 of the header reads "2"
// (a return); HSBC takes its mode from column 181 ("0": payment confirmation).
const Banco kBancos[] = {
    CNAB240_BANCO("cnab240", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("brasil", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("bradescocnab240", Escrita{{143, 143}, "2"}),
    CNAB240_DETALHES("itau", kCnab240Itau, Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("real", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("santander", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("hsbc", Escrita{{143, 143}, "2"}, Escrita{{181, 181}, "0"}),
    Banco{.leitor = "bradesco",
          .cabecalho = {Escrita{{68, 68}, "2"}, Escrita{{106, 106}, "2"}},
          .tipoDetalhe = {{1, 1}, "1"},
          .letra = {1, 1},
          .detalhes = kPagfor,
          .ocorrencias = {{279, 288}, {"BW", "BD", "AG"}}},
    // Safra: "00" settles; a rejection carries its further codes at 166-177 (the reader settles a
    // record any of whose five codes is "00").
    Banco{.leitor = "safra",
          .cabecalho = {Escrita{{2, 2}, "2"}},
          .tipoDetalhe = {{1, 1}, "1"},
          .letra = {108, 108},
          .detalhes = kSafra,
          .ocorrencias = {{109, 110}, {"00", "BD", "12"}, {{166, 177}, "003004005006"}},
          .classifica = classificaSafra},
    Banco{.leitor = "unibanco",
          .cabecalho = {Escrita{{2, 2}, "2"}, Escrita{{3, 9}, "RETORNO"}},
          .tipoDetalhe = {{1, 1}, "2"},
          .letra = {1, 1},
          .detalhes = kUnibanco,
          .ocorrencias = {{376, 377}, {"52", "", "52"}, {{384, 385}, "01"}},
          .classifica = classificaUnibanco},
};

const Banco* bancoDe(const QString& leitor)
{
    for (const Banco& b : kBancos)
        if (leitor == QLatin1String(b.leitor))
            return &b;
    return nullptr;
}

QByteArray parte(const QByteArray& linha, Pos p)
{
    return linha.mid(p.primeira - 1, p.ultima - p.primeira + 1);
}

void escreve(QByteArray& linha, Pos p, QByteArray texto)
{
    const int largura = p.ultima - p.primeira + 1;
    texto = texto.leftJustified(largura, ' ', true);
    if (linha.size() < p.ultima)
        linha = linha.leftJustified(p.ultima, ' ');
    linha.replace(p.primeira - 1, largura, texto);
}

/// A number field rewritten to another width: its digits right-aligned, zero-filled.
QByteArray numero(const QByteArray& campo, Pos para)
{
    return campo.trimmed().rightJustified(para.ultima - para.primeira + 1, '0', true);
}

void respondeTributo(QByteArray& linha, const RespostaTributo& r)
{
    const QByteArray codigo = parte(linha, r.codigo);
    for (const Tributo& t : r.tributos) {
        if (codigo != t.codigo)
            continue;
        const QByteArray documento = parte(linha, t.documento);
        const QByteArray pago = parte(linha, t.pago);
        const QByteArray data = parte(linha, t.data);
        escreve(linha, r.documento, numero(documento, r.documento));
        escreve(linha, r.pago, numero(pago, r.pago));
        escreve(linha, r.data, data);
        return;
    }
}

const Detalhe* detalheDe(const Banco& b, const QByteArray& linha)
{
    if (b.classifica)
        return b.classifica(linha);
    if (parte(linha, b.tipoDetalhe.pos) != b.tipoDetalhe.texto)
        return nullptr;
    const QByteArray letra = parte(linha, b.letra);
    for (const Detalhe& d : b.detalhes) {
        if (letra.size() != 1 || letra.at(0) != d.letra)
            continue;
        if (d.complemento.texto && parte(linha, d.complemento.pos) == d.complemento.texto)
            return nullptr;
        return &d;
    }
    return nullptr;
}

} // namespace

Resposta respostaPadrao(int detalhe)
{
    switch (detalhe % 4) {
    case 2:
        return Resposta::Rejeitado;
    case 3:
        return Resposta::Agendado;
    default:
        return Resposta::Pago;
    }
}

bool conhece(const QString& leitor)
{
    return bancoDe(leitor) != nullptr;
}

std::optional<QByteArray> retorno(const QString& leitor, const QByteArray& remessa,
                                  const std::function<Resposta(int)>& escolha)
{
    const Banco* banco = bancoDe(leitor);
    if (!banco)
        return std::nullopt;
    QList<QByteArray> linhas = remessa.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    int detalhes = 0;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QByteArray& linha = linhas[i];
        if (linha.endsWith('\r'))
            linha.chop(1);
        if (i == 0) {
            for (const Escrita& e : banco->cabecalho)
                if (e.texto)
                    escreve(linha, e.pos, e.texto);
            continue;
        }
        const Detalhe* d = detalheDe(*banco, linha);
        if (!d)
            continue;
        const QByteArray original = linha;
        if (d->insercao.primeira > 0)
            linha.insert(d->insercao.primeira - 1, QByteArray(d->insercao.ultima - d->insercao.primeira + 1, ' '));
        for (const Copia& c : d->copias)
            escreve(linha, c.para, parte(original, c.de));
        for (const Escrita& e : d->escritas)
            escreve(linha, e.pos, e.texto);
        if (d->tributo)
            respondeTributo(linha, *d->tributo);
        const Ocorrencias& o = d->ocorrencias ? *d->ocorrencias : banco->ocorrencias;
        const Resposta r = escolha(detalhes++);
        escreve(linha, o.pos, o.codigos[static_cast<size_t>(r)]);
        if (r == Resposta::Rejeitado && o.rejeicao.texto)
            escreve(linha, o.rejeicao.pos, o.rejeicao.texto);
    }
    QByteArray saida;
    for (const QByteArray& l : linhas)
        saida += l + "\r\n";
    return saida;
}

} // namespace BancoSimulado
