#pragma once
// SKFIND's program state and procedures. One linear dialogue: the main choice, a search by state or by
// name or number, the confirmation with the two LAUNCH.MOD windows, then the launch (patch, scenery
// match, fly) that ends by handing over to SKLINK. The procedures live in skfind_*.cpp by the part of
// the dialogue they belong to.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airportdb/airportdb.h"
#include "console/console.h"
#include "console/program.h"
#include "console/settings.h"
#include "console/windows.h"
#include "locator/launch_file.h"
#include "locator/modefile.h"
#include "locator/scenery_rules.h"
#include "locator/two_choice.h"

namespace skykit::locator {

class StateStore;

// The dialogue's windows: a double frame over the dim shadow, white on light blue; its refusals and the
// chosen airport's record on light red. The scenery dialogue's grow from their centre.
inline const console::WindowParams kNoticeLook{.style = console::kDoubleFrame,
                                               .fg = console::kWhite,
                                               .bg = console::kLightBlue,
                                               .shadow = console::kDimShadowLeft};
inline const console::WindowParams kRefusalLook = kNoticeLook.In(console::kWhite, console::kLightRed);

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
  // SKFIND's airport numbers are 1 to 9998: any other is refused with the error beep.
  bool InRange(int number);
  // LoadAirport of numbers InRange.
  bool LoadAirport(int number);
  bool StateSearch();
  // The state the pilot types (two letters, upper-cased); nothing after Esc or an empty entry.
  std::optional<std::string> AskState();
  // Every airport of the state into the store, each shown as it is found, until the pilot stops the
  // scan; false when the store filled before the scan ended.
  bool ScanState(std::string_view state, StateStore& store);
  // The pick list of the state's airports until one with usable coordinates is picked (true) or the
  // list is cancelled.
  bool PickFromState(const StateStore& store);
  bool NameSearch();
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
  // A file of the simulator directory replaced whole (or in place, with its notice); false, the file as
  // it was, when the disk refused it.
  bool ReplaceSimulatorFile(const std::string& name, std::string_view bytes);
  // The notice window of the flight's files (the "Sorry" notice's): the text for 2 seconds.
  void FlightNotice(std::string_view text);
  void InPlaceNotice(const std::string& name);

  // ---- Scenery matching
  enum class SceneryOutcome { kGoOn, kCancel };
  SceneryOutcome MatchScenery();
  // The sceneries of the simulator directory whose reference point matches the airport; false when
  // more matched than the list holds.
  bool CollectSceneries(SceneryMatchList& matches);
  // The scenery to fly with into scenery_: the only match, or the one picked from the list of them;
  // false when the list was cancelled.
  bool ChooseScenery(const std::vector<std::string>& names);
  // The memory dialogue for the chosen scenery, CONFIG.AD1 written as the pilot answers.
  SceneryOutcome SetSceneryMemory();
  void ReadConfig();
  bool WriteConfig(double static_size, double dynamic_size);
  void ShowShortage();
  void SceneryNoticeWindow();
  void SceneryNotice(std::string_view text);

  void Window(console::WindowParams window) { console::OpenWindow(c_, window); }
  static constexpr int Attr(int fg, int bg) { return console::MakeAttr(fg, bg); }
  void RestoreScreen() { screen_.RestoreScreen(c_); }

  console::Console& c_;
  console::SuiteSettings settings_;
  bool mouse_ = false;
  console::ScreenStore screen_;
  std::optional<airportdb::AirportFiles> files_;
  airportdb::AirportRecord airport_;

  LaunchModeView launch_view_;
  std::string farewell_line_;

  // Scenery matching: the chosen scenery, CONFIG.AD1's sizes and the last requirement assessed (kept
  // for a scenery whose .SC1 or .DY1 cannot be sized).
  std::string scenery_;
  double current_static_ = 0;
  double current_dynamic_ = 0;
  double current_third_ = 0;
  SceneryMemory memory_;
};

}  // namespace skykit::locator
