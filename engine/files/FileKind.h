// What lies at a path, told without opening it. The game opens only regular files (or links to them) for reading, so
// that a FIFO cannot block it and a folder, a device or a socket is refused with a message that says what it is.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

struct FileKind {
    enum class Kind { Missing, Regular, Folder, Other };
    Kind kind = Kind::Missing;
    // For messages: "a regular file", "a folder", "a FIFO (named pipe)", "a character device", ...
    std::string_view what;

    bool Missing() const { return kind == Kind::Missing; }
    bool Regular() const { return kind == Kind::Regular; }
};

// Follows links; a path that cannot be looked at (no permission, a name too long) counts as Other.
FileKind KindOfFile(const std::filesystem::path& path);

}  // namespace engine
