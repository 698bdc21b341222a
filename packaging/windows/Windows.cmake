# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows: the program's icon and version resource. The installer is built by
# scripts/windows.sh with NSIS from Partilo.nsi.
if(NOT WIN32 OR NOT TARGET partilo)
  return()
endif()
set(PARTILO_VERSION_RC "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
configure_file(${CMAKE_CURRENT_LIST_DIR}/partilo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/partilo.rc @ONLY)
target_sources(partilo PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/partilo.rc)
