// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Labels whose text is laid out once draw the very pixels that QLabel draws
// itself, in the number line's faces and in others, at every alignment, and
// cut at their box as QLabel's text is; labels of other kinds are left to QLabel.

#include "labeltext.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

// Each drawing test renders a label inside a parent widget into an image, with QLabel painting it
// and with LabelTexts painting it through an event filter, and demands equal pixels. One test
// walks through texts, faces, alignments and box sizes; another changes something between two
// paints to see that kept pixels are not reused wrongly. The filter counts its paints, which
// proves that LabelTexts did the drawing. The last test checks which labels canPaint() turns down.
QFont face(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    // A size in pixels does not depend on the screen's DPI, as one in points would.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Paints a label's text as the program's windows do, in place of the label.
class LaidOncePainting : public QObject
{
public:
    // Returning true keeps the paint event from the label, so QLabel draws nothing over the text
    // painted here. Other events pass through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        // The cast is unchecked, so the filter may be installed on QLabels only.
        auto* label = static_cast<QLabel*>(watched);
        QPainter painter(label);
        texts.paint(*label, painter, static_cast<QPaintEvent*>(event)->region());
        ++paints;
        return true;
    }
    // Lives as long as the filter, so what one paint lays out is there for the next one.
    LabelTexts texts;
    int paints = 0;
};

// An area that can draw a stripe where its label stands, beneath the label.
class StripedArea : public QWidget
{
public:
    bool striped = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Rows 14 to 16 run behind the label, which stands at rows 5 to 36 in the test, so the
        // ground beneath its text changes.
        if (striped)
            QPainter(this).fillRect(QRect(0, 14, width(), 3), Qt::darkGreen);
    }
};

using Change = void (*)(StripedArea&, QLabel&);

} // namespace

// Lets the function pointer travel through the test table. The changes are lambdas without
// captures, as only those convert to a plain function pointer.
Q_DECLARE_METATYPE(Change)

class TestLabelText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsWhatTheLabelDraws_data();
    void drawsWhatTheLabelDraws();
    void keptPictureFollowsWhatChanges_data();
    void keptPictureFollowsWhatChanges();
    void leavesOtherLabelsToQLabel();
};

void TestLabelText::initTestCase()
{
    // Runs once before the tests, so all labels are drawn in one fixed style whatever the
    // platform's default is.
    QApplication::setStyle(QStringLiteral("fusion"));
}

void TestLabelText::drawsWhatTheLabelDraws_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");

    const QFont digits = face(QStringLiteral("Times New Roman"), 27, true);
    const int topLeft = Qt::AlignLeft | Qt::AlignTop;
    for (const QString& digit : {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("6")})
        QTest::addRow("digit %s", qPrintable(digit)) << digit << digits << topLeft << QSize(15, 32) << QColor(Qt::red);
    QTest::newRow("centred") << QStringLiteral("3") << digits << int(Qt::AlignCenter) << QSize(31, 45)
                             << QColor(Qt::red);
    QTest::newRow("centred, odd room") << QStringLiteral("44") << digits << int(Qt::AlignCenter) << QSize(40, 40)
                                       << QColor(Qt::blue);
    QTest::newRow("right and bottom") << QStringLiteral("5") << digits << int(Qt::AlignRight | Qt::AlignBottom)
                                      << QSize(30, 50) << QColor(Qt::black);
    // A face 27 pixels high does not fit into 9 x 14, so both drawings have to cut the digit at
    // the same edges.
    QTest::newRow("cut at a small box") << QStringLiteral("2") << digits << topLeft << QSize(9, 14)
                                        << QColor(Qt::red);
    QTest::newRow("caption face") << QStringLiteral("Liczba kształtów") << face(QStringLiteral("Arial"), 11, false)
                                  << int(Qt::AlignLeft | Qt::AlignVCenter) << QSize(120, 17) << QColor(Qt::black);
    QTest::newRow("arrow") << QStringLiteral(">") << face(QStringLiteral("MS Sans Serif"), 32, true) << topLeft
                           << QSize(22, 38) << QColor(0x80, 0x80, 0x80);
}

void TestLabelText::drawsWhatTheLabelDraws()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, alignment);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);

    QWidget area;
    // With the label at (7, 5), ground remains on all four sides, so text painted beyond the
    // label's box would show up in the comparison.
    area.resize(size + QSize(20, 20));
    QPalette background = area.palette();
    background.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    area.setPalette(background);
    // Fills the whole area on each render; otherwise the images' uninitialised pixels would enter
    // the comparison.
    area.setAutoFillBackground(true);
    QLabel label(text, &area);
    label.setGeometry(QRect(QPoint(7, 5), size));
    label.setFont(font);
    label.setAlignment(Qt::Alignment(alignment));
    QPalette ink = label.palette();
    ink.setColor(QPalette::WindowText, colour);
    label.setPalette(ink);
    QVERIFY(LabelTexts::canPaint(label));

    // QLabel's own drawing is taken first, before the filter is installed and takes over the
    // painting.
    QImage byLabel(area.size(), QImage::Format_RGB32);
    area.render(&byLabel);
    LaidOncePainting laidOncePainting;
    label.installEventFilter(&laidOncePainting);
    QImage laidOnce(area.size(), QImage::Format_RGB32);
    area.render(&laidOnce);
    area.render(&laidOnce);   // the second from what the first laid out
    QCOMPARE(laidOncePainting.paints, 2);
    QImage blank(area.size(), QImage::Format_RGB32);
    area.render(&blank, {}, {}, QWidget::DrawWindowBackground);
    // Guards against two equally empty images, which would pass the comparison below without any
    // text drawn.
    QVERIFY(laidOnce != blank);
    QCOMPARE(laidOnce, byLabel);
}

void TestLabelText::keptPictureFollowsWhatChanges_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<qreal>("scale");
    // When true, the first paint covers only the top of the label, so the second one must not rely
    // on an incomplete picture.
    QTest::addColumn<bool>("firstPaintPartial");

    const Change none = [](StripedArea&, QLabel&) {};
    const Change background = [](StripedArea& area, QLabel&) {
        QPalette palette = area.palette();
        palette.setColor(QPalette::Window, QColor(0x40, 0x80, 0xff));
        area.setPalette(palette);
    };
    const Change ink = [](StripedArea&, QLabel& label) {
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, Qt::darkMagenta);
        label.setPalette(palette);
    };
    const Change stripe = [](StripedArea& area, QLabel&) { area.striped = true; };
    const Change text = [](StripedArea&, QLabel& label) { label.setText(QStringLiteral("4")); };
    for (const qreal scale : {1.0, 2.0}) {
        const QByteArray at = scale == 1 ? QByteArray() : QByteArray(" at scale 2");
        QTest::addRow("nothing changed%s", at.constData()) << none << scale << false;
        QTest::addRow("another background%s", at.constData()) << background << scale << false;
        QTest::addRow("another ink%s", at.constData()) << ink << scale << false;
        QTest::addRow("another text%s", at.constData()) << text << scale << false;
        QTest::addRow("a stripe beneath%s", at.constData()) << stripe << scale << false;
        QTest::addRow("first painted in part%s", at.constData()) << none << scale << true;
    }
}

// The pixels kept from one paint are copied back only over the very ground
// they were drawn on, for the same text, face and ink, and only once drawn
// whole: anything else would show a stale digit.
void TestLabelText::keptPictureFollowsWhatChanges()
{
    QFETCH(Change, change);
    QFETCH(qreal, scale);
    QFETCH(bool, firstPaintPartial);

    StripedArea area;
    area.resize(40, 50);
    area.setAutoFillBackground(true);
    QLabel label(QStringLiteral("6"), &area);
    label.setGeometry(7, 5, 15, 32);
    label.setFont(face(QStringLiteral("Times New Roman"), 27, true));
    QPalette red = label.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label.setPalette(red);

    const auto rendered = [&](const QRegion& part = QRegion()) {
        // At scale 2 the 40 x 50 area becomes an image of 80 x 100 pixels. The ratio set below
        // keeps the drawing in logical coordinates.
        QImage image(area.size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        // Outside the part painted, the image holds the same plain ground.
        image.fill(area.palette().color(QPalette::Window));
        area.render(&image, {}, part);
        return image;
    };
    LaidOncePainting laidOncePainting;
    label.installEventFilter(&laidOncePainting);
    // The strip ends at row 19, so only the top 15 of the label's 32 rows are painted. An empty
    // region stands for the whole area.
    rendered(firstPaintPartial ? QRegion(0, 0, 40, 20) : QRegion());
    // The change falls between the two filtered paints, when pixels from the first may already be
    // kept.
    change(area, label);
    const QImage laidOnce = rendered();
    // With the filter gone QLabel draws the same changed label itself, and that is the reference
    // for the last comparison.
    label.removeEventFilter(&laidOncePainting);
    QCOMPARE(laidOncePainting.paints, 2);
    QCOMPARE(laidOnce, rendered());
}

void TestLabelText::leavesOtherLabelsToQLabel()
{
    // The plain label is accepted, and each label below departs from it in a single respect, so a
    // refusal can be traced to that one property.
    QLabel plain(QStringLiteral("4"));
    QVERIFY(LabelTexts::canPaint(plain));
    QLabel rich(QStringLiteral("<b>4</b>"));
    rich.setTextFormat(Qt::RichText);
    QLabel framed(QStringLiteral("4"));
    framed.setFrameShape(QFrame::Box);
    QLabel wrapped(QStringLiteral("4"));
    wrapped.setWordWrap(true);
    QLabel mnemonic(QStringLiteral("&4"));
    QLabel lines(QStringLiteral("4\n5"));
    QLabel empty;
    for (const QLabel* label : {&rich, &framed, &wrapped, &mnemonic, &lines, &empty})
        QVERIFY2(!LabelTexts::canPaint(*label), qPrintable(label->text()));
}

QTEST_MAIN(TestLabelText)
#include "tst_labeltext.moc"
