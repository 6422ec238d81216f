// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two card messages the card monitor sends, synchronously, to the
// NotifyWindow: as QEvent types delivered with QCoreApplication::sendEvent.

#include <QEvent>

inline constexpr QEvent::Type WM_CARD_READY = static_cast<QEvent::Type>(QEvent::User + 1);
inline constexpr QEvent::Type WM_CARD_REMOVED = static_cast<QEvent::Type>(QEvent::User + 2);
