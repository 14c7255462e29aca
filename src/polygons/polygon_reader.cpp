// One vertex and one polygon: the console's prompts, confirmation and retries,
// and the polygon file's end at its first error.
#include "polygons/polygon_reader.hpp"

#include "common/allocation.hpp"
#include "common/status.hpp"
#include "console/console.hpp"
#include "polygons/coordinate_reader.hpp"
#include "polygons/ring_admission.hpp"

namespace {

// Reads one coordinate into target, asking again on the console after a bad
// word; the status when the vertex cannot be completed.
int readCoordinate(double& target, const char* prompt, int k, int mode, std::FILE* file) {
    for (;;) {
        if (mode == kConsole) console::printf(prompt, k);
        const double value = LeggiCoord(mode, file);
        switch (static_cast<int>(value)) {
        case status::kGivenUp:
        case status::kPolygonClosed:
        case status::kNoMoreTokens:
        case status::kReadError:
            return static_cast<int>(value);
        case status::kBadCharacter:
            if (mode != kConsole) {
                console::print("\nFormato del file non corretto: e' stato inserito un carattere non valido\n");
                return status::kGivenUp;
            }
            console::print("\nE' stato inserito un carattere non valido\n");
            continue;
        case status::kAboveOne:
            if (mode != kConsole) {
                console::print("\nFormato del file non corretto: il valore numerico e' maggiore di uno\n");
                return status::kGivenUp;
            }
            console::print("\nIl valore numerico e' maggiore di uno\n");
            continue;
        default:
            target = value;
            return status::kOk;
        }
    }
}

enum class Confirmation { Accepted, Retype, InputEnded };

// The line end that closed the Y word is already gone, so this normally waits
// for a new line: Enter alone accepts the point.
Confirmation readConfirmation(int k) {
    console::printf("\nInvio per continuare l'inserimento,\nqualsiasi altro tasto per reinserire il punto %d ", k);
    int c = console::readChar();
    if (c == '\n') return Confirmation::Accepted;
    while (c != '\n') {
        if (c == EOF) return Confirmation::InputEnded;
        c = console::readChar();
    }
    return Confirmation::Retype;
}

void printRefusal(int code) {
    switch (code) {
    case status::kRepeatedVertex:
        console::print("\n Errore ! : Il vertice e' gia' stato inserito");
        break;
    case status::kConcave:
        console::print("\n Errore ! : Il poligono risultante sara' concavo");
        break;
    case status::kAligned:
        console::print("\n Errore ! : Ci sono tre vertici allineati");
        break;
    }
}

void printTooFewVertices() { console::print("\n Errore ! : Numero di vertici del poligono inferiore a 3\n"); }

}  // namespace

int LeggiVert(Vertice* vertex, int k, int mode, std::FILE* file) {
    for (;;) {
        if (mode == kConsole) console::print("\n");
        int result = readCoordinate(vertex->x, "X%d : ", k, mode, file);
        if (result != status::kOk) return result;
        result = readCoordinate(vertex->y, "Y%d : ", k, mode, file);
        if (result != status::kOk) return result;
        if (mode != kConsole) return status::kOk;
        switch (readConfirmation(k)) {
        case Confirmation::Accepted:
            return status::kOk;
        case Confirmation::InputEnded:
            return status::kGivenUp;
        case Confirmation::Retype:
            break;
        }
    }
}

int LeggiPol(Poligono* polygon, int m, int mode, std::FILE* file) {
    if (mode == kConsole) console::printf("Inserire i vertici del poligono numero %d ", m);
    Vertice* first = allocation::zeroedRecord<Vertice>();
    if (first == nullptr) return status::kOutOfMemory;
    first->next = first;
    polygon->nVertici = 0;
    Vertice* last = nullptr;
    Vertice* candidate = nullptr;  // a record outside the ring, or null
    RingAdmission admission;

    // Releases what an incomplete polygon holds and passes its status on.
    const auto abandon = [&](int code) {
        if (candidate != first) allocation::release(candidate);
        releaseRing(first);
        return code;
    };
    const auto complete = [&](int code) {
        if (candidate != first) allocation::release(candidate);
        polygon->vertici = first;
        return code;
    };

    for (;;) {
        if (polygon->nVertici == 0) {
            candidate = first;
        } else if (candidate == nullptr) {
            candidate = allocation::zeroedRecord<Vertice>();
            if (candidate == nullptr) return abandon(status::kOutOfMemory);
        }
        const int result = LeggiVert(candidate, polygon->nVertici + 1, mode, file);
        if (result == status::kNoMoreTokens || result == status::kPolygonClosed) {
            if (polygon->nVertici >= 3) return complete(result);
            printTooFewVertices();
            if (mode != kConsole || result == status::kNoMoreTokens) return abandon(status::kGivenUp);
            // On the console the same polygon goes on with the vertices it has.
            if (candidate != first) allocation::release(candidate);
            candidate = nullptr;
            continue;
        }
        if (result != status::kOk) return abandon(result);

        const int check = admission.admit(polygon->nVertici + 1, first, candidate, last);
        if (check == status::kOutOfMemory) return abandon(check);
        if (check != status::kOk) {
            printRefusal(check);
            if (mode != kConsole) return abandon(status::kGivenUp);
            allocation::release(candidate);
            candidate = nullptr;
            continue;
        }
        if (polygon->nVertici == 1) {  // from the third vertex on Cont has linked it
            last->next = candidate;
            candidate->next = first;
        }
        ++polygon->nVertici;
        last = candidate;
        candidate = nullptr;
    }
}
