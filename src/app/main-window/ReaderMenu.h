// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Leser" submenu of "Ansicht": every reader the watch sees now, each
// with what it holds ("Virtual PCD 00 00 – QOR-Karte"), the one whose card
// is read checked. Choosing a reader hands its name to the window, which
// reads the card in it.

#include <QObject>

#include <functional>
#include <string>

class CardAccess;
class QActionGroup;
class QMenu;

class ReaderMenu : public QObject {
    Q_OBJECT
public:
    using Choose = std::function<void(const std::string& reader)>;

    // The menu is filled anew each time before it shows; card outlives it.
    ReaderMenu(QMenu& menu, const CardAccess& card, Choose choose);

    void Refresh();

private:
    QMenu& menu_;
    const CardAccess& card_;
    Choose choose_;
    QActionGroup* group_; // one reader checked at a time
};
