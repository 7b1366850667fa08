#pragma once
// Links planted where a program is about to write: at the scratch names it will try next, and at the
// names older versions of it used.
#include <filesystem>
#include <string>
#include <vector>

namespace skykit::testing {

// The scratch names this process will try next beside `name` in `folder` (a scratch file made and
// removed first tells where its serials have got to), `count` of them.
std::vector<std::string> NextScratchNames(const std::filesystem::path& folder, const std::string& name, int count);

// A link to `target` at each name of `folder` (the folder made where missing).
void PlantLinks(const std::filesystem::path& folder, const std::vector<std::string>& names,
                const std::filesystem::path& target);

// The next scratch names of each file of `folder` (a few of each), and the names given, as links to
// `target`: what a planting neighbour would do before the program writes those files.
void PlantLinksBeside(const std::filesystem::path& folder, const std::vector<std::string>& files,
                      const std::vector<std::string>& other_names, const std::filesystem::path& target);

}  // namespace skykit::testing
