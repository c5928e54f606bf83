// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Where a window's frame stands: at its designed place while the whole frame
// fits in the screen's available area (the area without panels); otherwise
// moved the least needed to fit, and a frame larger than the area starts at
// the area's top-left corner.
QPoint fittedPlace(const QPoint& designed, const QSize& frame, const QRect& available);

// Where a window placed with a frame of `expected` margins must go once its
// real frame is known, or none where the real frame fits at the same place.
// Told from the two frames alone, not from where the window seems to be at
// that moment: an X window manager may frame the window in a larger window
// with invisible borders (GNOME 44 and later), and until it says how wide the
// visible frame is, the window's place as Qt reports it is off by those borders.
std::optional<QPoint> refittedPlace(const QPoint& designed, const QSize& window, const QMargins& expected,
                                    const QMargins& real, const QRect& available);

// Puts a top-level window's frame at its designed place, fitted to the screen
// that holds that place. A window manager tells the frame's size only once it
// has framed the window: until then the frame is taken to be the window plus
// `expectedMargins` (those of a window it framed before), and the place is
// checked again once the real frame is known. Call it before the window is
// shown: Qt can tell a frame's place from a client area's place only for a
// window that is not on the screen yet or that the window manager has framed.
void placeWindow(QWidget* window, const QPoint& designed, const QMargins& expectedMargins = {});

// The widths of the frame that the window manager drew around a shown window.
QMargins frameMargins(const QWidget* window);

// Whether margins read from a window tell the frame its window manager drew:
// they do not before it has framed the window, nor while its frame window is
// still smaller than the window (GNOME 48 through XWayland, for a moment after
// the window is mapped: Qt then reports margins below zero).
bool knownFrame(const QMargins& margins);
