// The instruction batch and the receipts window as the wizard opens them, and what the batch reads of
// the return through the wizard.
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"

#include "host/LibraryGlobals.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "receivables/InstrucaoTituloDevolucao.h"
#include "receivables/TF_Recebimento_Titulo.h"

namespace {
// The client's open titles for the receipts window: any company and local when 0, open to the
// criterion's appended conditions.
constexpr auto kSqlTitulosRecebimento = R"(SELECT /* PRG #5123 */ V.*, 0 SELECIONADO,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO
  FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO V
 WHERE V.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)
   AND V.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL)
)";

double totalItens(const Query* itens, const char* coluna)
{
    if (!itens->Active() || itens->IsEmpty())
        return 0;
    const Field* f = itens->FindField(QString::fromLatin1(coluna));
    return f ? f->AsFloat() : 0;
}
} // namespace

int TF_DevolucaoMercadoriaAssistente::tipo() const
{
    return Tipo();
}

int TF_DevolucaoMercadoriaAssistente::escolha() const
{
    return Extensao();
}

bool TF_DevolucaoMercadoriaAssistente::quebraPeso() const
{
    return QuebraPeso();
}

QVariant TF_DevolucaoMercadoriaAssistente::codigoInstrucaoIntegral() const
{
    devolucaoNecessaria();
    const Query* p = F_DevolucaoMercadoria->Q_Parametros;
    if (!p->Active() || p->IsEmpty())
        return {};
    return p->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL")).Value();
}

DevolucaoMercadoriaEstado::Totais TF_DevolucaoMercadoriaAssistente::totais() const
{
    devolucaoNecessaria();
    const Query* itens = F_DevolucaoMercadoria->Q_WorkItemPedido;
    return {.TOTAL_DESCONTO = totalItens(itens, "TOTAL_DESCONTO"),
            .TOTAL_DESCONTO_2 = totalItens(itens, "TOTAL_DESCONTO_2"),
            .TOTAL_VALOR_ICMS_ST = totalItens(itens, "TOTAL_VALOR_ICMS_ST"),
            .TOTAL_GERAL = totalItens(itens, "TOTAL_GERAL"),
            .DESCONTO_SOBREPRECO = totalItens(itens, "DESCONTO_SOBREPRECO")};
}

QString TF_DevolucaoMercadoriaAssistente::composicao() const
{
    devolucaoNecessaria();
    const Query* r = F_DevolucaoMercadoria->Q_Representante;
    if (!r->Active() || r->IsEmpty())
        return {};
    return r->FieldByName(QStringLiteral("COMPOSICAO")).AsString();
}

double TF_DevolucaoMercadoriaAssistente::sequencialPedido() const
{
    devolucaoNecessaria();
    return F_DevolucaoMercadoria->sequencial_pedido;
}

int TF_DevolucaoMercadoriaAssistente::pedidoAgrupado() const
{
    devolucaoNecessaria();
    return int(F_DevolucaoMercadoria->pedido_agrupado);
}

double TF_DevolucaoMercadoriaAssistente::idDevolucaoPedido() const
{
    devolucaoNecessaria();
    return F_DevolucaoMercadoria->id_devolucao_pedido;
}

// The batch writes inside the wizard's transaction and undoes a failed confirmation itself; what it
// confirmed is committed when it closes.
void TF_DevolucaoMercadoriaAssistente::instrucaoTitulo(const PreparoInstrucao& p)
{
    devolucaoNecessaria();
    Database& db = DataBase();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        AbreInstrucaoTituloDevolucao(this, *this, p.sql, p.codigo.isEmpty() ? QVariant() : QVariant(p.codigo.toLongLong()),
                                     {.sequencialPedido = p.sequencialPedido, .travaSelecao = p.travaSelecao});
    } catch (...) {
        if (propria && db.InTransaction())
            db.Rollback();
        throw;
    }
    if (propria && db.InTransaction())
        db.Commit();
}

// The receipts window commits nothing in goods-return mode: each receipt or cancellation is a
// savepoint of this transaction, undone alone when it fails (the window says what it undid), and what
// went through is committed when the window closes.
void TF_DevolucaoMercadoriaAssistente::recebimentoTitulo(const PreparoRecebimento& r)
{
    devolucaoNecessaria();
    auto janela = std::make_unique<TF_Recebimento_Titulo>(this);
    F_Recebimento_Titulo = janela.get();
    PreparaRecebimentoDevolucao(*janela, r.codigoCliente, r.razaoSocial, r.integral,
                                QString::fromUtf8(kSqlTitulosRecebimento));
    Database& db = DataBase();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        janela->ShowModal();
    } catch (...) {
        if (propria && db.InTransaction())
            db.Rollback();
        throw;
    }
    if (propria && db.InTransaction())
        db.Commit();
    m_feitos << janela->gravados_devolucao;
}
