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

struct Detalhe
{
    /// The record's kind (segment letter) at the bank's kind column.
    char letra;
    /// A record of this kind with this text here is a complement, not a detail (J-52).
    Escrita complemento = {};
    std::array<Copia, 2> copias = {};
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
    /// Where the occurrence codes go, and the code of each answer.
    Pos ocorrencias;
    std::array<const char*, 3> codigos; // Pago, Agendado, Rejeitado
};

// FEBRABAN CNAB 240: segment A repeats the payment date and amount as the bank's real ones; the
// other segments carry them where the remittance wrote them.
constexpr Detalhe kCnab240[] = {
    {.letra = 'A', .copias = {Copia{{94, 101}, {155, 162}}, Copia{{120, 134}, {163, 177}}}},
    {.letra = 'J', .complemento = {{18, 19}, "52"}},
    {.letra = 'O'},
    {.letra = 'N'},
};

#define CNAB240_BANCO(nome, ...)                                                                                     \
    Banco                                                                                                            \
    {                                                                                                                \
        .leitor = nome, .cabecalho = {__VA_ARGS__}, .tipoDetalhe = {{8, 8}, "3"}, .letra = {14, 14},                 \
        .detalhes = kCnab240, .ocorrencias = {231, 240}, .codigos = {"00", "BD", "AG"}                               \
    }

// One row per bank whose remittance generator writes FEBRABAN CNAB 240. Column 143 of the header
// reads "2" (a return); HSBC takes its mode from column 181 ("0": payment confirmation).
const Banco kBancos[] = {
    CNAB240_BANCO("cnab240", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("brasil", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("bradescocnab240", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("itau", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("real", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("santander", Escrita{{143, 143}, "2"}),
    CNAB240_BANCO("hsbc", Escrita{{143, 143}, "2"}, Escrita{{181, 181}, "0"}),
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

const Detalhe* detalheDe(const Banco& b, const QByteArray& linha)
{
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
        for (const Copia& c : d->copias)
            if (c.de.primeira)
                escreve(linha, c.para, parte(linha, c.de));
        const Resposta r = escolha(detalhes++);
        escreve(linha, banco->ocorrencias, banco->codigos[static_cast<size_t>(r)]);
    }
    QByteArray saida;
    for (const QByteArray& l : linhas)
        saida += l + "\r\n";
    return saida;
}

} // namespace BancoSimulado
