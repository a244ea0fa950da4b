/*
 * Previews a report of the fields whose old and new values were found to differ for the current
 * database session. The constructor builds the query and both bands but reads no rows.
 * Pr_ImprimeDivergenciaHomologacao drives a run: Prepara reopens the query and fills in the user,
 * the preview then reads from that open query, and it is closed at the end.
 */
#include "receivables/TF_Rel_DivergenciaHomologacao.h"

#include "framework/reports/TF_Preview.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSysData.h"

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao()
{
    Name = QStringLiteral("ppR_DivergenciaHomologacao");
    setPaperSize(QPageSize::Letter);
    TopMargin = BottomMargin = LeftMargin = RightMargin = 6.35;
    // With no recorded divergences the report still comes out, with its headings and no detail
    // rows.
    PrintIfEmpty = true;
    m_divergencias = std::make_unique<Query>(&DataBase());
    // m_divergencias owns the query and this public pointer only refers to it. The filter on
    // USERENV('SESSIONID') finds rows only over the database session that wrote them, and the
    // inner joins drop a divergence whose title, account or bank has no matching row.
    Q_DivergenciaHomologacaoBoleto = m_divergencias.get();
    // The rows the homologation check of this session recorded (its last comparison).
    Q_DivergenciaHomologacaoBoleto->SQL.setText(QStringLiteral(
        "SELECT /*PRG #4049*/ D.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       D.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,\n"
        "       D.SEQUENCIAL_TITULO_RECEBER,\n"
        "       '(' || LPAD(T.CODIGO_EMPRESA, 2, '0') || ')' || E.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO,\n"
        "       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA_DESCRICAO,\n"
        "       C.NUMERO_CONTA || '-' || C.DIGITO_CONTA || ' - ' || C.NOME_CONTA CONTA_DESCRICAO,\n"
        "       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO\n"
        "  FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.TITULO_RECEBER T,\n"
        "       KORVA_FIS.EMPRESA E, KORVA_FIN.ESPECIE_COBRANCA EC, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B\n"
        " WHERE D.SESSAO = USERENV('SESSIONID')\n"
        "   AND C.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE\n"
        "   AND T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
        "   AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "   AND EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA\n"
        "   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "   AND B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " ORDER BY D.CAMPO_ALTERADO"));
    DataSet = Q_DivergenciaHomologacaoBoleto;

    const double largura = bandWidth();
    QRLabel1->Caption = QStringLiteral("Divergências Homologação Boleto");
    QRLabel1->Width = largura - QRLabel1->Left;
    Query* q = Q_DivergenciaHomologacaoBoleto;
    ReportBand* titulo = addBand(BandType::Title, 34, QStringLiteral("ppTitleBand"));
    double y = 1;
    for (const auto& [rotulo, campo] : {std::pair{"Empresa:", "RAZAO_SOCIAL"}, {"Banco:", "BANCO_DESCRICAO"},
                                        {"Agência:", "AGENCIA_DESCRICAO"}, {"Conta Corrente:", "CONTA_DESCRICAO"},
                                        {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}}) {
        titulo->addLabel(0, y, 34, 5, QString::fromUtf8(rotulo));
        titulo->addDBText(35, y, largura - 35, 5, q, QLatin1String(campo));
        y += 5.5;
    }
    titulo->addLabel(0, y + 1, 60, 5, QStringLiteral("Campo Alterado"));
    titulo->addLabel(62, y + 1, 65, 5, QStringLiteral("Valor Antigo"));
    titulo->addLabel(129, y + 1, largura - 129, 5, QStringLiteral("Valor Novo"));
    titulo->addHLine(0, largura, y + 6.5);
    ReportBand* detalhe = addBand(BandType::Detail, 5, QStringLiteral("ppDetailBand"));
    // The left edges 0, 62 and 129 and the widths repeat those of the headings above; change both
    // together or the values leave their columns.
    detalhe->addDBText(0, 0, 60, 5, q, QStringLiteral("CAMPO_ALTERADO"));
    detalhe->addDBText(62, 0, 65, 5, q, QStringLiteral("VALOR_ANTIGO"));
    detalhe->addDBText(129, 0, largura - 129, 5, q, QStringLiteral("VALOR_NOVO"));

    QRLabel4->Caption = QStringLiteral("TOLVARIN Software");
    ppUsuario = QRBand4->addLabel(50, 2, 48, 5, QStringLiteral("Usuário:"));
    ppUsuario->Font.setPointSize(QRLabel4->Font.pointSize());
}

// Defined here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete it.
TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() = default;

void TF_Rel_DivergenciaHomologacao::Prepara()
{
    // Closing first makes a second run read the rows again instead of keeping the earlier result.
    Q_DivergenciaHomologacaoBoleto->Close();
    Q_DivergenciaHomologacaoBoleto->Open();
    ppUsuario->Caption = QStringLiteral("Usuário: ") + UsuarioBanco();
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao()
{
    try {
        Prepara();
        // The preview is local to the block, so it is gone before either path closes the query it
        // reads from.
        TF_Preview preview;
        preview.Execute(*this);
    } catch (...) {
        Q_DivergenciaHomologacaoBoleto->Close();
        throw;
    }
    Q_DivergenciaHomologacaoBoleto->Close();
}
