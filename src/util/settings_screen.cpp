// The Settings form: the twelve items of PARM.OVL in a window, the editable ones through the field
// editor, with a sample line in the chosen colours. The rules are SettingsFormState's; this file only
// shows the form and hands it the field editor's ways out.
#include <array>

#include "console/program_frame.h"
#include "pc/cp437.h"
#include "util/parm_file.h"
#include "util/private/looks.h"
#include "util/private/skutil_program.h"
#include "util/settings_form.h"

namespace skykit::util {
namespace {

using console::Console;

constexpr int kLabelCol = 7;
constexpr int kFieldCol = 35;
constexpr int kSampleRow = 7;
constexpr int kSampleWidth = 30;
// The form's row of each item, in the order of SettingKey.
constexpr std::array<int, kSettingCount> kRows = {4, 5, 6, 9, 10, 12, 13, 14, 16, 17, 18, 19};

int RowOf(SettingKey key) { return kRows[static_cast<std::size_t>(key)]; }

std::string Padded(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// The label with leader dots up to the field.
std::string Label(std::string_view label) {
  std::string out = std::string(label) + " ";
  out.resize(static_cast<std::size_t>(kFieldCol - 2 - kLabelCol), '.');
  return out;
}

}  // namespace

void Util::SettingsForm(SettingKey start) {
  const auto refused = FirstRefused(settings_, Folders());
  SettingsFormState form(settings_, Folders(), refused ? refused->key : start);
  DrawForm(form);
  // What the start-up said stays on the status row; the cursor is on the refused value all the same.
  if (refused && status_.empty()) Status(refused->allowed, true);
  c_.SetEditOptions("_", true, true, false, false);
  for (;;) {
    const SettingField& field = FieldOf(form.current());
    std::string text = Padded(form.text(field.key), field.width);
    int length = static_cast<int>(std::min(form.text(field.key).size(), text.size()));
    c_.Locate(RowOf(field.key), kFieldCol);
    c_.ShowCursor(true);
    const int exit = c_.EditField(text, length, field.class_mask, false, console::frame::kField);
    c_.ShowCursor(false);
    const SettingKey left = form.current();
    const FormStep step = form.Apply(exit, std::string_view(text).substr(0, static_cast<std::size_t>(length)));
    ShowField(form, left);
    ShowSample(form.settings());
    switch (step) {
      case FormStep::kRefused:
        c_.ErrorTone();
        Status(form.refusal(), true);
        break;
      case FormStep::kMoved:
      case FormStep::kStepped: Status(""); break;
      case FormStep::kHelp: ShowHelp(HelpTopic::kSettings); break;
      case FormStep::kSave:
        if (WriteParm(c_, form.settings())) {
          settings_ = form.settings();
          Status("Your settings are saved in PARM.OVL.");
          return;
        }
        c_.ErrorTone();
        Status("PARM.OVL could not be written: is the disk full or protected? It is as it was.", true);
        break;
      case FormStep::kLeave: Status("PARM.OVL is as it was."); return;
      case FormStep::kStay: break;
    }
  }
}

void Util::DrawForm(const SettingsFormState& form) {
  console::OpenFrameWindow(c_, 3, 4, 22, 77, "Settings");
  for (const SettingField& f : SettingFields()) {
    c_.PrintAt(Label(f.label), RowOf(f.key), kLabelCol, console::frame::kWindow);
    ShowField(form, f.key);
  }
  c_.PrintAt(Label("Sample"), kSampleRow, kLabelCol, console::frame::kWindow);
  ShowSample(form.settings());
  console::PrintCentered(c_, 21,
                         pc::Cp("Enter \u2191 \u2193 fields   PgUp PgDn colours   F10 save   Esc leave   F1 help"),
                         console::frame::kValue);
  Status(status_, status_error_);
}

void Util::ShowField(const SettingsFormState& form, SettingKey key) {
  const SettingField& f = FieldOf(key);
  c_.PrintAt(Padded(form.text(key), f.width), RowOf(key), kFieldCol,
             f.Editable() ? console::frame::kField : console::frame::kValue);
}

void Util::ShowSample(const console::SuiteSettings& settings) {
  const std::string name = settings.first_name.empty() ? std::string("pilot") : settings.first_name;
  std::string sample = " Welcome aboard, " + name + "!";
  c_.PrintAt(Padded(sample, kSampleWidth), kSampleRow, kFieldCol,
             Console::MakeAttr(settings.text_color, settings.background_color));
}

}  // namespace skykit::util
