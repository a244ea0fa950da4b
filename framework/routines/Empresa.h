// Data of the companies (KORVA_FIS.EMPRESA) read through "Data_Base".
#pragma once

#include <QImage>
#include <QString>

#include <optional>

/// "<Todas>" for a code of 0 or less (without reading the database); otherwise the company's
/// RAZAO_SOCIAL in upper case, or an empty text when there is no such company.
QString NomeEmpresaPorCodigo(double codigo);
/// The LOGOTIPO image of the session's current company. Never raises: nothing when there is no
/// row, the image is null or cannot be read, or anything else fails.
std::optional<QImage> LogotipoEmpresa();
/// The company's RAMO_ATIVIDADE; empty when there is no row. Database errors propagate.
QString RamoAtividadeEmpresa(double codigo);
