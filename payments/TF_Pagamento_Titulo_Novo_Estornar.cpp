// The reversal dialog and its entry point from the paid tab.
#include "payments/TF_Pagamento_Titulo_Novo_Estornar.h"

#include "payments/EstornoPagamento.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"

#include "framework/CampoCodigo.h"
#include "framework/TNumEdit.h"
#include "framework/search/EscolhaPesquisaGlobal.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace {

// The outer join keeps a history whose species has no row in ESPECIE_MOVIMENTO, so an empty result
// means that the history code itself is not registered. NumEdit1Exit relies on that for its
// message.
const QString kHistorico = QStringLiteral(
    "SELECT /*PRG# 8076*/ hb.descricao, hb.codigo_especie_movimento || '' codigo_especie_movimento, em.tipo, "
    "hb.permite_alterar_especie FROM KORVA_FIN.HISTORICO_BANCARIO hb, KORVA_FIN.ESPECIE_MOVIMENTO em "
    "WHERE hb.codigo_especie_movimento = em.codigo_especie_movimento(+) AND hb.codigo_historico_bancario = :codigo");
// Offers only histories that ValidaHistoricoEstorno would accept: type C or M and none of the five
// flags set, with a null flag read as 0. A new condition there belongs here too, or the search
// would offer codes that the OK button then refuses.
const QString kPesquisaHistorico = QStringLiteral(
    "SELECT /*PRG# 8076*/ hb.descricao \"Descrição\", hb.codigo_historico_bancario \"Código\", "
    "hb.codigo_especie_movimento || '' \"Espécie\" FROM KORVA_FIN.HISTORICO_BANCARIO hb, KORVA_FIN.ESPECIE_MOVIMENTO em "
    "WHERE hb.codigo_especie_movimento = em.codigo_especie_movimento AND em.tipo IN ('C', 'M') "
    "AND NVL(hb.gerar_movimento_bancario, 0) = 0 AND NVL(hb.transferencia, 0) = 0 "
    "AND NVL(hb.transferencia_automatica, 0) = 0 AND NVL(hb.gera_movimento_contrapartida, 0) = 0 "
    "AND NVL(hb.gera_credito_indefinido, 0) = 0 AND hb.descricao LIKE :wordsearch");
const QString kEspecie = QStringLiteral("SELECT /*PRG# 8076*/ tipo FROM KORVA_FIN.ESPECIE_MOVIMENTO "
                                        "WHERE codigo_especie_movimento = :especie");
// Keeps to the same two types, C and M, that EdtEspecieExit lets through, so a species picked from
// the search passes the check that follows.
const QString kPesquisaEspecie = QStringLiteral(
    "SELECT /*PRG# 8076*/ codigo_especie_movimento || '' \"Espécie\", tipo \"Tipo\" FROM KORVA_FIN.ESPECIE_MOVIMENTO "
    "WHERE tipo IN ('C', 'M')");
// Reads everything ValidaHistoricoEstorno tests in one row. Thanks to the outer join, a history
// without a matching species still returns a row, with a null type, and is refused for its type
// instead of being reported as not registered.
const QString kValidaHistorico = QStringLiteral(
    "SELECT /*PRG# 8076*/ em.tipo, NVL(hb.gerar_movimento_bancario, 0) gerar_movimento_bancario, "
    "NVL(hb.transferencia, 0) transferencia, NVL(hb.transferencia_automatica, 0) transferencia_automatica, "
    "NVL(hb.gera_movimento_contrapartida, 0) gera_movimento_contrapartida, "
    "NVL(hb.gera_credito_indefinido, 0) gera_credito_indefinido "
    "FROM KORVA_FIN.HISTORICO_BANCARIO hb, KORVA_FIN.ESPECIE_MOVIMENTO em "
    "WHERE hb.codigo_especie_movimento = em.codigo_especie_movimento(+) AND hb.codigo_historico_bancario = :codigo");
const QString kMovimentoCheque = QStringLiteral(
    "SELECT /*PRG# 8076*/ codigo_especie_movimento || '' especie FROM KORVA_FIN.MOVIMENTO_BANCARIO "
    "WHERE sequencial_movimento_bancario = :movimento");
// The procedure takes its arguments by position, so their order matters here, while B_OKClick
// binds them by name; renaming a parameter means changing both places.
const QString kEstorna = QStringLiteral(
    "BEGIN korva_fin.pkg_titulo_pagar.estornar_pagamento(:sequencial_movimento, :sequencial_titulo_pagar, :data, "
    ":codigo_historico, :valor, :id_pagamento_titulo, :codigo_especie_movimento); END;");

QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}

// Setting the colour without naming a palette group changes it for the active, inactive and
// disabled states alike. A locked field therefore takes the button colour as its background and an
// unlocked one is white again.
void habilita(QWidget* w, bool habilitado)
{
    w->setEnabled(habilitado);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

// Holds a double quote character, which the messages put around type and parameter names.
const QString kQuestao = QStringLiteral("\"");

} // namespace

// Needs Q_Titulo open on the payment to reverse, because the labels are filled from its current
// row. The window is kept by reference and read again in B_OKClick, so it must outlive the dialog
// and its cursors must stay where they are meanwhile. CreateControls comes first since it creates
// those labels.
TF_Pagamento_Titulo_Novo_Estornar::TF_Pagamento_Titulo_Novo_Estornar(TF_Pagamento_Titulo_Novo& janela, QWidget* parent)
    : TFilter(parent), m_janela(janela)
{
    CreateControls();
    const Query& titulo = *janela.Q_Titulo;
    lbNumeroTitulo->setText(titulo.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString());
    lbChave->setText(titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsString());
    lbValorLiquido->setText(
        DisplayFormat::formatFloat(QStringLiteral(",0.00"), titulo.FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat()));
}

void TF_Pagamento_Titulo_Novo_Estornar::CreateControls()
{
    setCaption(QStringLiteral("Estornar Pagamento"));
    setObjectName(QStringLiteral("F_Pagamento_Titulo_Novo_Estornar"));
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 12);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    const auto valor = [] {
        auto* l = new QLabel;
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(120);
        return l;
    };
    lbNumeroTitulo = valor();
    lbChave = valor();
    lbValorLiquido = valor();
    lbValorLiquido->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxDateEdit1 = new DateEdit;
    cxDateEdit1->setFixedWidth(110);
    NumEdit1 = novoCampoCodigo(80);
    b_historico = botaoDePesquisa();
    lbhistorico = rotulo(QStringLiteral("-"));
    lbhistorico->setMinimumWidth(240);
    EdtEspecie = new QLineEdit;
    EdtEspecie->setFixedWidth(80);
    EdtEspecie->setMaxLength(10);
    B_Especie = botaoDePesquisa();

    g->addWidget(rotulo(QStringLiteral("Número Título")), 0, 0);
    g->addWidget(lbNumeroTitulo, 0, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Chave")), 1, 0);
    g->addWidget(lbChave, 1, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Valor Líquido")), 2, 0);
    g->addWidget(lbValorLiquido, 2, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Data")), 3, 0);
    g->addWidget(cxDateEdit1, 3, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("Histórico")), 4, 0);
    auto* linhaHistorico = new QHBoxLayout;
    linhaHistorico->addWidget(NumEdit1);
    linhaHistorico->addWidget(b_historico);
    linhaHistorico->addWidget(lbhistorico, 1);
    g->addLayout(linhaHistorico, 4, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Espécie")), 5, 0);
    auto* linhaEspecie = new QHBoxLayout;
    linhaEspecie->addWidget(EdtEspecie);
    linhaEspecie->addWidget(B_Especie);
    linhaEspecie->addStretch(1);
    g->addLayout(linhaEspecie, 5, 1, 1, 2);
    g->setColumnStretch(2, 1);
    ClientLayout()->addWidget(corpo);
    resize(430, 250);

    // The tab order is set only after the body has joined the dialog, since Qt links widgets in
    // this way only within one window.
    setTabOrder(cxDateEdit1, NumEdit1);
    setTabOrder(NumEdit1, EdtEspecie);
    // Upper-cases what is typed. The signal textEdited is not emitted for setText, so the handler
    // does not call itself. setText also sends the cursor to the end, hence the restore: typing
    // "c" before "HE" gives "cHE" with the cursor at 1, and it is back at 1 after "CHE" is
    // written.
    connect(EdtEspecie, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = EdtEspecie->cursorPosition();
            EdtEspecie->setText(t.toUpper());
            EdtEspecie->setCursorPosition(cursor);
        }
    });
    // Leaving a field checks it; the focus a closing dialog gives up does not.
    connect(NumEdit1, &QLineEdit::editingFinished, this, guarded([this] {
                // QLineEdit emits this signal on Return as well as on loss of focus, so pressing
                // Enter in the field runs the lookup too.
                if (isVisible() && !m_fechando)
                    NumEdit1Exit();
            }));
    connect(EdtEspecie, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible() && !m_fechando)
                    EdtEspecieExit();
            }));
    connect(b_historico, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Estornar::b_historicoClick));
    connect(B_Especie, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Estornar::B_EspecieClick));
}

void TF_Pagamento_Titulo_Novo_Estornar::keyPressEvent(QKeyEvent* event)
{
    // F3 is a shortcut for the history search, taken only while the code field has the focus and
    // its button is enabled. The handler is wrapped and called at once, so it runs under the same
    // guard as a click; other keys go on to TFilter.
    if (event->key() == Qt::Key_F3 && NumEdit1->hasFocus() && b_historico->isEnabled()) {
        guarded(this, &TF_Pagamento_Titulo_Novo_Estornar::b_historicoClick)();
        return;
    }
    TFilter::keyPressEvent(event);
}

// Puts the chosen code into the field and then runs NumEdit1Exit itself, because the focus stays
// in the field and no exit would trigger the lookup. The value returned by the search is used as
// the history code, so the dialog has to return that column.
void TF_Pagamento_Titulo_Novo_Estornar::b_historicoClick()
{
    NumEdit1->setFocus();
    const QVariant escolhido = EscolhePesquisaGlobal(this, kPesquisaHistorico, true, 2);
    // Without a choice the code, description and species stay as they were.
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    NumEdit1->setValue(escolhido.toDouble());
    NumEdit1Exit();
}

// Looks the typed code up and fills the description and the species from it. A value of 0 counts
// as no code and ends the method without a message; the decision is then left to
// ValidaHistoricoEstorno when OK is clicked.
void TF_Pagamento_Titulo_Novo_Estornar::NumEdit1Exit()
{
    if (NumEdit1->Value() == 0)
        return;
    Query q(&DataBase());
    q.SQL.setText(kHistorico);
    q.ParamByName(QStringLiteral("codigo")).setAsFloat(NumEdit1->Value());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Histórico não cadastrado !"), DialogKind::Error, {DialogButton::Ok});
        NumEdit1->setFocus();
        // Abort has to leave the method here, as the lines below read a row that does not exist.
        // When called from B_OKClick it also stops the whole confirmation.
        Abort();
    }
    lbhistorico->setText(q.FieldByName(QStringLiteral("descricao")).AsString());
    EdtEspecie->setText(q.FieldByName(QStringLiteral("codigo_especie_movimento")).AsString().trimmed());
    // Only the value 1 in permite_alterar_especie unlocks the species field; the search button
    // follows it, so a locked species cannot be changed through the search either.
    const bool livre = q.FieldByName(QStringLiteral("permite_alterar_especie")).AsInteger() == 1;
    habilita(EdtEspecie, livre);
    B_Especie->setEnabled(livre);
}

void TF_Pagamento_Titulo_Novo_Estornar::B_EspecieClick()
{
    EdtEspecie->setFocus();
    const QVariant escolhida = EscolhePesquisaGlobal(this, kPesquisaEspecie, false, 1);
    if (escolhida.isNull() || !escolhida.isValid())
        return;
    // Upper-cased by hand, because text set from code does not reach the textEdited handler that
    // does it for typed text.
    EdtEspecie->setText(escolhida.toString().trimmed().toUpper());
    EdtEspecieExit();
}

// Checks that the species exists and has type C or M, and leaves through Abort after the warning
// if not. An empty field is not looked up and passes.
void TF_Pagamento_Titulo_Novo_Estornar::EdtEspecieExit()
{
    const QString especie = EdtEspecie->text().trimmed();
    if (especie.isEmpty())
        return;
    Query q(&DataBase());
    q.SQL.setText(kEspecie);
    q.ParamByName(QStringLiteral("especie")).setAsString(especie);
    q.Open();
    // Stays empty when the species is accepted. A species "X" of type "D", for instance, gives:
    // Espécie X não é do tipo "Crédito" ou "Demonstrativo"!
    QString erro;
    if (q.IsEmpty())
        erro = QStringLiteral("Espécie ") + especie + QStringLiteral(" não cadastrada!");
    else if (const QString tipo = q.FieldByName(QStringLiteral("tipo")).AsString().trimmed();
             tipo != QLatin1String("C") && tipo != QLatin1String("M"))
        erro = QStringLiteral("Espécie ") + especie + QStringLiteral(" não é do tipo ") + kQuestao + QStringLiteral("Crédito")
               + kQuestao + QStringLiteral(" ou ") + kQuestao + QStringLiteral("Demonstrativo") + kQuestao + QStringLiteral("!");
    if (!erro.isEmpty()) {
        MessageDlg(erro, DialogKind::Warning, {DialogButton::Ok});
        // The history may have locked the field, and a disabled widget cannot take the keyboard
        // focus.
        if (EdtEspecie->isEnabled())
            EdtEspecie->setFocus();
        Abort();
    }
}

// The answer only selects the wording of the question in B_OKClick; the database block that runs
// is the same either way. A movement that is not found counts as no cheque.
bool TF_Pagamento_Titulo_Novo_Estornar::MovimentoCheque(double movimento)
{
    Query q(&DataBase());
    q.SQL.setText(kMovimentoCheque);
    q.ParamByName(QStringLiteral("movimento")).setAsFloat(movimento);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("especie")).AsString().trimmed() == QLatin1String("CHE");
}

// Tests the history in a fixed order and reports only the first refusal: with type C and both
// transferencia and gera_credito_indefinido at 1, the user sees only the one about "Transferência
// Manual". It answers false instead of aborting, so the caller has to test the result.
bool TF_Pagamento_Titulo_Novo_Estornar::ValidaHistoricoEstorno(double historico)
{
    Query q(&DataBase());
    q.SQL.setText(kValidaHistorico);
    q.ParamByName(QStringLiteral("codigo")).setAsFloat(historico);
    q.Open();
    // Reads the current row of q, so it may be called only after the empty result has been ruled
    // out, as the chain below does.
    const auto marcado = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsInteger() == 1; };
    // The verb text must end with a space, because the quoted name follows it directly: "ter
    // parametrização de " and "Transferência Manual" give O Histórico não pode ter parametrização
    // de "Transferência Manual"! Por favor Verifique.
    const auto naoPode = [](const char* verbo, const char* parametro) {
        return QStringLiteral("O Histórico não pode ") + QString::fromUtf8(verbo) + kQuestao + QString::fromUtf8(parametro) + kQuestao
               + QStringLiteral("! Por favor Verifique.");
    };
    QString erro;
    if (q.IsEmpty()) {
        erro = QStringLiteral("Histórico não cadastrado! Por favor Verifique.");
    } else if (const QString tipo = q.FieldByName(QStringLiteral("tipo")).AsString().trimmed();
               tipo != QLatin1String("C") && tipo != QLatin1String("M")) {
        erro = QStringLiteral("O Histórico só pode ser do tipo Crédito ou Demostrativo! Por favor Verifique.");
    } else if (marcado("gerar_movimento_bancario")) {
        erro = naoPode("estar marcado que ", "Gerar Movimento Bancário Correspondente");
    } else if (marcado("transferencia")) {
        erro = naoPode("ter parametrização de ", "Transferência Manual");
    } else if (marcado("transferencia_automatica")) {
        erro = naoPode("ter parametrização de ", "Transferência Automática");
    } else if (marcado("gera_movimento_contrapartida")) {
        erro = naoPode("estar marcado que ", "Gera Contra-Partida");
    } else if (marcado("gera_credito_indefinido")) {
        erro = naoPode("estar marcado que ", "Gera Crédito Indefinido");
    }
    if (erro.isEmpty())
        return true;
    MessageDlg(erro, DialogKind::Error, {DialogButton::Ok});
    return false;
}

// Runs both field checks again before anything is written, since OK can be reached without either
// field having been left. Their Abort ends the method before the question is asked.
void TF_Pagamento_Titulo_Novo_Estornar::B_OKClick()
{
    // 1. and 2. Field refusals stop silently; the history check keeps the dialog open.
    NumEdit1Exit();
    EdtEspecieExit();
    if (!ValidaHistoricoEstorno(NumEdit1->Value()))
        return;
    // Movement and title come from two cursors of the window that belong together: Q_Titulo was
    // opened for the movement on which Q_Cheque stands.
    const Query& movimento = *m_janela.Q_Cheque;
    const Query& titulo = *m_janela.Q_Titulo;
    const double sequencialMovimento = movimento.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat();
    // 3.
    const QString pergunta = MovimentoCheque(sequencialMovimento)
                                 ? QStringLiteral("Este pagamento esta vinculado a um cheque e assim todos Títulos ligados ao mesmo "
                                                  "serão estornados. Deseja estornar os pagamentos?")
                                 : QStringLiteral("Deseja estornar o pagamento do título ?");
    if (MessageDlg(pergunta, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}) == DialogButton::Yes) {
        // 4. The block leaves nothing of its own when it fails; the commit ends the transaction either way.
        Database& db = DataBase();
        // A transaction that is already open is joined, not nested, so the commit below also ends
        // whatever it already held.
        if (!db.InTransaction())
            db.StartTransaction();
        try {
            Query bloco(&db);
            bloco.SQL.setText(kEstorna);
            bloco.ParamByName(QStringLiteral("sequencial_movimento")).setAsFloat(sequencialMovimento);
            bloco.ParamByName(QStringLiteral("sequencial_titulo_pagar"))
                .setAsFloat(titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat());
            bloco.ParamByName(QStringLiteral("data")).setAsDate(cxDateEdit1->Date());
            bloco.ParamByName(QStringLiteral("codigo_historico")).setAsFloat(NumEdit1->Value());
            bloco.ParamByName(QStringLiteral("valor")).setAsFloat(titulo.FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat());
            bloco.ParamByName(QStringLiteral("id_pagamento_titulo"))
                .setAsFloat(titulo.FieldByName(QStringLiteral("ID_PAGAMENTO_TITULO")).AsFloat());
            bloco.ParamByName(QStringLiteral("codigo_especie_movimento")).setAsString(EdtEspecie->text().trimmed());
            bloco.ExecSQL();
        } catch (...) {
            if (db.InTransaction())
                db.Commit();
            // The rethrow skips setModalResult, so the dialog stays open with its entries after a
            // failed reversal.
            throw;
        }
        if (db.InTransaction())
            db.Commit();
    }
    // 5.
    setModalResult(QDialog::Accepted);
}

void TF_Pagamento_Titulo_Novo_Estornar::done(int result)
{
    // Raised before the base class closes the dialog, because the focus is lost during that call
    // and the editingFinished handlers test the flag. It is lowered afterwards so that the checks
    // work again if the dialog is shown once more.
    m_fechando = true;
    TFilter::done(result);
    m_fechando = false;
}

void TF_Pagamento_Titulo_Novo_Estornar::B_CancelaClick()
{
    // Any result other than Accepted makes AbreEstornoPagamento return without searching the lists
    // again.
    setModalResult(QDialog::Rejected);
}

// Runs the dialog modally on the window's current payment and refreshes the lists once it is
// accepted. The pointer is dereferenced at once and must not be null.
void AbreEstornoPagamento(TF_Pagamento_Titulo_Novo* janela)
{
    TF_Pagamento_Titulo_Novo_Estornar dialogo(*janela);
    if (dialogo.ShowModal() != QDialog::Accepted)
        return;
    // The paid list is searched again with the criteria it was opened with, then the open titles.
    if (janela->Q_Cheque->Active()) {
        // Closing and opening also runs the handlers set in CriaConsultasPagos, which clear and
        // then rebuild the count and the currency totals.
        janela->Q_Cheque->Close();
        janela->Q_Cheque->Open();
    }
    // The open titles are searched again only when they were searched: their criteria fill its
    // parameters, and a reversal from the paid tab alone has none.
    if (janela->Q_Titulo_Aberto->Active())
        janela->Reativa_Sql();
}
