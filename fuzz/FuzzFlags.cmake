# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz configuration: every library the fuzz targets link is built with
# libFuzzer's coverage hooks, AddressSanitizer and UndefinedBehaviorSanitizer,
# so a finding anywhere in the decoders stops the run with a report.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VENNIK_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++-14)")
endif()
if(VENNIK_SANITIZE OR VENNIK_TSAN)
  message(FATAL_ERROR "VENNIK_FUZZ brings its own sanitizers; leave VENNIK_SANITIZE and VENNIK_TSAN off")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -g -O1)
add_link_options(-fsanitize=address,undefined)
