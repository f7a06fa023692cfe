# Precompiled headers: the standard, Qt and GoogleTest headers that most
# sources include are parsed once per set instead of once per source, which
# is most of a clean build's compile time. Each set is compiled once, in a
# holder target, and the targets whose flags match it reuse it (gcc refuses a
# header compiled with other options, defines the header tests, -fpie versus
# -fpic or sanitizers; -Winvalid-pch with ZK_WERROR makes that an error, not
# a silent slow build).
#
# Off by default: with the sanitizers and debug information a set is 70 to
# 240 MB, and on the virtual machine measured, loading it in every source
# cost nearly what parsing saved (eight window sources: 88 s CPU with the
# widgets set against 93 s without; half the user time, three times the
# system time). Turn it on where that differs. Without them, a source that
# forgets an include a set happens to provide still fails. The fuzz preset
# turns it on: clang reads a set lazily, and the clang build takes a third
# of the CPU time with the sets (the waveform module's 53 sources: 155 s
# against 426 s).
#
# With ccache, the sources that use a set hit only with
#   CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
option(ZK_PCH "Precompile the headers most sources include" OFF)

set(ZK_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <functional> <limits>
               <map> <memory> <optional> <string> <string_view> <utility> <vector>)
set(ZK_PCH_QT_GUI ${ZK_PCH_STD} <QByteArray> <QCoreApplication> <QDir> <QElapsedTimer> <QEvent> <QFile>
                   <QFileInfo> <QObject> <QPointer> <QString> <QStringList> <QTimer>
                   <QGuiApplication> <QImage> <QKeyEvent> <QMouseEvent> <QPainter>)
set(ZK_PCH_QT_WIDGETS ${ZK_PCH_QT_GUI} <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout>
                      <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow>
                      <QPushButton> <QRadioButton> <QVBoxLayout> <QWidget>)
# The tests' set leaves QtTest out: its headers test the QT_TESTCASE_* names
# that differ from one test program to the next. QtTest defines those names
# on every target that links it (each test program's own build and source
# folders), and clang and gcc both refuse a set compiled with other
# definitions, so each test program compiles the set for itself (_OWN).
set(ZK_PCH_APP_TESTS ${ZK_PCH_QT_WIDGETS} <gtest/gtest.h>)
set(ZK_PCH_APP_TESTS_OWN TRUE)
set(ZK_PCH_LIBRARY_TESTS ${ZK_PCH_STD} <gtest/gtest.h>)

# What each set's holder links and how it is compiled: its flags are those of
# the targets that use it.
# Modules without widgets: Qt Core and Gui.
set(ZK_PCH_QT_GUI_LINKS Qt6::Core Qt6::Gui)
set(ZK_PCH_QT_WIDGETS_LINKS Qt6::Widgets)
# The shared libraries: hidden visibility, no Qt.
set(ZK_PCH_LIBRARY ${ZK_PCH_STD})
set(ZK_PCH_LIBRARY_PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# zk_use_pch(<target> <set> [OWN]): <target> reuses the set's holder
# zk_pch_<set>, made on first use, whose flags must match its own. OWN
# compiles the set for the target alone, where its flags match no holder's
# (a library's tests are -fpie, or -fpic when they link Qt); a set marked
# ZK_PCH_<set>_OWN is always compiled so. The fuzz build's copies of a
# library (zk_fuzzing_library) compile the target's set for their own
# sanitizer flags.
function(zk_use_pch target set)
  if(NOT ZK_PCH)
    return()
  endif()
  string(TOUPPER ZK_PCH_${set} var)
  set_target_properties(${target} PROPERTIES ZK_PCH_SET ${set})
  if(ARGV2 STREQUAL "OWN" OR ${var}_OWN)
    target_precompile_headers(${target} PRIVATE ${${var}})
    return()
  endif()
  if(NOT TARGET zk_pch_${set})
    # CMake compiles a target's headers only beside a source of it.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zk_pch_holder.cpp CONTENT "// The precompiled headers' holder.\n")
    add_library(zk_pch_${set} OBJECT ${CMAKE_BINARY_DIR}/zk_pch_holder.cpp)
    target_link_libraries(zk_pch_${set} PRIVATE ${${var}_LINKS})
    set_target_properties(zk_pch_${set} PROPERTIES AUTOMOC OFF ${${var}_PROPERTIES})
    target_precompile_headers(zk_pch_${set} PRIVATE ${${var}})
  endif()
  target_precompile_headers(${target} REUSE_FROM zk_pch_${set})
endfunction()
