# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows builds (run under Wine by scripts/windows.sh).
if(NOT WIN32 OR NOT TARGET partilo_window)
  return()
endif()

# A static Qt links only its default platform plugin (windows): the suites on offscreen ask for
# theirs.
foreach(suite fenetre_tests accessibilite_tests echelle_tests sessions_tests images_tests)
  if(TARGET ${suite})
    qt_import_plugins(${suite} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  endif()
endforeach()

# The real window under the system commands, on the windows platform.
add_executable(fenetre_windows_tests FenetreWindowsTest.cpp)
target_link_libraries(fenetre_windows_tests PRIVATE partilo_window Qt6::Test GTest::gtest)
gtest_discover_tests(fenetre_windows_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
