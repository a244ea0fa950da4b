#include "receivables/TF_RRelatorioNotaPromissoria.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/TextMetrics.h"

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

constexpr auto kRelatorio = R"(select t.sequencial_titulo_receber,
       to_char(t.data_vencimento, 'DD') dia_vencimento,
       RTRIM(TO_CHAR(t.data_vencimento,'Month','NLS_DATE_LANGUAGE=PORTUGUESE')) mes_vencimento,
       to_char(t.data_vencimento, 'YYYY') ano_vencimento,
       t.numero_titulo, t.valor,
       e.razao_social razao_social_empresa, e.cgc cgc_empresa,
       e.cidade || '/' || e.uf cidade_uf,
       c.razao_social razao_social_cliente, c.cgc cgc_cliente,
       'RG: ' || c.inscricao_estadual rg_cliente,
       c.endereco||' '||c.numero||' - '||c.bairro|| ' - '||c.cidade || '/' ||c.uf endereco_cliente,
       e.cidade|| '/' ||e.uf ||', '||to_char(t.data_emissao,'DD/MM/YYYY') data_emissao
  from korva_fin.cliente c, korva_fis.empresa e, korva_fin.titulo_receber t
 where c.codigo_cliente = t.codigo_cliente
   and e.codigo_empresa = t.codigo_empresa
   and t.sequencial_titulo_receber IN (SELECT numero FROM korva.clausula_in WHERE chave = 0))";

// The issuer is the title's issuing client when it has one, else its client.
constexpr auto kRelatorioTransacao = R"(select tit.sequencial_titulo_receber,
       to_char(t.data_vencimento, 'DD') dia_vencimento,
       RTRIM(TO_CHAR(t.data_vencimento,'Month','NLS_DATE_LANGUAGE=PORTUGUESE')) mes_vencimento,
       to_char(t.data_vencimento, 'YYYY') ano_vencimento,
       tit.numero_titulo, t.valor,
       e.razao_social razao_social_empresa, e.cgc cgc_empresa,
       e.cidade || '/' || e.uf cidade_uf,
       DECODE(tit.codigo_cliente_emitente, NULL, cli.razao_social, emit.razao_social) razao_social_cliente,
       DECODE(tit.codigo_cliente_emitente, NULL, cli.cgc, emit.cgc) cgc_cliente,
       'RG: ' || DECODE(tit.codigo_cliente_emitente, NULL, cli.inscricao_estadual, emit.inscricao_estadual) rg_cliente,
       DECODE(tit.codigo_cliente_emitente, NULL,
              cli.endereco||' '||cli.numero||' - '||cli.bairro|| ' - '||cli.cidade || '/' ||cli.uf,
              emit.endereco||' '||emit.numero||' - '||emit.bairro|| ' - '||emit.cidade || '/' ||emit.uf) endereco_cliente,
       DECODE(DECODE(tit.codigo_cliente_emitente, NULL, cli.cidade, emit.cidade), NULL, '????',
              DECODE(tit.codigo_cliente_emitente, NULL, cli.cidade || '/' || cli.uf, emit.cidade || '/' || emit.uf))
         ||', '||to_char(t.data_emissao,'DD/MM/YYYY') data_emissao
  from korva_fin.transacao_recebimento t, korva_fin.titulo_receber tit, korva_fin.cliente cli,
       korva_fin.cliente emit, korva_fis.empresa e
 where t.id_transacao_recebimento    = :id_transacao_recebimento
   and tit.sequencial_titulo_receber = t.sequencial_titulo_receber
   and cli.codigo_cliente(+) = tit.codigo_cliente
   and emit.codigo_cliente(+) = tit.codigo_cliente_emitente
   and e.codigo_empresa = t.codigo_empresa)";

constexpr auto kTitulos = R"(select t.numero_titulo,
       t.valor, r.valor_liquido
  from korva_fin.titulo_receber t, korva_fin.recebimento_titulo r, korva_fin.link_recebimento_nota lr
 where lr.sequencial_titulo_receber = :sequencial_titulo_receber
   and r.id_recebimento_titulo = lr.id_recebimento_titulo
   and t.sequencial_titulo_receber = r.sequencial_titulo_receber)";

QString estrelas(int vezes)
{
    return QStringLiteral(" *").repeated(vezes);
}

} // namespace

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria()
{
    Name = QStringLiteral("RRelatorioNotaPromissoria");
    PaperSize = {210.08, 137.58};
    TopMargin = BottomMargin = LeftMargin = RightMargin = 10;
    // An empty list still prints a (blank) page.
    PrintIfEmpty = true;
    QRBand2->Enabled = false;
    QRImage1->Enabled = false;
    QRBand4->Enabled = false;

    m_relatorio = std::make_unique<Query>(&DataBase());
    Q_Relatorio = m_relatorio.get();
    Q_Relatorio->Name = QStringLiteral("Q_Relatorio");
    Q_Relatorio->SQL.setText(s(kRelatorio));
    Q_Relaorio_Parameter = s(kRelatorioTransacao);
    m_titulos = std::make_unique<Query>(&DataBase());
    Q_Titulos = m_titulos.get();
    Q_Titulos->Name = QStringLiteral("Q_Titulos");
    Q_Titulos->SQL.setText(s(kTitulos));
    DataSet = Q_Relatorio;
    Font.setPointSize(10);

    DetailBand1 = addBand(BandType::Detail, 79.1, QStringLiteral("DetailBand1"));
    DetailBand1->Frame.sides = FrameAll;
    ReportBand* b = DetailBand1;
    // Fixed texts take the width they need (a right-aligned one keeps its right edge); the lines in
    // words keep theirs and cut what does not fit.
    const auto label = [b](double left, double top, double width, const char* texto) {
        ReportLabel* l = b->addLabel(left, top, width, 4.5, s(texto));
        l->AutoSize = true;
        return l;
    };
    const auto campo = [this, b](double left, double top, double width, const char* nome,
                                 Qt::Alignment alinhamento = Qt::AlignLeft) {
        ReportDBText* t = b->addDBText(left, top, width, 4.5, Q_Relatorio, QString::fromLatin1(nome));
        t->Alignment = alinhamento | Qt::AlignTop;
        return t;
    };
    const auto grande = [](ReportText* t) {
        t->Font.setPointSize(11);
        t->Font.setBold(true);
        t->Height = 5;
    };
    label(106.9, 3.2, 18.5, "Vencimento");
    campo(126.2, 3.2, 5.8, "DIA_VENCIMENTO", Qt::AlignHCenter);
    label(132.8, 3.2, 4.0, "de");
    campo(138.4, 3.2, 33.3, "MES_VENCIMENTO", Qt::AlignHCenter);
    label(172.0, 3.2, 4.0, "de");
    campo(176.7, 3.2, 9.8, "ANO_VENCIMENTO", Qt::AlignRight);
    grande(label(3.7, 11.9, 4.5, "Nº"));
    grande(campo(9.3, 11.9, 35.2, "NUMERO_TITULO"));
    ReportDBText* valor = campo(150.3, 11.9, 36.2, "VALOR", Qt::AlignRight);
    valor->Mask = QStringLiteral("R$,0.00");
    grande(valor);
    label(3.7, 19.8, 9.5, "Ao (s)");
    Linha1ExtensoData = b->addLabel(14.3, 19.8, 171.7, 4.5, QString(), QStringLiteral("Linha1ExtensoData"));
    ReportShape* guia = b->addHLine(14.8, 14.8 + 171.7, 21.2 + 2.6);
    guia->PenStyle = Qt::DotLine;
    Linha2ExtensoData = b->addLabel(3.7, 25.4, 100.5, 4.5, QString(), QStringLiteral("Linha2ExtensoData"));
    guia = b->addHLine(3.4, 3.4 + 100.8, 26.7 + 2.6);
    guia->PenStyle = Qt::DotLine;
    label(105.8, 25.7, 80.7, "pagarei por esta única via de NOTA PROMISSÓRIA")->Alignment = Qt::AlignRight | Qt::AlignTop;
    label(3.7, 31.0, 4.0, "ao");
    campo(9.0, 31.0, 97.6, "RAZAO_SOCIAL_EMPRESA");
    label(109.5, 31.0, 16.9, "CPF/CNPJ");
    campo(129.1, 31.0, 53.2, "CGC_EMPRESA");
    label(3.7, 38.1, 45.0, "ou à sua ordem, a quantia de");
    const QColor cinza = QColor::fromRgb(0xD7, 0xD7, 0xD7);
    Linha1ValorExtenso = b->addLabel(50.8, 38.1, 135.7, 4.5, QString(), QStringLiteral("Linha1ValorExtenso"));
    Linha1ValorExtenso->Background = cinza;
    Linha2ValorExtenso = b->addLabel(3.7, 43.7, 182.8, 4.5, QString(), QStringLiteral("Linha2ValorExtenso"));
    Linha2ValorExtenso->Background = cinza;
    label(3.7, 50.0, 67.2, "em moeda corrente deste país, pagável em ");
    campo(72.8, 50.0, 113.0, "CIDADE_UF");
    label(3.7, 59.5, 15.1, "Emitente:");
    campo(19.6, 59.5, 90.2, "RAZAO_SOCIAL_CLIENTE");
    campo(115.1, 59.0, 70.4, "DATA_EMISSAO", Qt::AlignHCenter);
    b->addHLine(115.4, 115.4 + 70.1, 69.6);
    label(3.7, 64.6, 18.0, "CPF/CNPJ:");
    campo(23.3, 64.6, 41.0, "CGC_CLIENTE");
    campo(65.6, 64.6, 44.5, "RG_CLIENTE");
    label(3.7, 70.1, 15.9, "Endereço:");
    campo(20.4, 70.1, 89.7, "ENDERECO_CLIENTE");
    DetailBand1->BeforePrint = [this](ReportBand&, bool&) { DetailBand1BeforePrint(); };

    ReportBand* titulos = addSubDetail(DetailBand1, Q_Titulos, 4.8, QStringLiteral("SubDetailBand1"));
    titulos->Frame.sides = FrameLeft | FrameRight;
    titulos->PrintIfEmpty = true;
    ReportBand* cabecalho = addSubDetailHeader(titulos, 5.6, QStringLiteral("GroupHeaderBand1"));
    cabecalho->Frame.sides = FrameAll;
    cabecalho->addLabel(76.2, 0.8, 30, 4.2, s("Número Título"));
    cabecalho->addLabel(116.4, 0.8, 30.7, 4.2, s("Valor Título"))->Alignment = Qt::AlignRight | Qt::AlignTop;
    cabecalho->addLabel(154.5, 0.8, 30.7, 4.2, s("Valor Liquidado"))->Alignment = Qt::AlignRight | Qt::AlignTop;
    cabecalho->BeforePrint = [this](ReportBand&, bool&) { qrl_mensagem->Enabled = true; };
    qrl_mensagem = titulos->addLabel(5.3, 0.3, 70, 4.2, s("Nota Promissória referente ao(s) Título(s) :"),
                                     QStringLiteral("qrl_mensagem"));
    titulos->addDBText(76.2, 0.3, 38, 4.2, Q_Titulos, QStringLiteral("NUMERO_TITULO"));
    for (const auto& [left, nome] : {std::pair{116.4, "VALOR"}, std::pair{154.5, "VALOR_LIQUIDO"}}) {
        ReportDBText* t = titulos->addDBText(left, 0.3, 30.7, 4.2, Q_Titulos, QString::fromLatin1(nome));
        t->Mask = QStringLiteral(",0.00");
        t->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
    // The message goes on the first title row of each note only.
    titulos->AfterPrint = [this](ReportBand&) { qrl_mensagem->Enabled = false; };
    ReportBand* rodape = addSubDetailFooter(titulos, 1.0, QStringLiteral("SummaryBand1"));
    rodape->addHLine(0, bandWidth(), 0.1);
}

TF_RRelatorioNotaPromissoria::~TF_RRelatorioNotaPromissoria() = default;

void TF_RRelatorioNotaPromissoria::AbreChaves()
{
    Q_Relatorio->Close();
    Q_Relatorio->Open();
}

void TF_RRelatorioNotaPromissoria::AbreTransacao(const QVariant& idTransacaoRecebimento)
{
    Q_Relatorio->Close();
    Q_Relatorio->SQL.setText(Q_Relaorio_Parameter);
    Q_Relatorio->ParamByName(QStringLiteral("id_transacao_recebimento")).setValue(idTransacaoRecebimento);
    Q_Relatorio->Open();
    Q_Titulos->Close();
    Q_Titulos->ParamByName(QStringLiteral("sequencial_titulo_receber"))
        .setValue(Q_Relatorio->FieldByName(QStringLiteral("sequencial_titulo_receber")).Value());
    Q_Titulos->Open();
}

std::pair<QString, QString> TF_RRelatorioNotaPromissoria::LinhasPreenchidas(const ReportLabel& label, const QString& texto)
{
    const QStringList linhas = TextMetrics::wrapLines(label.Font, texto + estrelas(300), label.Width);
    return {linhas.value(0) + estrelas(80), linhas.value(1) + estrelas(80)};
}

QString TF_RRelatorioNotaPromissoria::ExtensoData(const QString& dia, const QString& mes, const QString& ano) const
{
    return Extenso2.GetExtenso(dia.toInt()) + QStringLiteral("dia(s) do mês de ") + mes + QStringLiteral(" do ano de ")
           + Extenso2.GetExtenso(ano.toInt());
}

void TF_RRelatorioNotaPromissoria::DetailBand1BeforePrint()
{
    Query& r = *Q_Relatorio;
    Q_Titulos->Close();
    Q_Titulos->ParamByName(QStringLiteral("sequencial_titulo_receber"))
        .setValue(r.FieldByName(QStringLiteral("sequencial_titulo_receber")).Value());
    Q_Titulos->Open();
    const QString data = ExtensoData(r.FieldByName(QStringLiteral("dia_vencimento")).AsString(),
                                     r.FieldByName(QStringLiteral("mes_vencimento")).AsString(),
                                     r.FieldByName(QStringLiteral("ano_vencimento")).AsString());
    std::tie(Linha1ExtensoData->Caption, Linha2ExtensoData->Caption) = LinhasPreenchidas(*Linha1ExtensoData, data);
    const QString valor = Extenso1.GetExtenso(r.FieldByName(QStringLiteral("valor")).AsFloat());
    std::tie(Linha1ValorExtenso->Caption, Linha2ValorExtenso->Caption) = LinhasPreenchidas(*Linha1ValorExtenso, valor);
}
