// Duplicatas of invoices on two customers' pre-printed forms, printed from the host's invoice window.
#pragma once

#include <QString>

class TF_Nota_Saida;

/// The duplicatas of the invoices under key 0 of the IN-clause table, as one ESC/P text file
/// "Dup.txt" copied to the workstation's printer device.
void ImpressaoDuplicataRavensdoro(TF_Nota_Saida** janela);
/// The duplicatas of the titles under key 2, one document of the window's text printer each.
void ImpressaoDuplicataDorvalena(TF_Nota_Saida** janela);

/// 00.000.000/0000-00 of the digits of texto; raises a conversion error when it has none.
QString FormataCNPJ(const QString& texto);
/// 000.000.000-00 of the digits of texto; raises a conversion error when it has none.
QString FormataCPF(const QString& texto);
