/*
 * Gets the sign-on password from the environment or from a modal dialog. The dialog lives on the
 * stack and owns its widgets, so they go with it on every return.
 */
#include "desktop/qt/SignOnDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <cstdlib>

#include "desktop/PasswordSource.h"
#include "desktop/qt/QtText.h"

namespace qz::desktop::qt {

std::optional<std::string> AskPassword(const std::string& companyId, const std::string& userId,
                                       QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Sign On");
    auto* layout = new QFormLayout(&dialog);
    layout->addRow("Company:", new QLabel(ToQString(companyId), &dialog));
    layout->addRow("User:", new QLabel(ToQString(userId), &dialog));
    auto* password = new QLineEdit(&dialog);
    password->setObjectName("password");
    password->setEchoMode(QLineEdit::Password);
    layout->addRow("Password:", password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The text has to be read before the field is cleared. OK on an empty field gives an empty
    // string, which callers can tell from the nullopt of Cancel.
    std::string typed = ToStdString(password->text());
    password->clear();
    return typed;
}

std::optional<std::string> WindowPassword(const std::string& companyId, const std::string& userId) {
    // Presence decides, not content: a variable that is set but empty also keeps the dialog away.
    if (std::getenv("QZ_PASSWORD") != nullptr) return ReadPassword({});
    return AskPassword(companyId, userId);
}

}  // namespace qz::desktop::qt
