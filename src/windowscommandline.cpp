// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowscommandline.h"

namespace {

bool needsQuotes(const QString& argument)
{
    if (argument.isEmpty())
        return true;
    for (const QChar c : argument)
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\v')
            || c == QLatin1Char('"'))
            return true;
    return false;
}

// Backslashes are literal except before a quote, where each pair stands for
// one backslash and an odd one makes the quote literal.
QString quoted(const QString& argument)
{
    if (!needsQuotes(argument))
        return argument;
    QString result(QLatin1Char('"'));
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"'))
            result += QString(2 * backslashes + 1, QLatin1Char('\\'));
        else
            result += QString(backslashes, QLatin1Char('\\'));
        backslashes = 0;
        result += c;
    }
    result += QString(2 * backslashes, QLatin1Char('\\'));
    result += QLatin1Char('"');
    return result;
}

} // namespace

QString windowsCommandLine(const QString& program, const QStringList& arguments)
{
    // The program's own name is read up to the next quote, without escapes;
    // a Windows path holds no quote.
    QString line = QLatin1Char('"') + program + QLatin1Char('"');
    for (const QString& argument : arguments)
        line += QLatin1Char(' ') + quoted(argument);
    return line;
}
