# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under the X11 window managers openbox and xfwm4, and with no manager.
if(TARGET partilo AND UNIX AND NOT APPLE)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(XCB_TESTS IMPORTED_TARGET xcb)
  endif()
  if(XCB_TESTS_FOUND)
    add_executable(bureaux_tests BureauxTest.cpp)
    target_link_libraries(bureaux_tests PRIVATE GTest::gtest PkgConfig::XCB_TESTS)
    gtest_discover_tests(bureaux_tests EXTRA_ARGS $<TARGET_FILE:partilo> DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77)
  endif()
endif()
