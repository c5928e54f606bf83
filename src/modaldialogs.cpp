// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modaldialogs.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Unmaps the window's surface and maps it again, as a window just opened, which
// the compositor shows and activates. Done below the widget, which stays shown:
// hiding a dialog would end its modal run.
void mapAnew(QWidget* window)
{
    QPlatformWindow* const native = window->windowHandle() ? window->windowHandle()->handle() : nullptr;
    if (!native)
        return;
    native->setVisible(false);
    native->setVisible(true);
}

// Has Qt draw the window's title bar again. Qt 6.8 on Wayland now and then
// keeps the inactive look of a dialog's title bar that it drew before the
// compositor activated the dialog a moment later; setting the title redraws it.
void redrawTitleBar(QWidget* window)
{
    if (QPlatformWindow* const native = window->windowHandle() ? window->windowHandle()->handle() : nullptr)
        native->setWindowTitle(window->windowHandle()->title());
}

} // namespace

ModalDialogKeeper::ModalDialogKeeper(QWidget* mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow)
{
    mainWindow->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ModalDialogKeeper::~ModalDialogKeeper()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

// A click on the blocked main window makes some X11 window managers (KWin)
// activate it, with the dialog still on top: keys would go to a window that
// takes none. Qt's own hand-over to the dialog loses to that click there, so
// the dialog is activated again as the user's action.
bool ModalDialogKeeper::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    QWidget* const dialog = QApplication::activeModalWidget();
    if (!dialog)   // nothing is blocked: the start and the play pass untouched
        return false;
    const WindowSystemEvents::Event event = m_windowSystem.read(eventType, message);
    if (event.kind == WindowSystemEvents::Event::Kind::Press)
        return pressOnBlockedWindow(event.window);
    if (event.kind == WindowSystemEvents::Event::Kind::FocusIn && dialog != m_mainWindow
        && m_mainWindow->internalWinId() == event.window)
        QTimer::singleShot(0, dialog, [dialog] { WindowSystemEvents::activateAsUser(dialog); });
    return false;
}

// Qt answers a press on a window that is not the focus window by activating
// it, and where the focus is in that window's dialog it gives the keyboard
// focus to the window itself, past the window manager. For the main window
// behind a modal dialog that leaves the keys with a window that takes none,
// unless the window manager then grants the dialog's request to have them
// back, which GNOME Shell does not while its own menu is open. Such presses
// do nothing in a blocked window anyway, so Qt never sees them.
bool ModalDialogKeeper::pressOnBlockedWindow(WId window) const
{
    const QWidget* const widget = QWidget::find(window);
    return widget && blockedByModalDialog(widget);
}

bool ModalDialogKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked && watched == m_mainWindow) {
        // A dialog has just blocked the main window: watch it too (once is enough).
        if (QWidget* dialog = QApplication::activeModalWidget())
            watchDialog(dialog);
        m_activeSinceShown = nullptr;
    } else if (event->type() == QEvent::WindowStateChange) {
        QWidget* const dialog = QApplication::activeModalWidget();
        // Only a dialog that has had the keys is minimised by the user. GNOME Shell
        // (through XWayland) marks a new window minimised for a moment while it
        // waits for its surface, which Qt can read as the dialog's own state; the
        // main window minimised then would take the dialog with it, both hidden.
        if (watched == dialog && dialog->isMinimized() && m_activeSinceShown == dialog && !m_mainWindow->isMinimized())
            m_mainWindow->showMinimized();
        else if (watched == m_mainWindow && !m_mainWindow->isMinimized())
            bringBackDialog();
    } else if (event->type() == QEvent::ActivationChange && watched == m_mainWindow
               && m_mainWindow->isActiveWindow()) {
        bringBackDialog();
    } else if ((event->type() == QEvent::ActivationChange || event->type() == QEvent::Hide)
               && watched != m_mainWindow && watched->isWidgetType()) {
        // Shown again by the compositor itself (or closed): nothing to bring back.
        auto* dialog = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::ActivationChange && dialog->isActiveWindow())
            m_activeSinceShown = dialog;
        if (m_minimisedOnWayland == dialog->windowHandle() && (dialog->isActiveWindow() || !dialog->isVisible()))
            m_minimisedOnWayland = nullptr;
        if (event->type() == QEvent::ActivationChange && dialog->isActiveWindow() && onWayland())
            QTimer::singleShot(0, dialog, [dialog] { redrawTitleBar(dialog); });
    }
    return false;
}

void ModalDialogKeeper::watchDialog(QWidget* dialog)
{
    dialog->removeEventFilter(this);
    dialog->installEventFilter(this);
    // On Wayland only the request tells that the dialog went: its window state
    // returns to normal at once, while the compositor keeps it hidden.
    if (onWayland() && dialog->windowHandle())
        connect(dialog->windowHandle(), &QWindow::windowStateChanged, this, &ModalDialogKeeper::noteDialogState,
                Qt::UniqueConnection);
}

void ModalDialogKeeper::noteDialogState(Qt::WindowState state)
{
    if (state == Qt::WindowMinimized)
        m_minimisedOnWayland = qobject_cast<QWindow*>(sender());
}

void ModalDialogKeeper::bringBackDialog()
{
    QWidget* const dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == m_mainWindow)
        return;
    if (m_minimisedOnWayland && m_minimisedOnWayland == dialog->windowHandle()) {
        m_minimisedOnWayland = nullptr;
        // After the activation has been handled: unmapping flushes window-system events.
        QTimer::singleShot(0, dialog, [dialog] { mapAnew(dialog); });
        return;
    }
    if (dialog->isMinimized())
        dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    dialog->raise();
    if (onWayland()) {
        // Qt asks the compositor to activate the main window itself as it moves
        // the focus into it, right after this (each focus change does, with a
        // token from the user's click): the dialog's request must come last, or
        // the compositor (KWin) leaves the blocked main window active.
        QTimer::singleShot(0, dialog, [dialog] { dialog->activateWindow(); });
        return;
    }
    dialog->activateWindow();
}

bool blockedByModalDialog(const QWidget* widget)
{
    const QWidget* dialog = QApplication::activeModalWidget();
    return dialog && dialog != widget->window();
}
