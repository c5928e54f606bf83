// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

Q_LOGGING_CATEGORY(lcBrowserLink, "tamburekplus.browser")

namespace {

const QString kAddressMark = QStringLiteral("%s");

bool isExecutableFile(const QString& path)
{
    const QFileInfo file(path);
    // Folders often carry the execute permission too, so that alone would not do.
    return file.isFile() && file.isExecutable();
}

} // namespace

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
