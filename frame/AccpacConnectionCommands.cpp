/*
 * Carries out the commands that hand something to the desktop: help documents, web pages, a map
 * search and an e-mail, plus the about box. Both help commands end in OpenPDF, and the page and
 * map commands end in OpenBrowser; these two and Email build the final target and pass it to the
 * desktop shell. A target that the shell cannot open is reported through ReportWithValue, which
 * queues a resource text and shows the error stack at once. Resources that are not set, and
 * documents or pages left undefined in them, lead to a critical message box instead.
 */
#include <cctype>
#include <filesystem>

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "frame/ScreenControl.h"
#include "frame/frmAbout.h"
#include "platform/base/PlatformError.h"
#include "platform/os/Registry.h"
#include "platform/os/Shell.h"
#include "platform/os/TextCase.h"
#include "platform/ui/MessageBoxService.h"
#include "support/Dictionary.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace os = platform::os;

namespace {

constexpr const char* kEnglish = "ENG";
constexpr const char* kMapSearchAddress = "https://www.google.com/maps/search/?api=1&query=";
constexpr const char* kMailHandlerKey = "mailto\\shell\\open\\command";

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return platform::os::AsciiUpper(text.substr(0, prefix.size())) ==
           platform::os::AsciiUpper(prefix);
}

// std::isalnum follows the C locale and may accept bytes from 128 up; the second test rules those
// out, so the bytes of a non-ASCII character get encoded. Taking an unsigned char keeps the
// isalnum call defined for such bytes.
bool IsUnreserved(unsigned char c) {
    return (std::isalnum(c) != 0 && c < 128) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The high four bits give the first digit and the low four the second: a blank, 0x20, becomes
// "%20".
std::string PercentEncoded(unsigned char c) {
    static const char* const kHex = "0123456789ABCDEF";
    return std::string{'%', kHex[c >> 4], kHex[c & 15]};
}

// An address from customer data as one mailbox: every character but the unreserved ones and
// "@" percent-encoded, so that it cannot add recipients, headers or a body.
std::string EncodeMailbox(const std::string& address) {
    std::string out;
    for (char c : address) {
        const auto code = static_cast<unsigned char>(c);
        // "%" is encoded as well, so the address has to arrive unencoded: "a?b@c" becomes
        // "a%3Fb@c", but "a%3Fb@c" would become "a%253Fb@c".
        out += IsUnreserved(code) || c == '@' ? std::string(1, c) : PercentEncoded(code);
    }
    return out;
}

// A web address with blanks, quotes, control characters and non-ASCII bytes percent-encoded;
// the characters that give an address its structure are kept.
std::string EncodeWebAddress(const std::string& url) {
    // "%" and "+" are among the kept characters so that a query that GoogleMaps has already
    // encoded passes through unchanged; a plain blank still becomes "%20".
    static const std::string kKept = ":/?#[]@!$&'()*+,;=%";
    std::string out;
    for (char c : url) {
        const auto code = static_cast<unsigned char>(c);
        out += IsUnreserved(code) || kKept.find(c) != std::string::npos ? std::string(1, c)
                                                                        : PercentEncoded(code);
    }
    return out;
}

// Throws instead of returning null, so that callers can use the result directly. The commands let
// this exception through to their caller, whereas a failed open is reported on the error stack.
DesktopServices& DesktopOf(const ScreenServices& services) {
    if (!services.desktop) {
        throw platform::PlatformError(platform::errors::kObjectMissing, "AccpacConnection",
                                      "The desktop services are not set.");
    }
    return *services.desktop;
}

}  // namespace

void AccpacConnection::CriticalBox(const std::string& text) {
    // Without a message box service the text is dropped and the calling command simply returns.
    if (services_.ui == nullptr || services_.ui->messageBoxes == nullptr) return;
    platform::ui::MessageBoxRequest box;
    box.text = text;
    box.title = ProductName();
    box.icon = platform::ui::MsgIcon::Critical;
    services_.ui->messageBoxes->Show(box);
}

// Reads its text from resApp_, which must be set by then. Messages queued earlier on the same
// session appear together with this one.
void AccpacConnection::ReportWithValue(long textNumber, const std::string& value) {
    PutError(Globals::FormatStringEscaped(resApp_->LoadString(textNumber), value));
    ShowErrors();
}

void AccpacConnection::HelpContents(const std::string& sOverrideDocument) {
    if (!resUI_) {
        CriticalBox("System error. AccpacConnection.HelpContents(): ResUI is not set.");
        return;
    }
    // An empty override selects text 105, the document that HelpUsing opens.
    const std::string document =
        sOverrideDocument.empty() ? resUI_->LoadString(105) : sOverrideDocument;
    if (document.empty()) {
        CriticalBox(
            "System error. AccpacConnection.HelpContents(): No documentation file defined in "
            "language "
            "resource file.");
        return;
    }
    OpenPDF(document);
}

void AccpacConnection::HelpUsing() {
    if (!resUI_) {
        CriticalBox("System error. AccpacConnection.HelpUsing: ResUI is not set.");
        return;
    }
    const std::string document = resUI_->LoadString(105);
    if (document.empty()) {
        CriticalBox(
            "System error. AccpacConnection.HelpUsing: No documentation file defined in language "
            "resource "
            "file.");
        return;
    }
    OpenPDF(document);
}

std::string AccpacConnection::GetDocumentPath(const std::string& sDocument,
                                              const std::string& language) const {
    // For language "FRA" and document "guide.pdf" the path is the application folder, then
    // Documentation, FRA and guide.pdf. Whether the file exists is left to OpenPDF, which may ask
    // for two languages.
    const std::string folder =
        appendPath(paths_.ApplicationPath(SessionOrFail(nullptr)), "Documentation");
    return appendPath(appendPath(folder, language), sDocument);
}

void AccpacConnection::OpenPDF(const std::string& sDocument) {
    const std::string language = SessionOrFail(nullptr).Language();
    std::string path = GetDocumentPath(sDocument, language);
    // A document missing in the session's language falls back to the English one. When that is
    // missing too, path holds the English location, and that is the one reported. An English
    // session skips the second attempt, since it would give the same document.
    if (platform::os::AsciiUpper(language) != kEnglish && !std::filesystem::exists(path)) {
        path = GetDocumentPath(sDocument, kEnglish);
    }
    if (!std::filesystem::exists(path)) {
        ReportWithValue(26093, path);
        return;
    }
    // A file that exists can still fail to open, so the shell's result gets a message of its own.
    const auto result = DesktopOf(services_).Shell().Open({os::ShellTarget::kDocument, path, {}});
    if (!result.Succeeded()) ReportWithValue(26107, path);
}

void AccpacConnection::HomePage() {
    OpenWebPage(110, "HomePage", "No home page defined in language resource file.");
}

void AccpacConnection::LatestFeaturesPage() {
    OpenWebPage(111, "LatestFeaturesPage",
                "No latest features page defined in language resource file.");
}

void AccpacConnection::OpenWebPage(long addressText, const std::string& command,
                                   const std::string& missingText) {
    // Tested before anything else because ReportWithValue takes its text from the same resource; a
    // message box is the way left to tell the user.
    if (!resApp_) {
        CriticalBox("System error. AccpacConnection." + command +
                    ": the product's language resources are not loaded.");
        return;
    }
    const std::string address = resApp_->LoadString(addressText);
    if (address.empty()) {
        CriticalBox("System error. AccpacConnection." + command + ": " + missingText);
        return;
    }
    OpenBrowser(address);
}

void AccpacConnection::OpenBrowser(const std::string& url) {
    if (url.empty()) {
        ReportWithValue(26222, "URL");
        return;
    }
    const bool hasScheme = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
    const std::string address = EncodeWebAddress(hasScheme ? url : "http://" + url);
    const auto result = DesktopOf(services_).Shell().Open({os::ShellTarget::kAddress, address, {}});
    if (!result.Succeeded()) ReportWithValue(26031, address);
}

void AccpacConnection::GoogleMaps(const Dictionary& addressParts) {
    std::string query;
    const auto items = addressParts.Items().ToArray();
    // Items may come back null, in which case the loop runs over an empty vector and the command
    // ends in the report below. The vector made here lives until the loop ends.
    for (const auto& part : items ? items->items : std::vector<platform::Variant>{}) {
        const std::string text(platform::os::TrimBlanks(part.ToText()));
        if (text.empty()) continue;
        // The separator is added only once something precedes it, so blank parts leave no stray
        // "+": "Main", " " and "Oslo" give "Main+Oslo".
        if (!query.empty()) query += "+";
        query += Globals::UrlEncode(text);
    }
    if (query.empty()) {
        ReportWithValue(26222, resApp_->LoadString(22035));
        return;
    }
    OpenBrowser(kMapSearchAddress + query);
}

void AccpacConnection::Email(const std::string& sEmail) {
    if (sEmail.empty()) {
        ReportWithValue(26222, resApp_->LoadString(22181));
        return;
    }
    // Looks for a registered mailto command first, so that a machine without a mail program gets
    // the message instead of a shell call. A missing registry service counts as no mail program.
    platform::os::Registry* registry =
        services_.registry ? services_.registry->Platform() : nullptr;
    if (registry == nullptr ||
        registry->OpenKey(os::HKEY_CLASSES_ROOT, kMailHandlerKey) != os::ERROR_SUCCESS) {
        ReportWithValue(26025, sEmail);
        return;
    }
    // Drops a scheme the caller already supplied (7 characters), because one is added below and
    // EncodeMailbox would turn its colon into "%3A".
    const std::string mailbox = StartsWithNoCase(sEmail, "mailto:") ? sEmail.substr(7) : sEmail;
    const auto result = DesktopOf(services_).Shell().Open(
        {os::ShellTarget::kAddress, "mailto:" + EncodeMailbox(mailbox), {}});
    if (!result.Succeeded()) ReportWithValue(26025, sEmail);
}

void AccpacConnection::ShowAboutBox() {
    // Runs as one guarded step whose result is not used. If PrepareForm refuses, the form is
    // destroyed without being shown.
    platform::GuardedStep("AccpacConnection", [&] {
        auto about = std::make_unique<frmAbout>(services_.ui);
        if (!QZ::PrepareForm(this, *about, frmAbout::kStyle)) return;
        about->SetConAccpac(this);
        about->Show(true);
        // SaveFormAndUnload takes a pointer to the base form type, so ownership moves over after
        // Show has returned; about is empty from here on.
        std::unique_ptr<platform::ui::Form> form = std::move(about);
        QZ::SaveFormAndUnload(this, form);
    });
}

}  // namespace qz
