// The run's directory made and read back, and the plain run from start to
// end.
#include "support/transcript.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/file_text.hpp"
#include "support/run_directory.hpp"

namespace fs = std::filesystem;

namespace transcript {
namespace {

// The unprivileged user a root run drops to.
constexpr uid_t kNobody = 65534;

void writeWhole(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// mkdtemp writes the chosen name over the X's in place, hence the writable string. Each run gets a
// directory of its own.
fs::path makeTemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "poligoni-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// A link target wins over isDirectory, and that over isFifo; a plain file is what remains. A
// fixture inside a directory must come after that directory in the list.
void makeFixture(const fs::path& workDir, const Fixture& fixture) {
    const fs::path path = workDir / fixture.name;
    if (!fixture.linkTarget.empty()) {
        // The target need not exist, and a relative one is resolved from the link's own directory.
        fs::create_symlink(fixture.linkTarget, path);
        return;
    }
    if (fixture.isDirectory) {
        fs::create_directory(path);
    } else if (fixture.isFifo) {
        if (mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("mkfifo failed");
    } else {
        writeWhole(path, fixture.content);
    }
}

// Describes the entry itself: lstat does not follow links, so a dangling one is reported like any
// other. Only regular files are opened, because opening a FIFO to read would block with no writer.
Entry entryOf(const fs::directory_entry& item, Dates dates) {
    Entry entry;
    struct stat status {};
    lstat(item.path().c_str(), &status);
    // Keeps the set-id and sticky bits along with the nine permission bits.
    entry.mode = status.st_mode & 07777;
    if (S_ISLNK(status.st_mode)) {
        entry.kind = Entry::Kind::Link;
        entry.linkTarget = fs::read_symlink(item.path()).string();
    } else if (S_ISDIR(status.st_mode)) {
        entry.kind = Entry::Kind::Directory;
    } else if (S_ISFIFO(status.st_mode)) {
        entry.kind = Entry::Kind::Fifo;
    } else if (S_ISREG(status.st_mode)) {
        entry.kind = Entry::Kind::File;
        // Taken before masking, so it can differ from the length of content.
        entry.size = static_cast<unsigned long long>(status.st_size);
        const std::string content = file_text::read(item.path());
        entry.content = dates == Dates::Masked ? maskDates(content) : content;
    }
    return entry;
}

}  // namespace

Fixture fixtureFile(const std::string& fixtureName) {
    return Fixture{fixtureName, file_text::read(fs::path(POLIGONI_FIXTURES) / fixtureName)};
}

Fixture symbolicLink(const std::string& name, const std::string& target) {
    Fixture fixture{name, ""};
    fixture.linkTarget = target;
    return fixture;
}

Fixture fifo(const std::string& name) {
    Fixture fixture{name, ""};
    fixture.isFifo = true;
    return fixture;
}

// In "generated at 2001-02-03 04:05:06" and a newline, the marker takes 13 characters, the date
// runs from 13 to the newline at 32, and those 19 characters become "<DATE>". The marker itself
// stays, so the search goes on one past its start.
std::string maskDates(const std::string& content) {
    std::string masked = content;
    static const std::string marker = "generated at ";
    for (std::size_t at = masked.find(marker); at != std::string::npos; at = masked.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        const std::size_t end = masked.find('\n', start);
        // A marker with no newline after it is left as it is; no later one could have a newline
        // either.
        if (end == std::string::npos) break;
        masked.replace(start, end - start, "<DATE>");
    }
    return masked;
}

RunDirectory makeRunDirectory(const std::string& input, const std::vector<Fixture>& fixtures, User user) {
    RunDirectory directory;
    directory.scratch = makeTemporaryDirectory();
    // The program's directory lies beside the stream files, not around them, so they never turn up
    // among the entries collected from it.
    directory.workDir = directory.scratch / "cwd";
    directory.input = directory.scratch / "stdin";
    directory.output = directory.scratch / "stdout";
    directory.errors = directory.scratch / "stderr";
    fs::create_directory(directory.workDir);
    writeWhole(directory.input, input);
    for (const Fixture& fixture : fixtures) makeFixture(directory.workDir, fixture);
    // Once every fixture is in place, so that a directory made read-only
    // can still be given its files.
    for (const Fixture& fixture : fixtures) {
        if (fixture.mode != 0) fs::permissions(directory.workDir / fixture.name, static_cast<fs::perms>(fixture.mode));
    }
    // Only workDir changes hands. The fixtures keep their owner, so their permissions bind the
    // program as another user's files would.
    if (user == User::Unprivileged && geteuid() == 0) {
        if (chown(directory.workDir.c_str(), kNobody, kNobody) != 0) throw std::runtime_error("chown failed");
    }
    return directory;
}

// Needs the program to have ended, or files could still change while they are read.
void collectRun(const RunDirectory& directory, const std::vector<Fixture>& fixtures, Dates dates, Result& result) {
    result.output = file_text::read(directory.output);
    if (result.errors.empty()) result.errors = file_text::read(directory.errors);
    for (const auto& item : fs::recursive_directory_iterator(directory.workDir)) {
        // Names are relative to workDir: cwd/sub/x.pat becomes "sub/x.pat".
        const std::string name = item.path().lexically_relative(directory.workDir).string();
        const Entry entry = entryOf(item, dates);
        result.directory[name] = entry;
        bool isFixture = false;
        for (const Fixture& fixture : fixtures) isFixture = isFixture || fixture.name == name;
        const bool topLevel = name.find('/') == std::string::npos;
        // Files in subdirectories and fixtures the program changed are found only in
        // result.directory.
        if (!isFixture && topLevel && entry.kind == Entry::Kind::File) result.files[name] = entry.content;
    }
}

void removeRunDirectory(const RunDirectory& directory) {
    // A fixture directory made read-only must be writable again to be emptied.
    std::error_code ignored;
    // The iterator enters a directory on the step after it was yielded, so the rights added here
    // come in time for the descent.
    for (const auto& item : fs::recursive_directory_iterator(directory.scratch, ignored)) {
        // Links are passed over because setting permissions would follow them and change the
        // target, perhaps outside the scratch directory.
        if (item.is_directory(ignored) && !item.is_symlink(ignored)) {
            fs::permissions(item.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(directory.scratch, ignored);
}

Result run(const std::string& input, const std::vector<Fixture>& fixtures, const Limits& limits,
           const Launch& launch) {
    // The temporary lives until finish() has returned, and its destructor then finds nothing left
    // to kill or remove.
    return Running(input, fixtures, limits, launch).finish();
}

// Seams, error stream, user and umask keep their defaults, so this form runs the real binary with
// its errors in a file.
Result run(const Invocation& invocation) {
    Launch launch;
    launch.arguments = invocation.arguments;
    launch.pinnedClock = invocation.pinnedClock;
    launch.dates = invocation.dates;
    return run(invocation.input, invocation.fixtures, invocation.limits, launch);
}

// Worth asking before pinning: the loader only warns about a missing preload, and the program
// would then run by the machine's clock.
bool clockCanBePinned() { return access(kFaketimeLibrary, R_OK) == 0; }

}  // namespace transcript
