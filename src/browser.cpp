// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

Q_LOGGING_CATEGORY(lcBrowserLink, "tamburekplus.browser")

namespace {

const QString kAddressMark = QStringLiteral("%s");

bool isExecutableFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

// A command line's words as QProcess::splitCommand reads them (a page's Qt has
// no QProcess): blanks part words, double quotes hold blanks within a word, and
// three double quotes in a row are one double quote.
QStringList splitCommand(const QString& command)
{
    QStringList words;
    QString word;
    bool quoted = false;
    int quotes = 0;
    for (const QChar c : command) {
        if (c == QLatin1Char('"')) {
            if (++quotes == 3) {
                quotes = 0;
                word += c;
            }
            continue;
        }
        if (quotes == 1)
            quoted = !quoted;
        quotes = 0;
        if (!quoted && c.isSpace()) {
            if (!word.isEmpty())
                words << std::exchange(word, QString());
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

} // namespace

QString findExecutable(const QString& name, const QString& searchPath)
{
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
    return result.replace(at, kAddressMark.size(), url);
}

QStringList browserArguments(const QString& params, const QString& url)
{
    QStringList words = splitCommand(params);
    for (QString& word : words) {
        const qsizetype at = word.indexOf(kAddressMark, 0, Qt::CaseSensitive);
        if (at >= 0) {
            word.replace(at, kAddressMark.size(), url);
            return words;
        }
    }
    if (words.isEmpty())
        return {url};
    words.first().prepend(url);
    return words;
}
