#include "logbook/report.h"

#include "console/basic/numbers.h"

namespace skykit::logbook {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// TAB(n) from the start of a line: blanks up to column n.
std::string Tab(int column) { return std::string(static_cast<std::size_t>(column - 1), ' '); }

// A number as PRINT writes it: the sign or a blank, the shortest digits that read back as the value, one
// blank after.
std::string Number(double value) { return console::StrShortest(value) + " "; }
// A total of hours as the report shows it: in its five-character form.
std::string Hours(double value) { return Number(FiveCharacterForm(value)); }

struct LabelledField {
  const char* label;
  Field field;
};

constexpr LabelledField kRoute[] = {{"FROM:........  ", kFrom}, {"TO:..........  ", kTo}, {"Via Route....  ", kVia}};
constexpr LabelledField kFlight[] = {
    {"Acraft ID....  ", kAircraftId},    {"DUAL/SOLO....  ", kDualSolo},   {"X-Country....  ", kCrossCountry},
    {"DAY/NITE.....  ", kDayNight},      {"FLIGHT Time..  ", kFlightTime}, {"Number Land..  ", kLandings},
    {"ILS Aprch....  ", kIlsApproaches},
};
constexpr const char* kClassLabels[kClassCount] = {"CESSNA 180....  ", "LEAR JET......  ", "SAILPLANE.....  ",
                                                   "SOPWITH.......  ", "EXPERIMENTAL..  ", "OTHER.........  "};

class Report {
 public:
  void Line(std::string_view text = {}) {
    out_ += text;
    out_ += kLineEnd;
  }
  void Separator() { Line(std::string(70, '\xCD')); }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

}  // namespace

std::string BuildReport(const DayLog& log, std::string_view user_name, const LogTotals& t, std::string_view page) {
  Report r;
  r.Line();
  r.Separator();
  r.Line("LOG ENTRY FOR " + log.date_text);
  r.Line("PILOT: " + std::string(user_name));
  r.Separator();
  r.Line();
  auto field_line = [&](const LabelledField& f) {
    r.Line(Tab(2) + f.label + log.fields[static_cast<std::size_t>(f.field)]);
  };
  for (const auto& f : kRoute) field_line(f);
  r.Line();
  for (const auto& f : kFlight) field_line(f);
  r.Separator();
  r.Line();

  r.Line();
  for (int k = 0; k < kPageLines; ++k) {
    std::size_t at = static_cast<std::size_t>(k * kPageColumns);
    std::string line = at < page.size() ? std::string(page.substr(at, kPageColumns)) : std::string();
    console::Console::TrimControl(line, 2);
    if (!line.empty()) r.Line(line + "\r");
  }
  r.Line();
  r.Separator();
  r.Line();

  r.Line(Tab(8) + "Total Hours Logged");
  r.Line();
  r.Line(Tab(2) + "DUAL TIME.....  " + Hours(t.dual));
  r.Line(Tab(2) + "SOLO TIME.....  " + Hours(t.solo));
  r.Line();
  r.Line(Tab(2) + "X-COUNTRY.....  " + Hours(t.cross_country));
  r.Line(Tab(2) + "NIGHT TIME....  " + Hours(t.night));
  r.Line(Tab(2) + "DAY TIME......  " + Hours(t.day));
  r.Line();
  r.Line(Tab(8) + "TOTAL TIME....  " + Hours(t.total));
  r.Line();
  r.Line(Tab(2) + "TOTAL LANDING.  " + Number(t.landings));
  r.Line(Tab(2) + "ILS APPROACH..  " + Number(t.ils_approaches));
  r.Line();
  r.Separator();
  r.Line();
  r.Line(Tab(8) + "Aircraft Proficiency Log");
  r.Line();
  for (int c = 0; c < kClassCount; ++c)
    r.Line(Tab(2) + kClassLabels[c] + Hours(t.classes[static_cast<std::size_t>(c)]));
  r.Line();
  r.Separator();
  r.Line("\x0C\r");
  return r.Take();
}

}  // namespace skykit::logbook
