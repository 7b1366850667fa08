#pragma once
// SKUTIL's own colours. Its menu bar, dialogs, fields and refusals are the program frame's
// (console::frame); the backdrop and the status row's messages take the pilot's pair from PARM.OVL.
#include "console/colour.h"

namespace skykit::util::looks {

using enum console::Colour;
using console::MakeAttr;

inline constexpr int kErrorText = MakeAttr(kYellow, kRed);
inline constexpr int kHint = MakeAttr(kBlack, kLightGrey);
inline constexpr int kViewer = MakeAttr(kBlack, kCyan);
inline constexpr int kWorking = MakeAttr(kYellow, kBlue);

}  // namespace skykit::util::looks
