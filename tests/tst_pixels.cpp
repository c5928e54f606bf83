// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the main window shows, probed a few pixels at a time: fonts differ
// between machines, so no whole golden images.

#include "testsupport.h"

#include "arrangements.h"
#include "designedcolours.h"

#include <QPainter>
#include <QStyle>

namespace {

// Each case makes a Session before it touches the windows, brings them into some state and then
// looks at the result. Pixel cases go through clientPicture, whose coordinates are those of the
// client area, so places from the arrangement functions and the positions of labels can index the
// picture directly. The dark desktop case hands its own way of grabbing a window to the shared
// checks instead, and the arrowhead case measures the label without a picture.
constexpr QRgb kMaroon = 0xFF800000;

// Pending events run first, so that a change made just before is laid out and drawn. The fixed
// format matters too: QImage's comparison treats pictures of different formats as unequal, and the
// digit's expected picture is ARGB32.
QImage clientPicture()
{
    QApplication::processEvents();
    return FOperacje->clientArea()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The alpha byte is forced to ff, so only red, green and blue can differ, and a failed comparison
// prints readable colours such as ff800000.
QString hex(QRgb colour)
{
    return QString::number(colour | 0xFF000000u, 16);
}

// Slots count from 1, so a count of 0 gives an empty list. The count must lie in 0 to 6, because
// it also indexes digitLefts.
std::vector<QPoint> expectedPlaces(const QString& arrangement, int count)
{
    std::vector<QPoint> places;
    // One left edge for each count, used by the vertical arrangement alone: with a count of 3 all
    // three places are asked for with 361.
    const int digitLefts[] = {22, 136, 249, 361, 472, 586, 699};
    for (int slot = 1; slot <= count; ++slot) {
        if (arrangement == QLatin1String("RBLinia"))
            places.push_back(arrangement::line(slot));
        else if (arrangement == QLatin1String("RBPion"))
            places.push_back(arrangement::vertical(slot, digitLefts[count], 493));
        else if (arrangement == QLatin1String("RBOkrag"))
            places.push_back(arrangement::ring(slot));
        else
            places.push_back(*arrangement::domino(count, slot));
    }
    return places;
}

} // namespace

class TestPixels : public QObject
{
    Q_OBJECT

private slots:
    void shapesWhereExpected_data();
    void shapesWhereExpected();
    void bigNumberAppearsAndGoes();
    void bigNumberIsInTheDigitsFace();
    void digitsAreRed();
    void designedLooksOnADarkDesktop();
    void arrowheadCaptionIsWhole();
};

void TestPixels::shapesWhereExpected_data()
{
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<int>("count");
    // The names double as the object names of the radio buttons that the test looks up. Four
    // arrangements with seven counts each make 28 rows.
    for (const char* arrangement : {"RBLinia", "RBPion", "RBOkrag", "RBDomino"})
        for (int count = 0; count <= 6; ++count)
            QTest::addRow("%s %d", arrangement, count) << QString(arrangement) << count;
}

void TestPixels::shapesWhereExpected()
{
    QFETCH(QString, arrangement);
    QFETCH(int, count);
    Session s;
    FParametry->findChild<QRadioButton*>(arrangement)->setChecked(true);
    // A slider tells of a value only when it changes, so it is first moved to a different one. For
    // count 5 it goes to 0 and then 5, for count 0 to 1 and then 0.
    s.main().TBOs->setValue(count == 0 ? 1 : 0);
    s.main().TBOs->setValue(count);
    const QImage picture = clientPicture();
    const QRgb background = FOperacje->clientArea()->palette().color(QPalette::Window).rgb();
    for (const QPoint& place : expectedPlaces(arrangement, count)) {
        // A shape fills offsets 0 to 34 from its place, which puts its middle at 17. The probes at
        // -1 and 35 are the first pixels beyond it on each side, so a shape shifted or grown by
        // one pixel is noticed.
        const QPoint centre = place + QPoint(17, 17);
        QCOMPARE(hex(picture.pixel(centre)), hex(kMaroon));
        for (const QPoint& outside : {place + QPoint(17, -1), place + QPoint(35, 17), place + QPoint(-1, 17),
                                      place + QPoint(17, 35)})
            QVERIFY2(picture.pixel(outside) == background,
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(outside.x()).arg(outside.y()).arg(hex(picture.pixel(outside)))));
    }
}

void TestPixels::bigNumberAppearsAndGoes()
{
    Session s;
    const QRect cell(341, 51, 45, 80);
    FOperacje->ShowNumber(5);
    QVERIFY(darkPixels(clientPicture(), cell) > 100);
    FOperacje->EraseNumber();
    // A repaint prints the caption again, so look at what the erase alone leaves.
    QCOMPARE(FOperacje->bigNumber(), std::optional<QString>());
    s.options().CBEx->setChecked(true);   // shape questions keep the place blank on repaint
    // The area is wider than the digit's cell, x from 321 to 585, so that remains to the left or
    // right of it count as well.
    QCOMPARE(darkPixels(clientPicture(), cell.adjusted(-20, 0, 200, 0)), 0);
}

// The big number asks for its face by a one-word name that no face has; the
// font system's substitution must still give it the digits' face, bold, 80
// pixels high, not the desktop's default face. Fontconfig compares names
// without their blanks; Windows matches names as they are, and its own
// fallback for a face it lacks draws the number there.
void TestPixels::bigNumberIsInTheDigitsFace()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no face of the one-word name: its fallback draws the big number");
#endif
    Session s;
    FOperacje->ShowNumber(5);
    QFont face = s.main().L0->font();
    face.setPixelSize(80);
    face.setBold(true);
    const QFontMetrics metrics(face);
    const QPalette colours = FOperacje->clientArea()->palette();
    QImage expected(metrics.horizontalAdvance(QStringLiteral("5")), metrics.height(), QImage::Format_ARGB32);
    expected.fill(colours.color(QPalette::Window));
    {
        QPainter painter(&expected);
        painter.setFont(face);
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("5"));
    }
    const QPoint corner = s.main().LLiczba->pos() + QPoint(0, 20);
    QCOMPARE(clientPicture().copy(QRect(corner, expected.size())), expected);
}

void TestPixels::digitsAreRed()
{
    Session s;
    const QImage picture = clientPicture();
    for (QLabel* digit : {s.main().L0, s.main().L1, s.main().L2, s.main().L3, s.main().L4, s.main().L5, s.main().L6}) {
        int red = 0, other = 0;
        const QRect box = digit->geometry();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor colour(picture.pixel(x, y));
                // Smoothed edges fall in neither count: halfway between red and a light grey lies
                // about (247, 120, 120), too pale for the first test and with hue 0 for the
                // second. Blue, at hue 240, would count as other. Red sits at both ends of the hue
                // circle, hence the two limits.
                if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
                    ++red;
                else if (colour.saturation() > 60 && colour.hue() > 20 && colour.hue() < 340)
                    ++other;   // a coloured pixel that is not red
            }
        QVERIFY2(red > 20, qPrintable(digit->objectName()));
        QCOMPARE(other, 0);
    }
}

// A dark desktop palette reaches the program as its application palette.
void TestPixels::designedLooksOnADarkDesktop()
{
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    // Set before the Session is made, so that its windows meet the dark palette from the start.
    QApplication::setPalette(dark);
    Session s;
    const designed::Grab grab = [](QWidget* window) { return window->grab().toImage(); };
    designed::checkMainWindow(s, grab);
    designed::checkDialogs(s, grab);
}

void TestPixels::arrowheadCaptionIsWhole()
{
    Session s;
    s.options().CBEx->setChecked(true);
    const QLabel* arrow = s.main().Strzalka;
    QVERIFY(arrow->isVisible());
    // Ink can reach past the text's advance width, so the bounding box is checked besides the size
    // hint. Its right edge is the last column inside, so an edge at 21 needs a width of 22.
    QVERIFY(arrow->width() >= QFontMetrics(arrow->font()).boundingRect(arrow->text()).right() + 1);
    QVERIFY(arrow->width() >= arrow->sizeHint().width());
    QCOMPARE(arrow->pos(), QPoint(740, 422));
}

QTEST_MAIN(TestPixels)
#include "tst_pixels.moc"
