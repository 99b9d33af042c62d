/*
 * Writes the registry entries, ini files and screen table that a demo installation needs below its
 * root folder. CreateDemoSettingsFiles first has three helpers add their keys to the
 * installation's registry file, each opening it for itself, and then writes the files in the
 * shared data and programs folders. A step that can't write ends in Fail, which throws, so the
 * later steps don't run and what was written before stays.
 */
#include "demo/DemoSettings.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <utility>

#include "platform/base/PlatformError.h"
#include "platform/erp/Installation.h"
#include "platform/erp/RotoFile.h"
#include "platform/erp/ScreenClasses.h"
#include "platform/os/ProfileStrings.h"
#include "platform/os/Registry.h"

namespace demo {

namespace {

namespace fs = std::filesystem;
namespace os = platform::os;

constexpr const char* kConfigurationKey =
    "SOFTWARE\\ACCPAC International, Inc.\\ACCPAC\\Configuration";

// The error code is the same whatever went wrong; just the text tells the cases apart, as in
// "Could not write the registry." Being noreturn, it lets callers go on without a return of their
// own.
[[noreturn]] void Fail(const std::string& what) {
    throw platform::PlatformError(platform::errors::kPathNotFound, "qzdemo",
                                  "Could not write " + what + ".");
}

// The folders are named relative to the root (the registry file's folder), so a copy of the
// installation works on its own.
void WriteConfigurationKey(const std::string& folder) {
    os::Registry registry(os::Registry::InstallationFile(folder));
    if (registry.CreateKey(os::HKEY_LOCAL_MACHINE, kConfigurationKey) != os::ERROR_SUCCESS)
        Fail("the registry");
    // Each value equals its own name because the folders sit directly under the root. An absolute
    // path here would tie a copied installation to the old place.
    for (const auto& [name, value] :
         {std::pair{"Programs", "Programs"}, std::pair{"SharedData", "SharedData"}}) {
        if (registry.SetValue(os::HKEY_LOCAL_MACHINE, kConfigurationKey, name,
                              os::RegistryValue::FromText(value)) != os::ERROR_SUCCESS) {
            Fail("the registry");
        }
    }
}

// Addresses from customer data (e-mail cell buttons) open with the desktop's document opener.
void WriteMailHandler(const std::string& folder) {
    // %1 is where the address goes, and the quotes around it keep the address together as one
    // argument.
    constexpr const char* kMailHandlerKey = "SOFTWARE\\Classes\\mailto\\shell\\open\\command";
    os::Registry registry(os::Registry::InstallationFile(folder));
    if (registry.CreateKey(os::HKEY_LOCAL_MACHINE, kMailHandlerKey) != os::ERROR_SUCCESS ||
        registry.SetValue(os::HKEY_LOCAL_MACHINE, kMailHandlerKey, "",
                          os::RegistryValue::FromText("xdg-open \"%1\"")) != os::ERROR_SUCCESS) {
        Fail("the registry");
    }
}

// The spreadsheet application that worksheets are saved to and opened from, version 16.
void WriteSpreadsheetRegistration(const std::string& folder) {
    constexpr const char* kCurVerKey = "SOFTWARE\\Classes\\Excel.Application\\CurVer";
    os::Registry registry(os::Registry::InstallationFile(folder));
    // The value is set only once the key has been created, as || stops at the first failure.
    if (registry.CreateKey(os::HKEY_LOCAL_MACHINE, kCurVerKey) != os::ERROR_SUCCESS ||
        registry.SetValue(os::HKEY_LOCAL_MACHINE, kCurVerKey, "",
                          os::RegistryValue::FromText("Excel.Application.16")) !=
            os::ERROR_SUCCESS) {
        Fail("the registry");
    }
}

using Entries = std::initializer_list<std::pair<const char*, const char*>>;

// Writes one key at a time and stops at the first failure, so earlier keys may already be in the
// file. The same file can be passed again for another section, as is done for MENU and ShipOrders.
void WriteIni(const fs::path& file, const char* section, Entries entries) {
    for (const auto& [key, value] : entries) {
        if (!os::WritePrivateProfileString(section, key, value, file))
            Fail(file.filename().string());
    }
}

// Receivables' screen table: the Ship-To Locations control that Extended Ship-To Locations
// hosts, beside a record of another type that readers skip.
void WriteScreenTable(const fs::path& file) {
    using platform::erp::RotoFile;
    // The error code is left unread on purpose: if the folder can't be made, opening the file
    // fails too and the check at the end reports it.
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // Both records have the object id of AR1600 and differ in type, so a reader has to check the
    // type as well to find the control.
    const std::string bytes =
        RotoFile::File({RotoFile::Record(RotoFile::ObjectIdOf("AR1600"), 4, "AR1600.hlp"),
                        RotoFile::Record(RotoFile::ObjectIdOf("AR1600"), RotoFile::kScreenControl,
                                         std::string("AR1600.ocx#Version=6,1,0,0/") +
                                             platform::erp::kShipToLocationsClassId)});
    // Binary mode keeps the bytes as built, without newline translation.
    std::ofstream out(file, std::ios::binary);
    // The flush brings out write errors that would otherwise surface in the destructor, where they
    // are lost. A file that did not open fails at the first test.
    if (!(out << bytes) || !out.flush()) Fail(file.string());
}

}  // namespace

void CreateDemoSettingsFiles(const std::string& folder) {
    const platform::erp::Installation staged(folder);
    WriteConfigurationKey(folder);
    WriteMailHandler(folder);
    WriteSpreadsheetRegistration(folder);
    const fs::path settings =
        fs::path(staged.SharedDataFolder()) / "COMPANY" / "VantrellProductivityTools.ini";
    WriteIni(settings, "MENU",
             {{"QZ6201", "Yes"},
              {"QZ6202", "Yes"},
              {"QZ6203", "No"},
              {"QZ6204", "No"},
              {"QZ6205", "Yes"},
              {"QZ6206", "Yes"}});
    WriteIni(settings, "ShipOrders", {{"PostMode", "No"}});
    WriteIni(fs::path(staged.ProgramsFolder()) / "QZ61A" / "QZ.ini", "QZ",
             {{"BuildNumber", "QZ.6.61A Build 1207"}});
    WriteIni(fs::path(staged.ProgramsFolder()) / "Runtime" / "a4w.ini", "General",
             {{"ProductUpdate", "1"}});
    // Unlike the ini files, whose folders must already exist, the screen table makes its own
    // folder.
    WriteScreenTable(fs::path(staged.ProgramsFolder()) / "AR61A" / "roto.dat");
}

}  // namespace demo
