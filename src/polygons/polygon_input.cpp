// Reads polygons from any source through InsDiretto and Rette, words a read
// that fails, and lays out the listing line by line in the dialogue's formats.
#include "polygons/polygon_input.hpp"

#include <cstdio>
#include <memory>

#include "common/allocation.hpp"
#include "common/formatted_text.hpp"
#include "common/status.hpp"
#include "polygons/edge_lines.hpp"
#include "polygons/polygon_reader.hpp"

namespace {

// std::unique_ptr calls its deleter only for a non-null pointer, so a failed open never reaches
// fclose.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Folds the reader's status codes into the outcomes the front ends know. Any code without a case
// of its own counts as GivenUp.
PolygonInput inputOf(int code) {
    switch (code) {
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

// Makes the lines once the set is complete, so that a list is handed over
// only whole.
PolygonInput withLines(Poligono* head, int count, PolygonList& polygons) {
    // From adopt on, read owns the list, so returning after Rette fails also releases the polygons
    // and the lines made so far, while the caller's list stays as it was.
    PolygonList read;
    read.adopt(head, count);
    if (Rette(read.head()) != status::kOk) return PolygonInput::OutOfMemory;
    // Move assignment swaps the two lists: the one the caller held before ends up in read and is
    // released on return.
    polygons = std::move(read);
    return PolygonInput::Complete;
}

// Reads the polygons of an open file without their lines yet: the file is
// closed by its owner before they are made.
PolygonInput readOpenFile(std::FILE* file, Poligono** head, int* count, std::string& messages) {
    PolygonFileSource source(file);
    const PolygonInput input = inputOf(InsDiretto(head, count, source));
    // Taken whatever the outcome, because source ends with this function and a failed read is
    // explained only by these messages.
    messages = source.messages();
    return input;
}

PolygonFileRead failed(PolygonInput input, std::string messages = {}) {
    PolygonFileRead read;
    read.input = input;
    read.text = std::move(messages);
    return read;
}

}  // namespace

PolygonInput readPolygons(PolygonSource& source, PolygonList& polygons) {
    Poligono* head = nullptr;
    int count = 0;
    const PolygonInput input = inputOf(InsDiretto(&head, &count, source));
    // Nothing to release here: InsDiretto hands back a list only on success, so head is still
    // null.
    if (input != PolygonInput::Complete) return input;
    return withLines(head, count, polygons);
}

PolygonFileRead readPolygonFile(const std::string& name) {
    Poligono* head = nullptr;
    int count = 0;
    std::string messages;
    {
        // The inner block bounds the stream's life: it is closed on each early return, and before
        // withLines runs below.
        std::unique_ptr<std::FILE, CloseFile> file(std::fopen(name.c_str(), "r"));
        if (!file) return failed(PolygonInput::FileUnreadable);
        // Tested after the open, so a missing file with a wrong extension is reported as
        // FileUnreadable, not BadExtension.
        if (verifica_ext(name) != status::kOk) return failed(PolygonInput::BadExtension);
        const PolygonInput input = readOpenFile(file.get(), &head, &count, messages);
        if (input != PolygonInput::Complete) return failed(input, std::move(messages));
    }
    PolygonFileRead read;
    read.text = std::move(messages);
    read.input = withLines(head, count, read.polygons);
    return read;
}

PolygonFileRead readPolygonFile(std::FILE* file) {
    Poligono* head = nullptr;
    int count = 0;
    PolygonFileRead read;
    read.input = readOpenFile(file, &head, &count, read.text);
    // If making the lines runs out of memory, input changes to OutOfMemory, polygons stays empty
    // and text keeps the reader's messages.
    if (read.input == PolygonInput::Complete) read.input = withLines(head, count, read.polygons);
    return read;
}

PolygonFileRead readPolygonText(std::string_view text) {
    // fmemopen takes no empty buffer on every system; an empty text is read
    // from a one-byte buffer of size zero.
    char none = '\0';
    // The cast only satisfies fmemopen's signature; a stream opened with "r" does not write to the
    // buffer. The stream reads the caller's bytes in place, and none is declared before file so
    // that it outlives the stream.
    void* bytes = text.empty() ? static_cast<void*>(&none) : const_cast<char*>(text.data());
    std::unique_ptr<std::FILE, CloseFile> file(fmemopen(bytes, text.size(), "r"));
    if (!file) return failed(PolygonInput::OutOfMemory);
    return readPolygonFile(file.get());
}

PolygonFileRead readPolygonWords(const std::vector<std::string>& words) {
    PolygonWordSource source(words);
    PolygonFileRead read;
    read.input = readPolygons(source, read.polygons);
    read.text = source.messages();
    return read;
}

std::string_view failureMessage(PolygonInput input) {
    switch (input) {
    case PolygonInput::OutOfMemory:
        return kOutOfMemoryMessage;
    case PolygonInput::FileUnreadable:
        return "Il file non esiste e/o errore nella lettura";
    case PolygonInput::BadExtension:
        return "L'estensione del file non e' corretta";
    case PolygonInput::GivenUp:
    // Listed instead of a default, so that a compiler can warn when a new PolygonInput value has
    // no case.
    case PolygonInput::Complete:
        break;
    }
    return {};
}

// count is only printed; the list itself decides how many polygons follow, and a null head gives
// the heading alone.
std::string VisPol(const Poligono* head, int count) {
    std::string text = formattedText("\nIl numero di poligoni inseriti e' %d\n", count);
    int k = 1;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++k) {
        appendFormatted(text, "\nIl poligono numero %d ha %d vertici\n", k, polygon->nVertici);
        const Retta* line = polygon->rette;
        int j = 1;
        // Rette made the lines from the same first vertex in ring order, so line j runs from
        // vertex j to the next. For (0.2, 0.1) followed by (0.6, 0.1), a = 0, b = 0.4 and c = 0.02
        // - 0.06, shown as (0.000)X+(0.400)Y+(-0.040)=0.
        walkRing(polygon->vertici, [&](const Vertice* vertex) {
            appendFormatted(text, "X%d=%.6lf ; Y%d=%.6lf ; Retta%d : (%.3lf)X+(%.3lf)Y+(%.3lf)=0\n", j, vertex->x, j,
                            vertex->y, j, line->a, line->b, line->c);
            // Becomes null after the last vertex, just as walkRing stops; a ring with more
            // vertices than lines would dereference null.
            line = line->next;
            ++j;
        });
    }
    return text;
}
