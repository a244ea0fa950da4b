// The road of one remittance to its return: the generic CNAB 240 file of a payment, the return the
// simulated bank writes for it, and the reader matching each record to its item.
#include "hostsim/banco/BancoSimulado.h"
#include "hostsim/windows/ProcessarRetorno.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "returns/ProcessarRetorno.h"
#include "tests/remittance/RemittanceTest.h"
#include "tests/support/RawSql.h"

#include <QFile>
#include <QMap>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// Item columns for a credit to a supplier's account in modality 01. The bank, agency, account and
// digits are fixed, so two credits differ only by their amount.
QVariantMap credito(double valor)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}, {u"FINALIDADE_DOC"_s, 10}, {u"VALOR"_s, valor},
            {u"CODIGO_BANCO_FORNECEDOR"_s, 1}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1234},
            {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"5"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5555"_s},
            {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s}, {u"TIPO_DOCUMENTO"_s, u"05"_s}};
}

// Item columns for a boleto in modality 31. The amount goes into both VALOR and VALOR_DOCUMENTO,
// and the payee is given by the parts of the barcode instead of an agency and account.
QVariantMap boleto(double valor)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"FINALIDADE_DOC"_s, 20}, {u"VALOR"_s, valor},
            {u"VALOR_DOCUMENTO"_s, valor}, {u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"DIGITO_CODIGO_BARRA"_s, u"1"_s},
            {u"FATOR_VENCIMENTO"_s, u"1016"_s}, {u"CAMPO_LIVRE"_s, u"1090000123400000123456000"_s},
            {u"CODIGO_INDICE"_s, 9}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Cedente"_s}};
}
} // namespace

class ReturnEndToEnd : public RemittanceTest
{
};

TEST_F(ReturnEndToEnd, TheSimulatedReturnOfAGenericCnab240RemittanceMatchesEveryItem)
{
    seedAccounts();
    addPayment(1);
    addTitleItem(1, 11, credito(100.0));
    addTitleItem(1, 12, credito(250.5));
    addTitleItem(1, 13, boleto(1000.0));
    addTitleItem(1, 14, credito(75.25));
    addTitleItem(1, 15, boleto(40.0));
    // With no WHERE this puts all five items in state 'E', one the return lookup matches. An item
    // in state 'O' is passed over.
    rowsOf(handle, u"UPDATE \"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\" SET RETORNO = 'E'"_s);
    dialogs->queue(DialogButton::Ok);
    runCnab240(1);
    const QByteArray remessa = writtenFile();
    ASSERT_FALSE(remessa.isEmpty());

    using BancoSimulado::Resposta;
    // Indexed by the position of a detail in the file, not by item number: the second detail is
    // the rejected one, whichever item it carries.
    const Resposta respostas[] = {Resposta::Pago, Resposta::Rejeitado, Resposta::Agendado, Resposta::Pago, Resposta::Pago};
    int pedidas = 0;
    const auto retorno = BancoSimulado::retorno(u"cnab240"_s, remessa, [&](int detalhe) {
        ++pedidas;
        return respostas[detalhe];
    });
    // An assertion that stops the test, because the value is dereferenced below when the file is
    // written.
    ASSERT_TRUE(retorno.has_value());
    EXPECT_EQ(pedidas, 5); // one answer per item: the complements are no details
    const QString caminho = folder.filePath(u"PG.RET"_s);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(*retorno);
    f.close();

    // The first item was applied by the host before this reading.
    rowsOf(handle, u"UPDATE \"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\" SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 14"_s);
    ProcessarRetorno janelaRetorno(&db);
    janelaRetorno.Edit2->setText(caminho);
    TF_Processar_Retorno* variavel = &janelaRetorno;
    ProcessarRetornoCNAB240(&variavel);

    // The answer each item got, by the order of the details in the file.
    QMap<QString, Resposta> resposta;
    // Offsets of mid() count from 0, so mid(7, 1) is column 8, the record type, and mid(13, 1) is
    // column 14, the segment. The item number starts at column 74 in segment A and at column 183
    // in segment J. A J record with "52" in columns 18 and 19 is a complement and gives no number.
    for (const QByteArray& linha : remessa.split('\n')) {
        if (linha.mid(7, 1) != "3")
            continue;
        const QByteArray segmento = linha.mid(13, 1);
        QByteArray numero;
        if (segmento == "A")
            numero = linha.mid(73, 20).trimmed();
        else if (segmento == "J" && linha.mid(17, 2) != "52")
            numero = linha.mid(182, 20).trimmed();
        // The map's size before the insertion is the index of this item's answer. The cap at 4
        // keeps a surplus detail inside the array, and the count asserted below then reports it.
        // mid(1) drops the letter in front of the number.
        if (!numero.isEmpty())
            resposta.insert(QString::fromLatin1(numero.mid(1)), respostas[std::min<qsizetype>(resposta.size(), 4)]);
    }
    // A repeated number would replace its entry instead of adding one, so this also proves that
    // the five numbers differ.
    ASSERT_EQ(resposta.size(), 5);
    const QMap<QString, double> valores = {{u"11"_s, 100.0}, {u"12"_s, 250.5}, {u"13"_s, 1000.0}, {u"15"_s, 40.0}};

    Query& q = *janelaRetorno.Q_Retorno;
    QStringList numeros;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString numero = q.FieldByName(u"NUMERO_PAGAMENTO"_s).AsString();
        SCOPED_TRACE(numero.toStdString());
        numeros << numero;
        const Resposta r = resposta.value(numero);
        // Title and modality ids are the item number plus 1000 and plus 2000: item 11 has title
        // 1011 and modality 2011.
        EXPECT_EQ(q.FieldByName(u"NUMERO_TITULO"_s).AsString(), QString::number(numero.toInt() + 1000));
        EXPECT_EQ(q.FieldByName(u"ID_TITULO_PAGAR_MODALIDADE"_s).AsInteger(), numero.toInt() + 2000);
        EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_PAGAMENTO"_s).AsFloat(), valores.value(numero));
        // A scheduled payment also reads as OK. Only AGENDAMENTO, checked next, tells it from a
        // paid one.
        EXPECT_EQ(q.FieldByName(u"SITUACAO"_s).AsString(), r == Resposta::Rejeitado ? u"REJEITADO"_s : u"OK"_s);
        EXPECT_EQ(q.FieldByName(u"AGENDAMENTO"_s).AsInteger(), r == Resposta::Agendado ? 1 : 0);
        if (r != Resposta::Rejeitado) {
            EXPECT_EQ(q.FieldByName(u"DATA_PAGAMENTO"_s).AsDateTime().date(), paymentDate);
        }
    }
    // The grid's order is not under test, so the numbers are sorted before they are compared.
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{u"11"_s, u"12"_s, u"13"_s, u"15"_s})); // 14 was already applied
    EXPECT_TRUE(janelaRetorno.b_processa->isEnabled());
}
