/*
 * Writes a bank's remittance file from the titles, reads its return file back into them and
 * describes the result as a plain-text report. Both directions first find the bank's code, in the
 * first title or in the return's header line, then look up that bank's rule and leave the records
 * to its writer or reader. Both also leave TipoMovimento telling the direction, which the report
 * prints. The report is built from the object's current fields, so it can follow either operation.
 */
#include "collection/TkqCobranca.h"

#include "boleto/BankRuleCalls.h"
#include "boleto/BankRuleRegistry.h"
#include "boleto/PreenchimentoBoleto.h"
#include "boleto/kqCobranca.h"
#include "collection/ArquivosCobranca.h"
#include "collection/TextosOcorrencia.h"
#include "platform/core/Errors.h"
#include "platform/core/OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Turns a missing rule into an error that names the bank, so callers can use the reference without
// a null check.
const BankRule& classeDoBanco(const QString& codigo)
{
    const BankRule* rule = findBankRuleForCode(codigo);
    if (!rule)
        throw KorvaError(
            QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível")
                .arg(codigo));
    return *rule;
}

// The rule's own writer wins over the one registered in ArquivosCobranca. Null means that the bank
// has neither, which GerarRemessa reports as an error.
BankRule::Remessa geradorDoBanco(const BankRule& rule)
{
    if (rule.GerarRemessa)
        return rule.GerarRemessa;
    const ArquivosCobranca* a = ArquivosDoBanco(rule.codigo);
    return a ? a->GerarRemessa : nullptr;
}

// Looks only in ArquivosCobranca. A reader held by the rule itself is called with other arguments,
// so LerRetorno tries that one first.
ArquivosCobranca::Retorno leitorDesta(const BankRule& rule)
{
    const ArquivosCobranca* a = ArquivosDoBanco(rule.codigo);
    return a ? a->LerRetorno : nullptr;
}

} // namespace

TkqCobranca::TkqCobranca(QObject* AOwner) : QObject(AOwner) {}

bool TkqCobranca::GerarRemessa()
{
    if (Titulos.isEmpty())
        throw KorvaError(
            QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    QStringList remessa;
    // A new object starts as tmRetorno, so anything but the two remittance kinds becomes tmRemessa
    // here; a test remittance stays one. The change remains even when a later step throws.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    // The first title decides the bank for the whole file. Titles of different banks are not
    // compared here; GeraRemessaCnab400 does that for the writers that use it.
    const QString codigo = CodigoClasseBanco(Titulos[0].Cedente.ContaBancaria().Banco.Codigo());
    const BankRule& rule = classeDoBanco(codigo);
    const BankRule::Remessa gerar = geradorDoBanco(rule);
    if (!gerar)
        throw KorvaError(
            QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(codigo));
    // Every title before the first record: no file goes out with an our-number cut short.
    for (int i = 0; i < Titulos.Count(); ++i)
        Titulos[i].ConfereLarguraNossoNumero();
    if (!gerar(rule, this, remessa))
        return false;

    QString texto;
    // The last line gets its CR LF too. Latin-1 then encodes each of its characters in one byte,
    // so a 400-character record stays 400 bytes wide plus 2 for the line end; UTF-8 would widen
    // accented letters and shift the columns.
    for (const QString& l : remessa)
        texto += l + QStringLiteral("\r\n");
    QStringEncoder encode(QStringConverter::Latin1);
    const QByteArray bytes = encode(texto);
    OutputFile arquivo(NomeArquivo);
    if (!arquivo.writeAll(bytes))
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(NomeArquivo, arquivo.errorString()));
    return true;
}

bool TkqCobranca::LerRetorno()
{
    // Cleared before the file is opened, so a failed read leaves an empty list and not the titles
    // of an earlier file.
    Titulos.Clear();
    auto arquivo = std::make_shared<QFile>(NomeArquivo);
    if (!QFileInfo::exists(NomeArquivo) || !arquivo->open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    // The files are in the ANSI code page; Latin-1 covers every character the layouts write. The
    // lines are read from the file as the bank's reader asks for them, the file never held whole.
    const LinhasRetorno linhas = LinhasRetorno::doArquivo(std::move(arquivo));
    // A header and a trailer alone have no title between them. LayoutArquivo and TipoMovimento
    // keep their former values in this case.
    if (linhas.size() <= 2)
        return false;

    const QString primeira = linhas.first();
    QString codigo;
    // The length of the first line alone chooses the layout, and LayoutArquivo is set before the
    // content is checked, so it keeps the new value when the check throws. Indexes count from 0:
    // at(142) is position 143 of the record.
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira.at(142) != u'2')
            throw KorvaError(NomeArquivo
                             + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigo = primeira.left(3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!primeira.startsWith(u"02RETORNO01COBRANCA"))
            throw KorvaError(NomeArquivo
                             + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        // Positions 77 to 79, the same three characters LeRetornoCnab400 compares with the rule's
        // code.
        codigo = primeira.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw KorvaError(NomeArquivo
                         + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;

    const BankRule& rule = classeDoBanco(codigo);
    // The rule's own reader goes first and gets linhas.lista(); the registered reader gets linhas
    // itself, which reads from the file as lines are asked for.
    if (rule.LerRetorno) {
        rule.LerRetorno(rule, this, linhas.lista());
        return true;
    }
    const ArquivosCobranca::Retorno ler = leitorDesta(rule);
    if (!ler)
        throw KorvaError(
            QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigo));
    ler(rule, this, linhas);
    return true;
}

namespace {

QString valor(const Currency& v)
{
    return FormataValorBoleto(v);
}

QString data(const QDateTime& d)
{
    return FormataDataBoleto(d);
}

// Midnight counts as "no time given": a file date at 00:00:00 prints as the date alone, one at
// 14:30:00 with " 14:30:00" after it.
QString dataHora(const QDateTime& d)
{
    if (d.isValid() && d.time() != QTime(0, 0))
        return FormataDataBoleto(d) + u' ' + d.time().toString(u"hh:mm:ss");
    return FormataDataBoleto(d);
}

void blocoPessoa(const TkqPessoa& p, QStringList& out)
{
    // There is no default: a registration kind outside these three prints no name line, while the
    // address and bank lines below still follow. The first two kinds put the number through a
    // mask; tiOutro prints it as stored.
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        out << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ")
                   + AplicaMascara(u"!###\\.###\\.###\\.###\\-##;0; ", p.NumeroCPFCGC);
        break;
    case tiPessoaJuridica:
        out << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ")
                   + AplicaMascara(u"!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC);
        break;
    case tiOutro:
        out << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC;
        break;
    }
    const TkqEndereco& e = p.Endereco();
    // The fields are joined only to see whether one of them has text. One is enough for the whole
    // line, and the separators of the empty ones are still printed.
    const QString tudo = e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.text() + e.CEP.text();
    if (!tudo.trimmed().isEmpty())
        out << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento
                   + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ")
                   + e.Estado.text() + QStringLiteral(" - ") + AplicaMascara(u"#####\\-##;0; ", e.CEP.text());
    const TkqContaBancaria& c = p.ContaBancaria();
    if (!c.Banco.Codigo().trimmed().isEmpty())
        out << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito()
                   + QStringLiteral(" - ") + c.Banco.Nome() + QStringLiteral(" / ") + c.CodigoAgencia.text().trimmed()
                   + QStringLiteral(" / ") + c.NumeroConta.text().trimmed() + u'-' + c.DigitoConta.text().trimmed();
}

// Appends the lines of one title. The three lambdas leave out what was not given: blank texts,
// invalid dates and amounts that are not above zero, so a negative amount is not shown either. The
// document amount is written without that test and appears even at zero.
void blocoTitulo(const TkqTitulo& t, QStringList& out)
{
    const auto texto = [&](const char* rotulo, const QString& v) {
        if (!v.trimmed().isEmpty())
            out << QString::fromUtf8(rotulo) + v;
    };
    const auto dataSe = [&](const char* rotulo, const QDateTime& d) {
        if (d.isValid())
            out << QString::fromUtf8(rotulo) + data(d);
    };
    const auto valorSe = [&](const char* rotulo, const Currency& v) {
        if (v > Currency())
            out << QString::fromUtf8(rotulo) + valor(v);
    };

    out << QString() << TextoOcorrencia(t.TipoOcorrencia);
    texto("Motivo rejeição  : ", t.MotivoRejeicaoComando);
    texto("Seu número       : ", t.SeuNumero);
    if (!t.NossoNumero.text().trimmed().isEmpty()) {
        QString nosso = t.NossoNumero;
        // The check digit is computed at this point, not read from a stored field, and only when
        // the account asks for it with the value 1.
        if (t.Cedente.ContaBancaria().ImprimirDigitoBoleto == 1)
            nosso += u'-' + t.CalcularDigitoNossoNumero();
        out << QStringLiteral("Nosso número     : ") + nosso;
    }
    texto("Carteira         : ", t.Carteira);
    texto("Número documento : ", t.NumeroDocumento);
    dataSe("Data documento   : ", t.DataDocumento);
    dataSe("Data vencimento  : ", t.DataVencimento);
    dataSe("Data ocorrência  : ", t.DataOcorrencia);
    dataSe("Data crédito     : ", t.DataCredito);
    out << QStringLiteral("Valor documento  : ") + valor(t.ValorDocumento);
    valorSe("Despesa cobrança : ", t.ValorDespesaCobranca);
    dataSe("Abatimento até   : ", t.DataAbatimento);
    valorSe("Valor abatimento : ", t.ValorAbatimento);
    // The same amount has two meanings: with a date it is labelled as a discount per day up to
    // that date, without one as a single discount. Interest below follows the same pattern.
    if (t.ValorDesconto > Currency()) {
        if (t.DataDesconto.isValid()) {
            dataSe("Desconto até     : ", t.DataDesconto);
            valorSe("Vr. desconto/dia : ", t.ValorDesconto);
        } else {
            valorSe("Valor desconto   : ", t.ValorDesconto);
        }
    }
    if (t.ValorMoraJuros > Currency()) {
        if (t.DataMoraJuros.isValid()) {
            dataSe("Juros a partir de: ", t.DataMoraJuros);
            valorSe("Valor juros/dia  : ", t.ValorMoraJuros);
        } else {
            valorSe("Valor mora/juros : ", t.ValorMoraJuros);
        }
    }
    valorSe("Outros acréscimos: ", t.ValorOutrosCreditos);
    valorSe("Valor IOF        : ", t.ValorIOF);
    // The net credit is computed here and shown only with a credit date. A document of 1000.00
    // with a fee of 3.50, a discount of 10.00 and interest of 5.00 gives 991.50.
    // ValorOutrasDespesas is deducted although it has no line of its own, and ValorIOF has a line
    // but does not enter the sum.
    if (t.DataCredito.isValid())
        out << QStringLiteral("Valor do crédito : ")
                   + valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                           + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
    dataSe("Protestar em     : ", t.DataProtesto);
    dataSe("Baixar em        : ", t.DataBaixa);

    out << QStringLiteral("CEDENTE");
    blocoPessoa(t.Cedente, out);
    if (!(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente).trimmed().isEmpty())
        out << QStringLiteral(" Código cedente  : ") + t.Cedente.CodigoCedente.text().trimmed() + u'-'
                   + t.Cedente.DigitoCodigoCedente.text().trimmed();
    out << QStringLiteral("SACADO");
    blocoPessoa(t.Sacado, out);
    // Joined and trimmed first, so a list of blank instructions prints no heading.
    if (!t.Instrucoes.join(QStringLiteral("\r\n")).trimmed().isEmpty())
        out << QStringLiteral("<INSTRUÇÕES>     :") << t.Instrucoes;
    out << QString() << QString(80, u'-');
}

} // namespace

QStringList TkqCobranca::GerarRelatorio() const
{
    // Both arrays are indexed by the enum values, so their order must follow TLayoutArquivo and
    // TTipoMovimento. A new enumerator needs its text at its own index, or the lookup reads the
    // wrong entry or runs past the end.
    static constexpr QStringView kLayouts[] = {u"CNAB240", u"CNAB400", u"Outro"};
    static constexpr QStringView kMovimentos[] = {u"Remessa", u"Retorno", u"Remessa - Teste", u"Retorno - Teste",
                                                  u"Outro"};
    QStringList out;
    out << QString(80, u'=') << QString() << QStringLiteral("Nome do arquivo  : ") + NomeArquivo
        << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo)
        << QStringLiteral("Data do arquivo  : ") + dataHora(DataArquivo)
        << QStringLiteral("Layout do arquivo: ") + kLayouts[LayoutArquivo].toString()
        << QStringLiteral("Tipo de movimento: ") + kMovimentos[TipoMovimento].toString() << QString()
        << QString(80, u'=');
    for (int i = 0; i < Titulos.Count(); ++i)
        blocoTitulo(Titulos[i], out);
    return out;
}
