// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testsupport.h"

#include <QButtonGroup>
#include <QPointer>
#include <QTimer>

namespace {

// The names are object names of radio buttons, and each list holds one mutually exclusive set.
// selected() answers in the order used here. No name occurs in two lists, which
// oneOptionPerGroup() relies on when it looks up a choice in a joined list.
const QStringList kShapeKinds = {"RBCircle", "RBSquare", "RBDiamond", "RBTriangle", "RBRandomShape"};
const QStringList kColours = {"RBBlack", "RBGreen", "RBRed", "RBYellow", "RBBlue", "RBMaroon", "RBRandomColor"};
const QStringList kArrangements = {"RBLinia", "RBPion", "RBOkrag", "RBDomino"};
const QStringList kQuestionKinds = {"RBKsztalty", "RBLiczba"};

// The search is recursive, so it finds buttons nested in group boxes as well as direct children of
// the dialog. An unknown name gives null: startState() checks every name for that, while the other
// callers use the result at once. FParametry is a global, and each test constructs its Session
// before calling this.
QAbstractButton* option(const QString& name)
{
    return FParametry->findChild<QAbstractButton*>(name);
}

// Collects every checked name instead of stopping at the first. Comparing the result with a
// one-element list therefore proves two things: the wanted option is on, and nothing else in its
// group is.
QStringList selected(const QStringList& group)
{
    QStringList result;
    for (const QString& name : group)
        if (option(name)->isChecked())
            result << name;
    return result;
}

} // namespace

// Tests of the settings dialog, each with a Session of its own so that no choice carries over.
// MenuItem1Click() returns only once the dialog has been left. Tests that act on the open dialog
// therefore queue a zero timer first, which fires inside the dialog's event loop and ends by
// clicking BOK. Without that click the call would not come back.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void startState_data();
    void startState();
    void oneOptionPerGroup_data();
    void oneOptionPerGroup();
    void dialogWindow_data();
    void dialogWindow();
    void opensBesideTheMainWindow();
    void onlyOkLeavesTheDialog();
    void okRebuildsTheGroup_data();
    void okRebuildsTheGroup();
    void defaultValuesTouchFourOptionsAndNoShape();
    void questionOptionsFollowTheExerciseSwitch();
    void repaintFollowsTheOpenDialog();
};

void TestSettings::startState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    // Captions are compared exactly, so the trailing spaces in some of them are part of the
    // expected text. They hold Polish letters as UTF-8 bytes, hence the fromUtf8() below.
    const QList<std::tuple<const char*, const char*, bool>> rows = {
        {"RBCircle", "Kółka", true}, {"RBSquare", "Kwadraty", false}, {"RBDiamond", "Romby", false},
        {"RBTriangle", "Trójkąty", false}, {"RBRandomShape", "Losowe", false},
        {"RBBlack", "Czarny", false}, {"RBGreen", "Zielony        ", false}, {"RBRed", "Czerwony   ", false},
        {"RBYellow", "Żółty           ", false}, {"RBBlue", "Niebieski      ", false},
        {"RBMaroon", "Kasztanowy", true}, {"RBRandomColor", "Losowe", false},
        {"RBLinia", "Linia pozioma", false}, {"RBPion", "Pionowo nad cyfrą", false},
        {"RBOkrag", "Na okręgu", false}, {"RBDomino", "Domino", true},
        {"RBKsztalty", "Grupa kształtów", true}, {"RBLiczba", "Liczba", false},
        {"CBnoZero", "Nie wypisuj cyfry 0 (Zero)", false}, {"CBnoSound", "Bez dźwięku", false},
        {"CBEx", "Włącz tryb ćwiczenia", false}, {"CBPodpowiedz", "Z podpowiedzią (cyfry na osi na stałe)", true}};
    for (const auto& [name, caption, checked] : rows)
        QTest::newRow(name) << QString(name) << QString::fromUtf8(caption) << checked;
}

void TestSettings::startState()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    Session s(false);
    QAbstractButton* control = option(name);
    // Stops the row here when the name finds nothing, before the pointer is used.
    QVERIFY(control);
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->isChecked(), checked);
    QVERIFY(!FParametry->isVisible());
}

// Gives 18 rows, 5 + 7 + 4 + 2, one for each option. Each row carries its whole group, so the test
// can tell that group from the other three.
void TestSettings::oneOptionPerGroup_data()
{
    QTest::addColumn<QStringList>("group");
    QTest::addColumn<QString>("choice");
    for (const QStringList* group : {&kShapeKinds, &kColours, &kArrangements, &kQuestionKinds})
        for (const QString& choice : *group)
            QTest::newRow(qPrintable(choice)) << *group << choice;
}

// Radio buttons directly on the dialog once stayed selected beside those in
// the group boxes: each group must stand on its own.
void TestSettings::oneOptionPerGroup()
{
    QFETCH(QStringList, group);
    QFETCH(QString, choice);
    Session s(false);
    // The box starts disabled, and the click on RBLiczba would then change nothing and fail its
    // row.
    s.options().GBFormaCwicz->setEnabled(true);
    // With the start state this is RBCircle, RBMaroon, RBDomino and RBKsztalty.
    const QStringList before = selected(kShapeKinds) + selected(kColours) + selected(kArrangements)
                               + selected(kQuestionKinds);
    QTest::mouseClick(option(choice), Qt::LeftButton);
    QCOMPARE(selected(group), QStringList{choice});
    for (const QStringList* other : {&kShapeKinds, &kColours, &kArrangements, &kQuestionKinds}) {
        if (*other == group)
            continue;
        // Must come before front(), which may not be called on an empty list; a failed comparison
        // leaves the test.
        QCOMPARE(selected(*other).size(), 1);
        // As a name belongs to one group only, finding it in the joined list means that this group
        // still has its earlier choice.
        QVERIFY(before.contains(selected(*other).front()));
    }
    // Clicking the selected option again leaves it selected.
    QTest::mouseClick(option(choice), Qt::LeftButton);
    QCOMPARE(selected(group), QStringList{choice});
}

// The rectangles are x, y, width and height. geometry() counts from the corner of the parent
// widget, so the row of a nested box is not in dialog coordinates.
void TestSettings::dialogWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("BOK") << "BOK" << QRect(25, 245, 137, 45);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(25, 20, 144, 148);
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(217, 20, 144, 211);
    QTest::newRow("BDomyslne") << "BDomyslne" << QRect(217, 262, 111, 28);
    QTest::newRow("RGUlozenie") << "RGUlozenie" << QRect(401, 20, 223, 148);
    QTest::newRow("GroupBox3") << "GroupBox3" << QRect(410, 184, 302, 176);
    QTest::newRow("GBFormaCwicz") << "GBFormaCwicz" << QRect(13, 48, 261, 112);
}

void TestSettings::dialogWindow()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Session s(false);
    QCOMPARE(FParametry->windowTitle(), QStringLiteral(" TamburekPlus  -  ustawienia programu"));
    QCOMPARE(FParametry->size(), QSize(759, 406));
    // Neither a close button nor a system menu is asked for, in keeping with
    // onlyOkLeavesTheDialog().
    QVERIFY(!(FParametry->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(FParametry->windowFlags() & Qt::WindowSystemMenuHint));
    QCOMPARE(FParametry->findChild<QWidget*>(name)->geometry(), geometry);
    // The arrangement options are the dialog's own children, lying over the empty frame.
    QCOMPARE(s.options().RBLinia->parentWidget(), FParametry);
    QVERIFY(s.options().RGUlozenie->findChildren<QAbstractButton*>().isEmpty());
    // A disabled parent disables its children, so these two lines together also show that CBEx is
    // not inside the box it switches. Otherwise it could not be turned on again.
    QVERIFY(!s.options().GBFormaCwicz->isEnabled());
    QVERIFY(s.options().CBEx->isEnabled());
}

void TestSettings::opensBesideTheMainWindow()
{
    Session s;
    // The events go to the native window, not straight to the label, because only that path passes
    // through Qt's check for a modal dialog. The point is therefore mapped from the label to the
    // main window.
    const auto pressThroughTheWindow = [&](QLabel* digit) {
        const QPoint on = digit->mapTo(FOperacje, QPoint(5, 5));
        QTest::mousePress(FOperacje->windowHandle(), Qt::LeftButton, {}, on);
        QTest::mouseRelease(FOperacje->windowHandle(), Qt::LeftButton, {}, on);
    };
    // Shows first that such a press does work while no dialog is open. Without this, the ignored
    // press on L2 below would prove nothing.
    pressThroughTheWindow(s.main().L4);
    QCOMPARE(s.main().TBOs->value(), 4);
    for (const QPoint& place : {QPoint(157, 101), QPoint(300, 200), QPoint(20, 400)}) {
        FOperacje->move(place);
        // Stays false if the timer never runs, so the check after the call also proves that the
        // dialog really opened.
        bool seen = false;
        QTimer::singleShot(0, FParametry, [&] {
            // The dialog is expected 8 right of and 37 below the main window's position: for (157,
            // 101) that is (165, 138).
            seen = FParametry->isVisible() && FParametry->pos() == place + QPoint(8, 37);
            pressThroughTheWindow(s.main().L2);   // the main window takes no input now
            QTest::mouseClick(s.options().BOK, Qt::LeftButton);
        });
        FOperacje->MenuItem1Click();
        QVERIFY(seen);
        QVERIFY(!FParametry->isVisible());
        // Still the 4 from the first press, so the press on L2 did not get through.
        QCOMPARE(s.main().TBOs->value(), 4);
    }
}

// Escape or the window manager's close must not skip OK's rebuild.
void TestSettings::onlyOkLeavesTheDialog()
{
    Session s;
    s.options().RBRandomColor->setChecked(true);
    // A QPointer turns null when its object is destroyed, which a plain pointer cannot show.
    QList<QPointer<TMojShape>> old;
    for (TMojShape* shape : s.shapes())
        old.append(shape);
    bool stayedOpen = false;
    QTimer::singleShot(0, FParametry, [&] {
        QTest::keyClick(FParametry, Qt::Key_Escape);
        FParametry->close();
        // Read before the click on BOK, as that hides the dialog.
        stayedOpen = FParametry->isVisible();
        QTest::mouseClick(s.options().BOK, Qt::LeftButton);
    });
    FOperacje->MenuItem1Click();
    QVERIFY(stayedOpen);
    // The old shapes are gone and five are in place again, so OK has built a new group even after
    // the two refused attempts to leave.
    for (const auto& shape : old)
        QVERIFY(shape.isNull());
    QCOMPARE(Stos->Count(), 5);
}

void TestSettings::okRebuildsTheGroup_data()
{
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<int>("position");
    QTest::addColumn<std::vector<QPoint>>("places");
    // RBDomino is already the selected arrangement, so this row shows that OK rebuilds even when
    // the arrangement stays the same.
    QTest::newRow("domino unchanged") << "RBDomino" << 2 << std::vector<QPoint>{{308, 250}, {382, 250}};
    QTest::newRow("to line") << "RBLinia" << 2 << std::vector<QPoint>{{185, 320}, {250, 320}};
    QTest::newRow("to vertical") << "RBPion" << 1 << std::vector<QPoint>{{126, 438}};
    QTest::newRow("slider at 0") << "RBOkrag" << 0 << std::vector<QPoint>{};
}

void TestSettings::okRebuildsTheGroup()
{
    QFETCH(QString, arrangement);
    QFETCH(int, position);
    QFETCH(std::vector<QPoint>, places);
    Session s;
    // Moved before the pointers are taken, so that they refer to the group OK has to replace.
    s.main().TBOs->setValue(position);
    QList<QPointer<TMojShape>> old;
    for (TMojShape* shape : s.shapes())
        old.append(shape);
    option(arrangement)->setChecked(true);
    s.options().RBSquare->setChecked(true);
    // Cleared here so that only sounds made by OK are counted, not those of the setup.
    s.platform.beeps = 0;
    // Called directly, without opening the dialog; the rebuild does not depend on the modal loop.
    FParametry->BOKClick();
    for (const auto& shape : old)
        QVERIFY(shape.isNull());
    QCOMPARE(s.places(), places);
    for (const TMojShape* shape : s.shapes())
        QCOMPARE(shape->shape(), ShapeControl::stSquare);
    QCOMPARE(s.main().LLiczba->text(), QString::number(position));
    QCOMPARE(s.main().TBOs->value(), position);
    QCOMPARE(s.platform.beeps, 0);
}

void TestSettings::defaultValuesTouchFourOptionsAndNoShape()
{
    Session s;
    const auto shapes = s.shapes();
    // Each option is first moved away from its start value. An option that the button resets and
    // one that it leaves alone then end up visibly different.
    for (const char* name : {"RBTriangle", "RBBlue", "RBOkrag", "CBnoZero", "CBnoSound", "CBEx"})
        option(name)->setChecked(true);
    s.options().RBLiczba->setChecked(true);
    s.options().CBPodpowiedz->setChecked(false);
    QTest::mouseClick(s.options().BDomyslne, Qt::LeftButton);
    QCOMPARE(selected(kShapeKinds), QStringList{"RBCircle"});
    QCOMPARE(selected(kColours), QStringList{"RBMaroon"});
    QVERIFY(!s.options().CBnoZero->isChecked());
    QVERIFY(!s.options().CBnoSound->isChecked());
    QCOMPARE(selected(kArrangements), QStringList{"RBOkrag"});
    QCOMPARE(selected(kQuestionKinds), QStringList{"RBLiczba"});
    QVERIFY(s.options().CBEx->isChecked());
    QVERIFY(!s.options().CBPodpowiedz->isChecked());
    // Compares the shape pointers themselves: the same objects are still there, so the new
    // defaults have not rebuilt anything.
    QVERIFY(s.shapes() == shapes);
}

void TestSettings::questionOptionsFollowTheExerciseSwitch()
{
    Session s(false);
    QTest::mouseClick(s.options().RBLiczba, Qt::LeftButton);   // disabled: no change
    QVERIFY(s.options().RBKsztalty->isChecked());
    s.options().CBEx->setChecked(true);
    QTest::mouseClick(s.options().RBLiczba, Qt::LeftButton);
    QTest::mouseClick(s.options().CBPodpowiedz, Qt::LeftButton);
    // Both options inside the box now differ from their start values, so a switch that reset them
    // on either change would be caught.
    for (const bool on : {false, true, false}) {
        s.options().CBEx->setChecked(on);
        QCOMPARE(s.options().GBFormaCwicz->isEnabled(), on);
        QVERIFY(s.options().RBLiczba->isChecked());
        QVERIFY(!s.options().CBPodpowiedz->isChecked());
    }
}

// Takes three samples of the number painted behind the open dialog, where nullopt means none was
// painted. The samples are compared only after the dialog closes.
void TestSettings::repaintFollowsTheOpenDialog()
{
    Session s;
    std::vector<std::optional<QString>> seen;
    QTimer::singleShot(0, FParametry, [&] {
        const auto repaint = [&] {
            // repaint() paints before it returns, whereas update() would only schedule it and
            // bigNumber() could still report the previous picture.
            FOperacje->clientArea()->repaint();
            seen.push_back(FOperacje->bigNumber());
        };
        s.options().CBEx->setChecked(true);          // shape questions: blank
        repaint();
        s.options().RBLiczba->setChecked(true);      // number questions: the caption
        repaint();
        s.main().LLiczba->setText(QStringLiteral("0"));
        s.options().CBnoZero->setChecked(true);      // and no zero
        repaint();
        s.options().CBEx->setChecked(false);
        s.options().CBnoZero->setChecked(false);
        s.main().TBOs->setValue(0);
        QTest::mouseClick(s.options().BOK, Qt::LeftButton);
    });
    FOperacje->MenuItem1Click();
    // The 5 is the number the session starts with; the text is set to 0 only after that sample.
    QCOMPARE(seen, (std::vector<std::optional<QString>>{std::nullopt, QStringLiteral("5"), std::nullopt}));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
