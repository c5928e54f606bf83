// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser that the about dialog starts on Windows: the shell's handler of
// web addresses by its full path in the system folder, started directly, each
// argument quoted so that Windows reads it back as it was.

#include "browserlines.h"
#include "testsupport.h"
#include "windowscommandline.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <windows.h>
#include <shellapi.h>

namespace {

const QString kUrl = maker::kHomePageUrl;

QString systemFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return QString::fromWCharArray(folder, int(length));
}

// The command line as Windows' own splitter reads it.
QStringList splitByWindows(const QString& line)
{
    int count = 0;
    wchar_t** const words = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(line.utf16()), &count);
    QStringList result;
    for (int i = 0; words && i < count; ++i)
        result << QString::fromWCharArray(words[i]);
    LocalFree(words);
    return result;
}

// The stand-in program, copied under `name` into `folder`, and what it records there.
QString placeRecorder(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/argument_recorder.exe"), path);
    return path;
}

// The command line the recorder got, then its arguments; empty until it has run.
QStringList recorded(const QString& recorder)
{
    QFile file(recorder + QStringLiteral(".args"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text.split(QChar(0));
}

class WorkingFolder
{
public:
    explicit WorkingFolder(const QString& folder) : m_saved(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~WorkingFolder() { QDir::setCurrent(m_saved); }

private:
    QString m_saved;
};

} // namespace

class TestSystemBrowser : public QObject
{
    Q_OBJECT

private slots:
    void init() { startCollectingBrowserLines(); }
    void cleanup() { stopCollectingBrowserLines(); }
    void openerFromTheSystemFolder_data();
    void openerFromTheSystemFolder();
    void argumentsReadBackAsTheyWere_data();
    void argumentsReadBackAsTheyWere();
    void failedStartShowsTheErrorBoxAndGoesOn();
};

void TestSystemBrowser::openerFromTheSystemFolder_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("logo") << "Image1";
    QTest::newRow("link") << "LWebLink";
}

// A rundll32.exe in the working folder is the one Windows would find first
// for a bare name: it must never be the one named, nor run.
void TestSystemBrowser::openerFromTheSystemFolder()
{
    QFETCH(QString, control);
    QTemporaryDir work;
    const QString decoy = placeRecorder(work.path(), QStringLiteral("rundll32.exe"));
    const WorkingFolder inWork(work.path());

    const BrowserCommand browser = SystemBrowserLookup().defaultBrowser();
    const QString expected = systemFolder() + QStringLiteral("\\rundll32.exe");
    QCOMPARE(browser.path.toLower(), expected.toLower());
    QVERIFY(QFileInfo::exists(browser.path));
    QCOMPARE(browser.params, QStringLiteral("url.dll,FileProtocolHandler %s"));

    Session s(false);
    s.platform.recordStarts = true;
    FOprogramie->show();
    QTest::mouseClick(FOprogramie->findChild<QWidget*>(control), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(s.platform.started,
             (QList<QStringList>{{browser.path, QStringLiteral("url.dll,FileProtocolHandler"), kUrl}}));
    QCOMPARE(g_debugLines, QStringList{"Path=" + browser.path + " Params=url.dll,FileProtocolHandler %s"});
    QVERIFY(recorded(decoy).isEmpty());
    FOprogramie->hide();
}

void TestSystemBrowser::argumentsReadBackAsTheyWere_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("expected");
    const QString shell = QStringLiteral("url.dll,FileProtocolHandler %s");
    QTest::newRow("the home page") << shell << kUrl << QStringList{"url.dll,FileProtocolHandler", kUrl};
    QTest::newRow("blanks in the address")
        << shell << "https://a.example/x y" << QStringList{"url.dll,FileProtocolHandler", "https://a.example/x y"};
    QTest::newRow("a quote that would end the argument")
        << shell << "https://a.example/\" /evil" << QStringList{"url.dll,FileProtocolHandler", "https://a.example/\" /evil"};
    QTest::newRow("backslashes before a quote")
        << shell << "a\\\\\"b\\" << QStringList{"url.dll,FileProtocolHandler", "a\\\\\"b\\"};
    QTest::newRow("a trailing backslash with a blank")
        << shell << "x y\\" << QStringList{"url.dll,FileProtocolHandler", "x y\\"};
    QTest::newRow("percent signs stay") << shell << "https://a.example/%PATH%?q=%41%s"
                                        << QStringList{"url.dll,FileProtocolHandler", "https://a.example/%PATH%?q=%41%s"};
    QTest::newRow("a second %s stays as it is")
        << "%s --and %s" << kUrl << QStringList{kUrl, "--and", "%s"};
    QTest::newRow("a quoted word of the template")
        << "\"new window\" %s" << kUrl << QStringList{"new window", kUrl};
    QTest::newRow("no %s: the address in front") << "--flag" << kUrl << QStringList{kUrl + "--flag"};
    QTest::newRow("an empty address") << shell << "" << QStringList{"url.dll,FileProtocolHandler", ""};
    QTest::newRow("shell syntax stays literal")
        << "%s & del x | y" << kUrl << QStringList{kUrl, "&", "del", "x", "|", "y"};
}

// The arguments, the command line made of them, Windows' reading of that line
// and what a program started with it really gets.
void TestSystemBrowser::argumentsReadBackAsTheyWere()
{
    QFETCH(QString, params);
    QFETCH(QString, url);
    QFETCH(QStringList, expected);
    const QStringList arguments = browserArguments(params, url);
    QCOMPARE(arguments, expected);

    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("with blank XXXXXX")));
    const QString program = QDir::toNativeSeparators(placeRecorder(folder.path(), QStringLiteral("browser.exe")));
    const QString line = windowsCommandLine(program, arguments);
    QCOMPARE(splitByWindows(line), QStringList{program} + expected);

    SystemProcessStarter().start(program, arguments);
    QTRY_VERIFY_WITH_TIMEOUT(!recorded(program).isEmpty(), 20000);
    const QStringList got = recorded(program);
    QCOMPARE(got.first(), line);
    QCOMPARE(got.mid(1), expected);
}

void TestSystemBrowser::failedStartShowsTheErrorBoxAndGoesOn()
{
    QTemporaryDir folder;
    const QString missing = QDir::toNativeSeparators(QDir(folder.path()).filePath(QStringLiteral("none.exe")));
    Session s(false);
    s.platform.browser = BrowserCommand{missing, QStringLiteral("%s")};
    FOprogramie->show();
    QString shown;
    QTimer::singleShot(0, FOprogramie, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        box->findChild<QPushButton*>(QStringLiteral("GoOn"))->click();
    });
    QTest::mouseClick(FOprogramie->ui->Image1, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(g_debugLines, QStringList{"Path=" + missing + " Params=%s"});
    QVERIFY2(shown.startsWith(QStringLiteral("Nie można uruchomić programu \"%1\": ").arg(missing)), qPrintable(shown));
    QVERIFY(FOprogramie->isVisible());
    FOprogramie->hide();
}

QTEST_MAIN(TestSystemBrowser)
#include "tst_systembrowser_windows.moc"
