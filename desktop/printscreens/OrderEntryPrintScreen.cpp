#include "desktop/printscreens/OrderEntryPrintScreen.h"

#include <filesystem>
#include <memory>

#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Installation.h"
#include "platform/erp/Session.h"
#include "platform/erp/SessionManager.h"
#include "platform/os/TextCase.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiServices.h"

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
    return kPrintScreens[0];
}

}  // namespace

OrderEntryPrintScreen::OrderEntryPrintScreen(std::string uiId, OrderForm form, const DeskContext& context)
    : uiId_(std::move(uiId)), form_(form), context_(context), surface_("Accpac" + uiId_ + "UICtrl") {
    surface_.SetServices(context.ui);
    surface_.Add<platform::ui::Label>("lblDocument");
}

void OrderEntryPrintScreen::Show() {
    open_ = true;
    documentPath_.clear();
    platform::PlatformError failure;
    std::string path;
    if (platform::GuardedStep(uiId_, [&] { path = PrintDocument(); }, &failure)) {
        documentPath_ = path;
        Report("The " + std::string(EntryOf(form_).document) + " is in " + path + ".", false);
    } else {
        Report(failure.Description(), true);
    }
}

std::string OrderEntryPrintScreen::PrintDocument() {
    const platform::erp::Installation installation(serverName_.empty() ? context_.root : serverName_);
    platform::erp::SessionManager manager(installation);
    std::int32_t signonId = sessionId_;
    std::shared_ptr<platform::erp::Session> session = manager.CreateSession(objectHandle_, signonId);
    platform::erp::DatabaseLink company(session, 1, true);
    OrderFormPrinter printer(company.Db(),
                             OutputFolder(installation.Root(), session->CompanyID(), session->UserID()));
    return printer.Print(form_, parameters_);
}

void OrderEntryPrintScreen::Report(const std::string& text, bool failed) {
    platform::GuardedStep(uiId_, [&] {
        surface_.Get("lblDocument").SetCaption(text);
        if (context_.ui == nullptr || context_.ui->messageBoxes == nullptr) return;
        platform::ui::MessageBoxRequest box;
        box.text = text;
        box.title = uiId_;
        box.icon = failed ? platform::ui::MsgIcon::Critical : platform::ui::MsgIcon::Information;
        context_.ui->messageBoxes->Show(box);
    });
}

std::string OrderEntryPrintScreen::OutputFolder(const std::string& root, const std::string& companyId,
                                                const std::string& userId) {
    const platform::erp::Installation installation(root);
    return (std::filesystem::path(installation.CompanyFolder(companyId)) / "Output" /
            OrderFormPrinter::SafeFileName(platform::os::AsciiUpper(userId)))
        .string();
}

void OrderEntryPrintScreen::Register(ControlRegistry& registry) {
    for (const auto& entry : kPrintScreens) {
        const std::string uiId = entry.uiId;
        const OrderForm form = entry.form;
        registry.Register(uiId, [uiId, form](const DeskContext& context) -> std::unique_ptr<HostedControl> {
            return std::make_unique<OrderEntryPrintScreen>(uiId, form, context);
        });
    }
}

std::optional<std::string> OrderEntryPrintScreen::RunModal(const Globals::ModalScreenRequest& request,
                                                           const DeskContext& context) {
    for (const auto& entry : kPrintScreens) {
        if (platform::os::AsciiUpper(request.className) != platform::os::AsciiUpper(std::string("Accpac") + entry.uiId + "UICtrl"))
            continue;
        OrderEntryPrintScreen screen(entry.uiId, entry.form, context);
        screen.SetObjectHandle(request.objectHandle);
        screen.SetServerName(request.serverName);
        screen.SetSessionID(request.signonId);
        screen.SetParameters(request.parameters);
        screen.Show();
        screen.CloseUIApp();
        return screen.DocumentPath();
    }
    return std::nullopt;
}

}  // namespace qz::desktop
