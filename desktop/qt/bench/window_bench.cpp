// Speed of Ship Orders in the Qt window against the same screen headless, on two copies of a demo
// installation (scripts/window-bench.sh writes them at 20,000 orders): Load, Select All and
// Process of every loaded order, each timed in the offscreen window (the button clicked as the
// user does, message boxes answered Yes or OK) and headless (the control clicked, answers
// queued). Prints seconds and the window's ratio to headless.
// Run: QZ_PASSWORD=... QT_QPA_PLATFORM=offscreen bench_window HEADLESS_ROOT WINDOW_ROOT

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "desktop/ErpSignOn.h"
#include "desktop/HeadlessServices.h"
#include "desktop/qt/WindowDesk.h"
#include "desktop/screens/ScreenControlHost.h"
#include "frame/CreditApproverCheck.h"
#include "frame/ErpScreenServices.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/os/FixedClock.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/UserControl.h"

namespace dq = qz::desktop::qt;

namespace {

// The order is the order of work, and each position is also the index into Timings::step. Both
// runs read the row count after step 0, Load, and the report takes step 2 as Process.
constexpr const char* kButtons[] = {"cmdLoad", "cmdSelectAll", "cmdProcess"};
// Must equal the number of names in kButtons, because it sizes Timings::step and bounds the loops
// over the steps.
constexpr int kSteps = 3;
constexpr const char* kCompany = "SAMLTD";

std::string Password() {
    // getenv returns null for an unset variable and a std::string must not be built from null, so
    // the password is then empty.
    const char* password = std::getenv("QZ_PASSWORD");
    return password != nullptr ? password : "";
}

// Uses steady_clock because it never runs backwards, so a change of the system time during a long
// step does not distort the result.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The screens of qzdesk with the demo company's business rules.
struct Screens {
    // The creator lambda captures this and hands out the address of rules, so a Screens must stay
    // where it was built and outlive the controls made from it. Both runs declare it first, which
    // makes it the last local to be destroyed.
    explicit Screens(const std::string& root) {
        platform::business::RegisterBusinessRules(
            rules, {qz::MakeCreditApproverCheck(platform::erp::Installation(root), kCompany)});
        qz::desktop::ScreenControlHost::RegisterScreens(
            controls, [this](const qz::desktop::DeskContext& context) {
                return qz::MakeErpScreenServices(context.root, context.ui, {}, &rules);
            });
    }
    platform::store::RuleRegistry rules;
    qz::desktop::ControlRegistry controls;
};

// Seconds by step index, and the grid's row count as read after Load.
struct Timings {
    double step[kSteps] = {};
    int rows = 0;
};

// Answers every message box that comes up: Yes where it has one, else its default button.
void AnswerMessageBoxes() {
    // Needs the QApplication to exist, and that object owns the timer as its parent. A message box
    // that waits in its own event loop still lets the timer fire, so a box raised inside
    // button->click() gets its answer.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        // Gives null both when nothing modal is up and when the modal widget is no message box;
        // the tick then does nothing.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        QAbstractButton* button = box->button(QMessageBox::Yes);
        if (button == nullptr) button = box->defaultButton();
        // The last resort for a box with neither a Yes nor a default button: its first button, so
        // that the run does not wait for ever.
        if (button == nullptr && !box->buttons().isEmpty()) button = box->buttons().front();
        if (button != nullptr) button->click();
    });
    // A box can wait up to about 20 ms for its answer, and that wait counts in the window's time
    // for the step.
    timer->start(20);
}

Timings InWindow(const std::string& root) {
    Screens screens(root);
    // The same fixed date as in Headless, so that both runs work on the same day whenever the
    // bench is started.
    platform::os::FixedClock clock(platform::MakeDate(2026, 12, 17), 120000);
    qz::desktop::ErpSignOn signOn(root, clock);
    std::ostringstream err;
    dq::WindowDesk desk(screens.controls, signOn, err);
    if (!desk.Open({root, kCompany, "ADMIN", "QZ6101"},
                   [] { return std::optional<std::string>(Password()); })) {
        std::fprintf(stderr, "window: %s\n", err.str().c_str());
        std::exit(1);
    }
    desk.Window()->show();
    // Handles the events left over from showing the window before the first step, so that they are
    // not counted as part of Load.
    QCoreApplication::processEvents();
    auto& surface = dynamic_cast<platform::ui::UserControl&>(desk.Control()->Surface());
    Timings timings;
    for (int step = 0; step < kSteps; ++step) {
        auto* button =
            dynamic_cast<QPushButton*>(desk.Window()->View().WidgetOf(surface.Get(kButtons[step])));
        // The click runs its handlers before it returns; processEvents then adds the events they
        // left pending, such as repaints, to the measured time.
        timings.step[step] = Seconds([button] {
            button->click();
            QCoreApplication::processEvents();
        });
        if (step == 0)
            timings.rows = surface.GetAs<platform::ui::AccpacGrid>("agOrders").RowCount();
    }
    return timings;
}

// Does by hand what WindowDesk does for the window: sign on, create the control, hand it the
// sign-on and show it.
Timings Headless(const std::string& root) {
    Screens screens(root);
    platform::os::FixedClock clock(platform::MakeDate(2026, 12, 17), 120000);
    qz::desktop::ErpSignOn signOn(root, clock);
    std::ostringstream out;
    qz::desktop::HeadlessServices services(out);
    const auto ticket = signOn.SignOn(kCompany, "ADMIN", Password());
    // The context holds plain pointers into services, which is declared before the control and so
    // outlives it.
    qz::desktop::DeskContext context{root, &services.Ui(), &services.Events(), &services.Shell(),
                                     &services.Criteria()};
    auto control = screens.controls.Create("QZ6101", context);
    control->SetObjectHandle(ticket.objectHandle);
    control->SetServerName(root);
    control->SetSessionID(ticket.signonId);
    control->Show();
    // Finishes the work queued by Show before the clock starts, as processEvents does for the
    // window.
    services.Loop().RunUntilIdle();
    auto& surface = dynamic_cast<platform::ui::UserControl&>(control->Surface());
    Timings timings;
    for (int step = 0; step < kSteps; ++step) {
        // Process asks for its answers while the click is running, so they are queued beforehand
        // in the order the boxes come: Yes first, then OK.
        if (step == 2) {
            services.Answers().Queue(platform::ui::MsgResult::Yes);
            services.Answers().Queue(platform::ui::MsgResult::OK);
        }
        timings.step[step] = Seconds([&] {
            surface.Get(kButtons[step]).Click();
            services.Loop().RunUntilIdle();
        });
        if (step == 0)
            timings.rows = surface.GetAs<platform::ui::AccpacGrid>("agOrders").RowCount();
    }
    // The screen closes while its sign-on is still valid; only then is the user signed off.
    control->CloseUIApp();
    signOn.SignOff(ticket.signonId);
    return timings;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_window HEADLESS_ROOT WINDOW_ROOT\n");
        return 2;
    }
    const std::string headlessRoot = argv[1];
    const std::string windowRoot = argv[2];
    // Qt is shown the program name only, so it does not look at the two roots. QApplication keeps
    // a reference to this variable, which therefore has to live as long as app.
    int argcQt = 1;
    QApplication app(argcQt, argv);
    AnswerMessageBoxes();
    const Timings headless = Headless(headlessRoot);
    const Timings window = InWindow(windowRoot);
    std::printf("rows loaded: headless %d, window %d\n", headless.rows, window.rows);
    std::printf("%-12s %10s %10s %8s\n", "step", "headless s", "window s", "ratio");
    for (int step = 0; step < kSteps; ++step) {
        // The ratio is window time over headless time: 3.00 s against 2.00 s prints 1.50, and a
        // value above 1 means the window is slower.
        std::printf("%-12s %10.2f %10.2f %8.2f\n", kButtons[step], headless.step[step],
                    window.step[step], window.step[step] / headless.step[step]);
    }
    // Loaded rows over the seconds of step 2: 20,000 rows in 40 s print as 500 orders/s.
    std::printf("process: headless %.0f orders/s, window %.0f orders/s\n",
                headless.rows / headless.step[2], window.rows / window.step[2]);
    return 0;
}
