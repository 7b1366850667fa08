// SKSETUP's frame: start-up, intro, disclaimer, the installation menu, the instructions with their
// printout, and the two ways out.
#include "setup/sksetup.h"

#include <array>

#include "console/files.h"
#include "console/menubar.h"
#include "console/settings.h"
#include "console/textview.h"
#include "pc/keys.h"
#include "setup/installer.h"
#include "setup/screen_help.h"
#include "setup/setup_rules.h"

namespace skykit::setup {

using console::Console;
using console::MakeAttr;
using enum console::Colour;

namespace {

// The installation instructions are a few pages; a help file of megabytes is not sent to the printer.
constexpr std::size_t kHelpFileLimit = 1u << 20;

// The product name in block letters, 6 cells wide with one blank between letters: eight rows of 41
// cells in all, '#' a full block (219).
using Glyph = std::array<const char*, 8>;
constexpr Glyph kLetterS = {" #####", "##    ", "##    ", " #### ", "    ##", "    ##", "    ##", "##### "};
constexpr Glyph kLetterK = {"##  ##", "## ## ", "####  ", "###   ", "####  ", "## ## ", "##  ##", "##  ##"};
constexpr Glyph kLetterY = {"##  ##", "##  ##", " #### ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  "};
constexpr Glyph kLetterI = {"######", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "######"};
constexpr Glyph kLetterT = {"######", "######", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  "};
constexpr std::array<const Glyph*, 6> kLogoLetters = {&kLetterS, &kLetterK, &kLetterY, &kLetterK, &kLetterI, &kLetterT};

std::string LogoRow(std::size_t row) {
  std::string line;
  for (const Glyph* g : kLogoLetters) {
    if (!line.empty()) line += ' ';
    line += (*g)[row];
  }
  for (char& ch : line) ch = ch == '#' ? static_cast<char>(219) : ' ';
  return line;
}

constexpr std::array<const char*, 5> kFirstCascade = {"Flight Planner", "MODE Management", "NOTAMS Editor",
                                                      "Ground School", "Pilot's Calculator"};
constexpr std::array<const char*, 5> kSecondCascade = {"Airport Data Base", "Airport Graphics", "Aircraft Records",
                                                       "Flight Launch", "Wind Corrections"};

constexpr std::array<const char*, 8> kDisclaimer = {
    "Bittern, the author and, their assigns or bonified  ", "representatives are NOT responsible for any damage  ",
    "to your computer equipment, software or  any other  ", "consequences resulting  from the use  or misuse of  ",
    "this software. The USER  assumes full responsibil-  ", "ity for the use of SKYKIT  PC-Flying enhancements.  ",
    "By electing to <C>ontinue  Installation, you agree  ", "to the terms and conditions of this DISCLAIMER.     ",
};
// The publisher's lines: a small flight-software house of this edition's own invention.
constexpr std::array<const char*, 3> kPublisher = {
    "Bittern Flight Software Works",
    "Post Office Box 1417, Reedmarsh Landing",
    "Fenwater County, Lakeland 00417",
};

}  // namespace

Installer::Installer(Console& console, std::string args) : c_(console), args_(std::move(args)) {}

void Installer::Main() {
  try {
    StartUp();
    if (!Disclaimer()) {
      AbortPath();
      return;
    }
    InstallationMenu();
  } catch (const AbortRequest&) {
    AbortPath();
  } catch (const EndRequest&) {}
}

void Installer::StartUp() {
  skip_space_check_ = SkipSpaceCheck(args_);
  text_ = MakeAttr(kBlue, kWhite);
  emphasis_ = MakeAttr(kRed, kWhite);
  key_line_ = MakeAttr(kBlack, kWhite);
  title_ = MakeAttr(kWhite, kBlue);
  warning_ = MakeAttr(kLightRed, kBlack);
  dark_ = MakeAttr(kBlue, kBlack);
  start_drive_ = std::string{c_.GetCurrentDrive(), ':'};
  start_dir_ = "\\" + c_.GetCurrentDir();
  started_in_tree_ = c_.FileExists(StartHome() + "PARM.OVL");
  mouse_ = c_.MouseReset() != 0;
  c_.Color(kWhite, kBlack);
  c_.Cls();
  Intro();
  if (!opening_skipped_) c_.Play(kInstallerTune);
}

bool Installer::OpeningSkipped() {
  if (opening_skipped_) return true;
  // The buffer is looked at, not polled: a key typed ahead for the questions after stays for them.
  auto& keyboard = c_.machine().keyboard;
  const auto key = keyboard.Peek();
  const std::uint8_t ch = key ? pc::keys::Char(*key) : 0;
  if (ch == console::ascii::kEsc || ch == console::ascii::kEnter) {
    keyboard.Pop();
    opening_skipped_ = true;
  }
  return opening_skipped_;
}

void Installer::OpeningPause(int ticks) {
  // Tick by tick, so that a key typed meanwhile is seen at once; as long in all as WaitTicks(ticks).
  for (int i = 0; i < ticks && !OpeningSkipped(); ++i) c_.WaitTicks(1);
}

void Installer::DrawLogo(int row, int col, int attr) {
  for (std::size_t i = 0; i < 8; ++i) c_.PrintAt(LogoRow(i), row + static_cast<int>(i), col, attr);
}

void Installer::Intro() {
  c_.SetBlink(false);
  DrawLogo(2, 18, MakeAttr(kWhite, kBlack));
  c_.PaintRect(2, 18, 9, 58, MakeAttr(kWhite, kBlue));
  // Five one-row windows down to the left, each in the next colours of the adapter's order.
  auto cascade = [this](const std::array<const char*, 5>& names, int left, int bg) {
    for (int i = 0; i < 5; ++i) {
      const int row = 12 + 2 * i;
      Open({.top = row,
            .left = left - 2 * i,
            .bottom = row,
            .right = left + 20 - 2 * i,
            .fg = kBlue + i,
            .bg = bg + i,
            .explode = 0,
            .shadow = console::kNoShadow,
            .title = names[static_cast<std::size_t>(i)]});
    }
  };
  cascade(kFirstCascade, 17, kLightCyan);
  OpeningPause(17);
  cascade(kSecondCascade, 47, kLightGreen);
  c_.PaintRect(2, 18, 9, 58, MakeAttr(kWhite, kBlue));
  OpeningPause(17);
  store_.SaveScreen(c_);
  auto tick_off = [this](int first_col, int first_bg) {
    for (int i = 0; i < 5 && !OpeningSkipped(); ++i) {
      const int attr = MakeAttr(kBlack, first_bg + i);
      c_.PrintAt(std::string(1, static_cast<char>(251)), 12 + 2 * i, first_col - 2 * i, attr);
      c_.PaintRect(2, 18, 9, 58, attr);
      c_.Sound(40, 1);
      OpeningPause(10);
    }
  };
  tick_off(36, kLightCyan);
  tick_off(66, kLightGreen);
  store_.RestoreScreen(c_);
}

void Installer::Backdrop() {
  std::string row(80, static_cast<char>(206));
  const int attr = MakeAttr(kBlue, kWhite);
  for (int r = 1; r <= 25; ++r) c_.PrintAt(row, r, 1, attr);
}

bool Installer::Disclaimer() {
  const console::HelpScope help(c_, help::kOpening);
  Backdrop();
  Open({.top = 4,
        .left = 8,
        .bottom = 20,
        .right = 72,
        .fg = kWhite,
        .bg = kLightRed,
        .explode = 600,
        .title = " Disclaimer "});
  const int body = MakeAttr(kWhite, kLightRed);
  for (std::size_t i = 0; i < kDisclaimer.size(); ++i) Centre(6 + static_cast<int>(i), kDisclaimer[i], body);
  Centre(15, "  This is NOT a product of Microsoft or SubLOGIC.   ", MakeAttr(kLightRed, kWhite));
  for (std::size_t i = 0; i < kPublisher.size(); ++i) Centre(17 + static_cast<int>(i), kPublisher[i], body);
  Centre(24, "   <C>ontinue Installation        <A>bort to DOS   ", MakeAttr(kBlue, kWhite));
  return c_.WaitKeyIn("CA") == "C";
}

void Installer::DrawMenuScreen() {
  c_.Color(kLightGrey, kBlack);
  c_.Cls();
  c_.SetBlink(false);
  Backdrop();
  Open({.top = 8, .left = 16, .bottom = 15, .right = 62, .explode = 0});
  DrawLogo(8, 18, MakeAttr(kWhite, kBlue));
  c_.PaintRect(8, 18, 15, 58, MakeAttr(kWhite, kBlue));
  Open({.top = 21, .left = 6, .bottom = 22, .right = 74, .explode = 0});
  Centre(22, " Use arrow keys or mouse to select. ENTER to choose. ESC to go back.", MakeAttr(kBlue, kWhite));
  c_.PrintAt(std::string(80, ' '), 1, 1, MakeAttr(kLightCyan, kBlue));
}

void Installer::InstallationMenu() {
  const console::HelpScope help(c_, help::kMenu);
  const console::MenuTable menu = {
      {""},
      {"Install", "INSTALL SKYKIT", "RUN SK-PREP"},
      {"Help"},
      {"Quit"},
  };
  for (;;) {
    DrawMenuScreen();
    const auto [title, item] = console::ChooseFromMenuBar(c_,
                                                          {.use_mouse = mouse_,
                                                           .item_slots = 2,
                                                           .prefix = " SKYKIT INSTALLATION MENU -  ",
                                                           .bar_attr = MakeAttr(kBlue, kLightCyan),
                                                           .bar_highlight_attr = MakeAttr(kLightCyan, kBlue),
                                                           .bar_hot_attr = MakeAttr(kWhite, kBlue),
                                                           .item_attr = MakeAttr(kBlue, kWhite),
                                                           .item_highlight_attr = MakeAttr(kWhite, kBlue),
                                                           .item_hot_attr = MakeAttr(kLightCyan, kBlue),
                                                           .frame_attr = MakeAttr(kBlue, kWhite),
                                                           .frame_style = console::kDoubleFrame},
                                                          3, menu);
    if (title == 1 && item == 1) {
      InstallSkykit();
    } else if (title == 1 && item == 2) {
      SkPrep();
    } else if (title == 2) {
      Help();
    } else if (title == 3) {
      break;
    }
  }
  c_.Color(kLightGrey, kBlack);
  c_.Cls();
  RestoreStart();
  console::PrintCenteredLine(c_, 12, "User Aborted");
  BackToSuiteMenu();
}

void Installer::Help() {
  Backdrop();
  c_.SetDrive(start_drive_);
  Centre(10, " Reading INSTRUCTIONS ", text_);
  console::LineStore lines(32000);  // 32,001 two-byte units
  console::LoadResult loaded;
  try {
    loaded = console::LoadTextFile(c_, "INSTALL.HLP", 70, true, lines);
  } catch (const console::RunTimeError&) {
    loaded.failed = true;
  }
  if (loaded.failed) {
    MissingHelpNotice();
    return;
  }
  Centre(2, " Installation Information ", text_);
  Centre(22, " Use arrow keys, PgUp, PgDn to scroll and ESCape to EXIT ", text_);
  const int attr = MakeAttr(kBlue, kWhite);
  console::ViewText(c_, lines, 70, loaded.line_count, 5, 5, 18, 75, console::kDoubleFrame, attr, attr, -1, "");
  lines.Resize(0);

  Backdrop();
  Open({.top = 9, .explode = 0});
  Centre(10, "Would you like to PRINT this information?", text_);
  Centre(11, "This procedure only supports LPT1:", text_);
  Centre(14, "<Y>es          <N>o", key_line_);
  if (c_.WaitKeyIn("YN") == "Y") PrintInstructions();
}

void Installer::MissingHelpNotice() {
  Backdrop();
  c_.Sound(50, 2);
  Open({.left = 15, .bottom = 13, .right = 65, .explode = 0});
  Centre(12, "We can not find INSTALL.HLP on this disk.", emphasis_);
  c_.WaitSeconds(2);
}

void Installer::PrintInstructions() {
  if (c_.PrinterReady(1)) {
    // The disk may have been changed while the text was on the screen: say so rather than end the
    // installer with a DOS error.
    if (!c_.FileExists("INSTALL.HLP")) {
      MissingHelpNotice();
      return;
    }
    console::TextInputFile in(c_, "INSTALL.HLP", kHelpFileLimit);
    bool sent = true;
    while (sent && !in.Eof()) sent = c_.PrinterSend(1, in.LineInput() + "\r\n");
    sent = sent && c_.PrinterSend(1, "\x0c\r\n");
    // A printer that stopped taking the text, or never finished it, was not ready after all.
    if (c_.PrinterClose(1) && sent) return;
  }
  c_.Sound(50, 2);
  Open({.left = 15, .bottom = 13, .right = 65, .fg = kLightRed, .explode = 0, .title_color = kRed});
  Centre(12, "Your printer isn't ready.", emphasis_);
  c_.WaitSeconds(1);
}

std::string Installer::StartHome() const {
  std::string home = start_drive_ + start_dir_;
  if (home.back() != '\\') home += '\\';
  return home;
}

void Installer::RestoreStart() {
  c_.SetDrive(start_drive_);
  c_.ChangeDir(start_dir_);
}

void Installer::AbortPath() {
  c_.Color(kLightGrey, kBlack);
  c_.Cls();
  console::PrintCenteredLine(c_, 12, "User Aborted");
  RestoreStart();
  BackToSuiteMenu();
}

// Started by SKMENU's Setup & Utilities, the installer runs in an installed \SKY: leaving it goes back
// to the main menu once the pilot has read the message (from the distribution disk it ends to DOS).
// The start drive and directory are current again at this point.
void Installer::BackToSuiteMenu() {
  const console::SuiteSettings home{.home_dir = StartHome()};
  if (!c_.FileExists(home.home_dir + "PARM.OVL") || !c_.FileExists(home.home_dir + "SKMENU.EXE")) {
    // SK-PREP removed the very tree the installer was started from: there is no main menu to go back
    // to, but the pilot still reads the message before the suite ends.
    if (started_in_tree_) {
      console::PrintCenteredLine(c_, 14, "Press any key to return to DOS");
      console::WaitAnyKey(c_);
    }
    return;
  }
  console::PrintCenteredLine(c_, 14, "Press any key to return to the SKYKIT main menu");
  console::WaitAnyKey(c_);
  console::StartProgram(c_, home, "SKMENU.EXE");
}

// ---- Shared helpers

void Installer::Open(const Box& box) {
  console::OpenWindow(c_, {.top = box.top,
                           .left = box.left,
                           .bottom = box.bottom,
                           .right = box.right,
                           .style = console::kDoubleFrame,
                           .fg = box.fg,
                           .bg = box.bg,
                           .explode = box.explode,
                           .shadow = box.shadow,
                           .title_color = box.title_color,
                           .title = box.title});
}

void Installer::Centre(int row, std::string_view text, int attr) { console::PrintCentered(c_, row, text, attr); }

void Installer::CentreLines(int first_row, std::initializer_list<std::string_view> lines, int attr) {
  int row = first_row;
  for (std::string_view line : lines) Centre(row++, line, attr);
}

void Installer::ClearAndCentre(int row, std::string_view text, int attr) {
  Centre(row, std::string(50, ' '), attr);
  Centre(row, text, attr);
}

pc::CommandResult Installer::RunCommand(const std::string& line) {
  c_.machine().NoteActivity();
  pc::CommandProcessor* processor = c_.machine().command_processor();
  if (processor == nullptr) {
    if (!own_processor_) own_processor_ = std::make_unique<pc::CommandProcessor>(c_.machine().drives);
    processor = own_processor_.get();
  }
  return processor->Run(line);
}

std::unique_ptr<console::Program> MakeSetup(console::Console& console, const std::string& args) {
  return std::make_unique<Installer>(console, args);
}

}  // namespace skykit::setup
