// Whether a title may be deleted: a title that money hangs on (payments or receipts, a live bank
// item, boletos, conversions) stays. The register windows ask MOTIVO_EXCLUSAO before they delete;
// the delete triggers of the schema call VERIFICA_EXCLUSAO, so no road deletes around the windows.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"

using namespace RoutineArgs;

namespace {

struct Impedimento
{
    const char* sql; // "?1" is the title's key
    const char* motivo;
};

const Impedimento kPagar[] = {
    {R"(SELECT 1 WHERE EXISTS (SELECT 1 FROM "KORVA_FIN.PAGAMENTO_TITULO" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.PAGAMENTO_FATURA" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_GER.PAGAMENTO_FATURA_WF" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO"
                      WHERE SEQUENCIAL_TITULO_PAGAR = ?1 OR SEQUENCIAL_TITULO_ADIANTAMENTO = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.ESTORNO_PAGAMENTO_TITULO" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIS.RETENCAO_IVA_TITULO" WHERE SEQUENCIAL_TITULO_PAGAR = ?1))",
     "Atenção! Não é permitido excluir um título com pagamentos lançados. Cancele ou estorne os pagamentos antes!"},
    // An item the bank has not rejected is at the bank or was paid by it; a title in a remittance
    // carries the amount at the bank until the return.
    {R"(SELECT 1 WHERE EXISTS (SELECT 1 FROM "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                WHERE SEQUENCIAL_TITULO_PAGAR = ?1 AND (RETORNO IS NULL OR RETORNO <> 'R'))
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = ?1 AND VALOR_CARTEIRA > 0))",
     "Atenção! Não é permitido excluir um título enviado ao banco em pagamento eletrônico ou remessa que aguarda o "
     "retorno!"},
    {R"(SELECT 1 FROM "KORVA_FIN.ITEM_CONVERSAO_PAGAR" WHERE SEQUENCIAL_TITULO_ORIGEM = ?1 OR SEQUENCIAL_TITULO_DESTINO = ?1)",
     "Atenção! Não é permitido excluir um título que faz parte de uma conversão!"},
    // The customer's credit for returned goods, or a cattle settlement's payment: the record it
    // belongs to would be left owing nothing.
    {R"(SELECT 1 FROM "KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)",
     "Atenção! Não é permitido excluir um título gerado por uma devolução de mercadoria!"},
    {R"(SELECT 1 FROM "KORVA_PEC.ACERTO_FORMA_PAGAMENTO" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)",
     "Atenção! Não é permitido excluir um título gerado por um acerto de compra de gado!"},
    {R"(SELECT 1 FROM "KORVA_FIN.ADIANTAMENTO_FORNECEDOR" A
         WHERE A.SEQUENCIAL_TITULO_PAGAR = ?1
           AND EXISTS (SELECT 1 FROM "KORVA_FIN.ADIANTAMENTO_RESARCIMENTO" R
                        WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR))",
     "Atenção! Não é permitido excluir um adiantamento com títulos de ressarcimento!"},
};

const Impedimento kReceber[] = {
    {R"(SELECT 1 WHERE EXISTS (SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_TITULO" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_FATURA" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_GER.RECEBIMENTO_FATURA_WF" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)
          OR EXISTS (SELECT 1 FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = ?1))",
     "Atenção! Não é permitido excluir um título com recebimentos lançados. Cancele os recebimentos antes!"},
    // An instruction sent in a remittance whose return has not come: the bank still works on the title.
    {R"(SELECT 1 FROM "KORVA_FIN.INSTRUCAO_TITULO"
         WHERE SEQUENCIAL_TITULO_RECEBER = ?1 AND SEQUENCIAL_REMESSA IS NOT NULL AND SEQUENCIAL_RETORNO IS NULL)",
     "Atenção! Não é permitido excluir um título com remessa ao banco que aguarda o retorno!"},
    {R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER_BOLETO" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
     "Atenção! Não é permitido excluir um título com boleto gerado!"},
    {R"(SELECT 1 FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER"
         WHERE SEQUENCIAL_TITULO_ORIGEM = ?1 OR SEQUENCIAL_TITULO_DESTINO = ?1)",
     "Atenção! Não é permitido excluir um título que faz parte de uma conversão!"},
    // A title a posted liquidation made from its planned items goes when the liquidation is cancelled.
    {R"(SELECT 1 FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
     "Atenção! Não é permitido excluir um título gerado por uma liquidação. Cancele a liquidação antes!"},
    {R"(SELECT 1 FROM "KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
     "Atenção! Não é permitido excluir um título incluído no Serasa!"},
    // A commission released to the agent, or paid by a payable title, was earned on this title.
    {R"(SELECT 1 FROM "KORVA_FIN.TITULO_CONTA_CORRENTE_AGENTE"
         WHERE SEQUENCIAL_TITULO_RECEBER = ?1 AND (DATA_LIBERACAO IS NOT NULL OR SEQUENCIAL_TITULO_PAGAR IS NOT NULL))",
     "Atenção! Não é permitido excluir um título com comissão liberada ao representante!"},
};

template<std::size_t N>
QVariant motivo(const RoutineContext& ctx, const Impedimento (&impedimentos)[N], const QVariant& titulo)
{
    for (const Impedimento& i : impedimentos)
        if (!isNull(ctx.scalar(i.sql, {titulo})))
            return QString::fromUtf8(i.motivo);
    return {};
}

template<std::size_t N>
QVariant verifica(const RoutineContext& ctx, const Impedimento (&impedimentos)[N], const QVariant& titulo)
{
    const QVariant m = motivo(ctx, impedimentos, titulo);
    if (!isNull(m))
        throw OraError(20310, m.toString());
    return {};
}

} // namespace

const RoutineTable kExclusaoTitulo = {
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.MOTIVO_EXCLUSAO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = [](RoutineContext& c, QVariantList& a) { return motivo(c, kPagar, a[0]); }},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.VERIFICA_EXCLUSAO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = [](RoutineContext& c, QVariantList& a) { return verifica(c, kPagar, a[0]); }},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.MOTIVO_EXCLUSAO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = [](RoutineContext& c, QVariantList& a) { return motivo(c, kReceber, a[0]); }},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.VERIFICA_EXCLUSAO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure,
     .impl = [](RoutineContext& c, QVariantList& a) { return verifica(c, kReceber, a[0]); }},
};
