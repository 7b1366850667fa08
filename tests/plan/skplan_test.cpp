// SKPLAN headless on the sample pack with the planner's side files: a plan typed through the form with
// two waypoints, its log on the screen, saved, cleared and opened again, printed (the printer's page
// read back), entered in the logbook (the day log read back) and flown (LAUNCH.MOD patched at the
// departure, CF.FS4 pointed at it, SKLINK next); a damaged plan named and left as it is; refusals with
// the error tone; F1's help on each screen. The chain once more on the full pack, its printed legs held
// against GeographicLib, the E6B and the magnetic model.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/basic/numbers.h"
#include "locator/modefile.h"
#include "logbook/log_files.h"
#include "plan/day_entry.h"
#include "plan/e6b_reference.h"
#include "plan/pack_source.h"
#include "plan/plan_session.h"
#include "support/tones.h"

namespace skykit::testing {
namespace {

namespace fs = std::filesystem;

// The form from the departure field: Midway, Northbrook (OBK), DuPage's VOR-DME chosen from DPA's two
// navaids, the six blank waypoints passed, Rockford, the Cessna 172 (its TAS, burn and fuel), 4,500 ft,
// 270/15 and the 45 minutes' reserve; the cursor ends back on the departure.
const std::string kTypePlan =
    "kmdw{Enter}{Enter}"
    "obk{Enter}{Enter}"
    "dpa{Enter}{Down}{Enter}{Enter}"
    "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
    "krfd{Enter}"
    "cessna 172{Enter}{Enter}{Enter}{Enter}"
    "4500{Enter}270/15{Enter}{Enter}";

// Midway straight to Rockford, the eight waypoints left blank and no aircraft chosen, at `tas` knots;
// the cursor then on the fuel burn.
std::string DirectPlan(const std::string& tas) {
  return "kmdw{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}krfd{Enter}{Enter}" + tas +
         "{Enter}";
}

// The menu bar from the form, a title opened and its item chosen.
std::string Menu(int title, int item) {
  std::string keys = "{Esc}";
  for (int t = 1; t < title; ++t) keys += "{Right}";
  keys += "{Enter}";
  for (int i = 1; i < item; ++i) keys += "{Down}";
  return keys + "{Enter}";
}
const std::string kSaveAs = Menu(1, 4);
const std::string kNew = Menu(1, 1);
const std::string kOpen = Menu(1, 2);
const std::string kPrint = Menu(2, 2);
const std::string kFly = Menu(2, 3);
const std::string kLogBook = Menu(2, 4);

class SkPlan : public ::testing::Test {
 protected:
  SkPlan() {
    InstallPlanner(s_);
    numbers_ = SampleNumbers(s_);
  }
  Session s_;
  std::map<std::string, int> numbers_;
};

TEST_F(SkPlan, APlanTypedSavedOpenedPrintedLoggedAndFlown) {
  s_.Start("SKPLAN", kTypePlan);
  ASSERT_FALSE(s_.ended()) << s_.end().Describe();
  EXPECT_EQ(s_.Row(1).substr(0, 33), " PLANNER:  Plans  Flight  Quit   ");
  EXPECT_EQ(s_.Text(4, 4, 63), "Departure    KMDW________________ KMDW CHICAGO MIDWAY INTL     ");
  EXPECT_EQ(s_.Text(5, 4, 63), "Waypoint 1   OBK_________________ OBK NORTHBROOK VORTAC 113.00 ");
  EXPECT_EQ(s_.Text(6, 17, 50), "DPA VORDME__________ DPA DUPAGE VORDME 108.40     ");
  EXPECT_EQ(s_.Text(13, 4, 63), "Destination  KRFD________________ KRFD CHICAGO ROCKFORD        ");
  EXPECT_EQ(s_.Text(16, 17, 40), "CESSNA 172: 110 kt 8.5 gal/h 53 gal usab");
  EXPECT_EQ(s_.Attr(4, 17), 0x1F);  // a field, white on blue

  s_.Type("{F2}");
  EXPECT_TRUE(Contains(s_.Row(2), " Navigation Log ")) << s_.Screen();
  EXPECT_EQ(s_.Text(3, 4, 27), "NAVIGATION LOG KMDW - KRFD ");
  EXPECT_EQ(s_.Text(6, 4, 70), "LEG FROM   TO     TC    VAR  MC  WIND    WCA MH    DIST  GS TIME  FUEL");
  EXPECT_EQ(s_.Text(7, 4, 15), "  1 KMDW   OBK ");
  EXPECT_EQ(s_.Text(8, 4, 15), "  2 OBK    DPA ");
  EXPECT_EQ(s_.Text(9, 4, 15), "  3 DPA    KRFD");
  EXPECT_EQ(s_.Text(10, 4, 9), "    TOTAL");
  s_.Type("{F1}");
  EXPECT_TRUE(OnScreen(s_, "Help: Navigation log")) << s_.Screen();
  s_.Type("{Esc}{Esc}");
  EXPECT_TRUE(Contains(s_.Row(2), "Flight Plan (not saved) *"));

  s_.Type(kSaveAs + "trip{Enter}");
  EXPECT_TRUE(Contains(s_.Row(23), "The plan is saved as C:\\SKY\\ADV\\TRIP.PLN.")) << s_.Screen();
  const std::string saved = s_.Read("SKY/ADV/TRIP.PLN");
  EXPECT_TRUE(
      saved.starts_with("SKYKIT FLIGHT PLAN 1\r\nDEPARTURE=KMDW\r\nWAYPOINT 1=OBK\r\nWAYPOINT 2=DPA VORDME\r\n"))
      << saved;
  EXPECT_TRUE(Contains(saved, "\r\nAIRCRAFT=CESSNA 172\r\n"));
  EXPECT_TRUE(Contains(saved, "\r\nWIND=270/15\r\n"));

  s_.Type(kNew);
  EXPECT_EQ(s_.Text(4, 17, 20), "____________________");
  EXPECT_TRUE(Contains(s_.Row(2), "Flight Plan (not saved)"));
  s_.Type(kOpen);
  EXPECT_TRUE(OnScreen(s_, "TRIP.PLN")) << s_.Screen();
  s_.Type("{Enter}");
  EXPECT_TRUE(Contains(s_.Row(2), "Flight Plan TRIP.PLN ")) << s_.Screen();
  EXPECT_EQ(s_.Text(6, 17, 50), "DPA VORDME__________ DPA DUPAGE VORDME 108.40     ");
  EXPECT_EQ(s_.Text(13, 38, 21), "KRFD CHICAGO ROCKFORD");

  s_.Type(kPrint);
  EXPECT_TRUE(Contains(s_.Row(23), "The navigation log went to your EPS printer on LPT1:.")) << s_.Screen();
  const std::string page = s_.Printer(1);
  EXPECT_TRUE(page.starts_with("\x1B@NAVIGATION LOG KMDW - KRFD   plan TRIP\r\n")) << page;
  EXPECT_TRUE(Contains(page, "\r\nLEG FROM   TO     TC    VAR  MC  WIND    WCA MH    DIST  GS TIME  FUEL\r\n"));
  EXPECT_TRUE(Contains(page, "\r\n  3 DPA    KRFD "));
  EXPECT_TRUE(Contains(page, "\r\nUsable fuel 53.0 gal: it fits.\r\n"));
  EXPECT_TRUE(page.ends_with("\r\n\x0C"));

  s_.Type(kLogBook);
  EXPECT_TRUE(OnScreen(s_, "1993-06-15")) << s_.Screen();  // the session's today
  s_.Type("{Enter}");
  EXPECT_TRUE(Contains(s_.Row(23), "The plan is in the logbook's day log of JUNE 15, 1993 (61593.LOG)."))
      << s_.Screen();
  const logbook::DayLog day = logbook::ParseDayLog(s_.Read("SKY/ADV/61593.LOG"));
  EXPECT_EQ(day.fields[logbook::kFrom], "KMDW CHICAGO MIDWAY INTL");
  EXPECT_EQ(day.fields[logbook::kTo], "KRFD CHICAGO ROCKFORD");
  EXPECT_EQ(day.fields[logbook::kVia], "OBK DPA");
  EXPECT_TRUE(logbook::FlightHours(day.fields[logbook::kFlightTime]).value_or(0) > 0);
  // A second entry for the day asks first; N leaves it as it was.
  s_.Type(kLogBook + "{Enter}");
  EXPECT_TRUE(OnScreen(s_, "61593.LOG holds a flight from KMDW CHICAGO MIDWAY INTL: replace it?")) << s_.Screen();
  s_.Type("N");
  EXPECT_TRUE(Contains(s_.Row(23), "61593.LOG is as it was."));

  const std::string mode_before = s_.Read("FS4/LAUNCH.MOD");
  s_.Type(kFly);
  EXPECT_TRUE(OnScreen(s_, "Fly from KMDW CHICAGO MIDWAY INTL now (NAV 1 OBK 113.00)?")) << s_.Screen();
  s_.Type("Y");
  ASSERT_TRUE(s_.ended());
  EXPECT_EQ(s_.end().kind, EndKind::kHandedOver);
  EXPECT_EQ(s_.end().program, "SKLINK");
  const std::string mode = s_.Read("FS4/LAUNCH.MOD");
  EXPECT_EQ(mode.size(), mode_before.size());
  const locator::LaunchModeView view = locator::DecodeLaunchMode(mode);
  airportdb::AirportRecord midway;
  {
    console::Console c(s_.machine());
    ASSERT_TRUE(airportdb::AirportFiles(c, "C:\\SKY\\AIRPORT\\")
                    .LoadAirport(numbers_.at("KMDW"), midway, airportdb::NamePeriods::kKeep));
  }
  EXPECT_NEAR(console::Val(view.north), console::Val(midway.field(airportdb::kNorth)), 0.001);
  EXPECT_NEAR(console::Val(view.east), console::Val(midway.field(airportdb::kEast)), 0.001);
  EXPECT_NEAR(console::Val(view.nav1), 113.0, 0.001) << "NAV 1 on the first VOR of the route, Northbrook";
  EXPECT_EQ(s_.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
}

TEST_F(SkPlan, APrinterThatIsNotReadyGetsNothingAndThePilotIsTold) {
  s_.machine().printers.Unmap(1);
  s_.Start("SKPLAN", kTypePlan + kPrint);
  EXPECT_THAT(s_.Tones(), LastToneHz(1600));
  EXPECT_EQ(CountTones(s_.Tones(), 100), 1) << "the not-ready tone";
  EXPECT_TRUE(Contains(s_.Row(23), "Your printer on LPT1: isn't ready: nothing was printed.")) << s_.Screen();
  EXPECT_FALSE(fs::exists(s_.dir().path() / "LPT1.PRN"));
  s_.Finish();
}

TEST_F(SkPlan, ADamagedPlanIsNamedAndLeftAsItIs) {
  const std::string damaged = "SKYKIT FLIGHT PLAN 1\r\nDEPARTURE=KMDW\r\nGARBAGE\r\n";
  s_.Write("SKY/ADV/BROKEN.PLN", damaged);
  s_.Start("SKPLAN", kOpen + "{Enter}");
  EXPECT_THAT(s_.Tones(), LastToneHz(1600));
  EXPECT_TRUE(Contains(s_.Row(23), "BROKEN.PLN is damaged (line 3: no '=' in \"GARBAGE\"): it is left as it is."))
      << s_.Screen();
  EXPECT_EQ(s_.Read("SKY/ADV/BROKEN.PLN"), damaged);
  EXPECT_EQ(s_.Text(4, 17, 20), "____________________") << "the form is as it was";
  s_.Finish();
}

TEST_F(SkPlan, RefusalsSoundTheErrorToneAndSayWhatIsAllowed) {
  const struct {
    const char* reason;
    std::string keys;
    const char* says;
    bool tone = true;
  } rows[] = {
      {"a point that is nothing of the data bases", "midwy{Enter}",
       "No airport or navaid MIDWY; nearest: CHICAGO MIDWAY"},
      {"a wind out of range", "kmdw{Enter}270/300{Enter}", "Allowed: a wind is DDD/SS: from 0-360 degrees true"},
      {"a reserve other than 30 or 45 (Up from the first field is the last)", "{Up}40{Enter}",
       "Allowed: reserve 30 or 45 minutes"},
      {"the log of a plan without a destination", "kmdw{Enter}{F2}", "Type the destination airport"},
      {"a headwind stronger than the TAS: the log says so", DirectPlan("60") + "{Enter}{Enter}{Enter}270/90{Enter}{F2}",
       "Leg 1: the wind 270/90 kt is too strong for 60 kt TAS", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    Session s;
    InstallPlanner(s);
    s.Start("SKPLAN", r.keys);
    if (r.tone) {
      EXPECT_THAT(s.Tones(), LastToneHz(1600));
    }
    EXPECT_TRUE(OnScreen(s, r.says)) << s.Screen();
    s.Finish();
  }
}

TEST_F(SkPlan, EveryScreenHasItsHelpOnF1) {
  const struct {
    const char* screen;
    std::string keys;
    const char* title;
  } rows[] = {
      {"the form", "{F1}", "Help: Flight plan"},
      {"the menu bar", "{Esc}{F1}", "Help: Flight plan"},
      {"the log", DirectPlan("110") + "{F2}{F1}", "Help: Navigation log"},
      {"a choice", "dpa{Enter}{F1}", "Help: Choose"},
      {"the plan's name", kSaveAs + "{F1}", "Help: Save As"},
      {"the logbook's date", DirectPlan("110") + kLogBook + "{F1}", "Help: Log Book Entry"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.screen);
    Session s;
    InstallPlanner(s);
    s.Start("SKPLAN", r.keys);
    EXPECT_TRUE(OnScreen(s, r.title)) << s.Screen();
    s.Finish();
  }
}

// One leg row of the printed log: "  1 KMDW   OBK    332   4.1W 336 270/15   -7 329   27.1 117   14   2.0".
struct PrintedLeg {
  int leg = 0;
  std::string from, to, variation, wind;
  int true_course = 0, magnetic_course = 0, wca = 0, magnetic_heading = 0, ground_speed = 0, minutes = 0;
  double distance_nm = 0, fuel_gal = 0;
};
std::vector<PrintedLeg> PrintedLegs(const std::string& page) {
  std::vector<PrintedLeg> legs;
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    PrintedLeg l;
    if (in >> l.leg >> l.from >> l.to >> l.true_course >> l.variation >> l.magnetic_course >> l.wind >> l.wca >>
        l.magnetic_heading >> l.distance_nm >> l.ground_speed >> l.minutes >> l.fuel_gal) {
      legs.push_back(l);
    }
  }
  return legs;
}

// The same chain once on the full pack with its own AIRPOS.DAT and NAVAIDS.DAT (DPA there is DuPage's
// airport as well as its VOR-DME): the printed legs against GeographicLib on the source's points and the
// E6B, the day log's time that of the printed total, LAUNCH.MOD at Midway's record of the pack.
TEST(SkPlanOnThePack, APlanTypedSavedOpenedPrintedLoggedAndFlown) {
  Session s;
  InstallPlannerOnPack(s);
  s.Start("SKPLAN", kTypePlan);
  ASSERT_FALSE(s.ended()) << s.end().Describe();
  EXPECT_EQ(s.Text(6, 17, 20), "DPA VORDME__________") << s.Screen();
  s.Type(kSaveAs + "pack{Enter}" + kNew + kOpen + "{Enter}");
  EXPECT_TRUE(Contains(s.Row(2), "Flight Plan PACK.PLN ")) << s.Screen();
  EXPECT_EQ(s.Text(5, 17, 20), "OBK_________________");
  EXPECT_EQ(s.Text(6, 17, 20), "DPA VORDME__________");

  s.Type(kPrint);
  const std::string page = s.Printer(1);
  const std::vector<PrintedLeg> legs = PrintedLegs(page);
  ASSERT_EQ(legs.size(), 3u) << page;
  const SourcePoint points[] = {SourceAirport("KMDW"), SourceNavaid("OBK"), SourceNavaid("DPA"), SourceAirport("KRFD")};
  const char* const labels[] = {"KMDW", "OBK", "DPA", "KRFD"};
  int minutes = 0;
  for (std::size_t k = 0; k < legs.size(); ++k) {
    const PrintedLeg& l = legs[k];
    SCOPED_TRACE(l.from + " to " + l.to);
    EXPECT_EQ(l.from, labels[k]);
    EXPECT_EQ(l.to, labels[k + 1]);
    EXPECT_EQ(l.wind, "270/15");
    const Wgs84Leg geodesic = Wgs84Inverse(points[k].lat, points[k].lon, points[k + 1].lat, points[k + 1].lon);
    EXPECT_NEAR(l.distance_nm, geodesic.distance_nm, 0.1);
    EXPECT_NEAR(AngleBetween(l.true_course, geodesic.course_deg), 0, 1.0);
    const E6b e6b = WindSide(geodesic.course_deg, 110, 270, 15);  // the Cessna 172's cruise TAS
    EXPECT_NEAR(l.wca, e6b.wca_deg, 1.0);
    EXPECT_NEAR(l.ground_speed, e6b.ground_speed_kt, 1.0);
    EXPECT_NEAR(l.minutes, geodesic.distance_nm / e6b.ground_speed_kt * 60, 0.5 + 1e-9);
    minutes += l.minutes;
  }
  // The first leg starts at Midway: its variation, magnetic course and heading by the magnetic model.
  const double declination = WmmDeclinations().Number("KMDW", "declination");
  const Wgs84Leg first = Wgs84Inverse(points[0].lat, points[0].lon, points[1].lat, points[1].lon);
  const PrintedLeg& l = legs[0];
  EXPECT_NEAR(std::stod(l.variation) * (l.variation.ends_with('W') ? -1 : 1), declination, 1.0) << l.variation;
  EXPECT_NEAR(AngleBetween(l.magnetic_course, first.course_deg - declination), 0, 1.0);
  EXPECT_NEAR(AngleBetween(l.magnetic_heading,
                           first.course_deg + WindSide(first.course_deg, 110, 270, 15).wca_deg - declination),
              0, 1.0);
  EXPECT_TRUE(Contains(page, "\r\nTime en route " + std::to_string(minutes) + " min")) << page;

  s.Type(kLogBook + "{Enter}");
  const logbook::DayLog day = logbook::ParseDayLog(s.Read("SKY/ADV/61593.LOG"));
  EXPECT_TRUE(day.fields[logbook::kFrom].starts_with("KMDW ")) << day.fields[logbook::kFrom];
  EXPECT_TRUE(day.fields[logbook::kTo].starts_with("KRFD ")) << day.fields[logbook::kTo];
  EXPECT_EQ(day.fields[logbook::kVia], "OBK DPA");
  EXPECT_EQ(day.fields[logbook::kFlightTime], plan::PlannedHours(minutes));

  s.Type(kFly + "Y");
  ASSERT_TRUE(s.ended());
  EXPECT_EQ(s.end().program, "SKLINK");
  const locator::LaunchModeView view = locator::DecodeLaunchMode(s.Read("FS4/LAUNCH.MOD"));
  airportdb::AirportRecord midway;
  {
    console::Console c(s.machine());
    ASSERT_TRUE(airportdb::AirportFiles(c, "C:\\SKY\\AIRPORT\\")
                    .LoadAirport(SampleNumbers(s).at("KMDW"), midway, airportdb::NamePeriods::kKeep));
  }
  EXPECT_NEAR(console::Val(view.north), console::Val(midway.field(airportdb::kNorth)), 0.001);
  EXPECT_NEAR(console::Val(view.east), console::Val(midway.field(airportdb::kEast)), 0.001);
  EXPECT_NEAR(console::Val(view.nav1), 113.0, 0.001) << "Northbrook's VOR-DME";
}

}  // namespace
}  // namespace skykit::testing
