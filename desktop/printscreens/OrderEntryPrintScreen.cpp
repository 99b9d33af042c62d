/*
 * Serves three print screens from one class, with a table pairing each screen id with its form and
 * the words used in messages. Register and RunModal walk that table to create a screen, and Show
 * then prints, keeps the path and reports the outcome. Printing has its own session, opened for
 * the one job and closed with it.
 */
#include "desktop/printscreens/OrderEntryPrintScreen.h"

#include <filesystem>
#include <memory>

#include "platform/base/PlatformError.h"
#include "platform/erp/Installation.h"
#include "platform/os/TextCase.h"
#include "platform/ui/Label.h"

namespace qz::desktop {
namespace {

struct PrintScreenEntry {
    const char* uiId;
    OrderForm form;
    const char* document;
};

constexpr PrintScreenEntry kPrintScreens[] = {
    {"OE1200", OrderForm::kOrderConfirmation, "order confirmation"},
    {"OE1300", OrderForm::kPickingSlip, "picking slip"},
    {"OE1400", OrderForm::kInvoice, "invoice"},
};

const PrintScreenEntry& EntryOf(OrderForm form) {
    for (const auto& entry : kPrintScreens) {
        if (entry.form == form) return entry;
    }
    // The table holds the three enumerators, so this is reached only by a value outside them.
    return kPrintScreens[0];
}

}  // namespace

// uiId_ is declared before surface_ in the class, so it is already set when the surface's name is
// built from it: "OE1300" gives "AccpacOE1300UICtrl", the same form that RunModal matches.
OrderEntryPrintScreen::OrderEntryPrintScreen(std::string uiId, OrderForm form,
                                             const DeskContext& context)
    : LaunchedScreen(context),
      uiId_(std::move(uiId)),
      form_(form),
      surface_("Accpac" + uiId_ + "UICtrl") {
    surface_.SetServices(context.ui);
    surface_.Add<platform::ui::Label>("lblDocument");
}

void OrderEntryPrintScreen::Show() {
    SetOpen(true);
    // Cleared first, so that a failed print does not leave the path of an earlier one.
    documentPath_.clear();
    platform::PlatformError failure;
    std::string path;
    if (platform::GuardedStep(
            uiId_, [&] { path = PrintDocument(); }, &failure)) {
        documentPath_ = path;
        Report("The " + std::string(EntryOf(form_).document) + " is in " + path + ".", false);
    } else {
        Report(failure.Description(), true);
    }
}

std::string OrderEntryPrintScreen::PrintDocument() {
    // The printer keeps a reference to this session's database, so the session must be declared
    // before it and outlive it.
    LaunchedScreenSession session = OpenSession();
    OrderFormPrinter printer(session.Company().Db(), OutputFolder(session.Installation().Root(),
                                                                  session.Session().CompanyID(),
                                                                  session.Session().UserID()));
    return printer.Print(form_, Parameters());
}

void OrderEntryPrintScreen::Report(const std::string& text, bool failed) {
    // The caption has a guard of its own, so a failure caught there does not keep the message box
    // from showing.
    platform::GuardedStep(uiId_, [&] { surface_.Get("lblDocument").SetCaption(text); });
    ShowMessage(uiId_, text,
                failed ? platform::ui::MsgIcon::Critical : platform::ui::MsgIcon::Information);
}

std::string OrderEntryPrintScreen::OutputFolder(const std::string& root,
                                                const std::string& companyId,
                                                const std::string& userId) {
    // The user ID is upper-cased and made a safe folder name, so "a.b" prints into "A_B".
    const platform::erp::Installation installation(root);
    return (std::filesystem::path(installation.CompanyFolder(companyId)) / "Output" /
            OrderFormPrinter::SafeFileName(platform::os::AsciiUpper(userId)))
        .string();
}

void OrderEntryPrintScreen::Register(ControlRegistry& registry) {
    for (const auto& entry : kPrintScreens) {
        const std::string uiId = entry.uiId;
        const OrderForm form = entry.form;
        // The id and form are captured by value because the registry's factory runs after this
        // loop has ended.
        registry.Register(
            uiId, [uiId, form](const DeskContext& context) -> std::unique_ptr<HostedControl> {
                return std::make_unique<OrderEntryPrintScreen>(uiId, form, context);
            });
    }
}

std::optional<std::string> OrderEntryPrintScreen::RunModal(
    const Globals::ModalScreenRequest& request, const DeskContext& context) {
    for (const auto& entry : kPrintScreens) {
        if (platform::os::AsciiUpper(request.className) !=
            platform::os::AsciiUpper(std::string("Accpac") + entry.uiId + "UICtrl"))
            continue;
        OrderEntryPrintScreen screen(entry.uiId, entry.form, context);
        screen.ShowModal(request, request.signonId);
        // The path is copied into the result before the local screen is destroyed.
        return screen.DocumentPath();
    }
    return std::nullopt;
}

}  // namespace qz::desktop
