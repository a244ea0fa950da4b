// The bank's number of a title read from the bar code of its boleto.
#pragma once

#include <QString>

#include <optional>

/// The bank is the first three characters of the code; its KORVA_FIN.BANCO row says where in the code
/// the title's number sits (1-based position and length). No such bank: nullopt.
std::optional<QString> ExtraiNumeroTituloBanco(const QString& codigo);
