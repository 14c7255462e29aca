// The SNNS training file of the two-polygon sample, typed at the console.
#include <gtest/gtest.h>

#include "support/transcript.hpp"

namespace {

// A blank line confirms each vertex, and p at the next X prompt closes the polygon. The last row
// asks for a 3 by 3 grid, SNNS format only, a training set named prova, no test set and no further
// pass.
const char* const kSampleSession =
    "d\n"
    "0.1\n0.1\n\n0.9\n0.1\n\n0.5\n0.8\n\np\ns\n"
    "0\n0\n\n0.5\n0\n\n0.5\n0.5\n\n0\n0.5\n\np\nn\n"
    "3\n3\ns\ns\nprova\nn\nn\n";

// Y varies fastest. The outputs are one column per polygon in typing order, then one set when the
// point is in neither. (0.5, 0.5) gives 1 1 0: it is inside the triangle and a corner of the
// square, so the border counts as inside.
const char* const kSampleFile =
    "SNNS pattern definition file V1.4\n"
    "generated at <DATE>\n"
    "\n"
    "\n"
    "No. of patterns : 9\n"
    "No. of input units : 2\n"
    "No. of output units : 3\n"
    "\n"
    "0.000000 0.000000  0 1 0\n"
    "0.000000 0.500000  0 1 0\n"
    "0.000000 1.000000  0 0 1\n"
    "0.500000 0.000000  0 1 0\n"
    "0.500000 0.500000  1 1 0\n"
    "0.500000 1.000000  0 0 1\n"
    "1.000000 0.000000  0 0 1\n"
    "1.000000 0.500000  0 0 1\n"
    "1.000000 1.000000  0 0 1\n";

TEST(SnnsSample, TriangleAndSquareOnAThreeByThreeGrid) {
    const transcript::Result result = transcript::run(kSampleSession);
    EXPECT_EQ(result.exitStatus, 0);
    // Exactly one file, since answering s for the format leaves out the MATLAB one.
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files.at("prova.pat"), kSampleFile);
    EXPECT_NE(result.output.find("\n\nProgramma terminato correttamente\n"), std::string::npos);
}

}  // namespace
