// This library's sources are listed in CMakeLists.txt.
