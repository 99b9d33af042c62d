#pragma once

#include <QString>
#include <cmath>
#include <string>

namespace qz::desktop::qt {

// Twips of the widget model to pixels on the screen and back.
inline constexpr double kTwipsPerPixel = 15.0;

inline int ToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double ToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// The model's texts are UTF-8.
inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string ToStdString(const QString& text) { return text.toStdString(); }

}  // namespace qz::desktop::qt
