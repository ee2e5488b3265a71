#pragma once

// Whether the process has the address space a start needs, asked before anything else runs.
// Short of it, the libraries a start goes through do not fail cleanly: the C++ run-time ends
// the program when it cannot make the exception that would say so, and the X library asserts
// when a reply's buffer cannot be had. Under a limit set on the address space (prlimit --as,
// ulimit -v) a start too short of it is refused with one line instead.

#include <cstddef>

namespace vcl {

// The address space, beyond what is mapped when the program's entry runs, below which a start
// is refused: about half of what a start to a drawn window needs (4.5 MiB), and twice the
// largest shortage measured to crash in those libraries. Between it and what a start needs,
// the start fails cleanly, said in one line and a box.
inline constexpr std::size_t start_headroom = std::size_t(2) << 20;

// True when `bytes` of address space can still be mapped. Otherwise writes one line,
// "<program>: too little memory to start ...", to standard error and returns false. It
// allocates nothing, so it can run first in the program's entry.
[[nodiscard]] bool has_start_headroom(const char* program_path, std::size_t bytes = start_headroom);

} // namespace vcl
