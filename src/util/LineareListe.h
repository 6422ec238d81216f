// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TLineareListe: a doubly linked list of byte values between a head and a
// tail sentinel, walked with a cursor. Position 0 is the head, 1 to Anzahl()
// the elements, Anzahl()+1 the tail. Every operation checks its precondition
// first and throws AssertionFailure, leaving the list unchanged.

class TLineareListe {
public:
    TLineareListe();
    ~TLineareListe();
    TLineareListe(const TLineareListe&) = delete;
    TLineareListe& operator=(const TLineareListe&) = delete;

    bool AmAnfang() const;
    bool AmEnde() const;
    int Anzahl() const;

    void Vor();
    void Zurueck();
    void GeheZu(int n);

    // Removes the element at the cursor; the cursor moves to its predecessor.
    void Loeschen();
    // Inserts v after the cursor and moves the cursor onto it.
    void Einfuegen(unsigned char v);
    unsigned char Lesen() const;

private:
    struct Node {
        unsigned char value = 0;
        Node* previous = nullptr;
        Node* next = nullptr;
    };

    static void Verbinde(Node* a, Node* b);

    int position = 0;
    int count = 0;
    Node* head;
    Node* tail;
    Node* current;
};
