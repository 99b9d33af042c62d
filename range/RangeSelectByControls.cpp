/*
 * Creates, places and wires the Select-By rows, where one index ties together a combo, its From
 * edit and its To edit. Add has to run first, because Place and Wire walk the vectors it fills.
 * Once wired, the events reach the engine through the screen, which is asked for it at each event,
 * so they do nothing there while the screen has none to give.
 */
#include "range/RangeSelectByControls.h"

#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Container.h"
#include "platform/ui/Label.h"
#include "range/RangeModule.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr double kRowHeight = 315;
constexpr double kFirstRowTop = 600;
constexpr double kRowStep = 360;
constexpr double kLabelTop = 300;

struct Column {
    const char* label;
    double left;
    double width;
};

// The combo column and the From and To columns, in twips inside the frame.
constexpr Column kColumns[] = {
    {"lblSelectBy", 75, 3405}, {"lblSelectFrom", 3600, 2925}, {"lblSelectTo", 6600, 2925}};

}  // namespace

void RangeSelectByControls::Add(ui::Container& surface, ui::Control& frame, int rows) {
    for (int i = 0; i < rows; ++i) {
        // The three vectors grow in step; Place and Wire take the size of cbo as the number of
        // rows and index the other two with it.
        cbo.push_back(&surface.Add<ui::ComboBox>("cboItem", i, &frame));
        cbo.back()->SetStyle(ui::ComboBox::kDropdownList);
        afeFrom.push_back(&surface.Add<ui::AccpacFieldEditControl>("afeItemFrom", i, &frame));
        afeTo.push_back(&surface.Add<ui::AccpacFieldEditControl>("afeItemTo", i, &frame));
    }
    for (const Column& column : kColumns) surface.Add<ui::Label>(column.label, -1, &frame);
}

void RangeSelectByControls::Place(ui::Container& surface) {
    for (size_t i = 0; i < cbo.size(); ++i) {
        // Row 0 stands at 600 and row 2 at 600 + 2 * 360 = 1320; with a height of 315, 45 twips
        // remain between rows.
        const double top = kFirstRowTop + kRowStep * static_cast<double>(i);
        cbo[i]->Move(kColumns[0].left, top, kColumns[0].width, kRowHeight);
        afeFrom[i]->Move(kColumns[1].left, top, kColumns[1].width, kRowHeight);
        afeTo[i]->Move(kColumns[2].left, top, kColumns[2].width, kRowHeight);
    }
    for (const Column& column : kColumns)
        surface.GetByKey(column.label).Move(column.left, kLabelTop, column.width, kRowHeight);
}

// The handlers keep a reference to the screen and copies of the row number and control pointers,
// so the screen must outlive any event the controls can still raise.
void RangeSelectByControls::Wire(RangeSelectByScreen& screen) {
    for (size_t index = 0; index < cbo.size(); ++index) {
        const int row = static_cast<int>(index);
        ui::ComboBox* combo = cbo[index];
        combo->OnClick = [&screen, row] {
            RangeModule* engine = screen.SelectByEngine();
            if (engine == nullptr) return;
            // The screen's hook runs before the engine handles the click, and both are inside the
            // same guard, so a failing hook keeps the engine from being called.
            screen.SelectByGuarded([&] {
                screen.SelectByClicking();
                engine->cboClick(row);
            });
        };
        combo->OnGotFocus = [&screen, row] {
            if (RangeModule* engine = screen.SelectByEngine()) engine->cboGotFocus(row);
        };
        for (ui::AccpacFieldEditControl* edit : {afeFrom[index], afeTo[index]}) {
            edit->OnButton = [&screen, combo, edit](int, int eventCode) {
                RangeModule* engine = screen.SelectByEngine();
                if (engine == nullptr) return;
                screen.SelectByGuarded([&] {
                    screen.SelectByFinderOpening();
                    // The field is looked up from the combo's present text, as the user may have
                    // picked another since wiring. It can be null, and is passed on as null to
                    // both calls below.
                    const auto field = engine->FieldByDescription(combo->Text());
                    RangeModule::PrepareOptionalFieldFinder(*edit, field.get(), eventCode);
                    screen.SelectByFinderPrepared(*edit, field.get(), eventCode);
                });
            };
            // Validation goes straight to the screen, without the engine test or the guard used
            // above, and the bool argument is left unchanged.
            edit->OnValidate = [&screen, edit, row](bool&) {
                screen.SelectByValidated(*edit, row);
            };
        }
    }
}

}  // namespace qz
