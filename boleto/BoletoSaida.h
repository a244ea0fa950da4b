// Paper, preview and PDF of boletos: the layout a title prints on, the PDF file's name, the
// renderer, and one PDF holding the boletos of several titles.
#pragma once

#include "boleto/BoletoLayout.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <span>

class TkqTitulo;

/// TBoletoSemRegistro for bank 399 without registration, TBoleto104 for 104, TBoleto021 for
/// 021 and TBoleto for any other bank (the code as stored).
std::unique_ptr<BoletoLayout> CriaLayoutBoleto(const TkqTitulo& titulo);
/// The fill of the layout's kind (MontaLayoutBoleto, ...021, ...104 or ...SemRegistro).
void PreencheLayoutBoleto(const TkqTitulo& titulo, BoletoLayout& layout);

/// "Tit" + our-number + document number + the digits of the date-time text + ".pdf"; the
/// characters a file name cannot hold become underscores.
QString NomeArquivoPDF(const TkqTitulo& titulo, const QDateTime& agora);

/// Makes the first installed printer whose name holds "PDF" the layout's printer; without one
/// the layout keeps its own.
void SelecionaImpressoraPDF(BoletoLayout& layout);
/// Prepares the layout and writes its pages (one A4 page per printed page) to a new file named
/// nome in pasta (CriaArquivoNovo), whose path goes to arquivo; the prepared document is returned
/// for printing or preview. Nothing is written when the layout cannot be prepared.
ReportDocument RenderizaRelatorioPDF(BoletoLayout& layout, const QString& pasta, const QString& nome,
                                     const QString& origemGeracao, QString& arquivo);

/// One PDF with the boletos of every title, each on its own layout, in order. Raises the
/// fill's errors (the file is then not written) and KorvaError when it cannot be written.
void GravaBoletosPDF(std::span<const TkqTitulo* const> titulos, const QString& arquivo);

/// Preview and printing go through these, so that a host (or a test) can take them over;
/// an empty function restores the default (the preview window, the layout's printer).
using VisualizacaoBoleto = std::function<void(const ReportDocument& documento)>;
using ImpressaoBoleto = std::function<void(const ReportDocument& documento, const QString& impressora)>;
void setVisualizacaoBoleto(VisualizacaoBoleto f);
void setImpressaoBoleto(ImpressaoBoleto f);
void VisualizaDocumentoBoleto(const ReportDocument& documento);
/// The preview window itself, whoever took the preview over; returns when it is closed.
void MostraJanelaBoleto(const ReportDocument& documento);
void ImprimeDocumentoBoleto(const ReportDocument& documento, const QString& impressora);
