// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "modalevents.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// A modal dialog blocks the main window, so the two are minimised and brought
// back as one: minimising the dialog minimises the main window too, and when the
// desktop brings the main window back or activates it (its task-bar entry, a
// click), a minimised dialog comes back with it and takes the activation.
// Without this the child could be left with a window that ignores every click.
// The dialog also stays the active window when the main window is clicked.
// On Wayland a client cannot bring back a minimised window, and some
// compositors (weston) do not bring a child back with its parent: the dialog is
// then mapped anew when the main window is activated.
class ModalDialogKeeper : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit ModalDialogKeeper(QWidget* mainWindow);
    ~ModalDialogKeeper() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressOnBlockedWindow(WId window) const;
    void bringBackDialog();
    void watchDialog(QWidget* dialog);
    void noteDialogState(Qt::WindowState state);

    QWidget* m_mainWindow;
    // The dialog that asked to be minimised on Wayland and has not been
    // active since: the protocol never reports whether it still is.
    QPointer<QWindow> m_minimisedOnWayland;
    QPointer<QWidget> m_activeSinceShown;   // the open dialog, once it has been the active window
    WindowSystemEvents m_windowSystem;
};

// True while a modal dialog other than the widget's own window is open: the
// widget then takes no input, also none that an assistive technology sends
// past the dialog (a slider's value, a menu item's or a button's press).
bool blockedByModalDialog(const QWidget* widget);
