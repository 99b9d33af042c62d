#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qz::desktop::qt::testing {

// Acts on the next modal dialog once it is up (the test's hand on a dialog's exec loop).
inline void OnNextModal(std::function<void(QWidget&)> act, int triesLeft = 200) {
    QTimer::singleShot(5, [act = std::move(act), triesLeft]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(*modal);
        } else if (triesLeft > 0) {
            OnNextModal(std::move(act), triesLeft - 1);
        }
    });
}

}  // namespace qz::desktop::qt::testing
