// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/LineareListe.h"

#include "util/AssertionFailure.h"
#include "util/Windows1252.h"

namespace {

constexpr const char* SourceName = "UnitLineareListe";

// The message is converted only on failure; line is a number fixed by the caller, not the position
// in this source.
void Check(bool condition, const char* utf8Message, int line) {
    if (!condition) {
        throw AssertionFailure(Cp1252(utf8Message), SourceName, line);
    }
}

} // namespace

// The cursor starts on the head, matching position 0; current can copy head because head is
// declared before it.
TLineareListe::TLineareListe() : head(new Node), tail(new Node), current(head) {
    Verbinde(head, tail);
}

// Frees both sentinels along with the elements, reading next before its node is deleted.
TLineareListe::~TLineareListe() {
    Node* node = head;
    while (node != nullptr) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}

void TLineareListe::Verbinde(Node* a, Node* b) {
    a->next = b;
    b->previous = a;
}

bool TLineareListe::AmAnfang() const {
    return position == 0;
}

bool TLineareListe::AmEnde() const {
    return position == count + 1;
}

int TLineareListe::Anzahl() const {
    return count;
}

void TLineareListe::Vor() {
    Check(position < count + 1, "Am Ende kann man nicht weiter vor!", 80);
    current = current->next;
    ++position;
}

void TLineareListe::Zurueck() {
    Check(position > 0, "Am Anfang kann man nicht weiter zurück!", 87);
    current = current->previous;
    --position;
}

void TLineareListe::GeheZu(int n) {
    // The tail, count + 1, is a valid target. The walk starts from the head each time, so its cost
    // grows with n.
    Check(n >= 0 && n <= count + 1, "Der Parameter muss innerhalb der Liste liegen!", 95);
    current = head;
    position = 0;
    for (int i = 0; i < n; ++i) {
        Vor();
    }
}

void TLineareListe::Loeschen() {
    Check(position > 0 && position < count + 1,
          "Der Cursor muss sich innerhalb der Liste befinden!", 107);
    Node* gone = current;
    // The check rules out both sentinels, so a predecessor exists; the cursor must leave the node
    // before it is freed.
    current = gone->previous;
    Verbinde(current, gone->next);
    delete gone;
    --position;
    --count;
}

void TLineareListe::Einfuegen(unsigned char v) {
    Check(position >= 0 && position <= count,
          "Der Cursor muss innerhalb der Liste oder am Anfang liegen!", 119);
    Node* node = new Node;
    node->value = v;
    // The new node takes over the successor first, because the second call overwrites
    // current->next.
    Verbinde(node, current->next);
    Verbinde(current, node);
    ++count;
    Vor();
}

unsigned char TLineareListe::Lesen() const {
    Check(position >= 1 && position <= count, "Der Cursor muss innerhalb der Liste liegen!", 130);
    return current->value;
}
