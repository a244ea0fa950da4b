// The statements of the payment window, in the Oracle dialect.
#pragma once

#include <QString>

namespace PagamentoTituloSql {

/// The open-titles list with its optional blocks FORNECEDOR, VENCIMENTO, CHAVE, RETENCAO and
/// GRUPOEMPENHO (active form).
QString TituloAberto();
/// The recording pass: key and currency of every title the list's conditions (same blocks, same
/// parameters) would list.
QString Auxiliar();
QString Local();
QString Empresa();
QString TipoBaixa();
QString ParametrosFinanceiro();
QString Indice();
/// The title lines of :ID_TRANSACAO_PAGAMENTO and their update statements.
QString PagamentoTitulo();
QString PagamentoTituloInsert();
QString PagamentoTituloModify();
QString PagamentoTituloDelete();
QString Transacao();
QString TransacaoInsert();
QString TransacaoModify();
QString TransacaoDelete();
QString TransacaoPag();
QString TransacaoPagInsert();
QString TransacaoPagModify();
QString MovimentoBancario();
QString MovimentoBancarioInsert();
QString MovimentoBancarioModify();
QString ValidaConta();
QString TitulosAdiantamento();
QString VerificaBanco();
QString DescIndice();
/// One open title by key for the title-line dialog (the list's statement reduced to one title).
QString Titulo();

} // namespace PagamentoTituloSql
