#include "hosts/headless/key_script.h"

#include <charconv>
#include <map>

#include "pc/ascii.h"
#include "pc/cp437.h"
#include "pc/keys.h"

namespace skykit::hosts {
namespace {

using Kind = ScriptEvent::Kind;
namespace keys = pc::keys;

const std::map<std::string, std::uint16_t>& NamedKeys() {
  static const std::map<std::string, std::uint16_t> table = {
      {"enter", keys::kEnter},
      {"esc", keys::kEsc},
      {"tab", keys::kTab},
      {"backspace", keys::kBackspace},
      {"up", keys::kUp},
      {"down", keys::kDown},
      {"left", keys::kLeft},
      {"right", keys::kRight},
      {"home", keys::kHome},
      {"end", keys::kEnd},
      {"pgup", keys::kPgUp},
      {"pgdn", keys::kPgDn},
      {"ins", keys::kIns},
      {"del", keys::kDel},
      {"shift+tab", keys::kShiftTab},
      {"ctrl+left", keys::kCtrlLeft},
      {"ctrl+right", keys::kCtrlRight},
      {"ctrl+up", keys::kCtrlUp},
      {"ctrl+down", keys::kCtrlDown},
      {"ctrl+home", keys::kCtrlHome},
      {"ctrl+end", keys::kCtrlEnd},
      {"ctrl+pgup", keys::kCtrlPgUp},
      {"ctrl+pgdn", keys::kCtrlPgDn},
      {"space", keys::kSpace},
      {"ctrl+backspace", keys::kCtrlBackspace},
  };
  return table;
}

// A command word as the table spells it: lower case, blanks left out ("Ctrl + Left" is "ctrl+left").
std::string Folded(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += pc::text::ToLower(c);
  }
  return out;
}

std::optional<int> Number(std::string_view s) {
  s = pc::text::Trim(s);
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<std::pair<int, int>> Pair(std::string_view s) {
  auto comma = s.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto a = Number(s.substr(0, comma));
  auto b = Number(s.substr(comma + 1));
  if (!a || !b) return std::nullopt;
  return std::make_pair(*a, *b);
}

std::optional<int> Button(std::string_view s) {
  std::string b = Folded(s);
  if (b == "l" || b == "left") return 0;
  if (b == "r" || b == "right") return 1;
  return std::nullopt;
}

std::optional<ScriptEvent> Command(std::string_view body) {
  std::string low = Folded(body);
  if (auto it = NamedKeys().find(low); it != NamedKeys().end()) return ScriptEvent{Kind::kKey, it->second};
  if (low.size() >= 2 && low[0] == 'f') {
    if (auto n = Number(low.substr(1)); n && *n >= 1 && *n <= 12) return ScriptEvent{Kind::kKey, keys::F(*n)};
  }
  if (low.size() == 6 && low.rfind("ctrl+", 0) == 0 && pc::text::IsLetter(low[5])) {
    return ScriptEvent{Kind::kKey, keys::Ctrl(low[5])};
  }
  auto word_end = body.find(' ');
  std::string verb = Folded(body.substr(0, word_end));
  std::string_view rest = word_end == std::string_view::npos ? std::string_view{} : body.substr(word_end + 1);
  if (verb == "wait") {
    if (auto n = Number(rest); n && *n >= 0) return ScriptEvent{Kind::kWait, 0, *n};
  } else if (verb == "mouse") {
    if (auto p = Pair(rest)) return ScriptEvent{Kind::kMouseCell, 0, p->first, p->second};
  } else if (verb == "mousepx") {
    if (auto p = Pair(rest)) return ScriptEvent{Kind::kMousePixel, 0, p->first, p->second};
  } else if (verb == "click" || verb == "down" || verb == "up") {
    if (auto b = Button(rest)) {
      Kind k = verb == "click" ? Kind::kClick : verb == "down" ? Kind::kButtonDown : Kind::kButtonUp;
      return ScriptEvent{k, 0, *b};
    }
  } else if (verb == "disk") {
    if (auto n = Number(rest); n && *n >= 1) return ScriptEvent{Kind::kDisk, 0, *n};
  }
  return std::nullopt;
}

}  // namespace

ScriptParse ParseKeyScript(std::string_view script) {
  ScriptParse out;
  std::string plain;
  auto flush = [&] {
    for (char c : pc::Utf8ToCp437(plain)) {
      auto byte = static_cast<std::uint8_t>(c);
      if (c == '\n') continue;  // line breaks in a script file only lay it out; {Enter} types Enter
      out.events.push_back({Kind::kKey, keys::ForChar(byte)});
    }
    plain.clear();
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c != '{') {
      plain += c;
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      plain += '{';
      ++i;
      continue;
    }
    auto close = script.find('}', i);
    if (close == std::string_view::npos) {
      out.error = "unclosed { at offset " + std::to_string(i);
      break;
    }
    flush();
    std::string_view body = script.substr(i + 1, close - i - 1);
    if (auto ev = Command(body)) {
      out.events.push_back(*ev);
    } else {
      out.error = "unknown key script command {" + std::string(body) + "}";
      break;
    }
    i = close;
  }
  flush();
  return out;
}

}  // namespace skykit::hosts
