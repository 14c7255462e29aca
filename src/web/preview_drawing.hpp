#pragma once
// The preview of a pass: the labelled training grid and test set drawn as
// poligoni-plot draws them, labelled through the engine's membership paths,
// and given up as soon as a newer preview is asked for.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "web/polygon_words.hpp"

namespace web {

// The previews asked for, newest last: the page shows only the newest, so a
// preview stops once a newer one has been asked for. Safe from any thread.
class PreviewTickets {
public:
    // A ticket for a new preview, which supersedes every earlier one.
    unsigned long long take() { return latest_.fetch_add(1, std::memory_order_relaxed) + 1; }
    bool superseded(unsigned long long ticket) const { return latest_.load(std::memory_order_relaxed) != ticket; }

private:
    std::atomic<unsigned long long> latest_{0};
};

// The training grid of nx by ny and, with a fraction, the test set drawn from
// seed (the clock's second without one), on a PNG of side pixels.
struct PreviewRequest {
    std::vector<PolygonWords> polygons;  // none: every point lies in none
    int nx = 0, ny = 0;
    std::optional<double> fraction;
    std::optional<unsigned> seed;
    int side = 600;
};

struct Preview {
    enum class Kind { Drawn, Refused, Superseded };
    Kind kind = Kind::Refused;
    std::string message;  // why it is refused: the reader's bare message, or memory
    std::string png;      // when drawn
};

// Reads the polygons as poligoni -p reads a polygon file of their words,
// labels each point through Membership and draws the picture; Superseded
// as soon as tickets holds a newer ticket than ticket, between blocks of
// points and before the drawing. Holds no lock: previews run side by side,
// and beside every other call.
// REQUIRES: nx, ny admitted by the command line's grid check; fraction in (0, 1].
Preview drawPreview(const PreviewRequest& request, const PreviewTickets& tickets, unsigned long long ticket);

}  // namespace web
