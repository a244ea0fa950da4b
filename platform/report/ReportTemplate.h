// A report kept as text, such as a layout stored in a database column: what it prints and where,
// over the current row of a data set. The text is read into a report with one detail band that fills
// the page and prints once per row of the data set.
//
// The form, one statement a line; blank lines and lines starting with "#" are ignored. Measures are
// millimetres from the sheet's top-left corner (the page has no margins; the paper is the report's
// own, set by the caller). Words are separated by blanks; a text with blanks goes in double quotes,
// with "" for a quote inside it. Keywords are lower case.
//
//   fonte NOME TAMANHO [negrito] [italico]
//       the font of the texts and fields that follow (size in points; default Arial 9)
//   texto X Y LARGURA "TEXTO" [esquerda|direita|centro]
//       a fixed text
//   campo X Y LARGURA CAMPO [mascara "MÁSCARA"] [esquerda|direita|centro] [quebra ALTURA]
//       a column of the data set's current row; MÁSCARA formats a number ("#,##0.00") or a date
//       ("dd/mm/yyyy"); quebra wraps the text in a box ALTURA millimetres tall
//   linha X Y LARGURA
//       a horizontal line
//   caixa X Y LARGURA ALTURA
//       a rectangle
//
// Example:
//   fonte Arial 12 negrito
//   texto 10 10 160 "COMPROBANTE DE RETENCIÓN" centro
//   fonte Arial 9
//   campo 10 20 60 NUMERO_COMPROVANTE_RETENCAO
//   campo 130 20 40 VALOR_TOTAL_RETENCAO mascara "#,##0" direita
#pragma once

#include <QString>

class DataSet;
class Report;

/// Builds report from text over data (fields are checked against it when it is open). An unknown
/// statement, a missing value or an unknown column raises KorvaError naming the line.
void loadReportTemplate(Report& report, const QString& text, DataSet* data);
