// Carrying out a request that is not the dialogue.
#include "command_line/command_line.hpp"

#include <signal.h>

#include <ostream>

#include "command_line/help_text.hpp"
#include "command_line/scripted_run.hpp"

int runCommandLine(const Request& request, std::ostream& out, std::ostream& err) {
    switch (request.kind) {
    case RequestKind::Help:
        out << helpText();
        return 0;
    case RequestKind::Version:
        out << versionText();
        return 0;
    case RequestKind::UsageError:
        err << "poligoni: " << request.error << "\n" << helpHint();
        return kExitUsage;
    case RequestKind::ScriptedRun: {
        // A reader of the listing that goes away (as `| head -1` does) must
        // not end the run before its files are written: the listing's writes
        // fail instead, and the status says so once the files are done.
        signal(SIGPIPE, SIG_IGN);
        int status = runScripted(request.run, out, err);
        if (!out.flush()) {
            err << "poligoni: errore nella scrittura dello standard output\n";
            if (status == 0) status = kExitFileNotWritten;
        }
        return status;
    }
    case RequestKind::Dialogue:
        break;
    }
    return kExitUsage;
}
