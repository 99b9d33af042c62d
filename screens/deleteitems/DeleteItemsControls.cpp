/*
 * Describes the item deletion screen to its range base class as data, and adds what that data does
 * not carry. The constructor hands over one declaration of data sources, control placements,
 * captions and busy states; the overrides then add the log button and file dialog, wire the grid,
 * and caption the import menu entries. Controls and sources are tied together by name strings, so
 * a renamed key must change wherever it is looked up.
 */
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/CommonDialog.h"
#include "screens/deleteitems/DeleteItemsScreen.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr long kImportHelpContext = 110;

RangeScreenDeclaration DeleteItemsDeclaration() {
    RangeScreenDeclaration d;
    // In binding order.
    d.sources = {
        {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr},
        {"adsICITEMro", "IC0310", "ICITEM_", nullptr},
        {"adsICITEMOro", "IC0313", "ICICTEMO_", "adsICITEMro"},
        {"adsICOFD", "IC0377", "ICOFD_", nullptr},
    };
    d.closingOrder = {"adsCSOPTFD", "adsICITEMro", "adsICITEMOro"};
    // The import positions RangeSource(), while CurrentItem reads "adsICITEMro" by name; both must
    // be one source, or imported rows would take another record's number.
    d.rangeSource = "adsICITEMro";
    d.optionalSource = "adsICITEMOro";
    d.applicationOptionalSource = "adsICOFD";
    d.optionalDefinitionSource = "adsCSOPTFD";
    d.grid = "agItems";
    // The controls of frmRange are placed relative to their frame.
    d.placements = {
        {"cmdCriteria", 7950, 3150, 1740},
        {"cmdLoad", 9765, 3150, 1740},
        {"cmdOpenLog", 7710, 9210, 1740},
    };
    d.menuCaptions = {{"Help_Contents", 22638},
                      {"File_LogFiles", 22285},
                      {"File_ResetDefaults", 22459},
                      {"Help_Web", 22212}};
    d.appCaptions = {{"cmdOpenLog", 22286}, {"frmRange", 22255}, {"lblSelectBy", 22498}};
    // The screen prints nothing: no Print Setup.
    d.hiddenAtOpening = {"mnuFile_PrintSetup", "mnuFile_s1", "popmnuFile_PrintSetup",
                         "popmnuFile_s1"};
    d.helpContext = 6105;
    d.applicationId = "IC";
    d.applicationNameText = 22230;
    d.logPrefix = "DeleteItems";
    d.busy = {
        .disabled = {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "cmdOpenLog"},
        .needRows = {"agItems", "cmdSelectAll", "cmdSelectNone", "cmdProcess"},
        .hidden = {"cmdProcess", "APP_Close_Button"},
    };
    return d;
}

}  // namespace

DeleteItemsScreen::DeleteItemsScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreen(std::move(constants), std::move(services), DeleteItemsDeclaration()) {}

DeleteItemsScreen::~DeleteItemsScreen() = default;

void DeleteItemsScreen::AddResultControls() {
    // The declaration's placement and caption for "cmdOpenLog" refer to this key.
    Surface().Add<ui::CommandButton>("cmdOpenLog").SetTag("FFTT");
    // ItemListReader fetches this dialog by name when an import starts.
    Surface().Add<ui::CommonDialog>("cdlg");
}

// WireGridActions wraps the handlers the grid holds at that moment, so the standard ones must
// already be set; one assigned later would replace the wrapper.
void DeleteItemsScreen::WireScreen() { WireGridActions(); }

void DeleteItemsScreen::SetScreenCaptions() {
    SetCaption("mnuFile_Import", Tmpl(1007));
    SetCaption("popmnuFile_Import", Tmpl(1019));
}

void DeleteItemsScreen::SetScreenMenuHelpIDs() {
    for (const char* key : {"mnuFile_Import", "popmnuFile_Import"}) {
        // Each entry has its own guarded step, so a failure on one still lets the other get its
        // help context.
        platform::GuardedStep(Constants().className, [&] {
            if (ui::Control* menu = Child(key)) menu->SetHelpContextID(kImportHelpContext);
        });
    }
}

}  // namespace qz
