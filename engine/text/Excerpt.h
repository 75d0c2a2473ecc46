// How a message shows a value that came from outside (a path, an option, a stored or authored text): whole when short,
// else its start and its length, so that no value, however long, makes a message long.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The characters a message shows of a value before cutting it.
inline constexpr size_t ExcerptLength = 60;

// `text` itself when it has at most ExcerptLength bytes; otherwise its first ExcerptLength bytes (never ending inside
// a UTF-8 character), "..." and the length: "abc... (3853 characters)".
std::string Excerpt(std::string_view text);

}  // namespace engine
