/*
 * Warns the liquidation editor that the customers of the titles being settled still hold open
 * advance credits, and lists those credits in a modal grid. VerificaAdiantamento asks first
 * whether a payment type of the transaction wants the alert, and only then loads the list; the
 * alert box appears when both queries return rows. A click on the alert opens the list as already
 * loaded. The details button and a double click hand the current row to a function that another
 * subsystem registers at run time.
 */
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Adiantamento.h"

#include "framework/FormToolBar.h"
#include "host/LibraryGlobals.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A function-local static is built on first use, so registration works even from another file's
// static initialisation. It stays empty until RegistraExibeCreditoAdiantamento is called.
ExibeCreditoAdiantamento& exibidor()
{
    static ExibeCreditoAdiantamento f;
    return f;
}

// The titles are reached through IN rather than a join, so a customer with three titles in the
// transaction does not make each credit appear three times. The outer join on the historico keeps
// movements whose code has no description.
constexpr auto kAdiantamento = R"(SELECT /*PRG #6025*/ DISTINCT cc.numero_conta conta, m.data, h.descricao historico, m.documento,
       c.valor, c.id_credito_indefinido, m.sequencial_conta_corrente
  FROM KORVA_FIN.CREDITO_INDEFINIDO c, KORVA_FIN.MOVIMENTO_BANCARIO m, KORVA_FIN.CONTA_CORRENTE cc,
       KORVA_FIN.HISTORICO_BANCARIO h
 WHERE c.tipo = 'A'
   AND c.data_identificacao IS NULL
   AND c.data_estorno IS NULL
   AND m.sequencial_movimento_bancario = c.sequencial_movimento_bancario
   AND cc.sequencial_conta_corrente = m.sequencial_conta_corrente
   AND h.codigo_historico_bancario(+) = m.codigo_historico
   AND c.codigo_cliente IN (SELECT t.codigo_cliente
                              FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER tt, KORVA_FIN.TITULO_RECEBER t
                             WHERE tt.id_transacao_liquidacao = :id_transacao_liquidacao
                               AND t.sequencial_titulo_receber = tt.sequencial_titulo_receber)
 ORDER BY cc.numero_conta, m.data)";

// Only the presence of a row matters. A null exibir_alerta_adiantamento fails the comparison and
// so raises no alert.
constexpr auto kAlerta = R"(select /*PRG #6025*/ 1 from korva_fin.tipo_baixa x, korva_fin.transacao_tipo_baixa t
 where t.id_transacao_liquidacao = :id_transacao_liquidacao
   and x.codigo_tipo_baixa = t.codigo_tipo_baixa
   and x.exibir_alerta_adiantamento = 1)";

} // namespace

// A later registration replaces the earlier one, and registering an empty function makes the
// details unavailable again.
void RegistraExibeCreditoAdiantamento(ExibeCreditoAdiantamento exibe)
{
    exibidor() = std::move(exibe);
}

TF_Liquidacao_Titulo_Detalhe_Adiantamento::TF_Liquidacao_Titulo_Detalhe_Adiantamento(QWidget* parent)
    : TF_Single_Form(parent), m_adiantamento(std::make_unique<Query>(&DataBase()))
{
    setObjectName(u"F_Liquidacao_Titulo_Detalhe_Adiantamento"_s);
    setCaption(u"Créditos de Adiantamento"_s);
    resize(720, 360);
    // A plain pointer for callers; m_adiantamento keeps the ownership.
    Q_Adiantamento = m_adiantamento.get();
    Q_Adiantamento->Name = u"Q_Adiantamento"_s;
    Q_Adiantamento->SQL.setText(QString::fromUtf8(kAdiantamento));
    DS_Adiantamento = new DataSource(Q_Adiantamento, this);

    addToolDivider(ToolBar1);
    b_detalhes = addToolButton(ToolBar1, FormGeneration::First, u"&Detalhes"_s, u"Exibir detalhes do titulo"_s);
    DBGrid1 = new DBGrid(this);
    DBGrid1->addColumns({
        {.field = u"CONTA"_s, .caption = u"Conta"_s, .width = 90},
        {.field = u"DATA"_s, .caption = u"Data"_s, .width = 80, .displayFormat = u"dd/mm/yyyy"_s},
        {.field = u"HISTORICO"_s, .caption = u"Histórico"_s, .width = 240},
        {.field = u"DOCUMENTO"_s, .caption = u"Documento"_s, .width = 110},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 100, .displayFormat = u",0.00"_s},
    });
    DBGrid1->setDataSource(DS_Adiantamento);
    DBGrid1->setReadOnly(true);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 6, 6, 6);
    corpo->addWidget(DBGrid1, 1);
    ClientLayout()->addLayout(corpo, 1);
    // b_detalhesClick can throw, and Qt does not support exceptions leaving a slot, so both
    // signals are connected through guarded.
    connect(b_detalhes, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe_Adiantamento::b_detalhesClick));
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe_Adiantamento::b_detalhesClick));
}

TF_Liquidacao_Titulo_Detalhe_Adiantamento::~TF_Liquidacao_Titulo_Detalhe_Adiantamento()
{
    // The grid and its source go before the query they show.
    delete DBGrid1;
    // The explicit deletes are needed because m_adiantamento is destroyed right after this body,
    // while child objects of the form go later, in the base class destructor. Deleting a child
    // also removes it from its parent, so nothing is deleted twice.
    delete DS_Adiantamento;
}

// The query is left open on purpose: ShowModal later displays these same rows without running it
// again.
bool TF_Liquidacao_Titulo_Detalhe_Adiantamento::Abre(double idTransacao)
{
    Query& q = *Q_Adiantamento;
    q.Close();
    q.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(idTransacao);
    q.Open();
    return !q.IsEmpty();
}

void TF_Liquidacao_Titulo_Detalhe_Adiantamento::b_detalhesClick()
{
    Query& q = *Q_Adiantamento;
    // A double click also arrives here, so the list may be closed or have no current row to show.
    if (!q.Active() || q.IsEmpty())
        return;
    if (!exibidor())
        throw KorvaError(u"A identificação de créditos não está disponível nesta instalação."_s);
    exibidor()(this, q.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).AsFloat(), q.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsFloat(),
               q.FieldByName(u"DATA"_s).AsDateTime().date());
}

// ---- The editor's side: the alert ----

namespace {

/// The alert's caption: a click shows the list.
class RotuloAdiantamentos : public QLabel
{
public:
    RotuloAdiantamentos(std::function<void()> clique) : QLabel(u"Existem Adiantamentos..."_s), m_clique(std::move(clique))
    {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"color: #b00000; font-weight: bold;"_s);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            m_clique();
    }

private:
    std::function<void()> m_clique;
};

} // namespace

// Can be called repeatedly: the form and the label are built on the first call, and the two
// queries run on each one.
void TF_Liquidacao_Titulo_Detalhe::VerificaAdiantamento()
{
    if (!F_Adiantamento) {
        F_Adiantamento = new TF_Liquidacao_Titulo_Detalhe_Adiantamento(this);
        grpAdiantamentos->setTitle(QString());
        auto* l = new QVBoxLayout(grpAdiantamentos);
        l->setContentsMargins(8, 4, 8, 4);
        l->addWidget(new RotuloAdiantamentos(guarded(this, &TF_Liquidacao_Titulo_Detalhe::MostraAdiantamentos)));
    }
    Query alerta(&DataBase());
    alerta.SQL.setText(QString::fromUtf8(kAlerta));
    alerta.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    alerta.Open();
    // The short circuit saves loading the list when no payment type asks for the alert. The form
    // may then still hold the rows of an earlier check, which is why MostraAdiantamentos opens it
    // only while the box is visible.
    grpAdiantamentos->setVisible(!alerta.IsEmpty() && F_Adiantamento->Abre(v_id_transacao_liquidacao));
}

void TF_Liquidacao_Titulo_Detalhe::MostraAdiantamentos()
{
    if (F_Adiantamento && grpAdiantamentos->isVisible())
        F_Adiantamento->ShowModal();
}
