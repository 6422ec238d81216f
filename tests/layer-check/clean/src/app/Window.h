/*
 * A widget with one label pointer, null until something sets it.
 */
#pragma once

#include "data/Reader.h"

#include <QWidget>
#include <QtWidgets/QLabel>

class Window : public QWidget {
    QLabel* label_ = nullptr;
};
