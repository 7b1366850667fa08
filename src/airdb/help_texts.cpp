#include "airdb/help_texts.h"

namespace skykit::airdb {
namespace {

using console::FitsHelpWindow;

constexpr console::ScreenHelp kAirportMenu{"Airport Records",
                                           R"(SKAIRDB keeps the airport data base that SKRUNWAY and SKFIND read.

Select Airport   type the beginning of a name, a number or an
                 identifier (KORD); the airport is shown on the form
Browse Records   step through the airports, one after the other
Add Airport      your own field: it gets a number from 9499 up, the
                 numbers the pack leaves free (SKFIND flies to 9998)
Change Airport   the airport on the form, every field of it
Delete Airport   frees its number; its diagram is cleared, its record
                 stays in AIRPORT.DAT so nothing else is renumbered
Quit             back to the SKYKIT main menu, or to DOS

The position is typed as North and East or as latitude and longitude
(41 58.7N 087 54.4W, or 41.9786 -87.9048): the other is worked out
through the airport pack's own grid and shown before anything is
saved. SKUTIL's Check Airport Data Base mends the indexes if a save
was ever cut short.
)"};

constexpr console::ScreenHelp kAirportForm{"Airport form",
                                           R"(Type each value and press Enter for the next field; Up goes back.
Every value is checked before the cursor leaves it: a value out of
range sounds the error tone and the bottom row says what is allowed.

Altitude        -1000 to 29000 feet      Heading   0 to 360
ATIS, Tower     118.00 to 136.99 MHz     VOR, NAV 2  108.00 to 117.95
Beacon          190 to 1750 kHz          ILS       108.10 to 111.95
State           IL, ON, MX, PR ...: the codes the pack files under
North, East     simulator units; Latitude/Longitude follows from them
Lat/Lon         41 58.7N 087 54.4W or 41.9786 -87.9048; North and
                East follow from it. The variation is the nearest
                airport's within 100 nm (unknown where there is none)
Notes           the first word is the identifier (KLKS Grass 18/36)
F10 (or Enter on the last field) saves after a Y; Esc leaves it all.
)"};

constexpr console::ScreenHelp kSelect{"Select",
                                      R"(Type the beginning of the name (LAKE finds LAKESIDE STRIP), the
number, or for an airport its identifier (KORD), then Enter.

One match is shown on the form at once. Several are listed below the
form with their numbers: type the number you want. None sounds the
error tone.

A key pressed while the search runs pauses it; Esc then stops it.
Esc in the field goes back to the menu.
Esc closes this window.
)"};

constexpr console::ScreenHelp kBrowse{"Browse",
                                      R"(Down and Up show the next and the previous record in number order;
PgDn and PgUp move ten on or back, Home and End to the first and the
last. The mouse's left button is Down, its right button Up.

C or Enter   change the record shown
D or Del     delete it (after a Y)
Esc          back to the menu; the record stays on the form

Esc closes this window.
)"};

constexpr console::ScreenHelp kSave{"Save",
                                    R"(The record as it will be written: check the position in both forms.

Y writes it: the record first, then the indexes, so that a power cut
at any moment leaves a data base SKUTIL's check accepts or mends.
N goes back to the form with everything you typed.
A record the disk refuses is not written at all, and the bottom row
says so.
Esc closes this window.
)"};

constexpr console::ScreenHelp kDelete{"Delete",
                                      R"(Y frees the number: it leaves RECORD.IDX, its letter index and (for
an airport) IDENT.IDX, and its runway diagram is cleared. The record
stays in the data file: numbers are never given to another record,
so diagrams and notes stay with their airports.
The freed number is the next one Add gives out.

N leaves the record as it was.
Esc closes this window.
)"};

constexpr console::ScreenHelp kAircraftMenu{"Aircraft Records",
                                            R"(SKACFTDB keeps your aircraft: the figures the flight planner plans
with. The screens are those of the airport records.

Select Aircraft  type the beginning of a name or a number
Browse Records   step through the aircraft
Add Aircraft     a new one, with the lowest free number
Change Aircraft  the aircraft on the form
Delete Aircraft  frees its number; the record stays in AIRCRAFT.DAT
Quit             back to the SKYKIT main menu, or to DOS

Fuel is usable US gallons, speeds true airspeed in knots, the burn
gallons an hour at cruise, the range nautical miles. The installer's
SKYHAWK 172N is a sample; the starter fleet offered at the first
start holds the simulator's own aircraft.
Esc closes this window.
)"};

constexpr console::ScreenHelp kAircraftForm{"Aircraft form",
                                            R"(Type each value and press Enter for the next field; Up goes back.
A value out of range sounds the error tone and the bottom row says
what is allowed.

Engines 0 to 12 (0 for a sailplane)    Year 1903 to 2099
Fuel, cruise, burn, total time: numbers, decimals allowed
Stall knots 0 to 999    Range nm 0 to 9999    Ceiling ft 0 to 99999
Last inspection MM/DD/YYYY    Seats 1 to 999
Names are kept in upper case; the first letter files the aircraft
in its letter index.
F10 (or Enter on the last field) saves after a Y; Esc leaves it all.
Esc closes this window.
)"};

constexpr console::ScreenHelp kStarterFleet{"Starter fleet",
                                            R"(The starter fleet is the simulator's own aircraft with their makers'
published figures:
  CESSNA 182 SKYLANE   230 hp, 142 kt, 88 gal usable
  LEARJET 25           two turbojets, 464 kt, 45,000 ft
  SCHWEIZER 2-32       a three-seat sailplane
  SOPWITH CAMEL        130 hp rotary, 1917
Y adds the four (the installer's SKYHAWK 172N stays); N adds none.
You can change every figure to match your own aircraft later.

Esc closes this window.
)"};
static_assert(FitsHelpWindow({kAirportMenu.text, kAirportForm.text, kSelect.text, kBrowse.text, kSave.text,
                              kDelete.text, kAircraftMenu.text, kAircraftForm.text, kStarterFleet.text}));

}  // namespace

console::ScreenHelp AirportHelp(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::kMenu: return kAirportMenu;
    case HelpTopic::kSelect: return kSelect;
    case HelpTopic::kBrowse: return kBrowse;
    case HelpTopic::kForm: return kAirportForm;
    case HelpTopic::kSave: return kSave;
    case HelpTopic::kDelete: return kDelete;
    case HelpTopic::kStarterFleet: return kStarterFleet;
  }
  return kAirportMenu;
}

console::ScreenHelp AircraftHelp(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::kMenu: return kAircraftMenu;
    case HelpTopic::kForm: return kAircraftForm;
    default: return AirportHelp(topic);
  }
}

}  // namespace skykit::airdb
