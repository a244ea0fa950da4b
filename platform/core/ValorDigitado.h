// An amount as a clerk types it in Brazil: "1.000,25", "10,50", "1.000". A text kept as typed (an
// occurrence's complement) is read by this one rule wherever it turns into money.
#pragma once

#include <QStringView>

#include <optional>

/// The amount, or nothing when the text is not one. With a comma, the comma is the decimal mark and
/// dots group thousands ("1.000,25"). Without a comma, dots that each start a group of three digits
/// group thousands ("1.000", "12.345.678"); a single other dot is a decimal point ("10.50", "12.5"),
/// as amounts written by programs come. Blanks around the text and a leading sign are allowed.
std::optional<double> LeValorDigitado(QStringView texto);
