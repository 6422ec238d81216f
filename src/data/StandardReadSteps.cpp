/*
 * Fills one set of steps: the month reports are bound to the given view and command, while both
 * readers use the view passed when they run.
 */
#include "data/StandardReadSteps.h"

#include "data/CertificateData.h"

#include <utility>

CardReadSteps StandardReadSteps(CardView& view, ReportCommand& command,
                                MonthReportObserver observer) {
    CardReadSteps steps;
    BindMonthReports(steps, view, command, std::move(observer));
    steps.ReadPublicKey = [](CardView& v) { return ReadPublicKey(v.Data()); };
    steps.ReadCertificateData = [](CardView& v) {
        ReadCertificateData(v.Data(), v.CertificateBytes());
    };
    return steps;
}
