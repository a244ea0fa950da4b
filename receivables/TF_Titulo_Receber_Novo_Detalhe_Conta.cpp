// The bank-account check of a receivable title before it is posted: the account must belong to the
// title's bank (and, when accounts are limited, to its local company); an account of a bank that
// collects through a correspondent moves the title to the correspondent's account.
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "receivables/ControlesTituloReceber.h"

using ControlesTituloReceber::s;

namespace {

// The account of the title's bank by its key, with its bank's correspondent flag and the
// correspondent account it names.
constexpr auto kSqlConta = R"(SELECT /*PRG #4049*/ C.NOME_CONTA NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA,
       C.CODIGO_BANCO, B.BANCO_CORRESPONDENTE CORRESPONDENTE, C.SEQ_CONTA_CORRESPONDENTE,
       CC.NUMERO_CONTA NRO_CORRESPONDENTE, CC.CODIGO_BANCO BANCO_CORRESPONDENTE, C.CODIGO_EMPRESA
  FROM KORVA_FIN.CONTA_CORRENTE C
  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE
 WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE
   AND C.CODIGO_BANCO = :CODIGO_BANCO)";

// Two keys or codes are the same: both empty, or the same number.
bool mesmo(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toDouble() == b.toDouble();
}

} // namespace

void TF_Titulo_Receber_Novo_Detalhe::recusaConta(const QString& mensagem)
{
    PesquisarConta = true;
    MessageDlg(mensagem, DialogKind::Error, {DialogButton::Ok});
    if (!editando())
        MainTable->Edit();
    escreve("SEQUENCIAL_CONTA_CORRENTE", QVariant());
    escreve("NOME_CONTA_CORRENTE", QVariant());
    DBEdit17->setFocus();
    Abort();
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente()
{
    new_banco = campo("CODIGO_BANCO");
    new_conta = campo("SEQUENCIAL_CONTA_CORRENTE");
    if (campo("DATA_BAIXA").isNull()) {
        const bool mudou = !mesmo(old_conta, new_conta) || !mesmo(old_banco, new_banco);
        if (!campo("NUMERO_CONTA").isNull() && mudou) {
            Query c(&DataBase());
            c.SQL.setText(s(kSqlConta));
            c.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(new_conta);
            c.ParamByName(QStringLiteral("CODIGO_BANCO")).setValue(new_banco);
            c.Open();
            const auto f = [&c](const char* nome) { return c.FieldByName(QLatin1String(nome)).Value(); };
            if (c.IsEmpty())
                recusaConta(s("Conta corrente inválida ou não pertence ao banco informado!"));
            if (nUtilizaEmpresaLocal == 1 && !mesmo(campo("CODIGO_EMPRESA_LOCAL"), f("CODIGO_EMPRESA")))
                recusaConta(s("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"));
            if (!editando())
                MainTable->Edit();
            escreve("NOME_CONTA_CORRENTE", f("NOME"));
            const bool correspondente = c.FieldByName(QStringLiteral("CORRESPONDENTE")).AsFloat() == 1
                                        && c.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).AsFloat() != 0;
            if (!correspondente) {
                escreve("SEQUENCIAL_CONTA_CORRENTE", f("SEQUENCIAL_CONTA_CORRENTE"));
                escreve("SEQ_CONTA_CORRESPONDENTE", QVariant());
                escreve("BANCO_CORRESPONDENTE", QVariant());
            } else {
                // The title is collected by the correspondent; the account chosen is kept as its
                // correspondent account. Names are read by key: account numbers repeat across banks.
                const QString contas = QStringLiteral("KORVA_FIN.CONTA_CORRENTE");
                const QString chave = QStringLiteral("SEQUENCIAL_CONTA_CORRENTE");
                escreve("SEQUENCIAL_CONTA_CORRENTE", f("SEQ_CONTA_CORRESPONDENTE"));
                escreve("CODIGO_BANCO", f("BANCO_CORRESPONDENTE"));
                escreve("NOME_BANCO", BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                                 QStringLiteral("CODIGO_BANCO"), {}, f("BANCO_CORRESPONDENTE")));
                escreve("NUMERO_CONTA", f("NRO_CORRESPONDENTE"));
                escreve("NOME_CONTA_CORRENTE",
                        BuscaValor(contas, QStringLiteral("NOME_CONTA"), chave, {}, f("SEQ_CONTA_CORRESPONDENTE")));
                escreve("NOME_BANCO_CORRESPONDENTE", BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                                                QStringLiteral("CODIGO_BANCO"), {}, f("CODIGO_BANCO")));
                escreve("NOME_CONTA_CORRES", f("NOME"));
                escreve("SEQ_CONTA_CORRESPONDENTE", f("SEQUENCIAL_CONTA_CORRENTE"));
                escreve("BANCO_CORRESPONDENTE", f("CODIGO_BANCO"));
                escreve("NUMERO_CONTA_CORRES", f("NUMERO_CONTA"));
            }
        } else if (!mesmo(old_conta, new_conta) && !campo("BANCO_CORRESPONDENTE").isNull()) {
            // The key changed without a number (a correspondent title's account picked elsewhere): an
            // account in use asks for its number; a closed one is emptied below.
            const QVariant ativa = BuscaValor(QStringLiteral("KORVA_FIN.CONTA_CORRENTE"), QStringLiteral("ATIVA"),
                                              QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), {}, new_conta);
            if (ativa.toString() == QLatin1String("S")) {
                PesquisarConta = true;
                if (!editando())
                    MainTable->Edit();
                escreve("SEQUENCIAL_CONTA_CORRENTE", QVariant());
                MessageDlg(s("Número da conta inválido! Verifique!"), DialogKind::Warning, {DialogButton::Ok});
                DBEdit17->setFocus();
                Abort();
            }
        }
        if (campo("NUMERO_CONTA").isNull()) {
            if (!editando())
                MainTable->Edit();
            for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                                  "NUMERO_CONTA_CORRES"})
                escreve(c, QVariant());
        }
    }
    old_banco = campo("CODIGO_BANCO");
    old_conta = campo("SEQUENCIAL_CONTA_CORRENTE");
}
