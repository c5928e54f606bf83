// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tooltitlebar.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// The title bar's place, the controls' shift and the window's growth all allow for this width on
// each side.
constexpr int kBorder = 1;
constexpr int kTitlePixels = 11;

// A prefix test, because Qt's Wayland plugins go by several names, such as "wayland" and
// "wayland-egl".
bool platformTitleBarHasButtons()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Draws the thin border around a window without the platform's frame.
class Border final : public QObject
{
public:
    explicit Border(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The painter ends with this block, before false lets the window's own paint handler run
        // and open another.
        if (watched == m_window && event->type() == QEvent::Paint) {
            QPainter painter(m_window);
            painter.setPen(m_window->palette().color(QPalette::Dark));
            // A one-pixel outline covers one pixel more than its rectangle each way, so the last
            // column and row would fall outside without this.
            painter.drawRect(m_window->rect().adjusted(0, 0, -kBorder, -kBorder));
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

ToolTitleBar::ToolTitleBar(QWidget* window) : QWidget(window)
{
    // The width is read once, so the window must have its final size by now.
    setGeometry(kBorder, kBorder, window->width() - 2 * kBorder, kHeight);
}

void ToolTitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(active ? 118 : 106));
    QFont caption = font();
    caption.setPixelSize(kTitlePixels);
    caption.setBold(true);
    painter.setFont(caption);
    painter.setPen(palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, window()->windowTitle());
}

void ToolTitleBar::mousePressEvent(QMouseEvent* event)
{
    // The window system does the moving, and there is no handle to ask before the native window
    // exists.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}

bool ToolTitleBar::event(QEvent* event)
{
    // The caption follows the window's activation, as a desktop's title bar does.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    // Passed on in every case: QWidget::event() is what calls paintEvent() and mousePressEvent().
    return QWidget::event(event);
}

void keepToolWindowWithoutButtons(QWidget* window)
{
    if (!platformTitleBarHasButtons())
        return;
    const QSize client = window->size();
    const QPoint below(kBorder, kBorder + ToolTitleBar::kHeight);
    // Runs before the title bar exists, so that stays at the top. Only direct children move, as
    // deeper ones follow their parents; child windows have positions of their own.
    for (QObject* object : window->children())
        if (auto* control = qobject_cast<QWidget*>(object); control && !control->isWindow())
            control->move(control->pos() + below);
    window->setWindowFlag(Qt::FramelessWindowHint);
    // A client area of 300 by 200 makes a window of 302 by 222. This comes before the title bar is
    // made, which takes its width from the window.
    window->setFixedSize(client + QSize(2 * kBorder, ToolTitleBar::kHeight + 2 * kBorder));
    new ToolTitleBar(window);   // owned by the window
    new Border(window);         // owned by the window
}
