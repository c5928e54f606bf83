// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window's frame goes on screens of every size, panels included, and
// the window system that lets the dialogs stand at their places on each desktop.

#include "placement.h"
#include "windowsystem.h"

#include <QTest>
#include <QVersionNumber>
#include <map>

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void fitted_data();
    void fitted();
    void refitted_data();
    void refitted();
    void knownFrame_data();
    void knownFrame();
    void windowSystem_data();
    void windowSystem();
};

// A frame that fits keeps its designed place; otherwise each axis is moved on its own, by as
// little as brings the frame inside. Where the frame is larger than the area, the area's left or
// top edge wins, so that the title bar stays in reach.
void TestPlacement::fitted_data()
{
    QTest::addColumn<QPoint>("designed");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QSize main(772, 596);
    QTest::newRow("fits: designed place") << QPoint(157, 101) << main << QRect(0, 0, 1280, 1024) << QPoint(157, 101);
    // The edges meet exactly: 157 + 772 = 929 and 101 + 596 = 697. One pixel less in either
    // direction would call for a move.
    QTest::newRow("just fits") << QPoint(157, 101) << main << QRect(0, 0, 929, 697) << QPoint(157, 101);
    // Only the height is short, so x stays and y becomes 600 - 596 = 4.
    QTest::newRow("too low: up the least") << QPoint(157, 101) << main << QRect(0, 0, 1024, 600) << QPoint(157, 4);
    QTest::newRow("too far right: left the least") << QPoint(600, 101) << main << QRect(0, 0, 1280, 1024)
                                                   << QPoint(508, 101);
    QTest::newRow("wider and taller: corner") << QPoint(157, 101) << main << QRect(0, 0, 640, 480) << QPoint(0, 0);
    QTest::newRow("exactly the area") << QPoint(157, 101) << main << QRect(0, 0, 772, 596) << QPoint(0, 0);
    QTest::newRow("panel on top: below it") << QPoint(157, 10) << main << QRect(0, 32, 1280, 992) << QPoint(157, 32);
    // Both rules in one row: 772 is wider than 752, so x is the area's left edge, 48, while the
    // height still fits and y is 600 - 596 = 4.
    QTest::newRow("panel on the left, small screen") << QPoint(157, 101) << main << QRect(48, 0, 752, 600)
                                                     << QPoint(48, 4);
    QTest::newRow("left of the area") << QPoint(-50, 101) << main << QRect(0, 0, 1280, 1024) << QPoint(0, 101);
    QTest::newRow("second screen") << QPoint(1500, 200) << QSize(679, 394) << QRect(1280, 0, 1024, 768)
                                   << QPoint(1500, 200);
    // An empty rectangle stands for an unknown screen, and must not be taken for an area of no
    // size that pulls the window to its corner.
    QTest::newRow("no screen known") << QPoint(157, 101) << main << QRect() << QPoint(157, 101);
}

void TestPlacement::fitted()
{
    QFETCH(QPoint, designed);
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(fittedPlace(designed, frame, available), expected);
}

using Place = std::optional<QPoint>;
// Qt Test keeps column values in QVariant, which needs the type declared. An empty Place means
// that the window is to be left where it is.
Q_DECLARE_METATYPE(Place)

void TestPlacement::refitted_data()
{
    QTest::addColumn<QPoint>("designed");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("now");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<Place>("place");
    const QPoint main(157, 101);
    const QSize titled(770, 615);
    const QRect large(0, 32, 1600, 1248);
    QTest::newRow("fits where it stands") << main << titled << main << large << Place();
    QTest::newRow("fits, moved off its place") << main << titled << QPoint(150, 90) << large << Place(main);
    QTest::newRow("frame too tall once known: up") << main << titled << main << QRect(0, 0, 1024, 600)
                                                   << Place(QPoint(157, 0));
    QTest::newRow("frame too wide once known: left") << QPoint(505, 101) << QSize(778, 606) << QPoint(505, 101)
                                                     << QRect(0, 0, 1280, 1024) << Place(QPoint(502, 101));
    // GNOME fits a window to the screen itself, sometimes before it names the frame.
    QTest::newRow("fitted by the window manager already") << main << titled << QPoint(142, 89)
                                                          << QRect(0, 32, 912, 672) << Place();
    QTest::newRow("no screen known") << main << titled << main << QRect() << Place();
}

void TestPlacement::refitted()
{
    QFETCH(QPoint, designed);
    QFETCH(QSize, frame);
    QFETCH(QPoint, now);
    QFETCH(QRect, available);
    QFETCH(Place, place);
    QCOMPARE(refittedPlace(designed, frame, now, available), place);
}

void TestPlacement::knownFrame_data()
{
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<bool>("known");
    QTest::newRow("not framed yet") << QMargins() << false;
    QTest::newRow("openbox") << QMargins(1, 20, 1, 5) << true;
    QTest::newRow("a title bar alone") << QMargins(0, 37, 0, 0) << true;
    QTest::newRow("invisible borders") << QMargins(61, 92, 61, 67) << true;
    // Read on GNOME 48 just after the main window was mapped (its frame window
    // 123 x 160): taken for the frame, it moved the window off the screen's bottom.
    QTest::newRow("frame window smaller than the window") << QMargins(0, 0, -647, -418) << false;
    QTest::newRow("one side below zero") << QMargins(4, 24, -1, 4) << false;
}

void TestPlacement::knownFrame()
{
    QFETCH(QMargins, margins);
    QFETCH(bool, known);
    QCOMPARE(::knownFrame(margins), known);
}

using Variables = std::map<QByteArray, QByteArray>;
// The alias is needed for the macro: the comma inside the map's type would split it into two
// arguments.
Q_DECLARE_METATYPE(Variables)

void TestPlacement::windowSystem_data()
{
    QTest::addColumn<Variables>("session");
    QTest::addColumn<QVersionNumber>("qt");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");   // empty: Qt's own choice
    const Variables gnomeWayland = {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"},
                                    {"DISPLAY", ":0"}, {"XDG_CURRENT_DESKTOP", "GNOME"}};
    const auto with = [](Variables variables, const QByteArray& name, const QByteArray& value) {
        variables[name] = value;
        return variables;
    };
    const Variables plasmaWayland = with(gnomeWayland, "XDG_CURRENT_DESKTOP", "KDE");
    const QVersionNumber qt64(6, 4, 2);
    const QVersionNumber qt68(6, 8, 0);
    const QByteArray throughX("xcb;wayland");
    QTest::newRow("GNOME on Wayland: through XWayland") << gnomeWayland << qt68 << QStringList() << throughX;
    QTest::newRow("GNOME among others") << with(gnomeWayland, "XDG_CURRENT_DESKTOP", "ubuntu:GNOME") << qt68
                                        << QStringList() << throughX;
    QTest::newRow("session type not told") << with(gnomeWayland, "XDG_SESSION_TYPE", "") << qt68 << QStringList()
                                           << throughX;
    QTest::newRow("no X server in the session") << with(gnomeWayland, "DISPLAY", "") << qt68 << QStringList()
                                                << QByteArray();
    QTest::newRow("GNOME on X11") << Variables{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"},
                                               {"XDG_CURRENT_DESKTOP", "GNOME"}}
                                  << qt68 << QStringList() << QByteArray();
    QTest::newRow("Plasma on Wayland") << plasmaWayland << qt68 << QStringList() << QByteArray();
    QTest::newRow("GNOME Flashback-like name is not GNOME") << with(gnomeWayland, "XDG_CURRENT_DESKTOP", "GNOMEish")
                                                            << qt68 << QStringList() << QByteArray();
    QTest::newRow("the user's QT_QPA_PLATFORM") << with(gnomeWayland, "QT_QPA_PLATFORM", "wayland") << qt68
                                                << QStringList() << QByteArray();
    QTest::newRow("the user's -platform") << gnomeWayland << qt68
                                          << QStringList{QStringLiteral("-platform"), QStringLiteral("wayland")}
                                          << QByteArray();
    // Qt 6.4's Wayland client can abort when a window hides with a frame on its way, on any compositor.
    QTest::newRow("Qt 6.4, Plasma on Wayland: through XWayland") << plasmaWayland << qt64 << QStringList()
                                                                 << throughX;
    QTest::newRow("Qt 6.7, no desktop named: through XWayland") << with(gnomeWayland, "XDG_CURRENT_DESKTOP", "")
                                                                << QVersionNumber(6, 7, 3) << QStringList()
                                                                << throughX;
    QTest::newRow("Qt 6.4, no X server in the session") << with(plasmaWayland, "DISPLAY", "") << qt64
                                                        << QStringList() << QByteArray();
    QTest::newRow("Qt 6.4, Plasma on X11") << Variables{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"},
                                                        {"XDG_CURRENT_DESKTOP", "KDE"}}
                                           << qt64 << QStringList() << QByteArray();
    QTest::newRow("Qt 6.4, the user's QT_QPA_PLATFORM") << with(plasmaWayland, "QT_QPA_PLATFORM", "wayland") << qt64
                                                        << QStringList() << QByteArray();
}

void TestPlacement::windowSystem()
{
    QFETCH(Variables, session);
    QFETCH(QVersionNumber, qt);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);
    arguments.prepend(QStringLiteral("tamburekplus"));
    std::vector<QByteArray> storage;
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    const auto environment = [&session](const char* name) {
        const auto found = session.find(name);
        return found == session.end() ? QByteArray() : found->second;
    };
    const auto chosen = windowsystem::preferredPlatform(environment, qt, int(argv.size()), argv.data());
    QCOMPARE(chosen.value_or(QByteArray()), expected);
}

// This main makes only a core application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
