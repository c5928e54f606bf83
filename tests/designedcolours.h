// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads the designed colours back from the pixels of every window, whatever
// palette the desktop has: light backgrounds, and each fixed colour where its
// control paints it. The caller says how a window's pixels are taken.

#include "testsupport.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace designed {

using Grab = std::function<QImage(QWidget* window)>;

// Pixels within a small distance of a colour (antialiased edges count when close).
inline int pixelsOf(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40
                     && std::abs(pixel.blue() - colour.blue()) < 40;
        }
    return count;
}

// A control's place in its window's picture, which may have more pixels than the window has points.
inline QRect areaOf(const QWidget* control, const QImage& picture)
{
    const qreal scale = picture.width() / qreal(control->window()->width());
    const QRect logical(control->mapTo(control->window(), QPoint()), control->size());
    return {qRound(logical.x() * scale), qRound(logical.y() * scale), qRound(logical.width() * scale),
            qRound(logical.height() * scale)};
}

inline bool light(const QColor& colour)
{
    return colour.lightness() >= 200;
}

#define EXPECT_INK(picture, control, colour, least)                                                        \
    do {                                                                                                     \
        const int found = designed::pixelsOf(picture, designed::areaOf(control, picture), colour);          \
        QVERIFY2(found >= (least), qPrintable(QStringLiteral("%1: %2 pixels of %3")                          \
                                                  .arg((control)->objectName()).arg(found)                   \
                                                  .arg(QColor(colour).name())));                             \
    } while (false)

inline void checkMainWindow(Session& s, const Grab& grab)
{
    const auto& ui = s.main();
    QImage picture = grab(FOperacje);
    QVERIFY(light(picture.pixelColor(areaOf(FOperacje->clientArea(), picture).topLeft() + QPoint(2, 2))));
    for (QLabel* digit : {ui.L0, ui.L1, ui.L2, ui.L3, ui.L4, ui.L5, ui.L6})
        EXPECT_INK(picture, digit, QColor(Qt::red), 10);
    EXPECT_INK(picture, ui.Arrow1, QColor(Qt::black), 100);
    const QRect band = FOperacje->numberBand().translated(FOperacje->clientArea()->mapTo(FOperacje, QPoint()));
    QVERIFY(designed::pixelsOf(picture, band, Qt::black) >= 100);

    // The exercise view, a number question answered: the axis, the arrowhead, the digits, the next-question button.
    s.options().RBLiczba->setChecked(true);
    s.options().CBEx->setChecked(true);
    s.platform.scripted = {3};
    FParametry->BOKClick();
    QTest::mouseClick(FOperacje->AnswerButtonFor(3), Qt::LeftButton);
    QVERIFY(ui.BDalej->isEnabled());
    QTest::qWait(100);
    picture = grab(FOperacje);
    QVERIFY(light(picture.pixelColor(areaOf(FOperacje->clientArea(), picture).topLeft() + QPoint(2, 2))));
    EXPECT_INK(picture, ui.BDalej, QColor(Qt::black), 10);
    EXPECT_INK(picture, ui.Strzalka, QColor(0x80, 0x80, 0x80), 10);
    EXPECT_INK(picture, ui.Seg12, QColor(0x6b, 0x6b, 0x6b), 100);
    EXPECT_INK(picture, FOperacje->ExLabel(3), QColor(Qt::red), 10);
    for (std::int16_t digit : {0, 1, 2, 4, 5, 6})
        EXPECT_INK(picture, FOperacje->ExLabel(digit), QColor(Qt::black), 10);
    s.options().CBEx->setChecked(false);
    FParametry->BOKClick();
}

inline void checkDialogs(Session& s, const Grab& grab)
{
    FOprogramie->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOprogramie));
    QTest::qWait(100);
    QImage picture = grab(FOprogramie);
    QVERIFY(light(picture.pixelColor(3, 3)));
    const QRect memo = areaOf(FOprogramie->ui->Memo1, picture);
    QVERIFY(light(picture.pixelColor(memo.topLeft() + QPoint(4, memo.height() - 6))));
    EXPECT_INK(picture, FOprogramie->ui->Memo1, QColor(Qt::black), 300);
    EXPECT_INK(picture, FOprogramie->ui->LWebLink, QColor(Qt::blue), 20);
    FOprogramie->hide();

    FParametry->show();
    QVERIFY(QTest::qWaitForWindowExposed(FParametry));
    QTest::qWait(100);
    picture = grab(FParametry);
    QVERIFY(light(picture.pixelColor(3, 3)));
    EXPECT_INK(picture, s.options().RBGreen, QColor(0x00, 0x80, 0x00), 100);
    EXPECT_INK(picture, s.options().BOK, QColor(Qt::black), 10);
    FParametry->hide();
}

} // namespace designed
