// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears and what a finger can do.

#include "testsupport.h"

#include "answerbutton.h"
#include "notices.h"

#include <QAccessible>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPointingDevice>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

QString spoken(QObject* object, QAccessible::Text text = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(text) : QStringLiteral("(no interface)");
}

// The picture of the big number and the shapes, as screen readers see it: the
// first of the drawing area's children, beneath its controls.
QObject* picture()
{
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(FOperacje->clientArea());
    QAccessibleInterface* first = area ? area->child(0) : nullptr;
    return first && first->role() == QAccessible::Client ? first->object() : nullptr;
}

} // namespace

class TestReach : public QObject
{
    Q_OBJECT

private slots:
    void controlNames();
    void groupsAreNamedByTheirOwnCaptions();
    void shapeNames_data();
    void shapeNames();
    void pictureTellsTheBigNumberBesideTheControls();
    void tapOnADigitMovesTheSlider();
    void keyboardFocusIsVisible_data();
    void keyboardFocusIsVisible();
    void arrowheadIsNotAnnounced();
    void focusFollowsTheExerciseView();
    void focusComesBackToTheViewAfterADialog_data();
    void focusComesBackToTheViewAfterADialog();
    void altTakesTheMenuBarWithAScreenReader();
    void knownNotices_data();
    void knownNotices();
};

void TestReach::controlNames()
{
    Session s;
    QCOMPARE(spoken(s.main().TBOs), QStringLiteral("Oś liczbowa"));
    QCOMPARE(spoken(s.main().BDalej), QStringLiteral("Następne pytanie"));
    for (int digit = 0; digit <= 6; ++digit)
        QCOMPARE(spoken(FOperacje->AnswerButtonFor(digit)), QString::number(digit));
    QCOMPARE(spoken(picture()), QStringLiteral("Obraz liczby"));
    for (const TMojShape* shape : s.shapes())
        QCOMPARE(spoken(const_cast<TMojShape*>(shape)), QStringLiteral("kółko kasztanowe"));
}

// A group inside another group (the question kinds inside the exercise mode)
// must not be spoken with its parent's caption.
void TestReach::groupsAreNamedByTheirOwnCaptions()
{
    Session s;
    const QList<QGroupBox*> groups = FParametry->findChildren<QGroupBox*>();
    QVERIFY(groups.contains(s.options().GBFormaCwicz));
    for (QGroupBox* group : groups)
        QCOMPARE(spoken(group), group->title());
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

// A screen reader reads out a new description of any object around the focus:
// the slider inside the picture would be heard twice at each step.
void TestReach::pictureTellsTheBigNumberBesideTheControls()
{
    Session s;
    QVERIFY(picture());
    QCOMPARE(spoken(picture(), QAccessible::Description), QStringLiteral("5"));
    s.main().TBOs->setValue(3);
    QCOMPARE(spoken(picture(), QAccessible::Description), QStringLiteral("3"));
    s.options().CBnoZero->setChecked(true);
    s.main().TBOs->setValue(0);
    QCOMPARE(spoken(picture(), QAccessible::Description), QString());

    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(FOperacje->clientArea());
    QCOMPARE(area->text(QAccessible::Name), QString());
    QCOMPARE(area->text(QAccessible::Description), QString());
    for (QObject* control : std::initializer_list<QObject*>{s.main().TBOs, FOperacje->AnswerButtonFor(3)})
        for (QAccessibleInterface* up = QAccessible::queryAccessibleInterface(control); up; up = up->parent())
            QVERIFY2(up->object() != picture(), qPrintable(control->objectName()));
    s.main().TBOs->setValue(4);
    QCOMPARE(QAccessible::queryAccessibleInterface(picture())->childCount(), 4);
    for (const TMojShape* shape : s.shapes())
        QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<TMojShape*>(shape))->parent()->object(), picture());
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

void TestReach::keyboardFocusIsVisible_data()
{
    QTest::addColumn<QString>("view");   // the main window's view, or the dialog shown
    for (const char* view : {"number line", "exercise", "answered", "settings", "about"})
        QTest::newRow(view) << QString::fromLatin1(view);
}

// Every control that takes the keyboard focus looks different while it has it.
void TestReach::keyboardFocusIsVisible()
{
    QFETCH(QString, view);
    const bool dialog = view == QStringLiteral("settings") || view == QStringLiteral("about");
    Session s(!dialog);   // a dialog alone, so that nothing takes its activation away
    QWidget* window = FOperacje;
    if (view == QStringLiteral("exercise") || view == QStringLiteral("answered")) {
        s.options().RBLiczba->setChecked(true);
        s.options().CBEx->setChecked(true);
        s.platform.scripted = {2};
        FParametry->BOKClick();
        if (view == QStringLiteral("answered"))
            QTest::mouseClick(FOperacje->AnswerButtonFor(2), Qt::LeftButton);
    } else if (view == QStringLiteral("settings")) {
        window = FParametry;
    } else if (view == QStringLiteral("about")) {
        window = FOprogramie;
    }
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const auto takesTab = [](QWidget* control) {
        return control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
    };
    // Each control's look before the keyboard is used: the one with the focus
    // then (given by the program or the mouse) shows it no more than the others.
    QHash<QWidget*, QImage> beforeTab;
    for (QWidget* control : window->findChildren<QWidget*>())
        if (takesTab(control))
            beforeTab.insert(control, control->grab().toImage());
    // A real Tab: from here on the focus is the keyboard's, and shown where it
    // lands (on the same control where it is the window's only stop).
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    QVERIFY(window->testAttribute(Qt::WA_KeyboardFocusChange));
    QWidget* const landed = QApplication::focusWidget();
    QVERIFY(landed && beforeTab.contains(landed));
    QVERIFY2(beforeTab.value(landed) != landed->grab().toImage(),
             qPrintable(landed->objectName() + " shows no focus after Tab"));

    int checked = 0;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!takesTab(control))
            continue;
        control->clearFocus();
        const QImage plain = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        QVERIFY2(control->hasFocus(), qPrintable(control->objectName()));
        // Qt 6.11 forgets, at a focus change made from code, that the keyboard
        // moves the focus in this window; a real Tab marks it again (above).
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        const QImage focused = control->grab().toImage();
        QVERIFY2(plain != focused, qPrintable(control->objectName() + " shows no focus"));
        ++checked;
    }
    QVERIFY(checked > 0);
    if (window != FOperacje)
        window->hide();
}

void TestReach::arrowheadIsNotAnnounced()
{
    Session s;
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(FOperacje->clientArea());
    for (int i = 0; i < area->childCount(); ++i)
        QVERIFY2(area->child(i)->object() != s.main().Arrow1, "the arrowhead is among the drawing area's children");
    QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(s.main().Arrow1);
    QVERIFY(!arrow || arrow->state().invisible);
}

// Switching the view from the settings dialog leaves the keyboard focus on a
// control that shows: the first answer of the tab order, and the slider back.
void TestReach::focusFollowsTheExerciseView()
{
    Session s;
    FOperacje->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FOperacje));
    QCOMPARE(QApplication::focusWidget(), s.main().TBOs);
    for (const bool on : {true, false}) {
        FParametry->show();
        FParametry->activateWindow();
        QVERIFY(waitUntilActive(FParametry));
        s.options().CBEx->setChecked(on);
        FParametry->BOKClick();
        FOperacje->activateWindow();
        QVERIFY(waitUntilActive(FOperacje));
        QCOMPARE(QApplication::focusWidget(), on ? static_cast<QWidget*>(s.main().RB2) : s.main().TBOs);
    }
}

void TestReach::focusComesBackToTheViewAfterADialog_data()
{
    QTest::addColumn<QString>("opened");   // how the menu item is chosen
    QTest::addColumn<bool>("settings");    // the settings dialog, else the about dialog
    QTest::addColumn<bool>("exercise");    // the exercise already on
    for (const char* opened : {"keyboard", "mouse", "screen reader"})
        for (const bool settings : {true, false})
            for (const bool exercise : {true, false})
                QTest::addRow("%s, %s, exercise %s", opened, settings ? "settings" : "about", exercise ? "on" : "off")
                    << QString::fromLatin1(opened) << settings << exercise;
}

// Whichever way a dialog was opened and closed, the keyboard's focus comes back
// to the view (the answers, or the slider), never to the menu bar.
void TestReach::focusComesBackToTheViewAfterADialog()
{
    QFETCH(QString, opened);
    QFETCH(bool, settings);
    QFETCH(bool, exercise);
    Session s;
    FOperacje->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FOperacje));
    if (exercise) {
        s.options().CBEx->setChecked(true);
        FParametry->BOKClick();
    }
    QDialog* dialog = settings ? static_cast<QDialog*>(FParametry) : FOprogramie;
    bool closed = false;
    // The dialog runs its own event loop: this answers it once it is up, as the user would.
    std::function<void()> answer = [&] {
        if (!dialog->isVisible() || QApplication::activeModalWidget() != dialog) {
            QTimer::singleShot(20, answer);
            return;
        }
        if (settings)
            s.options().RBLiczba->setChecked(true);
        QWidget* ok = settings ? static_cast<QWidget*>(s.options().BOK) : FOprogramie->ui->Button1;
        QTest::mouseClick(ok, Qt::LeftButton);
        closed = true;
    };
    QTimer::singleShot(20, answer);
    QAction* item = settings ? s.main().MenuItem1 : s.main().MenuItem3;
    QMenuBar* bar = FOperacje->menuBar();
    if (opened == QLatin1String("keyboard")) {
        QTest::keyClick(FOperacje->windowHandle(), Qt::Key_Alt);
        QTRY_COMPARE(QApplication::focusWidget(), bar);
        if (!settings)
            QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Return);
    } else if (opened == QLatin1String("mouse")) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
    } else {
        QVERIFY(pressMenuItemAsScreenReader(item->text()));
    }
    QTRY_VERIFY(closed);
    QTRY_VERIFY(!dialog->isVisible());
    FOperacje->activateWindow();   // as the desktop does when a dialog goes
    QVERIFY(waitUntilActive(FOperacje));
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    const QString where = QStringLiteral("the focus is on %1").arg(focus ? focus->objectName() : QStringLiteral("nothing"));
    if (!exercise) {
        QVERIFY2(focus == s.main().TBOs, qPrintable(where));
        return;
    }
    // The answer at which Tab enters the answers' group.
    const QList<QWidget*> answers = {s.main().RB0, s.main().RB1, s.main().RB2, s.main().RB3,
                                     s.main().RB4, s.main().RB5, s.main().RB6};
    QVERIFY2(answers.contains(focus) && (focus->focusPolicy() & Qt::TabFocus), qPrintable(where));
}

// With a screen reader listening, Qt's accessibility bridge holds each key and
// posts a copy (with no time of its own) once the reader has seen it. The
// copies of Alt must leave the menu bar where the real key put it, and so must
// the copies of the second Alt, which leaves it.
void TestReach::altTakesTheMenuBarWithAScreenReader()
{
    Session s;
    FOperacje->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FOperacje));
    s.main().TBOs->setFocus();
    QMenuBar* bar = FOperacje->menuBar();
    const auto bridgeCopies = [] {
        QWindow* window = FOperacje->windowHandle();
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier));
        QCoreApplication::processEvents();
    };
    QTest::keyClick(FOperacje->windowHandle(), Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), bar);
    bridgeCopies();
    QCOMPARE(QApplication::focusWidget(), bar);
    QTest::keyClick(FOperacje->windowHandle(), Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), s.main().TBOs);
    bridgeCopies();
    QCOMPARE(QApplication::focusWidget(), s.main().TBOs);
}

QTEST_MAIN(TestReach)
void TestReach::knownNotices_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("leftOut");
    const QString bridge = QStringLiteral("qt.accessibility.atspi");
    const QString root = QStringLiteral(R"( "/org/a11y/atspi/accessible/root")");
    const QString noPortal = QStringLiteral(R"(Failed to register with host portal QDBusError("org.freedesktop.DBus.Error.ServiceUnknown", "The name org.freedesktop.portal.Desktop was not provided by any .service files"))");
    QTest::newRow("bus address") << bridge
        << R"(AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress")" + root << true;
    QTest::newRow("value text") << bridge
        << QStringLiteral(R"(AtSpiAdaptor::valueInterface does not implement "GetText" "/org/a11y/atspi/accessible/7")") << true;
    QTest::newRow("window closing") << bridge << QStringLiteral(R"(Subscription string not handled: "Window:Destroy:")") << true;
    QTest::newRow("no portal") << QStringLiteral("qt.qpa.services") << noPortal << true;
    QTest::newRow("no portal for the colours") << QStringLiteral("qt.qpa.theme.gnome")
        << QStringLiteral(R"(dbus reply error: [ "org.freedesktop.DBus.Error.ServiceUnknown" ] "The name org.freedesktop.portal.Desktop was not provided by any .service files")") << true;
    QTest::newRow("a portal that fails for the colours") << QStringLiteral("qt.qpa.theme.gnome")
        << QStringLiteral(R"(dbus reply error: [ "org.freedesktop.DBus.Error.AccessDenied" ] "")") << false;
    QTest::newRow("another question") << bridge
        << R"(AtSpiAdaptor::applicationInterface does not implement "GetLocale")" + root << false;
    QTest::newRow("another interface") << bridge
        << R"(AtSpiAdaptor::textInterface does not implement "GetApplicationBusAddress")" + root << false;
    QTest::newRow("an object gone") << bridge
        << QStringLiteral(R"(Could not find accessible on path: "/org/a11y/atspi/accessible/7")") << false;
    QTest::newRow("a portal asked before the registration") << QStringLiteral("qt.qpa.services")
        << QStringLiteral(R"(Failed to register with host portal QDBusError("org.freedesktop.portal.Error.Failed", "Could not register app ID: Connection already associated with an application ID"))") << true;
    QTest::newRow("no desktop entry installed") << QStringLiteral("qt.qpa.services")
        << QStringLiteral(R"(Failed to register with host portal QDBusError("org.freedesktop.portal.Error.Failed", "Could not register app ID: App info not found for 'example.tamburekplus.TamburekPlus'"))") << true;
    QTest::newRow("a portal that refuses otherwise") << QStringLiteral("qt.qpa.services")
        << QStringLiteral(R"(Failed to register with host portal QDBusError("org.freedesktop.portal.Error.Failed", "Could not register app ID: Invalid app ID"))") << false;
    QTest::newRow("a portal that fails") << QStringLiteral("qt.qpa.services")
        << QStringLiteral(R"(Failed to register with host portal QDBusError("org.freedesktop.DBus.Error.AccessDenied", ""))") << false;
    QTest::newRow("the same words elsewhere") << QStringLiteral("default") << noPortal << false;
}

// Qt 6.11's warnings at the newer desktop parts' questions that it does not
// answer are left out, and only they: whatever else Qt says is still written.
QStringList recorded;
void TestReach::knownNotices()
{
    QFETCH(QString, category);
    QFETCH(QString, message);
    QFETCH(bool, leftOut);
    recorded.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        recorded << text;
    });
    leaveOutKnownNotices();
    const QByteArray name = category.toUtf8();
    const QLoggingCategory from(name.constData());
    qCWarning(from, "%s", qPrintable(message));
    qInstallMessageHandler(before);
    QCOMPARE(recorded, leftOut ? QStringList() : QStringList{message});
}

#include "tst_reach.moc"
