#pragma once
// The name a mistyped word was probably meant to be, for messages that refuse a word ("unknown
// option: --windw (did you mean --window?)").
#include <span>
#include <string>
#include <string_view>

namespace skykit::pc::text {

// The name of `names` nearest to `word` (fewest letters added, dropped, changed or swapped), when it
// is near enough to be what was meant; empty otherwise.
std::string NearestName(std::string_view word, std::span<const std::string_view> names);

// "unknown option: --windw (did you mean --window?)", the question only when one is near.
std::string UnknownOption(std::string_view word, std::span<const std::string_view> names);

}  // namespace skykit::pc::text
