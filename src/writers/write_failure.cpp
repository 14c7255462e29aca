// Words the messages for a file that cannot be created and for one whose write
// failed.
#include "writers/write_failure.hpp"

#include "common/formatted_text.hpp"

std::string writeFailureText(const WriteOutcome& outcome) {
    switch (outcome.kind) {
    case WriteOutcome::Kind::NotCreated:
        return formattedText("\nImpossibile creare il file %s\n", outcome.fileName.c_str());
    case WriteOutcome::Kind::WriteFailed:
        return formattedText("\nErrore nella scrittura del file %s: %s\n", outcome.fileName.c_str(),
                             outcome.reason.c_str());
    case WriteOutcome::Kind::Written:
    case WriteOutcome::Kind::OutOfMemory:
        break;
    }
    return {};
}
