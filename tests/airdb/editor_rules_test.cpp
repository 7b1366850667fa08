// The record editor's rules without a screen: what each way out of a field does to the form, and what
// each key does while browsing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airdb/browse.h"
#include "airdb/edit_form.h"
#include "airdb/fields.h"
#include "console/key_codes.h"

namespace skykit::airdb {
namespace {

namespace ascii = console::ascii;
namespace scan = console::scan;
using console::ExitKey;

// Name, state, altitude, heading: the airport record's first four fields.
std::span<const FieldSpec> FirstFour() { return AirportFields().subspan(0, 4); }

TEST(EditForm, EachWayOutOfAFieldTakesChecksMovesOrLeaves) {
  const struct {
    const char* reason;
    std::vector<std::string> stored;
    int start;  // the field reached with Down from the first
    int exit;
    const char* typed;
    EditStep step;
    int current;
    const char* text;  // of the field left, as the form keeps it
  } rows[] = {
      {"Enter takes a name and moves on", {}, 0, ascii::kEnter, "home field", EditStep::kMoved, 1, "HOME FIELD"},
      {"Down does the same", {}, 0, ExitKey(scan::kDown), "home field", EditStep::kMoved, 1, "HOME FIELD"},
      {"Up moves back, wrapping", {}, 0, ExitKey(scan::kUp), "home field", EditStep::kMoved, 3, "HOME FIELD"},
      {"Shift+Tab moves back", {"HOME FIELD", "IL", "700"}, 2, ExitKey(scan::kTab), "700", EditStep::kMoved, 1, "700"},
      {"a refused value keeps the field", {}, 1, ascii::kEnter, "ZZ", EditStep::kRefused, 1, "ZZ"},
      {"a needed value is not skipped", {}, 0, ascii::kEnter, "", EditStep::kRefused, 0, ""},
      {"a blank heading may be left", {}, 3, ExitKey(scan::kUp), "", EditStep::kMoved, 2, ""},
      {"Esc leaves at once, whatever was typed", {}, 1, ascii::kEsc, "ZZ", EditStep::kLeave, 1, ""},
      {"F1 keeps what was typed for afterwards", {}, 1, ExitKey(scan::F(1)), "Z", EditStep::kHelp, 1, "Z"},
      {"another key stays", {}, 0, ExitKey(scan::kPgDn), "x", EditStep::kStay, 0, ""},
      {"F10 with a needed field blank", {}, 0, ExitKey(scan::F(10)), "home field", EditStep::kRefused, 1, "HOME FIELD"},
      {"F10 with every value taken",
       {"HOME FIELD", "IL", "700", ""},
       3,
       ExitKey(scan::F(10)),
       "90",
       EditStep::kSave,
       3,
       "90"},
      {"Enter on the last field saves", {"HOME FIELD", "IL", "700", ""}, 3, ascii::kEnter, "", EditStep::kSave, 3, ""},
      {"a stored value passes as it stands",
       {"HOME FIELD", "IL", "70000", ""},
       2,
       ascii::kEnter,
       "70000",
       EditStep::kMoved,
       3,
       "70000"},
      {"but not once it is changed",
       {"HOME FIELD", "IL", "70000", ""},
       2,
       ascii::kEnter,
       "70001",
       EditStep::kRefused,
       2,
       "70001"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    EditForm form(FirstFour(), r.stored);
    static const char* const kValid[] = {"HOME FIELD", "IL", "700", "90"};
    for (int i = 0; i < r.start; ++i) {
      ASSERT_EQ(form.Apply(ExitKey(scan::kDown), r.stored.empty() ? kValid[i] : form.text(i)), EditStep::kMoved);
    }
    const int field = form.current();
    EXPECT_EQ(form.Apply(r.exit, r.typed), r.step);
    EXPECT_EQ(form.current(), r.current);
    EXPECT_EQ(form.text(field), r.text);
    if (r.step == EditStep::kRefused) {
      EXPECT_FALSE(form.refusal().empty());
    }
  }
}

TEST(EditForm, AValueTakenBringsWhatFollowsFromIt) {
  // The airport form's position: what is typed in one form fills the other.
  EditForm form(FirstFour(), {}, [](std::vector<std::string>& texts, int taken) -> std::optional<std::string> {
    if (taken == 2) texts[3] = "90";
    if (taken == 3 && texts[3] == "180") return std::string("not that way");
    return std::nullopt;
  });
  form.Apply(ascii::kEnter, "home");
  form.Apply(ascii::kEnter, "IL");
  EXPECT_EQ(form.Apply(ascii::kEnter, "700"), EditStep::kMoved);
  EXPECT_EQ(form.text(3), "90");
  EXPECT_EQ(form.Apply(ascii::kEnter, "180"), EditStep::kRefused);
  EXPECT_EQ(form.refusal(), "not that way");
}

TEST(Browse, EachKeyIsOneCommand) {
  using enum BrowseCommand;
  auto key = [](int ascii, int scan) { return console::KeyOrClick{.ascii = ascii, .scan = scan}; };
  const struct {
    const char* reason;
    console::KeyOrClick input;
    BrowseCommand command;
  } rows[] = {
      {"Down", key(0, scan::kDown), kNext},
      {"Up", key(0, scan::kUp), kPrevious},
      {"PgDn", key(0, scan::kPgDn), kNextPage},
      {"PgUp", key(0, scan::kPgUp), kPreviousPage},
      {"Home", key(0, scan::kHome), kFirst},
      {"End", key(0, scan::kEnd), kLast},
      {"Del", key(0, scan::kDel), kDelete},
      {"F1", key(0, scan::F(1)), kHelp},
      {"c", key('c', 0x2E), kChange},
      {"Enter", key(ascii::kEnter, 0x1C), kChange},
      {"D", key('D', 0x20), kDelete},
      {"Esc", key(ascii::kEsc, 0x01), kLeave},
      {"the left button", {.left_presses = 1}, kNext},
      {"the right button", {.right_presses = 1}, kPrevious},
      {"a key of nothing", key('x', 0x2D), kNone},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    EXPECT_EQ(BrowseCommandFor(r.input), r.command);
  }
}

TEST(Browse, TheCursorStepsOverFreeNumbersAndStopsAtEitherEnd) {
  using enum BrowseCommand;
  const std::vector<int> numbers = {3, 4, 5, 9, 12, 20, 21, 22, 23, 24, 25, 30, 9499};
  const struct {
    const char* reason;
    int start;
    std::vector<BrowseCommand> moves;
    int shown;
  } rows[] = {
      {"the number asked for", 9, {}, 9},
      {"a free number starts on the next in use", 10, {}, 12},
      {"past the last starts on the last", 9998, {}, 9499},
      {"next steps over free numbers", 5, {kNext}, 9},
      {"back from the first stays", 3, {kPrevious}, 3},
      {"ten on", 3, {kNextPage}, 25},
      {"ten on near the end stops on the last", 20, {kNextPage}, 9499},
      {"ten back near the start stops on the first", 12, {kPreviousPage}, 3},
      {"the last and the first", 9, {kLast, kFirst, kNext}, 4},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    BrowseCursor cursor(numbers, r.start);
    for (BrowseCommand c : r.moves) EXPECT_TRUE(cursor.Move(c));
    EXPECT_EQ(cursor.number(), r.shown);
  }
  BrowseCursor none({}, 3);
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(none.Move(kNext));
}

}  // namespace
}  // namespace skykit::airdb
