# Accessibility and scaling suites.
if(TARGET partilo_window)
  find_package(Qt6 REQUIRED COMPONENTS Test)

  add_executable(accessibilite_tests QtMain.cpp Fenetre.h AccessibiliteTest.cpp)
  target_link_libraries(accessibilite_tests PRIVATE partilo_window Qt6::Test GTest::gtest)
  gtest_discover_tests(accessibilite_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
