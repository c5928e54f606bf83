// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window's frame goes on screens of every size, panels included.

#include "placement.h"

#include <QTest>

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void fitted_data();
    void fitted();
};

void TestPlacement::fitted_data()
{
    QTest::addColumn<QPoint>("designed");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QSize main(772, 596);
    QTest::newRow("fits: designed place") << QPoint(157, 101) << main << QRect(0, 0, 1280, 1024) << QPoint(157, 101);
    QTest::newRow("just fits") << QPoint(157, 101) << main << QRect(0, 0, 929, 697) << QPoint(157, 101);
    QTest::newRow("too low: up the least") << QPoint(157, 101) << main << QRect(0, 0, 1024, 600) << QPoint(157, 4);
    QTest::newRow("too far right: left the least") << QPoint(600, 101) << main << QRect(0, 0, 1280, 1024)
                                                   << QPoint(508, 101);
    QTest::newRow("wider and taller: corner") << QPoint(157, 101) << main << QRect(0, 0, 640, 480) << QPoint(0, 0);
    QTest::newRow("exactly the area") << QPoint(157, 101) << main << QRect(0, 0, 772, 596) << QPoint(0, 0);
    QTest::newRow("panel on top: below it") << QPoint(157, 10) << main << QRect(0, 32, 1280, 992) << QPoint(157, 32);
    QTest::newRow("panel on the left, small screen") << QPoint(157, 101) << main << QRect(48, 0, 752, 600)
                                                     << QPoint(48, 4);
    QTest::newRow("left of the area") << QPoint(-50, 101) << main << QRect(0, 0, 1280, 1024) << QPoint(0, 101);
    QTest::newRow("second screen") << QPoint(1500, 200) << QSize(679, 394) << QRect(1280, 0, 1024, 768)
                                   << QPoint(1500, 200);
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

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
