# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Random pupil sessions through real events, with the invariants checked after every action.
# A long campaign: PARTILO_SESSIONS_ACTIONS=1000000 build/tests/sessions_tests
if(TARGET partilo_window)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(sessions_tests QtMain.cpp SessionsTest.cpp)
  target_link_libraries(sessions_tests PRIVATE partilo_window Qt6::Test GTest::gtest)
  gtest_discover_tests(sessions_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
