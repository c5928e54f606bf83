// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAbstractButton;
class QButtonGroup;
class QLabel;

// Enter or Return on the focused button clicks it, as Space does, without
// making it its window's default button: Enter elsewhere does nothing.
void clickOnEnter(QAbstractButton* button);

#include <functional>

// A label that the keyboard can reach, as the last stop of its window's tab
// order: framed while it has the focus, and Enter, Return or Space on it runs `activate`.
void reachableByKeyboard(QLabel* label, std::function<void()> activate);

// Tab enters the group at its selected button, as desktops do; the arrow keys
// move within the group. The order of the groups stays.
void tabEntersAtSelected(QButtonGroup* group);
