// Writes a set's file through one entry point: the kind's row chooses its plain
// or its fast writer by the size of the set, and its extension names the file.
#include "formats/set_files.hpp"

#include <cerrno>
#include <cstring>

namespace {

// Refuses an empty base name: it would make a hidden file of the extension
// alone (".pat"), no name a file can be created under.
WriteOutcome emptyName(FileKind kind) {
    return {WriteOutcome::Kind::NotCreated, std::string(extensionOf(kind)), std::strerror(EINVAL)};
}

}  // namespace

SetFileWriter writerFor(const FileFormat& format, int polygons, int patterns) {
    if (format.writeFast != nullptr && patterns >= format.fastFrom(polygons)) return format.writeFast;
    return format.writePlain;
}

WriteOutcome writeSetFile(FileKind kind, const std::string& baseName, PolygonView polygons, const SetOfFile& set,
                          WriteProgress* progress) {
    if (baseName.empty()) return emptyName(kind);
    const SetFileWriter write = writerFor(formatOf(kind), polygons.count, set.size);
    return write(fileNameOf(kind, baseName), polygons, set, progress);
}
