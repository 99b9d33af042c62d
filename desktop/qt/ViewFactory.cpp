/*
 * Picks a control's view by testing its dynamic type against a list of kinds. TryKind casts and,
 * on a match, calls the maker; the chain of alternatives stops at the first kind that fits. A
 * control that fits none gets a bare framed panel.
 */
#include "desktop/qt/ViewFactory.h"

#include <QFrame>

#include "desktop/qt/GridView.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TabbedContainer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"

namespace qz::desktop::qt {

namespace {

namespace ui = platform::ui;

// Tries one kind: the view when the control is a T.
template <typename T, typename Make>
bool TryKind(ui::Control& control, ViewPtr& view, Make&& make) {
    // The cast also accepts types derived from T, so a derived kind has to be tried before its
    // base.
    auto* typed = dynamic_cast<T*>(&control);
    if (typed == nullptr) return false;
    view = make(*typed);
    // True means that the type matched, even if the maker gave no view; the caller tests the view
    // separately.
    return true;
}

ViewPtr MakePanelView(ui::Control& control, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    return std::make_unique<ControlView>(control, panel);
}

}  // namespace

ViewPtr MakeControlView(ui::Control& control, QWidget* parent, UserActions& actions) {
    // Settled before the chain, since these controls would otherwise end up as panels.
    if (control.IsInvisibleKind() || dynamic_cast<ui::Menu*>(&control) != nullptr) return nullptr;
    ViewPtr view;
    // Adapts a maker to the one-argument call TryKind makes: with(MakeLabelView), handed a label,
    // calls MakeLabelView(label, parent, actions).
    auto with = [parent, &actions](auto maker) {
        return [parent, &actions, maker](auto& typed) { return maker(typed, parent, actions); };
    };
    // The same for makers that take no actions, as for the progress bar, line and shape.
    auto plain = [parent](auto maker) {
        return [parent, maker](auto& typed) { return maker(typed, parent); };
    };
    const bool known =
        TryKind<ui::AccpacGrid>(control, view,
                                [&](ui::AccpacGrid& grid) -> ViewPtr {
                                    return std::make_unique<GridView>(grid, parent, actions);
                                }) ||
        TryKind<ui::AccpacFieldEditControl>(control, view, with(MakeFieldEditView)) ||
        TryKind<ui::Label>(control, view, with(MakeLabelView)) ||
        TryKind<ui::CommandButton>(control, view, with(MakeCommandButtonView)) ||
        TryKind<ui::CheckBox>(control, view, with(MakeCheckBoxView)) ||
        TryKind<ui::OptionButton>(control, view, with(MakeOptionButtonView)) ||
        TryKind<ui::Frame>(control, view, with(MakeFrameView)) ||
        TryKind<ui::TextBox>(control, view, with(MakeTextBoxView)) ||
        TryKind<ui::ComboBox>(control, view, with(MakeComboBoxView)) ||
        TryKind<ui::ListBox>(control, view, with(MakeListBoxView)) ||
        TryKind<ui::ScrollBar>(control, view, with(MakeScrollBarView)) ||
        TryKind<ui::ProgressBar>(control, view, plain(MakeProgressBarView)) ||
        TryKind<ui::Image>(control, view, with(MakeImageView)) ||
        TryKind<ui::PictureBox>(control, view, with(MakePictureBoxView)) ||
        TryKind<ui::Line>(control, view, plain(MakeLineView)) ||
        TryKind<ui::Shape>(control, view, plain(MakeShapeView)) ||
        TryKind<ui::ListView>(control, view, with(MakeListViewView)) ||
        TryKind<ui::TreeView>(control, view, with(MakeTreeViewView)) ||
        TryKind<ui::TabbedContainer>(control, view, with(MakeTabbedContainerView));
    // The panel also replaces a null view from a matching maker. The move must be written out,
    // because a local inside a conditional expression is not moved by itself and a unique_ptr
    // cannot be copied.
    return known && view != nullptr ? std::move(view) : MakePanelView(control, parent);
}

}  // namespace qz::desktop::qt
