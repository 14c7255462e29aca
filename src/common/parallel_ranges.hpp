#pragma once
// Shares work among a few threads: this is the one place threads are started
// and joined, and it cuts work into ranges that they take at once, for
// labelling or filling large arrays, each range touching only its own part.

#include <functional>

// Runs helperWork on threads - 1 new threads and callerWork on the calling
// thread, and returns once all of them are done. Where fewer threads can be
// had, only those started run helperWork: the work must be shared out as it
// is taken, not by thread. The helpers start with every signal blocked, so
// that a signal during the work finds the calling thread.
// REQUIRES: threads >= 1.
void onThreads(int threads, const std::function<void()>& helperWork, const std::function<void()>& callerWork);

// Calls work(begin, end) on ranges that together cover [0, count) exactly
// once, on up to 4 threads (the caller's among them, and no more than the
// machine has cores); a range is never smaller than minimumRange. Where no
// thread can be had, the caller does it all.
// REQUIRES: work can be called from several threads at once, on disjoint
// ranges.
void forEachRange(int count, int minimumRange, const std::function<void(int begin, int end)>& work);

namespace thread_seams {
// Arms a test seam: in each onThreads from now on, starting its nth new
// thread (1 = the first) and those after it fails as where the system has no
// thread left; 0 disarms it. Production code never arms it.
void failThreadsFrom(int nth) noexcept;
}  // namespace thread_seams
