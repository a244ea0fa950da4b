// How deep the parsers of statements, anonymous blocks and filters let text nest. SQLite itself refuses
// expressions nested a little less deep, and the cap keeps every recursive pass over the parsed text far
// from the end of the stack, however long the text a user or a caller hands in.
#pragma once

inline constexpr int kMaxNesting = 100;
