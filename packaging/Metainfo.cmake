# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the AppStream metainfo to OUTPUT, with VERSION as its release, dated
# like the changelogs (the build's day, or SOURCE_DATE_EPOCH's). With
# SCREENSHOT_URL it names that picture as the screenshot; AppStream takes
# screenshots from the web only. Included by CMakeLists.txt, and run alone by
# the package test to check the form with a screenshot:
#   cmake -DOUTPUT=FILE -DVERSION=V -DSCREENSHOT_URL=URL -P Metainfo.cmake

set(VENNIK_METAINFO_SCREENSHOTS "")
if(SCREENSHOT_URL)
  string(CONCAT VENNIK_METAINFO_SCREENSHOTS
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>The main window on a card, with a month's report selected</caption>\n"
    "      <image>${SCREENSHOT_URL}</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
string(TIMESTAMP RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/io.github.vennik.vennik.metainfo.xml.in ${OUTPUT} @ONLY)
