// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// Collects what the browser category writes; passes on everything else.
inline QStringList g_debugLines;
inline QtMessageHandler g_previousHandler = nullptr;
inline void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg && QByteArray(context.category) == "tamburekplus.browser")
        g_debugLines << message;
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The debug lines of one test function: collected from init() to cleanup().
inline void startCollectingBrowserLines()
{
    g_debugLines.clear();
    g_previousHandler = qInstallMessageHandler(collect);
}

inline void stopCollectingBrowserLines()
{
    qInstallMessageHandler(g_previousHandler);
}
