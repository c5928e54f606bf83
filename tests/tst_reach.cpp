// What a screen reader hears and what a finger can do.

#include "testsupport.h"

#include "answerbutton.h"

#include <QAccessible>
#include <QPointingDevice>

namespace {

QString spoken(QWidget* widget, QAccessible::Text text = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QStringLiteral("(no interface)");
}

} // namespace

class TestReach : public QObject
{
    Q_OBJECT

private slots:
    void controlNames();
    void shapeNames_data();
    void shapeNames();
    void drawingAreaTellsTheBigNumber();
    void tapOnADigitMovesTheSlider();
};

void TestReach::controlNames()
{
    Session s;
    QCOMPARE(spoken(s.main().TBOs), QStringLiteral("Oś liczbowa"));
    QCOMPARE(spoken(s.main().BDalej), QStringLiteral("Następne pytanie"));
    for (int digit = 0; digit <= 6; ++digit)
        QCOMPARE(spoken(FOperacje->AnswerButtonFor(digit)), QString::number(digit));
    QCOMPARE(spoken(FOperacje->clientArea()), QStringLiteral("Obraz liczby"));
    for (const TMojShape* shape : s.shapes())
        QCOMPARE(spoken(const_cast<TMojShape*>(shape)), QStringLiteral("kółko kasztanowe"));
}

void TestReach::shapeNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("name");
    QTest::newRow("circle, neuter") << int(ShapeControl::stCircle) << QColor(0xFFFF00) << "kółko żółte";
    QTest::newRow("square") << int(ShapeControl::stSquare) << QColor(0x008000) << "kwadrat zielony";
    QTest::newRow("diamond") << int(ShapeControl::stDiamond) << QColor(0x0000FF) << "romb niebieski";
    QTest::newRow("triangle") << int(ShapeControl::stTriangle) << QColor(Qt::black) << "trójkąt czarny";
    QTest::newRow("red circle") << int(ShapeControl::stCircle) << QColor(0xFF0000) << "kółko czerwone";
    QTest::newRow("colour without a name") << int(ShapeControl::stSquare) << QColor(0x123456) << "kwadrat";
}

void TestReach::shapeNames()
{
    QFETCH(int, kind);
    QFETCH(QColor, colour);
    QFETCH(QString, name);
    QCOMPARE(ShapeControl::spokenName(ShapeControl::ShapeType(kind), colour), name);
}

void TestReach::drawingAreaTellsTheBigNumber()
{
    Session s;
    QWidget* area = FOperacje->clientArea();
    QCOMPARE(spoken(area, QAccessible::Description), QStringLiteral("5"));
    s.main().TBOs->setValue(3);
    QCOMPARE(spoken(area, QAccessible::Description), QStringLiteral("3"));
    s.options().CBnoZero->setChecked(true);
    s.main().TBOs->setValue(0);
    QCOMPARE(spoken(area, QAccessible::Description), QString());
}

void TestReach::tapOnADigitMovesTheSlider()
{
    Session s;
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    const QPoint onTwo = s.main().L2->mapTo(FOperacje, QPoint(5, 10));
    s.platform.beeps = 0;
    QTest::touchEvent(FOperacje, screen.get()).press(0, onTwo);
    QTest::touchEvent(FOperacje, screen.get()).release(0, onTwo);
    QCOMPARE(s.main().TBOs->value(), 2);
    QCOMPARE(s.platform.beeps, 1);
    QCOMPARE(Stos->Count(), 2);
}

QTEST_MAIN(TestReach)
#include "tst_reach.moc"
