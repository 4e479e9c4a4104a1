// Internal entry of the RANAP front end for the CLI and the benchmarks.
#pragma once

namespace ranapfe {

// Output style of the front end and the runtime. The library entry
// flushes after every write and lets nasDecode set the stream's buffering;
// a program that buffers its own output (the CLI) sets buffered, which keeps
// the text identical but flushes nothing.
void setBufferedOutput(bool buffered);

}  // namespace ranapfe
