// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "notices.h"

#include <QLatin1String>
#include <QString>

namespace {

struct Notice
{
    const char* category;
    QLatin1String start;
    QLatin1String alsoHas;   // empty: the start is enough
};

const Notice kKnownNotices[] = {
    {"qt.accessibility.atspi",
     QLatin1String(R"(AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress")"), {}},
    {"qt.accessibility.atspi", QLatin1String(R"(AtSpiAdaptor::valueInterface does not implement "GetText")"), {}},
    {"qt.accessibility.atspi", QLatin1String(R"(Subscription string not handled: "Window:Destroy:")"), {}},
    // Only where no portal runs at all; a portal that fails is still told.
    {"qt.qpa.services", QLatin1String("Failed to register with host portal"),
     QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")},
    // The portal refuses the program's registration where Qt 6.11 asked it something first (its own
    // questions, on GNOME: the screenshot portal's version, the settings), or where the program runs
    // without its desktop entry installed (from the build folder). It asks the portal nothing that needs it.
    {"qt.qpa.services", QLatin1String("Failed to register with host portal"),
     QLatin1String("Could not register app ID: Connection already associated with an application ID")},
    {"qt.qpa.services", QLatin1String("Failed to register with host portal"),
     QLatin1String("Could not register app ID: App info not found for ")},
    {"qt.qpa.theme.gnome", QLatin1String("dbus reply error:"),
     QLatin1String(R"("The name org.freedesktop.portal.Desktop was not provided by any .service files")")},
};

} // namespace

bool isKnownNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtWarningMsg || !context.category)
        return false;
    for (const Notice& notice : kKnownNotices)
        if (qstrcmp(context.category, notice.category) == 0 && message.startsWith(notice.start) &&
            message.contains(notice.alsoHas))
            return true;
    return false;
}

namespace {

QtMessageHandler written = nullptr;   // the handler beneath, which writes the rest

void leaveOut(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!isKnownNotice(type, context, message))
        written(type, context, message);
}

} // namespace

void leaveOutKnownNotices()
{
    const QtMessageHandler beneath = qInstallMessageHandler(leaveOut);
    if (beneath != leaveOut)
        written = beneath;
}
