// Standard input cut after every byte of a complete session that writes all
// four files in two passes: every prefix ends the program promptly with
// status 0 or 255, and leaves only whole files, as the complete session
// writes them. In the sanitizer build this is also where a report would show,
// as a status of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/fault_checks.hpp"
#include "support/transcript.hpp"

namespace {

// Base names with distinct first letters, so that a name cut short still
// tells which file it was meant to be.
const std::string kSession =
    "d\n"
    "0.1\n0.1\n\n0.9\n0.1\n\n0.9\n0.9 \n0.5\n0.8\n\np\nn\n"
    "4\n3\ne\ns\nkilo\nlima\ns\n0.5\nmike\noscar\ns\n"
    "c\nsquare.pol\n3\n3\ns\nromeo\nsierra\ns\n1\ntango\nuniform\nn\n";
const std::vector<std::string> kTestSets = {"mike", "oscar", "tango", "uniform"};

// Only the last answer, even without its line end, ends the run normally. A
// cut inside the polygon file's name names a file that does not exist: the
// end for that (235) comes before the end of input is noticed.
int expectedStatus(std::size_t cut) {
    if (cut + 1 == kSession.size()) return 0;
    const std::size_t name = kSession.find("square.pol");
    if (cut > name && cut < name + std::string("square.pol").size()) return 235;
    return 255;
}

TEST(EndOfInput, EveryPrefixOfATwoPassSessionEndsCleanly) {
    const std::vector<transcript::Fixture> fixtures = {transcript::fixtureFile("square.pol")};
    const transcript::Result complete = transcript::run(kSession, fixtures);
    ASSERT_EQ(complete.exitStatus, 0) << complete.output;
    ASSERT_EQ(complete.files.size(), 8u);

    std::vector<transcript::Result> results(kSession.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t cut = next++; cut < kSession.size(); cut = next++) {
            results[cut] = transcript::run(kSession.substr(0, cut), fixtures, transcript::Limits{0, 0, 10});
        }
    };
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();

    for (std::size_t cut = 0; cut < kSession.size(); ++cut) {
        const transcript::Result& result = results[cut];
        const std::string context = "input cut after " + std::to_string(cut) + " bytes";
        EXPECT_FALSE(result.timedOut) << context;
        EXPECT_EQ(result.exitStatus, expectedStatus(cut)) << context << "\n" << result.output;
        faults::expectWholeFiles(result.files, complete.files, kTestSets, context);
    }
    // A name cut by the end of input is still a whole file under that name.
    const std::size_t afterK = kSession.find("kilo") + 1;
    ASSERT_EQ(results[afterK].files.count("k.pat"), 1u);
    EXPECT_EQ(results[afterK].files.at("k.pat"), complete.files.at("kilo.pat"));
}

}  // namespace
