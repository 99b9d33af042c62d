#pragma once

#include <optional>
#include <string>

class QWidget;

namespace qz::desktop::qt {

// Asks for the sign-on password of a user and company in a dialog that does not show what is
// typed; nullopt when the user cancels.
std::optional<std::string> AskPassword(const std::string& companyId, const std::string& userId,
                                       QWidget* parent = nullptr);

// The password from QZ_PASSWORD (taken out of the environment), else from the dialog.
std::optional<std::string> WindowPassword(const std::string& companyId, const std::string& userId);

}  // namespace qz::desktop::qt
