#pragma once

#include <QFont>

class QLabel;

// Small sans-serif faces at fixed pixel sizes, so every caption fits its
// designed place whatever the screen's resolution.
QFont WindowFont(int pixelSize = 11);

// A label drawn as a link: underlined, in the palette's link colour, with a pointing hand.
void StyleAsLink(QLabel* label);
