// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read file of an example card as vennik-dump --save writes one: the card
// read in process through the virtual card, every month node selected, and
// the kept read written. The time of reading, its time zone and the program
// are fixed, so the file is the same byte for byte every run: the read file
// target edits it, and the seed corpus holds it.

#include "CardProfile.h"

#include <QByteArray>

#include <string>
#include <vector>

struct ExampleReadFile {
    std::string name; // "demo", "demo-t0"
    QByteArray bytes;
    bool complete = false; // whether the card's read went through whole
};

ExampleReadFile KeptReadFile(std::string name, const CardProfile& profile);

// Every example card's read file, and the demo card's speaking T=0.
const std::vector<ExampleReadFile>& ExampleReadFiles();
