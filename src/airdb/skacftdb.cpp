// SKACFTDB, Aircraft Records: the aircraft data base on the airport records' screens, and the
// starter fleet a first start offers.
#include <array>
#include <vector>

#include "airdb/aircraft_book.h"
#include "airdb/editor.h"
#include "airdb/help_texts.h"
#include "airdb/skairdb.h"
#include "airportdb/record_form.h"
#include "airportdb/search.h"
#include "console/windows.h"
#include "pc/ascii.h"

namespace skykit::airdb {
namespace {

using console::Console;
using enum console::Colour;

const airportdb::SearchConstants kAircraftSearch =
    RecordSearch("Enter aircraft NAME or NUMBER...", 41, "  No such AIRCRAFT number  ", 2, 9999);

// Each field's label, its value after it, in record order.
constexpr std::array<airportdb::FormLabel, kAircraftFieldCount> kLabels{{
    {4, 3, "Aircraft:"},    {4, 36, "Engines:"},         {4, 50, "Registration:"},   {5, 3, "Engine Maker:"},
    {5, 36, "Horsepower:"}, {5, 56, "Gross Wt lb:"},     {6, 3, "Manufacturer:"},    {6, 36, "Year:"},
    {7, 3, "Equipment:"},   {10, 3, "Usable Fuel gal:"}, {10, 28, "Cruise TAS kt:"}, {10, 52, "Burn gal/hr:"},
    {11, 3, "Stall kt:"},   {11, 28, "Range nm:"},       {11, 52, "Ceiling ft:"},    {12, 3, "Last Inspection:"},
    {12, 33, "Seats:"},     {12, 52, "Total Time hr:"},  {13, 3, "Notes:"},          {14, 3, "Remarks:"},
}};

constexpr int kGrey = Console::MakeAttr(kBlack, kLightGrey);
constexpr int kWhiteOnBlack = Console::MakeAttr(kWhite, kBlack);

class AircraftRecords : public BookEditor<AircraftBook> {
 public:
  explicit AircraftRecords(Console& console) : BookEditor(console) {
    for (const airportdb::FormLabel& l : kLabels) {
      slots_.push_back({l.row, l.col + static_cast<int>(std::string_view(l.text).size()) + 1});
    }
  }

 private:
  const std::string& DataDir() const override { return settings_.aircraft_dir; }
  const Words& words() const override {
    static const Words w{.noun = "aircraft", .title = "Aircraft", .prefix = " AIRCRAFT: "};
    return w;
  }
  std::span<const FieldSpec> FormFields() const override { return AircraftFields(); }
  std::span<const FormSlot> Slots() const override { return slots_; }

  std::vector<std::string> TextsOf(int number) const override {
    const auto fields = book_ && number ? book_->Get(number) : std::nullopt;
    if (!fields) return std::vector<std::string>(kAircraftFieldCount);
    return {fields->begin(), fields->end()};
  }
  static AircraftFieldTexts FieldsOf(const std::vector<std::string>& texts) {
    AircraftFieldTexts out;
    std::copy_n(texts.begin(), std::min<std::size_t>(texts.size(), out.size()), out.begin());
    return out;
  }

  std::string Describe(int number) const override {
    const auto fields = book_->Get(number);
    return "aircraft " + std::to_string(number) + (fields ? " " + (*fields)[0] : std::string());
  }

  // The airport form's window and colours, with the aircraft's labels.
  void DrawForm() override {
    airportdb::DrawLabelledForm(c_, settings_.text_color, settings_.background_color, kLabels, " PERFORMANCE ");
  }

  void ShowTexts(const std::vector<std::string>& texts, int number) override {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      std::string value = texts[i];
      value.resize(static_cast<std::size_t>(AircraftFields()[i].width), ' ');
      c_.PrintAt(value, slots_[i].row, slots_[i].col, kGrey);
    }
    c_.PrintAt(" " + std::to_string(number) + "   ", airportdb::kFormNumberPos.row, airportdb::kFormNumberPos.col,
               kWhiteOnBlack);
  }

  // A number is looked up directly; a name is looked for in its letter index, the matches listed as
  // the airports' are.
  std::optional<int> Find() override {
    for (;;) {
      auto typed = airportdb::ReadSearchText(c_, kAircraftSearch, console::frame::kField,
                                             [this] { ShowHelp(HelpTopic::kSelect); });
      if (!typed) return std::nullopt;
      ClearBelowForm();
      if (pc::text::IsDigit((*typed)[0])) {
        const bool digits = typed->find_first_not_of("0123456789") == std::string::npos;
        const int n = digits && typed->size() <= 4 ? std::stoi(*typed) : 0;
        if (book_->Get(n)) return n;
        console::PrintCentered(c_, 21, kAircraftSearch.not_found_message, kWhiteOnBlack);
        c_.WaitTicks(5);
      } else {
        std::vector<int> found;
        airportdb::SearchMatch first;
        airportdb::MatchListScreen list(
            c_, [] {}, "AIRCRAFT#         REGISTRATION");
        const std::string key = pc::text::Upper(*typed);
        for (int n : book_->records().Letter(key[0])) {
          const auto fields = book_->Get(n);
          if (!fields || (*fields)[0].compare(0, key.size(), key) != 0) continue;
          found.push_back(n);
          // The list shows the registration where the airports' shows the state.
          const airportdb::SearchMatch match{n, (*fields)[0], (*fields)[2]};
          if (found.size() == 1) first = match;
          list.Matched(static_cast<int>(found.size()), match, first);
        }
        if (found.size() == 1) return found[0];
        if (found.empty()) list.NoMatches();
      }
      c_.ErrorTone();
    }
  }

  std::vector<std::string> SaveLines(int number, const std::vector<std::string>& texts) override {
    const std::optional<int> next = number ? std::optional<int>(number) : book_->NextNumber();
    std::vector<std::string> lines = {
        number ? "Save the changes to aircraft " + std::to_string(number) + ", " + texts[0] + "?"
               : "Add " + texts[0] + (next ? " as aircraft " + std::to_string(*next) + "?" : "?")};
    lines.push_back("Cruise " + (texts[10].empty() ? std::string("-") : texts[10]) + " kt, burn " +
                    (texts[11].empty() ? std::string("-") : texts[11]) + " gal/h, fuel " +
                    (texts[9].empty() ? std::string("-") : texts[9]) + " gal");
    return lines;
  }

  Outcome Save(int number, const std::vector<std::string>& texts) override {
    const AircraftFieldTexts fields = FieldsOf(texts);
    if (auto why = book_->Refusal(fields, number)) return {.done = false, .message = *why + " Nothing was saved."};
    if (number == 0) {
      if (!book_->NextNumber()) return {.done = false, .message = "The aircraft data base is full."};
      number = book_->Add(fields);
    } else {
      book_->Change(number, fields);
    }
    return AfterCommit(book_->Commit(c_, DataDir(), WriteOrder::kAddition),
                       "Aircraft " + std::to_string(number) + " is saved.", number);
  }

  // The data base as the installer left it: the starter fleet is offered (the dummy stays).
  void OnStart() override {
    if (!book_->Unused()) return;
    DrawForm();
    std::vector<std::string> lines = {"Your aircraft data base holds the installer's sample alone.",
                                      "Add the simulator's aircraft with their published figures,",
                                      "so that the flight planner can plan with them at once?", ""};
    for (const AircraftFieldTexts& a : StarterFleet()) lines.push_back("   " + a[0] + "  (" + a[6] + ", " + a[7] + ")");
    if (!Ask(lines, HelpTopic::kStarterFleet)) {
      Say("No aircraft were added; Add Aircraft adds your own.", false);
      return;
    }
    int added = 0;
    for (const AircraftFieldTexts& a : StarterFleet()) {
      if (book_->Refusal(a, 0) || !book_->NextNumber()) continue;
      book_->Add(a);
      ++added;
    }
    const Committed c = book_->Commit(c_, DataDir(), WriteOrder::kAddition);
    Reload();
    if (!c.Whole()) {
      Say(Refused(c), true);
      return;
    }
    Say(std::to_string(added) + " aircraft of the starter fleet are added.", false);
  }

  console::ScreenHelp Help(HelpTopic topic) const override { return AircraftHelp(topic); }

  std::vector<FormSlot> slots_;
};

}  // namespace

std::unique_ptr<console::Program> MakeAircraftRecords(console::Console& console, const std::string&) {
  return std::make_unique<AircraftRecords>(console);
}

}  // namespace skykit::airdb
