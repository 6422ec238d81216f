#pragma once

#include <string>

#include <QSvgWidget>
