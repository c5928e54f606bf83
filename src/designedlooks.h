// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

class QLabel;
class QWidget;

// Window descriptions give fonts in pixels and colours as dynamic properties
// (fontPixels, textColour, backgroundColour), which Qt Designer cannot apply
// by itself; this puts them on the widgets once, after setupUi.
void applyDesignedLooks(QWidget* root);

void setTextLook(QWidget* widget, int pixels, bool bold, const QColor& colour);

// The windows are designed light, with fixed black, red, grey and blue on them.
// On a dark desktop they get Qt's standard light palette instead of the
// desktop's, so that every fixed colour keeps its designed contrast; a light
// desktop's palette stays as it is.
void keepLightLook();

// The label takes the size of its caption in the face it gets, each time it
// shows: a label hidden at start costs no font before the first picture.
void sizeToCaptionWhenShown(QLabel* label);
