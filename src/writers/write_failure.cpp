// The messages for a file that cannot be created and one whose write failed.
#include "writers/write_failure.hpp"

#include "console/console.hpp"

void reportWriteFailure(const WriteOutcome& outcome) {
    if (outcome.kind == WriteOutcome::Kind::NotCreated) {
        console::printf("\nImpossibile creare il file %s\n", outcome.fileName.c_str());
    } else if (outcome.kind == WriteOutcome::Kind::WriteFailed) {
        console::printf("\nErrore nella scrittura del file %s: %s\n", outcome.fileName.c_str(), outcome.reason.c_str());
    }
}
