// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Polish words a screen reader says for a question, with the numeral's agreement.

#include "shapecolours.h"
#include "spokenwords.h"

#include <QTest>

using Kind = ShapeControl::ShapeType;
Q_DECLARE_METATYPE(std::vector<spoken::Shape>)

class TestSpokenWords : public QObject
{
    Q_OBJECT

private slots:
    void oneKindOneColour_data();
    void oneKindOneColour();
    void mixed_data();
    void mixed();
    void numbers();
};

// The row index is the shape type's number and the column is the count, so the table relies on the
// enumeration running circle, square, diamond, triangle from 0. Polish needs three forms: singular
// for 1, nominative plural for 2 to 4, genitive plural for 5 and 6, as in "1 romb zielony", "2
// romby zielone", "5 rombów zielonych". Zero has a phrase without kind or colour.
void TestSpokenWords::oneKindOneColour_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    const char* expected[4][7] = {
        {"nie ma kształtów", "1 kółko zielone", "2 kółka zielone", "3 kółka zielone", "4 kółka zielone",
         "5 kółek zielonych", "6 kółek zielonych"},
        {"nie ma kształtów", "1 kwadrat zielony", "2 kwadraty zielone", "3 kwadraty zielone", "4 kwadraty zielone",
         "5 kwadratów zielonych", "6 kwadratów zielonych"},
        {"nie ma kształtów", "1 romb zielony", "2 romby zielone", "3 romby zielone", "4 romby zielone",
         "5 rombów zielonych", "6 rombów zielonych"},
        {"nie ma kształtów", "1 trójkąt zielony", "2 trójkąty zielone", "3 trójkąty zielone", "4 trójkąty zielone",
         "5 trójkątów zielonych", "6 trójkątów zielonych"},
    };
    for (int kind = 0; kind < 4; ++kind)
        for (int count = 0; count <= 6; ++count)
            QTest::addRow("kind %d, %d", kind, count) << kind << count << QString::fromUtf8(expected[kind][count]);
}

void TestSpokenWords::oneKindOneColour()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(QString, expected);
    // Makes count equal shapes. For 0 the list is empty, so the kind and colour never reach the
    // function.
    const std::vector<spoken::Shape> shapes(static_cast<std::size_t>(count), {Kind(kind), shapecolour::kGreen});
    QCOMPARE(spoken::group(shapes), expected);
    QCOMPARE(spoken::shapesQuestion(shapes), QStringLiteral("Pytanie: ") + expected);
}

// Random colours and random kinds: each kind with its count, its colour where all share one.
void TestSpokenWords::mixed_data()
{
    using namespace shapecolour;
    QTest::addColumn<std::vector<spoken::Shape>>("shapes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one random colour") << std::vector<spoken::Shape>{{Kind::stCircle, kYellow}} << "1 kółko żółte";
    QTest::newRow("random colours, 3") << std::vector<spoken::Shape>{
        {Kind::stCircle, kRed}, {Kind::stCircle, kBlue}, {Kind::stCircle, kRed}} << "3 kółka w różnych kolorach";
    QTest::newRow("random colours, 6") << std::vector<spoken::Shape>(6, {Kind::stSquare, kBlack})
        << "6 kwadratów czarnych";
    // One maroon triangle among four black ones is enough to drop the colour name. The words that
    // replace it do not change with the numeral.
    QTest::newRow("random colours that differ, 5")
        << std::vector<spoken::Shape>{{Kind::stTriangle, kBlack}, {Kind::stTriangle, kMaroon}, {Kind::stTriangle, kBlack},
                                      {Kind::stTriangle, kBlack}, {Kind::stTriangle, kBlack}}
        << "5 trójkątów w różnych kolorach";
    // The kinds come out in the order circle, diamond, triangle, although a triangle is first in
    // the list, and the two circles are counted together though they are not neighbours. Colour is
    // judged within a kind: the whole set mixes blue and maroon, yet each kind names its own.
    QTest::newRow("random kinds") << std::vector<spoken::Shape>{
        {Kind::stTriangle, kBlue}, {Kind::stCircle, kMaroon}, {Kind::stDiamond, kBlue}, {Kind::stCircle, kMaroon}}
        << "2 kółka kasztanowe, 1 romb niebieski, 1 trójkąt niebieski";
    QTest::newRow("random kinds and colours") << std::vector<spoken::Shape>{
        {Kind::stSquare, kRed}, {Kind::stSquare, kGreen}, {Kind::stDiamond, kYellow}}
        << "2 kwadraty w różnych kolorach, 1 romb żółty";
}

void TestSpokenWords::mixed()
{
    QFETCH(std::vector<spoken::Shape>, shapes);
    QFETCH(QString, expected);
    QCOMPARE(spoken::group(shapes), expected);
}

// A number is read as digits, so 0 gives "Pytanie: 0" and not the phrase used for an empty group
// of shapes.
void TestSpokenWords::numbers()
{
    for (int n = 0; n <= 6; ++n)
        QCOMPARE(spoken::numberQuestion(n), QStringLiteral("Pytanie: %1").arg(n));
}

// The words are built from plain values without a window, so the test runs without a GUI
// application or a display.
QTEST_GUILESS_MAIN(TestSpokenWords)
#include "tst_spokenwords.moc"
