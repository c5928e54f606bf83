#include "browser.h"

#include <QProcess>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcBrowser, "tamburekplus.browser")

namespace {

const QString kAddressMark = QStringLiteral("%s");

} // namespace

BrowserCommand SystemBrowserLookup::defaultBrowser()
{
#if defined(Q_OS_WIN)
    return {QStringLiteral("rundll32.exe"), QStringLiteral("url.dll,FileProtocolHandler %s")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("/usr/bin/open"), kAddressMark};
#else
    const QStringList candidates = {
        QStringLiteral("xdg-open"), QStringLiteral("x-www-browser"), QStringLiteral("sensible-browser"),
        QStringLiteral("firefox"), QStringLiteral("chromium"), QStringLiteral("google-chrome"),
        QStringLiteral("konqueror"), QStringLiteral("epiphany")};
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return {path, kAddressMark};
    }
    return {};
#endif
}

void SystemProcessStarter::start(const QString& commandLine)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        throw StartError("Nie można uruchomić przeglądarki: puste polecenie.");
    QProcess process;
    process.setProgram(words.takeFirst());
    process.setArguments(words);
    if (!process.startDetached())
        throw StartError(QStringLiteral("Nie można uruchomić programu \"%1\": %2")
                             .arg(process.program(), process.errorString())
                             .toStdString());
}

QString browserParameters(const QString& params, const QString& url)
{
    QString result = params;
    const qsizetype at = result.indexOf(kAddressMark, 0, Qt::CaseSensitive);
    if (at < 0)
        return url + result;
    return result.replace(at, kAddressMark.size(), url);
}
