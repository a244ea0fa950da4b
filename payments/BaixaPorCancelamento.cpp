// "&Baixar" with a write-off type of kind 'N' (cancellation): the title at the cursor settles without
// money moving, recorded at once or filed for approval with a PDF report of the write-off.
#include "payments/BaixaPagamentoSql.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"

#include "platform/ui/Panel.h"
#include "framework/reports/TF_Relatorio_Default.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Cotacao.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Centavos.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportShape.h"
#include "platform/report/ReportSysData.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Files the write-off as pending ('P'), with user and creation time taken from the server. The
// payment tables are left alone and the provisional transaction is not referenced, so the caller
// can cancel that transaction afterwards. The block commits itself: once it returns, a later
// failure in the caller cannot undo the request. bindLinha fills every parameter except DATA_BASE
// and RELATORIO_LIQUIDACAO.
const QString kPedidoAprovacao = QStringLiteral(R"(DECLARE /*PRG# 3739*/
  v_id_pagamento_fatura_wf KORVA_GER.PAGAMENTO_FATURA_WF.ID_PAGAMENTO_FATURA_WF%TYPE;
BEGIN
  SELECT KORVA_GER.SQ_PAGAMENTO_FATURA_WF.NEXTVAL INTO v_id_pagamento_fatura_wf FROM dual;
  INSERT INTO KORVA_GER.PAGAMENTO_FATURA_WF
    (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,
     ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, DATA_BASE, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,
     NUMERO_RECIBO, OBSERVACAO, SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO, RELATORIO_LIQUIDACAO)
  VALUES
    (v_id_pagamento_fatura_wf, :SEQUENCIAL_TITULO_PAGAR, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO,
     :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :DATA_BASE, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1,
     :CONTA_DESCONTO2, :NUMERO_RECIBO, :OBSERVACAO, 'P', USER, SYSDATE, :RELATORIO_LIQUIDACAO);
  COMMIT;
END;)");

// The amount check runs before any sequence is drawn or row inserted, so an error it raises stops
// the block with nothing written here. The payment comes next because the second insert refers to
// its id; that row ties payment, title and provisional transaction together, with no bank
// movement. The final COMMIT also ends whatever the same session has pending, which the caller
// uses to keep its posted line and the payment together.
const QString kBaixaDireta = QStringLiteral(R"(DECLARE /*PRG# 3739*/
  v_id_pagamento_fatura NUMBER;
  v_id_transacao_pagar_efetuada NUMBER;
BEGIN
  KORVA_FIN.PKG_TITULO_PAGAR.VALIDA_VALOR_BAIXA(:SEQUENCIAL_TITULO_PAGAR, :VALOR_BRUTO, :DATA, NULL);
  SELECT korva_fin.sq_pagamento_titulo.NEXTVAL INTO v_id_pagamento_fatura FROM dual;
  INSERT INTO KORVA_FIN.PAGAMENTO_FATURA
    (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,
     ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,
     NUMERO_RECIBO, OBSERVACAO)
  VALUES
    (v_id_pagamento_fatura, :SEQUENCIAL_TITULO_PAGAR, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO,
     :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2,
     :NUMERO_RECIBO, :OBSERVACAO);
  SELECT korva_fin.Sq_Transacao_Pagar_Efetuada.NEXTVAL INTO v_id_transacao_pagar_efetuada FROM dual;
  INSERT INTO KORVA_FIN.TRANSACAO_PAGAR_EFETUADA
    (ID_TRANSACAO_PAGAR_EFETUADA, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR,
     ID_TRANSACAO_TITULO_PAGAR, ID_PAGAMENTO_FATURA)
  VALUES
    (v_id_transacao_pagar_efetuada, :id_transacao_pagamento, NULL, :SEQUENCIAL_TITULO_PAGAR, :transacao_titulo_pagar,
     v_id_pagamento_fatura);
  COMMIT;
END;)");

const QString kValor = QStringLiteral(",0.00");

/// The write-off report over the line dataset: the title in the header, a group per title with the
/// write-off's data.
class RelatorioLiquidacao : public TF_Relatorio_Default
{
public:
    // Keeps the address of the query as its dataset and in the field texts, so the query must
    // outlive the report and stay open while it prints.
    explicit RelatorioLiquidacao(Query& linhas)
    {
        Name = QStringLiteral("ppRelatorio");
        Title = QStringLiteral("Liquidação por Cancelamento - Pagar");
        DataSet = &linhas;
        TopMargin = BottomMargin = LeftMargin = RightMargin = 6.35;
        Font.setFamily(QStringLiteral("Liberation Sans"));
        Font.setPointSize(9);
        QRLabel1->Caption = Title;
        const double largura = bandWidth();
        // One legend and field pair of the layout tables below; numero selects the amount mask and
        // right alignment.
        struct Valor
        {
            const char* legenda;
            const char* campo;
            bool numero;
        };
        // Puts the bold legend at x and the value right after it, at x + wLegenda, and returns the
        // value's text so the caller can add a date mask. With x = 132 and a legend of 27 the
        // value starts at 159, which is why the right-hand columns subtract 159 or more from the
        // band's width.
        const auto par = [&](ReportBand* b, double x, double y, double wLegenda, double wValor, const Valor& v) {
            b->addLabel(x, y, wLegenda, 5, QString::fromUtf8(v.legenda))->Font.setBold(true);
            ReportDBText* t = b->addDBText(x + wLegenda, y, wValor, 5, &linhas, QLatin1String(v.campo));
            if (v.numero) {
                t->Mask = kValor;
                t->Alignment = Qt::AlignRight | Qt::AlignTop;
            }
            return t;
        };
        // The title, under the framework's heading.
        ReportBand* titulo = addBand(BandType::Title, 36, QStringLiteral("ppTitleBand1"));
        const Valor esquerda[] = {{"Empresa:", "DESCRICAO_EMPRESA", false},    {"Local::", "DESCRICAO_EMPRESA_LOCAL", false},
                                  {"Fornecedor:", "DESCRICAO_FORNECEDOR", false}, {"Emissão:", "DATA_EMISSAO", false},
                                  {"Vencimento:", "DATA_VENCIMENTO", false},   {"Moeda:", "DESCRICAO_INDICE", false}};
        const Valor direita[] = {{"Chave::", "SEQUENCIAL_TITULO_PAGAR", false}, {"Número:", "NUMERO_TITULO", false},
                                 {"Valor Original:", "VALOR", true},            {"Atualizado:", "F_VALOR_ATUALIZADO", true},
                                 {"Liquidado:", "F_VALOR_LIQUIDADO", true},     {"Em Aberto:", "F_VALOR_ABERTO", true}};
        // Both tables need six entries, since one index walks them side by side. Rows are 5.5
        // apart: the last starts at 2 + 5 * 5.5 = 29.5 and ends at 34.5, inside the band's 36. A
        // seventh row would need a taller band.
        for (int i = 0; i < 6; ++i) {
            ReportDBText* t = par(titulo, 0, 2 + i * 5.5, 24, 100, esquerda[i]);
            // Positions 3 and 4 of the left table are the issue and due dates; reordering the
            // table means changing these indexes.
            if (i == 3 || i == 4)
                t->Mask = QStringLiteral("dd/mm/yyyy");
            par(titulo, 132, 2 + i * 5.5, 27, largura - 159, direita[i]);
        }

        ReportBand* grupo = addGroupHeader(52, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("ppGroupHeaderBand1"));
        grupo->KeepTogether = true;
        grupo->addShape(ReportShape::Rectangle, 0, 3, largura, 47);
        grupo->addLabel(4, 0.5, 30, 5, QStringLiteral(" Dados da Baixa "))->Font.setBold(true);
        const Valor baixa[] = {{"Data:", "DATA", false},           {"Tipo de Baixa:", "DESCRICAO_TIPO_BAIXA", false},
                               {"Moeda:", "DESCRICAO_INDICE", false}, {"Documento:", "NUMERO_RECIBO", false},
                               {"Usuário:", "USUARIO", false},     {"Data:", "DATA_BAIXA", false}};
        const Valor valores[] = {{"Valor Bruto:", "VALOR_BRUTO", true},
                                 {"Acréscimos:", "ACRESCIMOS", true},
                                 {"Descontos:", "DESCONTOS", true},
                                 {"Valor Líquido:", "VALOR_LIQUIDO", true}};
        // The sixth row ends at 7 + 27.5 + 5 = 39.5, just above the notes at 40. Index 0 is the
        // write-off's DATA, which prints as a plain date.
        for (int i = 0; i < 6; ++i) {
            ReportDBText* t = par(grupo, 4, 7 + i * 5.5, 26, 90, baixa[i]);
            if (i == 0)
                t->Mask = QStringLiteral("dd/mm/yyyy");
        }
        // The values start at 159 and are largura - 163 wide, so they end 4 short of the right
        // edge, matching the left inset inside the rectangle.
        for (int i = 0; i < 4; ++i)
            par(grupo, 132, 7 + i * 5.5, 27, largura - 163, valores[i]);
        grupo->addLabel(4, 40, 26, 5, QStringLiteral("Observações:"))->Font.setBold(true);
        // Starts at 4 + 26 = 30, beside its legend, and ends at 49, within the rectangle that
        // closes at 50.
        grupo->addDBText(30, 40, largura - 34, 9, &linhas, QStringLiteral("OBSERVACAO"))->WordWrap = true;
        // The detail has no height because the group header already prints all of the line's data.
        addBand(BandType::Detail, 0, QStringLiteral("ppDetailBand1"));

        // The footer names who printed it, and the page among the pages.
        QRLabel4->Width = 54;
        // Starts at 56 because QRLabel4 was narrowed to 54 just above; widening that label again
        // would overlap the user's name.
        QRBand4->addLabel(56, 2, 14, 5, QStringLiteral("Usuário"))->Font.setPointSize(8);
        QRBand4->addDBText(70, 2, 28, 5, &linhas, QStringLiteral("USUARIO"))->Font.setPointSize(8);
        QRSysData2->Width = 8;
        ReportLabel* de = QRBand4->addLabel(179, 2, 3, 5, QStringLiteral("/"));
        de->Font.setPointSize(8);
        ReportSysData* paginas = QRBand4->addSysData(ReportSysData::PageCount, 182, 2, 8, 5);
        paginas->Font.setPointSize(8);
    }
};

/// The line's amounts and accounts as the blocks take them: numbers, a null one as 0. The line is in
/// the national currency; a payment row (and the request that becomes one) has no currency and holds
/// the title's, as the server settles it and the other writers record it: a title in another
/// currency gets the line's amounts at the rate the line recorded, in whole cents, the net following
/// from them.
void bindLinha(Query& bloco, const Query& linha)
{
    const auto l = [&linha](const char* nome) -> const Field& { return linha.FieldByName(QLatin1String(nome)); };
    // Keys and account numbers travel as doubles, which hold whole numbers exactly up to 2^53.
    for (const char* nome : {"SEQUENCIAL_TITULO_PAGAR", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "CONTA_ACRESCIMO2",
                             "CONTA_DESCONTO1", "CONTA_DESCONTO2", "NUMERO_RECIBO"})
        bloco.ParamByName(QLatin1String(nome)).setAsFloat(l(nome).AsFloat());
    const char* const valores[] = {"VALOR_BRUTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
    // A title without a currency counts as national, and a line without one counts as being in the
    // title's currency, so a missing line currency means no conversion.
    const qint64 moedaTitulo = l("CODIGO_INDICE").IsNull() ? MoedaNacional() : l("CODIGO_INDICE").AsInteger();
    const qint64 moedaLinha = l("MOEDA_PAGAMENTO").IsNull() ? moedaTitulo : l("MOEDA_PAGAMENTO").AsInteger();
    // Same currency: the amounts pass unchanged, and the net is the one the line holds, not a
    // recalculated one.
    if (moedaLinha == moedaTitulo) {
        for (const char* nome : valores)
            bloco.ParamByName(QLatin1String(nome)).setAsFloat(l(nome).AsFloat());
        bloco.ParamByName(QStringLiteral("VALOR_LIQUIDO")).setAsFloat(l("VALOR_LIQUIDO").AsFloat());
    } else {
        // Units of the line's currency per unit of the title's.
        const double cotacao = l("VALOR_COTACAO").AsFloat() > 0
                                   ? l("VALOR_COTACAO").AsFloat()
                                   : FatorCotacao(moedaTitulo, moedaLinha, l("DATA").AsDateTime().date());
        // The net is summed from the converted parts so that the row adds up. At a rate of 3, a
        // gross of 100.00 becomes 33.33 and an addition of 10.00 becomes 3.33, giving a net of
        // 36.66; converting the net of 110.00 directly would give 36.67.
        double liquido = 0;
        for (const char* nome : valores) {
            const double v = Centavos(l(nome).AsFloat() / cotacao);
            bloco.ParamByName(QLatin1String(nome)).setAsFloat(v);
            // The sign comes from the field's first letter: DESCONTO1 and DESCONTO2 are
            // subtracted, the others added. A new name in the list must fit that rule.
            liquido += nome[0] == 'D' ? -v : v;
        }
        // Rounded once more because adding doubles can leave a tiny residue beyond the cents.
        bloco.ParamByName(QStringLiteral("VALOR_LIQUIDO")).setAsFloat(Centavos(liquido));
    }
    bloco.ParamByName(QStringLiteral("DATA")).setAsDateTime(l("DATA").AsDateTime());
    bloco.ParamByName(QStringLiteral("OBSERVACAO")).setAsString(l("OBSERVACAO").AsString());
}

} // namespace

// Works on the title at the cursor of the open list and expects seqTransacaoPag to hold the
// provisional transaction already. It writes one line, lets the user complete it in the dialog,
// then takes one of two routes: an approval request with the PDF, after which the provisional
// transaction is cancelled, or an immediate payment under that transaction. Leaving the dialog
// without recording cancels the transaction and returns; both completed routes reach the receipt
// question.
void TF_Pagamento_Titulo_Novo::BaixaPorCancelamento()
{
    Query& lista = *Q_Titulo_Aberto;
    Query& linhas = *Q_Pagamento_Titulo;
    const auto campo = [&lista](const char* nome) -> Field& { return lista.FieldByName(QLatin1String(nome)); };
    // Called both when the dialog records nothing and after an approval request is filed. The
    // false arguments ask for the variant without cheques and without advances.
    const auto cancelaTransacao = [this] {
        Query cancela(&DataBase());
        cancela.SQL.setText(BaixaPagamentoSql::CancelaAoRecusar(false, false));
        cancela.ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(seqTransacaoPag);
        cancela.ExecSQL();
    };

    // 1.
    linhas.Close();
    // Back to the base statement, dropping a key filter that an earlier run may have appended in
    // step 5.
    linhas.SQL.setText(sql_anterior);
    linhas.Open();
    QString chaves = QStringLiteral(" AND TTP.SEQUENCIAL_TITULO_PAGAR IN (");
    // 2.
    if (ValorConfig(QStringLiteral("obrigatorio_banco_pagar")).toInt() == 1) {
        Q_Verifica_Banco->Close();
        Q_Verifica_Banco->ParamByName(QStringLiteral("titulo")).setAsFloat(campo("SEQUENCIAL_TITULO_PAGAR").AsFloat());
        Q_Verifica_Banco->Open();
        if (Q_Verifica_Banco->IsEmpty()) {
            if (cxGridTitulosAbertos->isEnabled() && cxGridTitulosAbertos->isVisible())
                cxGridTitulosAbertos->setFocus();
            MessageDlg(QStringLiteral("Título ") + campo("NUMERO_TITULO").AsString()
                           + QStringLiteral(", não possui banco portador, processamento cancelado !"),
                       DialogKind::Information, {DialogButton::Ok});
            Abort();
        }
    }
    // 3. and 4. One line for the cursor's title, in the national currency, written at once.
    empresa = static_cast<double>(LocalEscolhido());
    indice_titulo = static_cast<int>(campo("CODIGO_INDICE").AsInteger());
    indice_conta_default = moeda_nacional;
    // An empty QTime gives midnight of the chosen day. The same value sets both rates here and is
    // stored as the request's DATA_BASE.
    const QDateTime dataBase(DateEdit3->Date(), QTime());
    // Two rates because the open value's currency (INDICE_VLR_ABERTO) may differ from the title's
    // own (CODIGO_INDICE).
    const double taxa = ConversaoMoedas(static_cast<int>(campo("INDICE_VLR_ABERTO").AsInteger()), moeda_nacional, dataBase);
    const double taxaValor = ConversaoMoedas(indice_titulo, moeda_nacional, dataBase);
    {
        // The line is committed here, before the dialog opens, so no database transaction stays
        // open while the user decides. That is also why giving up needs cancelaTransacao and not a
        // rollback.
        TransactionScope escopo(DataBase());
        linhas.Append();
        preencheLinhaTitulo(taxa, taxaValor);
        linhas.Post();
        linhas.ApplyUpdates();
        linhas.CommitUpdates();
        escopo.Commit();
    }
    // 5.
    chaves += campo("SEQUENCIAL_TITULO_PAGAR").AsString() + QStringLiteral(")");
    // Reopened with the key filter so that the dialog and the steps after it see just this title.
    // For title 123 the text added is " AND TTP.SEQUENCIAL_TITULO_PAGAR IN (123)", which requires
    // sql_anterior to end where a further condition can follow.
    linhas.Close();
    linhas.SQL.setText(sql_anterior + chaves);
    linhas.Open();

    // 6. The title-line dialog over the one line.
    int tag = 0;
    {
        TF_Pagamento_Titulo_Novo_Baixa_Detalhe detalhe(*this);
        detalhe.Pn_Criterio->setFixedHeight(6);
        detalhe.MostraCriterio(false);
        const bool alteraData = ValorConfig(QStringLiteral("Permite_Alterar_Data_Baixa")).toInt() == 1;
        // The write-off date can be edited only when the setting is 1; otherwise the field also
        // takes the button colour to look locked.
        detalhe.AdrockDBDateTimeEdit1->setEnabled(alteraData);
        QPalette p = detalhe.AdrockDBDateTimeEdit1->palette();
        p.setColor(QPalette::Base, alteraData ? QColor(Qt::white) : p.color(QPalette::Button));
        detalhe.AdrockDBDateTimeEdit1->setPalette(p);
        detalhe.Tag = 0;
        detalhe.AlteraRegistro(linhas);
        // Copied out because the dialog is destroyed at the end of this block. Tag starts at 0,
        // and only 1 counts as recorded.
        tag = detalhe.Tag;
    }
    // 7. Nothing recorded: the provisional transaction goes with its line.
    if (tag != 1) {
        cancelaTransacao();
        return;
    }
    // An edit still open is dropped, so the report and the blocks below use the line as it was
    // posted.
    if (linhas.State() == dsEdit || linhas.State() == dsInsert)
        linhas.Cancel();
    linhas.First();

    bool ok = false;
    // Read for the chosen local company. A blank or non-numeric value leaves ok false and takes
    // the direct route, as does any number other than 1.
    const int aprovacao = BuscaValor(QStringLiteral("KORVA_FIN.PARAMETROS"), QStringLiteral("APROVACAO_LIQ_CANCEL_PAGAR"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), LocalEscolhido())
                              .toString()
                              .trimmed()
                              .toInt(&ok);
    if (ok && aprovacao == 1) {
        // 8. The request with the write-off's report as PDF; the file lives in a private folder only
        // while its bytes are read.
        QByteArray pdf;
        {
            QTemporaryDir pasta;
            if (!pasta.isValid())
                throw KorvaError(QStringLiteral("Não foi possível criar a pasta temporária do relatório."));
            const QString arquivo =
                pasta.filePath(QStringLiteral("RELATORIO_LIQUIDACAO") + linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsString()
                               + QStringLiteral(".PDF"));
            try {
                RelatorioLiquidacao relatorio(linhas);
                relatorio.ExportToPdf(arquivo);
                // Puts the cursor back on the line after the export, since bindLinha further down
                // reads the current row.
                linhas.First();
                QFile f(arquivo);
                if (!f.open(QIODevice::ReadOnly))
                    throw KorvaError(QStringLiteral("Não foi possível ler o relatório ") + arquivo);
                pdf = f.readAll();
            } catch (...) {
                // The QFile was declared inside the try, so it is already closed here; platforms
                // that refuse to delete an open file can then remove it.
                QFile::remove(arquivo);
                throw;
            }
            QFile::remove(arquivo);
        }
        Query bloco(&DataBase());
        bloco.SQL.setText(kPedidoAprovacao);
        bindLinha(bloco, linhas);
        bloco.ParamByName(QStringLiteral("DATA_BASE")).setAsDateTime(dataBase);
        bloco.ParamByName(QStringLiteral("RELATORIO_LIQUIDACAO")).setAsBlob(pdf);
        // Commits the request on its own, so the cancellation that follows runs only once the
        // request is stored.
        bloco.ExecSQL();
        // The request is all there is until someone approves it: the provisional transaction goes.
        cancelaTransacao();
    } else {
        // 9. The posted line and the payment in one transaction, ended by the block's commit.
        Database& db = DataBase();
        Query bloco(&db);
        bloco.SQL.setText(kBaixaDireta);
        // Bound before the loop below moves the cursor; the parameters keep this line's values
        // until the block runs.
        bindLinha(bloco, linhas);
        bloco.ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(seqTransacaoPag);
        bloco.ParamByName(QStringLiteral("transacao_titulo_pagar"))
            .setAsFloat(linhas.FieldByName(QStringLiteral("ID_TRANSACAO_TITULO_PAGAR")).AsFloat());
        Query& postadas = *Q_Transacao;
        db.StartTransaction();
        try {
            postadas.Close();
            postadas.Open();
            for (linhas.First(); !linhas.Eof(); linhas.Next()) {
                postadas.Append();
                // Copies the fields as they are, in the line's own currency with its rate beside
                // them. The payment bound by bindLinha is in the title's currency, so the two rows
                // can rightly show different amounts.
                for (const char* nome : {"ID_TRANSACAO_TITULO_PAGAR", "ID_TRANSACAO_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR",
                                         "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1",
                                         "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "DATA", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1",
                                         "CONTA_DESCONTO2", "MOEDA_PAGAMENTO", "VALOR_COTACAO", "VALOR_ABERTO", "VALOR_BRUTO2",
                                         "NUMERO_RECIBO", "OBSERVACAO"})
                    postadas.FieldByName(QLatin1String(nome)).setValue(linhas.FieldByName(QLatin1String(nome)).Value());
                postadas.Post();
                // Sends the row inside the open transaction, so it becomes permanent only with the
                // block's COMMIT.
                postadas.ApplyUpdates();
                postadas.CommitUpdates();
            }
            linhas.First();
            bloco.ExecSQL();
            // The block has already committed on the server; this closes the transaction on the
            // Database object if it still counts as open.
            if (db.InTransaction())
                db.Commit();
        } catch (...) {
            // If the block fails before its COMMIT, the rollback takes the posted line too.
            // CancelUpdates then clears the changes still held in Q_Transacao, which a rollback in
            // the database does not touch, and the error goes on to the caller.
            if (db.InTransaction())
                db.Rollback();
            postadas.CancelUpdates();
            throw;
        }
    }
    // 10.
    if (ValorConfig(QStringLiteral("IMPRIME_RECIBO_LIQ_PAGAR")).toInt() == 1
        && MessageDlg(QStringLiteral("Deseja Imprimir recibo?"), DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
               == DialogButton::Yes)
        ImprimeReciboPagamento();
}
