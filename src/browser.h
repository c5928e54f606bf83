// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcBrowserLink)

// The program that opens web addresses, and its parameters with "%s" where the address goes.
struct BrowserCommand
{
    QString path;
    QString params;
};

class BrowserLookup
{
public:
    virtual ~BrowserLookup() = default;
    // An empty path when there is no browser.
    virtual BrowserCommand defaultBrowser() = 0;
};

// Finds the desktop's opener for web addresses: xdg-open and its usual
// fall-backs on Linux; the shell's URL handler, by its full path in the
// system folder, on Windows.
class SystemBrowserLookup final : public BrowserLookup
{
public:
    BrowserCommand defaultBrowser() override;
};

// The programs that the lookup looks for, in its order.
QStringList browserCandidates();

// The executable file `name` in the first folder of `searchPath` (folders
// separated by the platform's list separator) that holds one. Only absolute
// folders count: an empty or relative entry would make the working folder
// decide which program runs. An absolute name is taken as it is.
QString findExecutable(const QString& name, const QString& searchPath);

class StartError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Starts a program with its arguments without waiting for it; the program runs
// on after this object is gone. Throws StartError when it cannot start.
class ProcessStarter
{
public:
    virtual ~ProcessStarter() = default;
    virtual void start(const QString& program, const QStringList& arguments) = 0;
};

// Starts the program directly, never through a shell: each argument reaches
// it as it is, whatever it contains.
class SystemProcessStarter final : public ProcessStarter
{
public:
    void start(const QString& program, const QStringList& arguments) override;
};

// The first "%s" of the template becomes the URL; without one, the URL goes in front.
QString browserParameters(const QString& params, const QString& url);

// The same as arguments: the template's words, where the first "%s" becomes
// the URL within its word (without one, the URL goes in front of the first
// word). The template is split before the URL goes in, so the URL never
// splits into more arguments.
QStringList browserArguments(const QString& params, const QString& url);
