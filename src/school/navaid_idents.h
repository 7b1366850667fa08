#pragma once
// The idents an airport record gives the navaid drill: the airport's own (the first word of its notes,
// where the pack puts the identifier) and its VOR's, where the record names one by a 2- or 3-letter
// ident.
#include <string>
#include <vector>

#include "airportdb/airportdb.h"

namespace skykit::school {

struct NavaidIdent {
  std::string ident;  // upper case, 2 to 4 letters and digits
  bool vor = false;
};

std::vector<NavaidIdent> NavaidIdents(const airportdb::AirportRecord& record);

}  // namespace skykit::school
