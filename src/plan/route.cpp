#include "plan/route.h"

#include "calc/calculators.h"
#include "pc/ascii.h"

namespace skykit::plan {
namespace {

bool Blank(const std::string& text) { return pc::text::Trim(text).empty(); }

PlanResult Problem(FieldId field, std::string message, PointLookup lookup = {}) {
  return {.plan = std::nullopt,
          .problem = PlanProblem{.field = field, .message = std::move(message), .lookup = std::move(lookup)}};
}

// A figure typed in the plan, else the aircraft's; `refused` when the typed text is out of range.
template <typename Parse>
std::optional<double> Figure(const std::string& typed, std::optional<double> aircraft, Parse parse, bool& refused) {
  if (Blank(typed)) return aircraft;
  const auto value = parse(typed);
  refused = !value;
  return value;
}

}  // namespace

PlanResult ResolvePlan(const PlanText& text, PointFinder& finder, const std::vector<AircraftRecord>& fleet) {
  ResolvedPlan plan;
  if (Blank(text.points[0])) return Problem({PlanField::kPoint, 0}, "Type the departure airport");
  if (Blank(text.points[kDestinationRow])) {
    return Problem({PlanField::kPoint, kDestinationRow}, "Type the destination airport");
  }
  for (int row = 0; row < kPointRows; ++row) {
    const std::string& typed = text.points[static_cast<std::size_t>(row)];
    if (Blank(typed)) continue;
    PointLookup found = finder.Find(typed, plan.points.empty() ? nullptr : &plan.points.back());
    if (found.outcome != PointLookup::Outcome::kFound) {
      std::string message = found.message;
      return Problem({PlanField::kPoint, row}, std::move(message), std::move(found));
    }
    plan.points.push_back(*found.point);
    plan.rows.push_back(row);
  }
  std::optional<calc::Wind> wind = calc::Wind{};
  if (!Blank(text.wind) && !(wind = calc::ParseWind(text.wind)))
    return Problem({PlanField::kWind}, std::string(kWindRange));
  for (std::size_t k = 0; k + 1 < plan.rows.size(); ++k) {
    const int row = plan.rows[k];
    const std::string& own = text.leg_winds[static_cast<std::size_t>(row)];
    if (Blank(own)) {
      plan.leg_winds.push_back(*wind);
      continue;
    }
    const auto leg_wind = calc::ParseWind(own);
    if (!leg_wind) return Problem({PlanField::kLegWind, row}, std::string(kWindRange));
    plan.leg_winds.push_back(*leg_wind);
  }
  const AircraftRecord* aircraft = nullptr;
  std::vector<AircraftRecord> named;
  if (!Blank(text.aircraft)) {
    named = FindAircraft(fleet, text.aircraft);
    const std::string typed(pc::text::Trim(text.aircraft));
    if (named.empty()) return Problem({PlanField::kAircraft}, "No aircraft " + typed + " in the aircraft data base");
    if (named.size() > 1) {
      std::string names;
      for (const AircraftRecord& a : named) names += (names.empty() ? "" : ", ") + a.name();
      return Problem({PlanField::kAircraft}, "Several aircraft begin with " + typed + ": " + names);
    }
    aircraft = &named.front();
    plan.aircraft = aircraft->name();
  }
  bool refused = false;
  const auto tas = Figure(text.tas, aircraft ? aircraft->cruise_tas_kt() : std::nullopt, ParseTas, refused);
  if (refused) return Problem({PlanField::kTas}, std::string(kTasRange));
  if (!tas) {
    return Problem({PlanField::kTas},
                   aircraft ? "The aircraft's record has no cruise TAS: type it (" + std::string(kTasRange) + ")"
                            : "Type the cruise true airspeed, or choose an aircraft");
  }
  plan.performance.tas_kt = *tas;
  plan.performance.burn_gph = Figure(text.burn, aircraft ? aircraft->burn_gph() : std::nullopt, ParseBurn, refused);
  if (refused) return Problem({PlanField::kBurn}, std::string(kBurnRange));
  plan.performance.usable_gal =
      Figure(text.fuel, aircraft ? aircraft->usable_fuel_gal() : std::nullopt, ParseFuel, refused);
  if (refused) return Problem({PlanField::kFuel}, std::string(kFuelRange));
  if (!Blank(text.altitude)) {
    plan.altitude_ft = ParseAltitude(text.altitude);
    if (!plan.altitude_ft) return Problem({PlanField::kAltitude}, std::string(kAltitudeRange));
  }
  const auto reserve = Blank(text.reserve) ? std::optional<int>(45) : ParseReserve(text.reserve);
  if (!reserve) return Problem({PlanField::kReserve}, std::string(kReserveRange));
  plan.reserve_min = *reserve;
  plan.log = ComputeLog(plan.points, plan.leg_winds, plan.performance, plan.reserve_min);
  return {.plan = std::move(plan), .problem = std::nullopt};
}

const RoutePoint* FirstVor(const ResolvedPlan& plan) {
  for (std::size_t k = 1; k < plan.points.size(); ++k) {
    if (plan.points[k].IsVor()) return &plan.points[k];
  }
  return nullptr;
}

}  // namespace skykit::plan
