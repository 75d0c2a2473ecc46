// The check both font readers make before opening a font: it must be a regular file (a FIFO would block the read).
#pragma once

#include <stdexcept>
#include <string>

#include "engine/files/FileKind.h"
#include "engine/text/Format.h"

namespace engine {

// Throws, naming the file and the Debian package that brings it, when `path` is no regular file.
inline void CheckFontFile(const std::string& path, const char* package) {
    const FileKind found = KindOfFile(path);
    if (found.Missing())
        throw std::runtime_error(Format("Font: {0} is missing (install the Debian package {1})", path, package));
    if (!found.Regular())
        throw std::runtime_error(
            Format("Font: {0} is {1}, not a font file (install the Debian package {2} again)", path, found.what, package));
}

}  // namespace engine
