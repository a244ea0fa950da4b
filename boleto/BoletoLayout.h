// What the four printed boleto layouts share: the A4 report with its four sections, the
// components by name, and the drawing helpers the layouts are built with. Positions are the
// layout pixels of 96 per inch, relative to the section.
#pragma once

#include "platform/report/Report.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <vector>

class BoletoCodigoBarras;
class ReportImage;
class ReportLabel;
class ReportMemo;
class ReportShape;

enum class SecaoBoleto { Entrega, Recibo, Ficha, Compensacao };
/// Which of the four layouts, and so which fill.
enum class VarianteBoleto { Padrao, B021, B104, SemRegistro };

class BoletoLayout
{
public:
    virtual ~BoletoLayout();
    BoletoLayout(const BoletoLayout&) = delete;
    BoletoLayout& operator=(const BoletoLayout&) = delete;

    const VarianteBoleto Variante;
    Report Relatorio;
    ReportBand* QRBandComprovanteEntrega = nullptr;  // delivery receipt
    ReportBand* QRSubDetail1 = nullptr;              // payer's receipt
    ReportBand* QRFichaRegistro = nullptr;           // registration section
    ReportBand* bandDetalhe = nullptr;               // compensation section (summary band)
    BoletoCodigoBarras* imgCodigoBarras3 = nullptr;
    /// The printer the layout prints on; empty is the system's default printer.
    QString Impressora;

    /// The memo of the payer's receipt: the instruction lines as the layout shows them.
    ReportMemo* txtInstrucoes() const;

    ReportBand* secao(SecaoBoleto s) const;
    /// The component's name in a section: no suffix on the payer's receipt, 2 on the
    /// registration section, 3 on the compensation section, "Entrega" on the delivery receipt
    /// (with the irregular names of the design).
    static QString nome(QStringView base, SecaoBoleto s);

    /// nullptr when the layout has no component of that name.
    ReportItem* item(const QString& nome) const;
    /// Raise KorvaError when the component is missing or of another kind.
    ReportLabel* label(const QString& nome) const;
    ReportMemo* memo(const QString& nome) const;
    ReportImage* imagem(const QString& nome) const;
    /// Every picture whose name starts with "imgNomeBanco"/"imgNomebanco" in the section.
    std::vector<ReportImage*> logos(SecaoBoleto s) const;

    ReportDocument Prepare() { return Relatorio.Prepare(); }

protected:
    /// alturaRecibo: the payer's receipt; alturaCompensacao: the compensation section.
    BoletoLayout(VarianteBoleto variante, const QString& nomeLayout, double alturaRecibo, double alturaCompensacao);
    /// Called by the derived constructor once every component exists.
    void indexa();

private:
    QHash<QString, ReportItem*> m_itens;
};

/// Draws one section at its own coordinates: texts first, rules last. Texts are transparent:
/// with another font than the design's, an opaque box could hide part of a neighbour. y()
/// moves a row of the compensation section's grid to where the section has it.
class DesenhoSecao
{
public:
    DesenhoSecao(BoletoLayout& layout, SecaoBoleto secao);
    ~DesenhoSecao();
    DesenhoSecao(const DesenhoSecao&) = delete;
    DesenhoSecao& operator=(const DesenhoSecao&) = delete;

    const SecaoBoleto secao;
    /// Added to every y of the grid from the header down.
    double dy = 0;
    /// Added as well to every y from 84 down (room for lines under the beneficiary).
    double dyAbaixoCedente = 0;

    double y(double gradeY) const;
    QString nome(QStringView base) const { return BoletoLayout::nome(base, secao); }

    /// A 6 pt caption; its name gets the section's suffix (none when base is empty).
    ReportLabel* rotulo(QStringView base, double x, double y, double w, const QString& caption,
                        Qt::Alignment a = Qt::AlignLeft, double pt = 6, bool negrito = false);
    /// A value text, empty until the fill writes it.
    ReportLabel* valor(QStringView base, double x, double y, double w, double pt = 8,
                       Qt::Alignment a = Qt::AlignLeft, bool negrito = false);
    /// A text with exactly this name (no suffix added).
    ReportLabel* texto(const QString& nomeExato, double x, double y, double w, double h, double pt,
                       Qt::Alignment a, bool negrito, const QString& caption = {});
    ReportMemo* memoTexto(const QString& nomeExato, double x, double y, double w, double h, double pt,
                          Qt::Alignment a = Qt::AlignLeft);
    ReportImage* logo(const QString& nomeExato, double x, double y, double w, double h, const QImage& figura);
    BoletoCodigoBarras* barras(const QString& nomeExato, double x, double y, double w, double h);
    void linhaH(double x1, double x2, double y, bool pontilhada = false);
    void linhaV(double x, double y1, double y2);

private:
    BoletoLayout& m_layout;
    ReportBand& m_band;
    struct Linha
    {
        double x1, y1, x2, y2;
        bool pontilhada;
    };
    std::vector<Linha> m_linhas;
};
