// The polygon set, polygon after polygon with typed input's another-polygon
// question, and the polygon file's extension check.
#include "polygons/polygon_set.hpp"

#include <cctype>

#include "common/allocation.hpp"
#include "common/status.hpp"
#include "polygons/polygon_reader.hpp"

// Builds the polygon list one polygon at a time and hands it over only when the whole set has been
// read. InsDiretto gives InsPol fresh locals, so a failure partway leaves the caller's head and
// count untouched. LeggiPol's status decides whether the loop goes on, ends or releases
// everything.
int InsPol(Poligono** head, int* count, PolygonSource& source) {
    Poligono* first = nullptr;
    Poligono* tail = nullptr;
    // Frees the pending record alone, since LeggiPol has already released the vertices of a
    // polygon it could not complete.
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

        // In a file, 'p' promises another polygon: if no token follows it, the next LeggiPol finds
        // no vertices and the whole set is given up.
        bool another = result == status::kPolygonClosed;
        if (another && source.typed()) {
            const char answer = source.ask("\nSi desidera inserire un altro poligono? (s/n) ", "sSnN");
            if (answer == '\0') {
                // This polygon is complete but not yet in the list, so its vertices must be
                // released with it.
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
    // Keeps size() - 4 below from wrapping around.
    if (name.size() <= 3) return status::kGivenUp;
    const std::string_view extension = std::string_view(name).substr(name.size() - 4);
    const char expected[] = ".pol";
    for (int i = 0; i < 4; ++i) {
        // std::tolower needs a value in unsigned char range, and a plain char may be negative.
        const auto c = static_cast<unsigned char>(extension[static_cast<std::size_t>(i)]);
        if (std::tolower(c) != expected[i]) return status::kGivenUp;
    }
    return status::kOk;
}
