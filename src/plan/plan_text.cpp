#include "plan/plan_text.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "calc/calculators.h"
#include "pc/ascii.h"
#include "pc/drives.h"

namespace skykit::plan {
namespace {

std::optional<double> InRange(std::string_view text, double low, double high) {
  const auto value = calc::ParseValue(text, calc::FieldKind::kNumber);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

std::optional<int> WholeInRange(std::string_view text, int low, int high) {
  const auto value = InRange(text, low, high);
  if (!value || *value != std::floor(*value)) return std::nullopt;
  return static_cast<int>(*value);
}

// Where each key of the file goes in the plan, with the field's width.
struct Slot {
  std::string* value;
  int width;
};

std::vector<std::pair<std::string, Slot>> Slots(PlanText& p) {
  std::vector<std::pair<std::string, Slot>> slots;
  slots.push_back({"DEPARTURE", {&p.points[0], kPointWidth}});
  for (int k = 1; k <= kMaxWaypoints; ++k) {
    slots.push_back({"WAYPOINT " + std::to_string(k), {&p.points[static_cast<std::size_t>(k)], kPointWidth}});
  }
  slots.push_back({"DESTINATION", {&p.points[kDestinationRow], kPointWidth}});
  for (std::size_t row = 0; row < p.leg_winds.size(); ++row) {
    slots.push_back({"LEG WIND " + std::to_string(row), {&p.leg_winds[row], kWindWidth}});
  }
  slots.push_back({"WIND", {&p.wind, kWindWidth}});
  slots.push_back({"AIRCRAFT", {&p.aircraft, kAircraftWidth}});
  slots.push_back({"TAS", {&p.tas, kFigureWidth}});
  slots.push_back({"BURN", {&p.burn, kFigureWidth}});
  slots.push_back({"FUEL", {&p.fuel, kFigureWidth}});
  slots.push_back({"ALTITUDE", {&p.altitude, kFigureWidth}});
  slots.push_back({"RESERVE", {&p.reserve, kReserveWidth}});
  return slots;
}

bool HasControl(std::string_view text) {
  for (char c : text) {
    if (pc::text::IsControl(c)) return true;
  }
  return false;
}

}  // namespace

std::optional<double> ParseTas(std::string_view text) { return InRange(text, 1, 999); }
std::optional<double> ParseBurn(std::string_view text) { return InRange(text, 0.1, 999); }
std::optional<double> ParseFuel(std::string_view text) { return InRange(text, 0.1, 9999); }
std::optional<int> ParseAltitude(std::string_view text) { return WholeInRange(text, 0, 60000); }

std::optional<int> ParseReserve(std::string_view text) {
  const auto minutes = WholeInRange(text, 30, 45);
  if (!minutes || (*minutes != 30 && *minutes != 45)) return std::nullopt;
  return minutes;
}

std::string WindText(const calc::Wind& wind) {
  if (std::lround(wind.speed_kt) == 0) return "calm";
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%03ld/%ld", std::lround(wind.from_deg), std::lround(wind.speed_kt));
  return buffer;
}

std::string FormatPlan(const PlanText& plan) {
  PlanText copy = plan;
  std::string out = std::string(kPlanVersionLine) + "\r\n";
  for (const auto& [key, slot] : Slots(copy)) {
    const std::string_view value = pc::text::Trim(*slot.value);
    if (!value.empty()) out += key + "=" + std::string(value) + "\r\n";
  }
  return out;
}

PlanRead ParsePlan(std::string_view bytes) {
  PlanText plan;
  plan.reserve.clear();
  std::map<std::string, Slot> slots;
  for (auto& [key, slot] : Slots(plan)) slots.emplace(key, slot);
  std::map<std::string, int> seen;
  int line_number = 0;
  auto fault = [&](const std::string& what) {
    return PlanRead{.plan = std::nullopt, .damage = "line " + std::to_string(line_number) + ": " + what};
  };
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    ++line_number;
    if (end == std::string_view::npos) return fault("does not end in CR LF");
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 2);
    if (line_number == 1) {
      if (line != kPlanVersionLine) return fault("not \"" + std::string(kPlanVersionLine) + "\"");
      continue;
    }
    if (HasControl(line)) return fault("holds a control character");
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return fault("no '=' in \"" + std::string(line) + "\"");
    const std::string key(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 1);
    const auto slot = slots.find(key);
    if (slot == slots.end()) return fault("unknown key \"" + key + "\"");
    if (seen[key]++) return fault(key + " given twice");
    if (value.size() > static_cast<std::size_t>(slot->second.width)) {
      return fault(key + " longer than " + std::to_string(slot->second.width) + " characters");
    }
    *slot->second.value = std::string(value);
  }
  if (line_number == 0) return {.plan = std::nullopt, .damage = "the file is empty"};
  return {.plan = plan, .damage = ""};
}

std::optional<std::string> PlanFileName(std::string_view typed_base) {
  return pc::DosFileNameFor(typed_base, kPlanExtension);
}

}  // namespace skykit::plan
