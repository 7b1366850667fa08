#pragma once
// Text from files and users on its way to the host's terminal or to a host command: nothing in it may
// act as a control (an ESC sequence retitling the terminal, a carriage return hiding what came before).
#include <string>
#include <string_view>

namespace skykit::pc::text {

// `bytes` with every control byte (0-31, 127), every C1 control and every byte that is not part of
// well-formed UTF-8 written as \xNN (lower-case hex); printable ASCII and well-formed UTF-8 stay as
// they are. The result never holds a byte below 32 or 127.
std::string Visible(std::string_view bytes);

}  // namespace skykit::pc::text
