#include "hosts/terminal/terminal_input.h"

#include <array>
#include <cstdio>
#include <optional>
#include <ostream>

#include "pc/cp437.h"
#include "pc/keys.h"

namespace skykit::hosts {
namespace {

namespace keys = pc::keys;

// Keys that come with modifiers, and the words an enhanced keyboard gives for them (IBM PC/AT
// Technical Reference, keyboard scan code tables; Alt forms of the grey keys carry character 00h).
enum class Special { kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kF1 };

struct SpecialWords {
  std::uint16_t plain, shift, ctrl, alt;
};

constexpr std::array<SpecialWords, 10> kBlockWords = {{
    {keys::kUp, keys::kUp, keys::kCtrlUp, 0x9800},
    {keys::kDown, keys::kDown, keys::kCtrlDown, 0xA000},
    {keys::kLeft, keys::kLeft, keys::kCtrlLeft, 0x9B00},
    {keys::kRight, keys::kRight, keys::kCtrlRight, 0x9D00},
    {keys::kHome, keys::kHome, keys::kCtrlHome, 0x9700},
    {keys::kEnd, keys::kEnd, keys::kCtrlEnd, 0x9F00},
    {keys::kPgUp, keys::kPgUp, keys::kCtrlPgUp, 0x9900},
    {keys::kPgDn, keys::kPgDn, keys::kCtrlPgDn, 0xA100},
    {keys::kIns, keys::kIns, 0x92E0, 0xA200},
    {keys::kDel, keys::kDel, 0x93E0, 0xA300},
}};

SpecialWords FunctionKeyWords(int n) {
  auto word = [](int scan) { return keys::Word(static_cast<std::uint8_t>(scan), 0); };
  if (n <= 10) return {keys::F(n), word(0x54 + n - 1), word(0x5E + n - 1), word(0x68 + n - 1)};
  return {keys::F(n), word(0x87 + n - 11), word(0x89 + n - 11), word(0x8B + n - 11)};
}

// xterm's modifier parameter: 1 + (1 Shift | 2 Alt | 4 Ctrl | 8 Meta).
std::uint16_t WithModifier(SpecialWords words, int modifier) {
  int bits = modifier > 1 ? modifier - 1 : 0;
  if (bits & 4) return words.ctrl;
  if (bits & (2 | 8)) return words.alt;
  if (bits & 1) return words.shift;
  return words.plain;
}

std::uint16_t SpecialKey(Special key, int fkey, int modifier) {
  if (key == Special::kF1) return WithModifier(FunctionKeyWords(fkey), modifier);
  return WithModifier(kBlockWords[static_cast<std::size_t>(key)], modifier);
}

struct Step {
  std::size_t consumed = 0;  // 0: the bytes so far may begin a longer sequence; wait for more
  std::vector<TerminalEvent> events;
};

Step Emit(std::size_t consumed, std::uint16_t word) { return {consumed, {TerminalEvent::Key(word)}}; }
Step Swallow(std::size_t consumed) { return {consumed, {}}; }

// The key a byte below 80h gives on its own.
std::uint16_t SingleByteKey(std::uint8_t b) {
  switch (b) {
    case 0x00: return 0x0300;  // Ctrl-@ (Ctrl-2)
    case 0x08: case 0x7F: return keys::kBackspace;  // terminals send either for the Backspace key
    case 0x09: return keys::kTab;
    case 0x0D: return keys::kEnter;
    case 0x1B: return keys::kEsc;
    case 0x1C: return 0x2B1C;  // Ctrl-backslash
    case 0x1D: return 0x1B1D;  // Ctrl-]
    case 0x1E: return 0x071E;  // Ctrl-^ (Ctrl-6)
    case 0x1F: return 0x0C1F;  // Ctrl-_ (Ctrl-minus)
    default: break;
  }
  if (b >= 1 && b <= 26) return keys::Ctrl(static_cast<char>('A' + b - 1));
  return keys::ForChar(b);
}

// Alt with a key: the key's scan code and character 00h. The digit row has its own scan codes.
std::optional<std::uint16_t> AltKey(std::uint8_t b) {
  if (b >= '1' && b <= '9') return keys::Word(static_cast<std::uint8_t>(0x78 + b - '1'), 0);
  if (b == '0') return 0x8100;
  if (b == '-') return 0x8200;
  if (b == '=') return 0x8300;
  if (b == 0x7F || b == 0x08) return 0x0E00;
  if (b == 0x0D) return 0x1C00;
  if (b >= 0x20 && b < 0x7F && b != ' ') {
    std::uint8_t scan = keys::Scan(keys::ForChar(b));
    if (scan != 0) return keys::Word(scan, 0);
  }
  return std::nullopt;
}

// Parameters of a control sequence, split at ';' (missing ones are 0).
std::vector<int> Params(std::string_view text) {
  std::vector<int> out(1, 0);
  for (char c : text) {
    if (c == ';' || c == ':') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (out.back() < 100000) out.back() = out.back() * 10 + (c - '0');
    }
  }
  return out;
}

int ParamOr(const std::vector<int>& p, std::size_t i, int fallback) {
  return i < p.size() && p[i] != 0 ? p[i] : fallback;
}

std::optional<std::uint16_t> TildeKey(int code, int modifier) {
  switch (code) {
    case 1: case 7: return SpecialKey(Special::kHome, 0, modifier);
    case 2: return SpecialKey(Special::kIns, 0, modifier);
    case 3: return SpecialKey(Special::kDel, 0, modifier);
    case 4: case 8: return SpecialKey(Special::kEnd, 0, modifier);
    case 5: return SpecialKey(Special::kPgUp, 0, modifier);
    case 6: return SpecialKey(Special::kPgDn, 0, modifier);
    default: break;
  }
  if (code >= 11 && code <= 15) return SpecialKey(Special::kF1, code - 10, modifier);
  if (code >= 17 && code <= 21) return SpecialKey(Special::kF1, code - 11, modifier);
  if (code == 23 || code == 24) return SpecialKey(Special::kF1, code - 12, modifier);
  return std::nullopt;
}

// Final letters shared by CSI and SS3 forms.
std::optional<std::uint16_t> LetterKey(char final, int modifier) {
  switch (final) {
    case 'A': return SpecialKey(Special::kUp, 0, modifier);
    case 'B': return SpecialKey(Special::kDown, 0, modifier);
    case 'C': return SpecialKey(Special::kRight, 0, modifier);
    case 'D': return SpecialKey(Special::kLeft, 0, modifier);
    case 'H': return SpecialKey(Special::kHome, 0, modifier);
    case 'F': return SpecialKey(Special::kEnd, 0, modifier);
    case 'P': return SpecialKey(Special::kF1, 1, modifier);
    case 'Q': return SpecialKey(Special::kF1, 2, modifier);
    case 'R': return SpecialKey(Special::kF1, 3, modifier);
    case 'S': return SpecialKey(Special::kF1, 4, modifier);
    default: return std::nullopt;
  }
}

MouseReport SgrMouse(int code, int x, int y, bool release) {
  MouseReport m;
  m.col = x;
  m.row = y;
  m.button = code & 3;
  if (code & 64) {
    m.action = (code & 1) ? MouseReport::Action::kWheelDown : MouseReport::Action::kWheelUp;
  } else if (code & 32) {
    m.action = MouseReport::Action::kMove;
  } else {
    m.action = release ? MouseReport::Action::kRelease : MouseReport::Action::kPress;
  }
  return m;
}

constexpr std::size_t kMaxSequence = 64;  // longer "sequences" are noise; drop them

// ESC [ ... : `in` starts with the two bytes.
Step DecodeCsi(std::string_view in, bool final) {
  if (in.size() < 3) return final ? Emit(2, *AltKey('[')) : Step{};
  if (in[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (in.size() < 4) return final ? Swallow(in.size()) : Step{};
    char c = in[3];
    if (c >= 'A' && c <= 'E') return Emit(4, keys::F(c - 'A' + 1));
    return Swallow(4);
  }
  if (in[2] == 'M') {  // X10 mouse: three bytes of button, column and row, each offset by 32
    if (in.size() < 6) return final ? Swallow(in.size()) : Step{};
    int code = static_cast<std::uint8_t>(in[3]) - 32;
    int x = static_cast<std::uint8_t>(in[4]) - 32;
    int y = static_cast<std::uint8_t>(in[5]) - 32;
    MouseReport m;
    if ((code & 3) == 3 && !(code & 64)) {
      m = SgrMouse(code & ~3, x, y, true);
      m.button = 0;  // X10 does not say which button was released
      m.action = (code & 32) ? MouseReport::Action::kMove : MouseReport::Action::kRelease;
    } else {
      m = SgrMouse(code, x, y, false);
    }
    return {6, {TerminalEvent::Mouse(m)}};
  }
  // Parameter bytes 30h-3Fh, intermediates 20h-2Fh, final 40h-7Eh. rxvt ends numbered keys with '$'
  // (an intermediate by the standard), so '$' after digits ends the sequence too.
  std::size_t i = 2;
  while (i < in.size() && static_cast<std::uint8_t>(in[i]) >= 0x30 && static_cast<std::uint8_t>(in[i]) <= 0x3F) ++i;
  std::size_t params_end = i;
  if (i < in.size() && in[i] == '$') {
    ++i;
    auto p = Params(in.substr(2, params_end - 2));
    if (auto word = TildeKey(p[0], 2)) return Emit(i, *word);
    return Swallow(i);
  }
  while (i < in.size() && static_cast<std::uint8_t>(in[i]) >= 0x20 && static_cast<std::uint8_t>(in[i]) <= 0x2F) ++i;
  if (i >= in.size()) {
    if (final || i >= kMaxSequence) return Swallow(in.size());
    return Step{};
  }
  auto last = static_cast<std::uint8_t>(in[i]);
  std::size_t consumed = i + 1;
  if (last < 0x40 || last > 0x7E) return Swallow(i);  // broken sequence: drop it, keep the byte
  std::string_view params = in.substr(2, params_end - 2);
  char f = static_cast<char>(last);

  if (!params.empty() && params[0] == '<') {  // SGR mouse
    if (f != 'M' && f != 'm') return Swallow(consumed);
    auto p = Params(params.substr(1));
    if (p.size() < 3) return Swallow(consumed);
    return {consumed, {TerminalEvent::Mouse(SgrMouse(p[0], p[1], p[2], f == 'm'))}};
  }
  if (!params.empty() && (params[0] == '?' || params[0] == '>' || params[0] == '=')) {
    return Swallow(consumed);  // replies to queries, never keys
  }
  if (consumed != params_end + 1) return Swallow(consumed);  // intermediates: not a key

  auto p = Params(params);
  if (f == 'Z') return Emit(consumed, keys::kShiftTab);
  if (f == '~' || f == '^' || f == '@') {
    int modifier = ParamOr(p, 1, 1);
    if (f == '^') modifier = 5;  // rxvt Ctrl
    if (f == '@') modifier = 6;  // rxvt Ctrl-Shift
    if (auto word = TildeKey(p[0], modifier)) return Emit(consumed, *word);
    return Swallow(consumed);
  }
  if (auto word = LetterKey(f, ParamOr(p, 1, 1))) {
    // A single parameter with a letter is not a key of any terminal we know, except "1" itself.
    if (p.size() == 1 && p[0] > 1) return Swallow(consumed);
    return Emit(consumed, *word);
  }
  return Swallow(consumed);
}

// ESC O x: `in` starts with the two bytes. Some terminals put a modifier digit before the letter.
Step DecodeSs3(std::string_view in, bool final) {
  std::size_t i = 2;
  int modifier = 1;
  while (i < in.size() && in[i] >= '0' && in[i] <= '9') {
    modifier = in[i] - '0';
    ++i;
  }
  if (i >= in.size()) {
    if (!final) return Step{};
    return i == 2 ? Emit(2, *AltKey('O')) : Swallow(in.size());
  }
  char f = in[i];
  std::size_t consumed = i + 1;
  switch (f) {
    case 'M': return Emit(consumed, keys::kEnter);  // keypad Enter
    case 'a': return Emit(consumed, keys::kCtrlUp);  // rxvt Ctrl-arrows
    case 'b': return Emit(consumed, keys::kCtrlDown);
    case 'c': return Emit(consumed, keys::kCtrlRight);
    case 'd': return Emit(consumed, keys::kCtrlLeft);
    default: break;
  }
  if (auto word = LetterKey(f, modifier)) return Emit(consumed, *word);
  return Swallow(consumed);
}

std::size_t Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// One event (or none) from the front of `in`, which is not empty.
Step DecodeOne(std::string_view in, bool final) {
  auto b = static_cast<std::uint8_t>(in[0]);
  if (b == 0x1B) {
    if (in.size() < 2) return final ? Emit(1, keys::kEsc) : Step{};
    auto next = static_cast<std::uint8_t>(in[1]);
    if (next == '[') return DecodeCsi(in, final);
    if (next == 'O') return DecodeSs3(in, final);
    if (next >= '1' && next <= '3') return {2, {TerminalEvent::DiskChange(next - '0')}};
    if (next == 0x1B) return Emit(1, keys::kEsc);
    if (auto word = AltKey(next)) return Emit(2, *word);
    return Emit(1, keys::kEsc);
  }
  if (b < 0x80) return Emit(1, SingleByteKey(b));
  std::size_t len = Utf8Length(b);
  if (len == 0) return Swallow(1);
  if (in.size() < len) {
    for (std::size_t i = 1; i < in.size(); ++i) {
      if ((static_cast<std::uint8_t>(in[i]) & 0xC0) != 0x80) return Swallow(i);
    }
    return final ? Swallow(in.size()) : Step{};
  }
  char32_t cp = b & (0xFF >> (len + 1));
  for (std::size_t i = 1; i < len; ++i) {
    auto c = static_cast<std::uint8_t>(in[i]);
    if ((c & 0xC0) != 0x80) return Swallow(i);
    cp = (cp << 6) | (c & 0x3F);
  }
  std::uint8_t byte = 0;
  if (!pc::UnicodeToCp437(cp, byte) || byte < 0x80) return Swallow(len);
  return Emit(len, keys::Word(0, byte));  // typed by Alt and the keypad on a PC: no scan code
}

// Decodes `in` as far as it goes; returns how much of it was used.
std::size_t DecodeInto(std::string_view in, bool final, std::vector<TerminalEvent>& out) {
  std::size_t pos = 0;
  while (pos < in.size()) {
    Step step = DecodeOne(in.substr(pos), final);
    if (step.consumed == 0) break;
    out.insert(out.end(), step.events.begin(), step.events.end());
    pos += step.consumed;
  }
  return pos;
}

const char* ActionName(MouseReport::Action a) {
  switch (a) {
    case MouseReport::Action::kPress: return "press";
    case MouseReport::Action::kRelease: return "release";
    case MouseReport::Action::kMove: return "move";
    case MouseReport::Action::kWheelUp: return "wheel-up";
    case MouseReport::Action::kWheelDown: return "wheel-down";
  }
  return "?";
}

}  // namespace

void PrintTo(const TerminalEvent& e, std::ostream* os) {
  char buf[64];
  switch (e.kind) {
    case TerminalEvent::Kind::kKey:
      std::snprintf(buf, sizeof buf, "key %04X", e.key);
      break;
    case TerminalEvent::Kind::kMouse:
      std::snprintf(buf, sizeof buf, "mouse %s button %d at col %d row %d", ActionName(e.mouse.action),
                    e.mouse.button, e.mouse.col, e.mouse.row);
      break;
    case TerminalEvent::Kind::kDiskChange:
      std::snprintf(buf, sizeof buf, "disk %d", e.disk);
      break;
  }
  *os << buf;
}

std::vector<TerminalEvent> DecodeTerminalInput(std::string_view bytes) {
  std::vector<TerminalEvent> out;
  DecodeInto(bytes, true, out);
  return out;
}

std::vector<TerminalEvent> TerminalInputParser::Feed(std::string_view bytes, std::int64_t now_ms) {
  std::vector<TerminalEvent> out;
  if (bytes.empty()) return out;
  pending_.append(bytes);
  last_bytes_ms_ = now_ms;
  pending_.erase(0, DecodeInto(pending_, false, out));
  return out;
}

std::vector<TerminalEvent> TerminalInputParser::Expire(std::int64_t now_ms) {
  std::vector<TerminalEvent> out;
  if (pending_.empty() || now_ms - last_bytes_ms_ < kEscapeTimeoutMs) return out;
  DecodeInto(pending_, true, out);
  pending_.clear();
  return out;
}

std::int64_t TerminalInputParser::PendingTimeoutMs(std::int64_t now_ms) const {
  if (pending_.empty()) return -1;
  std::int64_t left = kEscapeTimeoutMs - (now_ms - last_bytes_ms_);
  return left > 0 ? left : 0;
}

}  // namespace skykit::hosts
