// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs with QT_SCALE_FACTOR=2: the layout stays in logical pixels while the
// shapes are drawn at the full device resolution.

#include "testsupport.h"

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void layoutStaysLogical();
    void outlineIsTwoDevicePixelsWide();
    void logoIsDrawnForTheScreensPixels();
};

void TestHighDpi::layoutStaysLogical()
{
    Session s;
    QCOMPARE(FOperacje->devicePixelRatio(), 2.0);
    QCOMPARE(FOperacje->clientArea()->size(), QSize(770, 555));
    QCOMPARE(s.main().TBOs->geometry(), QRect(17, 493, 703, 25));
    QCOMPARE(s.main().L6->pos(), QPoint(699, 512));
    QCOMPARE(s.places().front(), QPoint(308, 287));
}

void TestHighDpi::outlineIsTwoDevicePixelsWide()
{
    Session s;
    QApplication::processEvents();
    const QImage picture = FOperacje->clientArea()->grab().toImage();
    QCOMPARE(picture.size(), QSize(1540, 1110));
    const QRgb background = FOperacje->clientArea()->palette().color(QPalette::Window).rgb();
    // The circle in slot 4 of the domino five: its top edge at logical (325, 213).
    const int x = 2 * 325 + 1;
    const int top = 2 * 213;
    QCOMPARE(picture.pixel(x, top - 1), background);
    QCOMPARE(picture.pixel(x, top), qRgb(0, 0, 0));
    QCOMPARE(picture.pixel(x, top + 1), qRgb(0, 0, 0));
    QCOMPARE(picture.pixel(x, top + 2), qRgb(0x80, 0, 0));
    // Its left edge at logical (308, 230): solid pixels, no blended ones.
    QCOMPARE(picture.pixel(2 * 308 - 1, 2 * 230), background);
    QCOMPARE(picture.pixel(2 * 308, 2 * 230), qRgb(0, 0, 0));
    QCOMPARE(picture.pixel(2 * 308 + 1, 2 * 230), qRgb(0, 0, 0));
    QCOMPARE(picture.pixel(2 * 308 + 2, 2 * 230), qRgb(0x80, 0, 0));
}

// Scaled from the picture itself to 80 x 80 device pixels, not enlarged from 40 x 40.
void TestHighDpi::logoIsDrawnForTheScreensPixels()
{
    Session s(false);
    FOprogramie->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOprogramie));
    const QPixmap logo = FOprogramie->ui->Image1->pixmap();
    QCOMPARE(logo.devicePixelRatio(), 2.0);
    QCOMPARE(logo.size(), QSize(80, 80));
    QCOMPARE(logo.deviceIndependentSize(), QSizeF(40, 40));
    // An enlarged picture repeats every pixel in 2 x 2 blocks; this one does not.
    const QImage image = logo.toImage();
    int blocksAlike = 0;
    for (int y = 0; y < 80; y += 2)
        for (int x = 0; x < 80; x += 2)
            blocksAlike += image.pixel(x, y) == image.pixel(x + 1, y) && image.pixel(x, y) == image.pixel(x, y + 1)
                           && image.pixel(x, y) == image.pixel(x + 1, y + 1);
    QVERIFY2(blocksAlike < 1600 * 0.9, qPrintable(QString::number(blocksAlike)));
    FOprogramie->hide();
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
