// Reads the svmlight lines, keeping their labels as read until the largest
// tells the outputs, then makes the set's outputs from them.
#include "pattern_reading/format_readers.hpp"

#include <string>

#include "common/allocation.hpp"
#include "pattern_format/svmlight_format.hpp"

namespace {

// Gathers coordinates and labels line by line, since the number of patterns is not announced. The
// labels lie in one flat list, with ends marking where each pattern stops, because the width of an
// output row depends on the largest label of the whole file. Once the last line is read the width
// is fixed, the outputs are allocated in one go and a second pass over the labels fills them.
constexpr std::string_view kSeparator(&svmlight_format::kLabelSeparator, 1);

// A line's labels take a few bytes however many outputs they stand for, and
// the set's outputs take patterns times the largest label: a short file
// could otherwise ask for gigabytes. The largest label is bounded, and so is
// the outputs' table against the file's size: at most kTableBytesPerFileByte
// bytes for each byte of the file, or kSmallTable whatever its size. A file
// the program wrote holds at least kFeatureBytes + 1 bytes a pattern (its
// coordinates and one digit of label), so its table fits beyond kSmallTable
// for up to 64 * 24 - 1 = 1535 polygons.
constexpr int kMostLabel = 10000;
constexpr unsigned long long kTableBytesPerFileByte = 64;
constexpr unsigned long long kSmallTable = 64ull << 20;
// "1 1:0 2:0\n", the shortest line, for a file whose size is not known.
constexpr unsigned long long kFewestLineBytes = 10;

// The labels of every pattern, one after another, and where each pattern's end.
class ReadLabels {
public:
    bool add(int label) {
        if (count_ == capacity_ && !grow()) return false;
        labels_[count_++] = label;
        return true;
    }
    std::size_t count() const { return count_; }
    int operator[](std::size_t i) const { return labels_[i]; }

private:
    // Doubles the room from 4096 on. The old array is replaced only after the copy, so a failed
    // allocation leaves the labels already held intact.
    bool grow() {
        const std::size_t grown = capacity_ == 0 ? 4096 : 2 * capacity_;
        auto labels = allocation::zeroedArray<int>(grown);
        if (!labels) return false;
        for (std::size_t i = 0; i < count_; ++i) labels[i] = labels_[i];
        labels_ = std::move(labels);
        capacity_ = grown;
        return true;
    }
    allocation::Array<int> labels_;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Scans digits and commas, then wants the X feature right behind a digit: "1,3 1:" passes, while a
// leading comma or "3, 1:" does not.
bool looksLikeSvmlight(std::string_view opening) {
    std::size_t at = 0;
    while (at < opening.size() && (isDigit(opening[at]) || (at > 0 && opening[at] == ','))) ++at;
    return at > 0 && isDigit(opening[at - 1]) && opening.substr(at, svmlight_format::kXFeature.size()) == svmlight_format::kXFeature;
}

void readSvmlightPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set) {
    ReadLabels labels;
    allocation::Array<int> ends;  // ends[k]: one past pattern k's last label
    int endsCapacity = 0;
    int largest = 0;
    bool largestAlone = true;
    // The coordinates go into set as read; the outputs are made at the end,
    // with one unit while they are unknown.
    set.outputUnits = 1;
    int capacity = 0;
    const auto outOfMemory = [&] { scan.fail("memoria insufficiente per " + std::to_string(set.size + 1) + " pattern"); };
    while (!scan.atEnd() && !scan.failed()) {
        if (!roomForOneMore(set, capacity)) return outOfMemory();
        if (set.size == endsCapacity) {
            auto grown = allocation::zeroedArray<int>(static_cast<std::size_t>(capacity));
            if (!grown) return outOfMemory();
            for (int k = 0; k < set.size; ++k) grown[k] = ends[k];
            ends = std::move(grown);
            endsCapacity = capacity;
        }
        const std::size_t first = labels.count();
        int previous = 0;
        do {
            int label = 0;
            if (labels.count() > first && !scan.expect(kSeparator)) return;
            if (!scan.readCount(label)) return;
            if (label > kMostLabel) {
                scan.fail("etichetta " + std::to_string(label) + " oltre la massima, " + std::to_string(kMostLabel));
                return;
            }
            if (label <= previous) {
                scan.fail(label == 0 ? std::string("le etichette contano da 1")
                                     : "etichetta " + std::to_string(label) + " dopo " + std::to_string(previous) +
                                           ": le etichette vanno in ordine crescente, ciascuna una volta");
                return;
            }
            if (!labels.add(label)) return outOfMemory();
            previous = label;
        } while (scan.lookingAt(kSeparator));
        const bool alone = labels.count() - first == 1;
        if (previous > largest) {
            largest = previous;
            largestAlone = alone;
        } else if (previous == largest && !alone) {
            largestAlone = false;
        }
        if (!scan.expect(svmlight_format::kXFeature) || !scan.readCoordinate(set.xs[set.size]) ||
            !scan.expect(svmlight_format::kYFeature) || !scan.readCoordinate(set.ys[set.size]) || !scan.expect("\n")) {
            return;
        }
        ends[set.size] = static_cast<int>(labels.count());
        ++set.size;
    }
    if (scan.failed()) return;
    if (set.size == 0) {
        scan.fail("il file e' vuoto");
        return;
    }
    // The largest label stands for no polygon when it always stands alone,
    // unless it is 1: there is at least one polygon.
    const int polygons = largestAlone && largest > 1 ? largest - 1 : largest;
    set.outputUnits = polygons + 1;
    const unsigned long long bytes =
        fileBytes >= 0 ? static_cast<unsigned long long>(fileBytes) : set.size * kFewestLineBytes;
    const unsigned long long table = static_cast<unsigned long long>(set.size) * set.outputUnits;
    if (table > kSmallTable && table > kTableBytesPerFileByte * bytes) {
        scan.fail(std::to_string(set.size) + " pattern di " + std::to_string(set.outputUnits) +
                  " uscite: troppe per i " + std::to_string(bytes) + " byte del file");
        return;
    }
    set.outputs = allocation::Array<unsigned char>(static_cast<unsigned char*>(
        allocation::zeroed(static_cast<std::size_t>(set.size), static_cast<std::size_t>(set.outputUnits))));
    if (!set.outputs) {
        scan.fail("memoria insufficiente per " + std::to_string(set.size) + " pattern");
        return;
    }
    std::size_t label = 0;
    for (int k = 0; k < set.size; ++k) {
        unsigned char* outputs = set.outputs.get() + static_cast<std::size_t>(k) * set.outputUnits;
        bool inside = false;
        for (; label < static_cast<std::size_t>(ends[k]); ++label) {
            outputs[labels[label] - 1] = 1;
            inside = inside || labels[label] <= polygons;
        }
        if (!inside) outputs[polygons] = 1;
    }
    set.kind = kindOfPoints(set);
}
