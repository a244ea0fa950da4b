// Whole files of the banks' own layouts compared record by record, field by field, with reviewed
// golden files.
#include "remittance/CitibankLayout.h"
#include "remittance/GeraPagamentoEletronicoBradesco.h"
#include "remittance/GeraPagamentoEletronicoCitiBank.h"
#include "remittance/GeraPagamentoEletronicoSafra.h"
#include "remittance/GeraPagamentoEletronicoUnibanco.h"
#include "remittance/PagforLayout.h"
#include "remittance/SafraLayout.h"
#include "remittance/UnibancoLayout.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/remittance/LeiautesPropriosTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds an item paid into an account, with a name and a document that still carry accents and
// punctuation. The changes go in last and replace defaults of the same key, so a test can add a
// field or swap one.
QVariantMap conta(const QString& modalidade, int banco, const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, modalidade}, {u"DESCRICAO_MODALIDADE"_s, u"Crédito"_s},
                     {u"FINALIDADE_DOC"_s, 1}, {u"VALOR"_s, 321.45}, {u"CODIGO_BANCO_FORNECEDOR"_s, banco},
                     {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1}, {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"9"_s},
                     {u"CONTA_CORRENTE_FORNECEDOR"_s, u"12345"_s}, {u"DIGITO_CONTA_FORNECEDOR"_s, u"7"_s},
                     {u"CODIGO_COMPENSACAO"_s, u"5"_s}, {u"TIPO_DOCUMENTO"_s, u"01"_s}, {u"TIPO_CONTA"_s, u"CC"_s},
                     {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Favorecido Ação Ltda"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s},
                     {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s}};
    m.insert(changes);
    return m;
}

// The banco argument reaches only the supplier's bank code; the ready bar code stays the same for
// every caller. Its parts repeat the separate fields: digit 7, factor 1016, 0000098000 for the
// 980.00 and then CAMPO_LIVRE. Change them together.
QVariantMap boleto(const QString& modalidade, int banco)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, modalidade}, {u"FINALIDADE_DOC"_s, 30}, {u"VALOR"_s, 980.0},
            {u"VALOR_DOCUMENTO"_s, 980.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, banco},
            {u"CODIGO_AGENCIA_FORNECEDOR"_s, 2345}, {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"6"_s},
            {u"CONTA_CORRENTE_FORNECEDOR"_s, u"88990"_s}, {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s},
            {u"CODIGO_COMPENSACAO"_s, u"5"_s}, {u"DIGITO_CODIGO_BARRA"_s, u"7"_s}, {u"FATOR_VENCIMENTO"_s, u"1016"_s},
            {u"CAMPO_LIVRE"_s, u"2345090001234567800123450"_s}, {u"CARTEIRA"_s, u"09"_s},
            {u"NOSSO_NUMERO"_s, u"00012345678"_s}, {u"CODIGO_INDICE"_s, 1}, {u"CODIGO_RASTREAMENTO"_s, u"RAST01"_s},
            {u"CODIGO_BARRA_BOLETO"_s, u"23797101600000980002345090001234567800123450"_s}};
}

// A title three days late with expenses and a fine, and one with a rebate and a discount.
const QVariantMap kAtrasado = {{u"DESPESAS"_s, 2.5}, {u"MULTA"_s, 4.0}, {u"DATA_VENCIMENTO_ORIGINAL"_s, QDate(2025, 3, 7)},
                               {u"DATA_VENCIMENTO"_s, QDate(2025, 3, 7)}};
// The discount date lies two days after the payment, which by the three days of kAtrasado is on 10
// March, so the discount still applies.
const QVariantMap kComDesconto = {{u"ABATIMENTO"_s, 1.5}, {u"DESCONTO"_s, 3.0}, {u"DATA_DESCONTO"_s, QDate(2025, 3, 12)}};

class LeiautesPropriosGolden : public LeiautesPropriosTest
{
protected:
    // Generates payment 1 and compares the file with its golden copy twice: by field, so that a
    // failure names what differs, and then as a whole. The caller must have added payment 1, and
    // specOf is called once per line, in file order, which the Unibanco test relies on.
    void expectGolden(const QString& name, Gerador gerador, const std::function<const RecordSpec*(const QByteArray&)>& specOf)
    {
        dialogs->queue(DialogButton::Ok); // "Arquivo ... gerado !"
        run(gerador, 1);
        EXPECT_EQ(situacao(1), u"E"_s);
        const QByteArray file = writtenFile();
        // Comes before goldenFile is read, so whatever it writes is what the comparison below
        // sees.
        maybeWriteGolden(name, file);
        const QList<QByteArray> got = recordLines(file);
        const QList<QByteArray> golden = recordLines(goldenFile(name));
        // Has to stop the helper on a mismatch, because the loop uses one index for both lists.
        ASSERT_EQ(got.size(), golden.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // The table is chosen by the golden line, not the generated one, so a record of the
            // wrong kind shows up as field differences instead of being read with another table.
            const RecordSpec* spec = specOf(golden[i]);
            ASSERT_NE(spec, nullptr);
            EXPECT_EQ(fieldDifferences(*spec, golden[i], got[i]).toStdString(), "");
        }
        // Also covers what the split into records leaves out, such as the line ends.
        EXPECT_EQ(file, goldenFile(name));
    }
};

TEST_F(LeiautesPropriosGolden, BradescoPagfor)
{
    seedBank(237, u"CNAB 500"_s);
    addPayment(1);
    // A copy, since kAtrasado is shared by the tests and const. The title number gets a hyphen and
    // a slash.
    QVariantMap numerado = kAtrasado;
    numerado.insert(u"NUMERO_TITULO"_s, u"12-34/5"_s);
    addTitleItem(1, 1, conta(u"01"_s, 237), numerado);
    addTitleItem(1, 2, conta(u"03"_s, 341, {{u"CAMPO_LIVRE"_s, u"c"_s}}), kComDesconto);
    addTitleItem(1, 3, boleto(u"31"_s, 237));
    addTitleItem(1, 4, boleto(u"30"_s, 341));
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, u"05"_s}});
    // The first character tells the record kind, and one detail table serves titles, boletos and
    // the transfer alike. Any other character gives nullptr, which fails the comparison.
    expectGolden(u"pagfor.rem"_s, &GeraPagamentoEletronicoBradesco, [](const QByteArray& line) -> const RecordSpec* {
        switch (line.at(0)) {
        case '0': return &Pagfor::kHeader;
        case '1': return &Pagfor::kDetalhe;
        case '9': return &Pagfor::kTrailer;
        }
        return nullptr;
    });
}

TEST_F(LeiautesPropriosGolden, Safra)
{
    seedBank(422, u"CNAB 400"_s);
    addPayment(1);
    addTitleItem(1, 1, conta(u"DOC"_s, 341, {{u"INDICATIVO_FORMA_PAGAMENTO"_s, u"3"_s}}), kAtrasado);
    addTitleItem(1, 2, conta(u"CHQ"_s, 341), kComDesconto);
    addTitleItem(1, 3, boleto(u"COB"_s, 237), kAtrasado);
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, u"TED"_s}});
    expectGolden(u"safra.rem"_s, &GeraPagamentoEletronicoSafra, [](const QByteArray& line) -> const RecordSpec* {
        if (line.startsWith('0'))
            return &Safra::kHeader;
        if (line.startsWith('9'))
            return &Safra::kTrailer;
        // Details share no distinct first character, so the payment type in columns 140 to 142
        // picks the table. Header and trailer are ruled out first, as those columns are read only
        // for details.
        switch (Safra::tipoPagamento(QString::fromLatin1(line.mid(139, 3)).trimmed())) {
        case Safra::Tipo::Transferencia: return &Safra::kDetalheTransferencia;
        case Safra::Tipo::Cheque: return &Safra::kDetalheCheque;
        case Safra::Tipo::Boleto: return &Safra::kDetalheBoleto;
        }
        return nullptr;
    });
}

TEST_F(LeiautesPropriosGolden, UnibancoEveryModality)
{
    seedBank(409, u"CNAB 320"_s);
    insert("KORVA_FIN.AGENCIA", {{u"CODIGO_BANCO"_s, 409}, {u"CODIGO_AGENCIA"_s, 1}, {u"DIGITO_AGENCIA"_s, u"9"_s}});
    addPayment(1);
    const QVariantMap tributo = {{u"FINALIDADE_DOC"_s, 1}, {u"VALOR"_s, 150.0}, {u"CODIGO_COMPENSACAO"_s, u"5"_s},
                                 {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"NOME_CONTRIBUINTE"_s, u"Frigorífico"_s},
                                 {u"CODIGO_RECEITA_TRIBUTO"_s, u"6106"_s}, {u"EXERCICIO"_s, u"31032025"_s},
                                 {u"TIPO_DOCUMENTO"_s, u"1"_s}, {u"TIPO_CONTRIBUINTE"_s, u"1"_s},
                                 {u"NUMERO_REFERENCIA_TRIBUTO"_s, u"123"_s}, {u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 90000.0}};
    const char* const modalidades[] = {"01", "02", "03", "04", "05", "06", "07"};
    int item = 1;
    for (const char* m : modalidades) {
        const QString modalidade = QString::fromLatin1(m);
        // Comparing text works because the codes are two digits with a leading zero: 01 to 04
        // become account credits, 05 to 07 taxes. The tax row has no modality of its own, so it is
        // inserted afterwards for both.
        QVariantMap row = modalidade >= u"05"_s ? tributo : conta(modalidade, 409);
        row.insert(u"MODALIDADE_PAGAMENTO"_s, modalidade);
        addTitleItem(1, item++, row, {{u"NUMERO_TITULO_BANCO"_s, u"OC-9"_s}});
    }
    addTitleItem(1, item++, boleto(u"30"_s, 409), kAtrasado);
    addTitleItem(1, item++, boleto(u"31"_s, 341), kComDesconto);
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}});
    // The expected order of the file: header, modalities 01 to 07, the two boletos, the transfer
    // as a second 01 and the trailer, 12 in all. Adding an item means extending this list and the
    // 12 in the lambda.
    const RecordSpec* const ordem[] = {&Unibanco::kHeader,    &Unibanco::kDetalhe01, &Unibanco::kDetalhe02,
                                       &Unibanco::kDetalhe03, &Unibanco::kDetalhe04, &Unibanco::kDetalhe05,
                                       &Unibanco::kDetalhe06, &Unibanco::kDetalhe07, &Unibanco::kDetalhe30,
                                       &Unibanco::kDetalhe31, &Unibanco::kDetalhe01, &Unibanco::kTrailer};
    int next = 0;
    // Ignores the line and hands out the tables in turn. The counter is captured by reference and
    // so keeps its place between calls; a thirteenth line would get nullptr and fail.
    expectGolden(u"unibanco.rem"_s, &GeraPagamentoEletronicoUnibanco,
                 [&](const QByteArray&) -> const RecordSpec* { return next < 12 ? ordem[next++] : nullptr; });
}

TEST_F(LeiautesPropriosGolden, Citibank)
{
    seedBank(745, u"CNAB 600"_s);
    addPayment(1);
    addTitleItem(1, 1, conta(u"01"_s, 745), kAtrasado);
    addTitleItem(1, 2, conta(u"03"_s, 341), kComDesconto);
    addTitleItem(1, 3, conta(u"073"_s, 745, {{u"CODIGO_FILIAL"_s, u"21"_s}}));
    addTransfer(1, 301);
    expectGolden(u"citibank.rem"_s, &GeraPagamentoEletronicoCitiBank, [](const QByteArray& line) -> const RecordSpec* {
        // There is no header table, and whatever does not start with TRL is read as a payment, so
        // an unexpected record appears as field differences.
        return line.startsWith("TRL") ? &Citibank::kTrl : &Citibank::kPay;
    });
}

} // namespace
