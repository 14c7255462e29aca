#pragma once
// The entry functions of the fuzz targets, which their replays run too on the
// inputs the fuzzers once broke on. Each runs the bytes through the program's
// own readers and traps when an invariant of the result fails, so that a wrong
// answer shows up as loudly as a crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include <stdlib.h>
#include <unistd.h>

#include "common/exit_status.hpp"
#include "common/status.hpp"
#include "console/console.hpp"
#include "console/number_words.hpp"
#include "console/run_end.hpp"
#include "dialogue/console_polygons.hpp"
#include "dialogue/main_dialogue.hpp"
#include "pattern_format/matlab_format.hpp"
#include "pattern_format/snns_format.hpp"
#include "polygons/polygon_input.hpp"
#include "polygons/polygon_source.hpp"
#include "polygons/edge_lines.hpp"
#include "polygons/polygon.hpp"
#include "polygons/polygon_reader.hpp"

namespace fuzzing {

[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) broken(what);
}

// Output nobody reads: a stream that keeps nothing, so that long sessions cost
// no memory.
class Discard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Reads straight from the fuzzer's bytes without copying them.
class BytesIn : public std::streambuf {
public:
    BytesIn(const std::uint8_t* data, std::size_t size) {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }
};

// The streams of one run's console: the fuzzer's bytes in, nothing kept out.
struct ConsoleStreams {
    ConsoleStreams(const std::uint8_t* data, std::size_t size) : in_(data, size), input(&in_), output(&discard_) {}

private:
    BytesIn in_;
    Discard discard_;

public:
    std::istream input;
    std::ostream output;
};

// A console on the fuzzer's bytes.
class ConsoleOf : private ConsoleStreams, public Console {
public:
    ConsoleOf(const std::uint8_t* data, std::size_t size) : ConsoleStreams(data, size), Console(input, output) {}
    ConsoleOf(const ConsoleOf&) = delete;
    ConsoleOf& operator=(const ConsoleOf&) = delete;
};

// Requires what a complete polygon list must be: as many polygons as it
// counts, each a ring of at least three distinct vertices inside the square.
inline void checkPolygonList(PolygonView polygons) {
    int seen = 0;
    for (const Poligono* polygon = polygons.head; polygon != nullptr; polygon = polygon->next) {
        ++seen;
        require(seen <= polygons.count, "more polygons than counted");
        require(polygon->nVertici >= 3, "a polygon with fewer than three vertices");
        int ring = 0;
        const Vertice* vertex = polygon->vertici;
        do {
            ++ring;
            require(ring <= polygon->nVertici, "a ring longer than nVertici");
            require(vertex->x >= 0 && vertex->x <= 1.0000000001, "x outside the square");
            require(vertex->y >= 0 && vertex->y <= 1.0000000001, "y outside the square");
            for (const Vertice* other = vertex->next; other != polygon->vertici; other = other->next) {
                require(other->x != vertex->x || other->y != vertex->y, "a repeated vertex");
            }
            vertex = vertex->next;
        } while (vertex != polygon->vertici);
        require(ring == polygon->nVertici, "a ring shorter than nVertici");
    }
    require(seen == polygons.count && polygons.count >= 1, "count and list disagree");
}

// Takes a complete set through the later steps of the pass: the lines, the
// listing and the membership test over a small grid.
inline void usePolygons(const PolygonList& polygons) {
    checkPolygonList(polygons.view());
    require(Rette(polygons.head()) == status::kOk, "Rette failed without an allocation failure");
    require(!VisPol(polygons.head(), polygons.count()).empty(), "an empty listing");
    for (const Poligono* polygon = polygons.head(); polygon != nullptr; polygon = polygon->next) {
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 4; ++j) {
                const int inside = InternoPol(polygon, i / 4.0, j / 4.0);
                require(inside == 0 || inside == 1, "membership neither 0 nor 1");
            }
        }
    }
}

// The polygons read, or 0 when the set was given up.
inline int readPolygonSet(PolygonSource& source) {
    Poligono* head = nullptr;
    int count = 0;
    const int result = InsDiretto(&head, &count, source);
    if (result == status::kOk) {
        PolygonList polygons;
        polygons.adopt(head, count);
        usePolygons(polygons);
        return count;
    }
    require(result == status::kGivenUp || result == status::kReadError, "InsDiretto gave an unknown status");
    require(head == nullptr, "a failed InsDiretto handed back a list");
    return 0;
}

// The bytes as a polygon file, read through InsDiretto in file mode, then
// whole as a text in memory, which must come to the same polygons with the
// text a run shows for them.
inline void polygonFile(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    require(file != nullptr, "fmemopen");
    PolygonFileSource source(file);
    const int count = readPolygonSet(source);
    std::fclose(file);
    const PolygonFileRead read = readPolygonText(std::string_view(reinterpret_cast<const char*>(data), size));
    require(read.polygons.count() == count, "the text in memory reads other polygons than the file");
    if (count > 0) {
        require(read.input == PolygonInput::Complete, "a complete read not told so");
        require(read.text == source.messages() && read.text.empty(), "a complete read with messages");
    } else {
        require(read.input == PolygonInput::GivenUp && runEndOf(read.input).status == ExitStatus::Aborted,
                "a read given up not told so");
        require(read.text == source.messages() && runEndOf(read.input).text == "\nProgramma abortito!\n",
                "a read given up without its messages");
    }
}

// The bytes as standard input, read through InsDiretto in console mode: the
// coordinate, vertex, confirmation and yes/no reads.
inline void polygonConsole(const std::uint8_t* data, std::size_t size) {
    ConsoleOf console(data, size);
    ConsolePolygonSource source(console);
    readPolygonSet(source);
}

// Grid sizes above this make a session too slow to be worth fuzzing: a run
// with them is skipped, not shortened.
inline constexpr int kLargestGridSize = 64;

// Whether the dialogue session may run: no word asks for a large grid, and no
// name can leave the scratch directory.
inline bool sessionAllowed(std::string_view input) {
    if (input.find('/') != std::string_view::npos) return false;
    std::size_t at = 0;
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (at < input.size()) {
        while (at < input.size() && space(input[at])) ++at;
        const std::size_t start = at;
        while (at < input.size() && !space(input[at])) ++at;
        if (at == start) break;
        const std::optional<int> value = integerPrefix(input.substr(start, at - start));
        if (!value || *value > kLargestGridSize) return false;
    }
    return true;
}

inline std::string wholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A pattern file left by a session is whole: an SNNS file has as many pattern
// lines as its header says, a MATLAB script ends with its target matrix.
inline void checkPatternFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::string content = wholeFile(path);
    const auto endsWith = [](std::string_view text, std::string_view end) {
        return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
    };
    if (endsWith(name, snns_format::kExtension)) {
        const std::string_view marker = snns_format::kPatternsLabel;
        const std::size_t at = content.find(marker);
        require(at != std::string::npos, "an SNNS file without its pattern count");
        const long announced = std::atol(content.c_str() + at + marker.size());
        const std::size_t body = content.find(snns_format::kHeaderEnd, content.find(snns_format::kOutputUnitsLabel));
        require(body != std::string::npos, "an SNNS file without its header's end");
        long lines = 0;
        for (std::size_t i = body + 2; i < content.size(); ++i) lines += content[i] == '\n';
        require(lines == announced, "an SNNS file whose lines differ from its count");
        require(endsWith(content, "\n"), "an SNNS file cut inside a line");
    } else if (endsWith(name, matlab_format::kExtension)) {
        require(content.rfind(matlab_format::kFirstLine, 0) == 0, "a MATLAB script without header");
        const std::string_view last = std::string_view(content).substr(content.rfind('\n') + 1);
        const auto opens = [&](std::string_view matrix) {
            return last.rfind(std::string(matrix) + std::string(matlab_format::kGroupOpening) +
                                  matlab_format::kTargetLetter + matlab_format::kGroupLetter + "1",
                              0) == 0;
        };
        require((opens(matlab_format::kTrainingTargetMatrix) || opens(matlab_format::kTestTargetMatrix)) &&
                    endsWith(last, matlab_format::kTargetMatrixEnd),
                "a MATLAB script cut before its target matrix");
    } else {
        broken("a file that is neither .pat nor .m");
    }
}

// A fresh directory made the current one until the process ends, when it is
// removed with everything in it: the dialogue writes its files there.
inline std::filesystem::path enterScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "poligoni-fuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    static const std::filesystem::path directory = pattern;
    require(chdir(directory.c_str()) == 0, "chdir");
    // The fuzzer may end by exit(); the directory must not outlive the run.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    });
    return directory;
}

inline constexpr const char* kSquareFile = "sq.pol";
inline constexpr const char* kDirectoryFile = "dir.pol";

// The bytes as standard input of a whole dialogue, run in the current
// directory; the files it leaves are checked and removed. The status, or 1
// when the input was skipped.
// REQUIRES: scratch is the current directory.
inline int dialogueSession(const std::uint8_t* data, std::size_t size, const std::filesystem::path& scratch) {
    if (!sessionAllowed(std::string_view(reinterpret_cast<const char*>(data), size))) return 1;
    // Something for the polygon-file pass to find: a good file, and one that
    // opens but cannot be read.
    std::ofstream(scratch / kSquareFile) << "0.25 0.25\n0.75 0.25\n0.75 0.75\n0.25 0.75\n";
    std::filesystem::create_directory(scratch / kDirectoryFile);
    ExitStatus exitStatus;
    {
        ConsoleOf console(data, size);
        exitStatus = Dialogo(console);
    }
    require(exitStatus == ExitStatus::Done || exitStatus == ExitStatus::Aborted ||
                exitStatus == ExitStatus::PolygonFileName || exitStatus == ExitStatus::PolygonFileUnreadable,
            "an unknown exit status");
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        const std::string name = entry.path().filename().string();
        if (name != kSquareFile && name != kDirectoryFile) checkPatternFile(entry.path());
    }
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) std::filesystem::remove_all(entry.path());
    return exitCode(exitStatus);
}

}  // namespace fuzzing
