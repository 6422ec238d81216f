// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void CentreOn(QWidget* window, const QRect& area) {
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

QRect ScreenArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect FittedFrame(QRect frame, const QRect& area, const QSize& minimumFrame, bool mayShrink) {
    if (mayShrink) {
        frame.setSize(frame.size().boundedTo(area.size().expandedTo(minimumFrame)));
    }
    // Right and bottom first: what does not fit even then sticks out to the
    // right and below, never above the top or left of the area.
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame;
}

// A window is framed by the desktop only once it is shown, and on X11 only
// once the window manager has got to it: until then another window of the
// program tells what the frame will take.
QMargins FrameMargins(const QWidget* window) {
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return {};
    }
    if (const QWindow* own = window->windowHandle();
        own != nullptr && !own->frameMargins().isNull()) {
        return own->frameMargins();
    }
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other->isVisible() && !other->flags().testFlag(Qt::FramelessWindowHint) &&
            !other->frameMargins().isNull()) {
            return other->frameMargins();
        }
    }
    return {};
}

namespace {

void FitFrame(QWidget* window, const QMargins& margins) {
    const QRect area = ScreenArea(window);
    if (area.isEmpty()) {
        return;
    }
    const QRect frame(window->pos(), window->size().grownBy(margins));
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
    const bool mayShrink = window->minimumSize() != window->maximumSize();
    const QRect fitted = FittedFrame(frame, area, minimum.grownBy(margins), mayShrink);
    if (fitted.size() != frame.size()) {
        window->resize(fitted.size().shrunkBy(margins));
    }
    if (fitted.topLeft() != frame.topLeft()) {
        window->move(fitted.topLeft());
    }
}

// On X11 the window manager frames a window only after it is shown, and its
// frame may turn out other than the fit assumed: the window is fitted again
// as soon as the frame is known, when it moves, changes size or is first
// painted (a manager may frame it around where it stands, which moves
// nothing). A window the user moves keeps its frame, so it stays where the
// user put it.
class FrameFollower : public QObject {
public:
    explicit FrameFollower(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    void Fit() {
        assumed_ = FrameMargins(window_);
        FitFrame(window_, assumed_);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint) &&
            window_->isVisible() && FrameMargins(window_) != assumed_) {
            Fit();
        }
        return false;
    }

private:
    QWidget* window_;
    QMargins assumed_;
};

// Fits a dialog as it is shown, before the desktop maps it.
class ShowFitter : public QObject {
public:
    explicit ShowFitter(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            Fit();
        }
        return false;
    }

private:
    void Fit() {
        const QRect area = ScreenArea(dialog_);
        if (area.isEmpty()) {
            return;
        }
        const QSize room = area.size().shrunkBy(FrameMargins(dialog_));
        const QSize minimum = dialog_->minimumSize().expandedTo(dialog_->minimumSizeHint());
        if (minimum.width() > room.width() || minimum.height() > room.height()) {
            dialog_->setMinimumSize(minimum.boundedTo(room));
        }
        if (dialog_->width() > room.width() || dialog_->height() > room.height()) {
            dialog_->resize(dialog_->size().boundedTo(room));
        }
        KeepOnScreen(dialog_);
    }

    QWidget* dialog_;
};

} // namespace

void FitDialogOnShow(QWidget* dialog) {
    new ShowFitter(dialog);
}

void KeepOnScreen(QWidget* window) {
    FrameFollower* follower = nullptr;
    for (QObject* child : window->children()) {
        if (auto* found = dynamic_cast<FrameFollower*>(child)) {
            follower = found;
        }
    }
    if (follower == nullptr) {
        follower = new FrameFollower(window);
    }
    follower->Fit();
}

void ShowOverParent(QWidget* window) {
    if (!window->isVisible() && window->parentWidget() != nullptr) {
        KeepOnScreen(window);
        CentreOn(window, window->parentWidget()->window()->frameGeometry());
    }
    window->show();
    KeepOnScreen(window);
    window->raise();
    window->activateWindow();
}
