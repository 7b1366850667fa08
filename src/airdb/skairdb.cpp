// SKAIRDB, Airport Records: the airport data base's record form, the search of SKRUNWAY and SKFIND,
// and the pilot's own airports added, changed and deleted.
#include "airdb/skairdb.h"

#include <array>
#include <vector>

#include "airdb/airport_book.h"
#include "airdb/editor.h"
#include "airdb/help_texts.h"
#include "airportdb/record_form.h"
#include "airportdb/search.h"
#include "console/basic/numbers.h"
#include "console/windows.h"
#include "pc/ascii.h"

namespace skykit::airdb {
namespace {

using airportdb::AirportRecord;
using console::Console;
using enum console::Colour;

// The search as SKRUNWAY runs it, over the whole name typed and the numbers SKFIND can fly to; names
// are compared as stored.
const airportdb::SearchConstants kRecordsSearch =
    RecordSearch("Enter airport NAME or NUMBER...", 40, "  No such AIRPORT number  ", 3, 9998);

constexpr int kPositionRow = 17;
constexpr int kPositionCol = 23;
constexpr int kVariationCol = 56;

// The form's order: the record's fields, with the position after North and East.
constexpr std::array<int, 21> kOrder = {0,  1,  2,  3,  4,  5, kAirportPositionField, 6, 7, 8, 9, 10, 11, 12, 13,
                                        14, 15, 16, 17, 18, 19};
constexpr int kFormNorth = 4, kFormEast = 5, kFormPosition = 6;

class AirportRecords : public BookEditor<AirportBook> {
 public:
  explicit AirportRecords(Console& console) : BookEditor(console) {
    for (int field : kOrder) {
      fields_.push_back(AirportFields()[static_cast<std::size_t>(field)]);
      const auto pos = field == kAirportPositionField ? airportdb::FormPos{kPositionRow, kPositionCol}
                                                      : airportdb::kFormFieldPos[static_cast<std::size_t>(field)];
      slots_.push_back({pos.row, pos.col});
    }
  }

 private:
  const std::string& DataDir() const override { return settings_.airport_dir; }
  const Words& words() const override {
    static const Words w{.noun = "airport", .title = "Airport", .prefix = " AIRPORTS: "};
    return w;
  }
  std::span<const FieldSpec> FormFields() const override { return fields_; }
  std::span<const FormSlot> Slots() const override { return slots_; }

  std::vector<std::string> TextsOf(int number) const override {
    std::vector<std::string> texts(kOrder.size());
    const auto record = book_ && number ? book_->Get(number) : std::nullopt;
    if (!record) return texts;
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
      if (kOrder[i] == kAirportPositionField) continue;
      texts[i] = std::string(pc::text::Trim(record->fields[static_cast<std::size_t>(kOrder[i])]));
    }
    if (const auto geo = book_->GeoOf(number)) texts[kFormPosition] = FormatPosition(*geo);
    return texts;
  }

  AirportRecord RecordOf(const std::vector<std::string>& texts) const {
    AirportRecord record;
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
      if (kOrder[i] == kAirportPositionField) continue;
      std::string& field = record.fields[static_cast<std::size_t>(kOrder[i])];
      field = texts[i];
      field.resize(static_cast<std::size_t>(fields_[i].width), ' ');
    }
    return record;
  }

  std::optional<Placed> PlacedOf(const std::vector<std::string>& texts) const {
    if (texts[kFormNorth].empty() || texts[kFormEast].empty()) return std::nullopt;
    return PlaceGrid(console::Val(texts[kFormNorth]), console::Val(texts[kFormEast]));
  }

  std::string Describe(int number) const override {
    const auto record = book_->Get(number);
    if (!record) return "airport " + std::to_string(number);
    return "airport " + std::to_string(number) + " " + std::string(pc::text::TrimRight(record->name())) + ", " +
           record->state();
  }

  void DrawForm() override {
    airportdb::DrawRecordForm(c_, settings_.text_color, settings_.background_color);
    c_.PrintAt("Latitude/Longitude:", kPositionRow, 3, UserAttr());
    c_.PrintAt("Variation:", kPositionRow, kVariationCol - 11, UserAttr());
  }

  void ShowTexts(const std::vector<std::string>& texts, int number) override {
    airportdb::ShowRecord(c_, RecordOf(texts), number, settings_.text_color, settings_.background_color);
    std::string position = texts[kFormPosition];
    position.resize(20, ' ');
    c_.PrintAt(position, kPositionRow, kPositionCol, console::frame::kValue);
    std::string variation;
    if (const auto placed = PlacedOf(texts); placed && book_) {
      variation = FormatVariation(book_->VariationFor(number, placed->geo));
    }
    variation.resize(24, ' ');
    c_.PrintAt(variation, kPositionRow, kVariationCol, UserAttr());
  }

  std::optional<int> Find() override {
    const airportdb::AirportFiles files(c_, DataDir());
    airportdb::SearchState state;
    AirportRecord found;
    const int white_on_black = Console::MakeAttr(kWhite, kBlack);
    for (;;) {
      auto typed = airportdb::ReadSearchText(c_, kRecordsSearch, console::frame::kField,
                                             [this] { ShowHelp(HelpTopic::kSelect); });
      if (!typed) return std::nullopt;
      ClearBelowForm();
      state.airport_number = 0;
      airportdb::MatchListScreen list(c_, [&] { ShowTexts(TextsOf(state.airport_number), state.airport_number); });
      airportdb::SearchAirports(files, kRecordsSearch, *typed, state, found, &list);
      if (state.Chosen() && book_->Get(state.airport_number)) return state.airport_number;
      if (state.not_found) {
        console::PrintCentered(c_, 21, kRecordsSearch.not_found_message, white_on_black);
        c_.WaitTicks(5);
      }
      c_.ErrorTone();
    }
  }

  EditForm::Derive Derivation() override {
    return [](std::vector<std::string>& texts, int taken) -> std::optional<std::string> {
      if (taken == kFormPosition) {
        const auto geo = ParsePosition(texts[kFormPosition]);
        const auto placed = geo ? PlaceGeo(*geo) : std::nullopt;
        if (!placed) return texts[kFormPosition] + " lies beyond the simulator's grid";
        texts[kFormNorth] = GridText(placed->grid.north);
        texts[kFormEast] = GridText(placed->grid.east);
      } else if ((taken == kFormNorth || taken == kFormEast) && !texts[kFormNorth].empty() &&
                 !texts[kFormEast].empty()) {
        const auto placed = PlaceGrid(console::Val(texts[kFormNorth]), console::Val(texts[kFormEast]));
        if (!placed) return std::string("North and East cannot be turned into a latitude and longitude");
        texts[kFormPosition] = FormatPosition(placed->geo);
      }
      return std::nullopt;
    };
  }

  std::vector<std::string> SaveLines(int number, const std::vector<std::string>& texts) override {
    const AirportRecord record = RecordOf(texts);
    const std::string name = std::string(pc::text::TrimRight(record.name())) + ", " + record.state();
    const auto placed = PlacedOf(texts);
    const std::optional<int> next = number ? std::optional<int>(number) : book_->NextNumber();
    std::vector<std::string> lines = {
        number ? "Save the changes to airport " + std::to_string(number) + ", " + name + "?"
               : "Add " + name + (next ? " as airport " + std::to_string(*next) + "?" : "?"),
        "North " + texts[kFormNorth] + "   East " + texts[kFormEast],
        texts[kFormPosition] + "   variation " +
            (placed ? FormatVariation(book_->VariationFor(number, placed->geo)) : std::string("unknown"))};
    if (auto ident = airportdb::NotesIdent(record))
      lines.push_back("Identifier " + *ident + " (the notes' first word)");
    return lines;
  }

  Outcome Save(int number, const std::vector<std::string>& texts) override {
    const AirportRecord record = RecordOf(texts);
    const auto placed = PlacedOf(texts);
    if (!placed) {
      return {.done = false, .message = "The position is needed: North and East, or the latitude and longitude."};
    }
    if (auto why = book_->Refusal(record, number)) return {.done = false, .message = *why + " Nothing was saved."};
    if (number == 0) {
      if (!book_->NextNumber()) {
        return {.done = false, .message = "The airport data base is full: every number from 3 to 9998 is taken."};
      }
      number = book_->Add(record, placed->geo);
    } else {
      book_->Change(number, record, placed->geo);
    }
    return AfterCommit(book_->Commit(c_, DataDir(), WriteOrder::kAddition),
                       "Airport " + std::to_string(number) + " is saved.", number);
  }

  console::ScreenHelp Help(HelpTopic topic) const override { return AirportHelp(topic); }

  std::vector<FieldSpec> fields_;
  std::vector<FormSlot> slots_;
};

}  // namespace

std::unique_ptr<console::Program> MakeAirportRecords(console::Console& console, const std::string&) {
  return std::make_unique<AirportRecords>(console);
}

}  // namespace skykit::airdb
