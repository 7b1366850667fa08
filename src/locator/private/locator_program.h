#pragma once
// SKFIND's program state and procedures. One linear dialogue: the main choice, a search by state or by
// name or number, the confirmation with the two LAUNCH.MOD windows, then the launch (patch, scenery
// match, fly) that ends by handing over to SKLINK. The procedures live in skfind_*.cpp by the part of
// the dialogue they belong to.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/program.h"
#include "console/settings.h"
#include "console/windows.h"
#include "locator/modefile.h"
#include "airportdb/airportdb.h"

namespace skykit::locator {

// The answers of AskTwoChoice.
inline constexpr int kLeftChoice = 1;
inline constexpr int kRightChoice = 2;
inline constexpr int kCancelChoice = 27;
// An answer coming in as this shows the labels of the main choice.
inline constexpr int kAskStateOrName = -2;

// The state search store: 26-character entries in a 30,002-byte block.
inline constexpr int kStateEntryWidth = 26;
inline constexpr int kStateStoreBytes = 30002;
inline constexpr int kStateStoreEntries = kStateStoreBytes / kStateEntryWidth;  // 1153
// The scenery match list: 12-character entries in a 10,002-byte block.
inline constexpr int kMatchEntryWidth = 12;
inline constexpr int kMatchStoreBytes = 10002;

// The farewell's first line: the first word of the pilot's name (all of it when it has no blank).
inline std::string PilotGreeting(std::string_view user_name) {
  return std::string(user_name.substr(0, user_name.find(' '))) + ", have a nice flight...";
}

class Locator : public console::Program {
 public:
  explicit Locator(console::Console& console);
  void Main() override;

 private:
  // ---- Shell and selection
  bool StartUp();
  void DrawBackdrop();
  void MainChoice();
  int AskTwoChoice(int row, int answer, int attr);
  // LoadAirport for SKFIND's scans: numbers outside 1 to 9998 are refused with the error beep.
  bool LoadAirport(int number);
  bool StateSearch();
  bool NameSearch();
  // The pause-and-quit test of the scans: true when the pilot stopped the scan.
  bool ScanStopped();
  void ShowBadCoordinates();
  void ShowDataBaseError();
  void ShowStoreFull(int entries, std::string_view what);
  void Confirmation();
  void ShowRecordWindow(const std::string& title, bool with_state);

  // ---- The mode file
  void ShowLaunchModeWindows();

  // ---- Launch and fly
  void LaunchSequence();
  void Fly();
  void Farewell();

  // ---- Scenery matching
  enum class SceneryOutcome { kGoOn, kCancel };
  SceneryOutcome MatchScenery();
  void ReadConfig();
  bool WriteConfig(double static_size, double dynamic_size);
  void ShowShortage();
  void SceneryNotice(std::string_view text);

  // A window of the dialogue: double border, shadow -2, no title unless given.
  void Window(int top, int left, int bottom, int right, int fg, int bg, const std::string& title = {},
              int explode = 0, int title_color = -1, int shadow = -2);
  static int Attr(int fg, int bg) { return console::Console::MakeAttr(fg, bg); }
  void RestoreScreen() { screen_.RestoreScreen(c_); }

  console::Console& c_;
  console::SuiteSettings settings_;
  bool mouse_ = false;
  console::ScreenStore screen_;
  std::optional<airportdb::AirportFiles> files_;
  airportdb::AirportRecord airport_;

  LaunchModeView launch_view_;
  std::string farewell_line_;

  // Scenery matching: the chosen scenery and CONFIG.AD1's sizes.
  std::string scenery_;
  double current_static_ = 0;
  double current_dynamic_ = 0;
  double current_third_ = 0;
  double required_static_ = 0;
  double required_dynamic_ = 0;
};

}  // namespace skykit::locator
