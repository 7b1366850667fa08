#include "hosts/terminal/terminal_input.h"

#include <array>
#include <cstdio>
#include <optional>
#include <ostream>

#include "hosts/realtime/key_forms.h"
#include "pc/cp437.h"
#include "pc/keys.h"

namespace skykit::hosts {
namespace {

namespace keys = pc::keys;
namespace scan = pc::keys::scan;
namespace ascii = pc::keys::ascii;

// xterm's modifier parameter: 1 + (1 Shift | 2 Alt | 4 Ctrl | 8 Meta).
std::uint16_t WithModifier(KeyForms forms, int modifier) {
  int bits = modifier > 1 ? modifier - 1 : 0;
  return forms.With((bits & 1) != 0, (bits & 4) != 0, (bits & (2 | 8)) != 0);
}

std::uint16_t Grey(GreyKey key, int modifier) { return WithModifier(GreyKeyForms(key), modifier); }
std::uint16_t Function(int n, int modifier) { return WithModifier(FunctionKeyForms(n), modifier); }

struct Step {
  std::size_t consumed = 0;  // 0: the bytes so far may begin a longer sequence; wait for more
  std::vector<TerminalEvent> events;
};

Step Emit(std::size_t consumed, std::uint16_t word) { return {consumed, {TerminalEvent::Key(word)}}; }
Step Swallow(std::size_t consumed) { return {consumed, {}}; }

// The key a byte below 80h gives on its own.
std::uint16_t SingleByteKey(std::uint8_t b) {
  switch (b) {
    case ascii::kBackspace:
    case ascii::kCtrlBackspace: return keys::kBackspace;  // terminals send either
    case ascii::kTab: return keys::kTab;
    case ascii::kEnter: return keys::kEnter;
    case ascii::kEsc: return keys::kEsc;
    default: break;
  }
  if (b < ' ') return CtrlWith(static_cast<char>('@' + b));  // Ctrl-@, Ctrl-A .. Ctrl-Z, Ctrl-\ ...
  return keys::ForChar(b);
}

// Alt with a key: the key's scan code and character 00h. The digit row has its own scan codes.
std::optional<std::uint16_t> AltKey(std::uint8_t b) {
  if (b == ascii::kCtrlBackspace || b == ascii::kBackspace) return keys::Word(scan::kBackspace, 0);
  if (b == ascii::kEnter) return keys::Word(scan::kEnter, 0);
  if (std::uint16_t word = AltWith(static_cast<char>(b))) return word;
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
    case 1:
    case 7: return Grey(GreyKey::kHome, modifier);
    case 2: return Grey(GreyKey::kIns, modifier);
    case 3: return Grey(GreyKey::kDel, modifier);
    case 4:
    case 8: return Grey(GreyKey::kEnd, modifier);
    case 5: return Grey(GreyKey::kPgUp, modifier);
    case 6: return Grey(GreyKey::kPgDn, modifier);
    default: break;
  }
  if (code >= 11 && code <= 15) return Function(code - 10, modifier);
  if (code >= 17 && code <= 21) return Function(code - 11, modifier);
  if (code == 23 || code == 24) return Function(code - 12, modifier);
  return std::nullopt;
}

// Final letters shared by CSI and SS3 forms.
std::optional<std::uint16_t> LetterKey(char final, int modifier) {
  switch (final) {
    case 'A': return Grey(GreyKey::kUp, modifier);
    case 'B': return Grey(GreyKey::kDown, modifier);
    case 'C': return Grey(GreyKey::kRight, modifier);
    case 'D': return Grey(GreyKey::kLeft, modifier);
    case 'H': return Grey(GreyKey::kHome, modifier);
    case 'F': return Grey(GreyKey::kEnd, modifier);
    case 'P': return Function(1, modifier);
    case 'Q': return Function(2, modifier);
    case 'R': return Function(3, modifier);
    case 'S': return Function(4, modifier);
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

Step KeyOrSwallow(std::size_t consumed, std::optional<std::uint16_t> word) {
  return word ? Emit(consumed, *word) : Swallow(consumed);
}

// Linux console F1-F5: ESC [ [ A..E.
Step DecodeLinuxFunctionKey(std::string_view in, bool final) {
  if (in.size() < 4) return final ? Swallow(in.size()) : Step{};
  char c = in[3];
  if (c >= 'A' && c <= 'E') return Emit(4, keys::F(c - 'A' + 1));
  return Swallow(4);
}

// X10 mouse: ESC [ M and three bytes of button, column and row, each offset by 32.
Step DecodeX10Mouse(std::string_view in, bool final) {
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

// SGR mouse: ESC [ < button ; column ; row, then M (press, motion) or m (release).
Step DecodeSgrMouse(std::string_view params, char f, std::size_t consumed) {
  if (f != 'M' && f != 'm') return Swallow(consumed);
  auto p = Params(params);
  if (p.size() < 3) return Swallow(consumed);
  return {consumed, {TerminalEvent::Mouse(SgrMouse(p[0], p[1], p[2], f == 'm'))}};
}

// The key a complete sequence with parameters `p` and final byte `f` names.
std::optional<std::uint16_t> CsiKey(char f, const std::vector<int>& p) {
  switch (f) {
    case 'Z': return keys::kShiftTab;
    case '~': return TildeKey(p[0], ParamOr(p, 1, 1));
    case '^': return TildeKey(p[0], 5);  // rxvt Ctrl
    case '@': return TildeKey(p[0], 6);  // rxvt Ctrl-Shift
    default: break;
  }
  // A single parameter with a letter is not a key of any terminal we know, except "1" itself.
  if (p.size() == 1 && p[0] > 1) return std::nullopt;
  return LetterKey(f, ParamOr(p, 1, 1));
}

// Where the bytes from `from` on stop being within [lo, hi].
std::size_t SkipBytes(std::string_view in, std::size_t from, std::uint8_t lo, std::uint8_t hi) {
  while (from < in.size() && static_cast<std::uint8_t>(in[from]) >= lo && static_cast<std::uint8_t>(in[from]) <= hi) {
    ++from;
  }
  return from;
}

// ESC [ ... : `in` starts with the two bytes. Parameter bytes 30h-3Fh, intermediates 20h-2Fh, final
// 40h-7Eh.
Step DecodeCsi(std::string_view in, bool final) {
  if (in.size() < 3) return final ? Emit(2, *AltKey('[')) : Step{};
  if (in[2] == '[') return DecodeLinuxFunctionKey(in, final);
  if (in[2] == 'M') return DecodeX10Mouse(in, final);
  const std::size_t params_end = SkipBytes(in, 2, 0x30, 0x3F);
  const std::string_view params = in.substr(2, params_end - 2);
  // rxvt ends a numbered key held with Shift with '$' (an intermediate by the standard), so '$' after
  // the digits ends the sequence too.
  if (params_end < in.size() && in[params_end] == '$')
    return KeyOrSwallow(params_end + 1, TildeKey(Params(params)[0], 2));
  const std::size_t i = SkipBytes(in, params_end, 0x20, 0x2F);
  if (i >= in.size()) return final || i >= kMaxSequence ? Swallow(in.size()) : Step{};
  auto last = static_cast<std::uint8_t>(in[i]);
  if (last < 0x40 || last > 0x7E) return Swallow(i);  // broken sequence: drop it, keep the byte
  const auto f = static_cast<char>(last);
  const std::size_t consumed = i + 1;
  if (!params.empty() && params[0] == '<') return DecodeSgrMouse(params.substr(1), f, consumed);
  if (!params.empty() && (params[0] == '?' || params[0] == '>' || params[0] == '=')) {
    return Swallow(consumed);  // replies to queries, never keys
  }
  if (i > params_end) return Swallow(consumed);  // intermediates: not a key
  return KeyOrSwallow(consumed, CsiKey(f, Params(params)));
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
    case 'M': return Emit(consumed, keys::kEnter);   // keypad Enter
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

Step DecodeOne(std::string_view in, bool final);

// A byte of 80h or more that begins no UTF-8 character: a terminal's 8-bit meta (xterm's default
// without metaSendsEscape, where the locale is not UTF-8), Alt with the key of its low seven bits, the
// same as ESC and that key.
Step MetaByte(std::uint8_t b) {
  const char escaped[] = {static_cast<char>(ascii::kEsc), static_cast<char>(b & 0x7F)};
  Step step = DecodeOne(std::string_view(escaped, 2), true);
  step.consumed = 1;
  return step;
}

// One event (or none) from the front of `in`, which is not empty.
Step DecodeOne(std::string_view in, bool final) {
  auto b = static_cast<std::uint8_t>(in[0]);
  if (b == ascii::kEsc) {
    if (in.size() < 2) return final ? Emit(1, keys::kEsc) : Step{};
    auto next = static_cast<std::uint8_t>(in[1]);
    if (next == '[') return DecodeCsi(in, final);
    if (next == 'O') return DecodeSs3(in, final);
    if (next >= '1' && next <= '3') return {2, {TerminalEvent::DiskChange(next - '0')}};
    if (next == ascii::kEsc) return Emit(1, keys::kEsc);
    if (auto word = AltKey(next)) return Emit(2, *word);
    return Emit(1, keys::kEsc);
  }
  if (b < 0x80) return Emit(1, SingleByteKey(b));
  std::size_t len = Utf8Length(b);
  if (len == 0) return MetaByte(b);
  // A lead byte whose continuation does not follow (soon) was a meta byte; a broken sequence after
  // its first continuation byte is noise.
  auto continues = [&in](std::size_t i) { return (static_cast<std::uint8_t>(in[i]) & 0xC0) == 0x80; };
  if (in.size() < len) {
    for (std::size_t i = 1; i < in.size(); ++i) {
      if (!continues(i)) return i == 1 ? MetaByte(b) : Swallow(i);
    }
    if (!final) return Step{};
    return in.size() == 1 ? MetaByte(b) : Swallow(in.size());
  }
  char32_t cp = b & (0xFF >> (len + 1));
  for (std::size_t i = 1; i < len; ++i) {
    if (!continues(i)) return i == 1 ? MetaByte(b) : Swallow(i);
    cp = (cp << 6) | (static_cast<std::uint8_t>(in[i]) & 0x3F);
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
    case TerminalEvent::Kind::kKey: std::snprintf(buf, sizeof buf, "key %04X", e.key); break;
    case TerminalEvent::Kind::kMouse:
      std::snprintf(buf, sizeof buf, "mouse %s button %d at col %d row %d", ActionName(e.mouse.action), e.mouse.button,
                    e.mouse.col, e.mouse.row);
      break;
    case TerminalEvent::Kind::kDiskChange: std::snprintf(buf, sizeof buf, "disk %d", e.disk); break;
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
