// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

EM_JS(char*, tamburekBrowserName, (), {
    return stringToNewUTF8(navigator.userAgent || "");
});

// A new tab with no way back to this page: opened empty (the only way to
// learn whether the browser blocked it: it gives no tab, or refuses with an
// error in a frame that may not open one), its link to the opener cut, then
// sent to the address.
EM_JS(int, tamburekOpenTab, (const char* address), {
    let tab = null;
    try {
        tab = window.open("", "_blank");
    } catch (error) {
        console.warn("TamburekPlus: no new tab:", error);
    }
    if (!tab)
        return 0;
    tab.opener = null;
    tab.location.href = UTF8ToString(address);
    return 1;
});

const QString kOpener = QStringLiteral("window.open");

} // namespace

QStringList browserCandidates()
{
    return {kOpener};
}

// The page's browser opens the address itself: what the page knows of it is
// its own description of itself.
BrowserCommand SystemBrowserLookup::defaultBrowser()
{
    const std::unique_ptr<char, decltype(&std::free)> name(tamburekBrowserName(), &std::free);
    const QString described = QString::fromUtf8(name.get());
    return {described.isEmpty() ? kOpener : described, QStringLiteral("%s")};
}

void SystemProcessStarter::start(const QString&, const QStringList& arguments)
{
    const QString address = arguments.value(0);
    if (!tamburekOpenTab(address.toUtf8().constData()))
        throw StartError(QStringLiteral("Przeglądarka nie pozwoliła otworzyć strony %1 w nowej karcie "
                                        "(zablokowała wyskakujące okno).")
                             .arg(address)
                             .toStdString());
}
