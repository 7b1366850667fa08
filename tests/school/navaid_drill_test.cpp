// The ident drill over the navaid file: the file's lines and the airport positions read, the VORs
// about a home airport, the order that brings a wrong ident back, and the drill on the trainer's
// screen from SKFIND's last flight or a typed airport, its idents heard in the tones and by an
// independent decoder, on a small pack of the test's own and on the pack the distribution disks carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "airportdb/airportdb.h"
#include "hosts/audio/wav_sink.h"
#include "locator/launch_file.h"
#include "pc/ascii.h"
#include "school/morse.h"
#include "school/navaid_fixture.h"
#include "school/navaids.h"
#include "school/school_fixture.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace skykit::testing {
namespace {

using namespace navaid_fixture;

const std::string kIdents = school_keys::Navaids(7);

TEST(NavaidFile, LinesAndPositionsAreReadByTheirColumns) {
  const std::string lines = NavaidLine(kStations[5]) + "SHORT LINE\r\n" +
                            NavaidLine({"", "NO IDENT", "VOR", "110.00", 40, -80}) +
                            std::string(NavaidLine(kStations[3])).substr(0, 82) + "\n";  // a line end without CR
  const auto navaids = school::ParseNavaids(lines);
  ASSERT_EQ(navaids.size(), 2u);
  EXPECT_EQ(navaids[0].ident, "OBK");
  EXPECT_EQ(navaids[0].name, "NORTHBROOK");
  EXPECT_EQ(navaids[0].type, "VORTAC");
  EXPECT_EQ(navaids[0].frequency, "113.00");
  EXPECT_DOUBLE_EQ(navaids[0].position.lat, 42.2205);
  EXPECT_DOUBLE_EQ(navaids[0].position.lon, -87.95139);
  EXPECT_TRUE(school::IsVor(navaids[0]));
  EXPECT_EQ(navaids[1].ident, "ENW");
  EXPECT_EQ(navaids[1].frequency, "370");
  EXPECT_FALSE(school::IsVor(navaids[1]));

  const std::string airpos =
      BlankPositionRecord() + BlankPositionRecord() + PositionRecord(41.5, -87.25, "KXYZ") + BlankPositionRecord();
  struct Case {
    int number;
    bool known;
    const char* why;
  };
  for (const Case c : {Case{3, true, "a position"}, Case{4, false, "a record of blanks"},
                       Case{2, false, "the blank records before the first airport"}, Case{5, false, "past the file"},
                       Case{0, false, "no airport 0"}}) {
    SCOPED_TRACE(c.why);
    const auto p = school::AirportPosition(airpos, c.number);
    ASSERT_EQ(p.has_value(), c.known);
    if (p) {
      EXPECT_DOUBLE_EQ(p->lat, 41.5);
      EXPECT_DOUBLE_EQ(p->lon, -87.25);
    }
  }
}

TEST(NavaidFile, TheDrillTakesTheVorsWithinAHundredMilesNearestFirst) {
  std::string lines;
  for (const Station& s : kStations) lines += NavaidLine(s);
  const auto near = school::VorsNear(school::ParseNavaids(lines), {41.85861, -87.60750});
  std::vector<std::string> idents;
  for (const auto& v : near) idents.push_back(v.vor.ident);
  // Not the beacon ENW, not ABQ 989 NM away.
  EXPECT_EQ(idents, (std::vector<std::string>{"CGT", "OBK", "DPA", "GIJ"}));
  ASSERT_EQ(near.size(), 4u);
  EXPECT_NEAR(near[0].distance_nm, 20.93, 0.05);
  EXPECT_NEAR(near[3].distance_nm, 57.93, 0.05);

  // At most ten, the nearest.
  std::string many;
  for (int i = 0; i < 14; ++i) {
    const std::string ident = "V" + std::string(1, static_cast<char>('A' + i));
    many += NavaidLine({ident.c_str(), "STATION", "VOR", "110.00", 41.0 + 0.1 * (13 - i), -87.0});
  }
  const auto ten = school::VorsNear(school::ParseNavaids(many), {41.0, -87.0});
  ASSERT_EQ(ten.size(), school::kMostDrillVors);
  EXPECT_EQ(ten.front().vor.ident, "VN");
  EXPECT_EQ(ten.back().vor.ident, "VE");
}

TEST(IdentRound, AWrongIdentComesBackAfterThreeOthersOrAtTheEnd) {
  struct Case {
    const char* what;
    std::vector<bool> answers;  // for each ident asked, in turn
    std::vector<int> asked;
  };
  const Case cases[] = {
      {"all right: each once", {true, true, true, true, true}, {0, 1, 2, 3, 4}},
      {"the first wrong: back after three", {false, true, true, true, true, true}, {0, 1, 2, 3, 0, 4}},
      {"wrong near the end: back at the end", {true, true, true, false, true, true}, {0, 1, 2, 3, 4, 3}},
      {"wrong twice: back twice", {false, true, true, true, false, true, true}, {0, 1, 2, 3, 0, 4, 0}},
      {"the last wrong: asked again at once", {true, true, true, true, false, true}, {0, 1, 2, 3, 4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    school::IdentRound round({0, 1, 2, 3, 4});
    std::vector<int> asked;
    for (bool right : c.answers) {
      ASSERT_FALSE(round.done());
      asked.push_back(round.current());
      round.Answer(right);
    }
    EXPECT_TRUE(round.done());
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(round.asked(), static_cast<int>(c.answers.size()));
  }
}

// The text the speaker keyed in tones from `from` on, at the drill's 7 words per minute (PARIS
// timing: elements one dot apart, characters three, and the pause between sendings longer still).
std::string Keyed(const std::vector<pc::ToneEvent>& log, std::size_t from = 0) {
  const double dot = 1.2 / 7 * pc::kTicksPerSecond;
  std::string text, code;
  for (std::size_t i = from; i < log.size(); ++i) {
    const auto& t = log[i];
    if (t.freq_hz != pc::kInaudibleHz) {
      EXPECT_EQ(t.freq_hz, 1020);
      code += t.duration_ticks < 2 * dot ? '.' : '-';
      continue;
    }
    if (t.duration_ticks > 1.5 * dot && !code.empty()) {
      for (const auto& e : school::kMorseTable) {
        if (e.code == code && e.character != 0) text += e.character;
      }
      code.clear();
    }
    if (t.duration_ticks > 10 * dot) text += ' ';
  }
  return text;
}

// "OBK OBK OBK": one ident keyed three times.
std::string OneIdent(const std::string& keyed) {
  const std::string first = keyed.substr(0, keyed.find(' '));
  EXPECT_EQ(keyed, first + " " + first + " " + first);
  return first;
}

const std::map<std::string, std::string> kStationLines = {
    {"CGT", "CHICAGO HEIGHTS|VORTAC  114.20 MHZ  21 NM FROM HOME"},
    {"OBK", "NORTHBROOK|VORTAC  113.00 MHZ  27 NM FROM HOME"},
    {"DPA", "DUPAGE|VORDME  108.40 MHZ  33 NM FROM HOME"},
    {"GIJ", "GIPPER|VORDME  115.40 MHZ  58 NM FROM HOME"},
};

TEST(VorDrill, FromSkfindsLastFlightEachVorNearTheHomeAirportIsKeyedAndNamed) {
  SessionWithSettings s;
  InstallNavaidPack(s);
  InstallFlightFromMeigs(s);
  s.Start("SKSCHOOL", kIdents);
  EXPECT_EQ(s.Text(10, 6, 30), "HOME KCGX MEIGS FIELD, IL     ");
  EXPECT_EQ(s.Text(12, 6, 9), "IDENT? _ ");
  EXPECT_EQ(s.Text(5, 55, 13), " WPM:  7     ");
  EXPECT_EQ(s.Text(6, 55, 14), "FREQ:  1020   ");

  std::vector<std::string> asked;
  std::size_t from = 0;
  std::string wrong;
  for (int turn = 0; turn < 5; ++turn) {
    SCOPED_TRACE(turn);
    const std::string ident = OneIdent(Keyed(s.Tones(), from));
    ASSERT_TRUE(kStationLines.count(ident)) << ident;
    asked.push_back(ident);
    // The second ident is answered wrong; it comes back at the end, the fifth.
    const bool right = turn != 1;
    if (!right) wrong = ident;
    s.Type((right ? ident : std::string("qqq")) + "{Enter}");
    const std::string& line = kStationLines.at(ident);
    const std::size_t bar = line.find('|');
    EXPECT_EQ(s.Text(14, 6, 40), (ident + "  " + line.substr(0, bar)).append(40 - 5 - bar, ' '));
    EXPECT_EQ(s.Text(15, 6, 37), line.substr(bar + 1) + "  ");
    const std::string verdict = (right ? "RIGHT" : "NOT QQQ: IT COMES BACK LATER") + std::string("   SCORE ") +
                                std::to_string(turn == 0 ? 1 : turn) + " OF " + std::to_string(turn + 1);
    EXPECT_EQ(s.Text(16, 6, static_cast<int>(verdict.size()) + 1), verdict + " ");
    from = s.Tones().size();
    s.Type("x");
  }
  EXPECT_EQ(asked[4], wrong);
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 4u);  // every near VOR, ABQ and the beacon never
  EXPECT_EQ(s.Text(16, 6, 36), "EVERY VOR NAMED: 4 RIGHT OF 5 ASKED ");
  s.Type("{Esc}");
  EXPECT_TRUE(OnTheTitleScreen(s));
  s.Finish();
}

TEST(VorDrill, WithoutAFlightTheStudentNamesTheHomeAirport) {
  struct Case {
    const char* what;
    std::string keys;
    std::string home;  // row 10 once the drill keys, or the message
  };
  const Case cases[] = {
      {"one airport by its name", "meigs{Enter}", "HOME KCGX MEIGS FIELD, IL"},
      {"one of several by its number in the list", "chic{Enter}2", "HOME KORD CHICAGO O'HARE INTL, IL"},
      {"by its identifier", "KMDW{Enter}", "HOME KMDW CHICAGO MIDWAY INTL, IL"},
      {"an airport without a position", "old{Enter}", "No position for OLD OLD FIELD, IL in AIRPOS.DAT"},
      {"no VOR within 100 NM", "adak{Enter}", "No VOR within 100 NM of PADK ADAK, AK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SessionWithSettings s;
    InstallNavaidPack(s);
    s.Start("SKSCHOOL", kIdents);
    EXPECT_EQ(s.Text(10, 6, 66), "Your home airport: its name or identifier, then Enter.  Esc: leave");
    EXPECT_EQ(s.Text(12, 6, 8), "AIRPORT?");
    s.Type(c.keys);
    EXPECT_EQ(s.Text(10, 6, static_cast<int>(c.home.size()) + 1), c.home + " ");
    s.Type("{Esc}");
    if (!s.ended() && !OnTheTitleScreen(s)) s.Type("{Esc}");
    EXPECT_TRUE(OnTheTitleScreen(s));
    s.Finish();
  }
}

// Was: a key typed while the home airport was looked up paused the look-up, and nothing on the
// screen said so; the drill stood at the prompt until another key came. Keys typed on at once after
// the airport are the first copy, and F8 or Esc typed on leave.
TEST(VorDrill, KeysTypedOnAfterTheHomeAirportAreTheFirstCopy) {
  struct Case {
    const char* what;
    std::filesystem::path pack;  // empty: the test's own
    std::string keys;
  };
  const Case cases[] = {
      {"the test's pack", {}, "meigs{Enter}qqq{Enter}"},
      {"the disks' pack", AirportPackDir(), "KORD{Enter}qqq{Enter}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* leave : {"", "{F8}", "{Esc}"}) {
      SCOPED_TRACE(leave);
      SessionWithSettings s;
      if (c.pack.empty()) {
        InstallNavaidPack(s);
      } else {
        s.InstallFolder(c.pack, "SKY/AIRPORT");
      }
      s.Start("SKSCHOOL", kIdents + c.keys + leave);
      if (*leave) {
        EXPECT_TRUE(OnTheTitleScreen(s));
      } else {
        EXPECT_EQ(s.Text(10, 6, 5), "HOME ");
        EXPECT_EQ(s.Text(12, 6, 11), "IDENT? QQQ ");
        EXPECT_EQ(s.Text(16, 6, 44), "NOT QQQ: IT COMES BACK LATER   SCORE 0 OF 1 ");
      }
      s.Finish();
    }
  }
}

TEST(VorDrill, SeveralMatchesAreListedToChooseFrom) {
  SessionWithSettings s;
  InstallNavaidPack(s);
  s.Start("SKSCHOOL", kIdents + "chic{Enter}");
  EXPECT_EQ(s.Text(10, 6, 34), "Several airports answer to chic:  ");
  EXPECT_EQ(s.Text(11, 6, 28), "1  CHICAGO MIDWAY INTL, IL  ");
  EXPECT_EQ(s.Text(12, 6, 28), "2  CHICAGO O'HARE INTL, IL  ");
  EXPECT_EQ(s.Text(17, 6, 48), "Its number 1-2, or any other key to type again  ");
  s.Type("x");  // back to the question
  EXPECT_EQ(s.Text(12, 6, 8), "AIRPORT?");
  s.Type("zzzz{Enter}");
  EXPECT_EQ(s.Text(11, 6, 45), "No airport of the data base answers to zzzz. ");
  s.Type("x{Esc}");
  EXPECT_TRUE(OnTheTitleScreen(s));
  s.Finish();
}

bool MultimonInstalled() { return std::system("command -v multimon-ng >/dev/null 2>&1") == 0; }

// multimon-ng's Morse decoder on a WAV of what the speaker keyed while `keying` ran, or empty when it
// is not installed. Its own guess of the speed fails below about 15 words per minute, so it is told
// the dot and the gap of 7 words per minute (1200 / 7 ms), as an operator sets a decoder to the
// station's speed.
std::string DecodedWhile(Session& s, const std::string& name, const std::function<void()>& keying) {
  const std::string wav_path = (s.dir().path() / (name + ".wav")).string();
  const std::string raw_path = (s.dir().path() / (name + ".raw")).string();
  auto wav = hosts::WavSink::Create(wav_path, nullptr);
  EXPECT_TRUE(wav) << wav_path;
  if (!wav) return {};
  s.machine().speaker.AddSink(wav.get());
  keying();
  s.machine().speaker.RemoveSink(wav.get());
  // A second of silence after the last sending, as the air is quiet after a station's ident.
  wav->Tone(0, s.machine().clock.now_ns(), 1'000'000'000);
  EXPECT_TRUE(wav->Finish(nullptr)) << wav_path;
  if (!MultimonInstalled()) return {};
  // multimon-ng reads raw samples at 22050 Hz: two of the file's averaged into one.
  std::ifstream in(wav_path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string raw;
  for (std::size_t i = 44; i + 3 < bytes.size(); i += 4) {
    auto sample = [&bytes](std::size_t at) {
      return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                   << 8);
    };
    const auto v = static_cast<std::int16_t>((sample(i) + sample(i + 2)) / 2);
    raw += static_cast<char>(v & 0xFF);
    raw += static_cast<char>((v >> 8) & 0xFF);
  }
  std::ofstream(raw_path, std::ios::binary) << raw;
  std::string out;
  if (FILE* p =
          ::popen(("multimon-ng -q -c -a MORSE_CW -d 171 -g 171 -t raw " + raw_path + " 2>/dev/null").c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}

// What multimon-ng prints for one ident keyed three times.
std::string ThreeTimes(const std::string& ident) { return ident + " " + ident + " " + ident + " \n"; }

TEST(VorDrill, TheKeyedIdentIsDecodedByAnIndependentDecoder) {
  SessionWithSettings s;
  InstallNavaidPack(s);
  InstallFlightFromMeigs(s);
  const std::string decoded = DecodedWhile(s, "ident", [&s] { s.Start("SKSCHOOL", kIdents); });
  const std::string ident = OneIdent(Keyed(s.Tones()));
  s.Type("{Esc}");
  s.Finish();
  if (decoded.empty() && !MultimonInstalled()) {
    GTEST_SKIP() << "multimon-ng is not installed (Debian package multimon-ng)";
  }
  EXPECT_EQ(decoded, ThreeTimes(ident));
}

std::string Trimmed(std::string_view text) { return std::string(pc::text::Trim(text)); }

// A VOR of the pack's NAVAIDS.DAT with its great-circle distance from a home airport.
struct PackVor {
  std::string name, type, frequency;
  double nm;
};

// The VORs of a pack within 100 NM of an airport's reference point in AIRPOS.DAT, the ten nearest, by
// ident: read from the pack's files by their columns (navaids: ident 1-5, name 7-36, type 38-43,
// frequency 45-51, latitude 53-62, longitude 64-74; positions: latitude 1-10, longitude 11-21, ICAO
// identifier 28-33).
std::map<std::string, PackVor> TenNearestVors(const std::filesystem::path& pack, const std::string& icao) {
  std::ifstream airpos(pack / "AIRPOS.DAT", std::ios::binary);
  double lat = 0, lon = 0;
  bool found = false;
  for (std::string line; std::getline(airpos, line);) {
    if (line.size() >= 33 && Trimmed(line.substr(27, 6)) == icao) {
      lat = std::stod(line.substr(0, 10));
      lon = std::stod(line.substr(10, 11));
      found = true;
    }
  }
  EXPECT_TRUE(found) << icao << " is not in AIRPOS.DAT";
  const double rad = std::acos(-1.0) / 180;
  std::vector<std::pair<double, std::string>> by_distance;
  std::map<std::string, PackVor> vors;
  std::ifstream navaids(pack / "NAVAIDS.DAT", std::ios::binary);
  for (std::string line; std::getline(navaids, line);) {
    if (line.size() < 74) continue;
    const std::string type = Trimmed(line.substr(37, 6));
    if (type != "VOR" && type != "VORDME" && type != "VORTAC") continue;
    const double vor_lat = std::stod(line.substr(52, 10)) * rad, vor_lon = std::stod(line.substr(63, 11)) * rad;
    const double cosine = std::sin(lat * rad) * std::sin(vor_lat) +
                          std::cos(lat * rad) * std::cos(vor_lat) * std::cos(vor_lon - lon * rad);
    const double nm = std::acos(std::min(1.0, cosine)) / rad * 60;  // a minute of arc is a nautical mile
    if (nm > 100) continue;
    const std::string ident = Trimmed(line.substr(0, 5));
    by_distance.emplace_back(nm, ident);
    vors[ident] = {Trimmed(line.substr(6, 30)), type, Trimmed(line.substr(44, 7)), nm};
  }
  std::sort(by_distance.begin(), by_distance.end());
  std::map<std::string, PackVor> nearest;
  for (std::size_t i = 0; i < by_distance.size() && i < 10; ++i) {
    nearest[by_distance[i].second] = vors[by_distance[i].second];
  }
  return nearest;
}

// A flight from O'Hare on the airport pack the distribution disks install: each ident the drill keys
// is copied by ear by multimon-ng and typed in; it is right, and its station is one of the ten VORs
// of the pack's NAVAIDS.DAT nearest O'Hare, shown with its name, type, frequency and distance. The
// round ends when all ten have been keyed.
TEST(VorDrill, OnTheDisksAirportPackTheVorsNearOHareAreKeyedAndDecoded) {
  ASSERT_TRUE(MultimonInstalled()) << "multimon-ng, a tool of the tests (Debian package multimon-ng), is missing";
  const std::filesystem::path pack = AirportPackDir();
  const std::map<std::string, PackVor> near = TenNearestVors(pack, "KORD");
  ASSERT_EQ(near.size(), 10u);
  SessionWithSettings s;
  s.InstallFolder(pack, "SKY/AIRPORT");
  // SKFIND's flight from O'Hare's record.
  const std::string dat = s.Read("SKY/AIRPORT/AIRPORT.DAT");
  std::optional<airportdb::AirportRecord> ohare;
  for (std::size_t at = 0; at + 274 <= dat.size() && !ohare; at += 274) {
    const airportdb::AirportRecord r = airportdb::DecodeAirportRecord(std::string_view(dat).substr(at, 274));
    if (r.field(airportdb::kNotes).starts_with("KORD ")) ohare = r;
  }
  ASSERT_TRUE(ohare);
  InstallFlightFrom(s, locator::ToLaunchAirport(*ohare));

  std::string decoded = DecodedWhile(s, "vor1", [&s] { s.Start("SKSCHOOL", kIdents); });
  EXPECT_EQ(s.Text(10, 6, 35), "HOME KORD CHICAGO O'HARE INTL, IL  ");
  std::set<std::string> named;
  for (int turn = 1; turn <= 10; ++turn) {
    SCOPED_TRACE("ident " + std::to_string(turn) + ", decoded " + decoded);
    s.Type(decoded.substr(0, decoded.find(' ')) + "{Enter}");
    const std::string ident_row = s.Text(14, 6, 40);
    const std::string ident = ident_row.substr(0, ident_row.find("  "));
    EXPECT_EQ(decoded, ThreeTimes(ident));
    const auto vor = near.find(ident);
    ASSERT_NE(vor, near.end()) << ident << " is not one of the ten VORs nearest O'Hare";
    named.insert(ident);
    EXPECT_EQ(Trimmed(ident_row), ident + "  " + vor->second.name);
    const std::string station = vor->second.type + "  " + vor->second.frequency + " MHZ  ";
    const std::string station_row = Trimmed(s.Text(15, 6, 60));
    ASSERT_EQ(station_row.substr(0, station.size()), station);
    EXPECT_TRUE(station_row.ends_with(" NM FROM HOME")) << station_row;
    EXPECT_NEAR(std::stod(station_row.substr(station.size())), vor->second.nm, 0.51);
    const std::string verdict = "RIGHT   SCORE " + std::to_string(turn) + " OF " + std::to_string(turn) + " ";
    EXPECT_EQ(s.Text(16, 6, static_cast<int>(verdict.size())), verdict);
    if (turn < 10) decoded = DecodedWhile(s, "vor" + std::to_string(turn + 1), [&s] { s.Type("x"); });
  }
  EXPECT_EQ(named.size(), 10u);  // each of the ten once
  s.Type("x");
  EXPECT_EQ(s.Text(16, 6, 39), "EVERY VOR NAMED: 10 RIGHT OF 10 ASKED  ");
  s.Type("{Esc}");
  EXPECT_TRUE(OnTheTitleScreen(s));
  s.Finish();
}

}  // namespace
}  // namespace skykit::testing
