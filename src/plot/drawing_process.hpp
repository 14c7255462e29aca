#pragma once
// Runs a drawing in a child process of its own, its bytes sent back through
// a pipe: a library that dies of a signal where memory runs out ends the child
// only, and this process reports that memory ran out.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the child is handed to send a block of its bytes back; false once
// they can no longer be sent.
using BlockSender = std::function<bool(std::string_view)>;

// Runs draw in a child process and hands each block of bytes it sends to
// take here, in order. draw returns its reason for failing, or none; the
// child then ends with nothing else done, neither destructors nor exit
// handlers, and removes none of this process's temporary files.
// Returns draw's reason; "memoria insufficiente" when the child died of a
// signal or ended without a word; the system's words when no child could be
// started; none when draw succeeded and take had all of its bytes, or when
// take returned false, after which the child is ended and no more is taken.
// A std::bad_alloc that take throws ends the child and goes on to the caller.
// REQUIRES: the process runs this thread alone: the child has only a copy of
// it, and a lock another thread held at the fork would stay held there.
std::optional<std::string> drawInChild(const std::function<std::optional<std::string>(const BlockSender&)>& draw,
                                       const std::function<bool(std::string_view)>& take);

namespace drawing_seams {
// Arms a test seam: no child process can then be started, as where the system
// has no process left to give. Production code never arms it.
void refuseChildren(bool refuse) noexcept;
// Arms a test seam: the child then dies of SIGSEGV before it draws, as cairo
// may where memory runs out. Production code never arms it.
void crashChildren(bool crash) noexcept;
}  // namespace drawing_seams
