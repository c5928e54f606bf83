// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arrowcontrol.h"
#include "shapecontrol.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Pixels are 0xAARRGGBB. Zero alpha marks what the figure never touched, so it cannot be confused
// with the opaque black outline.
constexpr QRgb kUntouched = 0x00000000;
constexpr QRgb kOutline = 0xFF000000;
constexpr QRgb kFill = 0xFF008000;

// The figure drawn into a transparent canvas a few pixels larger than its box.
QImage render(ShapeControl::ShapeType kind, QSize box)
{
    QImage image(box + QSize(4, 4), QImage::Format_ARGB32);
    image.fill(kUntouched);
    QPainter painter(&image);
    ShapeControl::paintFigure(painter, kind, QColor(kFill), box);
    return image;
}

} // namespace

// Pixel tests that need no running program. The figures are probed at chosen points and then
// scanned whole; the arrowhead is compared with a fresh drawing of itself.
class TestShapeControl : public QObject
{
    Q_OBJECT

private slots:
    void pixels_data();
    void pixels();
    void nothingOutsideTheBox_data();
    void nothingOutsideTheBox();
    void arrowCopiesItsDrawing_data();
    void arrowCopiesItsDrawing();
};

void TestShapeControl::pixels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("expected");

    const QSize big(35, 35);
    struct Probe { const char* what; QPoint pixel; QRgb colour; };
    // Adds one row per probe, named from the figure and the spot, such as "circle: top". The kind
    // travels as an int, a type that test columns accept without registration, and is cast back in
    // the test.
    const auto add = [&](ShapeControl::ShapeType kind, const char* name, QSize box, std::initializer_list<Probe> probes) {
        for (const Probe& probe : probes)
            QTest::addRow("%s: %s", name, probe.what) << int(kind) << box << probe.pixel << probe.colour;
    };
    // A 35-pixel box spans 0 to 34 with its centre at 17. The point (3, 3) lies about 19.8 from
    // the centre, beyond the radius of about 17.5, although it is inside the box.
    add(ShapeControl::stCircle, "circle", big, {
        {"top", {17, 0}, kOutline}, {"left", {0, 17}, kOutline}, {"right", {34, 17}, kOutline},
        {"bottom", {17, 34}, kOutline}, {"centre", {17, 17}, kFill}, {"inside near top", {17, 2}, kFill},
        {"corner top left", {0, 0}, kUntouched}, {"corner bottom right", {34, 34}, kUntouched},
        {"outside the arc", {3, 3}, kUntouched}});
    add(ShapeControl::stSquare, "square", big, {
        {"top left", {0, 0}, kOutline}, {"top right", {34, 0}, kOutline}, {"bottom left", {0, 34}, kOutline},
        {"bottom right", {34, 34}, kOutline}, {"top edge", {17, 0}, kOutline}, {"inside corner", {1, 1}, kFill},
        {"inside far corner", {33, 33}, kFill}, {"centre", {17, 17}, kFill}});
    // An edge point satisfies |x - 17| + |y - 17| = 17. For (5, 5) the sum is 24, so it lies
    // outside.
    add(ShapeControl::stDiamond, "diamond", big, {
        {"left vertex", {0, 17}, kOutline}, {"top vertex", {17, 0}, kOutline}, {"right vertex", {34, 17}, kOutline},
        {"bottom vertex", {17, 34}, kOutline}, {"centre", {17, 17}, kFill}, {"corner top left", {0, 0}, kUntouched},
        {"outside top left edge", {5, 5}, kUntouched}, {"corner bottom right", {34, 34}, kUntouched}});
    // The left edge runs from (17, 0) to (0, 34), so at row 10 it is near x = 12 and the probe at
    // x = 5 is beside it.
    add(ShapeControl::stTriangle, "triangle", big, {
        {"apex", {17, 0}, kOutline}, {"base left", {0, 34}, kOutline}, {"base right", {34, 34}, kOutline},
        {"base middle", {17, 34}, kOutline}, {"inside", {17, 25}, kFill}, {"corner top left", {0, 0}, kUntouched},
        {"corner top right", {34, 0}, kUntouched}, {"beside the left edge", {5, 10}, kUntouched}});
    // The settings dialog's samples: a 17 x 15 box centres a 15-pixel circle and square.
    add(ShapeControl::stCircle, "sample circle", QSize(17, 15), {
        {"left", {1, 7}, kOutline}, {"right", {15, 7}, kOutline}, {"left of the square", {0, 7}, kUntouched},
        {"centre", {8, 7}, kFill}});
    add(ShapeControl::stSquare, "sample square", QSize(17, 15), {
        {"top left", {1, 0}, kOutline}, {"bottom right", {15, 14}, kOutline}, {"left margin", {0, 7}, kUntouched},
        {"right margin", {16, 7}, kUntouched}});
    // The triangle is not reduced to a square box: its base spans the full width, columns 0 to 16.
    add(ShapeControl::stTriangle, "sample triangle", QSize(17, 15), {
        {"apex", {8, 0}, kOutline}, {"base left", {0, 14}, kOutline}, {"base right", {16, 14}, kOutline}});
}

void TestShapeControl::pixels()
{
    QFETCH(int, kind);
    QFETCH(QSize, box);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, expected);
    const QImage image = render(ShapeControl::ShapeType(kind), box);
    // Compared as hexadecimal text so that a failure prints a readable colour, such as ff008000,
    // and not a decimal number.
    QCOMPARE(QString::number(image.pixel(pixel), 16), QString::number(expected, 16));
}

void TestShapeControl::nothingOutsideTheBox_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("circle") << int(ShapeControl::stCircle);
    QTest::newRow("square") << int(ShapeControl::stSquare);
    QTest::newRow("diamond") << int(ShapeControl::stDiamond);
    QTest::newRow("triangle") << int(ShapeControl::stTriangle);
}

// Scans the image twice: first the margin that render() adds, which must stay transparent, then
// the box, where a blended colour would betray smoothing.
void TestShapeControl::nothingOutsideTheBox()
{
    QFETCH(int, kind);
    const QImage image = render(ShapeControl::ShapeType(kind), QSize(35, 35));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (x >= 35 || y >= 35)
                QVERIFY2(image.pixel(x, y) == kUntouched, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    // Aliased drawing: every painted pixel is exactly outline or fill.
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 35; ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(pixel == kUntouched || pixel == kOutline || pixel == kFill,
                     qPrintable(QStringLiteral("(%1, %2) = %3").arg(x).arg(y).arg(pixel, 0, 16)));
        }
}

void TestShapeControl::arrowCopiesItsDrawing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("resizedTo");   // after the first paint
    QTest::newRow("as designed") << QSize(26, 24) << 1.0 << QSize(26, 24);
    QTest::newRow("at scale 2") << QSize(26, 24) << 2.0 << QSize(26, 24);
    // At 1.5 the canvas is 39 x 36 device pixels, still whole numbers.
    QTest::newRow("at scale 1.5: drawn in place") << QSize(26, 24) << 1.5 << QSize(26, 24);
    QTest::newRow("resized after a paint") << QSize(26, 24) << 1.0 << QSize(31, 40);
}

// The arrowhead copied from its kept picture has the pixels of the head drawn
// in place, at every scale and after a change of size.
void TestShapeControl::arrowCopiesItsDrawing()
{
    QFETCH(QSize, size);
    QFETCH(qreal, scale);
    QFETCH(QSize, resizedTo);
    // Makes a canvas whose logical size equals the widget's: 26 x 24 at scale 2 has 52 x 48
    // pixels. All canvases share one grey, so any difference comes from the arrow.
    const auto canvas = [scale](QSize of) {
        QImage image(of * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(0xffc0c0c0);
        return image;
    };
    ArrowControl arrow;
    arrow.resize(size);
    QImage first = canvas(size);
    // This first paint gives the control the chance to keep its picture. Its result is not
    // compared; what matters is the second paint, which must not show a picture of the old size.
    arrow.render(&first, {}, {}, {});
    arrow.resize(resizedTo);
    QImage copied = canvas(resizedTo);
    arrow.render(&copied, {}, {}, {});
    QImage drawn = canvas(resizedTo);
    QPainter painter(&drawn);
    ArrowControl::paintHead(painter, resizedTo);
    // Ends painting before the image is read for the comparison.
    painter.end();
    QCOMPARE(copied, drawn);
    // Two blank canvases would be equal too, so this makes sure that something was drawn.
    QVERIFY(drawn != canvas(resizedTo));
}

QTEST_MAIN(TestShapeControl)
#include "tst_shapecontrol.moc"
