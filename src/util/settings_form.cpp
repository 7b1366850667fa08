#include "util/settings_form.h"

#include <utility>

#include "console/key_codes.h"

namespace skykit::util {
namespace {

namespace ascii = console::ascii;
namespace scan = console::scan;
using console::ExitKey;

constexpr int kLastEditable = static_cast<int>(SettingKey::kPort);

bool IsColour(SettingKey key) { return key == SettingKey::kTextColour || key == SettingKey::kBackground; }

}  // namespace

SettingsFormState::SettingsFormState(const console::SuiteSettings& settings, FolderProbe folder_exists,
                                     SettingKey start)
    : settings_(settings), folder_exists_(std::move(folder_exists)), current_(start) {
  for (const SettingField& f : SettingFields()) texts_[static_cast<std::size_t>(f.key)] = SettingText(settings_, f.key);
  if (!FieldOf(current_).Editable()) current_ = SettingKey::kPilot;
}

bool SettingsFormState::Take(std::string_view typed) {
  texts_[static_cast<std::size_t>(current_)] = std::string(typed);
  auto value = CheckSetting(current_, typed, folder_exists_);
  if (!value) {
    refusal_ = std::string(FieldOf(current_).allowed);
    return false;
  }
  console::SuiteSettings taken = settings_;
  PutSetting(taken, current_, *value);
  if (IsColour(current_) && !ColoursReadable(taken)) {
    refusal_ = std::string(kSameColours);
    return false;
  }
  refusal_.clear();
  settings_ = std::move(taken);
  texts_[static_cast<std::size_t>(current_)] = *value;
  return true;
}

void SettingsFormState::MoveBy(int step) {
  const int count = kLastEditable + 1;
  current_ = static_cast<SettingKey>((static_cast<int>(current_) + step + count) % count);
}

FormStep SettingsFormState::Save() {
  if (auto refused = FirstRefused(settings_, folder_exists_)) {
    current_ = refused->key;
    refusal_ = std::string(refused->allowed);
    return FormStep::kRefused;
  }
  return FormStep::kSave;
}

FormStep SettingsFormState::Apply(int exit, std::string_view typed_view) {
  if (exit == ascii::kEsc) return FormStep::kLeave;
  // A copy first: the caller may hand the field's own text back, which the next line replaces.
  const std::string typed(typed_view);
  // Whatever happens next, the field is edited again with what was typed in it.
  texts_[static_cast<std::size_t>(current_)] = typed;
  if (exit == ExitKey(scan::F(1))) return FormStep::kHelp;
  if (exit == ExitKey(scan::kPgUp) || exit == ExitKey(scan::kPgDn)) {
    if (!IsColour(current_)) return FormStep::kStay;
    if (!Take(typed)) return FormStep::kRefused;
    // The other colour's value is stepped over: the pair must stay readable.
    const int range = current_ == SettingKey::kTextColour ? 16 : 8;
    const int step = exit == ExitKey(scan::kPgUp) ? 1 : range - 1;
    int value = current_ == SettingKey::kTextColour ? settings_.text_color : settings_.background_color;
    do {
      value = (value + step) % range;
    } while (!Take(std::to_string(value)));
    return FormStep::kStepped;
  }
  const bool enter = exit == ascii::kEnter;
  const bool down = exit == ExitKey(scan::kDown);
  const bool up = exit == ExitKey(scan::kUp) || exit == ExitKey(scan::kTab);  // Shift+Tab
  const bool save = exit == ExitKey(scan::F(10));
  if (!enter && !down && !up && !save) return FormStep::kStay;
  if (!Take(typed)) return FormStep::kRefused;
  if (save || (enter && static_cast<int>(current_) == kLastEditable)) return Save();
  MoveBy(up ? -1 : 1);
  return FormStep::kMoved;
}

}  // namespace skykit::util
