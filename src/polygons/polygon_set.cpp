// The polygon set, polygon after polygon with the console's another-polygon
// question, and the polygon file's extension check.
#include "polygons/polygon_set.hpp"

#include "common/allocation.hpp"
#include "common/file_names.hpp"
#include "common/status.hpp"
#include "console/answers.hpp"
#include "console/console.hpp"
#include "polygons/coordinate_reader.hpp"
#include "polygons/polygon_reader.hpp"

int InsPol(Poligono** head, int* count, int mode, std::FILE* file) {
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
        const int result = LeggiPol(polygon, *count + 1, mode, file);
        if (result != status::kNoMoreTokens && result != status::kPolygonClosed) return fail(polygon, result);

        bool another = result == status::kPolygonClosed;
        if (another && mode == kConsole) {
            const char answer = LeggiRisposta("\nSi desidera inserire un altro poligono? (s/n) ", "sSnN");
            if (answer == '\0') {
                LiberaPoligoni(polygon);
                return fail(nullptr, status::kGivenUp);
            }
            console::print("\n");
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

int InsDiretto(Poligono** head, int* count, int mode, std::FILE* file) {
    int read = 0;
    Poligono* list = nullptr;
    const int result = InsPol(&list, &read, mode, file);
    if (result != status::kOk) return result;
    *head = list;
    *count = read;
    return status::kOk;
}

int verifica_ext(const std::string& name) {
    return endsWithIgnoringCase(name, ".pol") ? status::kOk : status::kGivenUp;
}
