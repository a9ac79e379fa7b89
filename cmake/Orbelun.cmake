# Helpers shared by every layer: each library globs its own folder, so adding
# a source file needs no CMake edit.

# orbelun_library(name dir [QT_CLASSES]): a static library of src/<dir>/**.
# QT_CLASSES turns on moc for folders that declare Q_OBJECT classes; the other
# libraries skip moc's scan. src/<dir>/tools/ is left out: it holds programs
# built apart from the layer (see orbelun_tools).
function(orbelun_library name dir)
  cmake_parse_arguments(ARG "QT_CLASSES" "" "" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
  list(FILTER _srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${dir}/tools/")
  if(NOT _srcs)
    set(_empty ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${_empty} "")
    set(_srcs ${_empty})
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(ARG_QT_CLASSES)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# orbelun_tools(name dir): the shared code of src/<dir>/tools/*.cpp as library
# <name>, for the tool programs (*.cxx there) and the benchmarks.
function(orbelun_tools name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${dir}/tools/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/tools/*.h)
  add_library(${name} STATIC ${_srcs})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# ctest runs each test program whole, in one process (its tests start from
# fresh data by themselves, see tests/shell/support/seeded_suite.h); only the
# failures are printed. The screenshot tools (tests named "Screenshots") are
# left out of that run: each program that has one gets the entry
# <program>.Screenshots of its own with the label "screenshots", which the
# default run leaves out (ctest -L screenshots runs them; they skip unless
# ORBELUN_SCREENSHOT_DIR names a folder). A program of screenshot tools and
# disabled tests alone has no default entry. The sources are read when CMake
# configures.
function(orbelun_register_tests target source)
  file(STRINGS ${source} _all REGEX "^TEST(_F|_P)?\\(")
  set(_plain ${_all})
  list(FILTER _plain EXCLUDE REGEX ", *(Screenshots|DISABLED_[A-Za-z0-9_]*) *\\)")
  set(_shots ${_all})
  list(FILTER _shots INCLUDE REGEX ", *Screenshots *\\)")
  set(_env ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(_plain)
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1 --gtest_filter=-*.Screenshots)
    set_tests_properties(${target} PROPERTIES ${_env})
  endif()
  if(_shots)
    add_test(NAME ${target}.Screenshots COMMAND ${target} --gtest_filter=*.Screenshots)
    set_tests_properties(${target}.Screenshots PROPERTIES ${_env} LABELS screenshots)
  endif()
endfunction()

# One test program per tests/<dir>/*_test.cpp, linked to the given libraries.
# The folder's support files (tests/<dir>/support/*.cpp) are compiled once,
# into the library test_support_<dir> that every program of the folder links.
function(orbelun_tests dir)
  # A folder below a layer's tests (ui/richtext) names its targets with "_".
  string(REPLACE "/" "_" _prefix ${dir})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  file(GLOB _support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/support/*.cpp)
  set(_libs ${ARGN})
  if(_support)
    set(_lib test_support_${_prefix})
    add_library(${_lib} STATIC ${_support})
    target_link_libraries(${_lib} PUBLIC ${ARGN})
    target_include_directories(${_lib} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(${_lib} PRIVATE
      ORBELUN_SEED_DIR="${ORBELUN_SEED_DIR}" ORBELUN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set(_libs ${_lib})
  endif()
  foreach(_t ${_tests})
    get_filename_component(_n ${_t} NAME_WE)
    set(_target ${_prefix}_${_n})
    add_executable(${_target} ${_t})
    target_link_libraries(${_target} PRIVATE ${_libs})
    target_include_directories(${_target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(${_target} PRIVATE
      ORBELUN_SEED_DIR="${ORBELUN_SEED_DIR}" ORBELUN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(${_target} seed_databases)
    orbelun_register_tests(${_target} ${_t})
  endforeach()
endfunction()
