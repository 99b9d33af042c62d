// Views of the controls the user types into or chooses from.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "desktop/qt/KindViews.h"
#include "desktop/qt/QtText.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"

namespace qz::desktop::qt {

namespace {

// An empty name stands for a full refresh, so it counts as a change of the list too.
bool IsListChange(const std::string& p) {
    return p.empty() || p == "List" || p == "ListIndex" || p == "Text" || p == "Selected";
}

}  // namespace

ViewPtr MakeTextBoxView(platform::ui::TextBox& model, QWidget* parent, UserActions& actions) {
    auto* edit = new QLineEdit(parent);
    auto show = [&model, edit] {
        const QSignalBlocker quiet(edit);
        edit->setText(ToQString(model.Text()));
    };
    QObject::connect(edit, &QLineEdit::editingFinished, [&model, &actions, edit, show] {
        const std::string text = ToStdString(edit->text());
        // Editing also finishes when the focus leaves, so a text equal to the model's is not
        // entered again.
        if (text != model.Text()) actions.Run([&model, &text] { model.Enter(text); });
        // Shows what the model made of the entry, or its old text when the entry was not taken.
        show();
    });
    return std::make_unique<ControlView>(model, edit, [&model, edit, show](const std::string& p) {
        if (p.empty() || p == "Text" || p == "Value") show();
        // Locked makes the edit read-only without disabling it, so its text can still be selected
        // and copied.
        if (p.empty() || p == "Locked") edit->setReadOnly(model.Locked());
        if (p.empty() || p == "PasswordChar") {
            edit->setEchoMode(model.PasswordChar().empty() ? QLineEdit::Normal
                                                           : QLineEdit::Password);
        }
        // A length of zero or less means no limit of the model's own, and the line edit gets
        // 32767, Qt's default. It is read on a full refresh only.
        if (p.empty()) edit->setMaxLength(model.MaxLength() > 0 ? model.MaxLength() : 32767);
    });
}

ViewPtr MakeComboBoxView(platform::ui::ComboBox& model, QWidget* parent, UserActions& actions) {
    auto* combo = new QComboBox(parent);
    auto show = [&model, combo] {
        const QSignalBlocker quiet(combo);
        // Comes first because the combo has a line edit only while editable. The text is set last,
        // since clearing the list and choosing an index both overwrite it.
        combo->setEditable(model.Style() != platform::ui::ComboBox::kDropdownList);
        combo->clear();
        for (int i = 0; i < model.ListCount(); ++i) combo->addItem(ToQString(model.List(i)));
        combo->setCurrentIndex(model.ListIndex());
        if (combo->isEditable()) combo->setEditText(ToQString(model.Text()));
    };
    auto enter = [&model, &actions, show](const std::string& text) {
        actions.Run([&model, &text] { model.Enter(text); });
        show();
    };
    QObject::connect(combo, &QComboBox::activated, [&model, enter](int index) {
        // An editable combo can append text typed with Enter as a row of its own, whose index lies
        // past the model's list. Such an index is ignored here, and the text goes in through
        // editingFinished.
        if (index >= 0 && index < model.ListCount()) enter(model.List(index));
    });
    // Filled once before connecting, because lineEdit returns null until the style has made the
    // combo editable.
    show();
    if (QLineEdit* line = combo->lineEdit()) {
        QObject::connect(line, &QLineEdit::editingFinished, [&model, line, enter] {
            const std::string text = ToStdString(line->text());
            if (text != model.Text()) enter(text);
        });
    }
    return std::make_unique<ControlView>(model, combo, [show](const std::string& p) {
        if (IsListChange(p)) show();
    });
}

ViewPtr MakeListBoxView(platform::ui::ListBox& model, QWidget* parent, UserActions& actions) {
    auto* list = new QListWidget(parent);
    auto show = [&model, list] {
        const QSignalBlocker quiet(list);
        list->clear();
        for (int i = 0; i < model.ListCount(); ++i) {
            list->addItem(ToQString(model.List(i)));
            if (model.MultiSelect()) list->item(i)->setSelected(model.Selected(i));
        }
        // With multiple selection the current row moves without touching the rows just selected
        // above. With single selection it becomes the one selected row.
        list->setCurrentRow(model.ListIndex(), model.MultiSelect()
                                                   ? QItemSelectionModel::NoUpdate
                                                   : QItemSelectionModel::ClearAndSelect);
    };
    QObject::connect(list, &QListWidget::itemClicked, [&model, &actions, list, show](auto* item) {
        // The row is read before show runs, as clearing the list deletes the clicked item.
        const int row = list->row(item);
        if (row >= 0 && row < model.ListCount()) {
            actions.Run([&model, row] { model.Enter(model.List(row)); });
        }
        show();
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [&model, &actions](auto*) {
        // The handler runs only when one is set and the control is effectively enabled.
        if (model.OnDblClick && model.EffectivelyEnabled()) actions.Run(model.OnDblClick);
    });
    return std::make_unique<ControlView>(model, list, [&model, list, show](const std::string& p) {
        // The selection mode is set before the rows are filled and selected below.
        if (p.empty()) {
            list->setSelectionMode(model.MultiSelect() ? QAbstractItemView::MultiSelection
                                                       : QAbstractItemView::SingleSelection);
        }
        if (IsListChange(p)) show();
    });
}

ViewPtr MakeScrollBarView(platform::ui::ScrollBar& model, QWidget* parent, UserActions& actions) {
    auto* bar = new QScrollBar(parent);
    auto show = [&model, bar] {
        // Range and value changes emit valueChanged, which would enter the value in the model and
        // call this again.
        const QSignalBlocker quiet(bar);
        // The longer side gives the direction: 200 by 17 is horizontal, 17 by 200 vertical, and a
        // square horizontal.
        bar->setOrientation(model.Width() >= model.Height() ? Qt::Horizontal : Qt::Vertical);
        bar->setRange(model.Min(), model.Max());
        bar->setSingleStep(model.SmallChange());
        bar->setPageStep(model.LargeChange());
        // Set after the range, because Qt cuts a value to the range in force: 150 would become 99
        // under the default of 0 to 99.
        bar->setValue(model.Position());
    };
    QObject::connect(bar, &QScrollBar::valueChanged, [&model, &actions, show](int value) {
        actions.Run([&model, value] { model.Enter(std::to_string(value)); });
        show();
    });
    // The property name is ignored, as size, range and position all feed the same refresh.
    return std::make_unique<ControlView>(model, bar, [show](const std::string&) { show(); });
}

ViewPtr MakeProgressBarView(platform::ui::ProgressBar& model, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    constexpr int kSteps = 1000;
    bar->setRange(0, kSteps);
    return std::make_unique<ControlView>(model, bar, [&model, bar](const std::string&) {
        const double span = model.Max() - model.Min();
        // With Min 0, Max 200 and Position 50 the part is 0.25, which shows as 250 of 1000 steps.
        // An empty or reversed range shows no progress instead of dividing by zero.
        const double part = span > 0 ? (model.Position() - model.Min()) / span : 0;
        bar->setValue(static_cast<int>(std::clamp(part, 0.0, 1.0) * kSteps));
    });
}

}  // namespace qz::desktop::qt
