// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testsupport.h"

#include "answerbutton.h"

#include <QAccessible>
#include <QPointer>

namespace {

// The tests run the exercise through its real forms: options are set in FParametry, OK poses a
// question in FOperacje, an answer is clicked or keyed, and BDalej moves on to the next question.
// Each test builds a Session before it touches the forms, and the number to be posed must be put
// in platform.scripted before the step that poses it. The helpers read the state back from the
// widgets (enabled, checked, font, colour), while the Session reports beeps, shapes and their
// places. The data slots supply rows of settings and expected results to the tests of the same
// name.
enum class Kind { Shapes, Number };

// Exercise on, with one question posed through OK and its number scripted.
void startExercise(Session& s, Kind kind, int posed)
{
    (kind == Kind::Shapes ? s.options().RBKsztalty : s.options().RBLiczba)->setChecked(true);
    s.options().CBEx->setChecked(true);
    // The script has to be in place before OK, because pressing OK poses the question and takes
    // the number.
    s.platform.scripted = {posed};
    FParametry->BOKClick();
}

// Callers dereference the result without a check, so the digit has to be one that has a button, 0
// to 6.
AnswerButton* answer(int digit)
{
    return FOperacje->AnswerButtonFor(digit);
}

// Gathers every checked digit in ascending order instead of stopping at the first, so comparing
// with a list of one also proves that no second answer is checked.
QList<int> selectedAnswers()
{
    QList<int> result;
    for (int digit = 0; digit <= 6; ++digit)
        if (answer(digit)->isChecked())
            result << digit;
    return result;
}

// This is not simply the opposite of answered(): if some answers are enabled and others disabled,
// both return false. Tests that must rule out such a half state therefore check both.
bool questionOpen()
{
    for (int digit = 0; digit <= 6; ++digit)
        if (!answer(digit)->isEnabled())
            return false;
    return !FOperacje->ui->BDalej->isEnabled();
}

bool answered()
{
    for (int digit = 0; digit <= 6; ++digit)
        if (answer(digit)->isEnabled())
            return false;
    return FOperacje->ui->BDalej->isEnabled();
}

// Weight, size and colour must all match. A label with only some of them, say bold and red but 21
// pixels high, is neither marked nor plain.
bool marked(QLabel* label)
{
    return label->font().bold() && label->font().pixelSize() == 29
           && label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

bool plain(QLabel* label)
{
    return !label->font().bold() && label->font().pixelSize() == 21
           && label->palette().color(QPalette::WindowText) == QColor(Qt::black);
}

// What stands under the axis: "-" hidden, "p" plain, "M" marked, for 0 to 6.
QString digitsUnderTheAxis()
{
    QString result;
    for (std::int16_t digit = 0; digit <= 6; ++digit) {
        QLabel* label = FOperacje->ExLabel(digit);
        // The hidden test comes first, since a hidden label keeps whatever font it had. A label in
        // a mixed style gives "?", which no expected string contains, so the comparison fails and
        // shows which digit is wrong.
        result += label->isHidden() ? QLatin1Char('-') : marked(label) ? QLatin1Char('M')
                                                      : plain(label)  ? QLatin1Char('p')
                                                                      : QLatin1Char('?');
    }
    return result;
}

} // namespace

// Lets Kind be stored in the test table, whose cells are QVariants. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestExercise : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name and runs them in this order. A slot ending in _data
    // is called first to fill the table, and the slot without the ending then runs once for each
    // row.
    void switchingTheView();
    void answering_data();
    void answering();
    void anyMouseButtonAnswers_data();
    void anyMouseButtonAnswers();
    void wholeButtonAnswers_data();
    void wholeButtonAnswers();
    void shapesLieBeneathTheControls_data();
    void shapesLieBeneathTheControls();
    void keyboardAnswers_data();
    void keyboardAnswers();
    void tenQuestionsByKeyboard();
    void okReplacesAnOpenQuestion();
    void numberQuestions_data();
    void numberQuestions();
    void shapeQuestions_data();
    void shapeQuestions();
    void hint_data();
    void hint();
};

void TestExercise::switchingTheView()
{
    Session s;
    // A copy taken before any switching. It holds pointers, so the later comparison demands the
    // very same shape objects, not just equally many.
    const auto shapesBefore = s.shapes();
    const QString caption = s.main().LLiczba->text();
    const QList<QWidget*> exercise = {s.main().Seg00, s.main().Seg01, s.main().Seg12, s.main().Seg23,
        s.main().Seg34, s.main().Seg45, s.main().seg56, s.main().Seg67, s.main().Strzalka, s.main().L0ex,
        s.main().L3ex, s.main().L6ex, s.main().RB0, s.main().RB3, s.main().RB6, s.main().BDalej};
    const QList<QWidget*> numberLine = {s.main().TBOs, s.main().Arrow1, s.main().L0, s.main().L6};

    // The third pass checks that the exercise view also comes back after it has been switched off.
    for (const bool on : {true, false, true}) {
        s.options().CBEx->setChecked(on);
        QCOMPARE(s.options().GBFormaCwicz->isEnabled(), on);
        for (QWidget* control : exercise)
            QVERIFY2(control->isVisible() == on, qPrintable(control->objectName()));
        for (QWidget* control : numberLine)
            QVERIFY2(control->isVisible() == !on, qPrintable(control->objectName()));
        // Switching poses nothing and changes no shape.
        QVERIFY(s.shapes() == shapesBefore);
        QCOMPARE(s.main().LLiczba->text(), caption);
        // The button is visible in the exercise view but stays disabled, as no question has been
        // posed and answered yet.
        QVERIFY(!s.main().BDalej->isEnabled());
    }
}

void TestExercise::answering_data()
{
    // Values are streamed into a row in the order of these columns, and QFETCH looks them up by
    // name and type, so a change here has to be carried into both.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("posed");
    QTest::addColumn<QList<int>>("wrongFirst");
    QTest::addColumn<bool>("noSound");
    QTest::newRow("number 3, right away") << Kind::Number << 3 << QList<int>{} << false;
    QTest::newRow("number 0, after wrong 6 and 1") << Kind::Number << 0 << QList<int>{6, 1} << false;
    QTest::newRow("shapes 5, after wrong 4") << Kind::Shapes << 5 << QList<int>{4} << false;
    QTest::newRow("shapes 2, silent") << Kind::Shapes << 2 << QList<int>{0, 3} << true;
}

void TestExercise::answering()
{
    QFETCH(Kind, kind);
    QFETCH(int, posed);
    QFETCH(QList<int>, wrongFirst);
    QFETCH(bool, noSound);
    Session s;
    s.options().CBnoSound->setChecked(noSound);
    startExercise(s, kind, posed);
    QCOMPARE(s.main().LLiczba->text(), QString::number(posed));
    QVERIFY(questionOpen());
    QVERIFY(selectedAnswers().isEmpty());
    // Showing the first picture can beep too, so the count restarts here and covers the answers
    // alone.
    s.platform.beeps = 0;

    for (int wrong : wrongFirst) {
        // Taken anew before each wrong click, because a wrong answer must leave the digits exactly
        // as they stood.
        const QString under = digitsUnderTheAxis();
        QTest::mouseClick(answer(wrong), Qt::LeftButton);
        QVERIFY(questionOpen());
        QVERIFY(selectedAnswers().isEmpty());
        QCOMPARE(digitsUnderTheAxis(), under);
        QCOMPARE(s.platform.beeps, 0);
    }

    QTest::mouseClick(answer(posed), Qt::LeftButton);
    QVERIFY(answered());
    QCOMPARE(selectedAnswers(), QList<int>{posed});
    QCOMPARE(s.platform.beeps, noSound ? 0 : 1);
    QVERIFY(marked(FOperacje->ExLabel(posed)));

    // Disabled answers take no clicks.
    QTest::mouseClick(answer((posed + 1) % 7), Qt::LeftButton);
    QCOMPARE(selectedAnswers(), QList<int>{posed});
    QCOMPARE(s.platform.beeps, noSound ? 0 : 1);

    // Two further on, modulo 7, always gives a different valid number: 3 leads to 5, and 5 wraps
    // round to 0. The changed caption then proves that a new question was posed.
    s.platform.scripted = {(posed + 2) % 7};
    QTest::mouseClick(s.main().BDalej, Qt::LeftButton);
    QVERIFY(questionOpen());
    QVERIFY(selectedAnswers().isEmpty());
    QCOMPARE(s.main().LLiczba->text(), QString::number((posed + 2) % 7));
    // The last range asked for is 7, one for each of the answers 0 to 6.
    QCOMPARE(s.platform.ranges.back(), 7);
}

void TestExercise::anyMouseButtonAnswers_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestExercise::anyMouseButtonAnswers()
{
    QFETCH(Qt::MouseButton, button);
    Session s;
    startExercise(s, Kind::Number, 4);
    QTest::mouseClick(answer(2), button);
    // A wrong answer leaves the question open whichever button was used, so the right one can
    // follow in the same question.
    QVERIFY(questionOpen());
    QVERIFY(selectedAnswers().isEmpty());
    QTest::mouseClick(answer(4), button);
    QVERIFY(answered());
    QCOMPARE(s.platform.beeps, 2);   // the first picture and this answer
}

void TestExercise::wholeButtonAnswers_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("right");
    // The points lie inside the 20 x 17 button but away from its middle. Rows count from 0, so y =
    // 16 is the very last one.
    const std::pair<const char*, QPoint> points[] = {
        {"indicator", QPoint(6, 8)}, {"right margin", QPoint(18, 8)}, {"bottom row", QPoint(10, 16)}};
    for (const auto& [name, point] : points) {
        QTest::addRow("%s, right answer", name) << point << true;
        QTest::addRow("%s, wrong answer", name) << point << false;
    }
}

// Selected and answered go together, wherever in its 20 x 17 the button is clicked.
void TestExercise::wholeButtonAnswers()
{
    QFETCH(QPoint, point);
    QFETCH(bool, right);
    Session s;
    startExercise(s, Kind::Number, 4);
    const int clicked = right ? 4 : 2;
    QTest::mouseClick(answer(clicked), Qt::LeftButton, {}, point);
    // A wrong click must leave nothing checked, even where it hits the indicator, which a radio
    // button would normally check by itself.
    QCOMPARE(selectedAnswers(), right ? QList<int>{4} : QList<int>{});
    QCOMPARE(answered(), right);
    QCOMPARE(questionOpen(), !right);
}

void TestExercise::shapesLieBeneathTheControls_data()
{
    QTest::addColumn<QString>("arrangement");
    // These are object names, which the test passes to findChild. It returns null for an unknown
    // name and the result is used unchecked, so a renamed radio button has to be renamed here too.
    for (const char* arrangement : {"RBLinia", "RBPion", "RBOkrag", "RBDomino"})
        QTest::newRow(arrangement) << QString::fromLatin1(arrangement);
}

// Shapes shown on the number line stay when the exercise view is switched on,
// and new ones come with each answer: a control over a shape's place covers it.
void TestExercise::shapesLieBeneathTheControls()
{
    QFETCH(QString, arrangement);
    Session s;
    FParametry->findChild<QRadioButton*>(arrangement)->setChecked(true);
    FParametry->BOKClick();
    s.main().TBOs->setValue(6);
    // The grabbed image is in device pixels while places are logical, hence the scaling: at a
    // ratio of 2, logical (325, 213) is read at (650, 426).
    const auto colourAt = [](QPoint place) {
        const QImage picture = FOperacje->clientArea()->grab().toImage();
        return picture.pixelColor((QPointF(place) * picture.devicePixelRatio()).toPoint());
    };
    // QCOMPARE and QVERIFY2 return from the lambda only. After a failure the test is recorded as
    // failed but carries on with the statements behind the call.
    const auto check = [&](const char* when) {
        QWidget* control = s.main().BDalej;
        const QPoint designed = control->pos();
        for (const TMojShape* shape : s.shapes()) {
            const QPoint middle = shape->geometry().center();
            // Shows first that the shape is really drawn at this place. Without it, the check
            // below would also pass where there is no shape at all.
            QCOMPARE(colourAt(middle), shape->brushColor());
            // Puts the button's centre on the shape's centre, so the sampled pixel lies well
            // inside the button.
            control->move(middle - control->rect().center());
            const QColor covered = colourAt(middle);
            // Moved back before the check, since a failing check returns at once and would leave
            // the button out of place.
            control->move(designed);
            QVERIFY2(covered != shape->brushColor(),
                     qPrintable(QStringLiteral("%1: the shape at %2,%3 shows over the button")
                                    .arg(QLatin1String(when)).arg(shape->x()).arg(shape->y())));
        }
    };
    s.options().CBEx->setChecked(true);
    // The six shapes come from the slider value set above and outlive the switch to the exercise
    // view.
    QCOMPARE(s.shapes().size(), std::size_t(6));
    check("exercise switched on");
    s.options().RBLiczba->setChecked(true);
    s.platform.scripted = {5};
    FParametry->BOKClick();
    QTest::mouseClick(answer(5), Qt::LeftButton);
    QCOMPARE(s.shapes().size(), std::size_t(5));
    check("answered");
}

// As a keyboard user moves: Tab until the widget, or the group it is in, has the
// focus; within the answers' group, the arrow keys. False when it is not reached.
bool tabTo(QWidget* target)
{
    const auto focused = [] { return QApplication::focusWidget(); };
    // Tab stops at whichever answer takes the focus, as the arrow keys move on from there. The
    // limit of 20 steps ends the search when the target cannot be reached, and with no focus
    // widget the key goes to the window itself.
    for (int step = 0; step < 20 && !target->hasFocus() && !qobject_cast<AnswerButton*>(focused()); ++step)
        QTest::keyClick(focused() ? focused() : FOperacje, Qt::Key_Tab);
    if (auto* answerButton = qobject_cast<AnswerButton*>(target); answerButton && !target->hasFocus()) {
        // The digit is read from the object name after its first two characters, so "RB5" gives 5.
        // Going from RB0 to RB5 then takes five presses of the Right key.
        const int from = focused() ? focused()->objectName().mid(2).toInt() : 0;
        const int to = answerButton->objectName().mid(2).toInt();
        // Among seven answers at most six steps are needed, so the limit of seven is never what
        // stops a working move.
        for (int step = 0; step < 7 && !target->hasFocus(); ++step)
            QTest::keyClick(focused(), to > from ? Qt::Key_Right : Qt::Key_Left);
    }
    return target->hasFocus();
}

void TestExercise::keyboardAnswers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("right");
    // Keys 0 and 1: an assistive technology's press or toggle action instead of a key.
    for (const auto& [name, key] : {std::pair{"Space", Qt::Key_Space}, std::pair{"Enter", Qt::Key_Return},
                                    std::pair{"press action", Qt::Key(0)}, std::pair{"toggle action", Qt::Key(1)}}) {
        QTest::addRow("%s, right answer", name) << int(key) << true;
        QTest::addRow("%s, wrong answer", name) << int(key) << false;
    }
}

// Space or Enter on a focused answer, or a screen reader's press, is checked exactly as a mouse release over it.
void TestExercise::keyboardAnswers()
{
    QFETCH(int, key);
    QFETCH(bool, right);
    Session s;
    FOperacje->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and tabTo() could not follow
    // the focus.
    QVERIFY(QTest::qWaitForWindowActive(FOperacje));
    startExercise(s, Kind::Number, 1);
    AnswerButton* chosen = answer(right ? 1 : 5);
    QVERIFY(tabTo(chosen));
    if (key > 1)
        QTest::keyClick(chosen, Qt::Key(key));
    else
        QAccessible::queryAccessibleInterface(chosen)->actionInterface()->doAction(
            key == 0 ? QAccessibleActionInterface::pressAction() : QAccessibleActionInterface::toggleAction());
    QTest::qWait(200);   // a press action clicks after a moment; a toggle is checked once it is complete
    QCOMPARE(selectedAnswers(), right ? QList<int>{1} : QList<int>{});
    QCOMPARE(answered(), right);
    // One beep belongs to the first picture and a second to the right answer; a wrong answer adds
    // none.
    QCOMPARE(s.platform.beeps, right ? 2 : 1);
    // Position n in the string is digit n, so the M in second place is the mark on 1. A wrong
    // answer leaves all seven digits plain.
    QCOMPARE(digitsUnderTheAxis(), right ? QStringLiteral("pMppppp") : QStringLiteral("ppppppp"));
}

// Ten questions with the keyboard alone: Tab to the answers and the arrow keys to
// the right one, Space, Tab to the next-question button, Space.
void TestExercise::tenQuestionsByKeyboard()
{
    Session s;
    FOperacje->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FOperacje));
    startExercise(s, Kind::Shapes, 3);
    for (int question = 0; question < 10; ++question) {
        // Read back from the caption, so the loop answers whatever question is open: the 3 from
        // the start, then the numbers scripted below.
        const int posed = s.main().LLiczba->text().toInt();
        QVERIFY(questionOpen());
        QVERIFY2(tabTo(answer(posed)), qPrintable(QString::number(posed)));
        QTest::keyClick(answer(posed), Qt::Key_Space);
        QVERIFY(answered());
        QVERIFY(tabTo(s.main().BDalej));
        // Steps of three modulo 7 give 0, 3, 6, 2, 5, 1, 4 and then start over. Every digit gets
        // its turn and no number follows itself, so each caption check sees a change.
        s.platform.scripted = {(question * 3) % 7};
        QTest::keyClick(s.main().BDalej, Qt::Key_Space);
        QCOMPARE(s.main().LLiczba->text(), QString::number((question * 3) % 7));
    }
    // One beep for the first picture and one for each of the ten right answers; moving to the next
    // question adds none.
    QCOMPARE(s.platform.beeps, 11);
}

void TestExercise::okReplacesAnOpenQuestion()
{
    Session s;
    startExercise(s, Kind::Shapes, 3);
    QVERIFY(!s.main().BDalej->isEnabled());
    // A QPointer turns null when its object is destroyed, so the old shapes can be checked for
    // deletion without touching freed memory.
    QList<QPointer<TMojShape>> before;
    for (TMojShape* shape : s.shapes())
        before.append(shape);
    s.options().RBLinia->setChecked(true);
    // The same number again, so the count alone cannot tell new shapes from old. It does show that
    // they were not added up, which would give 6.
    s.platform.scripted = {3};
    FParametry->BOKClick();
    QVERIFY(questionOpen());
    QCOMPARE(Stos->Count(), 3);
    for (const auto& shape : before)
        QVERIFY(shape.isNull());
    QCOMPARE(s.places(), (std::vector<QPoint>{{185, 320}, {250, 320}, {315, 320}}));

    // Answered, then OK: a fresh question all the same.
    QTest::mouseClick(answer(3), Qt::LeftButton);
    QVERIFY(answered());
    s.platform.scripted = {6};
    FParametry->BOKClick();
    QVERIFY(questionOpen());
    QCOMPARE(Stos->Count(), 6);
}

void TestExercise::numberQuestions_data()
{
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<int>("posed");
    QTest::addColumn<bool>("noZero");
    // An empty optional means that no number is printed, which is different from a printed "0".
    QTest::addColumn<std::optional<QString>>("printed");
    QTest::addColumn<std::vector<QPoint>>("placesAfter");
    // For 0 no shapes are expected after the answer, so the two zero rows differ only in whether
    // the digit is printed.
    QTest::newRow("0 printed") << "RBDomino" << 0 << false << std::optional<QString>("0") << std::vector<QPoint>{};
    QTest::newRow("0 left out") << "RBDomino" << 0 << true << std::optional<QString>() << std::vector<QPoint>{};
    QTest::newRow("domino 3") << "RBDomino" << 3 << false << std::optional<QString>("3")
                              << std::vector<QPoint>{{308, 287}, {345, 250}, {382, 213}};
    // The column stands above answer button 2, 60 pixels higher than on the number line.
    QTest::newRow("vertical 2") << "RBPion" << 2 << false << std::optional<QString>("2")
                                << std::vector<QPoint>{{239, 378}, {239, 333}};
    // The column grows upwards in steps of 45 from y = 378, so the sixth shape is at 378 - 5 * 45
    // = 153.
    QTest::newRow("vertical 6") << "RBPion" << 6 << false << std::optional<QString>("6")
                                << std::vector<QPoint>{{689, 378}, {689, 333}, {689, 288}, {689, 243}, {689, 198}, {689, 153}};
    QTest::newRow("line 2") << "RBLinia" << 2 << false << std::optional<QString>("2")
                            << std::vector<QPoint>{{185, 320}, {250, 320}};
    QTest::newRow("ring 2") << "RBOkrag" << 2 << false << std::optional<QString>("2")
                            << std::vector<QPoint>{{276, 250}, {310, 190}};
}

void TestExercise::numberQuestions()
{
    QFETCH(QString, arrangement);
    QFETCH(int, posed);
    QFETCH(bool, noZero);
    QFETCH(std::optional<QString>, printed);
    QFETCH(std::vector<QPoint>, placesAfter);
    Session s;
    FParametry->findChild<QRadioButton*>(arrangement)->setChecked(true);
    s.options().CBnoZero->setChecked(noZero);
    startExercise(s, Kind::Number, posed);
    QCOMPARE(FOperacje->bigNumber(), printed);
    // While a number question is open there are no shapes; they appear with the right answer.
    QCOMPARE(Stos->Count(), 0);
    QTest::mouseClick(answer(posed), Qt::LeftButton);
    QVERIFY(answered());
    QCOMPARE(s.places(), placesAfter);
    // repaint() draws at once, where update() would only queue it, so the next line sees the state
    // after a full paint.
    FOperacje->clientArea()->repaint();
    QCOMPARE(FOperacje->bigNumber(), printed);
}

void TestExercise::shapeQuestions_data()
{
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<int>("posed");
    QTest::addColumn<std::vector<QPoint>>("places");
    QTest::newRow("0") << "RBDomino" << 0 << std::vector<QPoint>{};
    // The domino places depend on the number: two shapes lie side by side at y = 250, while three
    // run along a diagonal. Line and ring simply fill the same places in order.
    QTest::newRow("domino 2") << "RBDomino" << 2 << std::vector<QPoint>{{308, 250}, {382, 250}};
    QTest::newRow("vertical 4") << "RBPion" << 4 << std::vector<QPoint>{{462, 378}, {462, 333}, {462, 288}, {462, 243}};
    QTest::newRow("line 1") << "RBLinia" << 1 << std::vector<QPoint>{{185, 320}};
    QTest::newRow("ring 3") << "RBOkrag" << 3 << std::vector<QPoint>{{276, 250}, {310, 190}, {379, 190}};
}

void TestExercise::shapeQuestions()
{
    QFETCH(QString, arrangement);
    QFETCH(int, posed);
    QFETCH(std::vector<QPoint>, places);
    Session s;
    FParametry->findChild<QRadioButton*>(arrangement)->setChecked(true);
    startExercise(s, Kind::Shapes, posed);
    QCOMPARE(s.places(), places);
    // A question made of shapes prints no number, neither while it is open nor after the answer or
    // a repaint.
    QCOMPARE(FOperacje->bigNumber(), std::optional<QString>());
    FOperacje->clientArea()->repaint();
    QCOMPARE(FOperacje->bigNumber(), std::optional<QString>());
    const auto before = s.shapes();
    QTest::mouseClick(answer(posed), Qt::LeftButton);
    QVERIFY(answered());
    QVERIFY(s.shapes() == before);   // the group is the question: it stays
    FOperacje->clientArea()->repaint();
    QCOMPARE(FOperacje->bigNumber(), std::optional<QString>());
}

void TestExercise::hint_data()
{
    QTest::addColumn<bool>("hint");
    QTest::addColumn<int>("posed");
    // One character for each digit from 0 to 6, as digitsUnderTheAxis() builds them. "p------"
    // shows the 0 alone, and "ppppMpp" shows all seven with 4 marked.
    QTest::addColumn<QString>("whileOpen");
    QTest::addColumn<QString>("afterAnswer");
    QTest::newRow("hint, 4") << true << 4 << "ppppppp" << "ppppMpp";
    QTest::newRow("hint, 0") << true << 0 << "ppppppp" << "Mpppppp";
    QTest::newRow("no hint, 4") << false << 4 << "p------" << "ppppMpp";
    QTest::newRow("no hint, 0") << false << 0 << "p------" << "Mpppppp";
}

void TestExercise::hint()
{
    QFETCH(bool, hint);
    QFETCH(int, posed);
    QFETCH(QString, whileOpen);
    QFETCH(QString, afterAnswer);
    Session s;
    // Set before the question is posed, since the expected digits are compared as soon as it is
    // open.
    s.options().CBPodpowiedz->setChecked(hint);
    startExercise(s, Kind::Number, posed);
    QCOMPARE(digitsUnderTheAxis(), whileOpen);
    QTest::mouseClick(answer(posed), Qt::LeftButton);
    QCOMPARE(digitsUnderTheAxis(), afterAnswer);

    // The next question resets the mark on every label it shows.
    s.platform.scripted = {(posed + 3) % 7};
    FOperacje->BDalejClick();
    // The same string fits although another number is posed: with 4 followed by 0 and no hint,
    // only the plain 0 remains, and the mark on 4 is gone.
    QCOMPARE(digitsUnderTheAxis(), whileOpen);
}

QTEST_MAIN(TestExercise)
#include "tst_exercise.moc"
