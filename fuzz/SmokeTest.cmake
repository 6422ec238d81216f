# SPDX-License-Identifier: GPL-3.0-or-later
# A few seconds of every fuzz target as part of the test run. scripts/fuzz
# configures and builds the clang fuzz configuration in build/fuzz itself.

if(NOT VENNIK_TSAN)
  add_test(NAME fuzz_smoke COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fuzz 5)
  set_tests_properties(fuzz_smoke PROPERTIES LABELS fuzz TIMEOUT 900)
endif()
