// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs on a small real X display under tests/late_frame_wm.cpp: the windows
// fit the screen by their visible frames, though the window manager first
// holds each in a larger window with invisible borders and names the visible
// frame only a while after the window is mapped (GNOME 44 and later, now and
// then). A frame taken from the window tree moves a window too far.

#include "testsupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <array>
#include <string_view>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* xConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The visible frame read back from the X server: the client area's place on
// the root window and the frame's widths that the window manager named.
struct VisibleFrame
{
    QRect rect;
    bool named = false;
};

VisibleFrame visibleFrame(const QWidget* window)
{
    xcb_connection_t* connection = xConnection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::string_view name = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.data()), nullptr);
    xcb_get_property_reply_t* extents = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atom ? atom->atom : XCB_ATOM_NONE, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    free(atom);
    std::array<uint32_t, 4> widths{};   // left, right, top, bottom
    const bool named = extents && xcb_get_property_value_length(extents) == 16;
    if (named)
        std::copy_n(static_cast<const uint32_t*>(xcb_get_property_value(extents)), 4, widths.begin());
    free(extents);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t* onRoot = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    const QPoint client = onRoot ? QPoint(onRoot->dst_x, onRoot->dst_y) : QPoint();
    free(onRoot);
    const QMargins frame{int(widths[0]), int(widths[2]), int(widths[1]), int(widths[3])};
    return {QRect(client - QPoint(frame.left(), frame.top()), window->size().grownBy(frame)), named};
}

// Waits until the frame is named and stands still.
VisibleFrame settledFrame(const QWidget* window)
{
    VisibleFrame last;
    int steady = 0;
    (void)QTest::qWaitFor([&] {
        const VisibleFrame now = visibleFrame(window);
        steady = now.named && now.rect == last.rect ? steady + 1 : 0;
        last = now;
        return steady >= 10;
    }, 5000);
    return last;
}

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString where(const QRect& frame, const QPoint& expected)
{
    return QStringLiteral("frame at %1,%2 (%3 x %4), expected at %5,%6")
        .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()).arg(expected.x()).arg(expected.y());
}

} // namespace

class TestLateFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowFitsByItsVisibleFrame();
    void dialogFitsBesideTheMainWindow_data();
    void dialogFitsBesideTheMainWindow();
};

void TestLateFrame::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestLateFrame::mainWindowFitsByItsVisibleFrame()
{
    Session s;
    const VisibleFrame frame = settledFrame(FOperacje);
    QVERIFY(frame.named);
    const QPoint designed(157, 101);
    // The screen is too small for the designed place both ways.
    QVERIFY(frame.rect.right() + designed.x() - frame.rect.x() > available().right());
    QVERIFY(frame.rect.bottom() + designed.y() - frame.rect.y() > available().bottom());
    const QPoint expected = expectedPlace(designed, frame.rect.size(), available());
    QVERIFY2(frame.rect.topLeft() == expected, qPrintable(where(frame.rect, expected)));
}

void TestLateFrame::dialogFitsBesideTheMainWindow_data()
{
    QTest::addColumn<bool>("settings");
    QTest::newRow("settings") << true;
    QTest::newRow("about") << false;
}

void TestLateFrame::dialogFitsBesideTheMainWindow()
{
    QFETCH(bool, settings);
    Session s;
    const VisibleFrame main = settledFrame(FOperacje);
    QVERIFY(main.named);
    QDialog* dialog = settings ? static_cast<QDialog*>(FParametry) : static_cast<QDialog*>(FOprogramie);
    VisibleFrame frame;
    const bool closed = chooseWhileModal(settings ? s.main().MenuItem1 : s.main().MenuItem3, [&](QWidget*) {
        if (QTest::qWaitForWindowExposed(dialog))
            frame = settledFrame(dialog);
        if (settings)
            s.options().BOK->click();
        else
            FOprogramie->ui->Button1->click();
    });
    QVERIFY(closed);
    QVERIFY(frame.named);
    const QPoint expected = expectedPlace(main.rect.topLeft() + QPoint(8, 37), frame.rect.size(), available());
    QVERIFY2(frame.rect.topLeft() == expected, qPrintable(where(frame.rect, expected)));
}

QTEST_MAIN(TestLateFrame)
#include "tst_lateframe.moc"
