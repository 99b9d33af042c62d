/*
 * Fetches a password from the environment, or else from the controlling terminal, even when
 * standard input is redirected.
 */
#include "desktop/PasswordSource.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace qz::desktop {

namespace {

constexpr const char* kVariable = "QZ_PASSWORD";

std::optional<std::string> AskTerminal(const std::string& prompt) {
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    termios saved{};
    // echoOff ends true only if the settings were both read and changed, so the restore below
    // never writes settings that were not read.
    bool echoOff = ::tcgetattr(tty, &saved) == 0;
    if (echoOff) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        echoOff = ::tcsetattr(tty, TCSAFLUSH, &quiet) == 0;
    }
    if (::write(tty, prompt.data(), prompt.size()) < 0) {
        // the prompt is a courtesy; reading goes on
    }
    std::string password;
    char c = 0;
    bool ended = false;
    while (::read(tty, &c, 1) == 1) {
        if (c == '\n' || c == '\r') {
            ended = true;
            break;
        }
        password += c;
    }
    if (echoOff) ::tcsetattr(tty, TCSAFLUSH, &saved);
    if (::write(tty, "\n", 1) < 0) {
        // as above
    }
    ::close(tty);
    // An empty line is an empty password, but end of input before any character is no answer; text
    // cut off by end of input is still returned.
    if (!ended && password.empty()) return std::nullopt;
    return password;
}

}  // namespace

std::optional<std::string> ReadPassword(const std::string& prompt) {
    if (const char* value = std::getenv(kVariable)) {
        // Copied first, because unsetenv may invalidate the pointer from getenv.
        std::string password = value;
        ::unsetenv(kVariable);
        return password;
    }
    return AskTerminal(prompt);
}

}  // namespace qz::desktop
