// Printing the IVA retention receipt of a write-off: the receipt's data, the company's layout stored
// as a report template (KORVA_FIS.LAYOUT_NOTA_FISCAL.LAYOUT, written in the text form of
// platform/report/ReportTemplate.h over the fields of kDados), an 18 × 18 cm page, and the mark that
// it was printed.
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"

#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/Dialogs.h"

#include <QPageSize>
#include <QPrinter>

namespace {

// One row per receipt; its company's parameters, supplier and currency may be missing, so a company
// without retention parameters reaches the layout message instead of printing nothing. The receipt's
// date is its creation as stored, so that it stays a date for the layout's date mask.
const QString kDados = QStringLiteral(R"(SELECT /*PRG# 3740*/ CR.ID_RELACIONAMENTO_RETENCAO_IVA, CR.NUMERO_COMPROVANTE_RETENCAO,
       CR.DATA_PAGAMENTO_FATURA, F.RAZAO_SOCIAL, F.CGC, CR.DATA_CRIACAO DATA_COMPROVANTE,
       KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(CR.ID_RELACIONAMENTO_RETENCAO_IVA) NUMERO_TITULOS,
       CR.VALOR_TRANSACAO, CR.IVA_INCLUIDO, CR.VALOR_TOTAL_TRANSACAO, CR.VALOR_RETENCAO5, CR.VALOR_RETENCAO10,
       CR.VALOR_TOTAL_RETENCAO, KORVA.EXTENSO_ESPANHOL(CR.VALOR_TOTAL_RETENCAO, PRI.CODIGO_INDICE) VALOR_TOTAL_EXTENSO,
       PRI.ID_LAYOUT_COMPROVANTE_RETENCAO, PRI.RETENCAO_ALIQUOTA_5, PRI.RETENCAO_ALIQUOTA_10, I.CIFRA
  FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA CR, KORVA_FIS.PARAMETRO_RETENCAO_IVA PRI, KORVA_MAT.FORNECEDOR F, KORVA_FIN.INDICE I
 WHERE CR.ID_RELACIONAMENTO_RETENCAO_IVA = :ID_RELACIONAMENTO_RETENCAO_IVA
   AND PRI.CODIGO_EMPRESA(+) = CR.CODIGO_EMPRESA
   AND F.CODIGO_FORNECEDOR(+) = CR.CODIGO_FORNECEDOR
   AND I.CODIGO_INDICE(+) = PRI.CODIGO_INDICE)");
const QString kLayout = QStringLiteral(
    "SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT FROM KORVA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT");
const QString kMarcaImpresso = QStringLiteral("BEGIN\n  update korva_fis.comprovante_retencao_iva\n     set situacao = 'I', "
                                              "data_impresso = SYSDATE\n   where id_relacionamento_retencao_iva = :id;\n  commit;\nEND;");

std::unique_ptr<Query> consulta(const QString& sql, const QString& nome)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->SQL.setText(sql);
    q->Name = nome;
    return q;
}

} // namespace

void TF_Pagamento_Titulo_Novo_Baixa::criaImpressaoComprovante()
{
    Q_Imprime_Comprovante_Retencao = consulta(kDados, QStringLiteral("Q_Imprime_Comprovante_Retencao"));
    ppQ_Reports = consulta(kLayout, QStringLiteral("ppQ_Reports"));
}

QPrinter& TF_Pagamento_Titulo_Novo_Baixa::ImpressoraComprovante()
{
    if (!m_impressoraComprovante)
        m_impressoraComprovante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_impressoraComprovante;
}

void TF_Pagamento_Titulo_Novo_Baixa::SetCustomPaperForm(QPrinter& impressora, const QString& nome, int larguraCm, int alturaCm)
{
    // Set anew at every print: whatever the printer was given since, the form is chosen again.
    impressora.setPageSize(QPageSize(QSizeF(larguraCm * 10.0, alturaCm * 10.0), QPageSize::Millimeter, nome, QPageSize::ExactMatch));
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setFullPage(true);
    impressora.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
}

void TF_Pagamento_Titulo_Novo_Baixa::ConfiguraPapelComprovante()
{
    SetCustomPaperForm(ImpressoraComprovante(), QStringLiteral("Custom"), 18, 18);
}

void TF_Pagamento_Titulo_Novo_Baixa::CriaRelatorioComprovante()
{
    CurrentReport.reset();
    CurrentReport = std::make_unique<Report>();
}

void TF_Pagamento_Titulo_Novo_Baixa::RemoveDadosComprovante()
{
    m_dadosComprovante.reset();
}

void TF_Pagamento_Titulo_Novo_Baixa::AbreDadosComprovante(const QVariant& chave)
{
    m_dadosComprovante = consulta(kDados, QStringLiteral("RBpp_Imprime_Comprovante_Retencao"));
    m_dadosComprovante->ParamByName(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA")).setValue(chave);
    m_dadosComprovante->Open();
}

void TF_Pagamento_Titulo_Novo_Baixa::ImprimeComprovanteRetencao(Query& dados)
{
    ConfiguraPapelComprovante();
    dados.Close();
    dados.ParamByName(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA"))
        .setValue(Q_ComprovanteRetencao->FieldByName(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA")).Value());
    dados.Open();
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const QVariant chave = dados.FieldByName(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA")).Value();
        CriaRelatorioComprovante();
        RemoveDadosComprovante();
        AbreDadosComprovante(chave);
        const double layout = dados.FieldByName(QStringLiteral("ID_LAYOUT_COMPROVANTE_RETENCAO")).AsFloat();
        ppQ_Reports->Close();
        ppQ_Reports->ParamByName(QStringLiteral("ID_LAYOUT")).setAsFloat(layout);
        ppQ_Reports->Open();
        // A layout id that names no stored layout is as missing as none.
        if (layout <= 0 || ppQ_Reports->IsEmpty()) {
            MessageDlg(QStringLiteral("Layout não informado no cadastro de parametros de retenção IVA! Por favor, verifique!"),
                       DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
        Report& r = *CurrentReport;
        QPrinter& impressora = ImpressoraComprovante();
        r.Name = ppQ_Reports->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        r.Title = r.Name;
        r.PaperSize = impressora.pageLayout().pageSize().size(QPageSize::Millimeter);
        loadReportTemplate(r, ppQ_Reports->FieldByName(QStringLiteral("LAYOUT")).AsString(), m_dadosComprovante.get());
        r.Print(impressora);
        Query marca(&DataBase());
        marca.SQL.setText(kMarcaImpresso);
        marca.ParamByName(QStringLiteral("id")).setValue(chave);
        marca.ExecSQL();
    }
}
