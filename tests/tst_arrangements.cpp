// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arrangements.h"

#include <QTest>

using namespace arrangement;

// Compares the places that line(), ring(), vertical() and domino() compute with fixed tables of
// points, and checks that domino() gives no value for a count or slot outside its range.
// slotPlaces_data() calls the functions itself and stores each result beside the expected point,
// so slotPlaces() only has to compare them. Slots and counts start at 1 and the tables at 0, hence
// the "- 1" in the lookups.
Q_DECLARE_METATYPE(std::optional<QPoint>)

class TestArrangements : public QObject
{
    Q_OBJECT

private slots:
    void slotPlaces_data();
    void slotPlaces();
    void dominoOutsideItsCounts_data();
    void dominoOutsideItsCounts();
};

void TestArrangements::slotPlaces_data()
{
    QTest::addColumn<QPoint>("actual");
    QTest::addColumn<QPoint>("expected");

    // Slots lie 65 pixels apart in one row: slot 3 is at 185 + 2 * 65 = 315.
    const QPoint lineExpected[] = {{185, 320}, {250, 320}, {315, 320}, {380, 320}, {445, 320}, {510, 320}};
    // Slot 1 Left 276, not 275 (cos gives -69.9999); slot 4 Top 250, not 249 (sin gives -0.22).
    const QPoint ringExpected[] = {{276, 250}, {310, 190}, {379, 190}, {414, 250}, {380, 310}, {311, 310}};
    // The stack grows upwards in steps of 45, starting 55 above the given 493: slot 1 is at 438
    // and slot 6 at 438 - 5 * 45 = 213.
    const int verticalTops[] = {438, 393, 348, 303, 258, 213};
    for (int slot = 1; slot <= 6; ++slot) {
        QTest::addRow("line slot %d", slot) << line(slot) << lineExpected[slot - 1];
        QTest::addRow("ring slot %d", slot) << ring(slot) << ringExpected[slot - 1];
        QTest::addRow("vertical slot %d", slot) << vertical(slot, 22, 493) << QPoint(12, verticalTops[slot - 1]);
    }
    const int digitLefts[] = {22, 136, 249, 361, 472, 586, 699};
    // Each value is the digit's left edge minus 10, for example 136 gives 126.
    const int verticalLefts[] = {12, 126, 239, 351, 462, 576, 689};
    for (int position = 0; position <= 6; ++position)
        QTest::addRow("vertical above digit %d", position)
            << vertical(1, digitLefts[position], 493) << QPoint(verticalLefts[position], 438);

    // Row n - 1 lists the places for n in slot order. The order matters: with 5 the centre comes
    // last, with 3 it is the second.
    const std::vector<std::vector<QPoint>> dominoExpected = {
        {{345, 250}},
        {{308, 250}, {382, 250}},
        {{308, 287}, {345, 250}, {382, 213}},
        {{308, 287}, {382, 287}, {382, 213}, {308, 213}},
        {{308, 287}, {382, 287}, {382, 213}, {308, 213}, {345, 250}},
        {{308, 287}, {382, 287}, {382, 213}, {308, 213}, {308, 250}, {382, 250}},
    };
    for (int n = 1; n <= 6; ++n)
        for (int slot = 1; slot <= n; ++slot)
            QTest::addRow("domino %d slot %d", n, slot)
                << domino(n, slot).value_or(QPoint(-1, -1)) << dominoExpected[n - 1][slot - 1];
}

void TestArrangements::slotPlaces()
{
    QFETCH(QPoint, actual);
    QFETCH(QPoint, expected);
    QCOMPARE(actual, expected);
}

void TestArrangements::dominoOutsideItsCounts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("slot");
    QTest::newRow("count 0") << 0 << 1;
    QTest::newRow("count 7") << 7 << 1;
    QTest::newRow("negative count") << -1 << 1;
    // Slot 4 exists for larger counts, so the limit has to depend on n and not on a fixed maximum.
    QTest::newRow("slot beyond count") << 3 << 4;
    QTest::newRow("slot 0") << 3 << 0;
}

void TestArrangements::dominoOutsideItsCounts()
{
    QFETCH(int, n);
    QFETCH(int, slot);
    QVERIFY(!domino(n, slot).has_value());
}

// Runs without an application object, since only points are computed here.
QTEST_APPLESS_MAIN(TestArrangements)
#include "tst_arrangements.moc"
