// Maps each way a program ends to its number, one row each: the manual pages,
// --help and the scripts that call poligoni rely on them.
#include "common/exit_status.hpp"

#include <cstddef>
#include <iterator>

namespace {

struct ExitRow {
    ExitStatus status;
    int code;
};

// A row's place is its status's value, so that a status finds its row
// without a search; the assertions below hold every row to its place.
constexpr ExitRow kExitRows[] = {
    {ExitStatus::Done, 0},
    {ExitStatus::NotWritten, 1},
    {ExitStatus::NotServed, 1},
    {ExitStatus::Usage, 2},
    {ExitStatus::Aborted, 255},
    {ExitStatus::PolygonFileName, 236},
    {ExitStatus::PolygonFileUnreadable, 235},
};

constexpr bool rowsInPlace() {
    for (std::size_t i = 0; i < std::size(kExitRows); ++i) {
        if (static_cast<std::size_t>(kExitRows[i].status) != i) return false;
    }
    return true;
}
static_assert(rowsInPlace(), "each exit status has the row at its own value");
static_assert(std::size(kExitRows) == static_cast<std::size_t>(ExitStatus::PolygonFileUnreadable) + 1,
              "every exit status has a row");

}  // namespace

int exitCode(ExitStatus status) { return kExitRows[static_cast<std::size_t>(status)].code; }

int signalExitCode(int signal) { return 128 + signal; }
