#include "data/MonthReportBinding.h"

#include "data/MonthReport.h"

void BindMonthReports(CardReadSteps& steps, CardView& view, ReportCommand& command) {
    steps.ReadMonthReport = [&command](CardData& data, const std::string& firstMonth,
                                       const std::string& lastMonth, std::string& report) {
        ReadMonthReport(data, command, firstMonth, lastMonth, report);
    };
    view.SetShowMonthReport([&view, &command](const std::string& monthLabel, Memo& memo) {
        ShowMonthReport(view.Data(), command, monthLabel, memo);
    });
}
