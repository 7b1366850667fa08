#include "airdb/host_commands.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <variant>

#include "airdb/aircraft_book.h"
#include "airdb/airport_book.h"
#include "airdb/airport_input.h"
#include "airdb/fields.h"
#include "logbook/csv.h"
#include "pc/ascii.h"
#include "pc/cp437.h"
#include "pc/nearest_name.h"

namespace skykit::airdb {

const char* const kAirportUsage =
    "  skykit airport add --name NAME --state ST (--lat DEG --lon DEG | --north N --east E) --elev FT\n"
    "      [--ident ID] [--heading DEG] [--atis F] [--tower F] [--vor \"NAME ID\"] [--vor-freq F] [--notes TEXT]\n"
    "      (and --fuel --hazards --beacon --beacon-freq --ils --nav2 --alternate --main-scenery --asd-scenery)\n"
    "      adds one airport to the airport data base and prints its number\n"
    "  skykit airport import FILE.csv   many: OurAirports' airports.csv or our own export; all or none\n"
    "  skykit airport export [--format csv]   every airport as CSV on standard output\n"
    "  skykit airport delete NUMBER|IDENT   frees the number; the record stays in AIRPORT.DAT\n"
    "      each also takes --drive C=DIR and --cwd 'C:\\SKY' (or the configuration file's) to find PARM.OVL\n";

const char* const kAircraftUsage =
    "  skykit aircraft list   the aircraft data base, one aircraft a line\n"
    "  skykit aircraft add --name NAME [--engines N] [--registration R] [--cruise KT] [--burn GPH] ...\n"
    "      (every field by its key: engine-maker horsepower gross-weight manufacturer year equipment fuel\n"
    "      stall range ceiling inspection seats total-time notes remarks) adds one and prints its number\n"
    "  skykit aircraft export   every aircraft as CSV on standard output\n"
    "      each also takes --drive C=DIR and --cwd 'C:\\SKY' (or the configuration file's) to find PARM.OVL\n";

namespace {

constexpr int kUnreadable = 1;
constexpr int kRefused = 2;

HostResult Said(int status, const std::string& cp437) {
  return {.status = status, .out = {}, .err = pc::Cp437ToUtf8Lines(cp437) + "\n"};
}

// The text of a refused or failed commit, or nothing when it was whole.
std::optional<HostResult> CommitFailure(const Committed& c, const std::string& dir) {
  if (c.Whole()) return std::nullopt;
  return Said(kUnreadable, "The drive refused " + dir + c.refused +
                               (c.put_back ? ": nothing was changed."
                                           : ": the data base is as far as it got; `skykit check --repair` mends it."));
}

// --KEY VALUE pairs among `keys`, UTF-8 values in code page 437.
std::optional<std::map<std::string, std::string>> Options(const std::vector<std::string>& args, std::size_t from,
                                                          const std::set<std::string>& keys, std::string* error) {
  std::map<std::string, std::string> out;
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::string key = arg.rfind("--", 0) == 0 ? arg.substr(2) : "";
    if (!keys.count(key)) {
      std::vector<std::string> options;
      for (const std::string& k : keys) options.push_back("--" + k);
      const std::vector<std::string_view> names(options.begin(), options.end());
      *error = pc::text::UnknownOption(arg, names);
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      *error = arg + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    const std::string typed = pc::Utf8ToCp437(value);
    if (pc::Cp437ToUtf8(typed) != value) {
      *error = arg + " " + value + ": a character code page 437 does not have";
      return std::nullopt;
    }
    out[key] = typed;
  }
  return out;
}

std::set<std::string> KeysOf(std::span<const FieldSpec> fields, std::initializer_list<const char*> more) {
  std::set<std::string> keys(more.begin(), more.end());
  for (const FieldSpec& f : fields) {
    if (f.kind != FieldKind::kPosition) keys.emplace(f.key);
  }
  return keys;
}

std::string NameOf(const airportdb::AirportRecord& r) { return std::string(pc::text::TrimRight(r.name())); }

// The airport made from `values`, added to the book's image, or why not.
std::variant<int, std::string> AddTo(AirportBook& book, const AirportValues& values) {
  auto prepared = PrepareAirport(values);
  if (auto* why = std::get_if<std::string>(&prepared)) return *why;
  const auto& p = std::get<PreparedAirport>(prepared);
  if (auto why = book.Refusal(p.record, 0)) return *why;
  if (!book.NextNumber()) {
    return std::string("The airport data base is full: every number from 3 to 9998 is an airport's.");
  }
  return book.Add(p.record, p.placed.geo);
}

HostResult AddAirport(console::Console& console, const std::string& dir, const std::vector<std::string>& args) {
  std::string error;
  const auto options = Options(args, 1, KeysOf(AirportFields(), {"lat", "lon", "ident"}), &error);
  if (!options) return Said(kRefused, error + "\n" + kAirportUsage);
  auto book = AirportBook::Load(console, dir, &error);
  if (!book) return Said(kUnreadable, error);
  const AirportValues values(options->begin(), options->end());
  const auto added = AddTo(*book, values);
  if (auto* why = std::get_if<std::string>(&added)) return Said(kRefused, *why + " Nothing was added.");
  if (auto failed = CommitFailure(book->Commit(console, dir, WriteOrder::kAddition), dir)) return *failed;
  return {.status = 0, .out = std::to_string(std::get<int>(added)) + "\n", .err = {}};
}

HostResult ImportAirports(console::Console& console, const std::string& dir, const std::vector<std::string>& args,
                          const HostFileReader& read_file) {
  if (args.size() != 2)
    return Said(kRefused, "import needs the CSV file to read, and nothing else\n" + std::string(kAirportUsage));
  std::string error;
  const auto text = read_file(args[1], &error);
  if (!text) return Said(kRefused, error);
  const auto lines = logbook::ParseCsv(*text, ',', &error);
  if (!lines) return Said(kRefused, args[1] + ": " + error);
  if (lines->empty()) return Said(kRefused, args[1] + " is empty.");
  const auto columns = AirportColumns::FromHeader(lines->front().cells, &error);
  if (!columns) return Said(kRefused, args[1] + ": " + error);
  auto book = AirportBook::Load(console, dir, &error);
  if (!book) return Said(kUnreadable, error);
  std::string refused, added;
  int count = 0;
  for (std::size_t i = 1; i < lines->size(); ++i) {
    const logbook::CsvLine& line = (*lines)[i];
    const AirportValues values = columns->Values(line);
    const auto result = AddTo(*book, values);
    const std::string name = values.count("name") ? values.at("name") : std::string();
    if (auto* why = std::get_if<std::string>(&result)) {
      refused += "line " + std::to_string(line.number) + " (" + name + "): " + *why + "\n";
      continue;
    }
    ++count;
    added += std::to_string(std::get<int>(result)) + " " + name + "\n";
  }
  if (!refused.empty()) {
    return {.status = kRefused, .out = {}, .err = pc::Cp437ToUtf8Lines(refused + "Nothing was added.\n")};
  }
  if (count == 0) return Said(kRefused, args[1] + " holds no airports.");
  if (auto failed = CommitFailure(book->Commit(console, dir, WriteOrder::kAddition), dir)) return *failed;
  return {.status = 0, .out = pc::Cp437ToUtf8Lines(added), .err = {}};
}

HostResult ExportAirports(console::Console& console, const std::string& dir, const std::vector<std::string>& args) {
  if (!(args.size() == 1 || (args.size() == 3 && args[1] == "--format" && args[2] == "csv"))) {
    return Said(kRefused, "export takes --format csv, and nothing else\n" + std::string(kAirportUsage));
  }
  std::string error;
  auto book = AirportBook::Load(console, dir, &error);
  if (!book) return Said(kUnreadable, error);
  std::string out = logbook::CsvRow(ExportHeader());
  for (int n : book->Numbers()) {
    const auto position = book->PositionOf(n);
    out += logbook::CsvRow(
        ExportRow(n, *book->Get(n), book->GeoOf(n), position ? position->variation : std::optional<double>()));
  }
  return {.status = 0, .out = std::move(out), .err = {}};
}

HostResult DeleteAirport(console::Console& console, const std::string& dir, const std::vector<std::string>& args) {
  if (args.size() != 2)
    return Said(kRefused, "delete needs the airport's number or identifier\n" + std::string(kAirportUsage));
  std::string error;
  auto book = AirportBook::Load(console, dir, &error);
  if (!book) return Said(kUnreadable, error);
  const std::string which = pc::text::Upper(pc::Utf8ToCp437(args[1]));
  std::optional<int> number;
  if (!which.empty() && which.find_first_not_of("0123456789") == std::string::npos && which.size() <= 5) {
    number = std::stoi(which);
  } else {
    number = book->IdentOwner(which);
  }
  const auto record = number ? book->Get(*number) : std::nullopt;
  if (!record) return Said(kRefused, "There is no airport " + which + ".");
  book->Delete(*number);
  if (auto failed = CommitFailure(book->Commit(console, dir, WriteOrder::kDeletion), dir)) return *failed;
  return {
      .status = 0,
      .out = pc::Cp437ToUtf8("Airport " + std::to_string(*number) + " (" + NameOf(*record) + ") is deleted.") + "\n",
      .err = {}};
}

std::vector<std::string> AircraftRow(int number, const AircraftFieldTexts& fields) {
  std::vector<std::string> row = {std::to_string(number)};
  for (const std::string& f : fields) row.push_back(pc::Cp437ToUtf8(f));
  return row;
}

HostResult AddAircraft(console::Console& console, const std::string& dir, const std::vector<std::string>& args) {
  std::string error;
  const auto options = Options(args, 1, KeysOf(AircraftFields(), {}), &error);
  if (!options) return Said(kRefused, error + "\n" + kAircraftUsage);
  AircraftFieldTexts fields;
  for (int i = 0; i < kAircraftFieldCount; ++i) {
    const FieldSpec& f = AircraftFields()[static_cast<std::size_t>(i)];
    const auto it = options->find(std::string(f.key));
    const std::string typed = it == options->end() ? "" : it->second;
    const auto checked = CheckField(f, typed);
    if (!checked) {
      return Said(kRefused, (typed.empty() ? AllowedText(f) + " (it is needed)"
                                           : "\"" + typed + "\" is refused. " + AllowedText(f)) +
                                " Nothing was added.");
    }
    fields[static_cast<std::size_t>(i)] = *checked;
  }
  auto book = AircraftBook::Load(console, dir, &error);
  if (!book) return Said(kUnreadable, error);
  if (auto why = book->Refusal(fields, 0)) return Said(kRefused, *why + " Nothing was added.");
  if (!book->NextNumber()) return Said(kRefused, "The aircraft data base is full. Nothing was added.");
  const int number = book->Add(fields);
  if (auto failed = CommitFailure(book->Commit(console, dir, WriteOrder::kAddition), dir)) return *failed;
  return {.status = 0, .out = std::to_string(number) + "\n", .err = {}};
}

HostResult ListAircraft(console::Console& console, const std::string& dir, bool csv) {
  std::string error;
  auto book = AircraftBook::Load(console, dir, &error);
  if (!book) return Said(kUnreadable, error);
  std::string out;
  if (csv) {
    std::vector<std::string> header = {"number"};
    for (const FieldSpec& f : AircraftFields()) header.emplace_back(f.key);
    out = logbook::CsvRow(header);
  }
  for (int n : book->Numbers()) {
    const AircraftFieldTexts fields = *book->Get(n);
    if (csv) {
      out += logbook::CsvRow(AircraftRow(n, fields));
      continue;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%4d  %-20s  %-5s  %-15s  %s kt, %s gal/h", n, fields[0].c_str(),
                  fields[2].c_str(), fields[6].c_str(), fields[10].empty() ? "-" : fields[10].c_str(),
                  fields[11].empty() ? "-" : fields[11].c_str());
    out += pc::Cp437ToUtf8(line) + "\n";
  }
  return {.status = 0, .out = std::move(out), .err = {}};
}

}  // namespace

HostResult AirportCommand(console::Console& console, const std::string& dir, const std::vector<std::string>& args,
                          const HostFileReader& read_file) {
  const std::string command = args.empty() ? "" : args[0];
  if (command == "add") return AddAirport(console, dir, args);
  if (command == "import") return ImportAirports(console, dir, args, read_file);
  if (command == "export") return ExportAirports(console, dir, args);
  if (command == "delete") return DeleteAirport(console, dir, args);
  return Said(kRefused,
              (command.empty() ? "which command? add, import, export or delete" : "unknown command: " + command) +
                  "\n" + kAirportUsage);
}

HostResult AircraftCommand(console::Console& console, const std::string& dir, const std::vector<std::string>& args) {
  const std::string command = args.empty() ? "" : args[0];
  if (command == "add") return AddAircraft(console, dir, args);
  if ((command == "list" || command == "export") && args.size() == 1)
    return ListAircraft(console, dir, command == "export");
  return Said(kRefused, (command.empty() ? "which command? list, add or export" : "unknown command: " + command) +
                            "\n" + kAircraftUsage);
}

}  // namespace skykit::airdb
