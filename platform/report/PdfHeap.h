// The PDF writer compresses every page through two buffers of 10 MB. With the C library's default
// heap trimming those buffers go back to the system after each page and are mapped again for the
// next one, and the page faults cost more than the compression itself.
#pragma once

namespace PdfHeap {

/// Once per process: blocks of the page buffers' size come from the heap and up to 64 MB of freed
/// heap stays with the process, so the next page reuses the same memory. Harmless to call often.
void keepPageBuffers();

} // namespace PdfHeap
