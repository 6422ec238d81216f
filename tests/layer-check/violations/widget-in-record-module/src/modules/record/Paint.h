#pragma once
#include <QPainter>
#include <QtWidgets/QWidget>
