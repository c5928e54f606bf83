// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowsystem.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstring>

namespace windowsystem {

namespace {

bool namesPlatformOnCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

// XDG_CURRENT_DESKTOP is a colon-separated list, such as "ubuntu:GNOME".
bool onGnome(const QByteArray& desktops)
{
    for (const QByteArray& desktop : desktops.split(':'))
        if (desktop.compare("GNOME", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether this Qt's Wayland client survives windows hidden with a frame on its way.
bool waylandFramesSafe(const QVersionNumber& qt)
{
    return qt >= QVersionNumber(6, 8);
}

} // namespace

std::optional<QByteArray> preferredPlatform(const Environment& environment, const QVersionNumber& qt, int argc,
                                            char** argv)
{
    if (!environment("QT_QPA_PLATFORM").isEmpty() || namesPlatformOnCommandLine(argc, argv))
        return std::nullopt;
    const bool wayland = !environment("WAYLAND_DISPLAY").isEmpty() || environment("XDG_SESSION_TYPE") == "wayland";
    if (!wayland || environment("DISPLAY").isEmpty())
        return std::nullopt;
    if (waylandFramesSafe(qt) && !onGnome(environment("XDG_CURRENT_DESKTOP")))
        return std::nullopt;
    // Natively on Wayland where the session's X server cannot be reached.
    return QByteArray("xcb;wayland");
}

void choose(int argc, char** argv)
{
    const auto environment = [](const char* name) { return qgetenv(name); };
    const QVersionNumber qt = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    if (const std::optional<QByteArray> platform = preferredPlatform(environment, qt, argc, argv))
        qputenv("QT_QPA_PLATFORM", *platform);
}

} // namespace windowsystem
