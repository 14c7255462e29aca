#pragma once
// Work cut into ranges that a few threads take at once: for labelling or
// filling large arrays, each range touching only its own part of them.

#include <functional>

// Calls work(begin, end) on ranges that together cover [0, count) exactly
// once, on up to 4 threads (the caller's among them, and no more than the
// machine has cores); a range is never smaller than minimumRange. Where no
// thread can be had, the caller does it all.
// REQUIRES: work can be called from several threads at once, on disjoint
// ranges.
void forEachRange(int count, int minimumRange, const std::function<void(int begin, int end)>& work);
