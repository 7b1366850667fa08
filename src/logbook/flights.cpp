/*
 * Turns flights into the fields of a day log form or the rows of a CSV flights file, and back.
 * MergeDay folds a day's flights into one form, FlightOfDayLog makes a flight of a form, and
 * FlightsOfDay merges the stored flights afresh to see whether the form still says the same as
 * they do. A flight made of a form carries the form's fields in day_log, and SuiteClass and
 * AddFlightToTotals go by these before the flight's own values. FormatFlightsFile and
 * ParseFlightsFile walk the same column tables, which keeps writing and reading in step.
 */
#include "logbook/flights.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "console/basic/numbers.h"
#include "console/basic/quoted_format.h"
#include "logbook/csv.h"
#include "logbook/records.h"
#include "pc/ascii.h"

namespace skykit::logbook {
namespace {

// A code's text as it is compared: lower case, every run of other characters one underscore
// ("Airplane Single-Engine Land" and "airplane_single_engine_land" are alike).
std::string Key(std::string_view text) {
  std::string out;
  for (char c : pc::text::Trim(text, pc::text::kBlanks)) {
    if (pc::text::IsLetterOrDigit(c)) {
      out += pc::text::ToLower(c);
    } else if (!out.empty() && out.back() != '_') {
      // Added just after a letter or digit, so leading separators vanish and a run of them leaves
      // one: "Weight-Shift-Control" becomes "weight_shift_control".
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

// long_form is compared with Key's result as it stands, so it has to be written in that form
// already; code goes through Key first. category is filled in for the classes and empty in the
// other tables.
struct Code {
  std::string_view code, long_form, category;
};

constexpr Code kCategories[] = {
    {"Airplane", "airplane", ""},
    {"Rotorcraft", "rotorcraft", ""},
    {"Glider", "glider", ""},
    {"Lighter Than Air", "lighter_than_air", ""},
    {"Powered Lift", "powered_lift", ""},
    {"Powered Parachute", "powered_parachute", ""},
    {"Weight-Shift-Control", "weight_shift_control", ""},
    {"Simulator", "simulator", ""},
};

constexpr Code kClasses[] = {
    {"ASEL", "airplane_single_engine_land", "Airplane"},
    {"AMEL", "airplane_multi_engine_land", "Airplane"},
    {"ASES", "airplane_single_engine_sea", "Airplane"},
    {"AMES", "airplane_multi_engine_sea", "Airplane"},
    {"RH", "rotorcraft_helicopter", "Rotorcraft"},
    {"RG", "rotorcraft_gyroplane", "Rotorcraft"},
    {"Glider", "glider", "Glider"},
    {"LA", "lighter_than_air_airship", "Lighter Than Air"},
    {"LB", "lighter_than_air_balloon", "Lighter Than Air"},
    {"Powered Lift", "powered_lift", "Powered Lift"},
    {"PL", "powered_parachute_land", "Powered Parachute"},
    {"PS", "powered_parachute_sea", "Powered Parachute"},
    {"WL", "weight_shift_control_land", "Weight-Shift-Control"},
    {"WS", "weight_shift_control_sea", "Weight-Shift-Control"},
    {"FFS", "full_flight_simulator", "Simulator"},
    {"FTD", "flight_training_device", "Simulator"},
    {"ATD", "aviation_training_device", "Simulator"},
};

constexpr Code kGears[] = {
    {"AM", "amphibian", ""},
    {"FC", "fixed_tailwheel", ""},
    {"FT", "fixed_tricycle", ""},
    {"RC", "retractable_tailwheel", ""},
    {"RT", "retractable_tricycle", ""},
    {"Floats", "floats", ""},
    {"Skids", "skids", ""},
};

// Blank text gives an empty code, while text that matches no row gives nothing, so callers can
// tell the two apart. Both "asel" and "Airplane Single-Engine Land" give "ASEL": the first equals
// Key of the code, the second becomes the long form.
template <std::size_t N>
std::optional<std::string> CodeOf(const Code (&table)[N], std::string_view text) {
  const std::string key = Key(text);
  if (key.empty()) return std::string();
  for (const Code& c : table) {
    if (key == Key(c.code) || key == c.long_form) return std::string(c.code);
  }
  return std::nullopt;
}

bool Contains(const std::string& upper_text, std::string_view word) {
  return upper_text.find(word) != std::string::npos;
}

int CountOfText(std::string_view text) {
  // 2.5 rounds to 2 and 3.5 to 4. The clamp comes before the cast because a double outside int's
  // range has no defined conversion; a negative count becomes 0.
  const double v = console::RoundHalfEven(console::Val(text));
  return static_cast<int>(std::clamp(v, 0.0, 2147483647.0));
}

bool AnyOf(const std::vector<Flight>& flights, double Flight::*hours) {
  return std::any_of(flights.begin(), flights.end(), [&](const Flight& f) { return f.*hours > 0; });
}

std::string Cut(std::string text, Field field) {
  const auto width = static_cast<std::size_t>(kFormFields[field].width);
  if (text.size() > width) text.resize(width);
  return text;
}

// The words the form's class rule counts as each class.
constexpr std::array<std::string_view, kClassCount> kClassWords = {"CESSNA",  "LEAR JET",     "SAILPLANE",
                                                                   "SOPWITH", "EXPERIMENTAL", "OTHER"};

// An Aircraft ID for the day log that the form counts as the flight's class: the registration, the type
// and the registration, the type, the class's word and the registration, or the class's word.
std::string AircraftIdOf(const Flight& f) {
  const AircraftClass cls = SuiteClass(f);
  const std::string tail = pc::text::Upper(f.tail);
  const std::string type = pc::text::Upper(f.type.empty() ? f.model : f.type);
  const std::string word(kClassWords[cls]);
  auto joined = [](const std::string& a, const std::string& b) { return a.empty() || b.empty() ? a + b : a + " " + b; };
  // A day log's class is worked out from this text, so a candidate is taken only when
  // ClassOfAircraft gives the flight's class back and it fits the field. With make "Cessna", type
  // "C172" and tail "N123" they are "N123", "C172 N123", "C172" and "CESSNA N123", in this order.
  for (const std::string& id : {tail, joined(type, tail), type, joined(word, tail)}) {
    const std::size_t width = static_cast<std::size_t>(kFormFields[kAircraftId].width);
    if (!id.empty() && id.size() <= width && ClassOfAircraft(id) == cls) return id;
  }
  // Not tested against the width or the rule; it rests on kClassWords holding words that
  // ClassOfAircraft counts as their class.
  return word;
}

// The suite's classes as the peers' categories, classes and gear; OTHER says nothing of the aircraft.
struct AircraftOfClass {
  const char* category;
  const char* aircraft_class;
  const char* gear;
};
// Indexed by AircraftClass, as kClassWords is, so the rows of both have to stay in that enum's
// order.
constexpr std::array<AircraftOfClass, kClassCount> kAircraftOfClass = {{
    {"Airplane", "ASEL", ""},    // CESSNA 180
    {"Airplane", "AMEL", ""},    // LEAR JET
    {"Glider", "Glider", ""},    // SAILPLANE
    {"Airplane", "ASEL", "FC"},  // SOPWITH, a tailwheel aircraft
    {"Airplane", "ASEL", ""},    // EXPERIMENTAL
    {"", "", ""},                // OTHER
}};

// The flights file's columns, in order.
enum Column : int {
  // The values are cell indexes in a row and indexes into kFileColumns, so a new column goes at
  // the same place in both, ahead of kColumnCount.
  kDate,
  kTail,
  kType,
  kMake,
  kModel,
  kCategory,
  kClass,
  kGear,
  kFromCol,
  kToCol,
  kRoute,
  kTotal,
  kPic,
  kNight,
  kSolo,
  kCrossCountryCol,
  kDual,
  kActual,
  kSimulated,
  kLandingsCol,
  kDayFullStop,
  kNightFullStop,
  kApproaches,
  kIls,
  kHolds,
  kRemarks,
  kDayLogCol,
  kColumnCount
};
constexpr std::array<std::string_view, kColumnCount> kFileColumns = {"Date",
                                                                     "Aircraft ID",
                                                                     "Type",
                                                                     "Make",
                                                                     "Model",
                                                                     "Category",
                                                                     "Class",
                                                                     "Gear",
                                                                     "From",
                                                                     "To",
                                                                     "Route",
                                                                     "Total",
                                                                     "PIC",
                                                                     "Night",
                                                                     "Solo",
                                                                     "Cross-Country",
                                                                     "Dual Received",
                                                                     "Actual Instrument",
                                                                     "Simulated Instrument",
                                                                     "Landings",
                                                                     "Day Full Stop",
                                                                     "Night Full Stop",
                                                                     "Approaches",
                                                                     "ILS",
                                                                     "Holds",
                                                                     "Remarks",
                                                                     "Day Log"};

// A column of the flights file and the member of a flight it holds: hours, counts and texts.
template <class T>
struct FieldColumn {
  Column column;
  T Flight::*field;
};
// kDate and kDayLogCol are in none of the three tables, as both get handling of their own. Another
// column missing from the tables would be written blank and ignored on reading.
constexpr FieldColumn<double> kHoursColumns[] = {
    {kTotal, &Flight::total},
    {kPic, &Flight::pic},
    {kNight, &Flight::night},
    {kSolo, &Flight::solo},
    {kCrossCountryCol, &Flight::cross_country},
    {kDual, &Flight::dual_received},
    {kActual, &Flight::actual_instrument},
    {kSimulated, &Flight::simulated_instrument},
};
constexpr FieldColumn<int> kCountColumns[] = {
    {kLandingsCol, &Flight::landings},
    {kDayFullStop, &Flight::day_full_stop},
    {kNightFullStop, &Flight::night_full_stop},
    {kApproaches, &Flight::approaches},
    {kIls, &Flight::ils},
    {kHolds, &Flight::holds},
};
constexpr FieldColumn<std::string> kTextColumns[] = {
    {kTail, &Flight::tail},   {kType, &Flight::type},         {kMake, &Flight::make},
    {kModel, &Flight::model}, {kCategory, &Flight::category}, {kClass, &Flight::aircraft_class},
    {kGear, &Flight::gear},   {kFromCol, &Flight::from},      {kToCol, &Flight::to},
    {kRoute, &Flight::route}, {kRemarks, &Flight::remarks},
};

}  // namespace

std::optional<std::string> CategoryCode(std::string_view text) { return CodeOf(kCategories, text); }
std::optional<std::string> ClassCode(std::string_view text) { return CodeOf(kClasses, text); }
std::optional<std::string> GearCode(std::string_view text) { return CodeOf(kGears, text); }

// Wants the code as ClassCode returns it: "ASEL" gives "Airplane", while "asel" or an unknown
// class gives an empty text.
std::string CategoryOfClass(std::string_view class_code) {
  for (const Code& c : kClasses) {
    if (c.code == class_code) return std::string(c.category);
  }
  return {};
}

bool IsTailwheel(std::string_view gear_code) { return gear_code == "FC" || gear_code == "RC"; }

std::string DayLogItems(const std::array<std::string, kFieldCount>& fields) {
  std::vector<console::QuotedItem> items(fields.begin(), fields.end());
  std::string line = console::WriteQuotedLine(items);
  line.resize(line.size() - 2);  // no CR LF inside a cell
  return line;
}

std::optional<std::array<std::string, kFieldCount>> DayLogOfItems(std::string_view text) {
  console::ItemReader in{std::string(text)};
  std::array<std::string, kFieldCount> fields;
  for (auto& field : fields) {
    auto item = in.NextString();
    if (!item) return std::nullopt;
    field = *item;
  }
  // Exactly kFieldCount items are accepted: one too few fails in the loop, and anything left over
  // fails here.
  if (!in.AtEnd()) return std::nullopt;
  return fields;
}

AircraftClass SuiteClass(const Flight& f) {
  if (f.day_log) return ClassOfAircraft((*f.day_log)[kAircraftId]);
  if (f.category == "Glider" || f.aircraft_class == "Glider") return kSailplane;
  // The first word found decides, in the order of the tests: a make of "Experimental" with the
  // model "Cessna 150" counts as kCessna. The spaces keep the end of one text and the start of the
  // next from forming a word.
  const std::string named = pc::text::Upper(f.make + " " + f.model + " " + f.type);
  if (Contains(named, "CESSNA")) return kCessna;
  if (Contains(named, "LEAR") || Contains(named, "GATES")) return kLearJet;
  if (Contains(named, "SOPWITH")) return kSopwith;
  if (Contains(named, "EXPERIMENTAL") || Contains(pc::text::Upper(f.category), "EXPERIMENTAL")) return kExperimental;
  // A make that matched none of the words settles it as kOther. Without a make, the form's rule is
  // asked about the first of type, model and tail that is not empty.
  if (!f.make.empty()) return kOther;
  const std::string& type = f.type.empty() ? f.model : f.type;
  return ClassOfAircraft(pc::text::Upper(type.empty() ? f.tail : type));
}

Flight FlightOfDayLog(const pc::CivilDate& date, const DayLog& log) {
  const auto& t = log.fields;
  // day_log keeps the fields word for word, so MergeDay can give the same form back even where the
  // values below round or drop something.
  Flight f{.date = date, .tail = t[kAircraftId], .from = t[kFrom], .to = t[kTo], .route = t[kVia], .day_log = t};
  const AircraftOfClass& aircraft = kAircraftOfClass[ClassOfAircraft(t[kAircraftId])];
  f.category = aircraft.category;
  f.aircraft_class = aircraft.aircraft_class;
  f.gear = aircraft.gear;
  f.total = Hundredths(FlightHours(t[kFlightTime]).value_or(0));
  const bool night = t[kDayNight].starts_with("N");
  const bool dual = t[kDualSolo].starts_with("DUAL");
  // The form has one time, so a mark claims all of it: 1.5 hours marked DUAL and NITE give 1.5 in
  // total, night and dual_received, and the landings go to night_full_stop. Anything but DUAL
  // counts as solo.
  if (night) f.night = f.total;
  (dual ? f.dual_received : f.solo) = f.total;
  if (t[kCrossCountry].starts_with("Y")) f.cross_country = f.total;
  f.landings = CountOfText(t[kLandings]);
  (night ? f.night_full_stop : f.day_full_stop) = f.landings;
  f.approaches = f.ils = CountOfText(t[kIlsApproaches]);
  return f;
}

DayLog MergeDay(const std::vector<Flight>& flights) {
  DayLog log;
  // flights must not be empty, as its first and last elements are read. A lone flight that came
  // from a form returns its fields untouched, with no cutting or reformatting.
  if (flights.size() == 1 && flights.front().day_log) {
    log.fields = *flights.front().day_log;
    return log;
  }
  auto& out = log.fields;
  const Flight& first = flights.front();
  out[kFrom] = Cut(first.from, kFrom);
  out[kTo] = Cut(flights.back().to, kTo);
  std::string via;
  auto add = [&](const std::string& part) {
    if (part.empty()) return;
    via += (via.empty() ? "" : " ") + part;
  };
  // Each stop between two flights follows the route that led to it: A to B by route X, then B to C
  // with no route, gives "X B", while A and C go to kFrom and kTo.
  for (std::size_t i = 0; i < flights.size(); ++i) {
    add(flights[i].route);
    if (i + 1 < flights.size()) add(flights[i].to);
  }
  out[kVia] = Cut(via, kVia);
  // One flight with such hours marks the whole day, since the form has a single mark for each of
  // these.
  out[kDualSolo] = AnyOf(flights, &Flight::dual_received) ? "DUAL" : "SOLO";
  out[kCrossCountry] = AnyOf(flights, &Flight::cross_country) ? "YES" : "NO";
  out[kDayNight] = AnyOf(flights, &Flight::night) ? "NITE" : "DAY";
  double hours = 0;
  int landings = 0;
  int ils = 0;
  for (const Flight& f : flights) {
    hours = AddHours(hours, f.total);
    landings += f.landings;
    ils += f.ils;
  }
  out[kFlightTime] = Cut(HoursText(hours), kFlightTime);
  out[kLandings] = Cut(CountText(landings), kLandings);
  out[kIlsApproaches] = Cut(CountText(ils), kIlsApproaches);
  out[kAircraftId] = AircraftIdOf(first);
  return log;
}

std::vector<Flight> FlightsOfDay(const pc::CivilDate& date, const DayLog& log, std::vector<Flight> stored) {
  // The empty test comes first because MergeDay needs a flight. When the merged fields equal the
  // form's, the stored flights are kept with the detail the form has no place for; any difference
  // replaces them all with one flight.
  if (!stored.empty() && MergeDay(stored).fields == log.fields) return stored;
  return {FlightOfDayLog(date, log)};
}

void AddFlightToTotals(LogTotals& t, const Flight& f) {
  if (f.day_log) {
    AddFlight(t, DayLog{.fields = *f.day_log, .date_text = {}});
    return;
  }
  // Capped at the total so that solo and day, which are what remains of it, cannot go below zero:
  // 1.5 dual hours in a 1-hour flight count as 1 dual and 0 solo. f.solo itself is not read.
  const double dual = std::min(f.dual_received, f.total);
  const double night = std::min(f.night, f.total);
  t.dual = AddHours(t.dual, dual);
  t.solo = AddHours(t.solo, f.total - dual);
  t.cross_country = AddHours(t.cross_country, f.cross_country);
  t.night = AddHours(t.night, night);
  t.day = AddHours(t.day, f.total - night);
  t.total = AddHours(t.total, f.total);
  t.classes[SuiteClass(f)] = AddHours(t.classes[SuiteClass(f)], f.total);
  t.landings += f.landings;
  t.ils_approaches += f.ils;
}

std::string HoursText(double hours) {
  if (hours == 0) return {};
  char buffer[32];
  // Two decimals with the end trimmed: 1.5 passes through "1.50" to "1.5", and 10 through "10.00"
  // and "10." to "10". The point stops the loop before it reaches the zeros of the whole number.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, hours, std::chars_format::fixed, 2);
  if (ec != std::errc{}) return {};
  std::string text(buffer, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Zero becomes a blank, as in HoursText; ParseCount and ParseHours read a blank as 0 again.
std::string CountText(int count) { return count == 0 ? std::string() : std::to_string(count); }

std::optional<double> ParseHours(std::string_view text) {
  const std::string_view t = pc::text::Trim(text, pc::text::kBlanks);
  if (t.empty()) return 0.0;
  if (t.find(':') != std::string_view::npos) {
    auto hours = FlightHours(t);
    // The first character has to be a digit, so ":30" and "-1:30" are refused whatever FlightHours
    // makes of them.
    if (!hours || !pc::text::IsDigit(t.front())) return std::nullopt;
    return Hundredths(*hours);
  }
  int digits = 0;
  int points = 0;
  for (char c : t) {
    if (pc::text::IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // Digits and points alone get this far, so Val sees no sign or exponent. ".5" and "2." pass; "."
  // and "1.2.3" do not.
  if (digits == 0 || points > 1) return std::nullopt;
  return Hundredths(console::Val(t));
}

std::optional<int> ParseCount(std::string_view text) {
  const std::string_view t = pc::text::Trim(text, pc::text::kBlanks);
  if (t.empty()) return 0;
  int value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The number has to fill the whole text and fit an int: "3.0", "+3" and "-1" are refused.
  if (ec != std::errc{} || end != t.data() + t.size() || value < 0) return std::nullopt;
  return value;
}

std::string FormatFlightsFile(const std::vector<Flight>& flights) {
  std::string out = CsvRow(std::vector<std::string>(kFileColumns.begin(), kFileColumns.end()));
  for (const Flight& f : flights) {
    std::vector<std::string> cells(kColumnCount);
    cells[kDate] = IsoDate(f.date);
    for (const auto& c : kTextColumns) cells[c.column] = f.*c.field;
    for (const auto& c : kHoursColumns) cells[c.column] = HoursText(f.*c.field);
    for (const auto& c : kCountColumns) cells[c.column] = CountText(f.*c.field);
    if (f.day_log) cells[kDayLogCol] = DayLogItems(*f.day_log);
    AppendCsvRow(out, cells);
  }
  return out;
}

std::optional<std::vector<Flight>> ParseFlightsFile(std::string_view bytes, std::string* error) {
  // Row by row, each flight made as its row is read; a text that is not CSV is refused for that first,
  // wherever it is, as a refused row would be only after it.
  CsvReader reader(bytes, ',');
  CsvLine line;
  // std::equal with both ends given compares the lengths as well, so a missing or extra column
  // fails. An empty text has no header and is refused too.
  const bool header = reader.Next(line, error) &&
                      std::equal(line.cells.begin(), line.cells.end(), kFileColumns.begin(), kFileColumns.end());
  std::optional<std::string> refusal;
  if (!header && !reader.failed()) refusal = "line 1: not the header of a flights file";
  std::vector<Flight> flights;
  flights.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
  while (reader.Next(line, error)) {
    // After a refusal the loop reads on just to learn whether the rest is CSV, and the first
    // refusal stands.
    if (refusal) continue;
    auto refuse = [&](Column column) {
      refusal = "line " + std::to_string(line.number) + ": " + std::string(kFileColumns[column]) + " '" +
                (static_cast<std::size_t>(column) < line.cells.size() ? line.cells[column] : std::string()) +
                "' cannot be read";
    };
    if (line.cells.size() != kColumnCount) {
      refuse(kDate);
      continue;
    }
    // Added before the row is checked; a refusal leaves it half filled, but then the vector is not
    // returned.
    Flight& f = flights.emplace_back();
    const auto date = ParseIsoDate(line.cells[kDate]);
    if (!date) {
      refuse(kDate);
      continue;
    }
    f.date = *date;
    for (const auto& c : kHoursColumns) {
      const auto hours = ParseHours(line.cells[c.column]);
      if (!hours) {
        refuse(c.column);
        break;
      }
      f.*c.field = *hours;
    }
    for (const auto& c : kCountColumns) {
      // The break above leaves just its own loop, so this keeps a bad count from replacing the
      // refusal of a bad hours cell.
      if (refusal) break;
      const auto count = ParseCount(line.cells[c.column]);
      if (!count) {
        refuse(c.column);
        break;
      }
      f.*c.field = *count;
    }
    if (!refusal && !line.cells[kDayLogCol].empty()) {
      f.day_log = DayLogOfItems(line.cells[kDayLogCol]);
      if (!f.day_log) refuse(kDayLogCol);
    }
    if (!refusal) {
      // Texts are taken as they stand, without passing category, class or gear through their code
      // functions.
      for (const auto& c : kTextColumns) f.*c.field = line.cells[c.column];
    }
  }
  if (reader.failed()) return std::nullopt;
  if (refusal) {
    *error = *refusal;
    return std::nullopt;
  }
  return flights;
}

}  // namespace skykit::logbook
