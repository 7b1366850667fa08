#pragma once
// A typed plan made into a route and its navigation log: each point found, the aircraft's figures
// taken from the aircraft data base where the plan leaves them blank, every value checked.
#include <optional>
#include <string>
#include <vector>

#include "plan/aircraft_base.h"
#include "plan/navlog.h"
#include "plan/plan_text.h"
#include "plan/waypoints.h"

namespace skykit::plan {

struct PlanProblem {
  FieldId field;
  std::string message;  // code page 437, one line: what is wrong and what is allowed
  PointLookup lookup;   // for a point: the choices or the nearest matches
};

struct ResolvedPlan {
  std::vector<RoutePoint> points;
  std::vector<int> rows;  // the form row each point was typed in
  std::vector<calc::Wind> leg_winds;
  Performance performance;
  std::string aircraft;  // the data base's name, or blank
  std::optional<int> altitude_ft;
  int reserve_min = 45;
  NavLog log;
};

struct PlanResult {
  std::optional<ResolvedPlan> plan;
  std::optional<PlanProblem> problem;  // the first, in form order, when plan is nothing
};

// Departure and destination are needed; waypoint rows left blank are skipped. TAS is needed (typed or
// the aircraft's); burn and usable fuel, when neither typed nor in the aircraft's record, leave the
// log's fuel blank.
PlanResult ResolvePlan(const PlanText& text, PointFinder& finder, const std::vector<AircraftRecord>& fleet);

// The first VOR (VOR, VOR-DME, VORTAC) of the route after the departure: NAV 1's station for the flight.
const RoutePoint* FirstVor(const ResolvedPlan& plan);

}  // namespace skykit::plan
