#pragma once

#include <QColor>

class QWidget;

// Window descriptions give fonts in pixels and colours as dynamic properties
// (fontPixels, textColour, backgroundColour), which Qt Designer cannot apply
// by itself; this puts them on the widgets once, after setupUi.
void applyDesignedLooks(QWidget* root);

void setTextLook(QWidget* widget, int pixels, bool bold, const QColor& colour);
