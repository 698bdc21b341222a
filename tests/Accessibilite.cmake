# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Accessibility and scaling suites.
if(TARGET partilo_window)
  find_package(Qt6 REQUIRED COMPONENTS Test)

  add_executable(accessibilite_tests QtMain.cpp Fenetre.h AccessibiliteTest.cpp)
  target_link_libraries(accessibilite_tests PRIVATE partilo_window Qt6::Test GTest::gtest)
  gtest_discover_tests(accessibilite_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

# The same names and verdicts as a screen reader gets them over AT-SPI, from the real program.
# AT-SPI is the free desktops' bus; Windows has UI Automation instead.
if(TARGET partilo AND NOT WIN32)
  add_test(NAME LecteurDEcran.AtSpi
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/LecteurDEcran.sh $<TARGET_FILE:partilo>)
  set_tests_properties(LecteurDEcran.AtSpi PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()

# The same checks of the window's drawing at scale 1 and at scale 2 (high-DPI screens).
if(TARGET partilo_window)
  add_executable(echelle_tests QtMain.cpp Fenetre.h EchelleTest.cpp)
  target_link_libraries(echelle_tests PRIVATE partilo_window Qt6::Test GTest::gtest)
  foreach(echelle 1 2)
    gtest_discover_tests(echelle_tests TEST_PREFIX "Echelle${echelle}." DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_SCALE_FACTOR=${echelle}")
  endforeach()
endif()

# A blind pupil's exercises under Orca, in French, checked on the speech it sends out.
if(TARGET partilo AND NOT WIN32)
  add_test(NAME LecteurDEcran.Orca
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/LecteurOrca.sh $<TARGET_FILE:partilo>)
  set_tests_properties(LecteurDEcran.Orca PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()

# The announcements and the boxes' words as a platform bridge gets them: UI Automation on
# Windows (from Qt 6.8, the first to send announcements there), AT-SPI on a virtual screen
# elsewhere.
if(TARGET partilo_window)
  if(WIN32 AND Qt6_VERSION VERSION_LESS 6.8)
    message(STATUS "annonces_tests not built: Qt ${Qt6_VERSION} has no UI Automation announcements")
  else()
    add_executable(annonces_tests Fenetre.h AnnoncesTest.cpp)
    target_link_libraries(annonces_tests PRIVATE partilo_window Qt6::Test GTest::gtest)
    if(WIN32)
      gtest_discover_tests(annonces_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
    else()
      add_test(NAME Annonces.AtSpi
               COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/LecteurDEcran.sh --suite
                       $<TARGET_FILE:annonces_tests>)
      set_tests_properties(Annonces.AtSpi PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
    endif()
  endif()
endif()

# The Orca check's capture against a garbled one: a garbled capture must fail.
if(NOT WIN32)
  add_test(NAME LecteurDEcran.Capture COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/Paroles.py)
  set_tests_properties(LecteurDEcran.Capture PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
endif()
