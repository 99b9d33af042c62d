#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "desktop/qt/ControlView.h"
#include "desktop/qt/UserActions.h"

namespace platform::ui {
class Label;
class CommandButton;
class CheckBox;
class OptionButton;
class Frame;
class TextBox;
class ComboBox;
class ListBox;
class ScrollBar;
class ProgressBar;
class Image;
class PictureBox;
class Line;
class Shape;
class ListView;
class TreeView;
class TabbedContainer;
class AccpacFieldEditControl;
}  // namespace platform::ui

// The views of the plain control kinds: each makes the kind's widget as a child of `parent`,
// turns the user's doing into the model's user actions and brings the widget up to date from
// the model. The model stays the truth: after a user action the widget shows the model again
// (a refused entry puts the old value back).
namespace qz::desktop::qt {

// "&Save" as a label shows it: single ampersands go, "&&" is one.
QString CaptionText(const std::string& caption);

ViewPtr MakeLabelView(platform::ui::Label& model, QWidget* parent, UserActions& actions);
ViewPtr MakeCommandButtonView(platform::ui::CommandButton& model, QWidget* parent,
                              UserActions& actions);
ViewPtr MakeCheckBoxView(platform::ui::CheckBox& model, QWidget* parent, UserActions& actions);
ViewPtr MakeOptionButtonView(platform::ui::OptionButton& model, QWidget* parent,
                             UserActions& actions);
ViewPtr MakeFrameView(platform::ui::Frame& model, QWidget* parent, UserActions& actions);

ViewPtr MakeTextBoxView(platform::ui::TextBox& model, QWidget* parent, UserActions& actions);
ViewPtr MakeComboBoxView(platform::ui::ComboBox& model, QWidget* parent, UserActions& actions);
ViewPtr MakeListBoxView(platform::ui::ListBox& model, QWidget* parent, UserActions& actions);
ViewPtr MakeScrollBarView(platform::ui::ScrollBar& model, QWidget* parent, UserActions& actions);
ViewPtr MakeProgressBarView(platform::ui::ProgressBar& model, QWidget* parent);

ViewPtr MakeImageView(platform::ui::Image& model, QWidget* parent, UserActions& actions);
ViewPtr MakePictureBoxView(platform::ui::PictureBox& model, QWidget* parent, UserActions& actions);
ViewPtr MakeLineView(platform::ui::Line& model, QWidget* parent);
ViewPtr MakeShapeView(platform::ui::Shape& model, QWidget* parent);

ViewPtr MakeListViewView(platform::ui::ListView& model, QWidget* parent, UserActions& actions);
ViewPtr MakeTreeViewView(platform::ui::TreeView& model, QWidget* parent, UserActions& actions);
ViewPtr MakeTabbedContainerView(platform::ui::TabbedContainer& model, QWidget* parent,
                                UserActions& actions);

// A text box with the finder button beside it when the control has one.
ViewPtr MakeFieldEditView(platform::ui::AccpacFieldEditControl& model, QWidget* parent,
                          UserActions& actions);

}  // namespace qz::desktop::qt
