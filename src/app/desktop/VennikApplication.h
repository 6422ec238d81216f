// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: every event passes the general error report.

#include "app/desktop/ErrorReport.h"

#include <QApplication>

class VennikApplication : public QApplication {
    Q_OBJECT
public:
    VennikApplication(int& argc, char** argv);

    void SetErrorPrompt(ErrorPrompt prompt) { prompt_ = std::move(prompt); }
    const ErrorPrompt& Prompt() const { return prompt_; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorPrompt prompt_ = ShowErrorBox;
};
