// The four pattern files by fprintf, one value at a time, every point labelled
// with InternoPol.
#include "baseline_writers.hpp"

#include <cstdio>
#include <vector>

#include "polygons/edge_lines.hpp"

namespace baseline {
namespace {

// Walks stored points as GridCursor walks the grid.
class DrawnCursor {
public:
    // Copies two pointers and no coordinates, so the stored points must outlive the cursor.
    explicit DrawnCursor(const DrawnPoints& points) : x_(points.x), y_(points.y) {}
    double x() const { return *x_; }
    double y() const { return *y_; }
    // There is no end check. The caller counts the points, and after the last one the pointers
    // stand one past the end and must not be read.
    void advance() {
        ++x_;
        ++y_;
    }

private:
    const double* x_;
    const double* y_;
};

// The using declaration below sets the global overloads beside this one, so the templates can call
// cursorOf and let the type of the points choose the cursor.
DrawnCursor cursorOf(const DrawnPoints& points) { return DrawnCursor(points); }
using ::cursorOf;

// Each row holds the coordinates, one label per polygon in list order, then the label for no
// polygon. The header takes its output count from polygons, so that must equal the length of the
// list.
template <class Points>
bool snns(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
          const Points& points) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::fprintf(file, "SNNS pattern definition file V1.4\n");
    // The date brings its own newline, so two blank lines follow it.
    std::fprintf(file, "generated at %s\n\n", date);
    std::fprintf(file, "No. of patterns : %d\n", n);
    std::fprintf(file, "No. of input units : 2\n");
    std::fprintf(file, "No. of output units : %d\n\n", polygons + 1);
    auto cursor = cursorOf(points);
    for (int k = 0; k < n; ++k, cursor.advance()) {
        const double x = cursor.x();
        const double y = cursor.y();
        std::fprintf(file, "%lf %lf  ", x, y);
        // Any polygon that contains the point clears this. A point inside two overlapping polygons
        // out of two gives "1 1 0", one inside neither gives "0 0 1".
        int none = 1;
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
            const int inside = InternoPol(polygon, x, y);
            if (inside != 0) none = 0;
            std::fprintf(file, "%d ", inside);
        }
        std::fprintf(file, "%d\n", none);
    }
    // Closing flushes what is still buffered, so a failure at that stage turns into false.
    return std::fclose(file) == 0;
}

// Besides the matrix names, the choice of variant changes when the labels are computed and where
// blank lines and padding fall.
struct Variant {
    bool training;
    const char* inputMatrix;
    const char* targetMatrix;
};

// The coordinates of every pattern, walked once. The baseline may hold them:
// it is only ever a reference.
template <class Points>
void collect(const Points& points, int n, std::vector<double>& xs, std::vector<double>& ys) {
    auto cursor = cursorOf(points);
    for (int k = 0; k < n; ++k, cursor.advance()) {
        xs.push_back(cursor.x());
        ys.push_back(cursor.y());
    }
}

template <class Points>
bool matlab(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
            const Points& points, unsigned char* flags, const Variant& variant) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::vector<double> xs;
    std::vector<double> ys;
    collect(points, n, xs, ys);
    // Both divisions round up, giving blocks of 100 patterns and groups of 200 blocks. 250
    // patterns make 3 blocks and 1 group; 20001 make 201 blocks and 2 groups.
    const int blocks = (n + 99) / 100;
    const int groups = (blocks + 199) / 200;

    std::fprintf(file, "%% Matlab pattern definition file V5.2\n");
    std::fprintf(file, "%% generated at %s%% \n%% \n", date);
    std::fprintf(file, "%% No. of patterns : %d\n", n);
    std::fprintf(file, "%% No. of input units : 2\n");
    std::fprintf(file, "%% No. of output units : %d\n\n", polygons + 1);
    for (int k = 1; k <= blocks; ++k) {
        const int s = 100 * (k - 1);
        // The last block may be short: with n = 250, block 3 covers 200 up to, not including, 250.
        const int e = s + 100 < n ? s + 100 : n;
        std::fprintf(file, "P%d = [", k);
        for (int i = s; i < e; ++i) {
            std::fprintf(file, "%lf ", xs[i]);
            // Every pattern starts as belonging to no polygon, and the labelling below clears the
            // flag on a hit. The caller's array must hold n bytes.
            flags[i] = 1;
        }
        // The seventh space lines up the second row once the block number has two digits: block 10
        // ends at 1000 when full, and "P10 = [" is seven characters long.
        std::fprintf(file, e >= 1000 ? ";\n       " : ";\n      ");
        for (int i = s; i < e; ++i) std::fprintf(file, "%lf ", ys[i]);
        std::fprintf(file, "];\n\n");
    }
    // Joins blocks into groups: group 2 starts at block 201, and the first name in each group
    // takes no comma. The optional leading newline makes up for training T blocks ending in a
    // single line end.
    auto groupStatements = [&](const char* letter, bool leadingNewline) {
        for (int g = 1; g <= groups; ++g) {
            std::fprintf(file, g == 1 && leadingNewline ? "\n%sA%d=[" : "%sA%d=[", letter, g);
            const int last = 200 * g < blocks ? 200 * g : blocks;
            for (int k = 200 * (g - 1) + 1; k <= last; ++k) {
                std::fprintf(file, k == 200 * (g - 1) + 1 ? "%s%d" : ",%s%d", letter, k);
            }
            std::fprintf(file, "];\n\n");
        }
    };
    // MATLAB runs the file from the top, so the groups must follow the blocks they name, and the
    // full matrix must follow the groups.
    groupStatements("P", false);
    std::fprintf(file, "%s=[PA1", variant.inputMatrix);
    for (int g = 2; g <= groups; ++g) std::fprintf(file, ",PA%d", g);
    std::fprintf(file, "];\n\n");

    std::vector<unsigned char> table;
    if (variant.training) {
        // One row of n labels per polygon. The cast comes before the product because polygons * n
        // can exceed an int.
        table.assign(static_cast<std::size_t>(polygons) * n, 0);
        int p = 0;
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++p) {
            for (int i = 0; i < n; ++i) {
                table[static_cast<std::size_t>(p) * n + i] = static_cast<unsigned char>(InternoPol(polygon, xs[i], ys[i]));
                if (table[static_cast<std::size_t>(p) * n + i] != 0) flags[i] = 0;
            }
        }
    } else {
        // In this variant labelling waits for the T blocks, and the section opens with an extra
        // blank line.
        std::fprintf(file, "\n");
    }
    for (int k = 1; k <= blocks; ++k) {
        const int s = 100 * (k - 1);
        const int e = s + 100 < n ? s + 100 : n;
        std::fprintf(file, "T%d = [", k);
        int p = 0;
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++p) {
            for (int i = s; i < e; ++i) {
                int inside;
                if (variant.training) {
                    inside = table[static_cast<std::size_t>(p) * n + i];
                } else {
                    inside = InternoPol(polygon, xs[i], ys[i]);
                    // All polygons have been tested for this block before its flags are printed as
                    // the last row, so those flags are final by then.
                    if (inside != 0) flags[i] = 0;
                }
                std::fprintf(file, "%d ", inside);
            }
            // The two variants switch to the wider padding at different blocks. Block 10 spans 900
            // to 1000, so training already uses seven spaces there, while the other starts at
            // block 11.
            const int rule = variant.training ? e : s;
            std::fprintf(file, rule >= 1000 ? ";\n       " : ";\n      ");
        }
        for (int i = s; i < e; ++i) std::fprintf(file, "%d ", flags[i]);
        std::fprintf(file, variant.training ? "];\n" : "];\n\n");
    }
    groupStatements("T", variant.training);
    std::fprintf(file, "%s=[TA1", variant.targetMatrix);
    for (int g = 2; g <= groups; ++g) std::fprintf(file, ",TA%d", g);
    std::fprintf(file, "];");
    return std::fclose(file) == 0;
}

}  // namespace

bool writeSnns(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
               const GridPoints& points) {
    return snns(path, date, n, head, polygons, points);
}

bool writeSnns(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
               const DrawnPoints& points) {
    return snns(path, date, n, head, polygons, points);
}

// The grid points use the training layout, with labels tabled before any T block.
bool writeMatlab(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
                 const GridPoints& points, unsigned char* flags) {
    return matlab(path, date, n, head, polygons, points, flags, {true, "P", "T"});
}

// tst.P and tst.T are fields of a MATLAB struct, so loading this file leaves the P and T of the
// training file in place.
bool writeMatlab(const std::string& path, const char* date, int n, const Poligono* head, int polygons,
                 const DrawnPoints& points, unsigned char* flags) {
    return matlab(path, date, n, head, polygons, points, flags, {false, "tst.P", "tst.T"});
}

}  // namespace baseline
