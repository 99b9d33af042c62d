/*
 * Runs the open command from its arguments to an exit code. Arguments and display are checked
 * before Qt starts, so those failures are reported as text on err. Then the controls are
 * registered and the desk opens the screen; a failure there is shown in a message box. On success
 * the call stays in Qt's event loop until that ends.
 */
#include "desktop/qt/OpenCommand.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "desktop/Desk.h"
#include "desktop/ErpSignOn.h"
#include "desktop/qt/QtText.h"
#include "desktop/qt/SignOnDialog.h"
#include "platform/os/SystemClock.h"

namespace qz::desktop::qt {

namespace {

constexpr const char* kNoDisplay =
    "qzdesk: no display available; to run without one, set QT_QPA_PLATFORM=offscreen\n";

// A variable that is set but empty counts as unset.
bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Qt stops the program when it cannot reach the display it was given; say what to do instead.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        // Leaves at once with the command's own exit code, before Qt's fatal message handling can
        // abort the program.
        std::_Exit(kExitNotOpened);
    }
}

// Returns null when an application already exists, which is then used as it is. QApplication keeps
// references to argc and argv, so they are static. The message handler is in place only while the
// application is constructed.
std::unique_ptr<QApplication> StartQt() {
    if (QCoreApplication::instance() != nullptr) return nullptr;
    static int argc = 1;
    static char name[] = "qzdesk";
    static char* argv[] = {name, nullptr};
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return app;
}

}  // namespace

// A named platform decides alone: "xcb" without DISPLAY gives false even if WAYLAND_DISPLAY is
// set, and "offscreen" gives true with neither. Prefixes are compared, so "wayland-egl" counts as
// Wayland.
bool DisplayAvailable(const char* platform, const char* display, const char* waylandDisplay) {
    const std::string name = IsSet(platform) ? platform : "";
    if (name.empty()) return IsSet(display) || IsSet(waylandDisplay);
    if (StartsWith(name, "xcb")) return IsSet(display);
    if (StartsWith(name, "wayland")) return IsSet(waylandDisplay);
    return true;
}

int RunOpenCommand(const std::vector<std::string>& arguments,
                   const RegisterControls& registerControls, std::ostream& err) {
    OpenOptions options;
    try {
        options = ParseOpenArguments(arguments);
    } catch (const UsageError& error) {
        err << "qzdesk: " << error.what() << "\n" << OpenUsage() << "\n";
        return kExitBadScript;
    }
    if (!DisplayAvailable(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                          std::getenv("WAYLAND_DISPLAY"))) {
        err << kNoDisplay;
        return kExitNotOpened;
    }
    // Declared before the desk so that it is destroyed after it: widgets must not outlive the
    // application.
    const std::unique_ptr<QApplication> app = StartQt();
    ControlRegistry controls;
    registerControls(controls, options);
    platform::os::SystemClock clock;
    ErpSignOn signOn(options.root, clock);
    WindowDesk desk(controls, signOn, err);
    if (!desk.Open(options, [&options] { return WindowPassword(options.company, options.user); })) {
        QMessageBox::critical(nullptr, "qzdesk", ToQString(desk.LastFailure()));
        return kExitNotOpened;
    }
    desk.Window()->show();
    QApplication::exec();
    return kExitDone;
}

}  // namespace qz::desktop::qt
