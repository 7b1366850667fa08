#pragma once
// SKPLAN's program state and procedures: the form and its loop (skplan.cpp), and what the menus do
// with the plan (skplan_actions.cpp): the log, printing, flying, the logbook entry and the plan files.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/menubar.h"
#include "console/program_frame.h"
#include "plan/aircraft_base.h"
#include "plan/plan_form.h"
#include "plan/route.h"
#include "plan/waypoints.h"

namespace skykit::plan {

class Planner : public console::FrameProgram {
 public:
  explicit Planner(console::Console& console) : FrameProgram(console) {}
  void Main() override;

 private:
  // ---- The form (skplan.cpp)
  void DrawScreen();
  void DrawForm();
  void DrawField(const FormField& field);
  void DrawFound(int row);
  // Edits the current field in place; the field editor's exit code.
  int EditCurrent();
  // The current field checked as the cursor leaves it; false keeps the cursor there.
  bool Leave();
  bool LeavePoint(int row);
  bool LeaveAircraft();
  // The point a row's text stands for, the previous rows' points before it; nothing when it is blank or
  // not found.
  const RoutePoint* PreviousPoint(int row) const;
  void LookUpAll();
  // False when the program is to end (DOS).
  bool MenuBar();
  bool Dispatch(int title, int item);

  // ---- Talking to the pilot
  void Status(std::string_view text);
  void Say(std::string text, bool error);
  bool AskYesNo(const std::string& question);
  std::optional<std::string> AskText(std::string_view title, const std::string& prompt, int width, std::string initial,
                                     std::string_view help);
  // One of several texts from a list; nothing when the pilot gives up.
  std::optional<int> Choose(const std::string& title, const std::vector<std::string>& items, std::string_view help);
  void Notice(const std::string& text);

  // ---- The menus' actions (skplan_actions.cpp)
  // The plan made into its log; nothing, with the problem said and the cursor on its field, when it
  // cannot be.
  std::optional<ResolvedPlan> Resolve();
  void ShowLog();
  void PrintPlan();
  void Print(const std::vector<std::string>& lines);
  void Fly();
  void LogBookEntry();
  void NewPlan();
  void OpenPlan();
  void SavePlan(bool ask_name);
  void DeletePlan();
  std::vector<std::string> PlanFiles();
  std::string Title() const;

  std::optional<PointFinder> finder_;
  std::vector<AircraftRecord> fleet_;
  console::MenuTable menu_;
  PlanText plan_;
  std::string file_name_;  // "TRIP.PLN"; empty for a plan not saved yet
  bool modified_ = false;
  FormCursor cursor_;
  std::array<std::optional<RoutePoint>, kPointRows> points_;
  std::array<std::string, kPointRows> found_;  // what each row was found to be, or why not
  std::string found_aircraft_;
  std::string message_;
  bool message_error_ = false;
};

}  // namespace skykit::plan
