// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

// Finds a program that opens web addresses, puts the address into its parameters and starts it
// detached. SystemBrowserLookup gives a path and a parameter template, browserArguments turns the
// template and the address into an argument list, and a ProcessStarter takes both. Finding nothing
// is told by an empty path, a failed start by a StartError.
Q_LOGGING_CATEGORY(lcBrowser, "tamburekplus.browser")

namespace {

const QString kAddressMark = QStringLiteral("%s");

bool isExecutableFile(const QString& path)
{
    const QFileInfo file(path);
    // Folders often carry the execute permission too, so that alone would not do.
    return file.isFile() && file.isExecutable();
}

} // namespace

QStringList browserCandidates()
{
#if defined(Q_OS_WIN)
    return {QStringLiteral("rundll32.exe")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("/usr/bin/open")};
#else
    return {QStringLiteral("xdg-open"), QStringLiteral("x-www-browser"), QStringLiteral("sensible-browser"),
            QStringLiteral("firefox"), QStringLiteral("chromium"), QStringLiteral("google-chrome"),
            QStringLiteral("konqueror"), QStringLiteral("epiphany")};
#endif
}

QString findExecutable(const QString& name, const QString& searchPath)
{
    // The search path plays no part for an absolute name; a missing or non-executable file gives
    // an empty string.
    if (QDir::isAbsolutePath(name))
        return isExecutableFile(name) ? name : QString();
    for (const QString& folder : searchPath.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString path = folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
        if (isExecutableFile(path))
            return path;
    }
    return {};
}

BrowserCommand SystemBrowserLookup::defaultBrowser()
{
#if defined(Q_OS_WIN)
    // Splits into two arguments at the space, the address being the second.
    return {QStringLiteral("rundll32.exe"), QStringLiteral("url.dll,FileProtocolHandler %s")};
#else
    const QString searchPath = qEnvironmentVariable("PATH");
    // The order of the candidates is the preference: the first name found in any folder wins over
    // later names in earlier folders.
    for (const QString& name : browserCandidates()) {
        const QString path = findExecutable(name, searchPath);
        if (!path.isEmpty())
            return {path, kAddressMark};
    }
    return {};
#endif
}

void SystemProcessStarter::start(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The detached program does not depend on this QProcess, which ends with the function.
    if (!process.startDetached())
        throw StartError(QStringLiteral("Nie można uruchomić programu \"%1\": %2")
                             .arg(program, process.errorString())
                             .toStdString());
}

QString browserParameters(const QString& params, const QString& url)
{
    QString result = params;
    const qsizetype at = result.indexOf(kAddressMark, 0, Qt::CaseSensitive);
    if (at < 0)
        return url + result;
    // Only the first mark is replaced, so an address that itself contains "%s" goes in unchanged.
    return result.replace(at, kAddressMark.size(), url);
}

QStringList browserArguments(const QString& params, const QString& url)
{
    QStringList words = QProcess::splitCommand(params);
    for (QString& word : words) {
        const qsizetype at = word.indexOf(kAddressMark, 0, Qt::CaseSensitive);
        if (at >= 0) {
            // The rest of the word stays around the address: "--app=%s" remains one argument.
            // Returning here leaves later marks as they are.
            word.replace(at, kAddressMark.size(), url);
            return words;
        }
    }
    // An empty template has no word to put the address in front of, so it becomes the only
    // argument.
    if (words.isEmpty())
        return {url};
    words.first().prepend(url);
    return words;
}
