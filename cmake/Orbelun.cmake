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
    gtest_discover_tests(${_target} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
