/*
 * Declares Read, whose connector is non-const because Read calls Connect.
 */
#pragma once

#include "card/Connector.h"

#include <QString>

QString Read(Connector& connector);
