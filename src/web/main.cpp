// The entry of poligoni-web: its options, the directory the files go to, then
// the server until a signal ends it.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "common/exit_status.hpp"
#include "common/project.hpp"
#include "common/standard_descriptors.hpp"
#include "options/option_reader.hpp"
#include "plot/picture_output.hpp"
#include "web/file_writes.hpp"
#include "web/web_options.hpp"

int main(int argc, char** argv) {
    openClosedStandardDescriptors();
    if (web::isWriteProcess(argc, argv)) return web::runWriteProcess(argc, argv);
    const web::WebOptions options = web::readWebOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.kind) {
    case web::WebOptions::Kind::Help:
        std::cout << web::webHelpText();
        return exitCode(ExitStatus::Done);
    case web::WebOptions::Kind::Version:
        std::cout << versionTextOf("poligoni-web");
        return exitCode(ExitStatus::Done);
    case web::WebOptions::Kind::UsageError:
        std::cerr << usageError("poligoni-web", options.error);
        return exitCode(ExitStatus::Usage);
    case web::WebOptions::Kind::Serve:
        break;
    }
    if (chdir(options.directory.c_str()) != 0) {
        std::cerr << "poligoni-web: --dir '" << options.directory << "': " << std::strerror(errno) << "\n";
        return exitCode(ExitStatus::NotServed);
    }
    const int status = web::serve(options.server, std::cout, std::cerr);
    // The previews and the regions were drawn by threads that have ended.
    releaseDrawingCaches();
    return status;
}
