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

class QObject;

// A lone Alt takes the menu bar, and the next one leaves it, once each even
// while a screen reader listens: Qt's accessibility bridge then holds each key
// and sends a copy once the reader has seen it, and the copy of the Alt would
// leave the menu bar again right after the real key took it. Only the real key
// counts. The filter belongs to `owner`.
void altTakesMenuBarOnce(QObject* owner);
