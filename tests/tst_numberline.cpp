// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testsupport.h"

#include "answerbutton.h"
#include "arrangements.h"
#include "arrowcontrol.h"
#include "numberline.h"

#include <QPaintEvent>
#include <QRegion>
#include <QPointer>
#include <QSignalSpy>

namespace {

// Top-left corners in the order the group holds its shapes; the comparisons with s.places() depend
// on that order. Four corners run round from the lower left, and the fifth lies midway: (308 +
// 382) / 2 = 345 and (287 + 213) / 2 = 250.
const std::vector<QPoint> kDomino5 = {{308, 287}, {382, 287}, {382, 213}, {308, 213}, {345, 250}};

// The name must be the object name of a radio button in the settings window. findChild returns
// null for an unknown name, and the callers use the result unchecked, so a misspelt data row
// crashes the test.
QRadioButton* arrangementOption(const QString& name)
{
    return FParametry->findChild<QRadioButton*>(name);
}

// Counts the shape widgets that really exist under the client area, apart from what Stos->Count()
// reports. Comparing the two catches a shape that left the group without being deleted.
int liveShapes()
{
    return int(FOperacje->clientArea()->findChildren<TMojShape*>().size());
}

// Paint events that reach the client area, where the big number and the shapes are drawn.
class PaintCounter : public QObject
{
public:
    // The counter works from construction until it goes out of scope, when Qt drops a destroyed
    // filter object by itself. What happened before its construction is not counted.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    // The union of the regions of all paint events seen, in the watched widget's own coordinates.
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // False passes the event on to the widget. Returning true would swallow the paint, and the
        // picture under test would not be drawn.
        return false;
    }
};

// Takes each place as the top-left corner of a square shape, as s.places() gives it. Overlapping
// boxes merge, so the result can be subtracted from a painted region.
QRegion boxesAt(const std::vector<QPoint>& places)
{
    QRegion boxes;
    for (const QPoint place : places)
        boxes |= QRect(place, QSize(arrangement::kShapeSize, arrangement::kShapeSize));
    return boxes;
}

// What the client area repaints when the slider moves to the value, from a picture already on the screen.
QRegion repaintedForSlider(QSlider* slider, int value)
{
    // Paints still pending from earlier changes are delivered before the counter exists; otherwise
    // they would be taken for the slider's work.
    QCoreApplication::processEvents();
    const PaintCounter counter(FOperacje->clientArea());
    slider->setValue(value);
    // Moving the slider merely schedules updates, and their paint events arrive here, while the
    // counter is still installed.
    QCoreApplication::processEvents();
    return counter.painted;
}

} // namespace

class TestNumberLine : public QObject
{
    Q_OBJECT

private slots:
    void firstPicture();
    void designedLooksAndTabOrder();
    void firstPictureFacesAreTheWindowsOwn();
    void beepRules_data();
    void beepRules();
    void survivorsStayInLineVerticalAndRing_data();
    void survivorsStayInLineVerticalAndRing();
    void verticalMovesSurvivorsAboveTheNewDigit();
    void dominoRebuildsEveryShape();
    void shapesShowAtTheirPlaces_data();
    void shapesShowAtTheirPlaces();
    void placesLeftAreRepainted_data();
    void placesLeftAreRepainted();
    void digitPress_data();
    void digitPress();
    void digitCursorBecomesHand();
    void noZero_data();
    void noZero();
    void randomKindAndColourPerShape();
    void fixedOptionsDrawNothing();
    void repaintDrawsTheCaptionWithoutAnotherRepaint();
    void repaintPutsTheArrowBack();
    void outOfRangeCallsKeepTheGroupSound();
    void closingFreesTheShapes();
    void keptPictureFollowsTheLook_data();
    void keptPictureFollowsTheLook();
};

void TestNumberLine::firstPicture()
{
    Session s;
    // Start-up itself beeps once, which is why tests that count beeps set the counter to zero
    // first.
    QCOMPARE(s.platform.beeps, 1);
    QCOMPARE(FOperacje->windowTitle(), QStringLiteral("TamburekPlus"));
    QCOMPARE(s.main().MenuItem1->text(), QStringLiteral("Ustawienia"));
    QCOMPARE(s.main().MenuItem3->text(), QStringLiteral("   o programie"));
    QCOMPARE(FOperacje->clientArea()->size(), QSize(770, 555));
    QCOMPARE(s.main().TBOs->value(), 5);
    QCOMPARE(s.main().LLiczba->text(), QStringLiteral("5"));
    QCOMPARE(FOperacje->bigNumber(), std::optional<QString>(QStringLiteral("5")));
    QCOMPARE(s.places(), kDomino5);
    for (const TMojShape* shape : s.shapes()) {
        QCOMPARE(shape->shape(), ShapeControl::stCircle);
        // QColor built from a plain RGB number ignores the alpha bits and is opaque, so 0x800000
        // means solid maroon.
        QCOMPARE(shape->brushColor(), QColor(0x800000));
        QCOMPARE(shape->size(), QSize(35, 35));
        QVERIFY(shape->isVisible());
    }
    const QList<QWidget*> exercise = {
        s.main().Seg00, s.main().Seg67, s.main().Strzalka, s.main().L0ex, s.main().L6ex,
        s.main().RB0, s.main().RB6, s.main().BDalej};
    for (QWidget* control : exercise)
        QVERIFY2(control->isHidden(), qPrintable(control->objectName()));
    QVERIFY(!s.main().BDalej->isEnabled());
    // The label just holds the text and stays hidden. The number the child sees is painted on the
    // client area, and bigNumber() tells what was painted.
    QVERIFY(s.main().LLiczba->isHidden());
    for (QLabel* digit : {s.main().L0, s.main().L3, s.main().L6})
        QVERIFY(digit->isVisible());
}

void TestNumberLine::designedLooksAndTabOrder()
{
    Session s(false);
    struct Look { QWidget* widget; int pixels; bool bold; QColor colour; };
    const Look looks[] = {
        {s.main().L3, 27, true, QColor(Qt::red)}, {s.main().LLiczba, 37, true, QColor(Qt::black)},
        {s.main().Strzalka, 32, true, QColor(0x808080)}, {s.main().L3ex, 21, false, QColor(Qt::black)},
        {s.main().BDalej, 19, true, QColor(Qt::black)}};
    for (const Look& look : looks) {
        // pixelSize() gives -1 for a font whose size was set in points, so this also requires
        // sizes set in pixels, which do not change with the screen's resolution.
        QCOMPARE(look.widget->font().pixelSize(), look.pixels);
        QCOMPARE(look.widget->font().bold(), look.bold);
        // The Active group is named explicitly, so the result does not depend on whether the
        // window has the focus.
        QCOMPARE(look.widget->palette().color(QPalette::Active, look.widget->foregroundRole()), look.colour);
    }
    QCOMPARE(s.main().Seg34->palette().color(QPalette::Window), QColor(0x6B6B6B));
    QCOMPARE(s.main().Seg34->geometry(), QRect(373, 438, 101, 4));
    QCOMPARE(s.main().BDalej->geometry(), QRect(639, 512, 123, 30));

    // The expected order is not the numeric one: RB2 follows the slider and RB0 comes just before
    // the button. Sorting this list would break the test.
    const QStringList focusable = {"TBOs", "RB2", "RB5", "RB4", "RB1", "RB3", "RB6", "RB0", "BDalej"};
    QStringList order;
    QWidget* widget = s.main().TBOs;
    // The focus chain is a ring that also holds widgets which take no focus, hence the filter by
    // name. The test must come after the step, because the walk starts at the widget where it
    // ends.
    do {
        if (focusable.contains(widget->objectName()) && !order.contains(widget->objectName()))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != s.main().TBOs);
    QCOMPARE(order, focusable);
}

// The faces whose fallback lists are read early must be the ones the first
// picture uses, or the start waits for a list nobody reads.
void TestNumberLine::firstPictureFacesAreTheWindowsOwn()
{
    Session s;
    QStringList families;
    for (const QFont& face : TFOperacje::firstPictureFaces())
        families << face.family();
    for (const QWidget* text : {static_cast<QWidget*>(s.main().L0), static_cast<QWidget*>(s.main().L6),
                                static_cast<QWidget*>(FOperacje->menuBar())})
        QVERIFY2(families.contains(text->font().family()), qPrintable(text->objectName() + text->font().family()));
}

void TestNumberLine::beepRules_data()
{
    QTest::addColumn<bool>("noSound");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("beeps");
    QTest::newRow("3 to 4 with sound") << false << 3 << 4 << 1;
    QTest::newRow("3 to 4 without sound") << true << 3 << 4 << 0;
    QTest::newRow("6 to 0 with sound") << false << 6 << 0 << 1;
    // Repeating a position is silent, while the jump from 6 to 0 in the row above counts as one
    // beep, not six.
    QTest::newRow("same position reported again") << false << 4 << 4 << 0;
}

void TestNumberLine::beepRules()
{
    QFETCH(bool, noSound);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, beeps);
    Session s;
    s.main().TBOs->setValue(from);
    s.options().CBnoSound->setChecked(noSound);
    // Drops the beeps from start-up and from moving to the first position, so just the step under
    // test is counted.
    s.platform.beeps = 0;
    // QSlider sends no valueChanged when set to the value it already has, so the handler is called
    // directly for this row.
    if (from == to)
        FOperacje->TBOsChange(s.main().TBOs);   // the end of a drag reports the same position
    else
        s.main().TBOs->setValue(to);
    QCOMPARE(s.platform.beeps, beeps);
    QCOMPARE(s.main().LLiczba->text(), QString::number(to));
    // The number and the shapes must follow the slider even in the row where the sound is off.
    QCOMPARE(Stos->Count(), to);
}

void TestNumberLine::survivorsStayInLineVerticalAndRing_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("line") << QStringLiteral("RBLinia");
    QTest::newRow("vertical") << QStringLiteral("RBPion");
    QTest::newRow("ring") << QStringLiteral("RBOkrag");
}

void TestNumberLine::survivorsStayInLineVerticalAndRing()
{
    QFETCH(QString, option);
    Session s;
    arrangementOption(option)->setChecked(true);
    s.options().RBRandomShape->setChecked(true);
    s.options().RBRandomColor->setChecked(true);
    // The group is emptied first, so that the three shapes are made under the options just chosen
    // and none is left from the opening picture.
    s.main().TBOs->setValue(0);
    s.main().TBOs->setValue(3);
    const std::vector<TMojShape*> first = s.shapes();
    // Kind, colour and place are copied out. The same objects are looked at again after growing,
    // and a shape compared with itself could not show a change.
    struct Look { ShapeControl::ShapeType kind; QColor colour; QPoint place; };
    std::vector<Look> looks;
    for (const TMojShape* shape : first)
        looks.push_back({shape->shape(), shape->brushColor(), shape->pos()});

    // Growth in the vertical arrangement moves the column, so compare at the same digit.
    FOperacje->TBOsChange(s.main().TBOs);
    // Running the handler again at the same digit must keep the very same objects; the domino,
    // tested below, replaces them instead.
    QVERIFY(s.shapes() == first);
    s.main().TBOs->setValue(5);
    QCOMPARE(Stos->Count(), 5);
    QCOMPARE(liveShapes(), 5);
    const std::vector<TMojShape*> grown = s.shapes();
    QVERIFY(std::equal(first.begin(), first.end(), grown.begin()));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(grown[i]->shape(), looks[i].kind);
        QCOMPARE(grown[i]->brushColor(), looks[i].colour);
        // The column stands above the current digit, so growing from 3 to 5 shifts the survivors
        // sideways and leaves their height alone. In the line and the ring they must not move at
        // all.
        if (option != QLatin1String("RBPion"))
            QCOMPARE(grown[i]->pos(), looks[i].place);
        else
            QCOMPARE(grown[i]->y(), looks[i].place.y());
    }

    // A QPointer turns null when its object is deleted, which a plain pointer cannot show.
    QList<QPointer<TMojShape>> watched;
    for (TMojShape* shape : grown)
        watched.append(shape);
    s.main().TBOs->setValue(2);
    QCOMPARE(Stos->Count(), 2);
    QCOMPARE(liveShapes(), 2);
    QVERIFY(watched[0] && watched[1]);
    // Shapes are taken from the end and deleted at once. No event loop runs between the slider's
    // move and this check, so a shape merely handed to deleteLater would still be there.
    QVERIFY(!watched[2] && !watched[3] && !watched[4]);
    QVERIFY(s.shapes()[0] == first[0] && s.shapes()[1] == first[1]);
}

void TestNumberLine::verticalMovesSurvivorsAboveTheNewDigit()
{
    Session s;
    s.options().RBPion->setChecked(true);
    s.main().TBOs->setValue(0);
    s.main().TBOs->setValue(2);
    const std::vector<TMojShape*> before = s.shapes();
    // The first shape is at the bottom, and the next stands 45 pixels higher: 438 - 45 = 393.
    QCOMPARE(s.places(), (std::vector<QPoint>{{239, 438}, {239, 393}}));
    s.main().TBOs->setValue(4);
    QVERIFY(s.shapes()[0] == before[0] && s.shapes()[1] == before[1]);
    // Both old shapes keep their heights but move from x 239 to x 462, and the two new ones go on
    // top of them.
    QCOMPARE(s.places(), (std::vector<QPoint>{{462, 438}, {462, 393}, {462, 348}, {462, 303}}));
    s.main().TBOs->setValue(0);
    s.main().TBOs->setValue(6);
    // The sixth shape is five steps above the first: 438 - 5 * 45 = 213.
    QCOMPARE(s.places().back(), QPoint(689, 213));
}

void TestNumberLine::dominoRebuildsEveryShape()
{
    Session s;
    QList<QPointer<TMojShape>> old;
    for (TMojShape* shape : s.shapes())
        old.append(shape);
    s.platform.beeps = 0;
    // The digit stays 5, yet the handler builds the whole pattern afresh. The beep depends on a
    // change of position, so it stays out.
    FOperacje->TBOsChange(s.main().TBOs);
    QCOMPARE(s.platform.beeps, 0);
    for (const auto& shape : old)
        QVERIFY(shape.isNull());
    QCOMPARE(s.places(), kDomino5);
    // Five, not ten: the old pattern must be freed as the new one is built.
    QCOMPARE(liveShapes(), 5);
}

// A shape shown anywhere but at its place would have that spot repainted for nothing.
void TestNumberLine::shapesShowAtTheirPlaces_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("line") << QStringLiteral("RBLinia");
    QTest::newRow("vertical") << QStringLiteral("RBPion");
    QTest::newRow("ring") << QStringLiteral("RBOkrag");
    QTest::newRow("domino") << QStringLiteral("RBDomino");
}

void TestNumberLine::shapesShowAtTheirPlaces()
{
    QFETCH(QString, option);
    Session s;
    arrangementOption(option)->setChecked(true);
    // Starting from an empty group makes all four shapes new, so no repaint comes from an old one
    // moving or leaving.
    s.main().TBOs->setValue(0);

    const QRegion painted = repaintedForSlider(s.main().TBOs, 4);
    const QRegion boxes = boxesAt(s.places());
    // An empty difference means that every pixel of the shapes' boxes was painted.
    QVERIFY((boxes - painted).isEmpty());
    // Beside the shapes, only the number and the slider change.
    const QRegion elsewhere = painted - boxes - FOperacje->numberBand() - s.main().TBOs->geometry();
    QVERIFY2(elsewhere.isEmpty(), qPrintable(QStringLiteral("also repainted: %1").arg(QDebug::toString(elsewhere))));
}

// Shapes are drawn by the window: where one leaves, by moving or being freed,
// the window must draw its place again, or the old picture stays on the screen.
void TestNumberLine::placesLeftAreRepainted_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("freed (line)") << QStringLiteral("RBLinia");
    QTest::newRow("moved and freed (vertical)") << QStringLiteral("RBPion");
}

void TestNumberLine::placesLeftAreRepainted()
{
    QFETCH(QString, option);
    Session s;
    arrangementOption(option)->setChecked(true);
    FParametry->BOKClick();
    s.main().TBOs->setValue(4);
    const QRegion before = boxesAt(s.places());
    const QRegion painted = repaintedForSlider(s.main().TBOs, 2);
    QCOMPARE(Stos->Count(), 2);
    // Places held before and not after. In the line these are the boxes of the third and fourth
    // shapes; in the vertical arrangement the column moves from x 462 to x 239, so all four old
    // boxes count.
    const QRegion left = before - boxesAt(s.places());
    // With nothing left behind, the next check would pass without testing anything.
    QVERIFY(!left.isEmpty());
    QVERIFY2((left - painted).isEmpty(), qPrintable(QDebug::toString(left - painted)));
}

void TestNumberLine::digitPress_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestNumberLine::digitPress()
{
    QFETCH(Qt::MouseButton, button);
    Session s;
    s.platform.beeps = 0;
    // Just a press is sent, without a release: the digit must act on the press itself, whichever
    // button it is.
    QTest::mousePress(s.main().L2, button);
    QCOMPARE(s.main().TBOs->value(), 2);
    QCOMPARE(s.platform.beeps, 1);
    QCOMPARE(s.main().LLiczba->text(), QStringLiteral("2"));
    QCOMPARE(s.places(), (std::vector<QPoint>{{308, 250}, {382, 250}}));

    // A press on the digit the slider already stands at changes nothing, not even the domino.
    const std::vector<TMojShape*> before = s.shapes();
    QTest::mousePress(s.main().L2, button);
    QCOMPARE(s.platform.beeps, 1);
    // The domino is rebuilt whenever the handler runs, so finding the same objects shows that the
    // handler was not run.
    QVERIFY(s.shapes() == before);
}

void TestNumberLine::digitCursorBecomesHand()
{
    Session s;
    QCOMPARE(s.main().L4->cursor().shape(), Qt::ArrowCursor);
    // The event is sent by hand, so the result does not hang on where the real mouse pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(s.main().L4, &enter);
    QCOMPARE(s.main().L4->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(s.main().L3->cursor().shape(), Qt::ArrowCursor);
}

void TestNumberLine::noZero_data()
{
    QTest::addColumn<bool>("noZero");
    // An empty optional means that no number is painted, which differs from painting an empty
    // text.
    QTest::addColumn<std::optional<QString>>("shown");
    QTest::newRow("zero printed") << false << std::optional<QString>(QStringLiteral("0"));
    QTest::newRow("zero left out") << true << std::optional<QString>();
}

void TestNumberLine::noZero()
{
    QFETCH(bool, noZero);
    QFETCH(std::optional<QString>, shown);
    Session s;
    s.options().CBnoZero->setChecked(noZero);
    s.main().TBOs->setValue(0);
    // The hidden label holds "0" in both rows; the option affects just the painted number.
    QCOMPARE(s.main().LLiczba->text(), QStringLiteral("0"));
    QCOMPARE(FOperacje->bigNumber(), shown);
    QCOMPARE(Stos->Count(), 0);
    // Painting must follow the same rule, or the next repaint would bring the omitted zero back.
    FOperacje->clientArea()->repaint();
    QCOMPARE(FOperacje->bigNumber(), shown);
}

void TestNumberLine::randomKindAndColourPerShape()
{
    Session s;
    s.options().RBLinia->setChecked(true);
    s.options().RBRandomShape->setChecked(true);
    s.options().RBRandomColor->setChecked(true);
    s.main().TBOs->setValue(0);
    s.platform.ranges.clear();
    s.platform.scripted = {3, 1, 0, 4, 2, 5};   // kind, colour for each new shape
    s.main().TBOs->setValue(3);
    // Each new shape draws its kind out of 4 and then its colour out of 6. The script thus splits
    // into pairs: (3, 1) is a red triangle, (0, 4) a blue circle and (2, 5) a maroon diamond.
    // Swapping the two draws would break this.
    QCOMPARE(s.platform.ranges, (std::vector<int>{4, 6, 4, 6, 4, 6}));
    const std::vector<TMojShape*> shapes = s.shapes();
    QCOMPARE(shapes[0]->shape(), ShapeControl::stTriangle);
    QCOMPARE(shapes[0]->brushColor(), QColor(0xFF0000));
    QCOMPARE(shapes[1]->shape(), ShapeControl::stCircle);
    QCOMPARE(shapes[1]->brushColor(), QColor(0x0000FF));
    QCOMPARE(shapes[2]->shape(), ShapeControl::stDiamond);
    QCOMPARE(shapes[2]->brushColor(), QColor(0x800000));

    // Unscripted, every draw still lands in the tables.
    const QList<QColor> table = {QColor(Qt::black), QColor(0xFF0000), QColor(0x008000),
                                 QColor(0xFFFF00), QColor(0x0000FF), QColor(0x800000)};
    for (int round = 0; round < 20; ++round) {
        // Going through 0 frees the old shapes, so each round makes six new ones with fresh draws.
        s.main().TBOs->setValue(0);
        s.main().TBOs->setValue(6);
        for (const TMojShape* shape : s.shapes())
            QVERIFY(table.contains(shape->brushColor()));
    }
}

void TestNumberLine::fixedOptionsDrawNothing()
{
    const std::vector<std::pair<QString, QColor>> colours = {
        {"RBBlack", QColor(Qt::black)}, {"RBGreen", QColor(0x008000)}, {"RBRed", QColor(0xFF0000)},
        {"RBYellow", QColor(0xFFFF00)}, {"RBBlue", QColor(0x0000FF)}, {"RBMaroon", QColor(0x800000)}};
    const std::vector<std::pair<QString, ShapeControl::ShapeType>> kinds = {
        {"RBCircle", ShapeControl::stCircle}, {"RBSquare", ShapeControl::stSquare},
        {"RBDiamond", ShapeControl::stDiamond}, {"RBTriangle", ShapeControl::stTriangle}};
    Session s;
    s.platform.ranges.clear();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        FParametry->findChild<QRadioButton*>(colours[i].first)->setChecked(true);
        // There are six colours but four kinds, so the kinds start again: index 4 gives the circle
        // and index 5 the square.
        FParametry->findChild<QRadioButton*>(kinds[i % kinds.size()].first)->setChecked(true);
        QCOMPARE(ChosenShapeColour(), colours[i].second);
        QCOMPARE(ChosenShapeKind(), kinds[i % kinds.size()].second);
    }
    // A fixed choice must not ask for a random number at all, not even one it then throws away.
    QVERIFY(s.platform.ranges.empty());
}

void TestNumberLine::repaintDrawsTheCaptionWithoutAnotherRepaint()
{
    Session s;
    QWidget* client = FOperacje->clientArea();
    QTest::qWait(50);
    const QRect cell(341, 51, 40, 60);
    // Shows first that the number really lies in this cell; without it, the check for zero dark
    // pixels below could pass on a wrong rectangle.
    QVERIFY(darkPixels(client->grab().toImage(), cell) > 50);

    s.main().LLiczba->setText(QStringLiteral("3"));
    PaintCounter counter(client);
    client->repaint();
    QCOMPARE(FOperacje->bigNumber(), std::optional<QString>(QStringLiteral("3")));
    // An update requested from inside the painting would arrive during this wait. It would raise
    // the count above one and could go on for ever.
    QTest::qWait(200);
    QCOMPARE(counter.paints, 1);

    FOperacje->EraseNumber();
    s.options().CBEx->setChecked(true);   // shape questions keep the place blank
    // grab() paints the client area anew, so this checks the painting rule and not merely what was
    // on the screen.
    QCOMPARE(darkPixels(client->grab().toImage(), cell), 0);
    s.options().CBEx->setChecked(false);
}

void TestNumberLine::repaintPutsTheArrowBack()
{
    Session s;
    FOperacje->resize(900, 700);
    s.main().Arrow1->move(0, 0);
    FOperacje->clientArea()->repaint();
    // The place is fixed: neither the larger window nor the move to (0, 0) may change it once the
    // client area has been painted.
    QCOMPARE(s.main().Arrow1->pos(), QPoint(710, 492));
    QCOMPARE(s.main().TBOs->pos(), QPoint(17, 493));
}

void TestNumberLine::outOfRangeCallsKeepTheGroupSound()
{
    Session s;
    s.options().RBLinia->setChecked(true);
    s.main().TBOs->setValue(6);
    // Six is the full group, so adding one more must do nothing.
    Stos->AddShape();
    QCOMPARE(Stos->Count(), 6);
    Stos->skiRebuildStack(7);
    QCOMPARE(Stos->Count(), 6);
    Stos->BudujDomino(3);   // not empty: the pattern would overwrite live slots
    QCOMPARE(Stos->Count(), 6);
    const std::vector<QPoint> places = s.places();
    Stos->PrzesunStos(7);
    Stos->PrzesunStos(-1);
    QCOMPARE(s.places(), places);
    QCOMPARE(liveShapes(), 6);

    // Out-of-range counts are not treated alike: 7 left the group as it was, while a negative
    // count empties it.
    Stos->skiRebuildStack(-1);
    QCOMPARE(Stos->Count(), 0);
    Stos->RemoveLastShape();
    QCOMPARE(Stos->Count(), 0);
    // The group is empty now, so these calls are turned down for their digit and not because slots
    // are in use.
    Stos->BudujDomino(7);
    Stos->BudujDomino(0);
    QCOMPARE(Stos->Count(), 0);
    Stos->PodniesStos();
    QCOMPARE(liveShapes(), 0);
}

void TestNumberLine::closingFreesTheShapes()
{
    Session s;
    s.main().TBOs->setValue(6);
    QCOMPARE(liveShapes(), 6);
    QVERIFY(FOperacje->close());
    // The shapes go when the window closes, not when it is destroyed; the window still exists
    // here.
    QCOMPARE(liveShapes(), 0);
    QCOMPARE(Stos->Count(), 0);
}

namespace {

// A number line as the main window has it, in a window of its own: the
// program's, which keeps its picture, or Qt's own slider, which draws anew.
struct LineWindow
{
    // Must be declared before the slider: members are set up in this order, and the slider's
    // constructor takes the window as its parent. As the parent, the window also deletes the
    // slider.
    QWidget window;
    QSlider* line;

    explicit LineWindow(bool keepsPicture)
        : line(keepsPicture ? new NumberLine(Qt::Horizontal, &window) : new QSlider(Qt::Horizontal, &window))
    {
        window.resize(740, 60);
        line->setGeometry(17, 17, 703, 25);
        line->setRange(0, 6);
        line->setValue(5);
        line->setFocusPolicy(Qt::StrongFocus);
        window.show();
        (void)QTest::qWaitForWindowActive(&window);
    }

    // Applies one named change in the same way to either kind of slider. An unknown name changes
    // nothing.
    void change(const QString& how)
    {
        if (how == QLatin1String("value")) {
            line->setValue(2);
        } else if (how == QLatin1String("disabled")) {
            line->setEnabled(false);
        } else if (how == QLatin1String("palette")) {
            QPalette palette = line->palette();
            palette.setColor(QPalette::Button, Qt::red);
            palette.setColor(QPalette::Window, Qt::darkBlue);
            palette.setColor(QPalette::Highlight, Qt::green);
            line->setPalette(palette);
        } else if (how == QLatin1String("size")) {
            line->resize(400, 25);
        } else if (how == QLatin1String("keyboard focus")) {
            QTest::keyClick(&window, Qt::Key_Tab);   // a real Tab marks the focus as the keyboard's
            line->setFocus(Qt::TabFocusReason);
            // Qt's style options read this attribute from the window, and styles may draw the
            // focus mark only when it is set.
            window.setAttribute(Qt::WA_KeyboardFocusChange);
        }
    }

    QImage picture() const { return line->grab().toImage(); }
};

// Gives the worst difference in a single channel, alpha included, not an average, so one stale
// pixel is enough to show. For example, (10, 20, 30) against (12, 20, 25) gives 5. Both images
// must have the same size, because the loops run over the first one's.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

} // namespace

void TestNumberLine::keptPictureFollowsTheLook_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : {"value", "disabled", "palette", "size", "keyboard focus"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// The number line copies the picture it kept while its look stays the same:
// after each change it shows what Qt's own slider shows in that state.
void TestNumberLine::keptPictureFollowsTheLook()
{
    QFETCH(QString, change);
    QImage drawnAnew;
    {
        // The inner block closes this window before the next one opens, so the two do not compete
        // for activation and focus.
        LineWindow qtSlider(false);
        qtSlider.change(change);
        drawnAnew = qtSlider.picture();
    }
    LineWindow kept(true);
    // Taken before the change so that the number line has a picture to keep. Without this first
    // drawing, a stale copy could not show up afterwards.
    const QImage before = kept.picture();
    kept.change(change);
    const QImage after = kept.picture();
    QVERIFY2(drawnAnew != before, "the change does not show: nothing to keep apart");
    // The kept picture is laid over the ground: its antialiased edges may round
    // by a few levels (two with Qt 6.11), where a stale picture is off by far more.
    QCOMPARE(after.size(), drawnAnew.size());
    // Comes after the size check, since the pixels are compared one to one.
    const int difference = largestDifference(after, drawnAnew);
    QVERIFY2(difference <= 3, qPrintable(QStringLiteral("a colour channel differs by %1").arg(difference)));
}

// Supplies main() with a QApplication, which widgets need. The class is declared in a .cpp file,
// so its moc output is included right after this line.
QTEST_MAIN(TestNumberLine)
#include "tst_numberline.moc"
