// The polygon store as the readers leave it: rings walked once round, the list
// as long as its count, the order of entry kept, and every allocation failure
// reported as lack of memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/exit_status.hpp"
#include "common/allocation.hpp"
#include "common/status.hpp"
#include "dialogue/console_polygons.hpp"
#include "dialogue/main_dialogue.hpp"
#include "polygons/polygon.hpp"
#include "polygons/polygon_reader.hpp"
#include "polygons/polygon_source.hpp"
#include "support/console_capture.hpp"
#include "support/dialogue_text.hpp"
#include "support/temporary_file.hpp"

namespace {

using Points = std::vector<std::pair<double, double>>;

Points ringPoints(Vertice* first) {
    Points points;
    walkRing(first, [&](Vertice* vertex) { points.emplace_back(vertex->x, vertex->y); });
    return points;
}

TEST(RingWalk, RingOfOneHandlesItsVertexOnce) {
    Vertice only{0.5, 0.25, nullptr};
    only.next = &only;
    EXPECT_EQ(ringPoints(&only), (Points{{0.5, 0.25}}));
}

TEST(RingWalk, RingOfTwoHandlesEachVertexOnce) {
    Vertice a{0.1, 0.2, nullptr};
    Vertice b{0.3, 0.4, &a};
    a.next = &b;
    EXPECT_EQ(ringPoints(&a), (Points{{0.1, 0.2}, {0.3, 0.4}}));
    EXPECT_EQ(ringPoints(&b), (Points{{0.3, 0.4}, {0.1, 0.2}}));
}

// Three polygons from a file: a clockwise square, a counterclockwise triangle
// and a counterclockwise pentagon.
const char* const kThreePolygons =
    "0.1 0.9 0.9 0.9 0.9 0.1 0.1 0.1 p\n"
    "0.2 0.3 0.4 0.3 0.3 0.5 p\n"
    "0.1 0.1 0.9 0.1 0.9 0.9 0.5 0.95 0.1 0.9\n";

TEST(PolygonList, FromAFileInReadingOrderWithItsCount) {
    TemporaryFile file(kThreePolygons);
    Poligono* head = nullptr;
    int count = -1;
    PolygonFileSource source(file.file);
    ASSERT_EQ(InsDiretto(&head, &count, source), status::kOk);
    EXPECT_EQ(source.messages(), "");
    const std::vector<Points> expected = {
        {{0.1, 0.9}, {0.9, 0.9}, {0.9, 0.1}, {0.1, 0.1}},
        {{0.2, 0.3}, {0.4, 0.3}, {0.3, 0.5}},
        {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.5, 0.95}, {0.1, 0.9}},
    };
    std::vector<Points> read;
    for (Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
        read.push_back(ringPoints(polygon->vertici));
        EXPECT_EQ(polygon->nVertici, static_cast<int>(read.back().size()));
        EXPECT_EQ(polygon->rette, nullptr);
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(read, expected);
    LiberaPoligoni(head);
}

TEST(PolygonList, FromTheConsoleWithRefusalsLeavingNoTrace) {
    // Vertex 3 is first refused as aligned, vertex 4 as concave; 'p' after two
    // vertices keeps them.
    ConsoleCapture console(
        "0.1\n0.1\n\n0.9\n0.1\n\np\n0.5\n0.1\n\n0.9\n0.9\n\n0.5\n0.3\n\n0.1\n0.9\n\np\ns\n"
        "0.2\n0.3\n\n0.4\n0.3\n\n0.3\n0.5\n\np\nn\n");
    Poligono* head = nullptr;
    int count = -1;
    ConsolePolygonSource source(console);
    ASSERT_EQ(InsDiretto(&head, &count, source), status::kOk);
    EXPECT_EQ(count, 2);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(ringPoints(head->vertici), (Points{{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}));
    EXPECT_EQ(head->nVertici, 4);
    ASSERT_NE(head->next, nullptr);
    EXPECT_EQ(ringPoints(head->next->vertici), (Points{{0.2, 0.3}, {0.4, 0.3}, {0.3, 0.5}}));
    EXPECT_EQ(head->next->next, nullptr);
    EXPECT_EQ(console.rest(), "");
    LiberaPoligoni(head);
}

TEST(PolygonList, NothingHandedBackWhenTheInputIsGivenUp) {
    TemporaryFile file("0.1 0.1 0.9 0.1 0.5 0.8 p q\n");
    Poligono* head = nullptr;
    int count = 7;
    PolygonFileSource source(file.file);
    EXPECT_EQ(InsDiretto(&head, &count, source), status::kGivenUp);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(count, 7);
}

// Makes the nth allocation fail, for n = 1, 2, ... until a run needs fewer
// allocations than n; returns the results of the failing runs.
template <class Run>
std::vector<int> resultsWithEachAllocationFailing(Run run) {
    std::vector<int> results;
    for (long nth = 1; nth < 100; ++nth) {
        allocation::failOnCall(nth);
        const int result = run();
        allocation::failOnCall(0);
        if (result == status::kOk) return results;
        results.push_back(result);
    }
    ADD_FAILURE() << "still failing after 100 allocations";
    return results;
}

TEST(AllocationFailure, EveryRecordOfAConsolePolygonSet) {
    const std::string input = "0.1\n0.1\n\n0.9\n0.1\n\n0.5\n0.8\n\np\ns\n0.2\n0.3\n\n0.4\n0.3\n\n0.3\n0.5\n\np\nn\n";
    const std::vector<int> results = resultsWithEachAllocationFailing([&] {
        ConsoleCapture console(input);
        Poligono* head = nullptr;
        int count = 0;
        ConsolePolygonSource source(console);
        const int result = InsDiretto(&head, &count, source);
        if (result == status::kOk) LiberaPoligoni(head);
        return result;
    });
    // Two polygon records, three vertex records each, and one for each closing 'p'.
    EXPECT_EQ(results, std::vector<int>(10, status::kOutOfMemory));
}

TEST(AllocationFailure, EveryRecordOfAFilePolygonSet) {
    const std::vector<int> results = resultsWithEachAllocationFailing([] {
        TemporaryFile file("0.1 0.1 0.9 0.1 0.5 0.8 p 0.2 0.3 0.4 0.3 0.3 0.5");
        Poligono* head = nullptr;
        int count = 0;
        PolygonFileSource source(file.file);
        const int result = InsDiretto(&head, &count, source);
        if (result == status::kOk) LiberaPoligoni(head);
        return result;
    });
    // As at the console; the end of the file also finds a record waiting.
    EXPECT_EQ(results, std::vector<int>(10, status::kOutOfMemory));
}

TEST(AllocationFailure, TheDialogueReportsItAndEnds) {
    using namespace dialogue_text;
    const Typed session =
        start("d") + consoleTriangle() + gridSizes(2, 2) + answer(kFormatPrompt, "s") + noFilesAndEnd();
    const std::vector<int> results = resultsWithEachAllocationFailing([&] {
        ConsoleCapture console(session.input);
        const int exitStatus = exitCode(Dialogo(console));
        const std::string output = console.output();
        if (exitStatus == 0) {
            EXPECT_EQ(output, session.output);
            return status::kOk;
        }
        EXPECT_EQ(output.substr(output.size() - kOutOfMemory.size()), kOutOfMemory);
        return exitStatus;
    });
    // The polygon, its four vertex records and its three edge lines.
    EXPECT_EQ(results, std::vector<int>(8, 255));
}

}  // namespace
