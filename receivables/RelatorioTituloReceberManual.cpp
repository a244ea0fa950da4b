/*
 * Prints a single title as a column of caption and value lines. The constructor fixes both the
 * statement and the layout, Abre binds a key and a date and opens the query, and the before-print
 * handler adds the user. The statement already joins codes with names and computes the updated
 * amount, so a printed line needs only a caption and a column alias. No data is read during
 * construction, so Abre has to succeed before there is anything to print.
 */
#include "receivables/RelatorioTituloReceberManual.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"

RelatorioTituloReceberManual::RelatorioTituloReceberManual()
{
    Name = QStringLiteral("ppReport_Ocorrencia");
    // The unique_ptr owns the query. Q_RelatorioTituloReceber, DataSet and the text fields of the
    // band all refer to this same object without owning it.
    m_titulo = std::make_unique<Query>(&DataBase());
    Q_RelatorioTituloReceber = m_titulo.get();
    // Oracle's DECODE treats two nulls as equal, so a null code yields null and the line prints
    // empty. Plain concatenation would leave a lone ' - ' there, since Oracle ignores nulls in ||.
    // Code 12 with name ABC gives '12 - ABC'.
    const auto codigoNome = [](const char* codigo, const char* nome) {
        return QStringLiteral("DECODE(%1, NULL, NULL, %1 || ' - ' || %2)").arg(QLatin1String(codigo), QLatin1String(nome));
    };
    // The lookups are outer joined, so a title without a bank, agent or account still returns its
    // row. CONFIG_KORVA has no join condition: the title comes out once only while that table
    // holds exactly one row. A title in another index than the national currency is valued as the
    // unsettled balance, rounded to cents, times the index on :HOJE: 100 less 40 settled at 5.20
    // gives 312. With no national currency configured, NVL makes both sides equal and the package
    // function is used.
    Q_RelatorioTituloReceber->SQL.setText(
        QStringLiteral("SELECT /*PRG #4049*/ T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO,\n"
                       "       '(' || TO_CHAR(T.CODIGO_EMPRESA_LOCAL, 'FM00') || ') ' || L.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,\n"
                       "       '(' || TO_CHAR(T.CODIGO_EMPRESA, 'FM00') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
                       "       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO ESPECIE,\n")
        + QStringLiteral("       %1 CLIENTE, %2 EMITENTE, %3 AGENTE, %4 EMPENHO, %5 BANCO, %6 CONTA,\n")
              .arg(codigoNome("T.CODIGO_CLIENTE", "C.RAZAO_SOCIAL"), codigoNome("T.CODIGO_CLIENTE_EMITENTE", "EM.RAZAO_SOCIAL"),
                   codigoNome("T.CODIGO_REPRESENTANTE", "R.RAZAO_SOCIAL"), codigoNome("T.CODIGO_EMPENHO", "EP.DESCRICAO"),
                   codigoNome("T.CODIGO_BANCO", "B.NOME"), codigoNome("CC.NUMERO_CONTA", "CC.NOME_CONTA"))
        + QStringLiteral(
            "       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, I.DESCRICAO DESCRICAO_INDICE, T.VALOR,\n"
            "       T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.DATA_DESCONTO, N.CIFRA CIFRA_MOEDA_NACIONAL, T.ABATIMENTO,\n"
            "       CASE WHEN T.CODIGO_INDICE <> NVL(CFG.MOEDA_NACIONAL, T.CODIGO_INDICE)\n"
            "            THEN ROUND(T.VALOR - NVL(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, "
            ":HOJE, T.CODIGO_INDICE), 0), 2) * KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)\n"
            "            ELSE KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) END VALOR_ATUALIZADO,\n"
            "       T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO, T.OBSERVACAO,\n"
            "       'TR' || T.SEQUENCIAL_TITULO_RECEBER || '_' || TO_CHAR(SYSDATE, 'ddmmyyyy_hh24miss') ARQUIVO\n"
            "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIS.EMPRESA E, KORVA_FIS.EMPRESA L, KORVA_FIN.ESPECIE_TITULO ET,\n"
            "       KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE EM, KORVA_FIN.REPRESENTANTE R, KORVA_GER.EMPENHO EP,\n"
            "       KORVA_FIN.BANCO B, KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.INDICE I, KORVA_FIN.INDICE N, KORVA.CONFIG_KORVA CFG\n"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
            "   AND E.CODIGO_EMPRESA(+) = T.CODIGO_EMPRESA\n"
            "   AND L.CODIGO_EMPRESA(+) = T.CODIGO_EMPRESA_LOCAL\n"
            "   AND ET.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO\n"
            "   AND C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE\n"
            "   AND EM.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE_EMITENTE\n"
            "   AND R.CODIGO_REPRESENTANTE(+) = T.CODIGO_REPRESENTANTE\n"
            "   AND EP.CODIGO_EMPENHO(+) = T.CODIGO_EMPENHO\n"
            "   AND B.CODIGO_BANCO(+) = T.CODIGO_BANCO\n"
            "   AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = T.SEQUENCIAL_CONTA_CORRENTE\n"
            "   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE\n"
            "   AND N.CODIGO_INDICE(+) = CFG.MOEDA_NACIONAL"));
    DataSet = Q_RelatorioTituloReceber;

    const double largura = bandWidth();
    QRLabel1->Caption = QStringLiteral("Título a Receber Manual");
    QRLabel1->Width = largura - QRLabel1->Left;
    Query* q = Q_RelatorioTituloReceber;
    // The caption is UTF-8 text. The field must match an alias of the statement above, because it
    // is looked up by name.
    struct Linha
    {
        const char* rotulo;
        const char* campo;
    };
    // The order here is the order on paper, and the band height and line positions follow from the
    // table, so a line is added or moved here alone.
    constexpr Linha kLinhas[] = {
        {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM"}, {"Chave", "CHAVE"}, {"Número", "NUMERO_TITULO"},
        {"Empresa", "RAZAO_SOCIAL_EMPRESA"}, {"Espécie", "ESPECIE"}, {"Cliente", "CLIENTE"}, {"Emitente", "EMITENTE"},
        {"Agente", "AGENTE"}, {"Conta Contábil", "EMPENHO"}, {"Banco", "BANCO"}, {"Conta Corrente", "CONTA"},
        {"Movimento", "DATA_EMISSAO"}, {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"},
        {"Vencimento", "DATA_VENCIMENTO"}, {"Moeda", "DESCRICAO_INDICE"}, {"Valor", "VALOR"}, {"Multa", "MULTA"},
        {"Mora Diária", "MORA_DIARIA"}, {"Desconto", "DESCONTO"}, {"%        Até", "DATA_DESCONTO"},
        {"Abatimento", "ABATIMENTO"}, {"Valor Atualizado", "VALOR_ATUALIZADO"}, {"Criação", "CRIACAO"},
        {"Observação", "OBSERVACAO"},
    };
    // Each line takes 6 units and is 5 high. The 24 lines give 6 * 24 + 2 = 146, and the last one
    // starts at 139 and ends at 144, inside the band.
    ReportBand* detalhe = addBand(BandType::Detail, 6.0 * std::size(kLinhas) + 2, QStringLiteral("ppDetailBand"));
    double y = 1;
    for (const Linha& l : kLinhas) {
        detalhe->addLabel(0, y, 40, 5, QString::fromUtf8(l.rotulo));
        ReportDBText* texto = detalhe->addDBText(42, y, largura - 42, 5, q, QLatin1String(l.campo));
        // The date mask goes by the field's prefix. CRIACAO is also a moment in time, but the
        // statement delivers it as finished text, so it must not get a mask.
        if (QLatin1String(l.campo).startsWith(QLatin1String("DATA_")))
            texto->Mask = QStringLiteral("dd/mm/yyyy");
        y += 6;
    }
    QRLabel4->Caption = QStringLiteral("TOLVARIN Software");
    ppUsuario = QRBand4->addLabel(50, 2, 48, 5, QStringLiteral("Usuário: "));
    ppUsuario->Font.setPointSize(QRLabel4->Font.pointSize());
}

RelatorioTituloReceberManual::~RelatorioTituloReceberManual() = default;

bool RelatorioTituloReceberManual::Abre(double chave, const QDate& hoje)
{
    // Closing first lets one report object serve several titles in turn. The statement uses :HOJE
    // twice, and setting it once by name covers both places.
    Query& q = *Q_RelatorioTituloReceber;
    q.Close();
    q.ParamByName(QStringLiteral("CHAVE")).setValue(chave);
    q.ParamByName(QStringLiteral("HOJE")).setAsDate(hoje);
    q.Open();
    return !q.IsEmpty();
}

void RelatorioTituloReceberManual::F_Relatorio_DefaultBeforePrint(bool& PrintReport)
{
    TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(PrintReport);
    // The caption is built anew instead of appended to, so printing the same report twice does not
    // repeat the name.
    ppUsuario->Caption = QStringLiteral("Usuário: ") + UsuarioBanco();
}
