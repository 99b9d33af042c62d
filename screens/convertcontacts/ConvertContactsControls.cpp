/*
 * Builds the surface of the contact conversion screen and connects it to the screen's handlers.
 * InitializeControlsHook creates the controls, moves them to fixed positions and then wires their
 * events; the pointers kept during creation are what the handlers and the key settings code work
 * with later. Captions, the status text and the progress bar are also set here, most of them
 * through control keys.
 */
#include "frame/DBLink.h"
#include "platform/erp/FreeField.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "screens/convertcontacts/ConvertContactsScreen.h"
#include "screens/convertcontacts/DBLinkContactSql.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kDropDownList = 2;

// One row of the layout table. The key is the name by which Child finds the control; an element of
// a control array carries its index in brackets, as in "cboKey(1)".
struct Placement {
    const char* key;
    double left;
    double top;
    double width;
    double height;
};

// Positions in twips, the controls of the two frames relative to their frame; the right-hand
// column fits inside frmContactKey as the layout resource sizes it.
const Placement kPlacements[] = {
    {"cboSegments", 75, 225, 4590, 315},      {"lblSegments", 75, 675, 4590, 240},
    {"cboKey(0)", 75, 900, 4590, 315},        {"cboKey(1)", 75, 1275, 4590, 315},
    {"cboKey(2)", 75, 1650, 4590, 315},       {"lblLength(0)", 4725, 930, 2115, 240},
    {"lblLength(1)", 4725, 1312, 2115, 240},  {"lblLength(2)", 4725, 1680, 2115, 240},
    {"afecLength(0)", 6900, 900, 540, 315},   {"afecLength(1)", 6900, 1275, 540, 315},
    {"afecLength(2)", 6900, 1650, 540, 315},  {"lblTotal", 4725, 2062, 1965, 240},
    {"afecCodeLength", 6900, 2025, 540, 315}, {"lblSegmentCodeFiller", 3000, 2437, 1665, 240},
    {"cboFiller", 4725, 2400, 2040, 315},     {"afecFiller", 6900, 2400, 540, 315},
    {"frmProgress", 75, 2775, 7365, 1140},    {"lblConvert", 75, 225, 7140, 315},
    {"ProgressBar", 75, 675, 7140, 315},      {"cmdConvert", 75, 4125, 1740, 315},
};

}  // namespace

ConvertContactsScreen::ConvertContactsScreen(ScreenConstants constants, ScreenServices services)
    : CommandScreen(std::move(constants), std::move(services)) {}

ConvertContactsScreen::~ConvertContactsScreen() = default;

// The order matters: placing looks the controls up by key, and wiring dereferences pointers that
// AddControls sets.
void ConvertContactsScreen::InitializeControlsHook() {
    AddControls();
    PlaceControls();
    WireHandlers();
    DeclareBusyControls(
        {{"mnuFile", "mnuHelp", "cboSegments", "cboFiller", "cboKey(0)", "cboKey(1)", "cboKey(2)",
          "afecLength(0)", "afecLength(1)", "afecLength(2)", "cmdOpenLog"},
         {},
         {"cmdConvert", "APP_Close_Button"}});
}

// The last argument of Add names the parent, so the progress frame sits inside the key frame and
// its label and bar inside the progress frame. Controls that stand alone get index -1, array
// elements 0 to 2. Only controls that are used later through a pointer are kept as members; the
// others are reached by key.
void ConvertContactsScreen::AddControls() {
    ui::UserControl& surface = Surface();
    auto& key = surface.Add<ui::Frame>("frmContactKey");
    cboSegments_ = &surface.Add<ui::ComboBox>("cboSegments", -1, &key);
    surface.Add<ui::Label>("lblSegments", -1, &key);
    for (int i = 0; i < 3; ++i) {
        cboKey_[static_cast<size_t>(i)] = &surface.Add<ui::ComboBox>("cboKey", i, &key);
        surface.Add<ui::Label>("lblLength", i, &key);
        afecLength_[static_cast<size_t>(i)] =
            &surface.Add<ui::AccpacFieldEditControl>("afecLength", i, &key);
    }
    surface.Add<ui::Label>("lblTotal", -1, &key);
    afecCodeLength_ = &surface.Add<ui::AccpacFieldEditControl>("afecCodeLength", -1, &key);
    surface.Add<ui::Label>("lblSegmentCodeFiller", -1, &key);
    cboFiller_ = &surface.Add<ui::ComboBox>("cboFiller", -1, &key);
    afecFiller_ = &surface.Add<ui::AccpacFieldEditControl>("afecFiller", -1, &key);
    auto& progress = surface.Add<ui::Frame>("frmProgress", -1, &key);
    progress.SetTag("TFTT");
    surface.Add<ui::Label>("lblConvert", -1, &progress).SetTag("TFTF");
    progressBar_ = &surface.Add<ui::ProgressBar>("ProgressBar", -1, &progress);
    progressBar_->SetTag("TFTF");
    surface.Add<ui::CommandButton>("cmdConvert");
    surface.Add<ui::CommandButton>("cmdOpenLog").SetTag("FFFT");
    // The lists offer a choice without free typing, because later code reads the position of the
    // chosen entry and not its text.
    for (ui::ComboBox* list : {cboSegments_, cboFiller_, cboKey_[0], cboKey_[1], cboKey_[2]})
        list->SetStyle(kDropDownList);
}

// A key without a control is passed over. The frame frmContactKey and the button cmdOpenLog have
// no row in the table, so this leaves them where they are. Widths have to agree with the parent:
// frmProgress ends at 75 + 7365 = 7440, the same edge as the length fields at 6900 + 540.
void ConvertContactsScreen::PlaceControls() {
    for (const Placement& place : kPlacements) {
        if (ui::Control* control = Child(place.key))
            control->Move(place.left, place.top, place.width, place.height);
    }
}

// The handlers capture the screen by pointer, so it must live as long as they can be called. The
// lists and length fields are used without a test, whereas the two buttons are looked up and
// skipped if absent.
void ConvertContactsScreen::WireHandlers() {
    cboSegments_->OnClick = [this] { cboSegments_Click(); };
    cboFiller_->OnClick = [this] { cboFiller_Click(); };
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, since the loop variable is gone by the time the handler
        // runs.
        cboKey_[static_cast<size_t>(i)]->OnClick = [this, i] { cboKey_Click(i); };
        // Leaving a length field only refreshes the total and does not touch the flag passed in;
        // the range of a length is tested in ValidateKeySegments.
        afecLength_[static_cast<size_t>(i)]->OnValidate = [this](bool&) { ShowTotal(); };
    }
    if (ui::Control* convert = Child("cmdConvert"))
        convert->OnClick = [this] { cmdConvert_Click(); };
    if (ui::Control* log = Child("cmdOpenLog")) log->OnClick = [this] { cmdOpenLog_Click(); };
}

// Sets the captions that need no data. Those that contain the description of the contact id are
// filled in by PrepareKeyControls, which needs the view for them.
void ConvertContactsScreen::SetCaptions() {
    for (int i = 0; i < 3; ++i) SetCaption("lblLength(" + std::to_string(i) + ")", UI(1002));
    SetCaption("lblSegmentCodeFiller", UI(1003));
    SetMenuCaptions({{"Help_Contents", 22638}, {"File_LogFiles", 22285}, {"Help_Web", 22212}});
    SetAppCaptions({{"frmProgress", 22400},
                    {"cmdConvert", 21039},
                    {"cmdOpenLog", 22286},
                    {"cmdCancel", 21002}});
}

void ConvertContactsScreen::ShowStatus(const std::string& text) { SetCaption("lblConvert", text); }

void ConvertContactsScreen::StepProgress(std::int32_t steps) {
    if (progressBar_ == nullptr) return;
    // The bar stops at its maximum: at 98 of 100, a step of 5 would give 103 and is shown as 100.
    const double next = progressBar_->Position() + steps;
    progressBar_->SetPosition(next > progressBar_->Max() ? progressBar_->Max() : next);
}

}  // namespace qz
