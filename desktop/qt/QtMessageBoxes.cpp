/*
 * Shows a message box request in a modal QMessageBox and turns the clicked button back into the
 * model's result. The lookup functions translate icon and buttons on the way in; a map from the
 * added buttons to results, built anew in each call, translates the answer on the way out.
 */
#include "desktop/qt/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "desktop/qt/QtText.h"

namespace qz::desktop::qt {

namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton ToQtButton(MsgResult result) {
    // The lookup throws std::out_of_range for a result without an entry, so a result must be
    // listed here before a request may offer it.
    static const std::map<MsgResult, QMessageBox::StandardButton> buttons = {
        {MsgResult::OK, QMessageBox::Ok},         {MsgResult::Cancel, QMessageBox::Cancel},
        {MsgResult::Abort, QMessageBox::Abort},   {MsgResult::Retry, QMessageBox::Retry},
        {MsgResult::Ignore, QMessageBox::Ignore}, {MsgResult::Yes, QMessageBox::Yes},
        {MsgResult::No, QMessageBox::No}};
    return buttons.at(result);
}

}  // namespace

MsgResult QtMessageBoxes::Show(const platform::ui::MessageBoxRequest& request) {
    QMessageBox box(ToQtIcon(request.icon), ToQString(request.title), ToQString(request.text),
                    QMessageBox::NoButton, parent_.Get());
    const std::vector<MsgResult> results = request.Results();
    std::map<QAbstractButton*, MsgResult> answers;
    for (MsgResult result : results) answers[box.addButton(ToQtButton(result))] = result;
    box.setDefaultButton(ToQtButton(request.DefaultResult()));
    // Escape answers Cancel when the box has it, else the only button.
    if (std::find(results.begin(), results.end(), MsgResult::Cancel) != results.end()) {
        // The button can be found only once the loop above has added it. With just Yes and No
        // neither branch runs, and Qt is left to settle what Escape does.
        box.setEscapeButton(box.button(QMessageBox::Cancel));
    } else if (results.size() == 1) {
        box.setEscapeButton(box.button(ToQtButton(results.front())));
    }
    box.exec();
    // A box that ends without one of the added buttons clicked gives the request's default.
    auto answer = answers.find(box.clickedButton());
    return answer != answers.end() ? answer->second : request.DefaultResult();
}

}  // namespace qz::desktop::qt
