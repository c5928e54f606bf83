// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modaldialogs.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

ModalDialogKeeper::ModalDialogKeeper(QWidget* mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow)
{
    mainWindow->installEventFilter(this);
}

bool ModalDialogKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked && watched == m_mainWindow) {
        // A dialog has just blocked the main window: watch it too (once is enough).
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->removeEventFilter(this);
            dialog->installEventFilter(this);
        }
    } else if (event->type() == QEvent::WindowStateChange) {
        QWidget* const dialog = QApplication::activeModalWidget();
        if (watched == dialog && dialog->isMinimized() && !m_mainWindow->isMinimized())
            m_mainWindow->showMinimized();
        else if (watched == m_mainWindow && !m_mainWindow->isMinimized())
            bringBackDialog();
    } else if (event->type() == QEvent::ActivationChange && watched == m_mainWindow
               && m_mainWindow->isActiveWindow()) {
        bringBackDialog();
    }
    return false;
}

void ModalDialogKeeper::bringBackDialog() const
{
    QWidget* const dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == m_mainWindow)
        return;
    if (dialog->isMinimized())
        dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    dialog->raise();
    dialog->activateWindow();
}

bool blockedByModalDialog(const QWidget* widget)
{
    const QWidget* dialog = QApplication::activeModalWidget();
    return dialog && dialog != widget->window();
}
