// Vertex admission: each row admits its earlier vertices in order, then
// offers the last one. Every row runs as written and mirrored left to right,
// which reverses the orientation and keeps the answer.
#include "polygons/vertex_checks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/status.hpp"
#include "polygons/polygon.hpp"

namespace {

struct P {
    double x;
    double y;
};

struct Admission {
    const char* name;
    // Ring offers these one at a time and expects kOk for each, so a row must list vertices that
    // are themselves admissible in this order.
    std::vector<P> admitted;  // accepted in this order before the candidate
    P candidate;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Admission. A failing case then prints its name instead of the raw bytes of the struct.
void PrintTo(const Admission& a, std::ostream* os) { *os << a.name; }

// The candidate 0.10000000000000002 is the next double above 0.1, so repetition must be exact
// equality. It varies y because mirroring computes 1.0 - x, where both values would round to the
// same 0.9. In Concave the turn at the candidate runs from (-0.4, -0.6) to (-0.4, -0.2), a cross
// product of 0.08 - 0.24 = -0.16, against the positive turns of the ring so far.
const std::vector<Admission> kAdmissions = {
    {"FirstVertexAlwaysAdmitted", {}, {0.5, 0.5}, status::kOk},
    {"SecondVertexDifferent", {{0.1, 0.1}}, {0.1, 0.2}, status::kOk},
    {"SecondVertexEqualToTheFirst", {{0.1, 0.1}}, {0.1, 0.1}, status::kRepeatedVertex},
    {"SecondVertexDifferingInTheLastDigit", {{0.1, 0.1}}, {0.1, 0.10000000000000002}, status::kOk},
    {"SquareThird", {{0.1, 0.1}, {0.9, 0.1}}, {0.9, 0.9}, status::kOk},
    {"SquareFourth", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}}, {0.1, 0.9}, status::kOk},
    {"SquareReversedThird", {{0.1, 0.9}, {0.9, 0.9}}, {0.9, 0.1}, status::kOk},
    {"SquareReversedFourth", {{0.1, 0.9}, {0.9, 0.9}, {0.9, 0.1}}, {0.1, 0.1}, status::kOk},
    {"AlignedAhead", {{0.1, 0.1}, {0.5, 0.1}}, {0.9, 0.1}, status::kAligned},
    {"AlignedBetween", {{0.1, 0.1}, {0.5, 0.1}}, {0.3, 0.1}, status::kAligned},
    {"AlignedBehindTheFirst", {{0.1, 0.1}, {0.5, 0.1}}, {0.05, 0.1}, status::kAligned},
    {"AlignedVertically", {{0.2, 0.1}, {0.2, 0.5}}, {0.2, 0.9}, status::kAligned},
    {"AlignedDiagonally", {{0.1, 0.1}, {0.3, 0.3}}, {0.8, 0.8}, status::kAligned},
    // The tolerance is on the turn, in radians: 1e-12 over 0.4 is aligned, 1e-9 is not.
    {"NearlyAlignedWithinTolerance", {{0.1, 0.1}, {0.5, 0.1}}, {0.9, 0.1 + 1e-12}, status::kAligned},
    {"NearlyAlignedBeyondTolerance", {{0.1, 0.1}, {0.5, 0.1}}, {0.9, 0.1 + 1e-9}, status::kOk},
    {"Concave", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}}, {0.5, 0.3}, status::kConcave},
    {"OnTheClosingLine", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}}, {0.5, 0.5}, status::kAligned},
    {"CrossingTheRing", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}, {0.5, 0.05}, status::kConcave},
    {"FifthVertexKeepingConvexity", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.5, 0.95}}, {0.1, 0.9}, status::kOk},
    // Repetition is tested first: these would also be aligned.
    {"RepeatedFirstVertexBeatsAligned", {{0.1, 0.1}, {0.5, 0.1}}, {0.1, 0.1}, status::kRepeatedVertex},
    {"RepeatedSecondVertexBeatsAligned", {{0.1, 0.1}, {0.5, 0.1}}, {0.5, 0.1}, status::kRepeatedVertex},
    {"RepeatedInALongerRing", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}}, {0.9, 0.1}, status::kRepeatedVertex},
};

// A ring built the way the polygon reader builds it, through Cont.
class Ring {
public:
    explicit Ring(const std::vector<P>& points, bool mirrored) : mirrored_(mirrored) {
        for (const P& point : points) {
            Vertice* vertex = make(point);
            // make has already stored the vertex, so n counts it: the first call to Cont gets 1,
            // with a null last_.
            const int n = static_cast<int>(records_.size());
            EXPECT_EQ(Cont(n, first(), vertex, last_), status::kOk) << "earlier vertex " << n;
            // Cont accepts a second vertex without linking it, so the pair is closed here. From
            // the third on, Cont does the linking itself, and it needs this two-vertex ring to
            // start from.
            if (n == 2) {
                last_->next = vertex;
                vertex->next = first();
            }
            // Only the constructor moves last_. A candidate made later by the test leaves last()
            // at the final admitted vertex, which is what Cont has to be given.
            last_ = vertex;
        }
    }
    ~Ring() {
        for (Vertice* vertex : records_) delete vertex;
    }
    // The records are owned through raw pointers, so a copy would delete each of them twice.
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    Vertice* make(P point) {
        // The new vertex is stored but not linked. Its null next lets the test tell a refused
        // candidate from an admitted one.
        records_.push_back(new Vertice{mirrored_ ? 1.0 - point.x : point.x, point.y, nullptr});
        // A lone vertex is a ring of one and points to itself.
        if (records_.size() == 1) records_.front()->next = records_.front();
        return records_.back();
    }
    // Needs at least one call to make, since front() on an empty vector is undefined.
    Vertice* first() const { return records_.front(); }
    Vertice* last() const { return last_; }
    int size() const { return static_cast<int>(records_.size()); }

    // The links of the records, in record order.
    std::vector<Vertice*> links(std::size_t count) const {
        std::vector<Vertice*> next;
        for (std::size_t i = 0; i < count; ++i) next.push_back(records_[i]->next);
        return next;
    }

private:
    bool mirrored_;
    // Each record is allocated on its own, so the addresses held in next stay valid while this
    // vector grows.
    std::vector<Vertice*> records_;
    Vertice* last_ = nullptr;
};

class VertexAdmission : public ::testing::TestWithParam<std::tuple<Admission, bool>> {};

TEST_P(VertexAdmission, ResultAndRing) {
    const auto& [row, mirrored] = GetParam();
    Ring ring(row.admitted, mirrored);
    const std::size_t before = row.admitted.size();
    // With nothing admitted, the candidate is both the first vertex and the one offered, and there
    // is no last. Its link to itself must survive the call.
    if (before == 0) {
        Vertice* only = ring.make(row.candidate);
        EXPECT_EQ(Cont(1, only, only, nullptr), row.expected);
        EXPECT_EQ(only->next, only);
        return;
    }
    // Taken before Cont runs, and limited to the admitted records, so the later comparison shows
    // any link that the call changed.
    const std::vector<Vertice*> linksBefore = ring.links(before);
    Vertice* candidate = ring.make(row.candidate);
    const int n = static_cast<int>(before) + 1;
    EXPECT_EQ(Cont(n, ring.first(), candidate, ring.last()), row.expected);
    // An accepted second vertex belongs here too: for SecondVertexDifferent the first vertex must
    // still point to itself, and the candidate's own link is not checked.
    if (row.expected != status::kOk || n == 2) {
        // A refusal, and any second vertex, leave the ring exactly as it was.
        EXPECT_EQ(ring.links(before), linksBefore);
        if (row.expected != status::kOk) {
            EXPECT_EQ(candidate->next, nullptr);
        }
    } else {
        EXPECT_EQ(ring.last()->next, candidate);
        EXPECT_EQ(candidate->next, ring.first());
        int walked = 0;
        // Counting the whole walk catches a ring that closes too early, which the two link checks
        // above could miss. SquareFourth must give 4.
        walkRing(ring.first(), [&](Vertice*) { ++walked; });
        EXPECT_EQ(walked, n);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VertexAdmission,
                         ::testing::Combine(::testing::ValuesIn(kAdmissions), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Admission, bool>>& info) {
                             // Test names must be unique and made of letters and digits, so the
                             // suffix is what separates the two runs of a row.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Mirrored" : "AsWritten");
                         });

// ContConc on whole rings: the orientation is that of the first three vertices.
struct Closed {
    const char* name;
    std::vector<P> ring;
    int expected;
};

void PrintTo(const Closed& c, std::ostream* os) { *os << c.name; }

// BowTie turns left at its second vertex (cross product 0.64) and right at its third (-0.64),
// hence concave. StraightAtTheFirstVertex is straight only from the last vertex through the first
// to the second, so it is found only if the check wraps around the ring.
const std::vector<Closed> kClosedRings = {
    {"Counterclockwise", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}, status::kOk},
    {"Clockwise", {{0.1, 0.9}, {0.9, 0.9}, {0.9, 0.1}, {0.1, 0.1}}, status::kOk},
    {"ClockwiseTriangle", {{0.1, 0.1}, {0.5, 0.8}, {0.9, 0.1}}, status::kOk},
    {"BowTie", {{0.1, 0.1}, {0.9, 0.1}, {0.1, 0.9}, {0.9, 0.9}}, status::kConcave},
    {"DentAtTheLastVertex", {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.5, 0.3}}, status::kConcave},
    {"StraightAtTheFirstVertex", {{0.5, 0.1}, {0.9, 0.1}, {0.5, 0.5}, {0.1, 0.1}}, status::kAligned},
    {"StraightBackAtTheSecondVertex", {{0.1, 0.1}, {0.5, 0.1}, {0.3, 0.1}}, status::kAligned},
};

class ClosedRing : public ::testing::TestWithParam<Closed> {};

TEST_P(ClosedRing, TurnsOfTheWholeRing) {
    const Closed& c = GetParam();
    // Sized once and never grown, because the links are addresses of its own elements.
    std::vector<Vertice> records(c.ring.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The modulo closes the ring: with four records, index 3 links to (3 + 1) % 4 = 0.
        records[i] = Vertice{c.ring[i].x, c.ring[i].y, &records[(i + 1) % records.size()]};
    }
    EXPECT_EQ(ContConc(&records[0]), c.expected);
    // ContConc may only inspect the ring, so the links must be unchanged whatever the result.
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].next, &records[(i + 1) % records.size()]);
}

INSTANTIATE_TEST_SUITE_P(Rings, ClosedRing, ::testing::ValuesIn(kClosedRings),
                         [](const ::testing::TestParamInfo<Closed>& info) { return std::string(info.param.name); });

}  // namespace
