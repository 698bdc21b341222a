# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's pictures built from their pixels, against the files and the style they copy.
if(TARGET partilo_window)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(images_tests QtMain.cpp ImagesTest.cpp)
  target_link_libraries(images_tests PRIVATE partilo_window Qt6::Test GTest::gtest)
  target_compile_definitions(images_tests PRIVATE
    PARTILO_ICONE="${PROJECT_SOURCE_DIR}/packaging/icone.png")
  gtest_discover_tests(images_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
