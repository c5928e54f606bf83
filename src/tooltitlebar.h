// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// The small title bar of a tool window without buttons, drawn by the window
// itself: its title, centred, and dragging it moves the window.
class ToolTitleBar : public QWidget
{
public:
    static constexpr int kHeight = 20;

    explicit ToolTitleBar(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
};

// Where the platform would frame `window` with a title bar that has minimise,
// maximise and close buttons whatever the window asks for (Qt's own title bar on
// Wayland), the window goes without the platform's frame and draws its own small
// title bar and a thin border. The designed client area keeps its size and
// controls, below the title bar. Call before the window is first shown.
void keepToolWindowWithoutButtons(QWidget* window);
