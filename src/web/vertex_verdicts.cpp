// Vertex and polygon verdicts: each coordinate word checked as the console
// checks it, then the ring admitted vertex by vertex as the reader admits it.
#include "web/vertex_verdicts.hpp"

#include <charconv>
#include <cmath>

#include "common/allocation.hpp"
#include "common/status.hpp"
#include "polygons/polygon.hpp"
#include "polygons/polygon_source.hpp"
#include "polygons/ring_admission.hpp"
#include "polygons/vertex_checks.hpp"

namespace web {
namespace {

// The engine's own messages, with the line ends around them dropped: the
// reader's for a vertex check's code, the console's for a coordinate word's.
struct RefusalTexts {
    std::string repeated, concave, aligned, tooFew, badCharacter, aboveOne;
};

const RefusalTexts& refusalTexts() {
    static const RefusalTexts texts{bareMessage(refusalText(status::kRepeatedVertex)),
                                    bareMessage(refusalText(status::kConcave)),
                                    bareMessage(refusalText(status::kAligned)),
                                    bareMessage(kTooFewVerticesText),
                                    bareMessage(coordinateRefusalText(status::kBadCharacter, true)),
                                    bareMessage(coordinateRefusalText(status::kAboveOne, true))};
    return texts;
}

const std::string& messageOf(int code) {
    const RefusalTexts& t = refusalTexts();
    switch (code) {
    case status::kRepeatedVertex:
        return t.repeated;
    case status::kConcave:
        return t.concave;
    case status::kAligned:
        return t.aligned;
    case status::kAboveOne:
        return t.aboveOne;
    default:
        return t.badCharacter;
    }
}

// A coordinate word's value, or its refusal code. A word the dialogue reads
// as "close" or "give up" is no coordinate here, and neither is an empty one.
double coordinateOf(const std::string& word) {
    if (word.empty()) return status::kBadCharacter;
    const double value = coordinateValue(word);
    if (value == status::kPolygonClosed || value == status::kGivenUp) return status::kBadCharacter;
    return value;
}

// The ring built vertex by vertex as the reader builds it; the first refusal
// stops it.
class Ring {
public:
    ~Ring() {
        if (first_ != nullptr) releaseRing(first_);
    }
    // 0 when admitted, else the refusal code.
    int admit(const VertexWords& words) {
        const double x = coordinateOf(words.x);
        if (x < 0) return static_cast<int>(x);
        const double y = coordinateOf(words.y);
        if (y < 0) return static_cast<int>(y);
        if (first_ == nullptr) {
            Vertice* vertex = allocation::zeroedRecord<Vertice>();
            if (vertex == nullptr) return status::kOutOfMemory;
            *vertex = Vertice{x, y, nullptr};
            vertex->next = vertex;
            if (const int check = admission_.admit(1, vertex, vertex, nullptr); check != status::kOk) {
                allocation::release(vertex);
                return check;
            }
            first_ = last_ = vertex;
            count_ = 1;
            return status::kOk;
        }
        Vertice* vertex = allocation::zeroedRecord<Vertice>();
        if (vertex == nullptr) return status::kOutOfMemory;
        *vertex = Vertice{x, y, nullptr};
        const int check = admission_.admit(count_ + 1, first_, vertex, last_);
        if (check != status::kOk) {
            allocation::release(vertex);
            return check;
        }
        if (count_ == 1) {  // from the third vertex on Cont links it in
            last_->next = vertex;
            vertex->next = first_;
        }
        last_ = vertex;
        ++count_;
        return status::kOk;
    }
    int count() const { return count_; }

private:
    RingAdmission admission_;
    Vertice* first_ = nullptr;
    Vertice* last_ = nullptr;
    int count_ = 0;
};

Verdict refused(int code) {
    if (code == status::kOutOfMemory) return {false, std::string(kOutOfMemoryMessage)};
    return {false, messageOf(code)};
}

}  // namespace

std::string coordinateWord(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : "inf";
    char text[400];
    const auto [end, fault] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (fault != std::errc()) return "inf";
    return std::string(text, end);
}

Verdict checkVertex(const PolygonWords& polygon, const VertexWords& candidate) {
    Ring ring;
    for (const VertexWords& vertex : polygon) {
        if (const int code = ring.admit(vertex); code != status::kOk) return refused(code);
    }
    if (const int code = ring.admit(candidate); code != status::kOk) return refused(code);
    return {true, {}, coordinateOf(candidate.x), coordinateOf(candidate.y)};
}

Verdict checkPolygon(const PolygonWords& polygon) {
    Ring ring;
    for (const VertexWords& vertex : polygon) {
        if (const int code = ring.admit(vertex); code != status::kOk) return refused(code);
    }
    if (ring.count() < 3) return {false, refusalTexts().tooFew};
    return {true, {}};
}

}  // namespace web
