// The MATLAB scripts of one run, executed by GNU Octave and compared there
// with the SNNS files of the same run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/scratch_directory.hpp"
#include "support/transcript.hpp"

namespace {

bool octaveAvailable() { return std::system("command -v octave-cli >/dev/null 2>&1") == 0; }

struct CommandResult {
    int status;
    std::string output;
};

CommandResult runCommand(const std::string& command) {
    CommandResult result{-1, {}};
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, got);
    result.status = pclose(pipe);
    return result;
}

// Reads the patterns of an SNNS file after its eight header lines, runs each
// script and compares: sizes, inputs to six decimals, outputs exactly, and the
// no-polygon row 1 exactly where every polygon row is 0.
const char* const kCheckScript = R"(1;
function [inputs, outputs] = read_snns(name, units)
  fid = fopen(name, 'r');
  for k = 1:8
    fgetl(fid);
  end
  values = fscanf(fid, '%f');
  fclose(fid);
  values = reshape(values, 2 + units, []);
  inputs = values(1:2, :);
  outputs = values(3:end, :);
end

function compare_sets(label, inputs, targets, snnsFile, n, units)
  [snnsInputs, snnsOutputs] = read_snns(snnsFile, units);
  assert(isequal(size(inputs), [2 n]), '%s: inputs are %dx%d', label, rows(inputs), columns(inputs));
  assert(isequal(size(targets), [units n]), '%s: targets are %dx%d', label, rows(targets), columns(targets));
  assert(isequal(size(snnsInputs), [2 n]), '%s: the SNNS file holds %d patterns', label, columns(snnsInputs));
  assert(max(abs(inputs(:) - snnsInputs(:))) < 5e-7, '%s: inputs differ from the SNNS file', label);
  assert(all(inputs(:) >= 0 & inputs(:) <= 1), '%s: an input outside the unit square', label);
  assert(isequal(targets, snnsOutputs), '%s: targets differ from the SNNS file', label);
  assert(all(targets(:) == 0 | targets(:) == 1), '%s: a target other than 0 and 1', label);
  none = all(targets(1:end-1, :) == 0, 1);
  assert(isequal(targets(end, :), double(none)), '%s: the no-polygon row is wrong', label);
  printf('%s: %d patterns, %d inside some polygon\n', label, n, sum(!none));
end

run('addestra.m');
assert(isequal(size(PA1), [2 20000]) && isequal(size(PA2), [2 100]), 'training input groups');
assert(isequal(size(TA1), [3 20000]) && isequal(size(TA2), [3 100]), 'training target groups');
compare_sets('training', P, T, 'addestra.pat', 20100, 3);
assert(numel(unique(P(1, :))) == 201 && numel(unique(P(2, :))) == 100, 'training grid values');
clear -x compare_sets read_snns
run('prova.m');
assert(isstruct(tst) && isfield(tst, 'P') && isfield(tst, 'T'), 'tst.P and tst.T');
compare_sets('test', tst.P, tst.T, 'prova.pat', 2010, 3);
printf('all checks passed\n');
)";

TEST(Octave, ScriptsOfOneRunEqualItsSnnsFiles) {
    if (!octaveAvailable()) GTEST_SKIP() << "octave-cli is not on PATH (Debian package octave)";

    // The triangle and the square of the SNNS sample, a 201x100 grid (20,100
    // patterns: two groups) and a test set of a tenth of it, both formats.
    const std::string session = "c\ndue.pol\n201\n100\ne\ns\naddestra\naddestra\ns\n0.1\nprova\nprova\nn\n";
    const transcript::Result run = transcript::run(
        session, {{"due.pol", "0.1 0.1 0.9 0.1 0.5 0.8 p 0 0 0.5 0 0.5 0.5 0 0.5\n"}});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_EQ(run.files.size(), 4u);

    const ScratchDirectory directory;
    for (const auto& [name, content] : run.files) std::ofstream(directory.path() / name, std::ios::binary) << content;
    std::ofstream(directory.path() / "verifica_insiemi.m") << kCheckScript;

    const CommandResult octave = runCommand("cd '" + directory.path().string() +
                                            "' && octave-cli --norc --quiet --no-history verifica_insiemi.m");
    EXPECT_EQ(octave.status, 0) << octave.output;
    EXPECT_NE(octave.output.find("all checks passed\n"), std::string::npos) << octave.output;
}

}  // namespace
