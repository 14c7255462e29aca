// Gives the version from the build's project version, the licence's words,
// and a program's --version text made of the two.
#include "common/project.hpp"

#ifndef POLIGONI_VERSION
#error "POLIGONI_VERSION comes from the project version of the build"
#endif

const char* projectVersion() { return POLIGONI_VERSION; }

const char* licenceText() {
    return "Licenza GPLv3+: GNU GPL versione 3 o successiva <https://gnu.org/licenses/gpl.html>.\n"
           "Questo e' software libero: lo si puo' modificare e ridistribuire.\n"
           "Non c'e' ALCUNA GARANZIA, nei limiti permessi dalla legge.\n";
}

std::string versionTextOf(std::string_view program) {
    return std::string(program) + " " + projectVersion() + "\n" + licenceText();
}
