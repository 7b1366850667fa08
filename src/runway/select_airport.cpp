// Choosing an airport by number or by the beginning of its name, with the match list below the form.
#include <string>
#include <utility>

#include "airportdb/record_form.h"
#include "runway/screen_help.h"
#include "runway/skrunway_program.h"

namespace skykit::runway {

bool SkRunway::SelectAirport() {
  const console::HelpScope help(c_, help::kSelectAirport);
  const auto& k = airportdb::kRunwaySearch;
  airportdb::SearchState state;
  for (;;) {
    current_number_ = 0;
    auto typed = airportdb::ReadSearchText(c_, k, message_attr_);
    if (!typed) return false;
    std::string text = std::move(*typed);
    ClearMessageRows();
    text = text.substr(0, 6);
    // The search paints in white on black from here on, and so does the rest of the run.
    user_fg_ = 15;
    user_bg_ = 0;
    state.airport_number = 0;
    airportdb::MatchListScreen list(c_, [this, &state] {
      current_number_ = state.airport_number;
      ShowRecord();
    });
    airportdb::SearchAirports(*files_, k, text, state, current_, &list);
    current_number_ = state.airport_number;
    if (current_number_ != 0) {
      if (state.Chosen()) return true;
      console::PrintCentered(c_, 21, k.not_found_message, white_on_black_);
      c_.WaitTicks(5);
    }
    c_.ErrorTone();
  }
}

}  // namespace skykit::runway
