// Words the last lines of a run that cannot go on, in the dialogue's line
// breaks, for the dialogue, the command line, the plot and the page.
#include "console/run_end.hpp"

#include "common/allocation.hpp"

namespace {

// Puts a file's fault on a line of its own, then the abort after a blank
// line.
std::string faultThenAbort(PolygonInput input) {
    std::string text = "\n";
    text.append(failureMessage(input));
    text.append("\n");
    text.append(abortedText());
    return text;
}

}  // namespace

std::string_view abortedText() { return "\nProgramma abortito!\n"; }

std::string outOfMemoryText() {
    std::string text = "\nProgramma abortito! ";
    text.append(kOutOfMemoryMessage);
    text.append("\n");
    return text;
}

RunEnd runEndOf(PolygonInput input) {
    switch (input) {
    case PolygonInput::OutOfMemory:
        return {outOfMemoryText(), ExitStatus::Aborted};
    case PolygonInput::FileUnreadable:
        return {faultThenAbort(input), ExitStatus::PolygonFileUnreadable};
    case PolygonInput::BadExtension:
        return {faultThenAbort(input), ExitStatus::PolygonFileName};
    case PolygonInput::GivenUp:
    case PolygonInput::Complete:
        break;
    }
    return {std::string(abortedText()), ExitStatus::Aborted};
}
