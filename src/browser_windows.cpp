// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser.h"

#include "windowscommandline.h"

#include <QCoreApplication>
#include <QDir>
#include <vector>
#include <windows.h>

namespace {

// Windows' system folder, where its own programs are: a program named
// without its folder would be looked for in the working folder first.
QString systemFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return QDir::fromNativeSeparators(QString::fromWCharArray(folder, int(length)));
}

const QString kOpener = QStringLiteral("rundll32.exe");

} // namespace

QStringList browserCandidates()
{
    return {kOpener};
}

// The shell's handler of web addresses, which hands them to the browser that
// Windows names as the default.
BrowserCommand SystemBrowserLookup::defaultBrowser()
{
    const QString folder = systemFolder();
    if (folder.isEmpty())
        return {};
    return {QDir::toNativeSeparators(folder + QLatin1Char('/') + kOpener),
            QStringLiteral("url.dll,FileProtocolHandler %s")};
}

// Started directly, with no command interpreter between: nothing in an
// argument is read as a command. The working folder is the system folder, so
// that nothing the program loads by name comes from the user's folder.
void SystemProcessStarter::start(const QString& program, const QStringList& arguments)
{
    const QString line = windowsCommandLine(QDir::toNativeSeparators(program), arguments);
    std::vector<wchar_t> writable(line.size() + 1, L'\0');
    line.toWCharArray(writable.data());
    const std::wstring programPath = QDir::toNativeSeparators(program).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(systemFolder()).toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(programPath.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        const auto code = int(GetLastError());
        throw StartError(QStringLiteral("Nie można uruchomić programu \"%1\": %2")
                             .arg(program, qt_error_string(code))
                             .toStdString());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
