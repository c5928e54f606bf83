// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browserlines.h"
#include "testsupport.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Checks the browser command templates, the search for a browser in PATH, and the about dialog's
// look, place, pointer, keyboard and screen-reader behaviour. Browser starts are observed in two
// ways: a fake browser script leaves its arguments in a file that the test polls, or the session's
// platform lists them in its started member. Around each test a message handler gathers the
// browser category's debug lines in g_debugLines, which the tests compare as a whole list. Tests
// that replace PATH do so before they create their Session, and get it back at the end of the
// scope.
const QString kUrl = maker::kHomePageUrl;

// Sends the press and release straight to the widget, 5 pixels in from its top left corner,
// without going through the window as doubleClickIsOneClick() does.
void clickLeft(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parameters_data();
    void parameters();
    void arguments_data();
    void arguments();
    void dialogWindow();
    void madeAfterTheFirstPictureOrWhenAskedFor_data();
    void madeAfterTheFirstPictureOrWhenAskedFor();
    void opensBesideTheMainWindow();
    void cursors_data();
    void cursors();
    void linkByKeyboardAndScreenReader();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
};

void TestAbout::init()
{
    startCollectingBrowserLines();
}

void TestAbout::cleanup()
{
    stopCollectingBrowserLines();
}

// Here the result is one string, so quotes around the mark stay. In arguments_data() the same
// template is split into words and the quotes disappear.
void TestAbout::parameters_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shell handler") << "url.dll,FileProtocolHandler %s" << "url.dll,FileProtocolHandler " + kUrl;
    QTest::newRow("quoted") << "\"%s\"" << "\"" + kUrl + "\"";
    QTest::newRow("two marks, first only") << "%s --new %s" << kUrl + " --new %s";
    // Without a mark the address goes directly before the template, with no blank between them.
    // The empty template follows the same rule and gives the bare address.
    QTest::newRow("no mark: url in front") << "--new-window" << kUrl + "--new-window";
    QTest::newRow("empty template") << "" << kUrl;
    QTest::newRow("case-sensitive") << "%S %s" << "%S " + kUrl;
}

void TestAbout::parameters()
{
    QFETCH(QString, params);
    QFETCH(QString, expected);
    QCOMPARE(browserParameters(params, kUrl), expected);
}

void TestAbout::arguments_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("expected");
    // Holds a blank, both kinds of quote and shell characters. It must come out as a single
    // argument, which works only if the template is split into words before the address goes in.
    const QString odd = QStringLiteral("https://x.example/a b\"c'd;$(e)`f`");
    QTest::newRow("plain") << "%s" << kUrl << QStringList{kUrl};
    QTest::newRow("shell handler") << "url.dll,FileProtocolHandler %s" << kUrl
                                   << QStringList{"url.dll,FileProtocolHandler", kUrl};
    QTest::newRow("quoted mark") << "\"%s\"" << kUrl << QStringList{kUrl};
    QTest::newRow("mark inside a word") << "--url=%s" << kUrl << QStringList{"--url=" + kUrl};
    QTest::newRow("two marks, first only") << "%s --new %s" << kUrl << QStringList{kUrl, "--new", "%s"};
    QTest::newRow("no mark: url in front") << "--new-window" << kUrl << QStringList{kUrl + "--new-window"};
    QTest::newRow("empty template") << "" << kUrl << QStringList{kUrl};
    QTest::newRow("odd address, plain") << "%s" << odd << QStringList{odd};
    // Single quotes do not quote a command line's words here: they stay, around the one argument.
    QTest::newRow("odd address, single quotes") << "'%s'" << odd << QStringList{"'" + odd + "'"};
    QTest::newRow("odd address, double quotes") << "\"%s\"" << odd << QStringList{odd};
    // Splitting gives six words. The semicolon sticks to the address because no blank separates
    // them, and the other shell characters remain ordinary text.
    QTest::newRow("odd address, shell syntax") << "%s; rm -rf ~ && $(x)" << odd
                                               << QStringList{odd + ";", "rm", "-rf", "~", "&&", "$(x)"};
}

void TestAbout::arguments()
{
    QFETCH(QString, params);
    QFETCH(QString, url);
    QFETCH(QStringList, expected);
    QCOMPARE(browserArguments(params, url), expected);
}

void TestAbout::dialogWindow()
{
    Session s(false);
    const auto& ui = *FOprogramie->ui;
    QCOMPARE(FOprogramie->windowTitle(), QStringLiteral("  O programie..."));
    QCOMPARE(FOprogramie->size(), QSize(671, 357));
    const Qt::WindowFlags frame = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                  | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    // The mask leaves out the other window flags, so only the system menu and the three title bar
    // buttons are required.
    QCOMPARE(FOprogramie->windowFlags() & frame, frame);
    QCOMPARE(ui.Memo1->geometry(), QRect(24, 8, 616, 216));
    QVERIFY(ui.Memo1->isReadOnly());
    QCOMPARE(ui.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(ui.Memo1->font().pixelSize(), 13);
    const QStringList lines = ui.Memo1->toPlainText().split(QLatin1Char('\n'));
    // Also guards the indexes below: a failed comparison returns before lines[11] is read.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0], QStringLiteral("TamburekPlus - wersja 1.2"));
    QCOMPARE(lines[2], QStringLiteral("Pomoc w kształtowaniu pojęcia liczby; koncepcja osi liczbowej."));
    QVERIFY(lines[11].contains(maker::kWebDomain));
    QCOMPARE(ui.Image1->toolTip(), maker::kWebAddress);
    FOprogramie->show();
    QCOMPARE(ui.Image1->pixmap().size(), QSize(40, 40));
    QCOMPARE(ui.LWebLink->text(), maker::kWebDomain);
    // QRect::center() rounds to whole pixels, so an odd and an even width can differ by one even
    // when properly centred.
    QVERIFY(std::abs(ui.LWebLink->geometry().center().x() - ui.Image1->geometry().center().x()) <= 1);
    QVERIFY(ui.LWebLink->width() >= ui.LWebLink->sizeHint().width());
    QVERIFY(ui.LWebLink->font().underline());
    QCOMPARE(ui.LWebLink->font().pixelSize(), 19);
    QCOMPARE(ui.LWebLink->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// The start does not build the about dialog: it follows the main window's first
// picture, or the menu item when that comes first (a screen reader can press it
// as soon as the window exists).
void TestAbout::madeAfterTheFirstPictureOrWhenAskedFor_data()
{
    QTest::addColumn<bool>("askedFirst");
    QTest::newRow("after the first picture") << false;
    QTest::newRow("menu item before it") << true;
}

void TestAbout::madeAfterTheFirstPictureOrWhenAskedFor()
{
    QFETCH(bool, askedFirst);
    FakePlatform platform;
    const Program program(platform);
    QVERIFY(FOperacje && FParametry);
    QCOMPARE(FOprogramie, nullptr);
    if (askedFirst) {
        bool shown = false;
        // The lambda runs while the dialog is open and only stores what it sees, because a failed
        // QVERIFY inside would leave the lambda and not the test. It must also close the dialog,
        // or the modal loop would go on.
        QVERIFY(chooseWhileModal(FOperacje->findChild<QAction*>(QStringLiteral("MenuItem3")), [&](QWidget* open) {
            shown = FOprogramie && open == FOprogramie && FOprogramie->isVisible();
            if (FOprogramie)
                FOprogramie->ui->Button1->click();
        }));
        QVERIFY(shown);
        QVERIFY(!FOprogramie->isVisible());
    } else {
        // wait() counts only signals that come after it is called, so this also requires the
        // picture to arrive through the event loop and not inside show().
        QSignalSpy pictured(FOperacje, &TFOperacje::firstPictureShown);
        FOperacje->show();
        QVERIFY(pictured.wait());
        QVERIFY(FOprogramie);
        QCOMPARE(FOprogramie->parentWidget(), FOperacje);
        QCOMPARE(FOprogramie->windowTitle(), QStringLiteral("  O programie..."));
    }
}

void TestAbout::opensBesideTheMainWindow()
{
    Session s;
    // The second round reopens the same dialog after the main window has moved. With the offset
    // (8, 37), (157, 101) gives (165, 138) and (400, 20) gives (408, 57).
    for (const QPoint& place : {QPoint(157, 101), QPoint(400, 20)}) {
        FOperacje->move(place);
        QString firstLine;
        bool placed = false;
        QVERIFY(chooseWhileModal(s.main().MenuItem3, [&](QWidget*) {
            placed = FOprogramie->pos() == place + QPoint(8, 37);
            firstLine = FOprogramie->ui->Memo1->toPlainText().section(QLatin1Char('\n'), 0, 0);
            clickLeft(FOprogramie->ui->Button1);
        }));
        QVERIFY(placed);
        QCOMPARE(firstLine, QStringLiteral("TamburekPlus - wersja 1.2"));
        QVERIFY(!FOprogramie->isVisible());
    }
}

void TestAbout::cursors_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("logo") << "Image1";
    QTest::newRow("link") << "LWebLink";
}

void TestAbout::cursors()
{
    QFETCH(QString, control);
    Session s(false);
    QWidget* widget = FOprogramie->findChild<QWidget*>(control);
    // The attribute is set while a widget has a cursor of its own. Checking it again after the
    // leave event shows that the cursor was unset, not merely replaced by an arrow.
    QVERIFY(!widget->testAttribute(Qt::WA_SetCursor));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
    QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    QVERIFY(!widget->testAttribute(Qt::WA_SetCursor));
}

// The link is the last stop of the tab order; Enter, Space or a screen reader's press opens the page.
void TestAbout::linkByKeyboardAndScreenReader()
{
    Session s(false);
    s.platform.browser = BrowserCommand{QStringLiteral("/usr/bin/xdg-open"), QStringLiteral("%s")};
    s.platform.recordStarts = true;
    const auto& ui = *FOprogramie->ui;
    FOprogramie->show();
    FOprogramie->activateWindow();
    QVERIFY(waitUntilActive(FOprogramie));
    QCOMPARE(QApplication::focusWidget(), ui.Button1);
    QTest::keyClick(ui.Button1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.Memo1);
    QTest::keyClick(ui.Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.LWebLink);
    QTest::keyClick(ui.LWebLink, Qt::Key_Return);
    QTest::keyClick(ui.LWebLink, Qt::Key_Space);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(ui.LWebLink);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), maker::kWebDomain);
    QCOMPARE(link->text(QAccessible::Description), maker::kHomePageUrl);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(s.platform.started.size(), 3);
    QCOMPARE(s.platform.started.first(), (QStringList{"/usr/bin/xdg-open", kUrl}));
    QCOMPARE(QAccessible::queryAccessibleInterface(ui.Memo1)->text(QAccessible::Name),
             QStringLiteral("Informacje o programie"));
    FOprogramie->hide();
}

void TestAbout::doubleClickIsOneClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("twoClicks");   // two single clicks a second apart instead of a double-click
    for (const char* control : {"Image1", "LWebLink"}) {
        QTest::addRow("%s, double-click", control) << control << false;
        QTest::addRow("%s, two clicks", control) << control << true;
    }
}

// Through the window, so that Qt itself tells a double-click from two clicks by their timing.
void TestAbout::doubleClickIsOneClick()
{
    QFETCH(QString, control);
    QFETCH(bool, twoClicks);
    Session s(false);
    s.platform.browser = BrowserCommand{QStringLiteral("/usr/bin/xdg-open"), QStringLiteral("%s")};
    s.platform.recordStarts = true;
    FOprogramie->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOprogramie));
    QWidget* widget = FOprogramie->findChild<QWidget*>(control);
    // The events go to the window, so the point inside the control is converted to the dialog's
    // coordinates.
    const QPoint at = widget->mapTo(FOprogramie, QPoint(5, 5));
    if (twoClicks) {
        QTest::mouseClick(FOprogramie->windowHandle(), Qt::LeftButton, {}, at);
        // The delay of 1000 ms is longer than the usual double-click interval, so Qt treats this
        // as a new click.
        QTest::mouseClick(FOprogramie->windowHandle(), Qt::LeftButton, {}, at, 1000);
    } else {
        QTest::mouseDClick(FOprogramie->windowHandle(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(s.platform.started.size(), twoClicks ? 2 : 1);
    QCOMPARE(g_debugLines.size(), twoClicks ? 2 : 1);
    FOprogramie->hide();
}

// Creates the QApplication that widgets need. The moc file is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
