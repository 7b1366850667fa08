/*
 * Turns CSV text into flights and days of flights back into CSV text. On import the first row
 * decides which layout's row reader runs; that reader takes every cell through a RowReader, which
 * checks it and appends a message to one shared error list when it does not fit. A row that added
 * a message yields no flight, and a single message anywhere makes the whole import return nothing.
 * Cells are UTF-8 in the files and code page 437 in the flights, so texts are converted on the way
 * in and on the way out. An aircraft table has to be read before the flights that look their
 * aircraft up in it.
 */
#include "logbook/layouts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <tuple>

#include "logbook/calendar_math.h"
#include "logbook/csv.h"
#include "logbook/records.h"
#include "pc/ascii.h"
#include "pc/cp437.h"

namespace skykit::logbook {
namespace {

using Names = std::initializer_list<std::string_view>;

// What the remarks column of the peers' layouts starts with when it carries a day log's texts.
constexpr std::string_view kDayLogRemark = "Day log: ";

// The export writes this as its first cell and the import compares the first cell with it exactly,
// so both directions depend on the same spelling.
constexpr std::string_view kForeFlightFirstRow = "ForeFlight Logbook Import";

// Our own columns: the form's labels, after the date.
constexpr std::array<std::string_view, kFieldCount> kOwnColumns = {"From",
                                                                   "To",
                                                                   "Via",
                                                                   "Dual/Solo",
                                                                   "X-Country",
                                                                   "Day/Nite",
                                                                   "FLIGHT TIME TOTAL",
                                                                   "Number Landings",
                                                                   "Number ILS Approach",
                                                                   "Aircraft ID"};

std::string_view Trim(std::string_view cell) { return pc::text::Trim(cell, pc::text::kBlanks); }
// A logbook text (code page 437) as a UTF-8 cell, and a cell as the logbook keeps it.
std::string Cell(std::string_view cp437) { return pc::Cp437ToUtf8(cp437); }
std::string Kept(std::string_view utf8_cell) { return pc::Utf8ToCp437(Trim(utf8_cell)); }
// Upper-cases after the conversion, so pc::text::Upper gets code page 437 bytes and not UTF-8.
std::string Saved(std::string_view utf8_cell) { return pc::text::Upper(Kept(utf8_cell)); }

// DateChecker takes month, day, year while this takes year, month, day; keep the swap in mind when
// adding a call.
bool ValidDay(int year, int month, int day) { return !DateChecker{}.Check(month, day, year).error; }

// ---- Dates

struct NumericDate {
  // The two numbers as they stand in the text; which of them is the month is settled later by the
  // DateOrder.
  int first = 0, second = 0, year = 0;
};

std::optional<int> Whole(std::string_view digits) {
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops quietly at the first character it cannot use, so the end is compared too:
  // "14x" would otherwise read as 14. An empty text and a number too large for an int give nothing
  // as well.
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// "3/14/2026", "14.3.2026", "14-03-2026": two numbers and a four-digit year.
std::optional<NumericDate> SplitDate(std::string_view text) {
  // The first separator found has to be the second one too: "3/14-2026" is refused because no
  // second '/' follows. For "14/3/2026" a is 2, b is 4 and the size is 9, which leaves 9 - 4 - 1 =
  // 4 characters for the year; "3/14/26" leaves 2 and is refused.
  const std::size_t a = text.find_first_of("/.-");
  if (a == std::string_view::npos) return std::nullopt;
  const std::size_t b = text.find(text[a], a + 1);
  if (b == std::string_view::npos || text.size() - b - 1 != 4) return std::nullopt;
  const auto first = Whole(text.substr(0, a));
  const auto second = Whole(text.substr(a + 1, b - a - 1));
  const auto year = Whole(text.substr(b + 1));
  // The limits on a and on b - a - 1 keep both numbers to two characters, so a text such as
  // "003/14/2026" is no date.
  if (!first || !second || !year || a > 2 || b - a - 1 > 2) return std::nullopt;
  return NumericDate{*first, *second, *year};
}

// An ISO date is tried first and ignores `order`. Otherwise "14/3/2026" is 14 March when read day
// first, and has a month of 14 when read month first. Any order but kDayFirst reads month first,
// so kFromFile has to be resolved by OrderOfDates before the rows are read.
std::optional<pc::CivilDate> ParseDate(std::string_view cell, DateOrder order) {
  const std::string_view text = Trim(cell);
  if (auto iso = ParseIsoDate(text)) return iso;
  const auto split = SplitDate(text);
  if (!split) return std::nullopt;
  const int month = order == DateOrder::kDayFirst ? split->second : split->first;
  const int day = order == DateOrder::kDayFirst ? split->first : split->second;
  if (split->year < kFirstYear || split->year > kLastYear || !ValidDay(split->year, month, day)) return std::nullopt;
  return pc::CivilDate{split->year, month, day};
}

// ---- One row's cells, checked

class RowReader {
 public:
  // Remembers how many messages the list holds now, so that ok() can tell this row's refusals from
  // earlier ones. Make one reader per row, and let nothing else add to or shorten the list while
  // it is in use.
  RowReader(const CsvColumns& cols, const CsvLine& line, std::vector<std::string>* errors)
      : cols_(cols), line_(line), errors_(errors), start_(errors->size()) {}

  // The getters return a harmless default after a refusal instead of stopping, so one pass reports
  // all the bad cells of a row. Callers therefore have to ask ok() before they keep what they
  // read.
  bool ok() const { return errors_->size() == start_; }
  int line() const { return line_.number; }

  // The cell of the first of the names the header has, blanks aside (UTF-8). A control byte in it (a
  // line break in a peer's remarks, an end-of-file mark) is a blank: the day logs and the flights file
  // it goes into are read line by line, and a terminal shows the refusals that quote it.
  std::string Raw(Names names) const {
    // A column the header lacks gives an empty cell, the same as a blank one; a layout that needs
    // a column has to check the header itself.
    std::string cell = AsInFile(names);
    for (char& c : cell) {
      if (pc::text::IsControl(c)) c = ' ';
    }
    // Trimmed after the control bytes became blanks, so a line break at either end of the cell
    // goes away too.
    return std::string(Trim(cell));
  }
  std::string Text(Names names) const { return Kept(Raw(names)); }
  std::string Upper(Names names) const { return Saved(Raw(names)); }

  void Refuse(Names names, const std::string& reason) {
    // With several possible names the message uses the one the header has, or the first of the
    // list when it has none.
    const auto column = cols_.FirstOf(names);
    const std::string name = column ? *column : std::string(*names.begin());
    errors_->push_back("line " + std::to_string(line_.number) + ", column " + std::to_string(cols_.Number(name)) +
                       " (" + name + "): '" + std::string(Trim(AsInFile(names))) + "' " + reason);
  }

  pc::CivilDate Date(Names names, DateOrder order) {
    const auto date = ParseDate(Raw(names), order);
    if (date) return *date;
    Refuse(names, "is not a date of 1901-2099 (YYYY-MM-DD, M/D/YYYY or D/M/YYYY)");
    // The empty date is a placeholder: the refusal just added makes ok() false, so the row is
    // dropped before the date is used.
    return {};
  }
  double Hours(Names names) {
    const auto hours = ParseHours(Raw(names));
    // ParseHours already turns down signs and words, so the upper limit is what is left to check.
    // "1:30" gives 1.5, while "24:30" parses and is refused here.
    if (hours && *hours <= 24) return *hours;
    Refuse(names, "is not hours from 0 to 24 (1.5 or 1:30)");
    return 0;
  }
  int Count(Names names) {
    const auto count = ParseCount(Raw(names));
    if (count && *count <= 99) return *count;
    Refuse(names, "is not a whole number from 0 to 99");
    return 0;
  }
  // A yes-or-no column that may hold a count ("Yes", "No", "x", "true", "2").
  int YesOrCount(Names names) {
    const std::string text = pc::text::Lower(Raw(names));
    // Tried as a count first, so "2" stays 2 and an empty cell counts as none. "100" parses but is
    // over the limit, matches none of the words below and is refused.
    if (auto count = ParseCount(text); count && *count <= 99) return *count;
    if (text == "yes" || text == "true" || text == "x" || text == "y") return 1;
    if (text == "no" || text == "false" || text == "n") return 0;
    Refuse(names, "is not Yes, No or a whole number from 0 to 99");
    return 0;
  }
  bool Yes(Names names) { return YesOrCount(names) > 0; }
  // `code_of` is one of the parsers from flights.h; `what` completes the refusal's sentence ("a
  // class", "a gear type").
  std::string Code(Names names, std::optional<std::string> (*code_of)(std::string_view), const char* what) {
    const auto code = code_of(Raw(names));
    if (code) return *code;
    Refuse(names, std::string("is not ") + what + " of ForeFlight's template (its code or long form)");
    return {};
  }

 private:
  // The cell as the file holds it (quoted as it is in a refusal).
  std::string AsInFile(Names names) const {
    const auto column = cols_.FirstOf(names);
    return column ? cols_.Get(line_, *column) : std::string();
  }

  // The columns and the line are held by reference, so the table and the parsed lines must outlive
  // the reader.
  const CsvColumns& cols_;
  const CsvLine& line_;
  std::vector<std::string>* errors_;
  // The length of the shared error list when this row began.
  std::size_t start_;
};

// The texts of a day log a remarks cell carries, when it carries them.
std::optional<std::array<std::string, kFieldCount>> CarriedDayLog(std::string_view cell) {
  // Undoes RemarkOf: takes the prefix off and converts to code page 437 before splitting, as the
  // items were joined in that code page. When the rest does not parse as ten texts the result is
  // empty, and TakeComments then keeps the cell as plain remarks.
  const std::string_view text = Trim(cell);
  if (!text.starts_with(kDayLogRemark)) return std::nullopt;
  return DayLogOfItems(pc::Utf8ToCp437(text.substr(kDayLogRemark.size())));
}

// A flight made from a day log puts its ten texts here in place of its remarks, so that importing
// the exported file can restore the day exactly. The prefix is what marks such a cell.
std::string RemarkOf(const Flight& f) {
  return f.day_log ? std::string(kDayLogRemark) + Cell(DayLogItems(*f.day_log)) : Cell(f.remarks);
}

// The date order of a file's dates: the one asked for, or the one the file's own dates show. A file
// whose dates read both ways, or whose dates are all ambiguous, is refused.
std::optional<DateOrder> OrderOfDates(const CsvColumns& cols, const std::vector<const CsvLine*>& rows, Names names,
                                      DateOrder asked, std::vector<std::string>* errors) {
  // An order the caller names is taken as it is, without a look at the dates; a date that does not
  // fit it is refused later, row by row.
  if (asked != DateOrder::kFromFile) return asked;
  const auto column = cols.FirstOf(names);
  if (!column) return DateOrder::kMonthFirst;
  // Each of the three holds the line number of the first date of its kind, with 0 for none, so it
  // serves both as a flag and as the place a message points to.
  int month_first = 0;
  int day_first = 0;
  int ambiguous = 0;
  for (const CsvLine* row : rows) {
    const std::string cell(Trim(cols.Get(*row, *column)));
    // ISO dates say nothing about the order, and cells that are no dates are skipped here because
    // RowReader::Date refuses them with their own message.
    if (ParseIsoDate(cell)) continue;
    const auto split = SplitDate(cell);
    if (!split) continue;
    // A number over 12 cannot be a month: 25/4/2026 proves day first, 4/25/2026 proves month
    // first.
    if (split->first > 12 && !day_first) day_first = row->number;
    if (split->second > 12 && !month_first) month_first = row->number;
    // Two equal numbers, as in 5/5/2026, give the same day either way and so are not ambiguous.
    if (split->first <= 12 && split->second <= 12 && split->first != split->second && !ambiguous) {
      ambiguous = row->number;
    }
  }
  const std::string where = ", column " + std::to_string(cols.Number(*column)) + " (" + *column + ")";
  // A contradiction is looked for first, then proof, and ambiguity last: one 25/4/2026 in the file
  // settles how its 3/4/2026 is read (3 April), and the ambiguous date raises no message.
  if (month_first && day_first) {
    errors->push_back("line " + std::to_string(day_first) + where +
                      ": the dates are written day first here and month first on line " + std::to_string(month_first));
    return std::nullopt;
  }
  if (day_first) return DateOrder::kDayFirst;
  if (month_first) return DateOrder::kMonthFirst;
  if (ambiguous) {
    errors->push_back("line " + std::to_string(ambiguous) + where +
                      ": the dates can be read month first or day first; say which with --date-order mdy or dmy");
    return std::nullopt;
  }
  // What reaches this has no date whose reading depends on the order, so either value would do.
  return DateOrder::kMonthFirst;
}

// ---- Our own layout

std::vector<std::string> OwnHeader() {
  // Used for the header row of the export and for the list of columns an import must have, so the
  // two cannot drift apart.
  std::vector<std::string> header = {"Date"};
  for (auto name : kOwnColumns) header.emplace_back(name);
  return header;
}

void ReadOwnRow(RowReader& row, DateOrder order, std::vector<ImportedFlight>& out) {
  const pc::CivilDate date = row.Date({"Date"}, order);
  DayLog log;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // The same index picks the column name, the log's field and the form's width, so kOwnColumns
    // has to keep the order of the form's fields.
    const std::string_view name = kOwnColumns[i];
    log.fields[i] = row.Upper({name});
    const int width = kFormFields[i].width;
    // The text is in code page 437 by now, one byte to a character, so size() counts characters;
    // on the UTF-8 cell an accented letter would count twice.
    if (log.fields[i].size() > static_cast<std::size_t>(width)) {
      row.Refuse({name}, "is longer than the form's " + std::to_string(width) + " characters");
    }
  }
  if (auto problem = FlightTimeProblem(log.fields[kFlightTime]))
    row.Refuse({kOwnColumns[kFlightTime]}, "is refused: " + *problem);
  for (Field f : {kLandings, kIlsApproaches}) {
    // The count is parsed just to check it; the day log keeps the text as it was written.
    if (auto count = ParseCount(log.fields[f]); !count || *count > 99) {
      row.Refuse({kOwnColumns[f]}, "is not a whole number from 0 to 99");
    }
  }
  // The flight is made after all checks, so FlightOfDayLog works on texts that have passed them.
  if (row.ok()) out.push_back({.flight = FlightOfDayLog(date, log), .line = row.line()});
}

// ---- ForeFlight

// The template's tables: for each, the field names and the format each field is written in.
struct TemplateColumn {
  // The export writes both: a row of formats and, below it, a row of names.
  std::string_view name, format;
};
// The order here is the column order of the exported table. Values are placed by name, so a column
// can be inserted without moving any of them; those the export has no value for stay empty.
constexpr TemplateColumn kAircraftColumns[] = {
    {"AircraftID", "Text"},     {"EquipmentType", "Text"}, {"TypeCode", "Text"},   {"Year", "YYYY"},
    {"Make", "Text"},           {"Model", "Text"},         {"Category", "Text"},   {"Class", "Text"},
    {"GearType", "Text"},       {"EngineType", "Text"},    {"Complex", "Boolean"}, {"HighPerformance", "Boolean"},
    {"Pressurized", "Boolean"}, {"TAA", "Boolean"},
};
// Both the "Date" column's name and its format are "Date", so the formats row and the names row of
// this table start with the same cell; ReadForeFlight has to tell them apart by another column.
constexpr TemplateColumn kFlightColumns[] = {
    {"Date", "Date"},
    {"AircraftID", "Text"},
    {"From", "Text"},
    {"To", "Text"},
    {"Route", "Text"},
    {"TimeOut", "hhmm"},
    {"TimeOff", "hhmm"},
    {"TimeOn", "hhmm"},
    {"TimeIn", "hhmm"},
    {"OnDuty", "hhmm"},
    {"OffDuty", "hhmm"},
    {"TotalTime", "Decimal"},
    {"PIC", "Decimal"},
    {"SIC", "Decimal"},
    {"Night", "Decimal"},
    {"Solo", "Decimal"},
    {"CrossCountry", "Decimal"},
    {"NVG", "Decimal"},
    {"NVG Ops", "Number"},
    {"Distance", "Decimal"},
    {"DayTakeoffs", "Number"},
    {"DayLandingsFullStop", "Number"},
    {"NightTakeoffs", "Number"},
    {"NightLandingsFullStop", "Number"},
    {"AllLandings", "Number"},
    {"ActualInstrument", "Decimal"},
    {"SimulatedInstrument", "Decimal"},
    {"HobbsStart", "Decimal"},
    {"HobbsEnd", "Decimal"},
    {"TachStart", "Decimal"},
    {"TachEnd", "Decimal"},
    {"Holds", "Number"},
    {"Approach1", "Packed Detail"},
    {"Approach2", "Packed Detail"},
    {"Approach3", "Packed Detail"},
    {"Approach4", "Packed Detail"},
    {"Approach5", "Packed Detail"},
    {"Approach6", "Packed Detail"},
    {"DualGiven", "Decimal"},
    {"DualReceived", "Decimal"},
    {"SimulatedFlight", "Decimal"},
    {"GroundTraining", "Decimal"},
    {"InstructorName", "Text"},
    {"InstructorComments", "Text"},
    {"Person1", "Text"},
    {"Person2", "Text"},
    {"Person3", "Text"},
    {"Person4", "Text"},
    {"Person5", "Text"},
    {"Person6", "Text"},
    {"FlightReview", "Boolean"},
    {"Checkride", "Boolean"},
    {"IPC", "Boolean"},
    {"NVG Proficiency", "Boolean"},
    {"FAA6158", "Boolean"},
    {"PilotComments", "Text"},
};

// `formats` picks the row: true for the formats, false for the names.
template <std::size_t N>
std::vector<std::string> NamesOf(const TemplateColumn (&columns)[N], bool formats) {
  std::vector<std::string> out;
  for (const auto& c : columns) out.emplace_back(formats ? c.format : c.name);
  return out;
}

// A template's field by name, its place found when the program is compiled: a name that is not the
// template's does not compile.
template <std::size_t N>
consteval std::size_t ColumnOf(const TemplateColumn (&columns)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (columns[i].name == name) return i;
  }
  // A throw reached while the compiler evaluates the call is a compile error, which is how a
  // misspelt name is caught.
  throw "not a field of the template";
}
// These two have to be consteval as well: the parameter of an ordinary function is not a constant,
// so it could not be passed on to ColumnOf.
consteval std::size_t AircraftField(std::string_view name) { return ColumnOf(kAircraftColumns, name); }
consteval std::size_t FlightField(std::string_view name) { return ColumnOf(kFlightColumns, name); }

// A row of a template written at the end of `out`: each value in its column's place, the other cells
// empty.
template <std::size_t N>
void AppendTemplateRow(std::string& out, const TemplateColumn (&)[N],
                       std::initializer_list<std::pair<std::size_t, std::string_view>> values) {
  // The unnamed array parameter serves to deduce N. The cells are views, and the strings made for
  // them at the call live until the end of that call's full expression, which is long enough
  // because the row is appended before the function returns; do not store the views.
  std::array<std::string_view, N> cells{};
  for (const auto& [column, value] : values) cells[column] = value;
  AppendCsvRow(out, cells);
}

// What the flights of one registration share; the registration is the key of the map that holds
// it. Category, class and gear are codes, the rest texts in code page 437.
struct Aircraft {
  std::string type, make, model, category, aircraft_class, gear;
};

void ReadForeFlightAircraft(RowReader& row, std::map<std::string, Aircraft>& aircraft) {
  Aircraft a{.type = row.Text({"TypeCode"}),
             .make = row.Text({"Make"}),
             .model = row.Text({"Model"}),
             .category = row.Code({"Category"}, CategoryCode, "a category"),
             .aircraft_class = row.Code({"Class"}, ClassCode, "a class"),
             .gear = row.Code({"GearType"}, GearCode, "a gear type")};
  // A category the file leaves out is derived from the class: "ASEL" gives "Airplane". One that is
  // given is kept.
  if (a.category.empty()) a.category = CategoryOfClass(a.aircraft_class);
  // emplace keeps the first row of a registration and ignores later ones. The key goes through
  // Upper just as the flights' AircraftID does, so the lookup matches whatever the case in the two
  // tables.
  if (row.ok()) aircraft.emplace(row.Upper({"AircraftID"}), std::move(a));
}

// "count;type;runway;airport;comments"; a cell of a type alone is one approach of it.
void ReadApproach(RowReader& row, std::string_view column, Flight& f) {
  // "2;ILS;28R;KSFO;" has its first semicolon at 1, so the count is 2 and `type` starts at "ILS";
  // a plain "ILS" has none and counts as 1.
  const std::string cell = row.Raw({column});
  if (cell.empty()) return;
  const std::size_t semi = cell.find(';');
  int count = 1;
  if (semi != std::string::npos) {
    const auto n = ParseCount(cell.substr(0, semi));
    if (!n || *n > 99) {
      row.Refuse({column}, "is not count;type;runway;airport;comments with a count from 0 to 99");
      return;
    }
    count = *n;
  }
  const std::string type = pc::text::Upper(semi == std::string::npos ? cell : cell.substr(semi + 1));
  // Adds to what the earlier approach columns gave, so the flight's counts are sums over all six.
  f.approaches += count;
  // The search stops at the next semicolon, so "ILS" in the runway, airport or comments does not
  // count. Without a semicolon find returns npos and substr takes the whole text.
  if (type.substr(0, type.find(';')).find("ILS") != std::string::npos) f.ils += count;
}

// A comments cell of another logbook's row: a day log that SKLOGBK carried there (RemarkOf) becomes
// the flight again, any other text its remarks.
void TakeComments(std::string_view cell, Flight& f) {
  if (auto carried = CarriedDayLog(cell)) {
    // Replaces the whole flight and keeps just its date. Call this after the other cells are read:
    // values set before it are dropped on purpose, since the carried texts are the exact day, and
    // values set after it would overwrite them.
    f = FlightOfDayLog(f.date, DayLog{.fields = *carried, .date_text = {}});
  } else {
    f.remarks = Kept(cell);
  }
}

void ReadForeFlightFlight(RowReader& row, DateOrder order, const std::map<std::string, Aircraft>& aircraft,
                          std::vector<ImportedFlight>& out) {
  Flight f{.date = row.Date({"Date"}, order)};
  f.tail = row.Upper({"AircraftID"});
  // A registration the aircraft table does not list is no error; the type, maker, model and codes
  // then stay empty.
  if (auto it = aircraft.find(f.tail); it != aircraft.end()) {
    const Aircraft& a = it->second;
    f.type = a.type;
    f.make = a.make;
    f.model = a.model;
    f.category = a.category;
    f.aircraft_class = a.aircraft_class;
    f.gear = a.gear;
  }
  f.from = row.Upper({"From"});
  f.to = row.Upper({"To"});
  f.route = row.Upper({"Route"});
  f.total = row.Hours({"TotalTime"});
  f.pic = row.Hours({"PIC"});
  f.night = row.Hours({"Night"});
  f.solo = row.Hours({"Solo"});
  f.cross_country = row.Hours({"CrossCountry"});
  f.dual_received = row.Hours({"DualReceived"});
  f.actual_instrument = row.Hours({"ActualInstrument"});
  f.simulated_instrument = row.Hours({"SimulatedInstrument"});
  f.day_full_stop = row.Count({"DayLandingsFullStop"});
  f.night_full_stop = row.Count({"NightLandingsFullStop"});
  // The full stops are landings too, so the total is raised to at least their sum: 1 in
  // AllLandings with 2 by day and 1 by night gives 3, as does an empty AllLandings.
  f.landings = std::max(row.Count({"AllLandings"}), f.day_full_stop + f.night_full_stop);
  f.holds = row.Count({"Holds"});
  for (std::string_view column : {"Approach1", "Approach2", "Approach3", "Approach4", "Approach5", "Approach6"}) {
    ReadApproach(row, column, f);
  }
  TakeComments(row.Raw({"PilotComments"}), f);
  if (row.ok()) out.push_back({.flight = std::move(f), .line = row.line()});
}

// Builds the packed text ReadApproach takes apart: two ILS approaches of a flight to KSFO are
// "2;ILS;;KSFO;", with runway and comments empty. A semicolon in the airport would start a new
// part, so it becomes a blank.
std::string ForeFlightApproach(int count, std::string_view type, const Flight& f) {
  std::string airport = Cell(f.to);
  std::replace(airport.begin(), airport.end(), ';', ' ');
  return std::to_string(count) + ";" + std::string(type) + ";;" + airport + ";";
}

std::string ExportForeFlight(const std::vector<ExportDay>& days) {
  std::string out = CsvRow({std::string(kForeFlightFirstRow),
                            "This row is required for importing into ForeFlight. Do not delete or modify."});
  // The title, then the formats row, then the names row: the import finds a table by its title and
  // its header by the names.
  out += "\r\n" + CsvRow({"Aircraft Table"}) + CsvRow(NamesOf(kAircraftColumns, true)) +
         CsvRow(NamesOf(kAircraftColumns, false));
  std::map<std::string, bool> listed;
  for (const ExportDay& d : days) {
    for (const Flight& f : d.flights) {
      // Aircraft are listed once per registration with the details of the first flight that has
      // it; flights without a registration add no row.
      if (f.tail.empty() || !listed.emplace(f.tail, true).second) continue;
      AppendTemplateRow(out, kAircraftColumns,
                        {{AircraftField("AircraftID"), Cell(f.tail)},
                         {AircraftField("EquipmentType"), "aircraft"},
                         {AircraftField("TypeCode"), Cell(f.type)},
                         {AircraftField("Make"), Cell(f.make)},
                         {AircraftField("Model"), Cell(f.model)},
                         {AircraftField("Category"), f.category},
                         {AircraftField("Class"), f.aircraft_class},
                         {AircraftField("GearType"), f.gear}});
    }
  }
  out += "\r\n" + CsvRow({"Flights Table"}) + CsvRow(NamesOf(kFlightColumns, true)) +
         CsvRow(NamesOf(kFlightColumns, false));
  for (const ExportDay& d : days) {
    for (const Flight& f : d.flights) {
      // Two cells carry all the approaches: 3 with 1 ILS become "1;ILS;;KSFO;" and "2;;;KSFO;",
      // which read back as 3 and 1. When the ILS count is the larger one the difference is
      // negative and the second cell stays empty.
      const int other = f.approaches - f.ils;
      AppendTemplateRow(out, kFlightColumns,
                        {{FlightField("Date"), IsoDate(f.date)},
                         {FlightField("AircraftID"), Cell(f.tail)},
                         {FlightField("From"), Cell(f.from)},
                         {FlightField("To"), Cell(f.to)},
                         {FlightField("Route"), Cell(f.route)},
                         {FlightField("TotalTime"), HoursText(f.total)},
                         {FlightField("PIC"), HoursText(f.pic)},
                         {FlightField("Night"), HoursText(f.night)},
                         {FlightField("Solo"), HoursText(f.solo)},
                         {FlightField("CrossCountry"), HoursText(f.cross_country)},
                         {FlightField("DayLandingsFullStop"), CountText(f.day_full_stop)},
                         {FlightField("NightLandingsFullStop"), CountText(f.night_full_stop)},
                         {FlightField("AllLandings"), CountText(f.landings)},
                         {FlightField("ActualInstrument"), HoursText(f.actual_instrument)},
                         {FlightField("SimulatedInstrument"), HoursText(f.simulated_instrument)},
                         {FlightField("Holds"), CountText(f.holds)},
                         {FlightField("Approach1"), f.ils > 0 ? ForeFlightApproach(f.ils, "ILS", f) : ""},
                         {FlightField("Approach2"), other > 0 ? ForeFlightApproach(other, "", f) : ""},
                         {FlightField("DualReceived"), HoursText(f.dual_received)},
                         {FlightField("PilotComments"), RemarkOf(f)}});
    }
  }
  return out;
}

// ---- MyFlightbook

constexpr std::string_view kMyFlightbookColumns[] = {"Date",
                                                     "Tail Number",
                                                     "Model",
                                                     "ICAO Model",
                                                     "Category/Class",
                                                     "Route",
                                                     "Total Flight Time",
                                                     "PIC",
                                                     "Solo",
                                                     "Night",
                                                     "X-Country",
                                                     "IMC",
                                                     "Simulated Instrument",
                                                     "Dual Received",
                                                     "Landings",
                                                     "FS Day Landings",
                                                     "FS Night Landings",
                                                     "Approaches",
                                                     "Approaches - ILS",
                                                     "Hold",
                                                     "Tailwheel",
                                                     "Retract",
                                                     "Comments"};

void ReadMyFlightbookRow(RowReader& row, DateOrder order, std::vector<ImportedFlight>& out) {
  Flight f{.date = row.Date({"Date"}, order)};
  f.tail = row.Upper({"Tail Number"});
  f.model = row.Text({"Model"});
  f.type = row.Text({"ICAO Model"});
  f.aircraft_class = row.Code({"Category/Class"}, ClassCode, "a category and class");
  f.category = CategoryOfClass(f.aircraft_class);
  const bool tailwheel = row.Yes({"Tailwheel"});
  const bool retract = row.Yes({"Retract"});
  // Two yes-or-no columns make the gear code. With neither set the code is left empty, because a
  // blank cell does not show that the gear is fixed.
  f.gear = tailwheel ? (retract ? "RC" : "FC") : (retract ? "RT" : "");
  // The route lists every airport visited: its first is From, its last To, the ones between the route.
  std::vector<std::string> stops;
  const std::string route = row.Upper({"Route"});
  // Without another blank find returns npos, and min turns that into the end of the text. Two
  // blanks in a row give end == at, which adds no stop.
  for (std::size_t at = 0; at < route.size();) {
    const std::size_t end = std::min(route.find(' ', at), route.size());
    if (end > at) stops.push_back(route.substr(at, end - at));
    at = end + 1;
  }
  // "KSFO KOAK KLAX" gives From KSFO, To KLAX and the route KOAK. With one stop To stays empty.
  if (!stops.empty()) f.from = stops.front();
  if (stops.size() > 1) f.to = stops.back();
  // Written as i + 1 < size() because size() - 1 would wrap around to a huge number when there are
  // no stops.
  for (std::size_t i = 1; i + 1 < stops.size(); ++i) f.route += (f.route.empty() ? "" : " ") + stops[i];
  if (stops.empty()) {
    f.from = row.Upper({"From"});
    f.to = row.Upper({"To"});
  }
  f.total = row.Hours({"Total Flight Time"});
  f.pic = row.Hours({"PIC"});
  f.solo = row.Hours({"Solo"});
  f.night = row.Hours({"Night"});
  f.cross_country = row.Hours({"X-Country"});
  f.actual_instrument = row.Hours({"IMC"});
  f.simulated_instrument = row.Hours({"Simulated Instrument"});
  f.dual_received = row.Hours({"Dual Received"});
  f.day_full_stop = row.Count({"FS Day Landings"});
  f.night_full_stop = row.Count({"FS Night Landings"});
  f.landings = row.Count({"Landings"});
  // Unlike the ForeFlight reader, which raises the total, this refuses a total below the full
  // stops; an empty Landings cell beside full stops is refused too.
  if (f.landings < f.day_full_stop + f.night_full_stop) {
    row.Refuse({"Landings"}, "is less than the full-stop landings by day and by night");
  }
  f.approaches = row.Count({"Approaches"});
  // Without a count of ILS approaches, the approaches are taken for ILS approaches, as the form counts them.
  f.ils = row.Raw({"Approaches - ILS"}).empty() ? f.approaches : row.Count({"Approaches - ILS"});
  // The column may say Yes or hold a number; Yes becomes one hold.
  f.holds = row.YesOrCount({"Hold"});
  TakeComments(row.Raw({"Comments"}), f);
  if (row.ok()) out.push_back({.flight = std::move(f), .line = row.line()});
}

std::string ExportMyFlightbook(const std::vector<ExportDay>& days) {
  std::string out = CsvRow(std::vector<std::string>(std::begin(kMyFlightbookColumns), std::end(kMyFlightbookColumns)));
  for (const ExportDay& d : days) {
    for (const Flight& f : d.flights) {
      std::string route;
      // The reverse of the split in ReadMyFlightbookRow: first airport, stops between, last
      // airport. Empty parts are left out so no double blank appears.
      for (const std::string* part : {&f.from, &f.route, &f.to}) {
        if (!part->empty()) route += (route.empty() ? "" : " ") + Cell(*part);
      }
      const bool retract = f.gear == "RT" || f.gear == "RC";
      // These cells are matched to kMyFlightbookColumns by position alone, so a column added or
      // moved there has to be added or moved here in the same place.
      out += CsvRow({IsoDate(f.date),
                     Cell(f.tail),
                     Cell(f.model),
                     Cell(f.type),
                     f.aircraft_class,
                     route,
                     HoursText(f.total),
                     HoursText(f.pic),
                     HoursText(f.solo),
                     HoursText(f.night),
                     HoursText(f.cross_country),
                     HoursText(f.actual_instrument),
                     HoursText(f.simulated_instrument),
                     HoursText(f.dual_received),
                     CountText(f.landings),
                     CountText(f.day_full_stop),
                     CountText(f.night_full_stop),
                     CountText(f.approaches),
                     CountText(f.ils),
                     f.holds > 0 ? "Yes" : "",
                     IsTailwheel(f.gear) ? "Yes" : "",
                     retract ? "Yes" : "",
                     RemarkOf(f)});
    }
  }
  return out;
}

// ---- LogTen Pro

void ReadLogTenRow(RowReader& row, DateOrder order, std::vector<ImportedFlight>& out) {
  Flight f{.date = row.Date({"flight_flightDate"}, order)};
  // The second name is for files whose header lacks the first; an empty cell under the first name
  // does not fall back to it.
  f.tail = row.Upper({"flight_selectedAircraftID", "aircraft_aircraftID"});
  f.type = row.Text({"flight_selectedAircraftType", "aircraftType_type"});
  f.from = row.Upper({"flight_from"});
  f.to = row.Upper({"flight_to"});
  f.route = row.Upper({"flight_route"});
  f.total = row.Hours({"flight_totalTime"});
  f.pic = row.Hours({"flight_pic"});
  f.night = row.Hours({"flight_night"});
  f.solo = row.Hours({"flight_solo"});
  f.cross_country = row.Hours({"flight_crossCountry"});
  f.dual_received = row.Hours({"flight_dualReceived"});
  f.actual_instrument = row.Hours({"flight_actualInstrument"});
  f.simulated_instrument = row.Hours({"flight_simulatedInstrument"});
  const int day_landings = row.Count({"flight_dayLandings"});
  const int night_landings = row.Count({"flight_nightLandings"});
  // The total is at least the day and night landings together, which also covers a file without
  // the total column.
  f.landings = std::max(row.Count({"flight_totalLandings"}), day_landings + night_landings);
  // Full stops as LogTen's field keys have them; without them, its day and night landings are taken
  // for full-stop landings, as MyFlightbook's importer reads them.
  f.night_full_stop =
      row.Raw({"flight_nightFullStops"}).empty() ? night_landings : row.Count({"flight_nightFullStops"});
  // flight_fullStops is taken as day and night together, so the night ones, which must be worked
  // out first, are subtracted: 5 in all with 2 by night leaves 3 by day. max keeps the result from
  // going below 0 when the night count is the larger.
  f.day_full_stop = row.Raw({"flight_fullStops"}).empty()
                        ? day_landings
                        : std::max(0, row.Count({"flight_fullStops"}) - f.night_full_stop);
  f.holds = row.Count({"flight_holds"});
  // There is one count of approaches and no separate ILS count here, so all of them are taken for
  // ILS approaches.
  f.approaches = f.ils = row.Count({"flight_totalApproaches"});
  // Taken as plain text and not through TakeComments, because ExportDays writes no LogTen layout
  // that could have carried a day log.
  f.remarks = row.Text({"flight_remarks"});
  if (row.ok()) out.push_back({.flight = std::move(f), .line = row.line()});
}

// ---- Telling the layouts apart

struct Table {
  // The rows point into the vector of parsed lines, so that vector must neither change nor go away
  // while the table is in use.
  CsvColumns cols;
  std::vector<const CsvLine*> rows;
};

Table TableOf(const std::vector<CsvLine>& lines, std::size_t header, std::size_t end) {
  Table t{.cols = CsvColumns(lines[header].cells), .rows = {}};
  // `end` is exclusive: the title row of a following table can be passed as the end without being
  // read as data.
  for (std::size_t i = header + 1; i < end; ++i) t.rows.push_back(&lines[i]);
  return t;
}

std::string FirstCell(const CsvLine& line) {
  return line.cells.empty() ? std::string() : std::string(Trim(line.cells[0]));
}

using RowFunction = void (*)(RowReader&, DateOrder, std::vector<ImportedFlight>&);

void ReadTable(const Table& t, Names date_column, DateOrder asked, RowFunction read, std::vector<ImportedFlight>& out,
               std::vector<std::string>* errors) {
  // The order is settled over all rows before the first is read, so one file cannot have its dates
  // read two ways. Without an order no row is read, and OrderOfDates has already said why.
  const auto order = OrderOfDates(t.cols, t.rows, date_column, asked, errors);
  if (!order) return;
  for (const CsvLine* line : t.rows) {
    RowReader row(t.cols, *line, errors);
    read(row, *order, out);
  }
}

void ReadForeFlight(const std::vector<CsvLine>& lines, DateOrder asked, std::vector<ImportedFlight>& out,
                    std::vector<std::string>* errors) {
  // lines.size() stands for "not found" in both, which also lets the positions be compared
  // directly below.
  std::size_t aircraft_title = lines.size();
  std::size_t flights_title = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first row with the title counts; the second condition keeps a later row from replacing
    // it.
    if (FirstCell(lines[i]) == "Aircraft Table" && aircraft_title == lines.size()) aircraft_title = i;
    if (FirstCell(lines[i]) == "Flights Table" && flights_title == lines.size()) flights_title = i;
  }
  // A flights table alone: its header is the first row.
  if (FirstCell(lines.front()) != kForeFlightFirstRow) flights_title = 0;
  if (flights_title == lines.size()) {
    errors->push_back("no Flights Table after the \"ForeFlight Logbook Import\" row");
    return;
  }
  auto header_after = [&](std::size_t from, std::size_t to, std::string_view first) {
    for (std::size_t i = from; i < to; ++i) {
      // The formats row of the Flights Table starts with "Date" like the names row, so the first
      // cell alone would pick the wrong one; the AircraftID cell is found in the names row. `to`
      // is returned when there is none.
      if (FirstCell(lines[i]) == first &&
          std::find(lines[i].cells.begin(), lines[i].cells.end(), "AircraftID") != lines[i].cells.end()) {
        return i;
      }
    }
    return to;
  };
  std::map<std::string, Aircraft> aircraft;
  // False for a flights table alone, where flights_title is 0, and when the aircraft title is
  // missing or comes after the flights. An aircraft table without a header row is passed over
  // without a message.
  if (aircraft_title < flights_title) {
    const std::size_t header = header_after(aircraft_title + 1, flights_title, "AircraftID");
    if (header < flights_title) {
      const Table t = TableOf(lines, header, flights_title);
      for (const CsvLine* line : t.rows) {
        RowReader row(t.cols, *line, errors);
        ReadForeFlightAircraft(row, aircraft);
      }
    }
  }
  // Index 0 means the file starts with the header itself; with a title row the search begins on
  // the row after it.
  const std::size_t header = flights_title == 0 ? 0 : header_after(flights_title + 1, lines.size(), "Date");
  if (header == lines.size()) {
    errors->push_back("line " + std::to_string(lines[flights_title].number) +
                      ": no header row of the Flights Table's field names (Date, AircraftID, ...)");
    return;
  }
  const Table t = TableOf(lines, header, lines.size());
  const auto order = OrderOfDates(t.cols, t.rows, {"Date"}, asked, errors);
  if (!order) return;
  for (const CsvLine* line : t.rows) {
    RowReader row(t.cols, *line, errors);
    ReadForeFlightFlight(row, *order, aircraft, out);
  }
}

}  // namespace

// The names have to match exactly, lower case included; any other gives nothing.
std::optional<Layout> LayoutNamed(std::string_view name) {
  if (name == "csv") return Layout::kOwn;
  if (name == "foreflight") return Layout::kForeFlight;
  if (name == "myflightbook") return Layout::kMyFlightbook;
  if (name == "logten") return Layout::kLogTen;
  return std::nullopt;
}

// kFromFile has no name here, so it cannot be asked for by text.
std::optional<DateOrder> DateOrderNamed(std::string_view name) {
  if (name == "mdy") return DateOrder::kMonthFirst;
  if (name == "dmy") return DateOrder::kDayFirst;
  return std::nullopt;
}

std::string ExportDays(const std::vector<ExportDay>& days, Layout layout) {
  // kOwn and kLogTen leave the switch and get the logbook's own layout. That one is written from
  // each day's log, one row per day, while the other two write one row per flight.
  switch (layout) {
    case Layout::kForeFlight: return ExportForeFlight(days);
    case Layout::kMyFlightbook: return ExportMyFlightbook(days);
    case Layout::kOwn:
    case Layout::kLogTen: break;
  }
  std::string out = CsvRow(OwnHeader());
  for (const ExportDay& d : days) {
    std::vector<std::string> cells = {IsoDate(d.date)};
    for (const auto& f : d.log.fields) cells.push_back(Cell(f));
    AppendCsvRow(out, cells);
  }
  return out;
}

std::optional<std::vector<ImportedFlight>> ImportFlights(std::string_view utf8, DateOrder order,
                                                         std::vector<std::string>* errors, Layout* layout) {
  const std::size_t first_line_end = utf8.find_first_of("\r\n");
  // The separator is judged by the first line alone: a tab anywhere in it makes the whole file
  // tab-separated. Without a line end substr takes the whole text.
  const bool tabs = utf8.substr(0, first_line_end).find('\t') != std::string_view::npos;
  std::string error;
  auto lines = ParseCsv(utf8, tabs ? '\t' : ',', &error);
  if (!lines) {
    errors->push_back(error);
    return std::nullopt;
  }
  if (lines->empty()) {
    errors->push_back("no header row");
    return std::nullopt;
  }
  // The list may already hold messages from the caller, so success is measured by whether it grew
  // and not by whether it is empty.
  const std::size_t errors_before = errors->size();
  std::vector<ImportedFlight> out;
  const CsvColumns header(lines->front().cells);
  Layout found;
  // The tests run in order and the first that holds wins, so a new layout's test has to be placed
  // with the columns it shares in mind; "Date", for one, is in three of the layouts.
  if (FirstCell(lines->front()) == kForeFlightFirstRow || (header.Has("AircraftID") && header.Has("Date"))) {
    found = Layout::kForeFlight;
    ReadForeFlight(*lines, order, out, errors);
  } else if (header.Has("flight_flightDate")) {
    found = Layout::kLogTen;
    ReadTable(TableOf(*lines, 0, lines->size()), {"flight_flightDate"}, order, ReadLogTenRow, out, errors);
  } else if (header.Has("Dual/Solo")) {
    found = Layout::kOwn;
    for (auto name : OwnHeader()) {
      // A missing column would read as empty cells and give days with silently blank fields, so
      // all missing ones are named here and no row is read.
      if (!header.Has(name)) errors->push_back("line 1: no " + name + " column");
    }
    if (errors->size() == errors_before) {
      ReadTable(TableOf(*lines, 0, lines->size()), {"Date"}, order, ReadOwnRow, out, errors);
    }
  } else if (header.Has("Tail Number") && header.Has("Date")) {
    found = Layout::kMyFlightbook;
    ReadTable(TableOf(*lines, 0, lines->size()), {"Date"}, order, ReadMyFlightbookRow, out, errors);
  } else {
    errors->push_back("line 1: not a header of the logbook's, ForeFlight's, MyFlightbook's or LogTen Pro's columns");
    return std::nullopt;
  }
  // Set before the rows' errors are judged, so the caller learns the layout even when the import
  // then returns nothing. `layout` may be null.
  if (layout) *layout = found;
  // A day has 24 hours, however many flights it holds.
  std::map<std::tuple<int, int, int>, std::pair<double, std::string>> days;
  for (const ImportedFlight& f : out) {
    // The first flight of a date creates its entry with 0 hours and no lines. The key starts with
    // the year, then month and day, so the messages below come out in date order.
    auto& [hours, lines_of_day] = days[{f.flight.date.year, f.flight.date.month, f.flight.date.day}];
    hours = AddHours(hours, f.flight.total);
    lines_of_day += (lines_of_day.empty() ? "" : ", ") + std::to_string(f.line);
  }
  for (const auto& [date, day] : days) {
    // Hours limits a single cell to 24, but three flights of 10 hours on one date each pass that
    // and add up to 30. The message names all their lines, as no one of them is wrong by itself.
    if (day.first > 24) {
      errors->push_back("lines " + day.second + ": the flights of " +
                        IsoDate({std::get<0>(date), std::get<1>(date), std::get<2>(date)}) + " add up to " +
                        HoursText(day.first) + " hours, more than a day has");
    }
  }
  // A file is imported whole or not at all: flights from good rows are dropped too when any row
  // was refused.
  if (errors->size() != errors_before) return std::nullopt;
  return out;
}

}  // namespace skykit::logbook
