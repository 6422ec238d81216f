#include "data/StandardReadSteps.h"

#include "data/CertificateData.h"
#include "data/MonthReportBinding.h"

CardReadSteps StandardReadSteps(CardView& view, ReportCommand& command) {
    CardReadSteps steps;
    BindMonthReports(steps, view, command);
    steps.ReadPublicKey = [](CardView& v) { return ReadPublicKey(v.Data()); };
    steps.ReadCertificateData = [](CardView& v) {
        ReadCertificateData(v.Data(), v.CertificateBytes());
    };
    return steps;
}
