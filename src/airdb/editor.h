#pragma once
// The screens SKAIRDB and SKACFTDB share: the menu bar (the records' title, Help, Quit), Select and
// Browse, the form of Add and Change, the question before a record is saved or deleted, the status
// row and F1 help on every screen. What each program shows and writes is its own (the virtual hooks).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "airdb/edit_form.h"
#include "airdb/fields.h"
#include "airdb/record_book.h"
#include "airportdb/search.h"
#include "console/menubar.h"
#include "console/program_frame.h"

namespace skykit::airdb {

// Where a field of the form is edited, in the form's order.
struct FormSlot {
  int row;
  int col;
};

// The search a records program's Select runs: `prompt` on row 19, a name or number typed in a
// 20-character field there from `field_col`; names compared on their 20 characters as stored, numbers
// digits only and min_number..max_number.
airportdb::SearchConstants RecordSearch(std::string prompt, int field_col, std::string not_found_message,
                                        int min_number, int max_number);

enum class HelpTopic { kMenu, kSelect, kBrowse, kForm, kSave, kDelete, kStarterFleet };

class RecordEditor : public console::FrameProgram {
 public:
  void Main() override;

 protected:
  explicit RecordEditor(console::Console& console) : FrameProgram(console) {}

  struct Words {
    std::string_view noun;    // "airport"
    std::string_view title;   // "Airport": the menu's title and items
    std::string_view prefix;  // " AIRPORTS: "
  };
  // What a write did: done, and what the status row says.
  struct Outcome {
    bool done = false;
    std::string message;
    int number = 0;
  };

  virtual const Words& words() const = 0;
  virtual const std::string& DataDir() const = 0;             // the data base's folder, "C:\SKY\AIRPORT\"
  virtual std::span<const FieldSpec> FormFields() const = 0;  // in the form's order
  virtual std::span<const FormSlot> Slots() const = 0;        // likewise
  // The data base read again; the reason when it cannot be.
  virtual std::optional<std::string> Reload() = 0;
  virtual std::vector<int> Numbers() const = 0;
  // The values of record `number` in the form's order; blank for 0 (a new record).
  virtual std::vector<std::string> TextsOf(int number) const = 0;
  // "airport 9 CHICAGO MIDWAY INTL, IL"
  virtual std::string Describe(int number) const = 0;
  virtual void DrawForm() = 0;  // the empty form over a cleared screen
  virtual void ShowTexts(const std::vector<std::string>& texts, int number) = 0;
  // The prompt and the search below the form; the number chosen, nullopt after Esc.
  virtual std::optional<int> Find() = 0;
  virtual EditForm::Derive Derivation() { return {}; }
  // What the question before saving shows, and the write itself.
  virtual std::vector<std::string> SaveLines(int number, const std::vector<std::string>& texts) = 0;
  virtual Outcome Save(int number, const std::vector<std::string>& texts) = 0;
  virtual Outcome Remove(int number) = 0;
  virtual console::ScreenHelp Help(HelpTopic topic) const = 0;
  // After the start-up, before the menu (SKACFTDB's starter fleet).
  virtual void OnStart() {}

  // For the programs' own screens.
  int UserAttr() const { return console::MakeAttr(settings_.text_color, settings_.background_color); }
  void Say(std::string text, bool error);
  void ShowHelp(HelpTopic topic) { console::ShowHelp(c_, Help(topic)); }
  // What the status row says of a commit: `done` (and the record's number) when every file was written,
  // else Refused.
  Outcome AfterCommit(const Committed& c, std::string done, int number) const;
  // The file the drive refused, and whether the data base was put back or wants SKUTIL's check.
  std::string Refused(const Committed& c) const;
  // A question in a window below the form: Y (true), N or Esc (false); F1 shows `topic`.
  bool Ask(const std::vector<std::string>& lines, HelpTopic topic);
  void ClearBelowForm();  // rows 16-25
  void ShowStatus(std::string_view keys);

  int current_ = 0;  // the record on the form, 0 = none

 private:
  console::MenuTable Menu() const;
  console::MenuBarParams Bar() const;
  void DrawScreen();
  void Select();
  void Browse();
  void Edit(int number);
  void Delete(int number);
  // The record an action works on: the one shown, else the one the pilot selects now.
  int Chosen();

  std::string message_;
  bool message_error_ = false;
  bool base_ok_ = false;
};

// A records program over its book (AirportBook, AircraftBook): the book read from DataDir(), its
// numbers, and a record deleted and committed, as both programs do it.
template <class Book>
class BookEditor : public RecordEditor {
 protected:
  using RecordEditor::RecordEditor;

  std::optional<std::string> Reload() override {
    std::string error;
    book_ = Book::Load(c_, DataDir(), &error);
    if (!book_) return error;
    return std::nullopt;
  }
  std::vector<int> Numbers() const override { return book_ ? book_->Numbers() : std::vector<int>{}; }
  Outcome Remove(int number) override {
    const std::string what = Describe(number);
    book_->Delete(number);
    return AfterCommit(book_->Commit(c_, DataDir(), WriteOrder::kDeletion), "Deleted " + what + ".", 0);
  }

  std::optional<Book> book_;
};

}  // namespace skykit::airdb
