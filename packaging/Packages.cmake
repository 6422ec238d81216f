# SPDX-License-Identifier: GPL-3.0-or-later
# The two Debian packages, one per install component. The version is the
# project's; the libraries the programs link decide the rest of Depends
# (dpkg-shlibdeps).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vennik)
set(CPACK_PACKAGE_VENDOR "The Vennik developers")
set(CPACK_PACKAGE_CONTACT ${VENNIK_MAINTAINER})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL viewer cardsim)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian ships stripped programs; the file modes must not follow the umask.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_VIEWER_PACKAGE_NAME vennik)
# Like Debian's own smart-card tools: the daemon may run on another host.
# Qt's own texts (file dialog, Yes/No, context menus) in German and French
# come from Qt's translations; without them they stay English.
set(CPACK_DEBIAN_VIEWER_PACKAGE_RECOMMENDS "pcscd, qt6-translations-l10n")
set(CPACK_DEBIAN_VIEWER_DESCRIPTION [[viewer for QOR fiscal security cards
Vennik shows the data of a fiscal security card with the QOR application
in any PC/SC smart-card reader: the card information, the tax payer, the
security data and the booked months, as a tree of elements beside a text
panel. Selecting a booked month asks the card for that month's report and
shows the turnover per VAT rate and the agency, delivery note and training
totals. The card's certificate can be shown or saved as DER bytes or as
Base64 text, and a card monitor logs every command and answer. The
interface is German, French or English.

The package also holds vennik-dump, which reads the card the same way and
prints its data as text or JSON, for scripts and audits.]])

set(CPACK_DEBIAN_CARDSIM_PACKAGE_NAME vennik-card-sim)
# The card plugs into pcscd through vpcd's virtual reader, or it is nowhere.
set(CPACK_DEBIAN_CARDSIM_PACKAGE_DEPENDS "pcscd, vsmartcard-vpcd")
set(CPACK_DEBIAN_CARDSIM_DESCRIPTION [[virtual QOR fiscal security card for pcscd
vennik-card-sim puts a virtual card with the QOR application into the vpcd
virtual reader of pcscd and answers its commands from a card profile, a
JSON file. With it the viewer vennik and vennik-dump can be tried without
a card or a reader. Example cards are included.]])

include(CPack)
