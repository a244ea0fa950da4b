// Item checks that several generators run alike, with the same messages; each generator keeps its
// own conditions and order around them.
#pragma once

class RemittanceRun;

namespace ItemChecks {

/// A bill's title number (document type 01 or 03) must read as a number once its first '-' and
/// first '/' are taken out of its first ten characters.
void numeroTitulo(RemittanceRun& run);

/// A bar-code payment needs its reference (the own number at Bradesco, the free field elsewhere),
/// the bar code's check digit, the currency index and the due-date factor.
void codigoBarras(RemittanceRun& run);

} // namespace ItemChecks
