/*
 * Reads a line-based text template and fills a report with one detail band of labels, fields,
 * lines and boxes. Each line is split into words by palavras and wrapped in an Instrucao, which
 * checks that arguments exist and are numbers. The first word picks the statement, and a font
 * statement holds for the lines after it. Any mistake ends in invalido, which throws with the line
 * number.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/core/Errors.h"
#include "platform/db/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportShape.h"

#include <QStringList>

namespace {

[[noreturn]] void invalido(int linha, const QString& motivo)
{
    throw KorvaError(QStringLiteral("Modelo de relatório inválido, linha %1: %2").arg(linha).arg(motivo));
}

/// The words of a statement; quoted texts keep their blanks.
QStringList palavras(const QString& linha, int numero)
{
    QStringList out;
    int i = 0;
    const int n = int(linha.size());
    while (i < n) {
        if (linha[i].isSpace()) {
            ++i;
            continue;
        }
        QString palavra;
        // Quotes matter only at the start of a word; inside an unquoted word they are ordinary
        // characters. An empty pair still yields a word, so the positions after it hold.
        if (linha[i] == u'"') {
            ++i;
            bool fechou = false;
            while (i < n) {
                if (linha[i] == u'"') {
                    // A doubled quote stands for one: "a ""b""" is read as a "b".
                    if (i + 1 < n && linha[i + 1] == u'"') {
                        palavra += u'"';
                        i += 2;
                        continue;
                    }
                    // The closing quote ends the word even when no blank follows.
                    ++i;
                    fechou = true;
                    break;
                }
                palavra += linha[i++];
            }
            if (!fechou)
                invalido(numero, QStringLiteral("aspas sem fechamento"));
        } else {
            while (i < n && !linha[i].isSpace())
                palavra += linha[i++];
        }
        out << palavra;
    }
    return out;
}

// One statement split into words: word 0 is the command and the arguments start at 1. The list
// must not be empty, which the loader ensures by skipping blank lines.
class Instrucao
{
public:
    Instrucao(QStringList palavras, int linha) : m_p(std::move(palavras)), m_linha(linha) {}

    int linha() const { return m_linha; }
    const QString& comando() const { return m_p.first(); }
    double numero(int i) const
    {
        bool ok = false;
        const double v = texto(i).toDouble(&ok);
        if (!ok)
            invalido(m_linha, QStringLiteral("\"%1\" não é um número").arg(texto(i)));
        return v;
    }
    const QString& texto(int i) const
    {
        if (i >= m_p.size())
            invalido(m_linha, QStringLiteral("faltam valores em \"%1\"").arg(comando()));
        return m_p[i];
    }
    /// The words after the fixed ones.
    QStringList opcoes(int inicio) const { return m_p.mid(inicio); }

private:
    QStringList m_p;
    int m_linha;
};

Qt::Alignment alinhamento(const QString& palavra)
{
    if (palavra == QLatin1String("direita"))
        return Qt::AlignRight | Qt::AlignTop;
    if (palavra == QLatin1String("centro"))
        return Qt::AlignHCenter | Qt::AlignTop;
    // Covers "esquerda"; callers check the word with ehAlinhamento first.
    return Qt::AlignLeft | Qt::AlignTop;
}

bool ehAlinhamento(const QString& palavra)
{
    return palavra == QLatin1String("esquerda") || palavra == QLatin1String("direita") || palavra == QLatin1String("centro");
}

// A line of text is as tall as its font with some leading.
double alturaDe(const QFont& f)
{
    // A 9-point font is 3.175 mm, giving a line about 4.4 mm tall.
    return mmFromPoints(f.pointSizeF()) * 1.4;
}

} // namespace

// Items are added as lines are read, so when an error is thrown the report already holds those
// from earlier lines.
void loadReportTemplate(Report& report, const QString& text, DataSet* data)
{
    report.TopMargin = report.BottomMargin = report.LeftMargin = report.RightMargin = 0;
    report.DataSet = data;
    // With the margins at zero, the single band can take the full page height.
    ReportBand* band = report.addBand(BandType::Detail, report.pageSize().height());
    // In force until the first "fonte" line.
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(9);
    const QStringList linhas = text.split(QLatin1Char('\n'));
    for (int n = 0; n < linhas.size(); ++n) {
        const QString bruta = linhas[n].trimmed();
        // Skipped lines still count in n, so the numbers in messages match the template text.
        // Trimming also removes the carriage return of Windows line ends.
        if (bruta.isEmpty() || bruta.startsWith(u'#'))
            continue;
        const Instrucao i(palavras(bruta, n + 1), n + 1);
        const QString& c = i.comando();
        if (c == QLatin1String("fonte")) {
            // A fresh font, so bold or italic from an earlier "fonte" does not carry over.
            fonte = QFont(i.texto(1));
            fonte.setPointSizeF(i.numero(2));
            for (const QString& o : i.opcoes(3)) {
                if (o == QLatin1String("negrito"))
                    fonte.setBold(true);
                else if (o == QLatin1String("italico"))
                    fonte.setItalic(true);
                else
                    invalido(i.linha(), QStringLiteral("opção desconhecida \"%1\"").arg(o));
            }
        } else if (c == QLatin1String("texto")) {
            // Arguments are left, top, width and text; the height follows from the current font.
            ReportLabel* l = band->addLabel(i.numero(1), i.numero(2), i.numero(3), alturaDe(fonte), i.texto(4));
            l->Font = fonte;
            for (const QString& o : i.opcoes(5)) {
                if (!ehAlinhamento(o))
                    invalido(i.linha(), QStringLiteral("opção desconhecida \"%1\"").arg(o));
                l->Alignment = alinhamento(o);
            }
        } else if (c == QLatin1String("campo")) {
            const QString& campo = i.texto(4);
            // The field name can be checked only against an open dataset; otherwise it is accepted
            // as written.
            if (data && data->Active() && !data->FindField(campo))
                invalido(i.linha(), QStringLiteral("campo inexistente \"%1\"").arg(campo));
            ReportDBText* t = band->addDBText(i.numero(1), i.numero(2), i.numero(3), alturaDe(fonte), data, campo);
            t->Font = fonte;
            const QStringList opcoes = i.opcoes(5);
            for (int k = 0; k < opcoes.size(); ++k) {
                const QString& o = opcoes[k];
                if (ehAlinhamento(o)) {
                    // When several alignments are given, the last one wins.
                    t->Alignment = alinhamento(o);
                } else if (o == QLatin1String("mascara") && k + 1 < opcoes.size()) {
                    // Takes the next word as its value and steps over it. As the last word it has
                    // no value and ends in the unknown-option error.
                    t->Mask = opcoes[++k];
                } else if (o == QLatin1String("quebra") && k + 1 < opcoes.size()) {
                    bool ok = false;
                    // Replaces the one-line height taken from the font, giving wrapped text its
                    // own box height.
                    t->Height = opcoes[++k].toDouble(&ok);
                    if (!ok)
                        invalido(i.linha(), QStringLiteral("\"%1\" não é um número").arg(opcoes[k]));
                    t->WordWrap = true;
                } else {
                    invalido(i.linha(), QStringLiteral("opção desconhecida \"%1\"").arg(o));
                }
            }
        } else if (c == QLatin1String("linha")) {
            const double x = i.numero(1);
            // The template gives a length, addHLine wants both ends: "linha 10 50 180" runs from
            // 10 to 190 at height 50.
            band->addHLine(x, x + i.numero(3), i.numero(2));
        } else if (c == QLatin1String("caixa")) {
            band->addShape(ReportShape::Rectangle, i.numero(1), i.numero(2), i.numero(3), i.numero(4));
        } else {
            invalido(i.linha(), QStringLiteral("instrução desconhecida \"%1\"").arg(c));
        }
    }
}
