// The constant-time admission against Cont's walk of the whole ring, verdict
// by verdict: rings of 3 to 40 vertices in both senses, and at every length
// of each ring candidates of every kind, repeated, aligned with every edge
// (ahead, between, behind, on the closing edge), within and just outside the
// tolerance of an alignment, inside (concave) and anywhere in the square.
#include "polygons/ring_admission.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/status.hpp"
#include "polygons/vertex_checks.hpp"

namespace {

struct P {
    double x;
    double y;
};

// A ring read vertex by vertex as the polygon reader reads it, each vertex
// admitted by one of the two ways.
class Ring {
public:
    explicit Ring(bool incremental) : incremental_(incremental) {}

    // The verdict on p as the next vertex; admitted, it joins the ring.
    int offer(P p) {
        records_.push_back(std::make_unique<Vertice>(Vertice{p.x, p.y, nullptr}));
        Vertice* candidate = records_.back().get();
        const int n = static_cast<int>(records_.size());
        Vertice* first = records_.front().get();
        if (n == 1) candidate->next = candidate;
        const int verdict = incremental_ ? admission_.admit(n, first, candidate, last_) : Cont(n, first, candidate, last_);
        if (verdict != status::kOk) {
            EXPECT_EQ(candidate->next, nullptr);
            records_.pop_back();
            return verdict;
        }
        if (n == 2) {
            last_->next = candidate;
            candidate->next = first;
        }
        last_ = candidate;
        return verdict;
    }

    // The coordinates around the ring from its first vertex, by its links.
    std::vector<std::pair<double, double>> walk() const {
        std::vector<std::pair<double, double>> points;
        if (records_.empty()) return points;
        const Vertice* vertex = records_.front().get();
        do {
            points.emplace_back(vertex->x, vertex->y);
            vertex = vertex->next;
        } while (vertex != records_.front().get() && points.size() <= records_.size());
        return points;
    }

private:
    bool incremental_;
    RingAdmission admission_;
    std::vector<std::unique_ptr<Vertice>> records_;
    Vertice* last_ = nullptr;
};

// Vertices of a convex ring: k points of an ellipse, counterclockwise or not.
std::vector<P> convexRing(int k, bool clockwise, double start, double squash) {
    std::vector<P> points;
    for (int i = 0; i < k; ++i) {
        const double angle = start + (clockwise ? -1 : 1) * 2 * M_PI * i / k;
        points.push_back({0.5 + 0.4 * std::cos(angle), 0.5 + 0.4 * squash * std::sin(angle)});
    }
    return points;
}

// Candidates after `admitted` vertices of ring: every kind Cont tells apart.
std::vector<P> candidatesFor(const std::vector<P>& ring, std::size_t admitted, std::mt19937& random) {
    std::vector<P> candidates;
    const std::vector<P> prefix(ring.begin(), ring.begin() + static_cast<long>(admitted));
    for (const P& p : prefix) candidates.push_back(p);
    if (admitted < ring.size()) candidates.push_back(ring[admitted]);
    const auto along = [&](P a, P b, double t) { return P{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; };
    for (std::size_t j = 0; j + 1 < prefix.size() + 1 && prefix.size() >= 2; ++j) {
        const P a = prefix[j];
        const P b = prefix[(j + 1) % prefix.size()];
        for (const double t : {-0.5, 0.25, 0.5, 1.5, 2.0}) candidates.push_back(along(a, b, t));
    }
    if (prefix.size() >= 2 && admitted < ring.size()) {
        // The next vertex moved off the line through the last two, by less
        // and by more than the tolerance on the turn.
        const P a = prefix[prefix.size() - 2];
        const P b = prefix.back();
        const P ahead = along(a, b, 2.0);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        for (const double offset : {1e-13, -1e-13, 1e-11, -1e-11, 2e-10, -2e-10, 1e-9, -1e-9}) {
            candidates.push_back({ahead.x - offset * (b.y - a.y) / length, ahead.y + offset * (b.x - a.x) / length});
        }
    }
    candidates.push_back({0.5, 0.5});
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 6; ++i) candidates.push_back({unit(random), unit(random)});
    return candidates;
}

TEST(RingAdmission, EveryVerdictIsTheWholeRingWalks) {
    std::mt19937 random(20261222);
    int offered = 0;
    int verdicts[4] = {};  // admitted, repeated, concave, aligned
    for (int k = 3; k <= 40; ++k) {
        for (const bool clockwise : {false, true}) {
            const std::vector<P> ring = convexRing(k, clockwise, 0.1 * k, k % 3 == 0 ? 0.5 : 1.0);
            for (std::size_t admitted = 0; admitted <= ring.size(); ++admitted) {
                for (const P& candidate : candidatesFor(ring, admitted, random)) {
                    Ring whole(false);
                    Ring constant(true);
                    for (std::size_t i = 0; i < admitted; ++i) {
                        ASSERT_EQ(whole.offer(ring[i]), status::kOk);
                        ASSERT_EQ(constant.offer(ring[i]), status::kOk);
                    }
                    const int expected = whole.offer(candidate);
                    const int verdict = constant.offer(candidate);
                    ASSERT_EQ(verdict, expected) << k << "-gon" << (clockwise ? " clockwise" : "") << ", after "
                                                 << admitted << " vertices, candidate (" << candidate.x << ", "
                                                 << candidate.y << ")";
                    ASSERT_EQ(constant.walk(), whole.walk());
                    ++offered;
                    verdicts[expected == status::kOk               ? 0
                             : expected == status::kRepeatedVertex ? 1
                             : expected == status::kConcave        ? 2
                                                                   : 3]++;
                }
            }
        }
    }
    // Every kind of verdict was met, many times.
    for (const int count : verdicts) EXPECT_GT(count, 100) << "of " << offered;
}

// A ring read to its end keeps admitting after refusals, as the console reader
// asks again for the same vertex.
TEST(RingAdmission, RefusalsLeaveTheRingAsItWas) {
    Ring whole(false);
    Ring constant(true);
    const std::vector<P> ring = convexRing(12, false, 0.3, 1.0);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i >= 3) {
            // Repeated, and on the closing edge.
            const P closing{(ring.front().x + ring[i - 1].x) / 2, (ring.front().y + ring[i - 1].y) / 2};
            for (const P& bad : {ring.front(), closing}) {
                const int verdict = whole.offer(bad);
                EXPECT_NE(verdict, status::kOk);
                EXPECT_EQ(constant.offer(bad), verdict);
            }
        }
        EXPECT_EQ(constant.offer(ring[i]), status::kOk);
        EXPECT_EQ(whole.offer(ring[i]), status::kOk);
    }
    EXPECT_EQ(constant.walk(), whole.walk());
    EXPECT_EQ(constant.walk().size(), ring.size());
}

// -0 is the 0 it equals: a vertex at -0 repeats one at 0, as == says; a NaN
// equals nothing and repeats nothing.
TEST(RingAdmission, MinusZeroRepeatsZeroAndNaNRepeatsNothing) {
    for (const bool incremental : {false, true}) {
        Ring ring(incremental);
        ASSERT_EQ(ring.offer({0.0, 0.5}), status::kOk);
        EXPECT_EQ(ring.offer({-0.0, 0.5}), status::kRepeatedVertex);
        ASSERT_EQ(ring.offer({std::nan(""), 0.5}), status::kOk);
        EXPECT_NE(ring.offer({std::nan(""), 0.5}), status::kRepeatedVertex);
    }
}

}  // namespace
