// Views of captions, buttons and frames.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "desktop/qt/KindViews.h"
#include "desktop/qt/QtText.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"

namespace qz::desktop::qt {

// Gives the caption without its access-key markers, for widgets that show it as plain text. A
// single "&" is dropped, also at the end, and "&&" stands for one "&": "&Save && Close" becomes
// "Save & Close".
QString CaptionText(const std::string& caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            shown += '&';
            ++i;
        }
    }
    return ToQString(shown);
}

ViewPtr MakeLabelView(platform::ui::Label& model, QWidget* parent, UserActions&) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The raw label pointer is usable here because ControlView::Update returns before the content
    // update once its widget is gone.
    return std::make_unique<ControlView>(model, label, [&model, label](const std::string& p) {
        if (p.empty() || p == "Caption") label->setText(CaptionText(model.Caption()));
    });
}

ViewPtr MakeCommandButtonView(platform::ui::CommandButton& model, QWidget* parent,
                              UserActions& actions) {
    auto* button = new QPushButton(parent);
    // With autoDefault on, a focused button in a dialog would take the Enter key from the button
    // the model marks as default.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked,
                     [&model, &actions] { actions.Run([&model] { model.Click(); }); });
    return std::make_unique<ControlView>(model, button, [&model, button](const std::string& p) {
        // The caption goes in unconverted, since QPushButton itself reads "&" as the access-key
        // marker and "&&" as a literal one.
        if (p.empty() || p == "Caption") button->setText(ToQString(model.Caption()));
        if (p.empty()) button->setDefault(model.Default());
    });
}

ViewPtr MakeCheckBoxView(platform::ui::CheckBox& model, QWidget* parent, UserActions& actions) {
    auto* box = new QCheckBox(parent);
    // Lets the box hold the third state, which the model numbers 2.
    box->setTristate(true);
    auto show = [&model, box] {
        // Blocks the box's signals while the model's state is copied in, so the copy is not
        // announced as a change.
        const QSignalBlocker quiet(box);
        box->setCheckState(model.State() == 1   ? Qt::Checked
                           : model.State() == 2 ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
    };
    // Qt has already moved the box on when clicked arrives; a tristate box goes from unchecked to
    // partially checked. The model decides the real state, and show puts that one back on the box.
    QObject::connect(box, &QCheckBox::clicked, [&model, &actions, show] {
        actions.Run([&model] { model.Click(); });
        show();
    });
    return std::make_unique<ControlView>(model, box, [&model, box, show](const std::string& p) {
        if (p.empty() || p == "Caption") box->setText(CaptionText(model.Caption()));
        if (p.empty() || p == "Value") show();
    });
}

ViewPtr MakeOptionButtonView(platform::ui::OptionButton& model, QWidget* parent,
                             UserActions& actions) {
    auto* button = new QRadioButton(parent);
    button->setAutoExclusive(false);  // the model clears the other options itself
    auto show = [&model, button] {
        const QSignalBlocker quiet(button);
        button->setChecked(model.On());
    };
    // Without auto-exclusion Qt switches a lit button off when it is clicked again. Showing the
    // model's state afterwards makes the button follow the model instead.
    QObject::connect(button, &QRadioButton::clicked, [&model, &actions, show] {
        actions.Run([&model] { model.Click(); });
        show();
    });
    return std::make_unique<ControlView>(model, button,
                                         [&model, button, show](const std::string& p) {
                                             if (p.empty() || p == "Caption")
                                                 button->setText(CaptionText(model.Caption()));
                                             if (p.empty() || p == "Value") show();
                                         });
}

// A frame has no click to pass on, so the user actions go unused and only the title follows the
// model.
ViewPtr MakeFrameView(platform::ui::Frame& model, QWidget* parent, UserActions&) {
    auto* frame = new QGroupBox(parent);
    return std::make_unique<ControlView>(model, frame, [&model, frame](const std::string& p) {
        if (p.empty() || p == "Caption") frame->setTitle(CaptionText(model.Caption()));
    });
}

}  // namespace qz::desktop::qt
