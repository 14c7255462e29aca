// The three table files by fprintf and fwrite, one value at a time, every
// point labelled with InternoPol.
#include "table_baseline_writers.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "polygons/edge_lines.hpp"

namespace baseline {
namespace {

// Column names run from 1 to polygons while the rows follow the list, so the two counts must agree
// for header and rows to match.
template <class Points>
bool csv(const std::string& path, int n, const Poligono* head, int polygons, const Points& points) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::fprintf(file, "x,y");
    for (int p = 1; p <= polygons; ++p) std::fprintf(file, ",poligono_%d", p);
    std::fprintf(file, ",nessuno\n");
    auto cursor = cursorOf(points);
    for (int k = 0; k < n; ++k, cursor.advance()) {
        const double x = cursor.x();
        const double y = cursor.y();
        std::fprintf(file, "%lf,%lf", x, y);
        // Cleared by any polygon that contains the point, so the last column is 1 only when all
        // the others are 0.
        int none = 1;
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
            const int inside = InternoPol(polygon, x, y);
            if (inside != 0) none = 0;
            std::fprintf(file, ",%d", inside);
        }
        std::fprintf(file, ",%d\n", none);
    }
    return std::fclose(file) == 0;
}

// A double's eight bytes, least significant first.
void writeDouble(std::FILE* file, double value) {
    // Copying the bits and shifting them out fixes the byte order whatever the host uses. 1.0 is
    // 0x3FF0000000000000 and comes out as six zero bytes, then F0 and 3F.
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    std::fwrite(bytes, 1, sizeof bytes, file);
}

template <class Points>
bool npy(const std::string& path, int n, const Poligono* head, int polygons, const Points& points) {
    // Binary mode, since newline translation would corrupt the doubles and shift the data.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    char dict[200];
    // The second dimension is x, y, one label per polygon and the label for none, hence polygons +
    // 3. Even with the longest ints the text and its padding stay well within 200 bytes.
    int length = std::snprintf(dict, sizeof dict, "{'descr': '<f8', 'fortran_order': False, 'shape': (%d, %d), }", n,
                               polygons + 3);
    // The magic, the version and the length take 10 bytes; the header ends
    // with a line end where the data starts, at a multiple of 64.
    while ((10 + length + 1) % 64 != 0) dict[length++] = ' ';
    // The + 1 in the loop kept room for this byte. For 10 points and 2 polygons the text is 60
    // characters, padded to 117; the line end makes 118, and with the 10 bytes in front the data
    // starts at 128.
    dict[length++] = '\n';
    // The count is given explicitly because the last of the eight bytes is zero, where a string
    // function would stop.
    std::fwrite("\x93NUMPY\x01\x00", 1, 8, file);
    // The length goes out as two bytes, low one first: 118 becomes 0x76, 0x00.
    std::fputc(length & 0xff, file);
    std::fputc(length >> 8, file);
    std::fwrite(dict, 1, static_cast<std::size_t>(length), file);
    auto cursor = cursorOf(points);
    for (int k = 0; k < n; ++k, cursor.advance()) {
        const double x = cursor.x();
        const double y = cursor.y();
        writeDouble(file, x);
        writeDouble(file, y);
        int none = 1;
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
            const int inside = InternoPol(polygon, x, y);
            if (inside != 0) none = 0;
            // The label is converted to double, as the array has a single element type for
            // coordinates and labels alike.
            writeDouble(file, inside);
        }
        writeDouble(file, none);
    }
    return std::fclose(file) == 0;
}

// Labels are the positions of the containing polygons, counted from 1 and joined by commas. With
// three polygons, a point in the first and third starts its line with "1,3", and a point in none
// with "4".
template <class Points>
bool svmlight(const std::string& path, int n, const Poligono* head, int polygons, const Points& points) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    auto cursor = cursorOf(points);
    for (int k = 0; k < n; ++k, cursor.advance()) {
        const double x = cursor.x();
        const double y = cursor.y();
        int labels = 0;
        int number = 1;
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++number) {
            // The continue still runs the loop's increment, so number stays in step with the list
            // when a polygon is skipped.
            if (InternoPol(polygon, x, y) == 0) continue;
            std::fprintf(file, labels == 0 ? "%d" : ",%d", number);
            ++labels;
        }
        // The class for no polygon comes after the last real one, so polygons must equal the list
        // length to keep it distinct.
        if (labels == 0) std::fprintf(file, "%d", polygons + 1);
        std::fprintf(file, " 1:%lf 2:%lf\n", x, y);
    }
    return std::fclose(file) == 0;
}

}  // namespace

// The overloads differ only in the type of the points, which selects the cursor inside the shared
// template.
bool writeCsv(const std::string& path, int n, const Poligono* head, int polygons, const GridPoints& points) {
    return csv(path, n, head, polygons, points);
}
bool writeCsv(const std::string& path, int n, const Poligono* head, int polygons, const DrawnPoints& points) {
    return csv(path, n, head, polygons, points);
}
bool writeNpy(const std::string& path, int n, const Poligono* head, int polygons, const GridPoints& points) {
    return npy(path, n, head, polygons, points);
}
bool writeNpy(const std::string& path, int n, const Poligono* head, int polygons, const DrawnPoints& points) {
    return npy(path, n, head, polygons, points);
}
bool writeSvmlight(const std::string& path, int n, const Poligono* head, int polygons, const GridPoints& points) {
    return svmlight(path, n, head, polygons, points);
}
bool writeSvmlight(const std::string& path, int n, const Poligono* head, int polygons, const DrawnPoints& points) {
    return svmlight(path, n, head, polygons, points);
}

}  // namespace baseline
