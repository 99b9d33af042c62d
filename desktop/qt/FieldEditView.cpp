// The view of the field edit control: its value in a line edit, or for a list field a
// drop-down of the list's texts, the finder button beside it.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include "desktop/qt/KindViews.h"
#include "desktop/qt/QtText.h"
#include "platform/ui/AccpacFieldEditControl.h"

namespace qz::desktop::qt {

// The callback handed to ControlView takes a property name, and an empty name refreshes the whole
// control. The handlers hold the model and the actions by reference, so both must outlive the box
// and its children.
ViewPtr MakeFieldEditView(platform::ui::AccpacFieldEditControl& model, QWidget* parent,
                          UserActions& actions) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // The caption stands before the value, as a label of the control's own.
    auto* caption = new QLabel(box);
    caption->setObjectName("caption");
    auto* edit = new QLineEdit(box);
    edit->setObjectName("value");
    auto* finder = new QToolButton(box);
    finder->setObjectName("finder");
    finder->setIcon(box->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    finder->setToolTip("Finder");
    auto* list = new QComboBox(box);
    list->setObjectName("list");
    layout->addWidget(caption);
    layout->addWidget(edit, 1);
    layout->addWidget(list, 1);
    layout->addWidget(finder);
    // Redraws the value from the model. The handlers below keep copies of this lambda, so it stays
    // usable after the function returns.
    auto show = [&model, edit, list] {
        const QSignalBlocker quietEdit(edit);
        const QSignalBlocker quietList(list);
        const auto* entries = model.ListEntries();
        edit->setVisible(entries == nullptr);
        list->setVisible(entries != nullptr);
        list->clear();
        // A null list means a plain field shown in the line edit. A list that exists but is empty
        // still shows the drop-down, with nothing in it.
        if (entries == nullptr) {
            edit->setText(ToQString(model.DisplayValue()));
            return;
        }
        for (const auto& entry : *entries) list->addItem(ToQString(entry.text));
        // When no entry has the model's text, findText gives -1 and the drop-down shows no choice
        // rather than a wrong one.
        list->setCurrentIndex(list->findText(ToQString(model.DisplayValue())));
    };
    QObject::connect(edit, &QLineEdit::editingFinished, [&model, &actions, edit, show] {
        const std::string text = ToStdString(edit->text());
        // Leaving the field also ends editing, so an unchanged text is not entered again. The
        // inner lambda holds the text by reference and must run before this handler returns.
        if (text != model.DisplayValue()) actions.Run([&model, &text] { model.Enter(text); });
        // Runs whether or not the entry was taken, so the edit goes back to the value the model
        // now holds.
        show();
    });
    QObject::connect(list, &QComboBox::activated, [&model, &actions, list, show](int index) {
        const std::string text = ToStdString(list->itemText(index));
        if (text != model.DisplayValue()) actions.Run([&model, &text] { model.Enter(text); });
        show();
    });
    QObject::connect(finder, &QToolButton::clicked, [&model, &actions, show] {
        actions.Run([&model] { model.PressFinder(); });
        show();
    });
    return std::make_unique<ControlView>(
        model, box, [&model, finder, caption, show](const std::string& p) {
            // An empty caption hides its label, which then takes no room in the layout.
            if (p.empty() || p == "Caption") {
                caption->setText(ToQString(model.Caption()));
                caption->setVisible(!model.Caption().empty());
            }
            if (p.empty() || p == "Value" || p == "Field" || p == "Text" || p == "Saved") show();
            if (p.empty() || p == "ViewFinderButton") finder->setVisible(model.ViewFinderButton());
        });
}

}  // namespace qz::desktop::qt
