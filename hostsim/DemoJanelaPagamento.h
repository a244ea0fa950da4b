// What the payment demos do alike on the payment window: list the open titles of a write-off type and
// mark the ones to settle.
#pragma once

#include <QDate>
#include <QString>

#include <initializer_list>

class TF_Pagamento_Titulo_Novo;
class TF_Pagamento_Titulo_Novo_Baixa;

namespace DemoJanelaPagamento {

/// Lists by "Período" the open titles due from de to ate, on the base date base when one is given.
void listaPorPeriodo(TF_Pagamento_Titulo_Novo& janela, const QDate& de, const QDate& ate, const QDate& base = {});

/// Types the write-off type and leaves its box, as the clerk does.
void escolheTipo(TF_Pagamento_Titulo_Novo& janela, const QString& tipo);

/// The titles due from yesterday to tomorrow on today's base date, listed for the write-off type tipo.
void lista(TF_Pagamento_Titulo_Novo& janela, const QString& tipo);

/// Marks the listed titles of these keys; a key not listed is passed over.
void marca(TF_Pagamento_Titulo_Novo& janela, std::initializer_list<int> chaves);

/// The write-off dialog filled as the clerk fills it: account 97510, bank history 9751 (each box left
/// in turn) and the document.
void preencheBaixa(TF_Pagamento_Titulo_Novo& janela, TF_Pagamento_Titulo_Novo_Baixa& d, const QString& documento);

} // namespace DemoJanelaPagamento
