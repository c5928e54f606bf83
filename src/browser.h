#pragma once

#include <QLoggingCategory>
#include <QString>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcBrowser)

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
    virtual BrowserCommand defaultBrowser() = 0;
};

// Finds the desktop's opener for web addresses: xdg-open and its usual
// fall-backs on Linux; the shell's URL handler on Windows; open on macOS.
class SystemBrowserLookup final : public BrowserLookup
{
public:
    BrowserCommand defaultBrowser() override;
};

class StartError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Starts a program from one command line without waiting for it; the program
// runs on after this object is gone. Throws StartError when it cannot start.
class ProcessStarter
{
public:
    virtual ~ProcessStarter() = default;
    virtual void start(const QString& commandLine) = 0;
};

// Splits the command line as a command line is split (quotes respected) and
// starts the program directly, never through a shell.
class SystemProcessStarter final : public ProcessStarter
{
public:
    void start(const QString& commandLine) override;
};

// The first "%s" of the template becomes the URL; without one, the URL goes in front.
QString browserParameters(const QString& params, const QString& url);
