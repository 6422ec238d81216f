// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer to the report command for a range of booked months.

#include "CardProfile.h"

// The booked months from the earlier to the later end of the range, both
// included (the ends may come in either order), folded into one: state, tax
// payer, module number, last daily closing, last sequence number and last
// transaction of the latest month that has them, the first sequence number
// of the earliest; turnovers and transactions summed per container, the VAT
// rate of the latest month with that container, a flag set when any month
// sets it. Containers come in the order they first appear. None when no
// booked month lies in the range.
std::optional<BookedMonth> CombineMonths(const std::vector<BookedMonth>& months, YearMonth first,
                                         YearMonth last);

// The report items of one (combined) month.
Bytes ReportObject(const BookedMonth& month);
