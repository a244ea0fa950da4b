// How a stored procedure called through SQL hands back its output arguments.
//
// Procedures are SQL functions on the connection; one with output arguments returns a text that
// starts with kOutMarker followed by a JSON array holding, for each argument in order, its new
// value (null for input-only arguments). Dates travel as Julian day numbers.
#pragma once

inline constexpr char kOutMarker[] = "#KORVA-OUT#";
