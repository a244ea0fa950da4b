// The wizard's actions on titles: collection instruction, write-off, receivable and payable titles.
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"

#include "framework/routines/Consultas.h"
#include "host/LibraryGlobals.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

namespace {
// The link row takes its own key from a sequence; the other two values tie the return to the
// payable title. Permanece reads the same table to find titles that block an undo.
constexpr auto kSqlLigaTitulo =
    "INSERT INTO /*PRG #5123*/ korva_ven.devolucao_pedido_pagar (id_devolucao_pedido_pagar, id_devolucao_pedido, "
    "sequencial_titulo_pagar) values (korva_ven.sq_devolucao_pedido_pagar.NEXTVAL, :id_devolucao_pedido, "
    ":sequencial_titulo_pagar)";

// Runs depois after acao whether it failed or not; a failure goes on to the caller.
template <class A, class D>
void comDepois(A&& acao, D&& depois)
{
    // The failure is rethrown unchanged after depois has run. If depois itself throws in the catch
    // block, its exception replaces the first one.
    try {
        acao();
    } catch (...) {
        depois();
        throw;
    }
    depois();
}
} // namespace

// Chooses the order whose titles receive the instruction. On the first page a return of kind 8
// gives the abatement order. The second page, and any order that is not grouped, gives the
// returned order. A grouped order is looked up through Q_PedidoAgrupado, falling back to the
// returned order when that finds nothing.
double TF_DevolucaoMercadoriaAssistente::PedidoInstrucao(bool pagina2)
{
    devolucaoNecessaria();
    const TF_DevolucaoMercadoria& d = *F_DevolucaoMercadoria;
    // By the kind, not the return code: a weight-loss return of kind 8 is coded "Q", and its abatement
    // still belongs on the other sale's titles.
    if (!pagina2 && Tipo() == 8)
        return sequencial_pedido_abatimento;
    if (pagina2 || d.pedido_agrupado != 1)
        return d.sequencial_pedido;
    // Closed before the parameter changes, because the same query is also used by
    // B_GerarPedidoClick and may still be open on an earlier order.
    Q_PedidoAgrupado->Close();
    Q_PedidoAgrupado->ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(d.sequencial_pedido);
    Q_PedidoAgrupado->Open();
    if (Q_PedidoAgrupado->IsEmpty())
        return d.sequencial_pedido;
    return Q_PedidoAgrupado->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat();
}

// Gathers what the instruction window needs: the host's title query text, the order and the
// suggested code with its description. pagina2 has to reach both PedidoInstrucao and
// CodigoInstrucao, or the code of one page would go with the order of the other.
void TF_DevolucaoMercadoriaAssistente::apareceInstrucao(bool travaSelecao, bool pagina2)
{
    PreparoInstrucao p;
    p.sql = F_DevolucaoMercadoria->Q_InstrucaoTitulo->SQL.Text();
    p.sequencialPedido = PedidoInstrucao(pagina2);
    p.codigo = CodigoInstrucao(pagina2);
    // Without a code there is nothing to look up and the description stays empty; a code that is
    // not found gives an empty description too.
    if (!p.codigo.isEmpty()) {
        const QVariant descricao = BuscaValor(QStringLiteral("KORVA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                              QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), p.codigo);
        p.descricao = descricao.isNull() ? QString() : descricao.toString();
    }
    p.travaSelecao = travaSelecao;
    MostraInstrucaoTitulo(p);
}

void TF_DevolucaoMercadoriaAssistente::B_InstrucaoClick()
{
    // Closes the payable-title action before the window opens. The step below does not enable it
    // again, so it stays closed after an instruction.
    SpeedButton37->setEnabled(false);
    // The buttons move on even when the window fails, so an error does not hold the user on this
    // step.
    comDepois([this] { apareceInstrucao(true, false); },
              [this] {
                  SpeedButton5->setEnabled(false);
                  SpeedButton35->setEnabled(false);
                  for (SpeedButton* b : {SpeedButton3, SpeedButton8, SpeedButton34})
                      b->setEnabled(true);
              });
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton6Click()
{
    // Second-page form of the same action: the selection is not locked and the returned order is
    // always the one used.
    comDepois([this] { apareceInstrucao(false, true); },
              [this] {
                  SpeedButton9->setEnabled(false);
                  SpeedButton7->setEnabled(true);
              });
}

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick()
{
    // Stands outside comDepois on purpose of order: if this check throws, the buttons keep their
    // state, while a failure inside the action still moves them on.
    devolucaoNecessaria();
    comDepois(
        [this] {
            PreparoRecebimento r;
            r.codigoCliente = F_DevolucaoMercadoria->codigo_cliente;
            const QVariant razao = BuscaValor(QStringLiteral("KORVA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                              QStringLiteral("CODIGO_CLIENTE"), QString(),
                                              QString::number(r.codigoCliente, 'f', 0));
            r.razaoSocial = razao.isNull() ? QString() : razao.toString();
            // Full receipt needs both conditions: kind 0 or 1 with extension 1 gives true, while
            // kind 8 with extension 1, or kind 1 with another extension, gives false.
            r.integral = (Tipo() == 0 || Tipo() == 1) && Extensao() == 1;
            MostraRecebimentoTitulo(r);
        },
        [this] {
            SpeedButton12->setEnabled(false);
            SpeedButton10->setEnabled(true);
        });
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton20Click()
{
    // A title the register kept stays whatever the wizard does next: the cancel says so.
    NovoTituloReceber([this](TF_Titulo_Receber_Novo&) { titulo_devolucao = true; },
                      [this](TF_Titulo_Receber_Novo& registro) {
                          const Query& q = *registro.Q_Titulo_Receber;
                          // With no open row there is no title to note, and reading the fields
                          // below would have nothing to read.
                          if (!q.Active() || q.IsEmpty())
                              return;
                          // The key on the row is not enough, as it may belong to a title that was
                          // never saved. The title is added to m_feitos only when the database
                          // returns its number; Permanece starts from that list, so the entry
                          // blocks a later undo.
                          const QVariant chave = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value();
                          if (!chave.isNull()
                              && !BuscaValor(QStringLiteral("KORVA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO"),
                                             QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), chave)
                                      .isNull())
                              m_feitos << QStringLiteral("o título a receber %1").arg(q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString());
                      });
    // Enabled whether or not a title was made, so the step can be passed without one.
    SpeedButton18->setEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton37Click()
{
    SpeedButton33->setEnabled(false);
    // True only when the title and its link are both in the database. The calls below then close a
    // second title, the recording and the cancel on SpeedButton25; on false they are opened again
    // for another try. SpeedButton34 is enabled in both cases.
    const bool salvo = TituloPagar();
    // One payable title per return: a second click made a second title.
    SpeedButton37->setEnabled(!salvo);
    SpeedButton35->setEnabled(!salvo);
    SpeedButton34->setEnabled(true);
    SpeedButton25->setEnabled(!salvo);
    B_GerarPedido->setEnabled(!salvo);
}

// Opens the payable register on no title, hands it the return's company, client and value, and
// starts an insert in its detail window. The detail window's OnCommit is wrapped for the time of
// the dialog so that the link is written with the title. Gives true, and leaves the key in
// gerou_titulo, only when the title is found afterwards.
bool TF_DevolucaoMercadoriaAssistente::TituloPagar()
{
    devolucaoNecessaria();
    const TF_DevolucaoMercadoria& d = *F_DevolucaoMercadoria;
    // Cleared first, so that a cancelled dialog does not report the title of an earlier call.
    gerou_titulo = 0;
    auto registro = std::make_unique<TF_Titulo_Pagar>(this);
    F_Titulo_Pagar = registro.get();
    // The register's company list and title search, as its show prepares them, on no title.
    registro->FormShow();
    Query& empresas = *registro->Q_Empresa;
    if (!empresas.Active())
        empresas.Open();
    Query& titulos = *registro->Q_TituloPagar;
    titulos.Close();
    titulos.ParamByName(QStringLiteral("EMPRESA"))
        .setValue(empresas.IsEmpty() ? QVariant() : empresas.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    titulos.ParamByName(QStringLiteral("CHAVE")).setValue(0);
    titulos.Open();
    registro->utiliza_devolucao = 1;
    registro->v_EmpresaDevolucao = d.DBLookupComboBox1->KeyValue().toDouble();
    registro->v_ClienteDevolucao = d.cliente_titulo_pagar;
    registro->v_ValorDevolucao = d.valor_titulo_pagar;

    TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
    detalhe->AtivaOuDesativa = true;
    detalhe->b_parcela->setEnabled(false);
    // The link is written in the title's own save, with the key that save gave: a failing link
    // leaves no title, and a title never saved leaves no link.
    double ligado = 0;
    // The hook already in place is kept for two uses: the wrapper calls it first, and Restaura
    // puts it back.
    const auto doRegistro = detalhe->OnCommit;
    const double devolucao = d.id_devolucao_pedido;
    detalhe->OnCommit = [&titulos, &ligado, doRegistro, devolucao](bool excluindo) {
        // Read before the register's own hook runs, so nothing that hook does to the row can
        // change the answer.
        const bool novo = titulos.UpdateStatus() == usInserted;
        if (doRegistro)
            doRegistro(excluindo);
        // Only the save that creates the title writes the link; a later edit of the same title
        // would otherwise link it twice, and a deletion has nothing to link.
        if (excluindo || !novo)
            return;
        const QVariant chave = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        Query liga(&DataBase());
        liga.SQL.setText(QString::fromUtf8(kSqlLigaTitulo));
        liga.ParamByName(QStringLiteral("id_devolucao_pedido")).setAsFloat(devolucao);
        liga.ParamByName(QStringLiteral("sequencial_titulo_pagar")).setValue(chave);
        liga.ExecSQL();
        // Carries the key out of the hook. It shows that the insert ran, not that the save was
        // kept, which is why the title is looked up again after the dialog.
        ligado = chave.toDouble();
    };
    // The wrapper refers to locals of this method and must not outlive it. Declared after them and
    // after registro, this object is destroyed first and restores the hook also when the dialog
    // throws.
    struct Restaura
    {
        TF_Titulo_Pagar_Detalhe* detalhe;
        std::function<void(bool)> hook;
        ~Restaura() { detalhe->OnCommit = hook; }
    } restaura{detalhe, doRegistro};
    registro->MainTable->Insert();
    detalhe->ShowModal();
    // Only a title the database kept counts.
    if (ligado != 0
        && !BuscaValor(QStringLiteral("KORVA_FIN.TITULO_PAGAR"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                       QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), ligado)
                .isNull())
        gerou_titulo = ligado;
    return gerou_titulo != 0;
}
