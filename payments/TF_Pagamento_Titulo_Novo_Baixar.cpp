// "&Baixar" of the payment window: from the marked titles to the write-off dialog, and the refresh
// of the list afterwards.
#include "payments/BaixaPagamentoSql.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento.h"

#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Centavos.h"
#include "platform/core/Errors.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "framework/TNumEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <map>

namespace {

// Shows the refusal and ends the operation: Abort throws, so control never returns to the caller
// and the checks below need no return of their own. Raised inside baixaComTransacao, it reaches
// the catch in IniciaBaixa, which cancels the provisional transaction.
[[noreturn]] void recusa(const QString& texto, DialogKind tipo)
{
    MessageDlg(texto, tipo, {DialogButton::Ok});
    Abort();
}

// Reads the tick of the row at the cursor. Anything but the exact text "0" counts as marked, so a
// caller must place the cursor on a valid row first.
bool marcado(const Query& lista)
{
    return lista.FieldByName(QStringLiteral("SELECIONADO")).AsString() != QLatin1String("0");
}

} // namespace

// Runs the write-off from start to refresh. IniciaBaixa hands back a dialog ready to show, or null
// when a cancellation write-off has already done its work; both cases go on to the refresh. A
// refusal leaves by exception, so nothing after the first call runs then.
void TF_Pagamento_Titulo_Novo::SpeedButton3Click()
{
    std::unique_ptr<TF_Pagamento_Titulo_Novo_Baixa> dialogo = IniciaBaixa();
    if (dialogo)
        dialogo->ShowModal();
    // The dialog was built on this window, so it is destroyed before the lines query is closed and
    // its text replaced.
    dialogo.reset();
    Q_Pagamento_Titulo->Close();
    // Drops the IN list of titles that baixaComTransacao appended, so the next use of the query
    // starts from the base text.
    Q_Pagamento_Titulo->SQL.setText(sql_anterior);
    // 16.
    Reativa_Sql();
}

// Checks type, currency and parameters, then creates the provisional transaction and leaves the
// titles to baixaComTransacao. The order matters: a refusal in steps 1 to 5 has nothing to undo on
// the server, while after step 7 the transaction is committed and must be cancelled explicitly.
std::unique_ptr<TF_Pagamento_Titulo_Novo_Baixa> TF_Pagamento_Titulo_Novo::IniciaBaixa()
{
    Query& lista = *Q_Titulo_Aberto;
    // A closed or empty list is not refused here; the steps that need a row test this flag, and
    // the refusal comes later in baixaComTransacao.
    const bool temLista = lista.Active() && !lista.IsEmpty();
    const auto doCursor = [&lista](const char* nome) -> Field& { return lista.FieldByName(QLatin1String(nome)); };

    // 1. A pending write-off by cancellation of the title at the cursor.
    if (temLista) {
        Query pendente(&DataBase());
        pendente.SQL.setText(BaixaPagamentoSql::PendenteAprovacao());
        pendente.ParamByName(QStringLiteral("sequencial_titulo_pagar")).setAsFloat(doCursor("SEQUENCIAL_TITULO_PAGAR").AsFloat());
        pendente.Open();
        if (!pendente.IsEmpty())
            recusa(QStringLiteral("Atenção! Operação não permitida! Este título possui uma baixa por cancelamento pendente de aprovação."),
                   DialogKind::Warning);
    }
    // 2.
    LimpaClausulaIn(1);
    // Key 9 gathers the CGC of the supplier of each marked title in step 12. Emptied here, it
    // cannot carry over suppliers from an earlier write-off.
    LimpaClausulaIn(9);
    // Zero stands for "no payment currency chosen", which step 15 tests for. It is reset because
    // step 4 is skipped for type "N".
    indice_conta_default = 0;
    // The currency of the title at the cursor, or 0 without a row. Step 4 falls back on it when
    // there is no default account; step 12 overwrites it title by title.
    indice_titulo = temLista ? static_cast<int>(doCursor("CODIGO_INDICE").AsInteger()) : 0;
    cxGridTitulosAbertos->clearSelection();

    // 3. The write-off type.
    const QString codigoTipo = Edit2->text().trimmed();
    // The query is left open on purpose of later steps: the account search below and
    // preencheLinhaTitulo both read CODIGO_TIPO_BAIXA from it.
    Q_Tipo_Baixa->Close();
    Q_Tipo_Baixa->ParamByName(QStringLiteral("tipo_baixa")).setAsString(codigoTipo);
    Q_Tipo_Baixa->Open();
    if (Q_Tipo_Baixa->IsEmpty()) {
        MessageDlg(QStringLiteral("Tipo baixa inválido !"), DialogKind::Error, {DialogButton::Ok});
        if (Edit2->isEnabled())
            Edit2->setFocus();
        Abort();
    }
    Edit2Exit();
    const QString tipo = Q_Tipo_Baixa->FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
    const qint64 local = LocalEscolhido();

    // 4. The payment currency.
    if (tipo != QLatin1String("N")) {
        // The currency comes from the default account for this write-off type in the local
        // company. The search uses the code read back from the type's row, not the typed text.
        Query conta(&DataBase());
        conta.SQL.setText(BaixaPagamentoSql::ContaDefault());
        conta.ParamByName(QStringLiteral("baixa")).setValue(Q_Tipo_Baixa->FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).Value());
        conta.ParamByName(QStringLiteral("empresa")).setAsInteger(local);
        conta.Open();
        const auto c = [&conta](const char* nome) -> Field& { return conta.FieldByName(QLatin1String(nome)); };
        if (conta.IsEmpty()) {
            // Without a default account there is no currency to check, so the payment takes that
            // of the title at the cursor.
            indice_conta_default = indice_titulo;
        } else {
            const int moeda = static_cast<int>(c("CODIGO_INDICE").AsInteger());
            const int nacional = static_cast<int>(c("MOEDA_NACIONAL").AsInteger());
            const int estrangeira = static_cast<int>(c("MOEDA_ESTRANGEIRA1").AsInteger());
            // The account's currency is accepted when it is the national or the foreign one.
            // Otherwise a list row with INDICES_SELECIONADOS above 1 falls back to the national
            // currency, provided a foreign one is set. With national 1, foreign 2 and account 5, a
            // count of 2 gives 1, and a count of 1 shows the message and aborts. The test for 0
            // keeps an unset foreign currency from matching an account whose currency is also 0.
            if (moeda == nacional || (estrangeira != 0 && moeda == estrangeira)) {
                indice_conta_default = moeda;
            } else if (temLista && doCursor("INDICES_SELECIONADOS").AsInteger() > 1 && estrangeira != 0) {
                indice_conta_default = nacional;
            } else {
                MessageDlg(QStringLiteral("Não pode ser utilizada para pagamento a moeda cadastrada na \r    Conta: ") + c("CONTA").AsString()
                               + QStringLiteral("\r    Banco: ") + c("BANCO").AsString() + QStringLiteral("\r  Agência: ")
                               + c("AGENCIA").AsString() + QStringLiteral("\rUtilizar a(s) moeda(s) \r") + c("INDICE_NACIONAL").AsString()
                               + QStringLiteral("\r") + c("INDICE_ESTRANGEIRA1").AsString() + QStringLiteral("\r"),
                           DialogKind::Error, {DialogButton::Ok});
                if (Edit2->isEnabled())
                    Edit2->setFocus();
                Abort();
            }
        }
    }

    // 5. The local company's distribution accounts and flags.
    {
        Query par(&DataBase());
        par.SQL.setText(BaixaPagamentoSql::ParametrosBaixa());
        par.ParamByName(QStringLiteral("empresa")).setAsInteger(local);
        par.Open();
        // Refused before the transaction is created, so no server row is left to cancel.
        if (par.IsEmpty())
            recusa(QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"), DialogKind::Warning);
        const auto flag = [&par](const char* nome) { return static_cast<int>(par.FieldByName(QLatin1String(nome)).AsInteger()); };
        // The order is fixed: addition 1, addition 2, discount 1, discount 2. preencheLinhaTitulo
        // copies these by position into CONTA_CA1, CONTA_CA2, CONTA_CD1 and CONTA_CD2, so both
        // lists must change together.
        contasBaixa = {par.FieldByName(QStringLiteral("PAG_ACRESCIMO1")).AsString(), par.FieldByName(QStringLiteral("PAG_ACRESCIMO2")).AsString(),
                       par.FieldByName(QStringLiteral("PAG_DESCONTO1")).AsString(), par.FieldByName(QStringLiteral("PAG_DESCONTO2")).AsString()};
        multa1 = flag("PAG_ACRESCIMO1_MULTA");
        mora1 = flag("PAG_ACRESCIMO1_MORA");
        outros1 = flag("PAG_ACRESCIMO1_OUTROS");
        desconto_ate1 = flag("PAG_DESCONTO1_DESCONTO_ATE");
        abatimento1 = flag("PAG_DESCONTO1_ABATIMENTO");
        desconto_diario1 = flag("PAG_DESCONTO1_DESCONTO_DIARIO");
        multa2 = flag("PAG_ACRESCIMO2_MULTA");
        mora2 = flag("PAG_ACRESCIMO2_MORA");
        outros2 = flag("PAG_ACRESCIMO2_OUTROS");
        desconto_ate2 = flag("PAG_DESCONTO2_DESCONTO_ATE");
        abatimento2 = flag("PAG_DESCONTO2_ABATIMENTO");
        desconto_diario2 = flag("PAG_DESCONTO2_DESCONTO_DIARIO");
        Agrupa = flag("AGRUPAR_FORNECEDOR_LIQUIDACAO");
    }

    // 6. and 7. The provisional transaction, created and committed by the server.
    seqTransacaoPag = ProximaSequencia(QStringLiteral("korva_fin.sq_transacao_pagamento"));
    empresa = static_cast<double>(local);
    const qint64 escolhida = EmpresaEscolhida();
    try {
        Query gera(&DataBase());
        gera.SQL.setText(BaixaPagamentoSql::GeraTransacao());
        gera.ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(seqTransacaoPag);
        // A chosen company of 0 means none was picked, and the local company takes its place.
        gera.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(escolhida != 0 ? escolhida : local);
        gera.ParamByName(QStringLiteral("codigo_empresa_local")).setAsInteger(local);
        // With a valid date, Qt turns the invalid QTime() into midnight, so the base date carries
        // no time of day.
        gera.ParamByName(QStringLiteral("data_base")).setAsDateTime(QDateTime(DateEdit3->Date(), QTime()));
        gera.ParamByName(QStringLiteral("codigo_tipo_baixa")).setAsString(codigoTipo);
        gera.ExecSQL();
    } catch (const std::exception& e) {
        // A KorvaError carries its text in message(); any other exception is read through what(),
        // as UTF-8.
        const QString m = dynamic_cast<const KorvaError*>(&e) ? static_cast<const KorvaError&>(e).message() : QString::fromUtf8(e.what());
        // Q_TransacaoPag is moved to the new key even on failure, so that it does not stay on the
        // transaction of an earlier write-off while the error is shown.
        Q_TransacaoPag->Close();
        Q_TransacaoPag->ParamByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).setAsFloat(seqTransacaoPag);
        Q_TransacaoPag->Open();
        throw KorvaError(m + QStringLiteral("\r\rProblemas ao gerar a transação de Pagamento.\r")
                         + QStringLiteral("Pesquise o título e informe os dados da Baixa para tentar novamente!"));
    }
    // Loads the row the server has just created; step 15 puts this query into edit to fill in
    // NOMINAL.
    Q_TransacaoPag->Close();
    Q_TransacaoPag->ParamByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).setAsFloat(seqTransacaoPag);
    Q_TransacaoPag->Open();

    // Ended from here on, the transaction and its lines would be left behind: cancel them first.
    try {
        // Refusals, a declined advance warning and database errors all leave this call as
        // exceptions, and the catch-all below takes each of them.
        return baixaComTransacao(tipo);
    } catch (...) {
        // Local changes go first: a line still being edited is cancelled, then the unsent updates
        // are dropped. Lines already committed in step 12 are not touched by this; the server
        // block further down deals with the transaction they belong to.
        if (Q_Pagamento_Titulo->Active()) {
            if (Q_Pagamento_Titulo->State() == dsEdit || Q_Pagamento_Titulo->State() == dsInsert)
                Q_Pagamento_Titulo->Cancel();
            Q_Pagamento_Titulo->CancelUpdates();
        }
        if (Q_TransacaoPag->Active() && (Q_TransacaoPag->State() == dsEdit || Q_TransacaoPag->State() == dsInsert))
            Q_TransacaoPag->Cancel();
        Q_Pagamento_Titulo->Close();
        // SpeedButton3Click does not reach its own restore after an exception, so the base text is
        // put back here too.
        Q_Pagamento_Titulo->SQL.setText(sql_anterior);
        Query cancela(&DataBase());
        cancela.SQL.setText(BaixaPagamentoSql::CancelaAoRecusar(false, false));
        cancela.ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(seqTransacaoPag);
        cancela.ExecSQL();
        // Rethrown as it came: a silent Abort stays silent and an error keeps its text.
        throw;
    }
}

// Validates the marked titles, writes one payment line for each and returns the dialog, filled but
// not yet shown. It relies on IniciaBaixa having opened Q_Tipo_Baixa and Q_TransacaoPag and set
// the currency and the accounts. It may throw at nearly any step and cleans up nothing itself, so
// it must stay inside the caller's try.
std::unique_ptr<TF_Pagamento_Titulo_Novo_Baixa> TF_Pagamento_Titulo_Novo::baixaComTransacao(const QString& tipo)
{
    Query& lista = *Q_Titulo_Aberto;
    if (!lista.Active())
        recusa(QStringLiteral("Não foi selecionado Títulos para realizar a baixa."), DialogKind::Warning);
    const auto campo = [&lista](const char* nome) -> Field& { return lista.FieldByName(QLatin1String(nome)); };
    const bool cancelamento = tipo == QLatin1String("N");

    // 8. Under "Chave" every title gathered key by key is paid.
    if (ComboBox1->currentIndex() == 0 && !cancelamento)
        MarcaSelecao(0);

    // 9. Early payment.
    const auto parametro = [this](const char* nome) {
        return Q_ParametrosFinanceiro->Active() && !Q_ParametrosFinanceiro->IsEmpty()
                   ? Q_ParametrosFinanceiro->FieldByName(QLatin1String(nome)).AsInteger()
                   : 0;
    };
    const QDate base = DateEdit3->Date();
    if (parametro("PERMITE_PAGAMENTO_ANTECIPADO") == 0) {
        const auto testa = [&] {
            const Field& vencimento = campo("DATA_VENCIMENTO");
            // Only a due date after the base date needs a release; a title without a due date
            // passes. With a base date of 10 March, a title due on the 10th passes and one due on
            // the 11th needs a nonzero PAGAMENTO_ANTECIPADO_LIBERADO.
            if (!vencimento.IsNull() && vencimento.AsDateTime().date() > base && campo("PAGAMENTO_ANTECIPADO_LIBERADO").AsInteger() == 0)
                recusa(QStringLiteral("Operação não permitida! O Título ") + campo("NUMERO_TITULO").AsString()
                           + QStringLiteral(" não está liberado para pagamento antecipado ou a ocorrência de liberação não está aprovada!"),
                       DialogKind::Error);
        };
        // A cancellation tests just the title at the cursor and must not move it, since marks play
        // no part there. The other types walk the list and test each marked title.
        if (cancelamento) {
            if (!lista.IsEmpty())
                testa();
        } else {
            for (lista.First(); !lista.Eof(); lista.Next())
                if (marcado(lista))
                    testa();
        }
    }

    // 10. The marked titles.
    if (!cancelamento) {
        int marcados = 0;
        QVariant empresaPrimeiro, indicePrimeiro;
        // Only type "CD", with the parameter on, demands a single company and currency.
        const bool compensacao = parametro("UTILIZA_COMPENSACAO_FINANCEIRA") == 1 && tipo == QLatin1String("CD");
        for (lista.First(); !lista.Eof(); lista.Next()) {
            if (!marcado(lista))
                continue;
            // The first marked title sets the company and currency, and each later one is compared
            // with it. That is enough to prove them all equal.
            if (++marcados == 1) {
                empresaPrimeiro = campo("CODIGO_EMPRESA").Value();
                indicePrimeiro = campo("CODIGO_INDICE").Value();
            } else if (compensacao && campo("CODIGO_EMPRESA").Value() != empresaPrimeiro) {
                recusa(QStringLiteral("Operação não permitida! Os Títulos selecionados não são da mesma Empresa!"), DialogKind::Warning);
            } else if (compensacao && campo("CODIGO_INDICE").Value() != indicePrimeiro) {
                recusa(QStringLiteral("Operação não permitida! Os Títulos selecionados não são da mesma Moeda!"), DialogKind::Warning);
            }
        }
        // Step 12 relies on at least one marked title: the IN list gets its closing parenthesis
        // from the last one.
        if (marcados == 0)
            recusa(QStringLiteral("Não foi selecionado Títulos para realizar a baixa."), DialogKind::Warning);
    }

    // 11. The write-off by cancellation takes its own road and shows no write-off dialog.
    if (cancelamento) {
        BaixaPorCancelamento();
        // Null tells SpeedButton3Click that there is no dialog to show; it then goes straight to
        // the refresh.
        return nullptr;
    }

    // 12. One line per marked title, in list order, written at once (one transaction for speed; an
    // end cancels the whole provisional transaction anyway).
    Query& linhas = *Q_Pagamento_Titulo;
    linhas.Close();
    linhas.SQL.setText(sql_anterior);
    linhas.Open();
    // Grows along with the lines and is appended to the base text in step 14. Titles 7 and 9 give
    // " AND TTP.SEQUENCIAL_TITULO_PAGAR IN (7,9)", so the base text must end where an AND can
    // follow.
    QString chaves = QStringLiteral(" AND TTP.SEQUENCIAL_TITULO_PAGAR IN (");
    double total = 0;
    const bool pais5860 = ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
    const bool bancoObrigatorio = ValorConfig(QStringLiteral("obrigatorio_banco_pagar")).toInt() == 1;
    const bool adiantamento = tipo.startsWith(u'A');
    QString cgcPrimeiro;
    QVariant indiceLinhaPrimeiro;
    double fornecedorPrimeiro = 0;
    // The positions are collected beforehand so that the loop knows which title is the last one; a
    // plain walk could not tell whether another marked row follows.
    std::vector<int> posicoes;
    for (lista.First(); !lista.Eof(); lista.Next())
        if (marcado(lista))
            posicoes.push_back(lista.RecNo());
    const QDateTime dataBase(base, QTime());
    std::map<int, double> taxas;
    // Asks for each source currency's rate once and keeps it. The currency alone is a sufficient
    // key, because the target currency and the date are the same for the whole write-off.
    const auto taxa = [&](int indice) {
        auto it = taxas.find(indice);
        if (it == taxas.end())
            it = taxas.emplace(indice, ConversaoMoedas(indice, indice_conta_default, dataBase)).first;
        return it->second;
    };
    {
        TransactionScope escopo(DataBase());
        // Checks and writing alternate: a title refused late in the loop comes after lines already
        // sent for earlier ones. The exception then leaves before Commit.
        for (size_t i = 0; i < posicoes.size(); ++i) {
            lista.setRecNo(posicoes[i]);
            const bool primeiro = i == 0;
            const bool ultimo = i + 1 == posicoes.size();
            const QString cgc = campo("CGC_FORNECEDOR").AsString();
            InsereClausulaIn(9, cgc);
            // Under this setting all titles must share one supplier CGC and, further down, one
            // currency. The first title sets both, whatever the write-off type.
            if (pais5860) {
                if (primeiro)
                    cgcPrimeiro = cgc;
                else if (cgc != cgcPrimeiro)
                    recusa(QStringLiteral("ATENÇÃO: Exístem títulos selecionados que pertencem a mais de um fornecedor. Por favor selecione "
                                          "apenas títulos do mesmo fornecedor!\""),
                           DialogKind::Warning);
            }
            codigo_fornecedor = campo("CODIGO_FORNECEDOR").AsFloat();
            if (pais5860) {
                if (primeiro)
                    indiceLinhaPrimeiro = campo("CODIGO_INDICE").Value();
                else if (campo("CODIGO_INDICE").Value() != indiceLinhaPrimeiro)
                    recusa(QStringLiteral("ATENÇÃO: Exístem títulos selecionados que contém índices diferentes. Por favor selecione apenas "
                                          "títulos que contenham o mesmo indice!\""),
                           DialogKind::Warning);
            }
            if (adiantamento) {
                // setFocus is tried only on a grid that is enabled and visible, so that the
                // keyboard is back on the list when a refusal appears.
                if (cxGridTitulosAbertos->isEnabled() && cxGridTitulosAbertos->isVisible())
                    cxGridTitulosAbertos->setFocus();
                if (campo("ORIGEM").AsString() == QLatin1String("A"))
                    recusa(QStringLiteral("ATENÇÃO! Não é permitido realizar a baixa de um título de Adiantamento\r\nutilizando o tipo de "
                                          "Baixa \"Compensação Adiantamento\". Por favor verifique."),
                           DialogKind::Warning);
                // Here the supplier is compared by code, while the country check above compares
                // the CGC.
                if (primeiro)
                    fornecedorPrimeiro = campo("CODIGO_FORNECEDOR").AsFloat();
                else if (campo("CODIGO_FORNECEDOR").AsFloat() != fornecedorPrimeiro)
                    recusa(QStringLiteral("ATENÇÃO! Para Baixa do Tipo \"Adiantamento Fornecedor\" os títulos selecionados devem \r\n"
                                          "pertencer ao mesmo fornecedor. Por favor verifique."),
                           DialogKind::Warning);
                // Asked once, at the last title: by then every title is known to have the same
                // supplier, so one search covers them all. When there are advances the query stays
                // open; it is closed only before the refusal.
                if (ultimo) {
                    Q_TitulosAdiantamento->Close();
                    Q_TitulosAdiantamento->ParamByName(QStringLiteral("CGC_FORNECEDOR")).setAsString(cgc);
                    Q_TitulosAdiantamento->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA").Value());
                    Q_TitulosAdiantamento->Open();
                    if (Q_TitulosAdiantamento->IsEmpty()) {
                        Q_TitulosAdiantamento->Close();
                        recusa(QStringLiteral("ATENÇÃO! Não será possível realizar a baixa do(s) títulos(s) selecionado(s) utilizando o tipo\r\n"
                                              "de baixa \"Compensação de Adiantamentos\", pois o fornecedor não possue saldo de Adiantamento.\r\n"
                                              "Por favor verifique."),
                               DialogKind::Warning);
                    }
                }
            }
            // With the setting on, each title must have a row in Q_Verifica_Banco, searched by its
            // key. One title without it ends the whole write-off, not just its own line.
            if (bancoObrigatorio) {
                Q_Verifica_Banco->Close();
                Q_Verifica_Banco->ParamByName(QStringLiteral("titulo")).setAsFloat(campo("SEQUENCIAL_TITULO_PAGAR").AsFloat());
                Q_Verifica_Banco->Open();
                if (Q_Verifica_Banco->IsEmpty()) {
                    if (cxGridTitulosAbertos->isEnabled() && cxGridTitulosAbertos->isVisible())
                        cxGridTitulosAbertos->setFocus();
                    recusa(QStringLiteral("Título ") + campo("NUMERO_TITULO").AsString()
                               + QStringLiteral(", não possui banco portador, processamento cancelado !"),
                           DialogKind::Information);
                }
            }
            // These members, like codigo_fornecedor above, are overwritten on each pass and keep
            // the last title's values after the loop. Step 15 may still read indice_titulo.
            empresa = static_cast<double>(LocalEscolhido());
            indice_titulo = static_cast<int>(campo("CODIGO_INDICE").AsInteger());
            linhas.Append();
            // Two rates are passed: first that of the currency of the open value, then that of the
            // title's own currency. The second call uses indice_titulo, so the assignment above
            // must stay before it.
            preencheLinhaTitulo(taxa(static_cast<int>(campo("INDICE_VLR_ABERTO").AsInteger())), taxa(indice_titulo));
            linhas.Post();
            linhas.ApplyUpdates();
            linhas.CommitUpdates();
            // Read from the line after it was written, so the total shown in the dialog is the sum
            // of the net values of the lines.
            total += linhas.FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat();
            chaves += campo("SEQUENCIAL_TITULO_PAGAR").AsString() + (ultimo ? QStringLiteral(")") : QStringLiteral(","));
        }
        escopo.Commit();
    }

    // 13. Open advances of the suppliers.
    if (!adiantamento) {
        bool ok = false;
        // The parameter is read as text, and toInt reports through ok whether it was a number. An
        // absent or non-numeric value therefore gives no warning.
        const int aviso = BuscaValor(QStringLiteral("KORVA_FIN.PARAMETROS"), QStringLiteral("EMITE_AVISO_SALDO_ADIANTAMENTO"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), LocalEscolhido())
                              .toString()
                              .toInt(&ok);
        if (ok && aviso == 1) {
            TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento mensagem;
            mensagem.Q_SaldoFornecedorAdiantamento->Close();
            mensagem.Q_SaldoFornecedorAdiantamento->Open();
            // Without open advances the window is not shown. If it is, closing it in any way but
            // acceptance aborts, and the lines committed in step 12 are then undone by the catch
            // in IniciaBaixa.
            if (!mensagem.Q_SaldoFornecedorAdiantamento->IsEmpty() && mensagem.ShowModal() != QDialog::Accepted)
                Abort();
        }
    }

    // 14. The lines of this write-off only.
    cxGridTitulosAbertos->clearSelection();
    linhas.Close();
    // Reopened with the list of keys, the query holds the lines of the chosen titles for the
    // dialog to work on.
    linhas.SQL.setText(sql_anterior + chaves);
    linhas.Open();

    // 15. The write-off dialog.
    auto dialogo = std::make_unique<TF_Pagamento_Titulo_Novo_Baixa>(*this);
    dialogo->Label9->setText(DisplayFormat::formatFloat(QStringLiteral("#,###,###,##0.00"), total));
    dialogo->total = total;
    // The row must be in edit or insert state before a field is set; Edit is skipped when it
    // already is.
    if (Q_TransacaoPag->State() != dsEdit && Q_TransacaoPag->State() != dsInsert)
        Q_TransacaoPag->Edit();
    // The list cursor still stands where step 12 left it, so with several titles the name comes
    // from the last marked one.
    Q_TransacaoPag->FieldByName(QStringLiteral("NOMINAL")).setValue(campo("DESCRICAO").Value());
    // The currency from step 4 wins. Without one, the foreign currency is used only for a title in
    // it, and the national one for the rest: with national 1 and foreign 2, a title in 2 gives 2
    // and a title in 3 gives 1.
    const int moeda = indice_conta_default != 0 ? indice_conta_default
                      : (indice_titulo == moeda_estrangeira1 && indice_titulo != moeda_nacional) ? moeda_estrangeira1
                                                                                                 : moeda_nacional;
    Q_DescIndice->Close();
    Q_DescIndice->ParamByName(QStringLiteral("codigo_indice")).setAsInteger(moeda);
    Q_DescIndice->Open();
    // Not to be confused with the write-off type "N", which has already returned in step 11.
    dialogo->operacao = QStringLiteral("N");
    return dialogo;
}

// Fills the line being inserted from the title at the list cursor; the caller does the Append
// before and the Post after. taxa belongs to the currency of the open value, taxaValor to the
// title's own currency. It can still refuse the title, which leaves the new line unposted for
// IniciaBaixa to cancel.
void TF_Pagamento_Titulo_Novo::preencheLinhaTitulo(double taxa, double taxaValor)
{
    Query& lista = *Q_Titulo_Aberto;
    Query& linha = *Q_Pagamento_Titulo;
    const auto t = [&lista](const char* nome) -> Field& { return lista.FieldByName(QLatin1String(nome)); };
    const auto l = [&linha](const char* nome) -> Field& { return linha.FieldByName(QLatin1String(nome)); };
    // A title whose electronic payment awaits the bank's return is listed with 0 open: the bank pays
    // all but its VALOR_CARTEIRA, so the line proposes only what is left outside the remittance, and
    // nothing is refused (a line of the whole value would have the bank and the clerk both pay it).
    double aberto = t("VALOR_ABERTO").AsFloat();
    Query remessa(&DataBase());
    remessa.SQL.setText(BaixaPagamentoSql::RemessaAguardandoRetorno());
    remessa.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(t("SEQUENCIAL_TITULO_PAGAR").Value());
    remessa.Open();
    if (!remessa.IsEmpty()) {
        // With VALOR 1000, VALOR_CARTEIRA 200 and VALOR_ABERTO_1 1000, the bank pays 800 and the
        // line proposes 200. With VALOR_CARTEIRA 0 nothing remains, and the title is refused. The
        // inner limit reads a negative VALOR_CARTEIRA as 0, the outer one keeps the bank's share
        // from falling below 0.
        const double noBanco = std::max(0.0, t("VALOR").AsFloat() - std::max(0.0, t("VALOR_CARTEIRA").AsFloat()));
        aberto = Centavos(std::max(0.0, t("VALOR_ABERTO_1").AsFloat() - noBanco));
        if (aberto <= 0)
            recusa(QStringLiteral("Operação não permitida! O Título ") + t("NUMERO_TITULO").AsString()
                       + QStringLiteral(" está em uma remessa de pagamento eletrônico aguardando o retorno do banco e não tem valor a pagar fora dela."),
                   DialogKind::Warning);
    }
    // valorAberto takes the value worked out above, not the field, so that a title in a remittance
    // is calculated on its remainder only.
    const ValoresLinhaTitulo::Titulo titulo{
        .valor = t("VALOR").AsFloat(), .valorAberto = aberto, .despesas = t("DESPESAS").AsFloat(),
        .juros = t("VALOR_JUROS").AsFloat(), .multa = t("MULTA").AsFloat(), .mora = t("VALOR_MORA").AsFloat(),
        .abatimento = t("ABATIMENTO").AsFloat(), .descontoDiario = t("DESCONTO_DIARIO").AsFloat(),
        .taxaBoleto = t("TAXA_BOLETO").AsFloat(), .diasAtraso = static_cast<int>(t("DIAS_ATRASO").AsInteger()),
        .desconto = t("DESCONTO").AsFloat(), .tipoDesconto = t("TIPO_DESCONTO").AsString(),
        .dataDesconto = t("DATA_DESCONTO").AsDateTime().date(), .vencimentoOriginal = t("DATA_VENCIMENTO_ORIGINAL").AsDateTime().date()};
    const ValoresLinhaTitulo::Valores v =
        ValoresLinhaTitulo::Calcula(titulo, SlotsDistribuicao(), {.taxa = taxa, .taxaValor = taxaValor, .referencia = DateEdit3->Date()});
    l("SEQUENCIAL_TITULO_PAGAR").setValue(t("SEQUENCIAL_TITULO_PAGAR").Value());
    l("VALOR_BRUTO").setAsFloat(v.bruto);
    l("VALOR_BRUTO2").setAsFloat(v.bruto2);
    // Same order as contasBaixa, which IniciaBaixa filled; the index ties the two together.
    const char* const contas[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
    for (size_t i = 0; i < 4; ++i)
        l(contas[i]).setAsString(contasBaixa[i]);
    l("ACRESCIMO1").setAsFloat(v.acrescimo[0]);
    l("ACRESCIMO2").setAsFloat(v.acrescimo[1]);
    l("DESCONTO1").setAsFloat(v.desconto[0]);
    l("DESCONTO2").setAsFloat(v.desconto[1]);
    l("VALOR_LIQUIDO").setAsFloat(v.liquido);
    l("CODIGO_TIPO_BAIXA").setValue(Q_Tipo_Baixa->FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).Value());
    l("DATA").setAsDate(DateEdit3->Date());
    l("MOEDA_PAGAMENTO").setAsInteger(indice_conta_default);
    // The rate kept on the line is the one for the title's own currency, not the one for the open
    // value.
    l("VALOR_COTACAO").setAsFloat(taxaValor);
    l("VALOR_ABERTO").setAsFloat(v.bruto);
}

// Brings the list of open titles up to date after a write-off or after a reversal is undone.
// AtualizaMoeda runs for each row of Q_Auxiliar and is committed before the list is reopened, so
// the list reads the updated data.
void TF_Pagamento_Titulo_Novo::Reativa_Sql()
{
    Edit1->clear();
    Q_Auxiliar->Close();
    Q_Auxiliar->Open();
    {
        TransactionScope escopo(DataBase());
        for (Q_Auxiliar->First(); !Q_Auxiliar->Eof(); Q_Auxiliar->Next())
            AtualizaMoeda(Q_Auxiliar->FieldByName(QStringLiteral("codigo_indice")).AsFloat(),
                          Q_Auxiliar->FieldByName(QStringLiteral("sequencial_titulo_pagar")).AsFloat());
        escopo.Commit();
    }
    Q_Titulo_Aberto->Close();
    Q_Titulo_Aberto->Open();
    // Under "Chave" the buttons keep their state. In the other modes they follow whether the list
    // has rows, and the details button also needs the first tab to be the active one.
    if (ComboBox1->currentIndex() != 0) {
        const bool temLinhas = !Q_Titulo_Aberto->IsEmpty();
        SpeedButton3->setEnabled(temLinhas);
        b_detalhes->setEnabled(PageControl1->ActivePage() == TabSheet1 && temLinhas);
    }
}

// Runs the same path as the button and then asks the database whether the title was written off.
// The argument serves only that question: which titles are paid still depends on the marks, the
// cursor and the type in the window. Any exception, a refusal included, comes back as false.
bool TF_Pagamento_Titulo_Novo::executarBaixa(double sequencialTitulo)
{
    try {
        SpeedButton3Click();
        Query q(&DataBase());
        q.SQL.setText(BaixaPagamentoSql::TituloBaixado());
        q.ParamByName(QStringLiteral("SEQUENCIAL")).setAsFloat(sequencialTitulo);
        q.Open();
        return !q.IsEmpty();
    } catch (...) {
        return false;
    }
}
