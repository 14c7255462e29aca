// Polygon input from either source, through InsDiretto and Rette, and the end
// of a run that it fails.
#include "polygons/polygon_input.hpp"

#include <cstdio>
#include <memory>

#include "common/exit_status.hpp"
#include "common/status.hpp"
#include "polygons/coordinate_reader.hpp"
#include "polygons/edge_lines.hpp"
#include "polygons/polygon_set.hpp"

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

PolygonInput inputOf(int status) {
    switch (status) {
    case status::kOk:
        return PolygonInput::Complete;
    case status::kOutOfMemory:
        return PolygonInput::OutOfMemory;
    case status::kReadError:
        return PolygonInput::FileUnreadable;
    default:
        return PolygonInput::GivenUp;
    }
}

// The lines once the set is complete, so that a list is handed over only whole.
PolygonInput withLines(Poligono* head, int count, PolygonList& polygons) {
    PolygonList read;
    read.adopt(head, count);
    if (Rette(read.head()) != status::kOk) return PolygonInput::OutOfMemory;
    polygons = std::move(read);
    return PolygonInput::Complete;
}

}  // namespace

PolygonInput readConsolePolygons(PolygonList& polygons) {
    Poligono* head = nullptr;
    int count = 0;
    const PolygonInput input = inputOf(InsDiretto(&head, &count, kConsole, nullptr));
    if (input != PolygonInput::Complete) return input;
    return withLines(head, count, polygons);
}

PolygonInput readPolygonFile(const std::string& name, PolygonList& polygons) {
    Poligono* head = nullptr;
    int count = 0;
    {
        std::unique_ptr<std::FILE, CloseFile> file(std::fopen(name.c_str(), "r"));
        if (!file) return PolygonInput::FileUnreadable;
        if (verifica_ext(name) != status::kOk) return PolygonInput::BadExtension;
        const PolygonInput input = inputOf(InsDiretto(&head, &count, kPolygonFile, file.get()));
        if (input != PolygonInput::Complete) return input;
    }
    return withLines(head, count, polygons);
}

InputFailure failureOf(PolygonInput input) {
    switch (input) {
    case PolygonInput::OutOfMemory:
        return {"\nProgramma abortito! Memoria insufficiente\n", kExitAborted};
    case PolygonInput::FileUnreadable:
        return {"\nIl file non esiste e/o errore nella lettura\n\nProgramma abortito!\n", kExitPolygonFileUnreadable};
    case PolygonInput::BadExtension:
        return {"\nL'estensione del file non e' corretta\n\nProgramma abortito!\n", kExitPolygonFileName};
    case PolygonInput::GivenUp:
    case PolygonInput::Complete:
        break;
    }
    return {"\nProgramma abortito!\n", kExitAborted};
}
