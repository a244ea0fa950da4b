// The layouts ask for the usual Windows families; each resolves to its metric-compatible free face
// (fonts-liberation), so a text takes the width it was designed for instead of falling back to a
// wider face such as DejaVu Sans and running out of its box.
#pragma once

namespace ReportFonts {

/// Registers the substitutes once; every report and text measurement calls it before using a font.
void registerSubstitutes();

} // namespace ReportFonts
