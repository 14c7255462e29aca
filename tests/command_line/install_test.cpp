// The install tree and the Debian package, made from this build: the program
// where GNU's layout puts it, its manual page and its documents, and the
// installed program answering --version.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_text.hpp"
#include "support/scratch_directory.hpp"
#include "support/shell_command.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kVersionLine = "poligoni " POLIGONI_VERSION "\n";

// Every test that installs or packages the build writes the build's
// install_manifest.txt: the commands take turns under one lock.
std::string installLock() { return "flock " + shell::quoted(POLIGONI_BUILD_DIR "/install.lock") + " "; }

std::string sourceFile(const std::string& name) { return file_text::read(fs::path(POLIGONI_SOURCE_DIR) / name); }

// The installed program's --version: its first line.
std::string versionOf(const fs::path& program) {
    const shell::Outcome version = shell::run(shell::quoted(program.string()) + " --version");
    EXPECT_EQ(version.exitStatus, 0) << version.output;
    return version.output.substr(0, version.output.find('\n') + 1);
}

// A gzip file's content.
std::string gunzipped(const fs::path& path) {
    const shell::Outcome content = shell::run("gzip -dc " + shell::quoted(path.string()));
    EXPECT_EQ(content.exitStatus, 0) << content.output;
    return content.output;
}

// Where the files are: an install into a prefix, or the Debian package, whose
// manual page is compressed as Debian's policy asks.
enum class Layout { Install, Package };

// The files of this program under a prefix, /usr or the install prefix.
void expectProgramFiles(const fs::path& prefix, Layout layout = Layout::Install) {
    EXPECT_EQ(versionOf(prefix / "bin/poligoni"), kVersionLine);
    if (layout == Layout::Install) {
        EXPECT_EQ(file_text::read(prefix / "share/man/man1/poligoni.1"), sourceFile("doc/poligoni.1"));
    } else {
        EXPECT_FALSE(fs::exists(prefix / "share/man/man1/poligoni.1"));
        EXPECT_EQ(gunzipped(prefix / "share/man/man1/poligoni.1.gz"), sourceFile("doc/poligoni.1"));
        const std::string changelog = gunzipped(prefix / "share/doc/poligoni/changelog.gz");
        EXPECT_EQ(changelog.rfind("poligoni (" POLIGONI_VERSION ") unstable; urgency=medium\n", 0), 0u) << changelog;
    }
    EXPECT_EQ(file_text::read(prefix / "share/doc/poligoni/README.md"), sourceFile("README.md"));
    EXPECT_EQ(file_text::read(prefix / "share/doc/poligoni/copyright"), sourceFile("doc/copyright"));
}

TEST(Install, UnderThePrefixGivenByGnuLayout) {
    const ScratchDirectory scratch;
    const shell::Outcome install = shell::run(installLock() + shell::quoted(POLIGONI_CMAKE) + " --install " +
                                              shell::quoted(POLIGONI_BUILD_DIR) + " --prefix " +
                                              shell::quoted((scratch.path() / "prefix").string()));
    ASSERT_EQ(install.exitStatus, 0) << install.output;
    expectProgramFiles(scratch.path() / "prefix");
}

TEST(Package, DebianPackageInstallsARunningProgram) {
    if (!shell::found("dpkg-deb") || !shell::found("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-deb or dpkg-dev is missing";
    const ScratchDirectory scratch;
    const shell::Outcome package = shell::run("cd " + shell::quoted(POLIGONI_BUILD_DIR) + " && " + installLock() +
                                              shell::quoted(POLIGONI_CPACK) + " -G DEB -B " +
                                              shell::quoted(scratch.path().string()));
    ASSERT_EQ(package.exitStatus, 0) << package.output;
    std::string deb;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        if (entry.path().extension() == ".deb") deb = entry.path().string();
    }
    ASSERT_EQ(fs::path(deb).filename().string().rfind("poligoni_" POLIGONI_VERSION "_", 0), 0u) << deb;

    const auto field = [&](const std::string& name) {
        return shell::run("dpkg-deb -f " + shell::quoted(deb) + " " + name).output;
    };
    EXPECT_EQ(field("Package"), "poligoni\n");
    EXPECT_EQ(field("Version"), POLIGONI_VERSION "\n");
    EXPECT_NE(field("Maintainer"), "\n");
    // dpkg-shlibdeps found the C and C++ libraries the program links.
    const std::string depends = field("Depends");
    EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
    EXPECT_NE(depends.find("libstdc++6"), std::string::npos) << depends;

    const fs::path root = scratch.path() / "root";
    const shell::Outcome extract = shell::run("dpkg-deb -x " + shell::quoted(deb) + " " + shell::quoted(root.string()));
    ASSERT_EQ(extract.exitStatus, 0) << extract.output;
    expectProgramFiles(root / "usr", Layout::Package);

    // lintian finds nothing to warn of, where it is installed.
    if (shell::found("lintian")) {
        const shell::Outcome lint = shell::run("lintian --fail-on error,warning " + shell::quoted(deb));
        EXPECT_EQ(lint.exitStatus, 0) << lint.output;
    }
}

}  // namespace
