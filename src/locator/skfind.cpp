// SKFIND's frame: start-up, the backdrop, the main choice, the two-choice prompt and the confirmation.
#include "locator/skfind.h"

#include "console/basic/numbers.h"
#include "locator/launch_file.h"
#include "locator/private/locator_program.h"
#include "locator/scenery_rules.h"
#include "locator/screen_help.h"

namespace skykit::locator {

using console::Console;

using enum console::Colour;

namespace {

constexpr std::uint8_t kBackdropChar = 206;

// The two word boxes under the labels (see two_choice.h for their columns).
constexpr char kBoxTop[] = {'\xDA', '\xC4', '\xC4', '\xBF', ' ', ' ', '\xDA', '\xC4', '\xC4', '\xBF', '\0'};
constexpr char kBoxBottom[] = {'\xC0', '\xC4', '\xC4', '\xD9', ' ', ' ', '\xC0', '\xC4', '\xC4', '\xD9', '\0'};

}  // namespace

Locator::Locator(Console& console) : c_(console), airport_() {}

void Locator::Main() {
  if (!StartUp()) return;
  MainChoice();
}

bool Locator::StartUp() {
  c_.SetLockKeys(false, false, false, false);
  c_.SetBlink(false);
  auto start = console::ReadSettingsOrNameDamage(c_, console::SettingsReader::kFind);
  if (!start) return false;
  settings_ = start->settings;
  mouse_ = start->mouse;
  files_.emplace(c_, settings_.airport_dir);
  if (!c_.FileExists(settings_.simulator_dir + kConfigName)) {
    c_.Sound(1600, 1);
    Window(kNoticeLook.In(15, 44).At(10, 20, 11, 60));
    console::PrintCentered(c_, 10, " No CONFIG.AD1 file found ", Attr(15, 44));
    console::PrintCentered(c_, 11, " Have you installed A&SD?", Attr(15, 44));
    c_.WaitSeconds(2);
    console::StartProgram(c_, settings_, "SKMENU.EXE");
    return false;
  }
  return true;
}

void Locator::DrawBackdrop() {
  const int rows = c_.GetScreenRows();
  const std::string fill(pc::kColumns, static_cast<char>(kBackdropChar));
  for (int row = 1; row <= rows; ++row) c_.PrintAt(fill, row, 1, Attr(kBlue, kLightGrey));
  c_.PrintAt(std::string(pc::kColumns, ' '), rows, 1, Attr(kBlue, kBlack));
}

void Locator::MainChoice() {
  const console::HelpScope help(c_, help::kStateOrName);
  for (;;) {
    DrawBackdrop();
    screen_.SaveScreen(c_);
    Window(kNoticeLook.At(6, 10, 11, 70).Titled(" Fly From Airport "));
    const int text = Attr(kWhite, kLightBlue);
    console::PrintCentered(c_, 6, "Select an AIRPORT by NAME, NUMBER or search STATES?", text);
    const int answer = AskTwoChoice(9, kAskStateOrName, text);
    if (answer == kCancelChoice) {
      console::StartProgram(c_, settings_, "SKMENU.EXE");
      return;  // no SKMENU.EXE to go back to: end to DOS rather than ask again forever
    }
    if (answer != kLeftChoice && answer != kRightChoice) {
      c_.ErrorTone();
      continue;
    }
    bool found = false;
    try {
      found = answer == kRightChoice ? NameSearch() : StateSearch();
    } catch (const console::RunTimeError&) {
      // A missing or unreadable airport directory: say so instead of ending the program.
      ShowDataBaseError();
    }
    if (found) Confirmation();
    RestoreScreen();
  }
}

void Locator::ShowDataBaseError() {
  c_.ErrorTone();
  Window(kRefusalLook.At(12, 15, 13, 65));
  const int text = Attr(kWhite, kLightRed);
  console::PrintCentered(c_, 12, "The airport data base cannot be read.", text);
  console::PrintCentered(c_, 13, "Look for it in " + settings_.airport_dir, text);
  c_.WaitSeconds(2);
}

int Locator::AskTwoChoice(int row, int answer, int attr) {
  console::PrintCentered(c_, row, answer == kAskStateOrName ? "STATE  NAME" : "YES    NO", attr);
  console::PrintCentered(c_, row + 1, kBoxTop, attr);
  console::PrintCentered(c_, row + 2, kBoxBottom, attr);
  const bool mouse = c_.MouseReset() != 0;
  if (mouse) {
    c_.MouseSetCell(row + 1, 50);
    c_.MouseShow();
  }
  for (;;) {
    const console::KeyOrClick in = c_.PollKeyOrClick(mouse);
    if (!in.Any()) continue;
    const bool key = in.ascii != 0 || in.scan != 0;
    if (!key && in.right_presses == 0) {  // a left click: only a box answers
      const std::optional<int> clicked = TwoChoiceClick(c_.MouseGetCell(), row);
      if (!clicked) continue;
      answer = *clicked;
    } else {
      answer = key ? TwoChoiceKey(in.ascii, answer) : kCancelChoice;
    }
    break;
  }
  if (mouse) c_.MouseHide();
  return answer;
}

void Locator::ShowRecordWindow(const std::string& title, bool with_state) {
  const LaunchAirport a = ToLaunchAirport(airport_);
  Window(kRefusalLook.At(5, 10, 6, 70).Titled(title));
  const int attr = Attr(kYellow, kLightRed);
  c_.PrintAt("AIRPORT : " + a.name + (with_state ? ", " + a.state : std::string{}), 5, 12, attr);
  c_.PrintAt("ALTITUDE: " + a.altitude, 5, 55, attr);
  c_.PrintAt("NORTH: " + a.north, 6, 12, attr);
  c_.PrintAt("EAST : " + a.east, 6, 45, attr);
}

void Locator::Confirmation() {
  const console::HelpScope help(c_, help::kConfirmation);
  ShowRecordWindow("Record Number: " + std::to_string(airport_.number), true);
  const int text = Attr(kWhite, kLightBlue);
  Window(kNoticeLook.At(15, 10, 18, 70));
  console::PrintCentered(c_, 15, "Is this where you want to go?", text);
  if (AskTwoChoice(16, 0, text) != kLeftChoice) return;
  ReadLaunchMode(c_, settings_.simulator_dir, launch_view_);
  ShowLaunchModeWindows();
  Window(kNoticeLook.At(18, 10, 21, 70).Titled(" Aircraft: " + launch_view_.aircraft + " "));
  console::PrintCentered(c_, 18, "Do you want to go flying now?", text);
  if (AskTwoChoice(19, 0, text) != kLeftChoice) return;
  LaunchSequence();
}

void Locator::ShowLaunchModeWindows() {
  static constexpr const char* kLabels[] = {
      "ALTITUDE: ", "NORTH   : ", "EAST    : ", "ATIS    : ", "NAV1    : ", "NAV2    : ", "NDB     : ", "HEADING : "};
  const LaunchModeView& v = launch_view_;
  const std::string current[] = {v.altitude, v.north, v.east, v.atis, v.nav1, v.nav2, v.ndb, v.heading};
  Window(kRefusalLook.At(5, 6, 13, 36).Titled(" Current LAUNCH.MOD "));
  const int current_text = Attr(kYellow, kLightRed);
  c_.PrintAt(v.title, 5, 7, current_text);
  for (int i = 0; i < 8; ++i) c_.PrintAt(kLabels[i] + current[i], 6 + i, 7, current_text);

  const LaunchAirport a = ToLaunchAirport(airport_);
  const std::string reset[] = {a.altitude,         a.north,  a.east, a.atis, a.vor_frequency, a.nav2_frequency,
                               a.beacon_frequency, a.heading};
  Window(kNoticeLook.In(kBlack, kLightGreen).At(5, 45, 13, 75).Titled(" Reset LAUNCH.MOD "));
  const int reset_text = Attr(kBlack, kLightGreen);
  farewell_line_ = a.name + ", " + a.state;
  farewell_line_.resize(30, ' ');
  c_.PrintAt(farewell_line_, 5, 46, reset_text);
  for (int i = 0; i < 8; ++i) c_.PrintAt(kLabels[i] + reset[i], 6 + i, 46, reset_text);
}

std::unique_ptr<console::Program> MakeLocator(Console& console, const std::string&) {
  return std::make_unique<Locator>(console);
}

}  // namespace skykit::locator
