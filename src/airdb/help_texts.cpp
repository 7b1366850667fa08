#include "airdb/help_texts.h"

namespace skykit::airdb {
namespace {

using console::FitsHelpWindow;

constexpr console::ScreenHelp kAirportMenu{
    "Airport Records",
    "SKAIRDB keeps the airport data base that SKRUNWAY and SKFIND read.\n"
    "\n"
    "Select Airport   type the beginning of a name, a number or an\n"
    "                 identifier (KORD); the airport is shown on the form\n"
    "Browse Records   step through the airports, one after the other\n"
    "Add Airport      your own field: it gets a number from 9499 up, the\n"
    "                 numbers the pack leaves free (SKFIND flies to 9998)\n"
    "Change Airport   the airport on the form, every field of it\n"
    "Delete Airport   frees its number; its diagram is cleared, its record\n"
    "                 stays in AIRPORT.DAT so nothing else is renumbered\n"
    "Quit             back to the SKYKIT main menu, or to DOS\n"
    "\n"
    "The position is typed as North and East or as latitude and longitude\n"
    "(41 58.7N 087 54.4W, or 41.9786 -87.9048): the other is worked out\n"
    "through the airport pack's own grid and shown before anything is\n"
    "saved. SKUTIL's Check Airport Data Base mends the indexes if a save\n"
    "was ever cut short.\n"};

constexpr console::ScreenHelp kAirportForm{
    "Airport form",
    "Type each value and press Enter for the next field; Up goes back.\n"
    "Every value is checked before the cursor leaves it: a value out of\n"
    "range sounds the error tone and the bottom row says what is allowed.\n"
    "\n"
    "Altitude        -1000 to 29000 feet      Heading   0 to 360\n"
    "ATIS, Tower     118.00 to 136.99 MHz     VOR, NAV 2  108.00 to 117.95\n"
    "Beacon          190 to 1750 kHz          ILS       108.10 to 111.95\n"
    "State           IL, ON, MX, PR ...: the codes the pack files under\n"
    "North, East     simulator units; Latitude/Longitude follows from them\n"
    "Lat/Lon         41 58.7N 087 54.4W or 41.9786 -87.9048; North and\n"
    "                East follow from it. The variation is the nearest\n"
    "                airport's within 100 nm (unknown where there is none)\n"
    "Notes           the first word is the identifier (KLKS Grass 18/36)\n"
    "F10 (or Enter on the last field) saves after a Y; Esc leaves it all.\n"};

constexpr console::ScreenHelp kSelect{
    "Select",
    "Type the beginning of the name (LAKE finds LAKESIDE STRIP), the\n"
    "number, or for an airport its identifier (KORD), then Enter.\n"
    "\n"
    "One match is shown on the form at once. Several are listed below the\n"
    "form with their numbers: type the number you want. None sounds the\n"
    "error tone.\n"
    "\n"
    "A key pressed while the search runs pauses it; Esc then stops it.\n"
    "Esc in the field goes back to the menu.\n"
    "Esc closes this window.\n"};

constexpr console::ScreenHelp kBrowse{
    "Browse",
    "Down and Up show the next and the previous record in number order;\n"
    "PgDn and PgUp move ten on or back, Home and End to the first and the\n"
    "last. The mouse's left button is Down, its right button Up.\n"
    "\n"
    "C or Enter   change the record shown\n"
    "D or Del     delete it (after a Y)\n"
    "Esc          back to the menu; the record stays on the form\n"
    "\n"
    "Esc closes this window.\n"};

constexpr console::ScreenHelp kSave{
    "Save",
    "The record as it will be written: check the position in both forms.\n"
    "\n"
    "Y writes it: the record first, then the indexes, so that a power cut\n"
    "at any moment leaves a data base SKUTIL's check accepts or mends.\n"
    "N goes back to the form with everything you typed.\n"
    "A record the disk refuses is not written at all, and the bottom row\n"
    "says so.\n"
    "Esc closes this window.\n"};

constexpr console::ScreenHelp kDelete{
    "Delete",
    "Y frees the number: it leaves RECORD.IDX, its letter index and (for\n"
    "an airport) IDENT.IDX, and its runway diagram is cleared. The record\n"
    "stays in the data file: numbers are never given to another record,\n"
    "so diagrams and notes stay with their airports.\n"
    "The freed number is the next one Add gives out.\n"
    "\n"
    "N leaves the record as it was.\n"
    "Esc closes this window.\n"};

constexpr console::ScreenHelp kAircraftMenu{
    "Aircraft Records",
    "SKACFTDB keeps your aircraft: the figures the flight planner plans\n"
    "with. The screens are those of the airport records.\n"
    "\n"
    "Select Aircraft  type the beginning of a name or a number\n"
    "Browse Records   step through the aircraft\n"
    "Add Aircraft     a new one, with the lowest free number\n"
    "Change Aircraft  the aircraft on the form\n"
    "Delete Aircraft  frees its number; the record stays in AIRCRAFT.DAT\n"
    "Quit             back to the SKYKIT main menu, or to DOS\n"
    "\n"
    "Fuel is usable US gallons, speeds true airspeed in knots, the burn\n"
    "gallons an hour at cruise, the range nautical miles. The installer's\n"
    "SKYHAWK 172N is a sample; the starter fleet offered at the first\n"
    "start holds the simulator's own aircraft.\n"
    "Esc closes this window.\n"};

constexpr console::ScreenHelp kAircraftForm{
    "Aircraft form",
    "Type each value and press Enter for the next field; Up goes back.\n"
    "A value out of range sounds the error tone and the bottom row says\n"
    "what is allowed.\n"
    "\n"
    "Engines 0 to 12 (0 for a sailplane)    Year 1903 to 2099\n"
    "Fuel, cruise, burn, total time: numbers, decimals allowed\n"
    "Stall knots 0 to 999    Range nm 0 to 9999    Ceiling ft 0 to 99999\n"
    "Last inspection MM/DD/YYYY    Seats 1 to 999\n"
    "Names are kept in upper case; the first letter files the aircraft\n"
    "in its letter index.\n"
    "F10 (or Enter on the last field) saves after a Y; Esc leaves it all.\n"
    "Esc closes this window.\n"};

constexpr console::ScreenHelp kStarterFleet{
    "Starter fleet",
    "The starter fleet is the simulator's own aircraft with their makers'\n"
    "published figures:\n"
    "  CESSNA 182 SKYLANE   230 hp, 142 kt, 88 gal usable\n"
    "  LEARJET 25           two turbojets, 464 kt, 45,000 ft\n"
    "  SCHWEIZER 2-32       a three-seat sailplane\n"
    "  SOPWITH CAMEL        130 hp rotary, 1917\n"
    "Y adds the four (the installer's SKYHAWK 172N stays); N adds none.\n"
    "You can change every figure to match your own aircraft later.\n"
    "\n"
    "Esc closes this window.\n"};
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
