#include "suite/usage.h"

#include <algorithm>

#include "pc/nearest_name.h"

namespace skykit::suite {
namespace {

constexpr std::string_view kHelpNames[] = {"--help", "-h"};

bool IsHelp(std::string_view word) { return std::ranges::find(kHelpNames, word) != std::end(kHelpNames); }

const OptionUsage* Find(const CommandUsage& command, std::string_view word) {
  for (const OptionUsage& option : command.options) {
    if (option.name == word) return &option;
  }
  return nullptr;
}

void AppendLines(std::string& out, std::string_view lines) {
  if (lines.empty()) return;
  out += lines;
  if (lines.back() != '\n') out += '\n';
}

}  // namespace

std::string FormatUsage(const CommandUsage& command) {
  std::string out = "usage: skykit";
  if (!command.name.empty()) out += " " + std::string(command.name);
  if (!command.synopsis.empty()) out += " " + std::string(command.synopsis);
  out += '\n';
  AppendLines(out, command.summary);
  std::vector<std::string> heads;
  for (const OptionUsage& option : command.options) {
    heads.push_back(std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value)));
  }
  heads.emplace_back("-h, --help");
  std::size_t width = 0;
  for (const std::string& head : heads) width = std::max(width, head.size());
  out += "\noptions:\n";
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const std::string_view text = i < command.options.size() ? command.options[i].text : "this help";
    out += "  " + heads[i] + std::string(width - heads[i].size() + 2, ' ') + std::string(text) + '\n';
  }
  if (!command.notes.empty()) {
    out += '\n';
    AppendLines(out, command.notes);
  }
  return out;
}

std::optional<std::string> CheckOptions(const CommandUsage& command, const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word.size() < 2 || word[0] != '-' || IsHelp(word)) continue;
    const OptionUsage* option = Find(command, word);
    if (option == nullptr) {
      std::vector<std::string_view> names;
      for (const OptionUsage& o : command.options) names.push_back(o.name);
      return pc::text::UnknownOption(word, names);
    }
    if (!option->value.empty()) ++i;
  }
  return std::nullopt;
}

bool AsksForHelp(const CommandUsage& command, const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (IsHelp(args[i])) return true;
    const OptionUsage* option = Find(command, args[i]);
    if (option != nullptr && !option->value.empty()) ++i;
  }
  return false;
}

}  // namespace skykit::suite
