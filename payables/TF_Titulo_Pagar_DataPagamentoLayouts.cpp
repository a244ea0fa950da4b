// The six receipt layouts of the payment receipts. A copy of a receipt is a chain of bands (heading,
// titles, dates, payment lines, remarks, closing), so that a long list pushes what follows down
// instead of running into it.
#include "payables/TF_Titulo_Pagar_DataPagamento.h"

#include "platform/db/Query.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportMemo.h"

namespace {

// Builds the receipt reports once as trees of bands and binds them to the window's queries; no
// query is opened here. CreateLayouts creates the report objects, gives them their page settings
// through inicia and hangs the bands that drive printing. For layouts B to F, criaVia adds one
// copy's chain of bands and returns pointers to the items whose text changes. Those pointers go
// into the layout's Vias, which the window's handlers fill from BeforePrint, just before the bands
// print. The queries must therefore exist before CreateLayouts runs and stay alive as long as the
// layouts.
constexpr double kLargura = 190;
constexpr double kLinha = 4.5;
// The part after the semicolon formats negative amounts, so they keep their minus sign; both parts
// group thousands and show two decimals.
const QString kMascara = QStringLiteral("#,0.00;-#,0.00");
const QString kFechamento = QStringLiteral(
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ");

// Layout A has no value here because CreateLayouts draws it by hand instead of through criaVia.
enum class Tipo { B, C, D, E, F };

// Borrowed pointers, copied into the bands and print expressions. In the window m_layouts is
// declared after m_queries, so by member order the reports are destroyed before the queries they
// read.
struct Fontes
{
    Query* recibo;
    Query* empresa;
    Query* firma;
};

// Returns its argument so that it can wrap the call that creates an item; it is a template so that
// the result keeps its own type, label or field. With pontos 0 the size stays as it was.
template <class T>
T* negrito(T* l, int pontos = 0)
{
    l->Font.setBold(true);
    if (pontos > 0)
        l->Font.setPointSize(pontos);
    return l;
}

/// A caption and the field beside it.
ReportDBText* campo(ReportBand* b, double x, double y, double larguraLegenda, double larguraCampo, const QString& legenda,
                    DataSet* ds, const char* nome)
{
    negrito(b->addLabel(x, y, larguraLegenda, kLinha, legenda));
    // The field starts where the caption ends: x 36 with a caption of 20 puts it at 56, and a
    // width of 82 ends it at 138, just short of the heading's box at 140. The field is what is
    // returned, so negrito(campo(...)) makes the value bold as well as the caption.
    return b->addDBText(x + larguraLegenda, y, larguraCampo, kLinha, ds, QLatin1String(nome));
}

/// A caption and a field that may take several lines: a band of its own that grows with it.
ReportBand* linhaLonga(LayoutRecibo& r, ReportBand* topo, const QString& legenda, DataSet* ds, const char* nome,
                       double larguraLegenda = 30)
{
    // The 0.5 is the gap to the next line. The height is a minimum: the field below wraps and
    // stretches, and a long list of titles makes this band taller.
    ReportBand* b = r.addChild(topo, kLinha + 0.5);
    negrito(b->addLabel(0, 0, larguraLegenda, kLinha, legenda));
    ReportDBText* t = b->addDBText(larguraLegenda, 0, kLargura - larguraLegenda, kLinha, ds, QLatin1String(nome));
    t->WordWrap = true;
    t->AutoStretch = true;
    return b;
}

/// One copy of a receipt of layouts B to F, as children of topo (the heading goes into topo itself
/// when cabecalhoNoTopo; otherwise into a child).
ViaRecibo criaVia(LayoutRecibo& r, ReportBand* topo, ReportBand* fechamentoEm, Tipo tipo, const QString& via,
                  const Fontes& f)
{
    // Items a layout does not have stay null: B and E get no payment lines, and C alone gets
    // remarks. Code that fills a copy must allow for that.
    ViaRecibo v;
    const bool layoutF = tipo == Tipo::F;
    const bool historico = tipo == Tipo::C || tipo == Tipo::D;

    // Heading: logo, company, the receipt's box, the declaration and the amount.
    ReportBand* h = r.addChild(topo, 47);
    // Starts as an empty image; it is listed in Logotipos so that the layout can load the
    // company's logo into all its copies at first print. Stretch with KeepAspect fits a logo of
    // any shape into 32 by 16 undistorted.
    ReportImage* logo = h->addImage(0, 0, 32, 16, QImage());
    logo->Stretch = true;
    logo->KeepAspect = true;
    r.Logotipos.push_back(logo);
    negrito(campo(h, 36, 0, 20, 82, QStringLiteral("Empresa"), f.empresa, "RAZAO_SOCIAL"));
    campo(h, 36, 4.5, 20, 80, QStringLiteral("Filial"), f.empresa, "FILIAL");
    campo(h, 36, 9, 20, 80, QStringLiteral("Endereço"), f.empresa, "ENDERECO");
    // Layout F reads the formatted registration fields and has a longer caption; 32 + 68 gives the
    // same right edge as the 20 + 80 of the other rows.
    if (layoutF) {
        campo(h, 36, 13.5, 32, 68, QStringLiteral("Inscrição Estadual"), f.empresa, "INSCRICAO_ESTADUAL_FORMATADO");
        campo(h, 36, 18, 20, 80, QStringLiteral("CNPJ"), f.empresa, "CGC_FORMATADO");
    } else {
        campo(h, 36, 13.5, 20, 80, QStringLiteral("Inscr. Est."), f.empresa, "INSCRICAO_ESTADUAL");
        campo(h, 36, 18, 20, 80, QStringLiteral("CNPJ"), f.empresa, "CGC");
    }
    campo(h, 36, 22.5, 20, 80, QStringLiteral("Fone/Fax"), f.empresa, "FAX");

    // Spans 140 to 190, the full right edge, and ends at 27, above the declaration that starts at
    // 29.
    h->addShape(ReportShape::Rectangle, 140, 0, 50, 27);
    negrito(h->addLabel(141, 1, 48, 7, QStringLiteral("  Recibo")), 14);
    h->addLabel(141, 8, 48, kLinha, via)->Font.setPointSize(7);
    h->addLabel(141, 13, 48, kLinha, QStringLiteral("Valor Recebido"));
    negrito(h->addLabel(141, 19, 8, 6, QStringLiteral("R$")), 11);
    // Left empty for the handler. Right-aligned up to 188, so the figures stop 2 short of the
    // box's border.
    v.valorRecebido = negrito(h->addLabel(149, 19, 39, 6, QString()), 11);
    v.valorRecebido->Alignment = Qt::AlignRight | Qt::AlignTop;

    const QString declaracao =
        layoutF ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
                : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma");
    Query* firma = f.firma;
    // The expression outlives this call, so it captures the text and the query pointer by value,
    // never f itself. It reads the firm when evaluated, not when built; a closed query leaves the
    // name blank. Only layout F's text ends in a space, and the test keeps exactly one space
    // before the name in both cases.
    ReportDBText* d = h->addExpression(0, 29, kLargura, 8.5, [declaracao, firma] {
        const QString nome = firma->Active() ? firma->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString() : QString();
        return declaracao.endsWith(QLatin1Char(' ')) ? declaracao + nome : declaracao + QLatin1Char(' ') + nome;
    });
    d->WordWrap = true;
    h->addLabel(0, 38, 46, kLinha, QStringLiteral("a importância líquida de R$"));
    // Figures occupy 46 to 74 and the words start at 75. The words may wrap to a second line: 38 +
    // 8.5 is 46.5, inside the heading's height of 47.
    v.valor = negrito(h->addLabel(46, 38, 28, kLinha, QString()));
    v.extenso = h->addLabel(75, 38, kLargura - 75, 8.5, QString());
    v.extenso->WordWrap = true;

    // What the amount pays.
    ReportBand* referente = r.addChild(topo, kLinha + 0.5);
    v.referente = negrito(referente->addLabel(0, 0, kLargura, kLinha, QStringLiteral("referente ao pagamento do(s):")));
    linhaLonga(r, topo, QStringLiteral("Título(s):"), f.recibo, "NUMERO_TITULO");
    linhaLonga(r, topo, QStringLiteral("Emissão(ões):"), f.recibo, "EMISSAO");
    if (tipo == Tipo::E)
        linhaLonga(r, topo, QStringLiteral("Vencimento(s):"), f.recibo, "VENCIMENTO");
    if (layoutF) {
        linhaLonga(r, topo, QStringLiteral("Data de Emissão:"), f.recibo, "ATUAL_EMISSAO");
        linhaLonga(r, topo, QStringLiteral("Observação:"), f.recibo, "OBSERVACAO");
    }

    // Payment lines (C, D and F) and remarks (C).
    if (historico || layoutF) {
        // Height 10: a gap of 1, the title's 4.5 and a first memo line of 4.5. The memo stretches
        // beyond that as payment lines are added.
        ReportBand* formas = r.addChild(topo, 2 * kLinha + 1);
        v.tituloFormas = negrito(formas->addLabel(0, 1, kLargura, kLinha,
                                                  layoutF ? QStringLiteral("Através das formas de Pagamento:")
                                                          : QStringLiteral("Através das formas de pagamento:")));
        v.formas = formas->addMemo(4, 1 + kLinha, kLargura - 4, kLinha, {});
        v.formas->AutoStretch = true;
        // A fixed-pitch font, so text padded with spaces lines up in columns.
        if (layoutF)
            v.formas->Font.setFamily(QStringLiteral("Liberation Mono"));
        v.formas->Font.setPointSize(layoutF ? 7 : 8);
    }
    if (tipo == Tipo::C) {
        ReportBand* obs = r.addChild(topo, 2 * kLinha + 1);
        v.tituloObservacoes = negrito(obs->addLabel(0, 1, kLargura, kLinha, QStringLiteral("Observações:")));
        // Two memos side by side, read line against line: the title at 4 to 44, its remark from
        // 46. Wrapping is off in both because one wrapped line would shift all the following
        // titles away from their remarks. For the same reason both get the same font size below.
        v.titulosObservacoes = obs->addMemo(4, 1 + kLinha, 40, kLinha, {});
        v.titulosObservacoes->AutoStretch = true;
        v.titulosObservacoes->WordWrap = false;
        v.observacoes = obs->addMemo(46, 1 + kLinha, kLargura - 46, kLinha, {});
        v.observacoes->AutoStretch = true;
        v.observacoes->WordWrap = false;
        for (ReportMemo* m : {v.titulosObservacoes, v.observacoes})
            m->Font.setPointSize(8);
    }

    // Closing, place and date, signature.
    ReportBand* c = r.addChild(fechamentoEm ? fechamentoEm : topo, 32);
    // Layout D passes its group footer as the parent, which puts this band after the payee's rows;
    // the others pass null and it follows the rest of the copy. Its height of 32 is the last row's
    // 27.5 plus a line of 4.5.
    v.fechamento = c->addLabel(0, 1, kLargura, 8.5, kFechamento);
    v.fechamento->WordWrap = true;
    // Place and date, evaluated at print time. The firm's query may be closed, which leaves the
    // city blank; the receipt query is read without a test because it is the dataset the report
    // runs on.
    ReportDBText* local = c->addExpression(0, 9.5, kLargura, kLinha, [firma, recibo = f.recibo] {
        const QString cidade = firma->Active() ? firma->FieldByName(QStringLiteral("CIDADE")).AsString() : QString();
        return cidade + QStringLiteral(", ") + recibo->FieldByName(QStringLiteral("ATUAL_EMISSAO")).AsString();
    });
    local->Alignment = Qt::AlignRight | Qt::AlignTop;
    c->addHLine(70, kLargura, 18.5);
    ReportLabel* assinatura = c->addLabel(70, 19, kLargura - 70, kLinha, QStringLiteral("Assinatura"));
    assinatura->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    campo(c, 0, 23, 17, 100, QStringLiteral("Nome"), f.recibo, "RAZAO_SOCIAL");
    campo(c, 120, 23, 18, 52, QStringLiteral("CPF/CNPJ:"), f.recibo, "CGC");
    campo(c, 0, 27.5, 17, 100, QStringLiteral("Endereço"), f.recibo, "ENDERECO");
    negrito(c->addLabel(120, 27.5, 18, kLinha, QStringLiteral("Cidade")));
    // The dash appears only when there is a state: city and "SP" give "city - SP", an empty state
    // gives the city alone.
    c->addExpression(138, 27.5, 52, kLinha, [recibo = f.recibo] {
        const QString uf = recibo->FieldByName(QStringLiteral("UF")).AsString();
        const QString cidade = recibo->FieldByName(QStringLiteral("CIDADE")).AsString();
        return uf.isEmpty() ? cidade : cidade + QStringLiteral(" - ") + uf;
    });
    return v;
}

/// The dashed cut line between two copies.
void linhaDeCorte(LayoutRecibo& r, ReportBand* topo)
{
    ReportBand* corte = r.addChild(topo, 5);
    ReportShape* linha = corte->addHLine(0, kLargura, 2.5);
    linha->PenStyle = Qt::DashLine;
}

// The side margins of 10 and kLargura's 190 add up to 210, the width of an A4 sheet in
// millimetres; changing one means changing the other, since the items are placed at fixed
// positions.
void inicia(LayoutRecibo& r, const QString& nome, DataSet* ds)
{
    r.Name = nome;
    r.Title = QStringLiteral("Recibo");
    r.TopMargin = r.BottomMargin = 8;
    r.LeftMargin = r.RightMargin = 10;
    r.Font.setFamily(QStringLiteral("Liberation Sans"));
    r.Font.setPointSize(9);
    r.DataSet = ds;
}

} // namespace

void TF_Titulo_Pagar_DataPagamento::CreateLayouts()
{
    // Copies the query pointers as they are now, so the datasets must have been created already.
    const Fontes f{Q_Recibo, Q_Empresa_Report, Q_Firma};
    // m_layouts owns the report and destino is a plain pointer to it. The pointers stay valid
    // while the vector grows, because only the unique_ptrs move.
    const auto novo = [this](LayoutRecibo*& destino) {
        m_layouts.push_back(std::make_unique<LayoutRecibo>());
        destino = m_layouts.back().get();
        return destino;
    };

    // Layouts B, C, E and F: a receipt per row of Q_Recibo on a page of its own, in two copies.
    const struct
    {
        LayoutRecibo** relatorio;
        const char* nome;
        const char* banda;
        Tipo tipo;
        void (TF_Titulo_Pagar_DataPagamento::*handler)();
    } duasVias[] = {
        {&ppReport1, "ppReport1", "ppDetailBand3", Tipo::B, &TF_Titulo_Pagar_DataPagamento::ppDetailBand3BeforePrint},
        {&ppReport2, "ppReport2", "ppDetailBand1", Tipo::C, &TF_Titulo_Pagar_DataPagamento::ppDetailBand1BeforePrint},
        {&ppReport5, "ppReport5", "ppDetailBand5", Tipo::E, &TF_Titulo_Pagar_DataPagamento::ppDetailBand5BeforePrint},
        {&ppRLayout_F, "ppRLayout_F", "ppDetailBand6", Tipo::F,
         &TF_Titulo_Pagar_DataPagamento::ppDetailBand6BeforePrint},
    };
    // The detail band has no height of its own; it carries the children of both copies. At their
    // minimum heights a copy of layout C takes 47 + 3 × 5 + 2 × 10 + 32 = 114, so two copies and
    // the cut line take 233.
    for (const auto& d : duasVias) {
        LayoutRecibo& r = *novo(*d.relatorio);
        inicia(r, QLatin1String(d.nome), Q_Recibo);
        r.addGroupHeader(0, QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("ppGroupHeaderBand"));
        ReportBand* detalhe = r.addBand(BandType::Detail, 0, QLatin1String(d.banda));
        detalhe->ForceNewPage = true;
        // Copied out of the table because the table is local to this function, while the callback
        // is called at print time.
        const auto handler = d.handler;
        // Runs once per row before the detail's children print, so one call has to fill both
        // entries of Vias.
        detalhe->BeforePrint = [this, handler](ReportBand&, bool&) { (this->*handler)(); };
        r.Vias.push_back(criaVia(r, detalhe, nullptr, d.tipo, QStringLiteral("1ª Via"), f));
        linhaDeCorte(r, detalhe);
        r.Vias.push_back(criaVia(r, detalhe, nullptr, d.tipo, QStringLiteral("2ª Via"), f));
    }

    // Layout D: one copy per payee, the closing in the group's footer.
    {
        LayoutRecibo& r = *novo(ppReport3);
        inicia(r, QStringLiteral("ppReport3"), Q_Recibo);
        // The copy hangs from the group header, so its texts are computed when a payee starts,
        // before the detail band has gone through that payee's rows. The empty detail only steps
        // through them.
        ReportBand* grupo = r.addGroupHeader(0, QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("ppGroupHeaderBand2"));
        grupo->ForceNewPage = true;
        grupo->BeforePrint = [this](ReportBand&, bool&) { ppGroupHeaderBand2BeforePrint(); };
        r.addBand(BandType::Detail, 0, QStringLiteral("ppDetailBand2"));
        ReportBand* rodape = r.addGroupFooter(grupo, 0, QStringLiteral("ppGroupFooterBand2"));
        r.Vias.push_back(criaVia(r, grupo, rodape, Tipo::D, QString(), f));
    }

    // Layout A: a receipt per title.
    {
        LayoutRecibo& r = *novo(ppReport4);
        inicia(r, QStringLiteral("ppReport4"), Q_Recibo_layoutA);
        Query* a = Q_Recibo_layoutA;
        // The frame is 112 high in a band of 118, which leaves 6 between receipts; KeepTogether
        // stops a receipt from being split over two pages.
        ReportBand* g = r.addGroupHeader(118, QStringLiteral("NUMERO_TITULO"), QStringLiteral("ppGroupHeaderBand4"));
        g->KeepTogether = true;
        g->BeforePrint = [this](ReportBand&, bool&) { ppGroupHeaderBand4BeforePrint(); };
        r.addBand(BandType::Detail, 0, QStringLiteral("ppDetailBand4"));
        g->addShape(ReportShape::Rectangle, 0, 0, kLargura, 112);
        ReportLabel* titulo = negrito(g->addLabel(0, 4, kLargura, 8, QStringLiteral("R E C I B O")), 16);
        titulo->Alignment = Qt::AlignHCenter | Qt::AlignTop;
        const struct
        {
            const char* legenda;
            const char* campo;
        } valores[] = {{"VALOR .....................", "VALOR"},
                       {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                       {"DESCONTOS...........", "DESCONTOS"},
                       {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
        double y = 16;
        // Four rows 5 apart, at 16, 21, 26 and 31. The captions hold accented letters and need
        // fromUtf8; the field names are plain ASCII.
        for (const auto& v : valores) {
            negrito(g->addLabel(112, y, 42, kLinha, QString::fromUtf8(v.legenda)));
            ReportDBText* t = g->addDBText(154, y, 32, kLinha, a, QLatin1String(v.campo));
            t->Mask = kMascara;
            t->Alignment = Qt::AlignRight | Qt::AlignTop;
            y += 5;
        }
        g->addDBText(4, 40, 182, kLinha, a, QStringLiteral("RECEBEMOS_DE"))->Font.setBold(true);
        negrito(g->addLabel(4, 47, 34, kLinha, QStringLiteral("A Importância de :")));
        // Only the words are filled by the handler here; the amounts come straight from the
        // fields, and the other pointers of this copy stay null.
        ViaRecibo via;
        via.extenso = g->addLabel(38, 47, 148, 9, QString());
        via.extenso->WordWrap = true;
        r.Vias.push_back(via);
        campo(g, 4, 58, 24, 158, QStringLiteral("Referente a:"), a, "NUMERO_TITULO");
        campo(g, 4, 66, 16, 24, QStringLiteral("BANCO"), a, "CODIGO_BANCO");
        campo(g, 48, 66, 20, 26, QStringLiteral("AGENCIA"), a, "AGENCIA");
        campo(g, 98, 66, 26, 40, QStringLiteral("C/ CORRENTE"), a, "CONTA");
        ReportDBText* data = g->addDBText(4, 76, 182, kLinha, a, QStringLiteral("DATA_VENCIMENTO_DESC"));
        data->Alignment = Qt::AlignRight | Qt::AlignTop;
        // The signature line runs from 60 to 186, and the name below is centred over the same 126.
        g->addHLine(60, 186, 94);
        ReportDBText* nome = g->addDBText(60, 95, 126, kLinha, a, QStringLiteral("RAZAO_SOCIAL"));
        nome->Alignment = Qt::AlignHCenter | Qt::AlignTop;
        campo(g, 60, 100.5, 20, 50, QStringLiteral("CNPJ/CPF:"), a, "CGC");
        campo(g, 132, 100.5, 12, 42, QStringLiteral("FONE:"), a, "TELEFONE");
    }
}
