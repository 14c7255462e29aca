// Carrying out a request that is not the dialogue.
#include "command_line/command_line.hpp"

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
    case RequestKind::ScriptedRun:
        return runScripted(request.run, out, err);
    case RequestKind::Dialogue:
        break;
    }
    return kExitUsage;
}
