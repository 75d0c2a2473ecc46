// Telling the kinds of file apart through the file system's status of a path.
#include "engine/files/FileKind.h"

#include <system_error>

namespace engine {

// Asks the file system for the status of a path, following links, and turns it into a kind and a
// phrase for messages. The path itself is never opened.
FileKind KindOfFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The overload with an error code reports failure instead of throwing. The switch goes by the
    // type and not by the error, so a missing path gets its own answer and other failures end in
    // the default case.
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
        case fs::file_type::not_found:
            return {FileKind::Kind::Missing, "nothing"};
        case fs::file_type::regular:
            return {FileKind::Kind::Regular, "a regular file"};
        case fs::file_type::directory:
            return {FileKind::Kind::Folder, "a folder"};
        case fs::file_type::fifo:
            return {FileKind::Kind::Other, "a FIFO (named pipe)"};
        case fs::file_type::character:
            return {FileKind::Kind::Other, "a character device"};
        case fs::file_type::block:
            return {FileKind::Kind::Other, "a block device"};
        case fs::file_type::socket:
            return {FileKind::Kind::Other, "a socket"};
        default:
            return {FileKind::Kind::Other, error ? "a path that cannot be looked at" : "no regular file"};
    }
}

}  // namespace engine
