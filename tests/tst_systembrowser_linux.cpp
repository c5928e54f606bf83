// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser that the about dialog starts on Linux: the desktop's opener,
// found on the search path, started with the address as one argument.

#include "browserlines.h"
#include "testsupport.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kUrl = maker::kHomePageUrl;

// A stand-in browser: writes each argument it gets on a line of its own.
QString writeFakeBrowser(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                 "mv \"$0.args.tmp\" \"$0.args\"\n");
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList argumentsReceived(const QString& browser)
{
    QFile file(browser + QStringLiteral(".args"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class PathOverride
{
public:
    explicit PathOverride(const QString& path) : m_saved(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

void clickLeft(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

class TestSystemBrowser : public QObject
{
    Q_OBJECT

private slots:
    void init() { startCollectingBrowserLines(); }
    void cleanup() { stopCollectingBrowserLines(); }
    void lookupOnlyInAbsoluteFolders_data();
    void lookupOnlyInAbsoluteFolders();
    void logoAndLinkStartTheBrowser_data();
    void logoAndLinkStartTheBrowser();
    void shellSyntaxStaysLiteral();
    void noBrowserShowsTheErrorBoxAndGoesOn();
};

// Folders and files below a temporary root; the working folder, root/work,
// holds traps that must never run: xdg-open and bin/xdg-open.
void TestSystemBrowser::lookupOnlyInAbsoluteFolders_data()
{
    QTest::addColumn<QStringList>("path");          // entries; relative ones stay relative; "(unset)": no PATH
    QTest::addColumn<QStringList>("executables");
    QTest::addColumn<QStringList>("notExecutable");
    QTest::addColumn<QString>("expected");          // the one that runs; empty: no browser
    QTest::newRow("blank in the folder") << QStringList{"/sp ace"} << QStringList{"sp ace/xdg-open"}
                                         << QStringList{} << "sp ace/xdg-open";
    QTest::newRow("quotes in the folder") << QStringList{"/it's \"q\""} << QStringList{"it's \"q\"/xdg-open"}
                                          << QStringList{} << "it's \"q\"/xdg-open";
    QTest::newRow("dot and relative before a real folder")
        << QStringList{".", "bin", "/real"} << QStringList{"real/xdg-open"} << QStringList{} << "real/xdg-open";
    QTest::newRow("only relative folders") << QStringList{".", "bin"} << QStringList{} << QStringList{} << "";
    QTest::newRow("empty entries") << QStringList{"", "", "/real", ""} << QStringList{"real/xdg-open"}
                                   << QStringList{} << "real/xdg-open";
    QTest::newRow("xdg-open not executable: next candidate")
        << QStringList{"/real"} << QStringList{"real/x-www-browser"} << QStringList{"real/xdg-open"}
        << "real/x-www-browser";
    QTest::newRow("no browser") << QStringList{"/real"} << QStringList{} << QStringList{"real/xdg-open"} << "";
    QTest::newRow("PATH unset") << QStringList{"(unset)"} << QStringList{} << QStringList{} << "";
}

void TestSystemBrowser::lookupOnlyInAbsoluteFolders()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, executables);
    QFETCH(QStringList, notExecutable);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QDir top(root.path());
    QVERIFY(top.mkpath(QStringLiteral("work/bin")));
    QStringList scripts;
    for (const QString& file : QStringList{"work/xdg-open", "work/bin/xdg-open"} + executables + notExecutable) {
        QVERIFY(top.mkpath(QFileInfo(top.filePath(file)).path()));
        scripts << writeFakeBrowser(root, file);
    }
    for (const QString& file : notExecutable)
        QFile::setPermissions(top.filePath(file), QFile::ReadOwner | QFile::WriteOwner);

    QStringList entries;
    for (const QString& entry : path)
        entries << (entry.startsWith(QLatin1Char('/')) ? root.path() + entry : entry);
    const PathOverride override(entries.join(QLatin1Char(':')));
    if (path == QStringList{"(unset)"})
        qunsetenv("PATH");
    const QString saved = QDir::currentPath();
    QDir::setCurrent(top.filePath(QStringLiteral("work")));

    Session s(false);
    QString error;
    try {
        FOprogramie->Image1Click();
    } catch (const StartError& failure) {
        error = QString::fromUtf8(failure.what());
    }
    QDir::setCurrent(saved);

    if (expected.isEmpty()) {
        QVERIFY(error.startsWith(QStringLiteral("Nie znaleziono przeglądarki internetowej (szukano programów: xdg-open, ")));
        QCOMPARE(g_debugLines, QStringList{"Path= Params="});
    } else {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QTRY_COMPARE(argumentsReceived(top.filePath(expected)), QStringList{kUrl});
        QCOMPARE(g_debugLines, QStringList{"Path=" + top.filePath(expected) + " Params=%s"});
    }
    QTest::qWait(200);   // time for a wrong start to show itself
    for (const QString& script : scripts)
        if (script != top.filePath(expected))
            QVERIFY2(argumentsReceived(script).isEmpty(), qPrintable(script + " ran"));
}

void TestSystemBrowser::logoAndLinkStartTheBrowser_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("logo") << "Image1";
    QTest::newRow("link") << "LWebLink";
}

void TestSystemBrowser::logoAndLinkStartTheBrowser()
{
    QFETCH(QString, control);
    QTemporaryDir dir;
    const QString browser = writeFakeBrowser(dir, QStringLiteral("xdg-open"));
    const PathOverride path(dir.path());
    Session s(false);
    FOprogramie->show();
    clickLeft(FOprogramie->findChild<QWidget*>(control));
    QTRY_COMPARE(argumentsReceived(browser), QStringList{kUrl});
    QCOMPARE(g_debugLines, QStringList{"Path=" + browser + " Params=%s"});
    QCOMPARE(s.platform.live.lookups, 0);
    QCOMPARE(s.platform.live.processes, 0);
    QVERIFY(FOprogramie->isVisible());   // the dialog stays open
}

// The template comes from outside the program: nothing in it may reach a shell.
void TestSystemBrowser::shellSyntaxStaysLiteral()
{
    QTemporaryDir dir;
    const QString browser = writeFakeBrowser(dir, QStringLiteral("browser"));
    const QString marker = dir.filePath(QStringLiteral("ran"));
    Session s(false);
    s.platform.browser = BrowserCommand{
        browser, QStringLiteral("%s; touch %1 && echo $(touch %1) `touch %1`").arg(marker)};
    FOprogramie->Image1Click();
    QTRY_VERIFY(!argumentsReceived(browser).isEmpty());
    QCOMPARE(argumentsReceived(browser),
             (QStringList{kUrl + ";", "touch", marker, "&&", "echo", "$(touch", marker + ")",
                          "`touch", marker + "`"}));
    QVERIFY(!QFile::exists(marker));
}

void TestSystemBrowser::noBrowserShowsTheErrorBoxAndGoesOn()
{
    QTemporaryDir empty;
    const PathOverride path(empty.path());
    Session s(false);
    FOprogramie->show();
    QString shown;
    int liveWhileShown = -1;
    QTimer::singleShot(0, FOprogramie, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        liveWhileShown = s.platform.live.lookups + s.platform.live.processes;
        box->findChild<QPushButton*>(QStringLiteral("GoOn"))->click();
    });
    s.platform.recordStarts = true;
    clickLeft(FOprogramie->ui->Image1);
    QCOMPARE(g_debugLines, QStringList{"Path= Params="});
    QVERIFY2(shown.startsWith(QStringLiteral("Nie znaleziono przeglądarki internetowej")), qPrintable(shown));
    QVERIFY(s.platform.started.isEmpty());
    QCOMPARE(liveWhileShown, 0);
    QVERIFY(FOprogramie->isVisible());
    clickLeft(FOprogramie->ui->Button1);
    QVERIFY(!FOprogramie->isVisible());
}

QTEST_MAIN(TestSystemBrowser)
#include "tst_systembrowser_linux.moc"
