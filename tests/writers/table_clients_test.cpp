// The CSV, NumPy and svmlight files of one run read by the clients their
// users load them with (NumPy, pandas, scikit-learn with Debian's
// /usr/bin/python3, and GNU Octave), each compared there with the SNNS file
// of the same run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/scratch_directory.hpp"
#include "support/shell_command.hpp"
#include "support/transcript.hpp"

namespace {

// Runs the built program afresh for each test on a three-polygon fixture, then hands the resulting
// files to outside readers. The fixture writes the polygon list and has the program produce a set
// tr and a set te in four formats; each test then writes a script under a relative name and runs
// it through the shell. The scripts do the comparing, so the C++ side judges only exit status and
// printed text. A test whose interpreter or packages are absent skips itself instead of failing.
const std::string kPython = "/usr/bin/python3";

// Every set's .pat read past its eight header lines; its texts are the
// reference the other files are held to: the .npy's doubles print as the
// .pat's texts, the texts of the .csv and .svm are the .pat's.
const char* const kCheckScript = R"(import sys
import numpy as np
import pandas as pd
from sklearn.datasets import load_svmlight_file

polygons = int(sys.argv[1])
several = 0
for name in sys.argv[2:]:
    pat = np.loadtxt(name + ".pat", skiprows=8)
    with open(name + ".pat") as f:
        texts = [line.split()[:2] for line in f.readlines()[8:]]
    n = pat.shape[0]
    assert pat.shape == (n, polygons + 3), pat.shape

    a = np.load(name + ".npy")
    assert a.dtype == np.dtype("<f8") and a.shape == (n, polygons + 3), (a.dtype, a.shape)
    assert a.flags["C_CONTIGUOUS"]
    X, Y = a[:, :2], a[:, 2:]
    assert [["%f" % v for v in row] for row in X] == texts, name + ".npy: inputs"
    assert np.abs(X - pat[:, :2]).max() <= 5e-7
    assert np.array_equal(Y, pat[:, 2:]), name + ".npy: outputs"
    assert set(np.unique(Y)) <= {0.0, 1.0}

    frame = pd.read_csv(name + ".csv")
    columns = ["x", "y"] + ["poligono_%d" % p for p in range(1, polygons + 1)] + ["nessuno"]
    assert list(frame.columns) == columns, list(frame.columns)
    assert np.array_equal(frame.to_numpy(), pat), name + ".csv: pandas values"
    assert all(str(t) == "int64" for t in frame.dtypes[2:]), frame.dtypes
    assert np.array_equal(np.loadtxt(name + ".csv", delimiter=",", skiprows=1), pat), name + ".csv: loadtxt"

    features, labels = load_svmlight_file(name + ".svm", multilabel=True, n_features=2)
    assert features.shape == (n, 2)
    assert np.array_equal(features.toarray(), pat[:, :2]), name + ".svm: features"
    expected = [tuple(float(u + 1) for u in np.flatnonzero(row)) for row in pat[:, 2:]]
    assert [tuple(l) for l in labels] == expected, name + ".svm: labels"
    several += sum(1 for l in labels if len(l) > 1)
    print("%s: %d patterns" % (name, n))
assert several > 0, "no pattern in two polygons"
print("all checks passed")
)";

// fscanf gives one long column of numbers and reshape fills column by column, so each pattern
// first becomes a column of 6 and the transpose turns it into a row. The 6 is two coordinates,
// three polygon outputs and the output for no polygon, so it must change with the fixture's
// polygon count. csvread starts at row 1, counted from 0, to pass over the header.
const char* const kOctaveScript = R"(
for name = {'tr', 'te'}
  fid = fopen([name{1} '.pat'], 'r');
  for k = 1:8
    fgetl(fid);
  end
  pat = reshape(fscanf(fid, '%f'), 6, [])';
  fclose(fid);
  csv = csvread([name{1} '.csv'], 1, 0);
  assert(isequal(size(csv), size(pat)), '%s: csvread gives %dx%d', name{1}, rows(csv), columns(csv));
  assert(isequal(csv, pat), '%s: csvread values differ from the SNNS file', name{1});
end
printf('all checks passed\n');
)";

class TableClients : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the program reads it.
        std::ofstream("forme.pol") << transcript::fixtureFile("three_polygons.pol").content;
        // The grid gives 41 * 37 = 1517 patterns for tr, and 0.75 of that, 1137.75, gives 1137 for
        // te.
        const shell::Outcome written =
            shell::run(shell::quoted(POLIGONI_BINARY) +
                       " -p forme.pol -g 41x37 -f snns,csv,npy,svmlight --train tr --test te --fraction 0.75 --seed 9");
        // A fatal failure here keeps the test body from running on absent files.
        ASSERT_EQ(written.exitStatus, 0) << written.output;
    }
    const ScratchDirectory scratch_;
};

TEST_F(TableClients, NumpyPandasAndScikitLearnReadWhatTheSnnsFileHolds) {
    if (shell::run(kPython + " -c 'import numpy, pandas, sklearn'").exitStatus != 0) {
        GTEST_SKIP() << kPython << " lacks numpy, pandas or sklearn (python3-numpy, python3-pandas, python3-sklearn)";
    }
    std::ofstream("check_tables.py") << kCheckScript;
    // The 3 is the fixture's polygon count, from which the script expects 3 + 3 = 6 columns.
    const shell::Outcome checked = shell::run(kPython + " check_tables.py 3 tr te");
    EXPECT_EQ(checked.exitStatus, 0) << checked.output;
    // The whole output is compared, so both counts and the order tr, te are held too.
    EXPECT_EQ(checked.output, "tr: 1517 patterns\nte: 1137 patterns\nall checks passed\n");
}

TEST_F(TableClients, OctaveCsvreadReadsWhatTheSnnsFileHolds) {
    if (!shell::found("octave-cli")) GTEST_SKIP() << "octave-cli is not on PATH (Debian package octave)";
    std::ofstream("verifica_csv.m") << kOctaveScript;
    const shell::Outcome octave = shell::run("octave-cli --norc --quiet --no-history verifica_csv.m");
    EXPECT_EQ(octave.exitStatus, 0) << octave.output;
    // Only the closing line is searched for, so other text Octave prints does no harm.
    EXPECT_NE(octave.output.find("all checks passed\n"), std::string::npos) << octave.output;
}

}  // namespace
