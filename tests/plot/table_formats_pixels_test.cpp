// poligoni-plot draws a set's CSV, NumPy and svmlight files pixel for pixel
// as it draws the set's SNNS file (below the title, which names the files):
// training grids as dots, test sets as rings, both together with their
// polygons, and a dense grid as a raster. A file of the new formats that is
// not the program's own is refused with its one line and no picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "plot/picture_style.hpp"
#include "plot/plot_command.hpp"
#include "plot/rendered_picture.hpp"
#include "support/file_text.hpp"
#include "support/pattern_files.hpp"
#include "support/scratch_directory.hpp"

namespace {

constexpr int kSide = 600;
// How far a pixel on a ring's edge may shade for a shift of its centre by
// under a thousandth of a pixel.
constexpr int kShadeLevels = 2;

const PolygonCorners kLowSquare{{0.1, 0.1}, {0.6, 0.1}, {0.6, 0.6}, {0.1, 0.6}};
const PolygonCorners kHighSquare{{0.4, 0.4}, {0.9, 0.4}, {0.9, 0.9}, {0.4, 0.9}};
const char* const kPolygonFile = "0.1 0.1 0.6 0.1 0.6 0.6 0.1 0.6 p 0.4 0.4 0.9 0.4 0.9 0.9 0.4 0.9\n";
const std::vector<FileKind> kKinds = {FileKind::Snns, FileKind::Csv, FileKind::Npy, FileKind::Svmlight};

class TableFormatPictures : public ::testing::Test {
protected:
    void SetUp() override {
        TestPolygons polygons({kLowSquare, kHighSquare});
        polygons.withLines();
        pattern_files::writeGrid("grid", polygons, 11, 11, kKinds);
        pattern_files::writeGrid("dense", polygons, 301, 301, kKinds);
        pattern_files::writeTestPoints("points", polygons, pattern_files::drawnPoints(300, 5), kKinds);
        std::ofstream("two.pol") << kPolygonFile;
    }

    Pixels draw(std::vector<std::string> arguments, const std::string& name) {
        arguments.insert(arguments.end(), {"-o", name, "--size", std::to_string(kSide)});
        const plot_command::Result result = plot_command::run(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        std::optional<Pixels> pixels = renderPicture(name);
        if (!pixels) throw std::runtime_error("cannot read back " + name);
        return std::move(*pixels);
    }

    const ScratchDirectory directory_;
};

// The arguments with each ".pat" turned into the extension.
std::vector<std::string> withExtension(std::vector<std::string> arguments, const std::string& extension) {
    for (std::string& argument : arguments) {
        if (argument.size() > 4 && argument.compare(argument.size() - 4, 4, ".pat") == 0) {
            argument.replace(argument.size() - 4, 4, extension);
        }
    }
    return arguments;
}

TEST_F(TableFormatPictures, SamePixelsAsFromTheSnnsFiles) {
    const PictureLayout layout = layoutFor(kSide);
    const int firstRow = static_cast<int>(std::floor(layout.frameTop)) - 2;
    const std::vector<std::vector<std::string>> pictures = {
        {"grid.pat"},
        {"points.pat"},
        {"grid.pat", "points.pat", "-p", "two.pol"},
        {"dense.pat", "points.pat"},
    };
    for (const std::vector<std::string>& arguments : pictures) {
        const Pixels snns = draw(arguments, "snns.png");
        for (const char* extension : {".csv", ".npy", ".svm"}) {
            SCOPED_TRACE(withExtension(arguments, extension)[0] + " of " + std::to_string(arguments.size()) +
                         " arguments");
            const Pixels other = draw(withExtension(arguments, extension), "other.png");
            // The NumPy file holds the drawn test points' own doubles, not
            // their six-decimal texts: where test points are drawn their
            // edges may shade a few levels apart, for a shift of under a
            // thousandth of a pixel. Everywhere else, and from the texts of
            // the other files, the pixels are the very same.
            const bool ownDoubles = std::string(extension) == ".npy" &&
                                    std::find(arguments.begin(), arguments.end(), "points.pat") != arguments.end();
            int differing = 0;
            int largest = 0;
            for (int row = firstRow; row < kSide; ++row) {
                for (int column = 0; column < kSide; ++column) {
                    const Rgb a = snns.at(column + 0.5, row + 0.5);
                    const Rgb b = other.at(column + 0.5, row + 0.5);
                    differing += a.red != b.red || a.green != b.green || a.blue != b.blue;
                    largest = std::max({largest, std::abs(a.red - b.red), std::abs(a.green - b.green),
                                        std::abs(a.blue - b.blue)});
                }
            }
            EXPECT_LE(largest, ownDoubles ? kShadeLevels : 0) << differing << " pixels differ";
        }
    }
}

TEST_F(TableFormatPictures, FilesNotOfTheProgramRefused) {
    std::ofstream("bad.csv") << file_text::replaced(file_text::read("grid.csv"), "0.000000,0.100000,0,0,1\n",
                                                     "0.000000,0.100000,0,0\n");
    std::ofstream("bad.svm") << file_text::read("grid.svm") << "3 1:0.5\n";
    // A few kilobytes whose outputs would take gigabytes.
    std::string largeLabels;
    for (int line = 0; line < 150; ++line) largeLabels += "1 1:0.5 2:0.5\n";
    std::ofstream("labels.svm") << largeLabels << "100000000 1:0.5 2:0.5\n";
    std::ofstream("largest.svm") << "2147483647 1:0.5 2:0.5\n";
    std::string npy = file_text::read("grid.npy");
    npy[npy.size() - 1] = 'x';
    std::ofstream("bad.npy", std::ios::binary) << npy;
    const struct {
        const char* file;
        std::string error;
    } cases[] = {
        {"bad.csv", "poligoni-plot: bad.csv:3: atteso \",\", trovato la fine della riga\n"},
        {"bad.svm", "poligoni-plot: bad.svm:122: atteso \" 2:\", trovato la fine della riga\n"},
        {"labels.svm", "poligoni-plot: labels.svm:151: etichetta 100000000 oltre la massima, 10000\n"},
        {"largest.svm", "poligoni-plot: largest.svm:1: etichetta 2147483647 oltre la massima, 10000\n"},
        {"bad.npy", "poligoni-plot: bad.npy:1: pattern 121: l'uscita 3 vale 3.4622310392506958e+274, non 0 ne' 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const plot_command::Result result = plot_command::run({"grid.pat", c.file, "-o", "refused.png"});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(plot_command::entries().count("refused.png"), 0u);
    }
}

}  // namespace
