// The payment window's tab "Títulos Pagos": the payments of a period (bank movements and invoice
// payments), the titles each one paid, the received cheques of a kind 'T' payment, the button rules
// and "&Modifica".
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/EncontroContas.h"

#include "framework/FormToolBar.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "payments/EstornoPagamento.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"
#include "payments/TF_Pagamento_Titulo_Novo_Delathe_Liquidacao.h"
#include "payments/TitulosPagosSql.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Centavos.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Mask for amounts: the comma asks for thousands separators, and 0.00 for at least one integer
// digit and two decimals, so 0.5 shows a leading zero and two decimal places.
const QString kValor = QStringLiteral(",0.00");

QLabel* valorEmNegrito(const QString& texto)
{
    auto* l = new QLabel(texto);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

SpeedButton* botao(const QString& texto, const QString& dica = {})
{
    auto* b = new SpeedButton(texto);
    b->setFixedSize(90, 24);
    if (!dica.isEmpty())
        b->setHint(dica);
    return b;
}

// Takes the column by value and returns the copy marked read-only, so the column lists below can
// wrap each entry in place.
GridColumnSpec so(GridColumnSpec s)
{
    s.readOnly = true;
    return s;
}

} // namespace

// Creates the tab's queries and hangs its rules on their events, with Q_Cheque as the master:
// moving its cursor loads the titles and cheques of that payment. CriaAbaPagos must come after
// this, as its grids take the data sources made here. Q_Cheque must not be opened or closed before
// both have run, because the handlers use the labels and the cheque panel that CriaAbaPagos
// creates.
void TF_Pagamento_Titulo_Novo::CriaConsultasPagos()
{
    const auto atualiza = [this](const QString& mod) { return m_queries.atualizacao(mod); };
    Q_Cheque = m_queries.nova(QStringLiteral("Q_Cheque"), TitulosPagosSql::Cheque());
    Q_Titulo = m_queries.nova(QStringLiteral("Q_Titulo"), TitulosPagosSql::Titulo());
    Q_Pagamento_Fatura = m_queries.nova(QStringLiteral("Q_Pagamento_Fatura"), TitulosPagosSql::PagamentoFatura());
    Q_ChequeMovimento = m_queries.nova(QStringLiteral("Q_ChequeMovimento"), TitulosPagosSql::ChequeMovimento());
    Q_Soma_Liquido = m_queries.nova(QStringLiteral("Q_Soma_Liquido"), TitulosPagosSql::SomaLiquido());
    Upd_Pagamento_Titulo2 = atualiza(TitulosPagosSql::ModificaPagamentoTituloUpdate());
    Upd_Pagamento_Titulo3 = atualiza(TitulosPagosSql::ModificaPagamentoFaturaUpdate());
    DS_Cheque = new DataSource(Q_Cheque, this);
    DS_Detalhe = new DataSource(Q_Titulo, this);
    DS_ChequeMovimento = new DataSource(Q_ChequeMovimento, this);

    // The formats are set at each opening, when the fields of the result can be looked up; a
    // column the statement does not return is skipped.
    Q_Cheque->AfterOpen = [this](DataSet&) {
        for (const char* nome : {"VALOR", "VALOR_TOTAL_MOEDA"})
            if (Field* f = Q_Cheque->FindField(QLatin1String(nome)))
                f->DisplayFormat = kValor;
        const bool vazio = Q_Cheque->IsEmpty();
        // The total count travels as a column of the rows, so an empty result has no row to read
        // it from and gets its 0 here.
        lblQuantidade->setText(vazio ? QStringLiteral("0") : Q_Cheque->FieldByName(QStringLiteral("QUANTIDADE_TOTAL")).AsString());
        mostraTotaisPagos();
    };
    Q_Cheque->AfterScroll = [this](DataSet&) { Q_ChequeAfterScroll(); };
    // The cheques and figures belong to the search that has just been closed. With Q_Cheque
    // inactive, mostraTotaisPagos falls back to the fixed currencies at zero.
    Q_Cheque->AfterClose = [this](DataSet&) {
        Q_ChequeMovimento->Close();
        Pn_Cheques->setVisible(false);
        lblQuantidade->setText(QStringLiteral("0"));
        mostraTotaisPagos();
    };
    // Builds a handler tied to the query passed in. The title query and the invoice query share
    // the same amount columns, so one builder serves both; the pointer is kept, so the query must
    // live as long as its handler.
    const auto formatos = [](Query* q) {
        return [q](DataSet&) {
            for (const char* nome : {"VALOR_LIQUIDO", "VALOR_BRUTO", "ACRESCIMO", "DESCONTO"})
                if (Field* f = q->FindField(QLatin1String(nome)))
                    f->DisplayFormat = kValor;
        };
    };
    Q_Titulo->AfterOpen = formatos(Q_Titulo);
    Q_Pagamento_Fatura->AfterOpen = formatos(Q_Pagamento_Fatura);
    // Binds the invoice payment of the current Q_Cheque row just before each opening, so callers
    // only have to close and open this query to follow the cursor.
    Q_ChequeMovimento->BeforeOpen = [this](DataSet&) {
        Q_ChequeMovimento->ParamByName(QStringLiteral("ID_PAGAMENTO_FATURA"))
            .setValue(Q_Cheque->FieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).Value());
    };
    Q_ChequeMovimento->AfterOpen = [this](DataSet&) {
        for (const char* nome : {"VALOR", "VALOR_LIQUIDO"})
            if (Field* f = Q_ChequeMovimento->FindField(QLatin1String(nome)))
                f->DisplayFormat = kValor;
    };
}

// Lays out the tab from top to bottom: period, movements, totals, titles of the current payment
// and, when needed, its cheques. It needs the data sources from CriaConsultasPagos and connects
// nothing itself; ligaEventosPagos does that once the controls exist.
void TF_Pagamento_Titulo_Novo::CriaAbaPagos()
{
    B_imprimir_cheques = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Imprimir Cheques"), QString(), 110);
    B_imprimir_cheques->setVisible(false);
    B_imprimir_cheques->setEnabled(false);
    ToolBar1->arrange();

    auto* aba = new QVBoxLayout(TabSheet2);
    aba->setContentsMargins(4, 4, 4, 4);
    auto* topo = new QHBoxLayout;
    dDataInicial = new DateEdit;
    dDataInicial->setFixedWidth(100);
    dDataFinal = new DateEdit;
    dDataFinal->setFixedWidth(100);
    b_ExecutaTit = new SpeedButton(QStringLiteral("&Pesquisar"));
    b_ExecutaTit->setFixedSize(90, 24);
    topo->addWidget(new QLabel(QStringLiteral("Período")));
    topo->addWidget(dDataInicial);
    topo->addWidget(new QLabel(QStringLiteral("a")));
    topo->addWidget(dDataFinal);
    topo->addWidget(b_ExecutaTit);
    topo->addStretch(1);
    aba->addLayout(topo);

    // Movements.
    auto* movimento = new QGroupBox(QStringLiteral("Movimento"), TabSheet2);
    auto* linhaMov = new QHBoxLayout(movimento);
    cxGridMovimento = new DBGrid(movimento);
    cxGridMovimento->addColumns({
        so({.field = QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), .caption = QStringLiteral("Chave"), .width = 70}),
        so({.field = QStringLiteral("DATA"), .caption = QStringLiteral("Data"), .width = 80, .displayFormat = QStringLiteral("dd/mm/yyyy")}),
        so({.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Esp."), .width = 45}),
        so({.field = QStringLiteral("DOCUMENTO"), .caption = QStringLiteral("Documento"), .width = 90}),
        so({.field = QStringLiteral("DESCRICAO_BAIXA"), .caption = QStringLiteral("Tipo Baixa"), .width = 150}),
        so({.field = QStringLiteral("HISTORICO_BANCARIO"), .caption = QStringLiteral("Histórico Bancário"), .width = 180}),
        so({.field = QStringLiteral("CONTA_CORRENTE"), .caption = QStringLiteral("Conta Corrente"), .width = 100}),
        so({.field = QStringLiteral("CIFRA"), .caption = QStringLiteral("Moeda"), .width = 50}),
        so({.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 100, .displayFormat = kValor}),
    });
    cxGridMovimento->setReadOnly(true);
    cxGridMovimento->setDataSource(DS_Cheque);
    linhaMov->addWidget(cxGridMovimento, 1);
    auto* botoesMov = new QVBoxLayout;
    // Stands beside the movements; SpeedButton4 below has the same caption but stands beside the
    // titles and follows stricter rules.
    SpeedButton2 = botao(QStringLiteral("C&ancelar"));
    b_trocar = botao(QStringLiteral("&Trocar"), QStringLiteral("Realizar a troca do cheque emitido gerando uma nova impressão de "
                                                               "cheque com nova numeração"));
    b_DetalheLiquidacao = botao(QStringLiteral("&Detalhe"), QStringLiteral("Exibir Detalhes da Liquidação por Compensação "
                                                                           "Financeira (Encontro de Contas)"));
    for (SpeedButton* b : {SpeedButton2, b_trocar, b_DetalheLiquidacao})
        botoesMov->addWidget(b);
    botoesMov->addStretch(1);
    linhaMov->addLayout(botoesMov);
    aba->addWidget(movimento, 3);

    auto* totais = new QHBoxLayout;
    lblQuantidade = valorEmNegrito(QStringLiteral("0"));
    totais->addStretch(1);
    totais->addWidget(new QLabel(QStringLiteral("Quantidade")), 0, Qt::AlignTop);
    totais->addWidget(lblQuantidade, 0, Qt::AlignTop);
    totais->addSpacing(16);
    // One line per currency, filled by each search.
    m_totaisPagos = new QVBoxLayout;
    m_totaisPagos->setSpacing(0);
    totais->addLayout(m_totaisPagos);
    totais->addSpacing(100);
    aba->addLayout(totais);

    // Titles of the current payment.
    auto* detalhes = new QGroupBox(QStringLiteral("Detalhes"), TabSheet2);
    auto* linhaDet = new QHBoxLayout(detalhes);
    cxGridDetalhe = new DBGrid(detalhes);
    cxGridDetalhe->addColumns({
        so({.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Chave"), .width = 70}),
        so({.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Esp."), .width = 45}),
        so({.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 100}),
        so({.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Descrição"), .width = 260}),
        so({.field = QStringLiteral("VALOR_BRUTO"), .caption = QStringLiteral("Bruto"), .width = 95, .displayFormat = kValor}),
        so({.field = QStringLiteral("ACRESCIMO"), .caption = QStringLiteral("Acréscimo"), .width = 95, .displayFormat = kValor}),
        so({.field = QStringLiteral("DESCONTO"), .caption = QStringLiteral("Desconto"), .width = 95, .displayFormat = kValor}),
        so({.field = QStringLiteral("VALOR_LIQUIDO"), .caption = QStringLiteral("Líquido"), .width = 95, .displayFormat = kValor}),
    });
    cxGridDetalhe->setReadOnly(true);
    cxGridDetalhe->setDataSource(DS_Detalhe);
    linhaDet->addWidget(cxGridDetalhe, 1);
    auto* botoesDet = new QVBoxLayout;
    b_modifica = botao(QStringLiteral("&Modifica"));
    SpeedButton4 = botao(QStringLiteral("C&ancelar"));
    b_estornar = botao(QStringLiteral("Estorna&r"), QStringLiteral("Estornar pagamento do título"));
    // These three start disabled, since without a search there is no title to act on.
    // b_ExecutaTitClick and Q_ChequeAfterScroll enable them according to the current row.
    for (SpeedButton* b : {b_modifica, SpeedButton4, b_estornar}) {
        b->setEnabled(false);
        botoesDet->addWidget(b);
    }
    botoesDet->addStretch(1);
    linhaDet->addLayout(botoesDet);
    aba->addWidget(detalhes, 2);

    // Received cheques of a kind 'T' payment.
    Pn_Cheques = new Panel(TabSheet2);
    auto* cheques = new QVBoxLayout(Pn_Cheques);
    cheques->setContentsMargins(0, 0, 0, 0);
    cheques->addWidget(new QLabel(QStringLiteral("Cheques")));
    cxGridCheques = new DBGrid(Pn_Cheques);
    const QString soma = QStringLiteral("#,###,###,##0.00");
    cxGridCheques->addColumns({
        so({.field = QStringLiteral("SEQUENCIAL_CHEQUE_PRE"), .caption = QStringLiteral("Chave"), .width = 70,
            .footer = GridSummary::Count}),
        so({.field = QStringLiteral("CODIGO_BANCO"), .caption = QStringLiteral("Banco"), .width = 50}),
        so({.field = QStringLiteral("CODIGO_AGENCIA"), .caption = QStringLiteral("Agência"), .width = 60}),
        so({.field = QStringLiteral("NUMERO_CONTA"), .caption = QStringLiteral("Conta"), .width = 80}),
        so({.field = QStringLiteral("NUMERO_CHEQUE"), .caption = QStringLiteral("Cheque"), .width = 80}),
        so({.field = QStringLiteral("CODIGO_CLIENTE"), .caption = QStringLiteral("Cliente"), .width = 60}),
        so({.field = QStringLiteral("RAZAO_SOCIAL_CLIENTE"), .caption = QStringLiteral("Sacado"), .width = 200}),
        so({.field = QStringLiteral("DATA_BAIXA"), .caption = QStringLiteral("Data Baixa"), .width = 80,
            .displayFormat = QStringLiteral("dd/mm/yyyy")}),
        so({.field = QStringLiteral("DESCRICAO_BAIXA"), .caption = QStringLiteral("Tipo Baixa"), .width = 130}),
        so({.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 95, .displayFormat = kValor,
            .footer = GridSummary::Sum, .footerFormat = soma}),
        so({.field = QStringLiteral("VALOR_LIQUIDO"), .caption = QStringLiteral("Valor Liquído"), .width = 95,
            .displayFormat = kValor, .footer = GridSummary::Sum, .footerFormat = soma}),
    });
    cxGridCheques->setShowFooter(true);
    cxGridCheques->setReadOnly(true);
    cxGridCheques->setDataSource(DS_ChequeMovimento);
    cheques->addWidget(cxGridCheques, 1);
    // Stays hidden until Q_ChequeAfterScroll reaches a payment of kind 'T'.
    Pn_Cheques->setVisible(false);
    aba->addWidget(Pn_Cheques, 2);
}

// Must run after CriaAbaPagos, as it connects controls created there.
void TF_Pagamento_Titulo_Novo::ligaEventosPagos()
{
    connect(b_ExecutaTit, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::b_ExecutaTitClick));
    connect(SpeedButton2, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::SpeedButton2Click));
    connect(SpeedButton4, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::SpeedButton4Click));
    connect(b_trocar, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::b_trocarClick));
    connect(b_DetalheLiquidacao, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::b_DetalheLiquidacaoClick));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::b_modificaClick));
    connect(b_estornar, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::b_estornarClick));
    connect(B_imprimir_cheques, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::B_imprimir_chequesClick));
    // A double click on a title goes through the button, so it obeys the same rules and runs the
    // same guarded handler; while the button is disabled it does nothing.
    connect(cxGridDetalhe, &DBGrid::DblClick, this, [this] {
        if (b_modifica->isEnabled())
            b_modifica->Click();
    });
}

// Collects one total per currency and makes the label lines match. If the fixed currencies are 1
// and 2 and the rows name 5, 1, 3 and 5, the lines come out as 1, 2, 3 and 5, and currency 2 shows
// zero. It also runs with Q_Cheque closed, which leaves only the fixed currencies, all at zero.
void TF_Pagamento_Titulo_Novo::mostraTotaisPagos()
{
    struct Total
    {
        qint64 indice;
        QString cifra;
        double valor;
    };
    // The fixed currencies first, then the others the rows name, by code.
    std::vector<Total> totais;
    for (const auto& [indice, cifra] : m_moedasTotais)
        totais.push_back({indice, cifra, 0.0});
    // Taken before the rows add their own currencies: the sort below starts at this position, so
    // the fixed ones keep their given order.
    const size_t fixas = totais.size();
    Query& q = *Q_Cheque;
    if (q.Active()) {
        // The column positions are looked up once, and the loop reads rows by number instead of
        // moving the cursor, so walking the result does not set off Q_ChequeAfterScroll.
        const int colIndice = q.FieldByName(QStringLiteral("INDICE_VALOR")).Index();
        const int colCifra = q.FieldByName(QStringLiteral("CIFRA")).Index();
        const int colTotal = q.FieldByName(QStringLiteral("VALOR_TOTAL_MOEDA")).Index();
        for (int r = 0; r < q.RecordCount(); ++r) {
            const qint64 indice = q.ValueAt(r, colIndice).toLongLong();
            auto it = std::find_if(totais.begin(), totais.end(), [indice](const Total& t) { return t.indice == indice; });
            if (it == totais.end())
                it = totais.insert(totais.end(), {indice, q.ValueAt(r, colCifra).toString(), 0.0});
            // Assigned, not added, because each row already carries the total of its currency.
            // Three rows with a total of 150.00 give 150.00, where adding them would give 450.00.
            it->valor = Centavos(q.ValueAt(r, colTotal).toDouble());
        }
    }
    std::sort(totais.begin() + static_cast<std::ptrdiff_t>(fixas), totais.end(),
              [](const Total& a, const Total& b) { return a.indice < b.indice; });

    // The lines already there are reused; missing ones are added, extra ones dropped.
    while (lblValorTotal.size() < totais.size()) {
        TotalMoeda linha{.legenda = new QLabel, .valor = valorEmNegrito(QString())};
        auto* l = new QHBoxLayout;
        l->addWidget(linha.legenda);
        l->addWidget(linha.valor);
        m_totaisPagos->addLayout(l);
        // Added to a tab that may be on screen already: shown now, not at the next event loop turn.
        linha.legenda->show();
        linha.valor->show();
        lblValorTotal.push_back(linha);
    }
    while (lblValorTotal.size() > totais.size()) {
        // Deleting a layout does not delete the widgets in it, so both labels are deleted first.
        // takeAt then hands over the emptied row layout, which is now the caller's to delete. The
        // last layout and the last entry of lblValorTotal belong together because both lists grow
        // and shrink at the end.
        delete lblValorTotal.back().legenda;
        delete lblValorTotal.back().valor;
        delete m_totaisPagos->takeAt(m_totaisPagos->count() - 1);
        lblValorTotal.pop_back();
    }
    // Both lists have the same length after the two loops above, so one index serves both.
    for (size_t i = 0; i < totais.size(); ++i) {
        lblValorTotal[i].legenda->setText(QStringLiteral("Valor Total (") + totais[i].cifra + QStringLiteral(") "));
        lblValorTotal[i].valor->setText(DisplayFormat::formatFloat(kValor, totais[i].valor));
    }
}

// Tells the two kinds of row in Q_Cheque apart: a bank movement has a movement key other than 0,
// anything else is an invoice payment. It is also false with no row at all, so a caller that takes
// false for an invoice payment must first make sure there is a row.
bool TF_Pagamento_Titulo_Novo::linhaDeMovimento() const
{
    return Q_Cheque->Active() && !Q_Cheque->IsEmpty()
           && Q_Cheque->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat() != 0;
}

// Reads the title from whichever detail query belongs to the current row, and answers 0 when that
// query is closed or empty.
double TF_Pagamento_Titulo_Novo::tituloDoDetalhe() const
{
    Query* q = linhaDeMovimento() ? Q_Titulo : Q_Pagamento_Fatura;
    return q->Active() && !q->IsEmpty() ? q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat() : 0;
}

// Searches the payments of the chosen period and then sets the buttons for the row the cursor
// stands on. The query is closed before its parameters change, and its Open runs the formatting
// and totals set up in CriaConsultasPagos.
void TF_Pagamento_Titulo_Novo::b_ExecutaTitClick()
{
    Query& q = *Q_Cheque;
    q.Close();
    q.ParamByName(QStringLiteral("empresa")).setAsInteger(EmpresaEscolhida());
    q.ParamByName(QStringLiteral("local")).setAsInteger(LocalEscolhido());
    q.ParamByName(QStringLiteral("utiliza_empresa_local_cc")).setAsFloat(V_UtilizaEmpresaLocalConformeContaCorrente);
    q.ParamByName(QStringLiteral("data_inicial")).setValue(dDataInicial->Date());
    q.ParamByName(QStringLiteral("data_final")).setValue(dDataFinal->Date());
    q.Open();
    if (!q.IsEmpty()) {
        // Cancelling and reversing depend on permite_cancelar being 1, and reversing also needs a
        // bank movement. Modifying does not depend on that permission.
        const bool pode = permite_cancelar == 1;
        SpeedButton2->setEnabled(pode);
        SpeedButton4->setEnabled(pode);
        b_estornar->setEnabled(pode && linhaDeMovimento());
        b_modifica->setEnabled(true);
    } else {
        for (SpeedButton* b : {SpeedButton2, SpeedButton4, b_modifica, b_estornar})
            b->setEnabled(false);
        // Q_ChequeAfterScroll leaves the detail queries alone when there are no rows, so the
        // titles of the previous search have to be closed here. The return then avoids reading
        // TIPO from a row that does not exist.
        Q_Titulo->Close();
        Q_Pagamento_Fatura->Close();
        b_trocar->setEnabled(false);
        b_DetalheLiquidacao->setVisible(false);
        return;
    }
    if (q.FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("T"))
        SpeedButton4->setEnabled(b_estornar->isEnabled());
    // Comes last because it can only withdraw what the lines above have enabled.
    regraOrigem();
}

// Applies the rule for payments that carry an origin: whatever the origin is, their titles cannot
// be modified, cancelled or reversed from this tab. Only 'LTP' also shows the detail button. An
// empty origin hides that button and leaves the other three as they were, so this has to run after
// the rules that enable them.
void TF_Pagamento_Titulo_Novo::regraOrigem()
{
    const QString origem = Q_Cheque->Active() && !Q_Cheque->IsEmpty()
                               ? Q_Cheque->FieldByName(QStringLiteral("ORIGEM_LANCAMENTO")).AsString()
                               : QString();
    b_DetalheLiquidacao->setVisible(origem == QLatin1String("LTP"));
    if (!origem.isEmpty())
        for (SpeedButton* b : {b_modifica, SpeedButton4, b_estornar})
            b->setEnabled(false);
}

// Loads the detail of the row just reached. A bank movement uses Q_Titulo and an invoice payment
// Q_Pagamento_Fatura; only one of the two stays open, and DS_Detalhe is switched to it so that a
// single grid shows either.
void TF_Pagamento_Titulo_Novo::Q_ChequeAfterScroll()
{
    Query& q = *Q_Cheque;
    // While the controls are disabled the details are not loaded, which spares a query for each
    // row passed. regraOrigem below still runs in that case.
    if (!q.ControlsDisabled() && !q.IsEmpty()) {
        const bool pode = permite_cancelar == 1;
        const QString usuario = UsuarioBanco().trimmed().toUpper();
        const QString tipo = q.FieldByName(QStringLiteral("TIPO")).AsString();
        if (linhaDeMovimento()) {
            Q_Titulo->Close();
            Q_Titulo->ParamByName(QStringLiteral("movimento")).setValue(q.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).Value());
            Q_Titulo->ParamByName(QStringLiteral("usuario")).setAsString(usuario);
            Q_Titulo->Open();
            // The grid is moved to the newly opened query before the other one is closed, so that
            // closing does not empty the grid just filled.
            DS_Detalhe->setDataSet(Q_Titulo);
            Q_Pagamento_Fatura->Close();
            b_estornar->setEnabled(pode);
        } else {
            Q_Pagamento_Fatura->Close();
            Q_Pagamento_Fatura->ParamByName(QStringLiteral("id_pagamento_fatura"))
                .setValue(q.FieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).Value());
            Q_Pagamento_Fatura->ParamByName(QStringLiteral("Tipo")).setAsString(tipo);
            Q_Pagamento_Fatura->ParamByName(QStringLiteral("usuario")).setAsString(usuario);
            Q_Pagamento_Fatura->Open();
            DS_Detalhe->setDataSet(Q_Pagamento_Fatura);
            Q_Titulo->Close();
            // The reversal dialog reads Q_Titulo, which has just been closed for an invoice
            // payment, so reversing is not offered here.
            b_estornar->setEnabled(false);
        }
        HabilitaTroca(q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString(),
                      static_cast<int>(q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).AsInteger()));
        if (tipo != QLatin1String("T")) {
            Pn_Cheques->setVisible(false);
            SpeedButton4->setEnabled(pode);
        } else {
            Pn_Cheques->setVisible(true);
            // For kind 'T' the reversal is switched off even if the branch above allowed it.
            // SpeedButton4 copies that state below, so title cancelling is off too, whatever
            // permite_cancelar says.
            b_estornar->setEnabled(false);
            // Closed first so that opening runs BeforeOpen again, which binds the payment of the
            // new row.
            Q_ChequeMovimento->Close();
            Q_ChequeMovimento->Open();
            SpeedButton4->setEnabled(b_estornar->isEnabled());
        }
    }
    regraOrigem();
}

// Refuses the operation when a payment transaction of the title has a withholding receipt. The
// search goes by title alone, so a receipt from another payment of the same title blocks it as
// well. With no receipt it simply returns; otherwise it warns and leaves through Abort, which also
// ends the calling handler.
void TF_Pagamento_Titulo_Novo::validaCancelamentoPagamentoRetencao(double Sequencial_Titulo_Pagar)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(R"(SELECT 1 FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.TRANSACAO_TITULO_PAGAR TT,
       KORVA_FIS.COMPROVANTE_RETENCAO_IVA C
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
   AND TT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND C.ID_TRANSACAO_PAGAMENTO = TT.ID_TRANSACAO_PAGAMENTO)"));
    q.ParamByName(QStringLiteral("sequencial_titulo_pagar")).setAsFloat(Sequencial_Titulo_Pagar);
    q.Open();
    if (!q.IsEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO! Não é permitido fazer cancelamento ou modificação de titulos parcial quando houver retenção."),
                   DialogKind::Warning, {DialogButton::Ok});
        Abort();
    }
}

// Edits an existing payment by borrowing Q_Pagamento_Titulo, the query of the write-off. It gets
// another statement and update object, the detail dialog edits its record, and restaura puts the
// write-off's own pair back. Each check that can refuse the row comes before the swap.
void TF_Pagamento_Titulo_Novo::b_modificaClick()
{
    if (!Q_Cheque->Active() || Q_Cheque->IsEmpty())
        return;
    try {
        // A refusal that arrives as KorvaError is shown here and ends the handler; other
        // exceptions pass on to the guard around it.
        ValidaBaixaConversao(Q_Cheque->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat());
    } catch (const KorvaError& e) {
        MessageBox(e.message(), Caption(), MB_ICONERROR);
        return;
    }
    Query* detalhe = linhaDeMovimento() ? Q_Titulo : Q_Pagamento_Fatura;
    if (!detalhe->Active() || detalhe->IsEmpty())
        return;
    validaCancelamentoPagamentoRetencao(tituloDoDetalhe());
    Query& q = *Q_Pagamento_Titulo;
    q.Close();
    if (linhaDeMovimento()) {
        // The update object is changed along with the statement, because it writes back the rows
        // that this statement returns. The query was closed just above, before either is replaced.
        q.UpdateObject = Upd_Pagamento_Titulo2;
        q.SQL.setText(TitulosPagosSql::ModificaPagamentoTitulo());
        // CHAVE holds the movement key in this detail query and the invoice payment key in the
        // other, which is why both branches read the same column.
        q.ParamByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).setValue(detalhe->FieldByName(QStringLiteral("CHAVE")).Value());
        q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(detalhe->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
        q.ParamByName(QStringLiteral("DATA")).setValue(DateEdit3->Date());
        q.Open();
        // The window's currency members are overwritten only when the payment was found; the
        // invoice branch leaves them as they are.
        if (!q.IsEmpty()) {
            const auto inteiro = [&q](const char* nome) { return static_cast<int>(q.FieldByName(QLatin1String(nome)).AsInteger()); };
            indice_titulo = inteiro("INDICE_TITULO");
            indice_conta_default = inteiro("INDICE_CONTA");
            moeda_nacional = inteiro("MOEDA_NACIONAL");
            moeda_estrangeira1 = inteiro("MOEDA_ESTRANGEIRA1");
            cifra_nacional = q.FieldByName(QStringLiteral("CIFRA_NACIONAL")).AsString();
            cifra_estrangeira1 = q.FieldByName(QStringLiteral("CIFRA_ESTRANG1")).AsString();
        }
    } else {
        q.UpdateObject = Upd_Pagamento_Titulo3;
        q.SQL.setText(TitulosPagosSql::ModificaPagamentoFatura());
        q.ParamByName(QStringLiteral("ID_PAGAMENTO_FATURA")).setValue(detalhe->FieldByName(QStringLiteral("CHAVE")).Value());
        q.Open();
    }
    // The write-off's own statement and update object come back afterwards, whatever happened.
    const auto restaura = [this] {
        // Drops an edit that is still pending before the query is closed. The query is left closed
        // with the statement from sql_anterior, so the write-off has to open it again itself.
        Query& linhas = *Q_Pagamento_Titulo;
        if (linhas.State() == dsEdit || linhas.State() == dsInsert)
            linhas.Cancel();
        linhas.Close();
        linhas.UpdateObject = Upd_Pagamento_Titulo;
        linhas.SQL.setText(sql_anterior);
    };
    if (q.IsEmpty()) {
        // The swap has already been made by now, so it must be undone even when there is nothing
        // to edit.
        restaura();
        return;
    }
    try {
        TF_Pagamento_Titulo_Novo_Baixa_Detalhe dialogo(*this, this);
        dialogo.MostraCriterio(false);
        dialogo.Pn_Criterio->setFixedHeight(6);
        // The dialog's show step sets its edits by the parameters; the amounts are locked after it.
        const auto trava = [&dialogo] {
            dialogo.AdrockDBDateTimeEdit1->setEnabled(false);
            for (DBEdit* e : {dialogo.DBEdit6, dialogo.DBEdit7, dialogo.DBEdit8, dialogo.DBEdit9, dialogo.DBEdit10})
                e->setReadOnly(true);
        };
        // Locks the fields at once and again through the zero timer, which fires on the first turn
        // of the event loop, after the show step may have unlocked them. Passing the dialog as
        // context drops the call if the dialog is destroyed first.
        trava();
        QTimer::singleShot(0, &dialogo, trava);
        dialogo.Tag = 0;
        dialogo.AlteraRegistro(q);
    } catch (...) {
        // Without this an error in the dialog would leave the write-off working with the statement
        // and update object of the modification.
        restaura();
        throw;
    }
    restaura();
}

// Shows the titles behind an offsetting. The kind and the payment key of the row are first turned
// into the payment transaction, which is the key the detail window expects.
void TF_Pagamento_Titulo_Novo::b_DetalheLiquidacaoClick()
{
    if (!Q_Cheque->Active() || Q_Cheque->IsEmpty())
        return;
    TF_Pagamento_Titulo_Novo_Delathe_Liquidacao dialogo(
        TransacaoDaCompensacao(Q_Cheque->FieldByName(QStringLiteral("TIPO")).AsString(),
                               Q_Cheque->FieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).Value())
            .toDouble());
    dialogo.ShowModal();
}

// Relies on the button rules: b_estornar is enabled only on a bank movement, the case in which
// Q_Titulo is open for the dialog to read. Once accepted, the call also searches the list again,
// so the current row may have changed when it returns.
void TF_Pagamento_Titulo_Novo::b_estornarClick()
{
    AbreEstornoPagamento(this);
}
