/*
 * Small helpers for the look and placing of dialogs: font, background, labels and position.
 * ScreenArea supplies a rectangle that CentreOn can take.
 */
#include "app/DialogLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

QFont TahomaFont(int pixelHeight) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelHeight);
    return font;
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // Plain widgets paint with Window, text fields and lists with Base, so both are set.
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* PlacedLabel(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

void CentreOn(QWidget* window, const QRect& area) {
    // Uses the window's present size, so resize it before this call.
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

QRect ScreenArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}
