// The entry of poligoni-web: its options, the directory the files go to, then
// the server until a signal ends it.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "common/project.hpp"
#include "web/web_options.hpp"

int main(int argc, char** argv) {
    const web::WebOptions options = web::readWebOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.kind) {
    case web::WebOptions::Kind::Help:
        std::cout << web::webHelpText();
        return 0;
    case web::WebOptions::Kind::Version:
        std::cout << "poligoni-web " << projectVersion() << "\n" << licenceText();
        return 0;
    case web::WebOptions::Kind::UsageError:
        std::cerr << "poligoni-web: " << options.error << "\nPer l'aiuto: poligoni-web --help\n";
        return 2;
    case web::WebOptions::Kind::Serve:
        break;
    }
    if (chdir(options.directory.c_str()) != 0) {
        std::cerr << "poligoni-web: --dir '" << options.directory << "': " << std::strerror(errno) << "\n";
        return 1;
    }
    return web::serve(options.server, std::cout, std::cerr);
}
