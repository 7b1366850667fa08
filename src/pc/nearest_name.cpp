#include "pc/nearest_name.h"

#include <algorithm>
#include <vector>

namespace skykit::pc::text {
namespace {

// Letters added, dropped, changed or two side by side swapped to make `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::size_t columns = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * columns);
  auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * columns + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::string NearestName(std::string_view word, std::span<const std::string_view> names) {
  std::string_view best;
  std::size_t best_distance = word.size();
  for (std::string_view name : names) {
    const std::size_t d = EditDistance(word, name);
    if (d < best_distance) {
      best_distance = d;
      best = name;
    }
  }
  // A slip of a letter or two in a long word, one in a short one; anything further is another word.
  const std::size_t near = std::max<std::size_t>(1, word.size() / 4);
  return best_distance <= near ? std::string(best) : std::string();
}

std::string UnknownOption(std::string_view word, std::span<const std::string_view> names) {
  const std::string nearest = NearestName(word, names);
  std::string message = "unknown option: " + std::string(word);
  if (!nearest.empty()) message += " (did you mean " + nearest + "?)";
  return message;
}

}  // namespace skykit::pc::text
