#pragma once
// Tabs with less padding beside their captions, so that a row of long German captions
// fits the narrow window. Captions and mnemonics are drawn unchanged.
class QTabBar;

namespace tarvik {

// Horizontal space around a caption inside its tab, both sides together.
inline constexpr int kCompactTabPadding = 12;

// Gives `bar` the compact tab metrics of the application's style; `bar` owns what it
// is given.
void UseCompactTabs(QTabBar& bar);

}  // namespace tarvik
