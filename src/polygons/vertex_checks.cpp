// Checks repetition, alignment and convexity from the directions of the
// edges and the turns between them.
#include "polygons/vertex_checks.hpp"

#include <cmath>

#include "common/floating_point.hpp"
#include "common/status.hpp"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kAlignmentTolerance = 1e-10;
// Each direction comes from atan2 and lies in [-pi, pi], so a difference of two lies in [-2 pi, 2
// pi]. These are the multiples of pi in that range: 0 and ±2 pi go straight on, ±pi doubles back.
constexpr double kAlignedTurns[] = {-kTwoPi, -kPi, 0.0, kPi, kTwoPi};

// The differences are formed in extended precision and rounded to double as
// they pass into atan2.
double direction(const Vertice* from, const Vertice* to) {
    const long double dy = static_cast<long double>(to->y) - from->y;
    const long double dx = static_cast<long double>(to->x) - from->x;
    return std::atan2(static_cast<double>(dy), static_cast<double>(dx));
}

}  // namespace

int turnAt(const Vertice* a, const Vertice* b, const Vertice* c, TurnSense& sense) {
    const long double turn = static_cast<long double>(direction(b, c)) - direction(a, b);
    for (const double aligned : kAlignedTurns) {
        // sense is not written on this return, so a caller must test the status before reading it.
        if (std::fabs(turn - aligned) < kAlignmentTolerance) return status::kAligned;
    }
    // A turn strictly between the aligned values has a sense; the intervals
    // leave out exactly the aligned values, which returned above.
    const bool left = (-kTwoPi < turn && turn < -kPi) || (0.0L < turn && turn < kPi);
    // The difference is not wrapped into (-pi, pi], hence two intervals for each sense. On the
    // square (0,0), (1,0), (1,1), (0,1), the turn at (0,1) goes from pi to -pi/2: -3 pi/2, a left
    // turn like the pi/2 of the other three.
    sense = left ? TurnSense::Left : TurnSense::Right;
    return status::kOk;
}

// The ring must already be closed, a single vertex pointing to itself, or the walk never comes
// back to first.
int ContUg(Vertice* first, Vertice* candidate) {
    Vertice* vertex = first;
    do {
        if (vertex->x == candidate->x && vertex->y == candidate->y) return status::kRepeatedVertex;
        vertex = vertex->next;
    } while (vertex != first);
    return status::kOk;
}

int ContConc(Vertice* first) {
    TurnSense orientation = TurnSense::Left;
    Vertice* a = first;
    bool firstStep = true;
    do {
        Vertice* b = a->next;
        TurnSense sense;
        if (turnAt(a, b, b->next, sense) == status::kAligned) return status::kAligned;
        // The first step judges the turn at first->next, the last one the turn at first itself.
        if (firstStep) {
            orientation = sense;
            firstStep = false;
        } else if (sense != orientation) {
            return status::kConcave;
        }
        a = b;
    } while (a != first);
    return status::kOk;
}

int Cont(int n, Vertice* first, Vertice* candidate, Vertice* last) {
    if (n == 1) return status::kOk;
    // This runs before the candidate is linked in; afterwards the walk would meet the candidate
    // and report it as its own repetition.
    if (ContUg(first, candidate) == status::kRepeatedVertex) return status::kRepeatedVertex;
    // A second vertex is admitted but left unlinked: joining it to the first is up to the caller.
    if (n == 2) return status::kOk;
    last->next = candidate;
    candidate->next = first;
    const int result = ContConc(first);
    if (result != status::kOk) {
        // Closes the old ring again, so that another candidate can be tried with the same first
        // and last.
        last->next = first;
        candidate->next = nullptr;
    }
    return result;
}

const char* refusalText(int code) {
    switch (code) {
    case status::kRepeatedVertex:
        return "\n Errore ! : Il vertice e' gia' stato inserito";
    case status::kConcave:
        return "\n Errore ! : Il poligono risultante sara' concavo";
    case status::kAligned:
        return "\n Errore ! : Ci sono tre vertici allineati";
    default:
        return "";
    }
}

const char* coordinateRefusalText(int code, bool typed) {
    if (code == status::kAboveOne) {
        return typed ? "\nIl valore numerico e' maggiore di uno\n"
                     : "\nFormato del file non corretto: il valore numerico e' maggiore di uno\n";
    }
    // Every code but kAboveOne ends here, so the caller must sort out end of input and read errors
    // beforehand.
    return typed ? "\nE' stato inserito un carattere non valido\n"
                 : "\nFormato del file non corretto: e' stato inserito un carattere non valido\n";
}
