// The host's item statement decides the due-date format, the account type and the favoured party's
// fallback by the bank that pays the modality row; rows stored without a paying bank keep being read by
// their favoured bank. The INSS code and the state registration come under the item names the
// generators read.
#include "tests/remittance/RemittanceTest.h"

#include "hostsim/windows/EnviarPagamentoBancoSql.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

class ItemModalidade : public RemittanceTest
{
protected:
    QVariantMap item(int chave)
    {
        Query q(&db);
        q.SQL.setText(QString::fromUtf8(EnviarPagamentoBancoSql::kArquivo) + u" WHERE V.SEQUENCIAL_ITEM_PAGAMENTO = :ITEM"_s);
        q.ParamByName(u"SEQUENCIAL_PAGAMENTO"_s).setValue(1);
        q.ParamByName(u"DATA_PAGAMENTO"_s).setValue(paymentDate);
        q.ParamByName(u"ITEM"_s).setValue(chave);
        q.Open();
        QVariantMap r;
        if (q.IsEmpty())
            return r;
        for (const char* nome : {"DATA_VENCIMENTO", "TIPO_CONTA", "RAZAO_SOCIAL_FAVORECIDO", "CODIGO_PARAMETRO_PAG_INSS",
                                 "INSCRICAO_ESTADUAL_TRIBUTO"})
            r.insert(QString::fromLatin1(nome), q.FieldByName(QString::fromLatin1(nome)).AsString());
        return r;
    }
};

TEST_F(ItemModalidade, ThePayingBankDecidesWhatTheFavouredBankUsedTo)
{
    seedAccounts(399);
    addPayment(1);
    insert("KORVA_RH.PARAMETRO_PAGAMENTO_INSS", {{u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 7}, {u"CODIGO"_s, 2100}});
    struct Caso
    {
        QVariant pagador;
        int favorecido;
        QString tipoConta;
        QString vencimento;
        QString tipoContaItem;
        QString razao;
    } casos[] = {
        {399, 1, u"1"_s, u"10032025"_s, u"1"_s, u"Distribuidora São João Ltda"_s},
        {341, 399, u"1"_s, u"20250310"_s, u"1"_s, u"Distribuidora São João Ltda"_s},
        {33, 237, u"CC"_s, u"20250310"_s, u"CC"_s, QString()},
        {237, 341, u"CC"_s, u"20250310"_s, u"1"_s, QString()},
        // A row stored before the paying bank was recorded: read by its favoured bank as before.
        {QVariant(), 399, u"PP"_s, u"10032025"_s, u"2"_s, u"Distribuidora São João Ltda"_s},
    };
    int chave = 1;
    for (const Caso& c : casos) {
        addTitleItem(1, chave,
                     {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}, {u"VALOR"_s, 10.0}, {u"CODIGO_BANCO_MODALIDADE"_s, c.pagador},
                      {u"CODIGO_BANCO_FORNECEDOR"_s, c.favorecido}, {u"TIPO_CONTA"_s, c.tipoConta},
                      {u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 7}, {u"INSCRICAO_ESTADUAL"_s, u"254.123.456"_s}});
        SCOPED_TRACE(chave);
        const QVariantMap r = item(chave);
        EXPECT_EQ(r.value(u"DATA_VENCIMENTO"_s).toString(), c.vencimento);
        EXPECT_EQ(r.value(u"TIPO_CONTA"_s).toString(), c.tipoContaItem);
        EXPECT_EQ(r.value(u"RAZAO_SOCIAL_FAVORECIDO"_s).toString(), c.razao);
        EXPECT_EQ(r.value(u"CODIGO_PARAMETRO_PAG_INSS"_s).toString(), u"2100"_s);
        EXPECT_EQ(r.value(u"INSCRICAO_ESTADUAL_TRIBUTO"_s).toString(), u"254.123.456"_s);
        ++chave;
    }
}

} // namespace
