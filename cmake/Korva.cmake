# Build helpers: one static (PIC) library per folder, one test executable per folder.
set(KORVA_WARNINGS -Wall -Wextra -Wpedantic)
if(KORVA_WERROR)
  list(APPEND KORVA_WARNINGS -Werror)
endif()
# Test code is compiled without optimisation: its time goes into parsing and instantiating the
# test macros, and what it exercises lives in the (optimised) folder libraries.
set(KORVA_TEST_OPTIONS -O0)

# Precompiled headers. Parsing the Qt headers is most of a file's compile time, so each target
# reuses one of three precompiled sets instead of parsing them again in every file: Qt Core for
# the folders without windows, Qt Widgets for the others, and Qt Widgets with GoogleTest for the
# tests. A set is only valid for targets compiled with the same flags and definitions, hence one
# per kind; a mismatch fails the build (-Winvalid-pch under -Werror) instead of silently parsing
# the headers again.
option(KORVA_PCH "Precompile the Qt and standard headers" ON)
set(KORVA_PCH_CORE
  <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QFile> <QDir> <QHash> <QList> <QByteArray>
  <QTextStream> <QPointer> <QLocale>
  <memory> <functional> <vector> <stdexcept> <optional> <algorithm> <array> <cmath> <span>)
set(KORVA_PCH_WIDGETS ${KORVA_PCH_CORE}
  <QApplication> <QAction> <QLabel> <QLineEdit> <QComboBox> <QHBoxLayout> <QVBoxLayout>
  <QGridLayout> <QCheckBox> <QRadioButton> <QGroupBox> <QTableView> <QPushButton> <QKeyEvent>
  <QPlainTextEdit> <QMenu> <QTabWidget> <QFrame> <QWidget>)

function(_korva_pch_host name)
  set(empty ${PROJECT_BINARY_DIR}/korva_pch_empty.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "")
  endif()
  add_library(${name} STATIC ${empty})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS})
  target_compile_definitions(${name} PRIVATE QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

if(KORVA_PCH)
  _korva_pch_host(korva_pch_core Qt6::Core)
  target_precompile_headers(korva_pch_core PRIVATE ${KORVA_PCH_CORE})
  _korva_pch_host(korva_pch_widgets Qt6::Widgets)
  target_precompile_headers(korva_pch_widgets PRIVATE ${KORVA_PCH_WIDGETS})
  if(KORVA_BUILD_TESTS)
    find_package(GTest REQUIRED)
    _korva_pch_host(korva_pch_tests Qt6::Widgets GTest::gmock)
    target_compile_options(korva_pch_tests PRIVATE ${KORVA_TEST_OPTIONS})
    target_precompile_headers(korva_pch_tests PRIVATE ${KORVA_PCH_WIDGETS} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endif()

# True when the target reaches Qt Widgets through what it links (folders may link each other both
# ways where a window opens another subsystem's window, hence the visited list).
function(_korva_reaches_widgets target out)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(libs ${current} LINK_LIBRARIES)
    foreach(lib IN LISTS libs)
      if(lib MATCHES "^Qt6::(Widgets|PrintSupport)$")
        set(${out} ON PARENT_SCOPE)
        return()
      elseif(TARGET ${lib} AND NOT lib MATCHES "::")
        list(APPEND pending ${lib})
      endif()
    endforeach()
  endwhile()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# korva_use_pch(target [TESTS]): the precompiled set that fits the target. Every target is
# position-independent (Qt asks it of whatever links it), so the sets differ in what they hold.
function(korva_use_pch target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  if(NOT KORVA_PCH)
    return()
  endif()
  _korva_reaches_widgets(${target} widgets)
  if(ARG_TESTS)
    target_precompile_headers(${target} REUSE_FROM korva_pch_tests)
  elseif(widgets)
    target_precompile_headers(${target} REUSE_FROM korva_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM korva_pch_core)
  endif()
endfunction()

# korva_add_library(name [SOURCES ...] [GLOB] DEPENDS ...)
# With GLOB, every .cpp/.h of the current folder (not sub-folders) is taken.
function(korva_add_library name)
  cmake_parse_arguments(ARG "GLOB" "" "SOURCES;DEPENDS" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(ARG_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(APPEND sources ${globbed})
  endif()
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS})
  target_compile_definitions(${name} PUBLIC QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  korva_use_pch(${name})
endfunction()

# korva_add_test(name [SOURCES ...] [GLOB] DEPENDS ...): a GoogleTest executable run by ctest.
function(korva_add_test name)
  cmake_parse_arguments(ARG "GLOB" "" "SOURCES;DEPENDS" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(ARG_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(APPEND sources ${globbed})
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${KORVA_WARNINGS} ${KORVA_TEST_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} korva_testsupport GTest::gmock)
  korva_use_pch(${name} TESTS)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=America/Sao_Paulo;LC_ALL=C.UTF-8")
endfunction()
