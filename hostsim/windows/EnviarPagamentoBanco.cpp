/*
 * Loads the SQL of the window's five datasets in the constructor, then lets posiciona open
 * Q_Pagamento and Q_Parametro on one payment, leaving the file, remittance and batch datasets
 * closed.
 */
#include "hostsim/windows/EnviarPagamentoBanco.h"

#include "hostsim/windows/EnviarPagamentoBancoSql.h"

namespace {
constexpr auto kSqlSituacao = "SELECT SITUACAO FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :P";
}

EnviarPagamentoBanco::EnviarPagamentoBanco(Database* db, QWidget* parent) : TF_Enviar_Pagamento_Banco(db, parent)
{
    using namespace EnviarPagamentoBancoSql;
    Q_Pagamento->SQL.setText(QString::fromUtf8(kPagamento));
    Q_Parametro->SQL.setText(QString::fromUtf8(kParametro));
    Q_Arquivo->SQL.setText(QString::fromUtf8(kArquivo));
    Q_Remessa->SQL.setText(QString::fromUtf8(kRemessa));
    Q_Lote->SQL.setText(QString::fromUtf8(kLote));
    SQL_Arquivo = QString::fromUtf8(kArquivo);
}

bool EnviarPagamentoBanco::posiciona(double sequencialPagamento)
{
    // Q_Pagamento is filtered by status, not by payment, so the payment's own SITUACAO has to be
    // read before that dataset can be opened.
    Query situacao(Q_Pagamento->database());
    situacao.SQL.setText(QString::fromUtf8(kSqlSituacao));
    situacao.ParamByName(QStringLiteral("P")).setAsFloat(sequencialPagamento);
    situacao.Open();
    if (situacao.IsEmpty())
        return false;
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName(QStringLiteral("situacao")).setAsString(situacao.Fields(0).AsString());
    Q_Pagamento->Open();
    // Q_Pagamento may still leave out a payment that has this status. It then stays open on the
    // status, and Q_Parametro is not touched.
    if (!Q_Pagamento->Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), sequencialPagamento))
        return false;
    Q_Parametro->Close();
    Q_Parametro->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setAsFloat(Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat());
    Q_Parametro->Open();
    return true;
}
