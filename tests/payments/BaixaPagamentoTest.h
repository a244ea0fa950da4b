// Fixture: the payment window ready for a write-off: a bank with accounts in reais, dollars and a
// third currency, histories and species of movements, a bank write-off type and titles due on the
// base date; helpers to mark titles and to act on the write-off dialog while it is open.
#pragma once

#include "tests/payments/PagamentoTituloTest.h"

#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"

#include <functional>

class BaixaPagamentoTest : public PagamentoTituloTest
{
protected:
    void SetUp() override;

    /// Opens the window on the base date with the type typed in and lists the titles due that day.
    TF_Pagamento_Titulo_Novo& abreComTitulos(const QString& tipo = u"5"_s);
    /// Marks the listed titles with these keys.
    void marca(std::initializer_list<int> chaves);
    /// "&Baixar"; acao runs on the write-off dialog while it is open and must close it. False when
    /// "&Baixar" ended otherwise. A refusal is expected with refuseModal() and roda() instead.
    bool baixa(const std::function<void(TF_Pagamento_Titulo_Novo_Baixa&)>& acao);
    /// Runs a handler of the open dialog; false when it ended with a refusal.
    bool tenta(const std::function<void()>& handler);

    int transacoes() { return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s).toInt(); }
    int linhasTemporarias() { return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s).toInt(); }
};
