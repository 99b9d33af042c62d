/*
 * Shows a file dialog set up from a request and returns the chosen path, or nothing when the user
 * cancels. The request's filter string is first turned into Qt's form, because the preselected
 * filter is picked by its position in that list.
 */
#include "desktop/qt/QtFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

#include "desktop/qt/QtText.h"

namespace qz::desktop::qt {

QStringList QtFileDialogs::NameFilters(const std::string& filter) {
    const QStringList parts = ToQString(filter).split('|');
    QStringList filters;
    // Parts are taken in pairs of name and patterns; a last part without a partner is dropped.
    // "Books (*.xls)|*.xls;*.xlsx" becomes "Books (*.xls *.xlsx)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Qt reads the patterns from the parentheses at the end of the name, so the name's own
        // "(*.xlsx)" gives way to the real patterns.
        QString name = parts[i].trimmed();
        const qsizetype open = name.lastIndexOf('(');
        // A name that starts with its only parenthesis is kept, as cutting there would leave it
        // empty.
        if (open > 0 && name.endsWith(')')) name = name.left(open).trimmed();
        filters << name + " (" + patterns.trimmed() + ")";
    }
    return filters;
}

std::optional<std::string> QtFileDialogs::Show(const platform::ui::FileDialogRequest& request) {
    QFileDialog dialog(parent_.Get(), ToQString(request.title), ToQString(request.initDir));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1. With two filters, 0 selects the first and 9 the second.
        const int chosen = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size()));
        dialog.selectNameFilter(filters[chosen - 1]);
    }
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(ToQString(request.defaultExt));
    if (!request.fileName.empty()) dialog.selectFile(ToQString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ToStdString(dialog.selectedFiles().front());
}

}  // namespace qz::desktop::qt
