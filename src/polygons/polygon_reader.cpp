// Reads one vertex, one polygon and the set: typed input gets its prompts,
// confirmation, retries and another-polygon question, a polygon file ends at
// its first error; and checks the extension.
#include "polygons/polygon_reader.hpp"

#include "common/allocation.hpp"
#include "common/file_names.hpp"
#include "common/formatted_text.hpp"
#include "common/status.hpp"
#include "polygons/ring_admission.hpp"
#include "polygons/vertex_checks.hpp"

namespace {

// Reads one coordinate into target, asking again after a bad typed word; the
// status when the vertex cannot be completed.
int readCoordinate(double& target, const char* prompt, int k, PolygonSource& source) {
    for (;;) {
        if (source.typed()) source.tell(formattedText(prompt, k));
        const double value = LeggiCoord(source);
        switch (static_cast<int>(value)) {
        case status::kGivenUp:
        case status::kPolygonClosed:
        case status::kNoMoreTokens:
        case status::kReadError:
            return static_cast<int>(value);
        case status::kBadCharacter:
        case status::kAboveOne:
            // In a file the first error ends the reading; typed, the same
            // coordinate is asked again.
            source.tell(coordinateRefusalText(static_cast<int>(value), source.typed()));
            if (!source.typed()) return status::kGivenUp;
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
Confirmation readConfirmation(int k, PolygonSource& source) {
    source.tell(formattedText("\nInvio per continuare l'inserimento,\nqualsiasi altro tasto per reinserire il punto %d ", k));
    int c = source.nextChar();
    if (c == '\n') return Confirmation::Accepted;
    while (c != '\n') {
        if (c == EOF) return Confirmation::InputEnded;
        c = source.nextChar();
    }
    return Confirmation::Retype;
}

}  // namespace

int LeggiVert(Vertice* vertex, int k, PolygonSource& source) {
    for (;;) {
        if (source.typed()) source.tell("\n");
        int result = readCoordinate(vertex->x, "X%d : ", k, source);
        if (result != status::kOk) return result;
        result = readCoordinate(vertex->y, "Y%d : ", k, source);
        if (result != status::kOk) return result;
        if (!source.typed()) return status::kOk;
        switch (readConfirmation(k, source)) {
        case Confirmation::Accepted:
            return status::kOk;
        case Confirmation::InputEnded:
            return status::kGivenUp;
        case Confirmation::Retype:
            break;
        }
    }
}

int LeggiPol(Poligono* polygon, int m, PolygonSource& source) {
    if (source.typed()) source.tell(formattedText("Inserire i vertici del poligono numero %d ", m));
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
        const int result = LeggiVert(candidate, polygon->nVertici + 1, source);
        if (result == status::kNoMoreTokens || result == status::kPolygonClosed) {
            if (polygon->nVertici >= 3) return complete(result);
            source.tell(kTooFewVerticesText);
            if (!source.typed() || result == status::kNoMoreTokens) return abandon(status::kGivenUp);
            // Typed, the same polygon goes on with the vertices it has.
            if (candidate != first) allocation::release(candidate);
            candidate = nullptr;
            continue;
        }
        if (result != status::kOk) return abandon(result);

        const int check = admission.admit(polygon->nVertici + 1, first, candidate, last);
        if (check == status::kOutOfMemory) return abandon(check);
        if (check != status::kOk) {
            source.tell(refusalText(check));
            if (!source.typed()) return abandon(status::kGivenUp);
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

int InsPol(Poligono** head, int* count, PolygonSource& source) {
    Poligono* first = nullptr;
    Poligono* tail = nullptr;
    const auto fail = [&](Poligono* pending, int code) {
        allocation::release(pending);
        LiberaPoligoni(first);
        return code;
    };
    for (;;) {
        Poligono* polygon = allocation::zeroedRecord<Poligono>();
        if (polygon == nullptr) return fail(nullptr, status::kOutOfMemory);
        const int result = LeggiPol(polygon, *count + 1, source);
        if (result != status::kNoMoreTokens && result != status::kPolygonClosed) return fail(polygon, result);

        bool another = result == status::kPolygonClosed;
        if (another && source.typed()) {
            const char answer = source.ask("\nSi desidera inserire un altro poligono? (s/n) ", "sSnN");
            if (answer == '\0') {
                LiberaPoligoni(polygon);
                return fail(nullptr, status::kGivenUp);
            }
            source.tell("\n");
            another = answer == 's' || answer == 'S';
        }
        if (first == nullptr) {
            first = polygon;
        } else {
            tail->next = polygon;
        }
        tail = polygon;
        ++*count;
        if (!another) {
            *head = first;
            return status::kOk;
        }
    }
}

int InsDiretto(Poligono** head, int* count, PolygonSource& source) {
    int read = 0;
    Poligono* list = nullptr;
    const int result = InsPol(&list, &read, source);
    if (result != status::kOk) return result;
    *head = list;
    *count = read;
    return status::kOk;
}

int verifica_ext(const std::string& name) {
    return endsWithIgnoringCase(name, ".pol") ? status::kOk : status::kGivenUp;
}
