#pragma once
// The test executable's own operator new, which can be made to throw
// std::bad_alloc at a chosen allocation, for the tests of memory that the
// standard containers cannot have.

namespace failing_new {

// The nth allocation from now on throws (1 = the next one); 0 disarms.
void throwOnAllocation(long nth);

// True when the armed allocation has thrown since it was armed.
bool thrown();

}  // namespace failing_new
