// The no-polygon output against the polygon outputs of one pattern, and the
// reason given when they disagree.
#include "pattern_reading/output_rule.hpp"

#include <string>

bool checkOutputRule(PatternScanner& scan, const PatternSet& set, int pattern) {
    const unsigned char* outputs = set.outputsOf(pattern);
    int inside = 0;
    for (int p = 0; p < set.polygons() && inside == 0; ++p) inside = outputs[p] != 0 ? p + 1 : 0;
    const bool none = outputs[set.polygons()] != 0;
    if (none == (inside == 0)) return true;
    const std::string which = "pattern " + std::to_string(pattern + 1) + ": ";
    scan.fail(none ? which + "l'uscita di nessun poligono e' 1, ma anche quella del poligono " + std::to_string(inside)
                   : which + "nessun poligono lo contiene, ma l'uscita di nessun poligono e' 0");
    return false;
}
