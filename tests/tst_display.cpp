// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs on a real X display with a real window manager (tests/with-display.sh):
// where the windows' frames land, read back from the X server.

#include "designedcolours.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cmath>
#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace {

// A window's frame as the X server has it, in device pixels: the top-level
// window that the window manager put around it, or the window itself when unframed.
struct XFrame
{
    QRect rect;
    bool framed = false;
    xcb_window_t window = 0;
};

xcb_connection_t* xConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

std::vector<xcb_window_t> xChildren(xcb_window_t window)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(xConnection(), xcb_query_tree(xConnection(), window), nullptr);
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree);
    std::vector<xcb_window_t> children(first, first + xcb_query_tree_children_length(tree));
    free(tree);
    return children;
}

XFrame xFrame(const QWidget* window)
{
    xcb_connection_t* connection = xConnection();
    xcb_window_t top = static_cast<xcb_window_t>(window->winId());
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, top), nullptr);
        if (!tree)
            return {};
        const bool atRoot = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (atRoot)
            break;
        top = parent;
    }
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, top), nullptr);
    if (!geometry)
        return {};
    XFrame frame{QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                       geometry->height + 2 * geometry->border_width),
                 top != static_cast<xcb_window_t>(window->winId()), top};
    free(geometry);
    return frame;
}

// The buttons that the window manager shows at the right end of the frame's
// title bar: openbox draws each as a small square window of its own, and leaves
// the ones it does not show unmapped.
int titleBarButtons(const XFrame& frame)
{
    xcb_connection_t* connection = xConnection();
    int buttons = 0;
    for (const xcb_window_t part : xChildren(frame.window)) {
        xcb_get_geometry_reply_t* bar = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, part), nullptr);
        const int barWidth = bar ? bar->width : 0;
        free(bar);
        for (const xcb_window_t child : xChildren(part)) {
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, child), nullptr);
            xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, child), nullptr);
            if (g && a && a->map_state == XCB_MAP_STATE_VIEWABLE && g->width == g->height && g->width >= 8
                && g->x > barWidth / 2)
                ++buttons;
            free(g);
            free(a);
        }
    }
    return buttons;
}

// The same test runs once on a display without a window manager, where nothing frames a window.
bool framing()
{
    return qEnvironmentVariableIsEmpty("TAMBUREK_NO_WM");
}

qreal ratio()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

QPoint toDevice(const QPoint& logical)
{
    return {qRound(logical.x() * ratio()), qRound(logical.y() * ratio())};
}

QRect availableDevice()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {toDevice(area.topLeft()), toDevice(area.bottomRight() + QPoint(1, 1)) - QPoint(1, 1)};
}

// Fractional scale factors round each place to a whole device pixel.
bool near(const QPoint& a, const QPoint& b)
{
    const int slack = std::floor(ratio()) == ratio() ? 0 : 1;
    return std::abs(a.x() - b.x()) <= slack && std::abs(a.y() - b.y()) <= slack;
}

// Waits until the window manager has framed the window and its frame stands still.
XFrame settledFrame(const QWidget* window)
{
    XFrame last;
    int steady = 0;
    (void)QTest::qWaitFor([&] {
        const XFrame now = xFrame(window);
        steady = now.framed == framing() && now.rect == last.rect ? steady + 1 : 0;
        last = now;
        return steady >= 4;
    }, 5000);
    return last;
}

// Opens a dialog from its menu item as the user does and reads its frame while it is open.
XFrame openAndRead(QAction* item, QDialog* dialog, const std::function<void()>& close, int* buttons = nullptr)
{
    XFrame seen;
    const bool closed = chooseWhileModal(item, [&](QWidget*) {
        if (QTest::qWaitForWindowExposed(dialog))
            seen = settledFrame(dialog);
        if (buttons)
            *buttons = seen.framed ? titleBarButtons(seen) : 0;
        close();
    });
    if (!closed)
        qWarning("the dialog did not open and close");
    return seen;
}

// Asks the window manager, as a desktop's task bar does, over the root window.
void askWindowManager(const QWidget* window, const char* message, std::array<uint32_t, 5> data)
{
    xcb_connection_t* connection = xConnection();
    const std::string_view name(message);
    xcb_intern_atom_reply_t* type =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.data()), nullptr);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->winId());
    event.type = type ? type->atom : XCB_ATOM_NONE;
    free(type);
    std::copy(data.begin(), data.end(), event.data.data32);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

void minimiseByTheDesktop(const QWidget* window)
{
    constexpr uint32_t iconicState = 3;
    askWindowManager(window, "WM_CHANGE_STATE", {iconicState, 0, 0, 0, 0});
}

void activateByTheTaskBar(const QWidget* window)
{
    constexpr uint32_t fromAPager = 2;
    askWindowManager(window, "_NET_ACTIVE_WINDOW", {fromAPager, XCB_CURRENT_TIME, 0, 0, 0});
}

} // namespace

class TestDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowAtStart();
    void theWindowCarriesTheIcon();
    void dialogsBesideTheMainWindow_data();
    void dialogsBesideTheMainWindow();
    void designedLooksOnThisDesktop();
    void minimisedDialog_data();
    void minimisedDialog();
};

void TestDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Before the program sets its own palette: the desktop's is dark where the run asks for a dark desktop.
    if (!qEnvironmentVariableIsEmpty("TAMBUREK_EXPECT_DARK"))
        QVERIFY(QGuiApplication::palette().color(QPalette::Window).lightness() < 100);
    qInfo() << "screen" << QGuiApplication::primaryScreen()->geometry() << "available" << availableDevice()
            << "device pixel ratio" << ratio();
}

void TestDisplay::mainWindowAtStart()
{
    Session s;
    const XFrame frame = settledFrame(FOperacje);
    QCOMPARE(frame.framed, framing());
    const QPoint expected = expectedPlace(toDevice({157, 101}), frame.rect.size(), availableDevice());
    QVERIFY2(near(frame.rect.topLeft(), expected),
             qPrintable(QStringLiteral("frame %1,%2 expected %3,%4")
                            .arg(frame.rect.x()).arg(frame.rect.y()).arg(expected.x()).arg(expected.y())));
    if (availableDevice().contains(QRect(toDevice({157, 101}), frame.rect.size())))
        QVERIFY(near(frame.rect.topLeft(), toDevice({157, 101})));
}

// The icon, set once the first picture is on screen, reaches the window
// manager as the window's icon property: width, height, then the pixels.
void TestDisplay::theWindowCarriesTheIcon()
{
    Session s;
    QVERIFY(QTest::qWaitForWindowExposed(FOperacje));
    xcb_connection_t* connection = xConnection();
    const char name[] = "_NET_WM_ICON";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    QVERIFY(atom);
    const xcb_atom_t iconAtom = atom->atom;
    free(atom);
    std::vector<uint32_t> icon;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, static_cast<xcb_window_t>(FOperacje->winId()), iconAtom,
                             XCB_ATOM_CARDINAL, 0, 1 << 20),
            nullptr);
        if (reply) {
            const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            icon.assign(values, values + xcb_get_property_value_length(reply) / 4);
            free(reply);
        }
        return icon.size() > 2 && icon[0] != 48;   // until the program's icon replaces Qt's stand-in
    }()), 5000);
    // The program's own square icon, 150 pixels at the screen's scale (Qt's stand-in is smaller).
    QVERIFY2(icon[0] == icon[1] && (icon[0] == 150 || icon[0] == uint32_t(qRound(150 * ratio()))),
             qPrintable(QStringLiteral("icon %1 x %2").arg(icon[0]).arg(icon[1])));
    QVERIFY(icon.size() >= 2 + std::size_t(icon[0]) * icon[1]);
}

void TestDisplay::dialogsBesideTheMainWindow_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QPoint>("mainPlace");   // where the user moved the main window; none: where it started
    for (const QString dialog : {QStringLiteral("settings"), QStringLiteral("about")}) {
        QTest::addRow("%s, main window where it started", qPrintable(dialog)) << dialog << QPoint();
        QTest::addRow("%s, main window moved", qPrintable(dialog)) << dialog << QPoint(40, 60);
    }
}

void TestDisplay::dialogsBesideTheMainWindow()
{
    QFETCH(QString, dialog);
    QFETCH(QPoint, mainPlace);
    Session s;
    XFrame main = settledFrame(FOperacje);
    if (!mainPlace.isNull()) {
        FOperacje->move(mainPlace);
        (void)QTest::qWaitFor([&] { return xFrame(FOperacje).rect.topLeft() != main.rect.topLeft(); }, 2000);
        main = settledFrame(FOperacje);
    }
    QCOMPARE(main.framed, framing());

    const bool settings = dialog == QStringLiteral("settings");
    QAction* item = settings ? s.main().MenuItem1 : s.main().MenuItem3;
    QDialog* window = settings ? static_cast<QDialog*>(FParametry) : static_cast<QDialog*>(FOprogramie);
    // OK, the settings dialog's only way out, is on the screen, has the focus and takes Enter.
    bool okReachable = true;
    const auto close = [&] {
        if (settings) {
            QPushButton* ok = s.options().BOK;
            const QRect onScreen(toDevice(ok->mapToGlobal(QPoint())), toDevice(ok->mapToGlobal(QPoint(ok->width(), ok->height()))));
            okReachable = okReachable && availableDevice().contains(onScreen.adjusted(0, 0, -1, -1)) && ok->hasFocus();
            QTest::keyClick(ok, Qt::Key_Return);
            if (FParametry->isVisible()) {   // Enter failed: leave anyway, the flag reports it
                okReachable = false;
                ok->click();
            }
        } else {
            FOprogramie->ui->Button1->click();
        }
    };
    const QPoint designed = main.rect.topLeft() + toDevice({8, 37});
    for (const char* opening : {"first opening", "second opening"}) {
        int buttons = -1;
        const XFrame frame = openAndRead(item, window, close, &buttons);
        QVERIFY2(frame.framed == framing(), opening);
        // The settings dialog's title bar has no minimise or maximise button (openbox
        // keeps close on every window); the about dialog has all three.
        if (framing())
            QCOMPARE(buttons, settings ? 1 : 3);
        const QPoint expected = expectedPlace(designed, frame.rect.size(), availableDevice());
        QVERIFY2(near(frame.rect.topLeft(), expected),
                 qPrintable(QStringLiteral("%1: frame at %2,%3, expected %4,%5 (main window's frame at %6,%7)")
                                .arg(QLatin1String(opening))
                                .arg(frame.rect.x()).arg(frame.rect.y()).arg(expected.x()).arg(expected.y())
                                .arg(main.rect.x()).arg(main.rect.y())));
        QVERIFY(!window->isVisible());
    }
    QVERIFY2(okReachable, "OK was off the screen or without the focus");
}

// The pixels on the X server: what the user sees, under this desktop's theme.
void TestDisplay::designedLooksOnThisDesktop()
{
    Session s;
    const XFrame main = settledFrame(FOperacje);
    if (!availableDevice().contains(main.rect)) {
        qInfo("The main window is larger than this screen; its pixels are read on the larger screens.");
        return;
    }
    const designed::Grab grab = [](QWidget* window) {
        return window->screen()->grabWindow(window->winId()).toImage();
    };
    designed::checkMainWindow(s, grab);
    designed::checkDialogs(s, grab);
}

void TestDisplay::minimisedDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("settings") << "settings";
    QTest::newRow("about") << "about";
}

// The desktop minimises an open dialog; then the task bar activates the main
// window. The settings dialog cannot be minimised at all. The about dialog goes
// down with the main window and comes back with it, active: the child is never
// left with a main window that ignores every click.
void TestDisplay::minimisedDialog()
{
    QFETCH(QString, dialog);
    Session s;
    (void)settledFrame(FOperacje);
    const bool about = dialog == QStringLiteral("about");
    QDialog* window = about ? static_cast<QDialog*>(FOprogramie) : static_cast<QDialog*>(FParametry);
    bool wentDown = false, mainWentDown = false, cameBack = false, active = false, mainBack = false;
    const bool closed = chooseWhileModal(about ? s.main().MenuItem3 : s.main().MenuItem1, [&](QWidget*) {
        if (QTest::qWaitForWindowActive(window)) {
            (void)settledFrame(window);
            minimiseByTheDesktop(window);
            wentDown = QTest::qWaitFor([&] { return window->isMinimized(); }, about ? 5000 : 1000);
            mainWentDown = FOperacje->isMinimized();
            activateByTheTaskBar(FOperacje);
            cameBack = QTest::qWaitFor([&] { return !window->isMinimized() && !FOperacje->isMinimized(); }, 5000);
            active = QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000);
            mainBack = !FOperacje->isMinimized() && FOperacje->isVisible();
        }
        window->setWindowState(Qt::WindowNoState);
        about ? FOprogramie->ui->Button1->click() : s.options().BOK->click();
    });
    QVERIFY(closed);
    // Without a window manager nothing minimises a window.
    const bool minimisable = about && framing();
    QCOMPARE(wentDown, minimisable);
    QCOMPARE(mainWentDown, minimisable);
    QVERIFY(cameBack);
    QVERIFY(active);
    QVERIFY(mainBack);
}

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
