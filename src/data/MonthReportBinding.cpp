/*
 * Connects two callers to the month report code: the read steps receive the report as text, while
 * a selected month node fills its memo and also passes the values to the observer.
 */
#include "data/MonthReportBinding.h"

#include "data/MonthReport.h"

#include <utility>

void BindMonthReports(CardReadSteps& steps, CardView& view, ReportCommand& command,
                      MonthReportObserver observer) {
    steps.ReadMonthReport = [&command](CardData& data, const std::string& firstMonth,
                                       const std::string& lastMonth, std::string& report) {
        ReadMonthReport(data, command, firstMonth, lastMonth, report);
    };
    view.SetShowMonthReport([&view, &command, observer = std::move(observer)](
                                const std::string& monthLabel, Memo& memo) {
        const BookedMonthReport month = ShowMonthReport(view.Data(), command, monthLabel, memo);
        // A refused month is passed on as well; the default empty observer must be skipped, since
        // calling it would throw.
        if (observer) {
            observer(month);
        }
    });
}
