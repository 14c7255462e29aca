// No memory lost over a whole multi-pass session, and none gained from pass
// to pass: valgrind on the real binary, and the allocator's count of live
// bytes sampled in process at the start of every pass.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#ifdef POLIGONI_SANITIZED
// From the sanitizer runtime; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "common/exit_status.hpp"
#include "console/console.hpp"
#include "dialogue/main_dialogue.hpp"
#include "support/scratch_directory.hpp"
#include "support/transcript.hpp"

namespace {

std::size_t liveBytes() {
#ifdef POLIGONI_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// One pass from its source answer to its continue answer. Console passes hold
// a refused vertex, a retyped point and a 'p' after two vertices, so that
// records are released on every path; file passes read the square.
std::string consolePass(bool first) {
    return "d\n"
           "0.1\n0.1\n\n0.9\n0.1\n\np\n0.9\n0.1\n\n0.5\n0.8\nx\n0.5\n0.8\n\np\ns\n"
           "0\n0\n\n0.5\n0\n\n0.5\n0.5\n\n0\n0.5\n\np\nn\n"
           "5\n4\n" +
           std::string(first ? "e\n" : "") + "s\ntrain\ntrain\ns\n0.5\ntest\ntest\n";
}
const std::string kFilePass = "c\nsquare.pol\n4\n5\ns\ntrainf\ntrainf\ns\n1\ntestf\ntestf\n";

// Six passes; the offset where each one begins in starts.
std::string multiPassSession(std::vector<std::size_t>* starts) {
    std::string session;
    for (int pass = 0; pass < 6; ++pass) {
        if (starts != nullptr) starts->push_back(session.size());
        session += pass % 2 == 0 ? consolePass(pass == 0) : kFilePass;
        session += pass == 5 ? "n\n" : "s\n";
    }
    return session;
}

TEST(Leaks, NoneUnderValgrindOverAMultiPassSession) {
#ifdef POLIGONI_SANITIZED
    GTEST_SKIP() << "valgrind cannot run a sanitized binary; LeakSanitizer checks every run of it instead";
#endif
    if (std::system("valgrind --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "valgrind is not installed";
    const ScratchDirectory scratch;
    std::ofstream(scratch.path() / "square.pol") << transcript::fixtureFile("square.pol").content;
    std::ofstream(scratch.path() / "stdin") << multiPassSession(nullptr);
    const std::string command = "valgrind -q --leak-check=full --errors-for-leak-kinds=definite,indirect,possible "
                                "--error-exitcode=99 '" POLIGONI_BINARY "' < stdin > stdout 2> valgrind.txt";
    const int status = std::system(command.c_str());
    std::ifstream report(scratch.path() / "valgrind.txt");
    std::stringstream text;
    text << report.rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << text.str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.str();
    EXPECT_EQ(text.str(), "");
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "testf.m"));
}

// Hands the session over one character at a time and samples the live bytes
// whenever the next character is the first of a pass.
class SamplingInput : public std::streambuf {
public:
    SamplingInput(const std::string& text, const std::vector<std::size_t>& starts) : text_(text), starts_(starts) {
        samples_.reserve(starts.size());
    }
    const std::vector<std::size_t>& samples() const { return samples_; }

protected:
    int_type underflow() override {
        if (position_ >= text_.size()) return traits_type::eof();
        if (next_ < starts_.size() && starts_[next_] == position_) {
            samples_.push_back(liveBytes());
            ++next_;
        }
        char* at = const_cast<char*>(text_.data()) + position_;
        setg(at, at, at + 1);
        ++position_;
        return traits_type::to_int_type(*at);
    }

private:
    const std::string& text_;
    const std::vector<std::size_t>& starts_;
    std::vector<std::size_t> samples_;
    std::size_t position_ = 0;
    std::size_t next_ = 0;
};

class Discard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// glibc's thread cache keeps freed blocks counted as in use, which blurs the
// count by a few dozen bytes; the measurement therefore runs in a copy of this
// test program started with the cache turned off, where the count is exact.
// ASan's allocator counts exactly anyway. The first pass pays once for what
// the library keeps for good (the time zone of the date lines); from the
// second pass on every pass must begin with the same live bytes, and a
// session run again must end with what it ended with before.
bool countsAreExact() {
#ifdef POLIGONI_SANITIZED
    return true;
#else
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables != nullptr && std::string(tunables).find("glibc.malloc.tcache_count=0") != std::string::npos;
#endif
}

int runThisTestWithExactCounts() {
    const pid_t child = fork();
    if (child == 0) {
        setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0", 1);
        execl("/proc/self/exe", "poligoni_tests", "--gtest_filter=Leaks.NoGrowthFromPassToPassInProcess",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Leaks, NoGrowthFromPassToPassInProcess) {
    if (!countsAreExact()) {
        EXPECT_EQ(runThisTestWithExactCounts(), 0) << "the measurement failed in the copy started with exact counts";
        return;
    }
    const ScratchDirectory scratch;
    std::ofstream(scratch.path() / "square.pol") << transcript::fixtureFile("square.pol").content;
    std::vector<std::size_t> starts;
    const std::string session = multiPassSession(&starts);
    Discard discard;
    std::ostream output(&discard);

    std::vector<std::size_t> samples;
    std::vector<std::size_t> afterRun;
    afterRun.reserve(3);  // no allocation of the test's own between the counts
    for (int run = 0; run < 3; ++run) {
        SamplingInput input(session, starts);
        std::istream in(&input);
        int exitStatus;
        {
            Console console(in, output);
            exitStatus = exitCode(Dialogo(console));
        }
        afterRun.push_back(liveBytes());
        ASSERT_EQ(exitStatus, 0);
        samples = input.samples();
    }
    ASSERT_EQ(samples.size(), starts.size());
    for (std::size_t pass = 2; pass < samples.size(); ++pass) {
        EXPECT_EQ(samples[pass], samples[1]) << "live bytes at the start of pass " << pass + 1;
    }
    EXPECT_EQ(afterRun[2], afterRun[1]) << "live bytes after a whole session";
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "testf.m"));
}

}  // namespace
