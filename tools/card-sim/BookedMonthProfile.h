// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads one entry of a profile's "months" list.

#include "CardProfile.h"

#include <QJsonValue>

// Missing state, tax payer and module number come from the status, if any.
BookedMonth ParseBookedMonth(const QJsonValue& value, const std::string& path,
                             const std::optional<CardStatus>& status);
