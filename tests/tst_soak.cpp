// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Thousands of random user actions from a fixed seed, with the program's
// invariants checked after every one. Replay a failure with
// TAMBUREK_SOAK_SEED=<printed seed>.

#include "testsupport.h"

#include "answerbutton.h"

#include <QTimer>
#include <random>

namespace {

// Counts actions that were carried out; attempts on hidden controls come on top.
constexpr int kActions = 20000;
constexpr std::uint32_t kDefaultSeed = 20261215;

// The tables are indexed with literal ranges, pick(4), pick(3) and pick(8), so a changed number of
// entries needs the matching call changed as well.
const QStringList kGroups[] = {
    {"RBCircle", "RBSquare", "RBDiamond", "RBTriangle", "RBRandomShape"},
    {"RBBlack", "RBGreen", "RBRed", "RBYellow", "RBBlue", "RBMaroon", "RBRandomColor"},
    {"RBLinia", "RBPion", "RBOkrag", "RBDomino"},
    {"RBKsztalty", "RBLiczba"},
};
const QStringList kCheckBoxes = {"CBnoZero", "CBnoSound", "CBEx", "CBPodpowiedz"};
const Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
const Qt::Key kSliderKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                               Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};

// Plays the user: act() draws an action from the seeded generator and carries it out, and check()
// compares the resulting widgets and shape group with the rules. All choices come from m_random,
// so the order and number of draws decide the run: adding a pick() gives the same seed a different
// sequence.
class Soak
{
public:
    Soak(Session& session, std::uint32_t seed) : s(session), m_random(seed) {}

    // One random action; false when the chosen control cannot be reached now.
    bool act()
    {
        // Ten equally likely draws. Digits (3 and 9) and answers (5 and 6) have two each, the
        // other six actions one.
        switch (pick(10)) {
        case 0: return dragSlider();
        case 1: return keyOnSlider();
        // Needs no visibility check: it sets the value from code, so it also moves the slider
        // while exercise mode hides it.
        case 2: s.main().TBOs->setValue(pick(7)); return true;
        case 3: return pressDigit();
        case 4: return settingsSession();
        case 5:
        case 6: return releaseOnAnswer();
        case 7: return nextQuestion();
        case 8: return aboutSession();
        default: return pressDigit();
        }
    }

    // Gives an empty string when all rules hold, otherwise a description of the first one broken.
    QString check() const;

private:
    // The distribution includes both ends, hence range - 1: pick(7) gives 0 to 6. The range must
    // be at least 1.
    int pick(int range) { return std::uniform_int_distribution<int>(0, range - 1)(m_random); }
    Qt::MouseButton anyButton() { return kButtons[pick(3)]; }

    bool dragSlider()
    {
        QSlider* slider = s.main().TBOs;
        if (slider->isHidden())
            return false;
        slider->setSliderDown(true);
        // Runs down to and including zero, so a drag has one to four positions.
        for (int steps = pick(4); steps >= 0; --steps)
            slider->setSliderPosition(pick(7));
        slider->setSliderDown(false);
        return true;
    }

    bool keyOnSlider()
    {
        QSlider* slider = s.main().TBOs;
        if (slider->isHidden())
            return false;
        QTest::keyClick(slider, kSliderKeys[pick(8)]);
        return true;
    }

    bool pressDigit()
    {
        QLabel* digit = FOperacje->findChild<QLabel*>(QStringLiteral("L%1").arg(pick(7)));
        if (digit->isHidden())
            return false;
        const Qt::MouseButton button = anyButton();
        QTest::mousePress(digit, button);
        QTest::mouseRelease(digit, button);
        return true;
    }

    bool releaseOnAnswer()
    {
        // RB0 stands for all the answer buttons, which show only in exercise mode.
        if (s.main().RB0->isHidden())
            return false;
        // Half the time the right answer, so questions get answered.
        const int digit = pick(2) ? s.main().LLiczba->text().toInt() : pick(7);
        // The digit is right in 4 of 7 cases: one half by choice, plus one seventh of the other
        // half. On an answered question the buttons are disabled and the click changes nothing.
        QTest::mouseClick(FOperacje->AnswerButtonFor(digit), anyButton());
        return true;
    }

    bool nextQuestion()
    {
        if (s.main().BDalej->isHidden())
            return false;
        QTest::mouseClick(s.main().BDalej, Qt::LeftButton);
        return true;
    }

    void changeAnOption()
    {
        switch (pick(3)) {
        case 0: {
            const QStringList& group = kGroups[pick(4)];
            // May hit a question option while its box is disabled; that click has no effect but
            // still counts as a change.
            QTest::mouseClick(FParametry->findChild<QAbstractButton*>(group[pick(int(group.size()))]), Qt::LeftButton);
            break;
        }
        // One of these is CBEx, which switches exercise mode and so decides which of the actions
        // can be reached afterwards.
        case 1:
            QTest::mouseClick(FParametry->findChild<QAbstractButton*>(kCheckBoxes[pick(4)]), Qt::LeftButton);
            break;
        default:
            QTest::mouseClick(s.options().BDomyslne, Qt::LeftButton);
            break;
        }
    }

    bool settingsSession()
    {
        // Queued first because MenuItem1Click() returns only when the dialog has closed. Inside
        // it, zero to three options change before BOK ends the session.
        QTimer::singleShot(0, FParametry, [this] {
            for (int changes = pick(4); changes > 0; --changes)
                changeAnOption();
            QTest::mouseClick(s.options().BOK, Qt::LeftButton);
        });
        FOperacje->MenuItem1Click();
        return true;
    }

    bool aboutSession()
    {
        // Follows the same pattern as settingsSession(): half of the sessions click the picture or
        // the link, and Button1 then closes the window.
        QTimer::singleShot(0, FOprogramie, [this] {
            if (pick(2))
                QTest::mouseClick(pick(2) ? FOprogramie->ui->Image1 : FOprogramie->ui->LWebLink, Qt::LeftButton);
            QTest::mouseClick(FOprogramie->ui->Button1, Qt::LeftButton);
        });
        FOperacje->MenuItem3Click();
        return true;
    }

    Session& s;
    std::mt19937 m_random;
};

QString Soak::check() const
{
    const auto& m = s.main();
    QWidget* client = FOperacje->clientArea();
    const auto shapes = client->findChildren<TMojShape*>();
    // The counter must lie in 0 to 6 and also match the shape widgets really present, so a shape
    // leaked or lost in a rebuild shows up.
    if (Stos->Count() < 0 || Stos->Count() > 6 || Stos->Count() != shapes.size())
        return QStringLiteral("group count %1, shapes %2").arg(Stos->Count()).arg(shapes.size());
    for (const TMojShape* shape : shapes)
        if (shape->isHidden() || !client->rect().contains(shape->geometry()))
            return QStringLiteral("shape hidden or outside at %1,%2").arg(shape->x()).arg(shape->y());
    for (const QStringList& group : kGroups) {
        // Each checked button adds one, so both an empty group and a double selection are caught.
        int selected = 0;
        for (const QString& name : group)
            selected += FParametry->findChild<QAbstractButton*>(name)->isChecked();
        if (selected != 1)
            return QStringLiteral("%1 options selected in the group of %2").arg(selected).arg(group.front());
    }
    const bool exercise = s.options().CBEx->isChecked();
    if (s.options().GBFormaCwicz->isEnabled() != exercise)
        return QStringLiteral("question options enabled out of step with the exercise switch");
    // These belong to exercise mode: hidden must be the opposite of exercise, so equal values are
    // an error. The next loop holds the controls of the other mode and tests the reverse.
    for (QWidget* control : QList<QWidget*>{m.Seg00, m.Seg67, m.Strzalka, m.RB0, m.RB6, m.BDalej, m.L0ex})
        if (control->isHidden() == exercise)
            return control->objectName() + QStringLiteral(" visible out of step with the exercise switch");
    for (QWidget* control : QList<QWidget*>{m.TBOs, m.Arrow1, m.L0, m.L6})
        if (control->isHidden() != exercise)
            return control->objectName() + QStringLiteral(" visible out of step with the exercise switch");
    int enabled = 0, checked = 0;
    for (int digit = 0; digit <= 6; ++digit) {
        enabled += FOperacje->AnswerButtonFor(digit)->isEnabled();
        checked += FOperacje->AnswerButtonFor(digit)->isChecked();
    }
    // Only two states are allowed: all seven answers enabled with BDalej disabled, or none enabled
    // with BDalej enabled. Three enabled answers, for instance, fit neither.
    const bool open = enabled == 7 && !m.BDalej->isEnabled();
    const bool answered = enabled == 0 && m.BDalej->isEnabled();
    if (!open && !answered)
        return QStringLiteral("%1 answers enabled with the next-question button %2")
            .arg(enabled).arg(m.BDalej->isEnabled() ? "enabled" : "disabled");
    // A wrong answer is undone, and these actions never select with the keyboard.
    if (checked > (open ? 0 : 1))
        return QStringLiteral("%1 answers selected while the question is %2").arg(checked).arg(open ? "open" : "answered");
    // Compared as text, so an empty caption is caught too, which toInt() would turn into 0.
    static const QStringList digits = {"0", "1", "2", "3", "4", "5", "6"};
    if (!digits.contains(m.LLiczba->text()))
        return QStringLiteral("current number \"%1\"").arg(m.LLiczba->text());
    return {};
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomActionsKeepTheInvariants();
};

void TestSoak::randomActionsKeepTheInvariants()
{
    bool fromEnvironment = false;
    // The flag, not the value, tells whether a number was given, so a seed of 0 can be used as
    // well. An unset or non-numeric variable falls back to the default.
    const std::uint32_t seed = qEnvironmentVariableIntValue("TAMBUREK_SOAK_SEED", &fromEnvironment);
    const std::uint32_t used = fromEnvironment ? seed : kDefaultSeed;
    qInfo("soak seed %u, %d actions", used, kActions);

    QLoggingCategory::setFilterRules(QStringLiteral("tamburekplus.browser.debug=false"));
    Session s;
    s.platform.recordStarts = true;
    Soak soak(s, used);
    // An action that could not be reached raises only tries. It changed nothing, so there is
    // nothing to check.
    for (int done = 0, tries = 0; done < kActions; ++tries) {
        if (!soak.act())
            continue;
        ++done;
        const QString broken = soak.check();
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("after action %1 (try %2): %3").arg(done).arg(tries).arg(broken)));
    }
    // Every dialog session ends with its closing button, so neither window may still be open.
    QVERIFY(!FParametry->isVisible());
    QVERIFY(!FOprogramie->isVisible());
    qInfo("browser starts recorded: %lld", static_cast<long long>(s.platform.started.size()));
    // Guards against a run in which the clicks in the about window never led to a browser start.
    QVERIFY(!s.platform.started.isEmpty());
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
