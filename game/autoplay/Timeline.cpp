// Writing the rows as they come, flushed, so that a run stopped early leaves the minutes it played.
#include "game/autoplay/Timeline.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ringmerge {
namespace {

std::runtime_error WriteError(const std::filesystem::path& path, int error) {
    return std::runtime_error("cannot write the timeline \"" + path.string() + "\": " + std::strerror(error) +
                              "; give --timeline a file in a folder that exists and may be written");
}

}  // namespace

Timeline::Timeline(std::filesystem::path filePath) : path(std::move(filePath)) {
    errno = 0;
    file.open(path, std::ios::out | std::ios::trunc);
    if (!file) throw WriteError(path, errno);
    file << PlayReport::CsvHeader() << '\n' << std::flush;
}

void Timeline::Write(const PlayReport& report) {
    file << report.ToCsvRow() << '\n' << std::flush;
    if (!file) throw WriteError(path, errno);
}

}  // namespace ringmerge
