# `skykit demo` (src/suite/demo.cpp), as a small library of its own: the content folder it copies from is
# this source tree's. Included from src/suite/CMakeLists.txt; skykit links skykit_demo.
skykit_library(skykit_demo ${CMAKE_CURRENT_LIST_DIR}/demo.cpp)
target_compile_definitions(skykit_demo PRIVATE SKYKIT_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
target_compile_definitions(skykit_demo PRIVATE SKYKIT_AIRPORT_PACK_BUILT="${PROJECT_BINARY_DIR}/airport-pack")
