// Tab "Baixas Estornadas" of the payment window: the reversals of a period, each with the titles it
// reopened, and "&Desfazer", which pays them again.
#include "payments/TF_Pagamento_Titulo_Novo.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The counter-movements of reversals, one row per reversal: only the latest reversal in the period of
// each title, and only while the title has not been paid again.
const QString kEstorno = QStringLiteral(R"(SELECT /*PRG# 8076*/ mb.sequencial_conta_corrente, mb.data,
       mb.codigo_especie_movimento || '' codigo_especie, mb.documento, tb.tipo, tb.descricao descricao_baixa,
       hb.descricao historico_bancario, cc.numero_conta || '-' || cc.digito_conta Conta_Corrente, cc.numero_conta,
       i.cifra, mb.valor, mb.sequencial_movimento_bancario, mb.situacao, mb.nominal, ep.id_estorno_pagamento
  FROM KORVA_FIN.ESTORNO_PAGAMENTO ep, KORVA_FIN.MOVIMENTO_BANCARIO mb, KORVA_FIN.CONTA_CORRENTE cc,
       KORVA_FIN.HISTORICO_BANCARIO hb, KORVA_FIN.ESTORNO_PAGAMENTO_TITULO ept, KORVA_FIN.TITULO_PAGAR tp,
       KORVA_FIN.INDICE i, KORVA_FIN.TIPO_BAIXA tb
 WHERE mb.sequencial_movimento_bancario = ep.id_movimento_gerado
   AND cc.sequencial_conta_corrente = mb.sequencial_conta_corrente
   AND hb.codigo_historico_bancario(+) = mb.codigo_historico_bancario
   AND ept.id_estorno_pagamento = ep.id_estorno_pagamento
   AND tp.sequencial_titulo_pagar = ept.sequencial_titulo_pagar
   AND i.codigo_indice(+) = ept.moeda_pagamento
   AND tb.codigo_tipo_baixa(+) = ept.codigo_tipo_baixa
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO pt WHERE pt.sequencial_titulo_pagar = ept.sequencial_titulo_pagar)
   AND ept.id_estorno_pagamento = (SELECT MAX(ul.id_estorno_pagamento) FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO ul
                                    WHERE ul.sequencial_titulo_pagar = ept.sequencial_titulo_pagar
                                      AND ul.data BETWEEN :data_inicial AND :data_final)
   AND ept.data BETWEEN :data_inicial AND :data_final
   AND (NVL(:codigo_empresa, 0) = 0 OR tp.codigo_empresa = :codigo_empresa)
 GROUP BY mb.sequencial_conta_corrente, mb.data, mb.codigo_especie_movimento, mb.documento, tb.tipo, tb.descricao,
       hb.descricao, cc.numero_conta || '-' || cc.digito_conta, cc.numero_conta, i.cifra, mb.valor,
       mb.sequencial_movimento_bancario, mb.situacao, mb.nominal, ep.id_estorno_pagamento
 ORDER BY mb.data, mb.sequencial_movimento_bancario)");

// The titles of one reversal. NVL is needed on each part, because in Oracle a sum with a null is
// null: an addition of 5 beside an empty one would show nothing instead of 5. The outer join keeps
// titles that have no matching kind.
const QString kTitulosEstornos = QStringLiteral(R"(SELECT /*PRG# 8076*/ ept.id_estorno_pagamento_titulo,
       tp.sequencial_especie_titulo, et.codigo_especie, tp.numero_titulo,
       SUBSTR(KORVA_FIN.DESCRICAO_TITULO(tp.sequencial_titulo_pagar), 1, 40) razao_social, ept.valor_bruto,
       NVL(ept.acrescimo1, 0) + NVL(ept.acrescimo2, 0) acrescimo, NVL(ept.desconto1, 0) + NVL(ept.desconto2, 0) desconto,
       ept.valor_liquido, tp.sequencial_titulo_pagar, ept.id_estorno_pagamento, ept.codigo_tipo_baixa,
       ept.moeda_pagamento, ept.data, ept.id_titulo_pagar_modalidade, ept.id_integracao_contabil, tp.Codigo_Empresa,
       tp.Codigo_Fornecedor
  FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO ept, KORVA_FIN.TITULO_PAGAR tp, KORVA_FIN.ESPECIE_TITULO et
 WHERE tp.sequencial_titulo_pagar = ept.sequencial_titulo_pagar
   AND et.sequencial_especie_titulo(+) = tp.sequencial_especie_titulo
   AND ept.id_estorno_pagamento = :id_estorno_pagamento
 ORDER BY ept.id_estorno_pagamento_titulo)");

// The block commits on the server by itself, so the caller opens no transaction, and an error on
// the client after it cannot take the undo back.
const QString kDesfaz = QStringLiteral(
    "BEGIN korva_fin.pkg_titulo_pagar.desfazer_estorno_pagamento(:p_id_estorno_pagamento); COMMIT; END;");

const QString kValor = QStringLiteral(",0.00");
const QString kTotal = QStringLiteral("#,###,###,##0.00");

// Works on its own copy of the column and returns it as read-only. Both grids of this tab pass
// their columns through it, since their rows are only looked at.
GridColumnSpec so(GridColumnSpec s)
{
    s.readOnly = true;
    return s;
}

} // namespace

// Builds the tab once: the two queries, the events that tie them together, then the controls. It
// opens no query. That matters because the events use SpdB_DesfazerBaixa, which is created further
// down, so Qr_Estorno must not be opened before this method has finished.
void TF_Pagamento_Titulo_Novo::CriaBaixasEstornadas()
{
    const auto nova = [this](const char* nome, const QString& sql) { return m_queries.nova(QLatin1String(nome), sql); };
    Qr_Estorno = nova("Qr_Estorno", kEstorno);
    Qr_TitulosEstornos = nova("Qr_TitulosEstornos", kTitulosEstornos);
    // The display format is set at each opening, on the fields of the result just opened. The
    // button is available only while there is a reversal to undo.
    Qr_Estorno->AfterOpen = [this](DataSet& q) {
        q.FieldByName(QStringLiteral("valor")).DisplayFormat = kValor;
        SpdB_DesfazerBaixa->setEnabled(!q.IsEmpty());
    };
    // Makes the lower grid follow the upper one: each move to another reversal reopens its titles
    // by key.
    Qr_Estorno->AfterScroll = [this](DataSet& q) {
        // While the controls are disabled, code may be walking through the rows; reopening the
        // titles at each step would cost one search per row.
        if (q.ControlsDisabled())
            return;
        Qr_TitulosEstornos->Close();
        Qr_TitulosEstornos->ParamByName(QStringLiteral("id_estorno_pagamento"))
            .setValue(q.FieldByName(QStringLiteral("id_estorno_pagamento")).Value());
        Qr_TitulosEstornos->Open();
    };
    // Closing the reversals also closes their titles and disables the button. Otherwise the lower
    // grid would still show titles of a reversal that is no longer listed, and the button could be
    // clicked without a current row.
    Qr_Estorno->AfterClose = [this](DataSet&) {
        Qr_TitulosEstornos->Close();
        SpdB_DesfazerBaixa->setEnabled(false);
    };
    Qr_TitulosEstornos->AfterOpen = [](DataSet& q) {
        for (const char* c : {"valor_bruto", "acrescimo", "desconto", "valor_liquido"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = kValor;
    };

    auto* pagina = new QVBoxLayout(TabS_BaixasEstornadas);
    pagina->setContentsMargins(4, 4, 4, 4);
    auto* periodo = new QHBoxLayout;
    Edt_DataInicial = new DateEdit;
    Edt_DataFinal = new DateEdit;
    for (DateEdit* d : {Edt_DataInicial, Edt_DataFinal})
        d->setFixedWidth(100);
    SpB_BaixasEstornadas = new SpeedButton(QStringLiteral("..."));
    SpB_BaixasEstornadas->setFixedSize(24, 22);
    SpB_BaixasEstornadas->setToolTip(QStringLiteral("Pesquisar"));
    periodo->addWidget(new QLabel(QStringLiteral("Período")));
    periodo->addWidget(Edt_DataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a")));
    periodo->addWidget(Edt_DataFinal);
    periodo->addWidget(SpB_BaixasEstornadas);
    periodo->addStretch(1);
    pagina->addLayout(periodo);

    auto* divisor = new QSplitter(Qt::Vertical, TabS_BaixasEstornadas);
    auto* estorno = new QGroupBox(QStringLiteral("Estorno"));
    auto* le = new QVBoxLayout(estorno);
    SpdB_DesfazerBaixa = new SpeedButton(QStringLiteral("&Desfazer"));
    SpdB_DesfazerBaixa->setFixedSize(90, 24);
    // Starts disabled because no search has run yet; from then on only the query's events change
    // it.
    SpdB_DesfazerBaixa->setEnabled(false);
    le->addWidget(SpdB_DesfazerBaixa, 0, Qt::AlignLeft);
    grdEstorno = new DBGrid(estorno);
    grdEstorno->addColumns({so({.field = QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), .caption = QStringLiteral("Chave"), .width = 70}),
                            so({.field = QStringLiteral("DATA"), .caption = QStringLiteral("Data"), .width = 85,
                                .displayFormat = QStringLiteral("dd/mm/yyyy")}),
                            so({.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60}),
                            so({.field = QStringLiteral("DOCUMENTO"), .caption = QStringLiteral("Documento"), .width = 90}),
                            so({.field = QStringLiteral("DESCRICAO_BAIXA"), .caption = QStringLiteral("Tipo Baixa"), .width = 150}),
                            so({.field = QStringLiteral("HISTORICO_BANCARIO"), .caption = QStringLiteral("Histórico Bancário"),
                                .width = 200}),
                            so({.field = QStringLiteral("CONTA_CORRENTE"), .caption = QStringLiteral("Conta Corrente"), .width = 120}),
                            so({.field = QStringLiteral("CIFRA"), .caption = QStringLiteral("Moeda"), .width = 55}),
                            so({.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 110,
                                .displayFormat = kValor})});
    // The data source has the window as its parent, so Qt deletes it together with the window.
    grdEstorno->setDataSource(new DataSource(Qr_Estorno, this));
    le->addWidget(grdEstorno, 1);
    auto* detalhes = new QGroupBox(QStringLiteral("Detalhes"));
    auto* ld = new QVBoxLayout(detalhes);
    grdTitulosEstornos = new DBGrid(detalhes);
    // A value column with a sum in the footer. The caption is decoded as UTF-8 because some
    // captions have accents; the field names are plain ASCII, for which Latin-1 is enough.
    const auto soma = [](const char* campo, const char* legenda, int largura) {
        return so({.field = QLatin1String(campo), .caption = QString::fromUtf8(legenda), .width = largura, .displayFormat = kValor,
                   .footer = GridSummary::Sum, .footerFormat = kTotal});
    };
    // The footer counts titles under the key and sums the four value columns, so the totals cover
    // the selected reversal only.
    grdTitulosEstornos->addColumns(
        {so({.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Chave"), .width = 70,
             .footer = GridSummary::Count}),
         so({.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60}),
         so({.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 100}),
         so({.field = QStringLiteral("RAZAO_SOCIAL"), .caption = QStringLiteral("Razão Social Fornecedor"), .width = 280}),
         soma("VALOR_BRUTO", "Bruto", 110), soma("ACRESCIMO", "Acréscimo", 100), soma("DESCONTO", "Desconto", 100),
         soma("VALOR_LIQUIDO", "Líquido", 110)});
    grdTitulosEstornos->setShowFooter(true);
    grdTitulosEstornos->setDataSource(new DataSource(Qr_TitulosEstornos, this));
    ld->addWidget(grdTitulosEstornos);
    divisor->addWidget(estorno);
    divisor->addWidget(detalhes);
    pagina->addWidget(divisor, 1);

    // Both handlers can throw, and Qt does not support exceptions passing out of a slot, so they
    // are connected through guarded rather than directly.
    connect(SpB_BaixasEstornadas, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::SpB_BaixasEstornadasClick));
    connect(SpdB_DesfazerBaixa, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo::SpdB_DesfazerBaixaClick));
}

// Sets the period to today at both ends and searches at once. A period typed earlier is therefore
// replaced whenever this runs.
void TF_Pagamento_Titulo_Novo::EntraBaixasEstornadas()
{
    const QDate hoje = localClock().now().date();
    Edt_DataInicial->setDate(hoje);
    Edt_DataFinal->setDate(hoje);
    SpB_BaixasEstornadasClick();
}

// Runs the search for the period and company on the screen. Besides the button, it serves the
// entry to the tab and the refresh after an undo, so it reads its values from the controls and
// takes no arguments.
void TF_Pagamento_Titulo_Novo::SpB_BaixasEstornadasClick()
{
    // An inverted period is shown as such; the search still runs and finds nothing.
    if (Edt_DataFinal->Date() < Edt_DataInicial->Date()) {
        // Only a message: there is no Abort here, so control goes on to the search below.
        MessageDlg(QStringLiteral("Data Inicial não pode ser maior que Data Final !"), DialogKind::Error, {DialogButton::Ok});
        if (Edt_DataInicial->isEnabled() && Edt_DataInicial->isVisible())
            Edt_DataInicial->setFocus();
    }
    // Closing comes first: it fires AfterClose, which empties the titles and disables the button.
    // They come back through AfterOpen and AfterScroll if the new search finds rows.
    Qr_Estorno->Close();
    Qr_Estorno->ParamByName(QStringLiteral("DATA_INICIAL")).setAsDate(Edt_DataInicial->Date());
    Qr_Estorno->ParamByName(QStringLiteral("DATA_FINAL")).setAsDate(Edt_DataFinal->Date());
    // When no company is chosen the value is 0, which the query's NVL test takes as "any company".
    Qr_Estorno->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaEscolhida());
    Qr_Estorno->Open();
}

// Undoes the reversal at the cursor after a confirmation. It counts on a current row, which the
// button's state ensures: it is enabled only while the query is open and not empty.
void TF_Pagamento_Titulo_Novo::SpdB_DesfazerBaixaClick()
{
    // This is the bank movement key shown in the "Chave" column, used just so that the user
    // recognises the row. The procedure gets another one, the reversal's own ID_ESTORNO_PAGAMENTO.
    const QString chave = Qr_Estorno->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsString();
    if (MessageDlg(QStringLiteral("Deseja desfazer o estorno da baixa para a chave ") + chave + QStringLiteral(" ?"),
                   DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    try {
        Query bloco(&DataBase());
        bloco.SQL.setText(kDesfaz);
        bloco.ParamByName(QStringLiteral("p_id_estorno_pagamento"))
            .setValue(Qr_Estorno->FieldByName(QStringLiteral("ID_ESTORNO_PAGAMENTO")).Value());
        // The row is still needed up to this call; the search below closes the query and replaces
        // its rows.
        bloco.ExecSQL();
        // The reversals are searched again because a title that has a payment is left out of them
        // by the NOT EXISTS test.
        SpB_BaixasEstornadasClick();
        // The list of open titles is refreshed as well, since undoing a reversal changes what is
        // open there.
        Reativa_Sql();
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The cast gives null for exceptions other than KorvaError; those supply their text
        // through what(). Either way the user sees which operation failed, followed by the cause.
        const auto* k = dynamic_cast<const KorvaError*>(&e);
        throw KorvaError(QStringLiteral("Ocorreu o erro no processo de desfazer o estorno\r") + (k ? k->message() : QString::fromUtf8(e.what()))
                         + QStringLiteral("."));
    }
}
