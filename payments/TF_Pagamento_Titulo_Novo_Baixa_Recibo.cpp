// The receipts of the write-off dialog: the supplier's receipt number some write-off types ask for,
// the IVA retention receipt companies of country 5860 issue with a write-off that carries a
// retention (number, mask, total; written inside the posting's transaction), and the payment receipt
// offered after a posting.
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The receipt being created is the only row the dialog needs: none is read.
const QString kComprovante = QStringLiteral(
    "SELECT /*PRG# 3740*/ ID_RELACIONAMENTO_RETENCAO_IVA, NUMERO_COMPROVANTE_RETENCAO, ID_TRANSACAO_PAGAMENTO, DATA_CRIACAO, "
    "USUARIO_CRIACAO, SITUACAO, VALOR_TRANSACAO, IVA_INCLUIDO, VALOR_TOTAL_TRANSACAO, CODIGO_FORNECEDOR\n"
    "  FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA\n WHERE 1 = 0");
// The creation date and user come from the database server (SYSDATE and USER), so they are no
// parameters here, and the update below leaves both columns as they were first written.
const QString kComprovanteInsert = QStringLiteral(
    "INSERT INTO KORVA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, NUMERO_COMPROVANTE_RETENCAO, "
    "ID_TRANSACAO_PAGAMENTO, DATA_CRIACAO, USUARIO_CRIACAO, SITUACAO, VALOR_TRANSACAO, IVA_INCLUIDO, VALOR_TOTAL_TRANSACAO, "
    "CODIGO_FORNECEDOR)\nVALUES (:ID_RELACIONAMENTO_RETENCAO_IVA, :NUMERO_COMPROVANTE_RETENCAO, :ID_TRANSACAO_PAGAMENTO, SYSDATE, "
    "USER, :SITUACAO, :VALOR_TRANSACAO, :IVA_INCLUIDO, :VALOR_TOTAL_TRANSACAO, :CODIGO_FORNECEDOR)");
// The row is found by the key it had before the edit (the OLD_ parameter); the key itself is not
// among the columns set.
const QString kComprovanteModify = QStringLiteral(
    "UPDATE KORVA_FIS.COMPROVANTE_RETENCAO_IVA SET NUMERO_COMPROVANTE_RETENCAO = :NUMERO_COMPROVANTE_RETENCAO, "
    "ID_TRANSACAO_PAGAMENTO = :ID_TRANSACAO_PAGAMENTO, SITUACAO = :SITUACAO, VALOR_TRANSACAO = :VALOR_TRANSACAO, "
    "IVA_INCLUIDO = :IVA_INCLUIDO, VALOR_TOTAL_TRANSACAO = :VALOR_TOTAL_TRANSACAO\n"
    " WHERE ID_RELACIONAMENTO_RETENCAO_IVA = :OLD_ID_RELACIONAMENTO_RETENCAO_IVA");
const QString kComprovanteDelete = QStringLiteral(
    "DELETE FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA WHERE ID_RELACIONAMENTO_RETENCAO_IVA = :OLD_ID_RELACIONAMENTO_RETENCAO_IVA");
const QString kMascara = QStringLiteral(
    "SELECT /*PRG# 3740*/ MASCARA_NUMERO_DOCUMENTO FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
// A function call selected from DUAL gives exactly one row, which is why AtualizaTotalRetencao
// reads Total without testing for an empty result.
const QString kTotalRetencao = QStringLiteral(
    "select KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.valor_liquidacao_retencao(:p_id_transacao, :p_data_base) Total from DUAL");
const QString kInformaRecibo = QStringLiteral(
    "select /*PRG# 3740*/ informar_numero_recibo from KORVA_FIN.TIPO_BAIXA where codigo_tipo_baixa = :codigo_tipo_baixa");
// Links a receipt to a payment transaction; relacionaComprovanteRetencao runs it before looking
// the transaction up again through kTransacaoDoComprovante.
const QString kRelacionamento = QStringLiteral(
    "INSERT INTO KORVA_FIS.RELACIONAMENTO_COMPROVANTE (ID_RELACIONAMENTO, ID_COMPROVANTE_RETENCAO, ID_TRANSACAO_PAGAMENTO) "
    "VALUES (:ID_RELACIONAMENTO, :ID_COMPROVANTE_RETENCAO, :ID_TRANSACAO_PAGAMENTO)");
// The receipt's own row decides: a number a former write-off used as well would find that one.
const QString kTransacaoDoComprovante = QStringLiteral(
    "SELECT r.id_transacao_pagamento\n  FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA i, KORVA_FIS.RELACIONAMENTO_COMPROVANTE r\n"
    " WHERE i.id_relacionamento_retencao_iva = r.id_comprovante_retencao(+)\n"
    "   AND i.numero_comprovante_retencao = :numero_comprovante_retencao\n"
    "   AND i.id_relacionamento_retencao_iva = :id_relacionamento_retencao_iva");
// Takes the transaction that kTransacaoDoComprovante found. That query's outer join keeps a
// receipt with no link row, so the transaction passed here may be null.
const QString kGeraComprovante = QStringLiteral(
    "BEGIN\n  KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.gerar_comprovante_retencao_iva(:p_id_transacao_pagamento, "
    ":p_codigo_fornecedor, :p_data_base);\nEND;");

// An appended row counts as being edited too. Callers test this before Edit, so a receipt still in
// dsInsert stays an insert, and before Post, so a row already posted is not posted again.
bool editando(const Query& q)
{
    return q.State() == dsEdit || q.State() == dsInsert;
}

} // namespace

// Builds the receipt's dataset, its edit and its total label once. Nothing is opened here:
// mostraRecibos opens the dataset and appends the row when a retention has to be documented.
void TF_Pagamento_Titulo_Novo_Baixa::criaRecibos()
{
    Q_ComprovanteRetencao = std::make_unique<Query>(&DataBase());
    Query& q = *Q_ComprovanteRetencao;
    q.Name = QStringLiteral("Q_ComprovanteRetencao");
    q.SQL.setText(kComprovante);
    upd_ComprovanteRetencao = std::make_unique<UpdateSQL>();
    upd_ComprovanteRetencao->InsertSQL.setText(kComprovanteInsert);
    upd_ComprovanteRetencao->ModifySQL.setText(kComprovanteModify);
    upd_ComprovanteRetencao->DeleteSQL.setText(kComprovanteDelete);
    q.CachedUpdates = true;
    // The query gets a plain pointer while the member keeps ownership, so upd_ComprovanteRetencao
    // has to stay alive as long as the query may apply its updates.
    q.UpdateObject = upd_ComprovanteRetencao.get();
    // Runs on the Append in mostraRecibos. The key is drawn from the sequence at that moment,
    // before anything is saved, so relacionaComprovanteRetencao can later read it from the row; a
    // dialog that is cancelled just leaves a gap in the sequence.
    q.AfterInsert = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA")).setAsFloat(ProximaSequencia(QStringLiteral("KORVA_FIS.SQ_COMP_RETENCAO_IVA")));
        d.FieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("D"));
    };
    // The company's document mask, when it has one, is how the number is typed.
    q.AfterOpen = [this](DataSet& d) {
        // Read again at each opening, because the mask belongs to the company chosen in the
        // payment window. With no parameter row or a blank mask the field's edit mask is left as
        // it is.
        Query mascara(&DataBase());
        mascara.SQL.setText(kMascara);
        mascara.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(m_janela.LocalEscolhido());
        mascara.Open();
        const QString m = mascara.IsEmpty() ? QString() : mascara.FieldByName(QStringLiteral("MASCARA_NUMERO_DOCUMENTO")).AsString();
        if (!m.isEmpty())
            d.FieldByName(QStringLiteral("NUMERO_COMPROVANTE_RETENCAO")).setEditMask(m);
    };

    auto* ds = new DataSource(Q_ComprovanteRetencao.get(), this);
    dbComprovanteRetencao = new DBEdit;
    dbComprovanteRetencao->setDataSource(ds);
    dbComprovanteRetencao->setDataField(QStringLiteral("NUMERO_COMPROVANTE_RETENCAO"));
    dbComprovanteRetencao->setFixedWidth(150);
    lblTotalRetencao = new QLabel(QStringLiteral("0,00"));
    lblTotalRetencao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalRetencao->setMinimumWidth(110);
    QFont negrito = lblTotalRetencao->font();
    negrito.setBold(true);
    lblTotalRetencao->setFont(negrito);
    // The cast is unchecked: pnlComprovanteRetencao must already exist and carry a QHBoxLayout
    // when this runs. Adding the widgets to that layout also gives them the panel as parent, which
    // then owns them.
    auto* linha = static_cast<QHBoxLayout*>(pnlComprovanteRetencao->layout());
    linha->setContentsMargins(8, 2, 8, 2);
    linha->addWidget(dbComprovanteRetencao);
    linha->addSpacing(16);
    linha->addWidget(new QLabel(QStringLiteral("Retencion")));
    linha->addWidget(new QLabel(QStringLiteral("Gs")));
    linha->addWidget(lblTotalRetencao);
    linha->addStretch(1);

    criaImpressaoComprovante();
    connect(CheckNumRecibo, &QCheckBox::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa::CheckNumReciboClick));
}

// Decides which receipt panels the dialog shows. The retention flag is worked out first, since the
// last step depends on it; the receipt number panel depends on the write-off type alone.
void TF_Pagamento_Titulo_Novo_Baixa::mostraRecibos()
{
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    const bool retencao = ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
    // For these companies a line's discounts are the title's IVA retention.
    if (retencao && linhas.Active()) {
        // One line with a discount is enough: discounts of 0, 150 and 0 set the flag to 1. The
        // loop only raises the flag and never lowers it, and the cursor goes back to the first
        // line afterwards because the dataset is shared with the payment window.
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            if (linhas.FieldByName(QStringLiteral("DESCONTOS")).AsFloat() > 0)
                existe_retencao = 1;
        linhas.First();
        AtualizaTotalRetencao();
    }
    PanelRecibo->hide();
    // Type "A" skips the lookup and keeps the panel hidden. For the others the code typed in Edit2
    // is looked up; blank or non-numeric text becomes 0, and a type that is not found shows no
    // panel.
    if (tipoBaixa() != QLatin1String("A")) {
        Query tipo(&DataBase());
        tipo.SQL.setText(kInformaRecibo);
        tipo.ParamByName(QStringLiteral("codigo_tipo_baixa")).setAsFloat(m_janela.Edit2->text().trimmed().toDouble());
        tipo.Open();
        if (!tipo.IsEmpty() && tipo.FieldByName(QStringLiteral("informar_numero_recibo")).AsInteger() == 1)
            PanelRecibo->show();
    }
    // Called by hand so that the number edit matches the check box from the start, not just after
    // the first click. With the box unchecked this also clears the number in the header.
    CheckNumReciboClick();
    pnlComprovanteRetencao->hide();
    if (retencao && existe_retencao == 1) {
        pnlComprovanteRetencao->show();
        // Reopening runs AfterOpen, which sets the mask on the field before Append creates the
        // row, and Append in turn runs AfterInsert, which fills in the key and the status.
        Q_ComprovanteRetencao->Close();
        Q_ComprovanteRetencao->Open();
        Q_ComprovanteRetencao->Append();
    }
}

void TF_Pagamento_Titulo_Novo_Baixa::CheckNumReciboClick()
{
    if (CheckNumRecibo->isChecked()) {
        dbNumeroRecibo->show();
        return;
    }
    // Hiding the edit must not leave a number behind that the user can no longer see, so the
    // header's field is cleared. The header stays in edit state; its Post is not done here.
    Query& cab = *m_janela.Q_TransacaoPag;
    if (cab.Active()) {
        if (!editando(cab))
            cab.Edit();
        cab.FieldByName(QStringLiteral("NUMERO_RECIBO")).Clear();
    }
    dbNumeroRecibo->hide();
}

// Shows the retention as the database package computes it for this transaction and the date in
// DateEdit3. It is display only: the amount stored in the receipt is summed from the lines in
// preencheComprovanteRetencao.
void TF_Pagamento_Titulo_Novo_Baixa::AtualizaTotalRetencao()
{
    Query total(&DataBase());
    total.SQL.setText(kTotalRetencao);
    total.ParamByName(QStringLiteral("p_id_transacao"))
        .setValue(m_janela.Q_TransacaoPag->FieldByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).Value());
    // An empty QTime beside a valid date means midnight, so the function gets the plain day.
    // relacionaComprovanteRetencao builds its base date in the same way, and the two should stay
    // alike.
    total.ParamByName(QStringLiteral("p_data_base")).setAsDateTime(QDateTime(m_janela.DateEdit3->Date(), QTime()));
    total.Open();
    lblTotalRetencao->setText(
        DisplayFormat::formatFloat(QStringLiteral("#,###,###,##0.00"), total.FieldByName(QStringLiteral("Total")).AsFloat()));
}

// Refuses a retention without a receipt number; spaces alone count as empty. There is no return
// value: a refusal leaves through Abort, so a caller must run this before it writes anything.
void TF_Pagamento_Titulo_Novo_Baixa::verificaComprovanteRetencao()
{
    // isHidden tells whether the panel itself was hidden, whatever the state of the window around
    // it; the methods below use the same test to know whether a receipt is in play.
    if (pnlComprovanteRetencao->isHidden())
        return;
    if (!Q_ComprovanteRetencao->FieldByName(QStringLiteral("NUMERO_COMPROVANTE_RETENCAO")).AsString().trimmed().isEmpty())
        return;
    MessageDlg(QStringLiteral("ATENÇÃO! Este título possui retenção e o valor atingiu o piso estipulado, portanto é obrigatório "
                              "informar o comprovante de retenção!"),
               DialogKind::Warning, {DialogButton::Ok});
    if (dbComprovanteRetencao->isEnabled())
        dbComprovanteRetencao->setFocus();
    Abort();
}

// Copies the sum of the lines' discounts and the supplier into the receipt row: discounts of
// 100.10 and 50.25 give 150.35. It has to run before gravaComprovanteRetencao, which posts the
// row.
void TF_Pagamento_Titulo_Novo_Baixa::preencheComprovanteRetencao()
{
    // Reset before the early return, so a sum from a former attempt does not survive when no
    // receipt is shown.
    valor_retencao = 0;
    if (pnlComprovanteRetencao->isHidden())
        return;
    Query& linhas = *m_janela.Q_Pagamento_Titulo;
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        valor_retencao += linhas.FieldByName(QStringLiteral("DESCONTOS")).AsFloat();
    valor_retencao = TF_Pagamento_Titulo_Novo::Redonda(2, valor_retencao);
    if (valor_retencao <= 0)
        return;
    // On the first attempt the row is still in dsInsert; after a failed posting it has already
    // been posted to the cache and needs Edit again.
    Query& c = *Q_ComprovanteRetencao;
    if (!editando(c))
        c.Edit();
    c.FieldByName(QStringLiteral("VALOR_TRANSACAO")).setAsFloat(valor_retencao);
    c.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setAsFloat(m_janela.codigo_fornecedor);
}

// Written in the posting's transaction, as the header is: a failed posting leaves no receipt, and
// its change stays cached for the next attempt.
void TF_Pagamento_Titulo_Novo_Baixa::gravaComprovanteRetencao()
{
    // The dataset is opened only when mostraRecibos shows the retention panel, so an inactive one
    // means there is no receipt to write.
    Query& c = *Q_ComprovanteRetencao;
    if (!c.Active())
        return;
    // With cached updates Post only moves the row into the cache; ApplyUpdates is what sends the
    // INSERT.
    if (editando(c))
        c.Post();
    c.ApplyUpdates();
}

// Must follow gravaComprovanteRetencao, since the lookup below reads the receipt from its table.
// It links the receipt, finds the transaction it belongs to and lets the package generate the
// rest.
void TF_Pagamento_Titulo_Novo_Baixa::relacionaComprovanteRetencao()
{
    if (pnlComprovanteRetencao->isHidden())
        return;
    Query& c = *Q_ComprovanteRetencao;
    const QVariant comprovante = c.FieldByName(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA")).Value();
    // The link row is added here only while the cheques are not shown. With them shown, the lookup
    // returns whatever link already exists, or null.
    if (!chequesVisivel()) {
        Query relacao(&DataBase());
        relacao.SQL.setText(kRelacionamento);
        relacao.ParamByName(QStringLiteral("ID_RELACIONAMENTO"))
            .setAsFloat(ProximaSequencia(QStringLiteral("korva_fis.sq_relacionamento_comprovante")));
        relacao.ParamByName(QStringLiteral("ID_COMPROVANTE_RETENCAO")).setValue(comprovante);
        relacao.ParamByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).setAsFloat(m_janela.seqTransacaoPag);
        relacao.ExecSQL();
    }
    Query transacao(&DataBase());
    transacao.SQL.setText(kTransacaoDoComprovante);
    transacao.ParamByName(QStringLiteral("numero_comprovante_retencao"))
        .setAsString(c.FieldByName(QStringLiteral("NUMERO_COMPROVANTE_RETENCAO")).AsString().trimmed());
    transacao.ParamByName(QStringLiteral("id_relacionamento_retencao_iva")).setValue(comprovante);
    transacao.Open();
    Query gera(&DataBase());
    gera.SQL.setText(kGeraComprovante);
    gera.ParamByName(QStringLiteral("p_id_transacao_pagamento"))
        .setValue(transacao.IsEmpty() ? QVariant() : transacao.FieldByName(QStringLiteral("id_transacao_pagamento")).Value());
    gera.ParamByName(QStringLiteral("p_codigo_fornecedor")).setAsFloat(codigo_fornecedor);
    gera.ParamByName(QStringLiteral("p_data_base")).setAsDateTime(QDateTime(m_janela.DateEdit3->Date(), QTime()));
    gera.ExecSQL();
}

void TF_Pagamento_Titulo_Novo_Baixa::ImprimeReciboBaixa()
{
    m_janela.ImprimeReciboPagamento(this);
}

// Two separate offers: the payment receipt needs a successful posting, the retention receipt only
// that recusou is false and its panel is shown. The question stands last in each condition, so the
// user is asked only when the other tests have passed.
void TF_Pagamento_Titulo_Novo_Baixa::imprimeRecibos(bool sucesso, bool recusou)
{
    if (ValorConfig(QStringLiteral("IMPRIME_RECIBO_LIQ_PAGAR")).toInt() == 1 && sucesso
        && MessageDlg(QStringLiteral("Deseja Imprimir recibo?"), DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
               == DialogButton::Yes)
        ImprimeReciboBaixa();
    if (ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860 && !pnlComprovanteRetencao->isHidden() && !recusou
        && MessageDlg(QStringLiteral("Deseja Imprimir o Comprovante de Retenção?"), DialogKind::Confirmation,
                      {DialogButton::Yes, DialogButton::No})
               == DialogButton::Yes)
        ImprimeComprovanteRetencao(*Q_Imprime_Comprovante_Retencao);
}
