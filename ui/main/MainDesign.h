#pragma once

// The main window's designed measures, in pixels.
constexpr int kDesignWidth = 690;
constexpr int kDesignHeight = 395;
// The report pane's top, and the universe strip's height when it is shown.
constexpr int kPaneTop = 241;
constexpr int kStripHeight = 28;
// The colour legend's line under the report pane.
constexpr int kLegendHeight = 17;
