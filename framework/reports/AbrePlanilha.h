// Opens a written spreadsheet for the user: with the desktop's default program for the file, else
// with an office suite found on the PATH; a warning when neither could start.
#pragma once

#include <QString>

class QWidget;

/// The desktop's default program for the file; false when the file cannot be handed over.
bool AbrePlanilhaExcel(QWidget* janela, const QString& arquivo);
/// The office suite's program (soffice or libreoffice) with the file; false when there is none.
bool AbrePlanilhaOpenOffice(QWidget* janela, const QString& arquivo);
/// Tries both in that order and warns when neither started.
void AbrePlanilha(QWidget* janela, const QString& arquivo);
