// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser.h"

#include <QProcess>

QStringList browserCandidates()
{
    return {QStringLiteral("xdg-open"), QStringLiteral("x-www-browser"), QStringLiteral("sensible-browser"),
            QStringLiteral("firefox"), QStringLiteral("chromium"), QStringLiteral("google-chrome"),
            QStringLiteral("konqueror"), QStringLiteral("epiphany")};
}

// The desktop's opener for web addresses, found on the search path.
BrowserCommand SystemBrowserLookup::defaultBrowser()
{
    const QString searchPath = qEnvironmentVariable("PATH");
    for (const QString& name : browserCandidates()) {
        const QString path = findExecutable(name, searchPath);
        if (!path.isEmpty())
            return {path, QStringLiteral("%s")};
    }
    return {};
}

void SystemProcessStarter::start(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!process.startDetached())
        throw StartError(QStringLiteral("Nie można uruchomić programu \"%1\": %2")
                             .arg(program, process.errorString())
                             .toStdString());
}
