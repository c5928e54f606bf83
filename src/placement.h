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

// Where a window's frame must go once the frame is known, or none where it
// stands there already (the window manager may have fitted it itself).
std::optional<QPoint> refittedPlace(const QPoint& designed, const QSize& frame, const QPoint& now,
                                    const QRect& available);

// Puts a top-level window's frame at its designed place, fitted to the screen
// that holds that place. A window manager tells the frame's size only once it
// has framed the window: until then the frame is taken to be the window plus
// `expectedMargins` (those of a window it framed before), and the place is
// checked again once the real frame is known. Call it before the window is
// shown: Qt can tell a frame's place from a client area's place only for a
// window that is not on the screen yet or that the window manager has framed.
void placeWindow(QWidget* window, const QPoint& designed, const QMargins& expectedMargins = {});

// The widths of the frame that the window manager drew around a shown window:
// where an X11 window manager names its frames, the visible frame it named
// (none until it has); GNOME 44 and later hold it in a larger window with
// invisible borders, which Qt measures as the frame.
QMargins frameMargins(const QWidget* window);

// Where a shown window's frame stands: its client area's place less the frame.
QPoint framePlace(const QWidget* window);

// Whether margins read from a window tell the frame its window manager drew:
// they do not before it has framed the window, nor while its frame window is
// still smaller than the window (GNOME 48 through XWayland, for a moment after
// the window is mapped: Qt then reports margins below zero).
bool knownFrame(const QMargins& margins);
