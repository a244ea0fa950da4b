// Partial cancellation from the cancellation window: the posted transaction is copied into a mirror
// (a provisional transaction holding the same titles, payment types and items, nothing liquidated
// yet) and the liquidation editor opens on it. Posting the mirror there cancels the transaction and
// liquidates what the clerk kept; leaving the editor drops the mirror.
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"

#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "liquidation/CancelamentoLiquidacaoApoio.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using CancelamentoLiquidacaoApoio::consulta;

namespace {

// Runs first in the copy and must create the mirror's header row: the UPDATE that follows looks
// for it under the same key. CriarEspelhoTransacao binds the five placeholders by these names.
constexpr auto kGeraEspelho = "BEGIN\n"
                              "  korva_fin.pkg_transacao_liquidacao.gera_transacao_liquidacao(:id_transacao_liquidacao,\n"
                              "  :codigo_empresa, :codigo_empresa_local, :data_base, :Transacao_modelo);\n"
                              "END;";

// What each level copies from the model. The payment items also keep their cost object, and the
// payment types their retention receipt, payment date and invoice: a reposted liquidation must not
// lose what the first posting carried.
const QStringList kTitulo{u"SEQUENCIAL_TITULO_RECEBER"_s, u"VALOR_BRUTO"_s,      u"VALOR_LIQUIDO"_s,    u"ACRESCIMO1"_s,
                          u"ACRESCIMO2"_s,                u"DESCONTO1"_s,        u"DESCONTO2"_s,        u"CONTA_ACRESCIMO1"_s,
                          u"CONTA_ACRESCIMO2"_s,          u"CONTA_DESCONTO1"_s,  u"CONTA_DESCONTO2"_s};
// Each of these lists feeds both the SELECT in linhas and the INSERT in copiaLinhas, so a column
// added here is copied with no other change. The row's key and the columns passed as fixos must
// stay out, or the INSERT would name them twice.
const QStringList kTipoBaixa{u"CODIGO_TIPO_BAIXA"_s,  u"VALOR"_s,           u"VALOR_TROCO_CHEQUE"_s, u"ID_ARMAZEM"_s,
                             u"OBSERVACAO"_s,         u"NUMERO_COMPROVANTE_RETENCAO"_s, u"DATA_PAGAMENTO"_s,
                             u"NUMERO_FATURA"_s};
// SEQUENCIAL_MOVIMENTO_BANCARIO is among the copied columns, so a mirrored item points at the same
// bank movement as its model. The parent key ID_TRANSACAO_TIPO_BAIXA is absent because each copy
// gets a new parent.
const QStringList kRecebimento{
    u"SEQUENCIAL_CONTA_CORRENTE"_s, u"CODIGO_HISTORICO_BANCARIO"_s, u"CODIGO_ESPECIE_MOVIMENTO"_s, u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s,
    u"DOCUMENTO"_s,                 u"VALOR"_s,                     u"CODIGO_BANCO"_s,              u"CODIGO_AGENCIA"_s,
    u"SEQUENCIAL_AGENCIA"_s,        u"NUMERO_CONTA"_s,              u"SEQUENCIAL_ESPECIE_TITULO"_s, u"NUMERO_CHEQUE"_s,
    u"DATA_VENCIMENTO_ORIGINAL"_s,  u"DATA_VENCIMENTO"_s,           u"PORTADOR"_s,                  u"CODIGO_BARRA"_s,
    u"CODIGO_EMPRESA"_s,            u"CODIGO_EMPRESA_LOCAL"_s,      u"CODIGO_EMPRESA_ORIGEM"_s,     u"SEQUENCIAL_TITULO_RECEBER"_s,
    u"NUMERO_TITULO"_s,             u"CODIGO_REPRESENTANTE"_s,      u"CODIGO_EMPENHO"_s,            u"ID_ESPECIE_COBRANCA"_s,
    u"DATA_EMISSAO"_s,              u"CODIGO_INDICE"_s,             u"MULTA"_s,                     u"MORA_DIARIA"_s,
    u"DESCONTO"_s,                  u"DATA_DESCONTO"_s,             u"NUMERO_TITULO_BANCO"_s,       u"DESPESAS"_s,
    u"OBSERVACAO"_s,                u"ORIGEM"_s,                    u"CODIGO_CLIENTE_EMITENTE"_s,   u"VALOR_CREDITO_INDEFINIDO"_s,
    u"CODIGO_OBJETO_CUSTO"_s};

/// Inserts a copy of every row of origem into tabela: the copied columns by name, the key chave drawn
/// from sequencia, the columns of fixos set as given. depois runs after each insert with the source
/// row current and the new key.
void copiaLinhas(Query& origem, const QString& tabela, const QString& chave, const QString& sequencia, const QStringList& colunas,
                 const QVariantMap& fixos, const std::function<void(qint64)>& depois = {})
{
    // Column names and placeholders come from this one list, so they cannot fall out of step. Key
    // A, copied columns B and C and fixed column D give (A, B, C, D) VALUES (:A, :B, :C, :D).
    QStringList nomes{chave};
    nomes += colunas;
    nomes += fixos.keys();
    QStringList valores;
    for (const QString& n : nomes)
        valores << u":"_s + n;
    // The text is the same for every row and is built once; only the parameters change inside the
    // loop. An empty source inserts nothing and draws no key.
    const QString sql = u"INSERT /*PRG #6029*/ INTO KORVA_FIN."_s + tabela + u" ("_s + nomes.join(u", "_s) + u") VALUES ("_s
                        + valores.join(u", "_s) + u")"_s;
    for (origem.First(); !origem.Eof(); origem.Next()) {
        // The key is drawn before the INSERT, so depois can hang child rows on it without reading
        // the new row back.
        const qint64 novo = static_cast<qint64>(ProximaSequencia(sequencia));
        ParamList p;
        p.CreateParam(chave).setValue(novo);
        for (const QString& c : colunas) {
            const Field& f = origem.FieldByName(c);
            // The stored value as it is: a column typed from whole amounts must not round cents.
            Param& param = p.CreateParam(c);
            // A null is bound as a null, so that an empty column of the model does not turn into a
            // zero or an empty text in the copy.
            if (f.IsNull())
                param.Clear();
            else
                param.setValue(f.Value());
        }
        // Binding is by name, so the alphabetical order in which the map yields its keys does not
        // matter.
        for (auto it = fixos.cbegin(); it != fixos.cend(); ++it)
            p.CreateParam(it.key()).setValue(it.value());
        TF_Cancelamento_Liquidacao_Titulo::ExecutaSQLEspelho(sql, p);
        // The parent row exists by now, so its children can be inserted. The callback must leave
        // origem on this row, since the loop moves on from there.
        if (depois)
            depois(novo);
    }
}

/// The rows of tabela whose filtro column is chave, with the copied columns after extra (the row's own
/// key, which orders them).
std::unique_ptr<Query> linhas(const QString& tabela, const QStringList& colunas, const QString& filtro, qint64 chave,
                              const QString& extra = {})
{
    // ORDER BY 1 sorts by the first selected column. With extra given that is the row's own key,
    // so the copies draw their new keys in the order of the originals.
    std::unique_ptr<Query> q = consulta(u"SELECT /*PRG #6029*/ "_s + (extra.isEmpty() ? QString() : extra + u", "_s)
                                        + colunas.join(u", "_s) + u" FROM KORVA_FIN."_s + tabela + u" WHERE "_s + filtro
                                        + u" = :chave ORDER BY 1"_s);
    q->ParamByName(u"chave"_s).setAsInteger(chave);
    // Handed back already open. The caller owns it and must keep it alive while it reads the rows.
    q->Open();
    return q;
}

} // namespace

// Cancels nothing itself: it checks, asks, fills the editor's title list, builds the mirror and
// opens the editor on it. The refusals come before the mirror is made, so they leave nothing to
// remove.
void TF_Cancelamento_Liquidacao_Titulo::B_Cancelar_ParcialClick()
{
    Query& q = *Q_Transacao;
    if (!q.Active() || q.IsEmpty())
        return;
    const qint64 transacao = q.FieldByName(u"ID_TRANSACAO_LIQUIDACAO"_s).AsString().toLongLong();
    // A "PA" title gets two questions, this warning and then the common one below; other titles
    // skip the warning. A refusal at either ends the routine with nothing changed.
    if (TipoRemessaTitulo(q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger()) == u"PA"_s
        && MessageDlg(CancelamentoLiquidacaoApoio::AvisoPlugBoleto(), DialogKind::Warning, {DialogButton::Yes, DialogButton::No})
               != DialogButton::Yes)
        return;
    if (MessageDlg(u"Deseja iniciar o processo de cancelamento?"_s, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // The integral cancellation throws for the same condition; here no transaction is open to
    // undo, so the message is shown directly and the search is run again.
    if (CancelamentoLiquidacaoApoio::CaixaJaFechado(transacao)) {
        MessageDlg(CancelamentoLiquidacaoApoio::Problemas() + QLatin1Char('\r') + CancelamentoLiquidacaoApoio::CaixaFechado(),
                   DialogKind::Error, {DialogButton::Ok});
        b_executaClick();
        return;
    }
    // The message has already been shown by the routine itself.
    if (VerificaConciliacao(transacao))
        return;

    // The editor's title list: the transaction's titles, each once.
    LimpaClausulaIn(2);
    // Read from the model, as the mirror does not exist yet. DISTINCT matters because a title may
    // stand on more than one row of the transaction. The list is emptied just before, so titles of
    // an earlier run do not mix in.
    std::unique_ptr<Query> titulos = consulta(u"SELECT DISTINCT /*PRG #6029*/        tr.sequencial_titulo_receber "
                                              "FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER tr "
                                              "WHERE tr.id_transacao_liquidacao = :id_transacao_liquidacao"_s);
    titulos->ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(transacao);
    titulos->Open();
    for (titulos->First(); !titulos->Eof(); titulos->Next())
        InsereClausulaIn(2, titulos->Fields(0).Value());

    const qint64 espelho = CriarEspelhoTransacao(transacao);
    // Zero means that the copy failed and the clerk has already read why; the editor is then not
    // opened.
    if (espelho != 0) {
        auto editor = std::make_unique<TF_Liquidacao_Titulo_Detalhe>();
        // The global only points at the window. The unique_ptr owns it and destroys it at the end
        // of this block, after ShowModal has returned.
        F_Liquidacao_Titulo_Detalhe = editor.get();
        // The editor needs both keys before it is shown: the model, which posting will cancel, and
        // the mirror it works on. They travel as double, which holds whole numbers exactly up to 2
        // to the power 53.
        editor->v_id_transacao_liquidacao_cancela = static_cast<double>(transacao);
        editor->Set_ID_TRANSACAO_LIQUIDACAO(static_cast<double>(espelho));
        editor->Tag = 1;
        editor->ShowModal();
    }
    // ShowModal returns only when the editor closes, so this search already shows what was done
    // there. It also runs when no mirror was made.
    b_executaClick();
}

// Builds the mirror from the top down: header, titles, payment types and, under each payment type,
// its items. Each level needs the key of the one above, so the order cannot change.
qint64 TF_Cancelamento_Liquidacao_Titulo::CriarEspelhoTransacao(qint64 TransacaoModelo)
{
    const qint64 espelho = static_cast<qint64>(ProximaSequencia(u"korva_fin.sq_transacao_liquidacao"_s));
    // All of the mirror or none of it: a half-copied mirror, once posted, would cancel the whole
    // model and liquidate only part of it.
    Database& db = DataBase();
    // Decides who ends the transaction. When the caller has one open, this neither commits nor
    // rolls back, and a failure is thrown on to that caller. Otherwise both belong here, and a
    // failure becomes a message and a 0.
    const bool propria = !db.InTransaction();
    try {
        if (propria)
            db.StartTransaction();
        ParamList gera;
        gera.CreateParam(u"id_transacao_liquidacao"_s).setValue(espelho);
        gera.CreateParam(u"codigo_empresa"_s).setValue(EmpresaEscolhida());
        gera.CreateParam(u"codigo_empresa_local"_s).setValue(LocalEscolhido());
        // The date comes from the server, so a wrong clock on the workstation does not reach the
        // mirror.
        gera.CreateParam(u"data_base"_s).setAsDate(DataHoraServidor().date());
        gera.CreateParam(u"Transacao_modelo"_s).setValue(TransacaoModelo);
        ExecutaSQLEspelho(QString::fromUtf8(kGeraEspelho), gera);

        std::unique_ptr<Query> cabecalho = linhas(u"TRANSACAO_LIQUIDACAO"_s,
                                                  {u"DATA_BAIXA"_s, u"SEQUENCIAL_CONTA_CORRENTE"_s, u"CODIGO_INDICE"_s, u"TC_VALOR"_s},
                                                  u"ID_TRANSACAO_LIQUIDACAO"_s, TransacaoModelo);
        // Without a model row the UPDATE is skipped and the header keeps what the procedure gave
        // it.
        if (!cabecalho->IsEmpty()) {
            ParamList p;
            // These four names also stand in the SELECT above and in the UPDATE below; a column
            // added to one must be added to all three.
            for (const char* c : {"DATA_BAIXA", "SEQUENCIAL_CONTA_CORRENTE", "CODIGO_INDICE", "TC_VALOR"})
                p.CreateParam(QLatin1String(c)).setValue(cabecalho->FieldByName(QLatin1String(c)).Value());
            // The mirror's key, not the model's: with the other one the UPDATE would rewrite the
            // posted transaction.
            p.CreateParam(u"ID_TRANSACAO_LIQUIDACAO"_s).setValue(espelho);
            ExecutaSQLEspelho(u"UPDATE /*PRG #6029*/ KORVA_FIN.TRANSACAO_LIQUIDACAO SET DATA_BAIXA = :DATA_BAIXA, "
                              "SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE, CODIGO_INDICE = :CODIGO_INDICE, "
                              "TC_VALOR = :TC_VALOR WHERE ID_TRANSACAO_LIQUIDACAO = :ID_TRANSACAO_LIQUIDACAO"_s,
                              p);
        }

        std::unique_ptr<Query> titulos = linhas(u"TRANSACAO_TITULO_RECEBER"_s, kTitulo, u"ID_TRANSACAO_LIQUIDACAO"_s, TransacaoModelo,
                                                u"ID_TRANSACAO_TITULO_RECEBER"_s);
        // Amounts to settle are copied while amounts already settled restart at zero. A model row
        // with VALOR_LIQUIDO 100 and VALOR_LIQUIDADO 100 is mirrored as 100 and 0.
        copiaLinhas(*titulos, u"TRANSACAO_TITULO_RECEBER"_s, u"ID_TRANSACAO_TITULO_RECEBER"_s,
                    u"korva_fin.sq_transacao_titulo_receber"_s, kTitulo,
                    {{u"ID_TRANSACAO_LIQUIDACAO"_s, espelho},
                     {u"VALOR_LIQUIDADO"_s, 0},
                     {u"ACRESCIMO1_DADO"_s, 0},
                     {u"ACRESCIMO2_DADO"_s, 0},
                     {u"DESCONTO1_DADO"_s, 0},
                     {u"DESCONTO2_DADO"_s, 0}});

        // The key requested as extra does more than order the rows here: the callback below reads
        // it to find each payment type's items.
        std::unique_ptr<Query> tipos = linhas(u"TRANSACAO_TIPO_BAIXA"_s, kTipoBaixa, u"ID_TRANSACAO_LIQUIDACAO"_s, TransacaoModelo,
                                              u"ID_TRANSACAO_TIPO_BAIXA"_s);
        // The callback pairs old and new keys. If payment types 11 and 12 become 501 and 502, the
        // items of 11 are copied under 501 and those of 12 under 502. Capturing tipos by reference
        // is enough, as the callback runs only during this call.
        copiaLinhas(*tipos, u"TRANSACAO_TIPO_BAIXA"_s, u"ID_TRANSACAO_TIPO_BAIXA"_s, u"korva_fin.sq_transacao_tipo_baixa"_s,
                    kTipoBaixa, {{u"ID_TRANSACAO_LIQUIDACAO"_s, espelho}}, [&tipos](qint64 novo) {
                        CopiaRecebimentosEspelho(tipos->FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).AsInteger(), novo);
                    });
        if (propria)
            db.Commit();
    } catch (...) {
        // The outer transaction is not ours to end; its owner gets the original exception and
        // decides.
        if (!propria)
            throw;
        // The reason is taken before the rollback, and the dialog comes after it, so no
        // transaction stays open while the clerk reads.
        const QString motivo = exceptionMessage(std::current_exception());
        if (db.InTransaction())
            db.Rollback();
        MessageDlg(CancelamentoLiquidacaoApoio::Problemas() + QLatin1Char('\r') + motivo, DialogKind::Error, {DialogButton::Ok});
        return 0;
    }
    return espelho;
}

// Each item gets a key of its own and the new payment type as parent. A payment type without items
// copies nothing.
void TF_Cancelamento_Liquidacao_Titulo::CopiaRecebimentosEspelho(qint64 antigo, qint64 novo)
{
    std::unique_ptr<Query> itens = linhas(u"TRANSACAO_RECEBIMENTO"_s, kRecebimento, u"ID_TRANSACAO_TIPO_BAIXA"_s, antigo,
                                          u"ID_TRANSACAO_RECEBIMENTO"_s);
    copiaLinhas(*itens, u"TRANSACAO_RECEBIMENTO"_s, u"ID_TRANSACAO_RECEBIMENTO"_s, u"korva_fin.sq_transacao_recebimento"_s,
                kRecebimento, {{u"ID_TRANSACAO_TIPO_BAIXA"_s, novo}});
}

// Every name in parametros must be a placeholder of sql, since the values are matched by name and
// not by position. It is public and static because copiaLinhas, a free function, calls it too.
void TF_Cancelamento_Liquidacao_Titulo::ExecutaSQLEspelho(const QString& sql, const ParamList& parametros)
{
    Query q(&DataBase());
    q.SQL.setText(sql);
    for (int i = 0; i < parametros.Count(); ++i) {
        const Param& origem = parametros.Items(i);
        Param& p = q.ParamByName(origem.Name);
        if (origem.IsNull())
            p.Clear();
        else
            p.setValue(origem.Value);
    }
    // Errors are not caught here: they rise through copiaLinhas to CriarEspelhoTransacao, which
    // undoes the whole copy or passes them on.
    q.ExecSQL();
}
