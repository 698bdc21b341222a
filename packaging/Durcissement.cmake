# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags (dpkg-buildflags with hardening=+all), so that the program packaged
# from build/ is built as Debian builds its own. Not under the sanitizers, which bring their own
# checks of the same calls.
option(PARTILO_DURCISSEMENT "Build with Debian's hardening flags" ON)
if(PARTILO_DURCISSEMENT AND NOT PARTILO_SANITIZE AND UNIX AND NOT APPLE
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # _FORTIFY_SOURCE needs the optimiser; some compilers define their own level first.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
