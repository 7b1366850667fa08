#pragma once
// SKSCHOOL's program state: the settings it uses, the title screen, the menu and the three activities.
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/menubar.h"
#include "console/program.h"
#include "console/settings.h"
#include "console/textview.h"
#include "console/windows.h"
#include "school/morse_trainer.h"

namespace skykit::school {

class GroundSchool : public console::Program {
 public:
  explicit GroundSchool(console::Console& console);
  void Main() override;

 private:
  bool CheckSettings();
  void DrawTitleScreen();
  void BuildMenu();
  // Runs the menu until "QUIT to DOS"; "Main Menu" leaves by StartProgram instead.
  void MenuLoop();
  // The action of one menu choice; false when the choice ends the program.
  bool Dispatch(int heading, int item);
  void LeaveToMainMenu();
  void OpenChapter(std::string_view file_name, std::string_view label);
  void RunTest();

  // The line store is small while no chapter is shown.
  static constexpr int kIdleLineStore = 33;

  console::Console& c_;
  console::SuiteSettings settings_;
  console::ScreenStore screen_;
  console::MenuTable menu_;
  console::LineStore line_store_;
  MorseTrainer morse_;
  bool mouse_ = false;
};

}  // namespace skykit::school
