// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A minimised modal dialog must never leave the child with only a blocked
// main window: the two go down together and come back together.

#include "testsupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

class TestModalDialogs : public QObject
{
    Q_OBJECT

private slots:
    void minimisedDialogComesBack_data();
    void minimisedDialogComesBack();
    void dialogMarkedMinimisedBeforeItsFirstActivation_data();
    void dialogMarkedMinimisedBeforeItsFirstActivation();
    void activatingTheMainWindowActivatesTheDialog_data();
    void activatingTheMainWindowActivatesTheDialog();
    void mainWindowAloneIsUntouched();
    void menuActionIsAnsweredBeforeItsDialog_data();
    void menuActionIsAnsweredBeforeItsDialog();
    void assistiveInputPastTheDialogIsRefused_data();
    void assistiveInputPastTheDialogIsRefused();
};

namespace {

QDialog* dialogNamed(const QString& name)
{
    return name == QLatin1String("about") ? static_cast<QDialog*>(FOprogramie) : static_cast<QDialog*>(FParametry);
}

QAction* openerOf(const Session& s, const QString& name)
{
    return name == QLatin1String("about") ? s.main().MenuItem3 : s.main().MenuItem1;
}

// Runs `whileOpen` once the dialog is showing modally, then closes it the designed way.
void whileModal(const Session& s, const QString& name, const std::function<void(QDialog*)>& whileOpen)
{
    QDialog* dialog = dialogNamed(name);
    const bool closed = chooseWhileModal(openerOf(s, name), [=](QWidget*) {
        whileOpen(dialog);
        dialog->setWindowState(Qt::WindowNoState);
        name == QLatin1String("about") ? FOprogramie->ui->Button1->click() : FParametry->ui->BOK->click();
    });
    QVERIFY(closed);
}

void addDialogRows()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("settings") << "settings";
    QTest::newRow("about") << "about";
}

} // namespace

void TestModalDialogs::minimisedDialogComesBack_data()
{
    addDialogRows();
}

void TestModalDialogs::minimisedDialogComesBack()
{
    QFETCH(QString, dialog);
    Session s;
    bool mainWentDown = false, dialogCameBack = false, dialogActive = false;
    whileModal(s, dialog, [&](QDialog* d) {
        QVERIFY(waitUntilActive(d));
        d->showMinimized();
        mainWentDown = QTest::qWaitFor([] { return FOperacje->isMinimized(); }, 2000);
        // The desktop brings the main window back, from its task-bar entry.
        FOperacje->setWindowState(Qt::WindowNoState);
        dialogCameBack = QTest::qWaitFor([d] { return !d->isMinimized() && d->isVisible(); }, 2000);
        dialogActive = waitUntilActive(d);
    });
    QVERIFY(mainWentDown);
    QVERIFY(dialogCameBack);
    QVERIFY(dialogActive);
    QVERIFY(!FOperacje->isMinimized());
}

// Marks the dialog minimised once it is shown and blocks the main window, before
// the window system has activated it, as GNOME Shell does for a moment through
// XWayland, and marks it shown again.
class MinimisedOnShow final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !m_marked) {
            m_marked = true;
            QMetaObject::invokeMethod(this, [this, dialog] { mark(dialog); }, Qt::QueuedConnection);
        }
        return false;
    }
    bool seenInactive = false;
    bool mainWentDown = false;

private:
    bool m_marked = false;
    void mark(QWidget* dialog)
    {
        seenInactive = !dialog->isActiveWindow() && QApplication::activeModalWidget() == dialog;
        // As the window system reports it (Qt's X11 plugin reading the window's state).
        using Report = QWindowSystemInterface;
        Report::handleWindowStateChanged<Report::SynchronousDelivery>(dialog->windowHandle(), Qt::WindowMinimized);
        mainWentDown = FOperacje->isMinimized();
        Report::handleWindowStateChanged<Report::SynchronousDelivery>(dialog->windowHandle(), Qt::WindowNoState);
    }
};

void TestModalDialogs::dialogMarkedMinimisedBeforeItsFirstActivation_data()
{
    addDialogRows();
}

void TestModalDialogs::dialogMarkedMinimisedBeforeItsFirstActivation()
{
    QFETCH(QString, dialog);
    Session s;
    MinimisedOnShow marker;
    dialogNamed(dialog)->installEventFilter(&marker);
    bool dialogActive = false;
    whileModal(s, dialog, [&](QDialog* d) { dialogActive = waitUntilActive(d); });
    dialogNamed(dialog)->removeEventFilter(&marker);
    QVERIFY(marker.seenInactive);
    QVERIFY2(!marker.mainWentDown, "the main window was minimised with a dialog that had never been active");
    QVERIFY(dialogActive);
    QVERIFY(!FOperacje->isMinimized());
}

void TestModalDialogs::activatingTheMainWindowActivatesTheDialog_data()
{
    addDialogRows();
}

// Where the desktop minimises the dialog alone and keeps it from the program
// (Wayland), a click on the blocked main window activates it.
void TestModalDialogs::activatingTheMainWindowActivatesTheDialog()
{
    QFETCH(QString, dialog);
    Session s;
    bool dialogActive = false, dialogShown = false;
    whileModal(s, dialog, [&](QDialog* d) {
        QVERIFY(waitUntilActive(d));
        FOperacje->activateWindow();
        dialogActive = QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000);
        dialogShown = d->isVisible() && !d->isMinimized();
    });
    QVERIFY(dialogActive);
    QVERIFY(dialogShown);
}

void TestModalDialogs::mainWindowAloneIsUntouched()
{
    Session s;
    FOperacje->showMinimized();
    QVERIFY(QTest::qWaitFor([] { return FOperacje->isMinimized(); }, 2000));
    FOperacje->setWindowState(Qt::WindowNoState);
    QVERIFY(QTest::qWaitForWindowActive(FOperacje));
    QVERIFY(!FParametry->isVisible());
    QVERIFY(!FOprogramie->isVisible());
    QCOMPARE(QApplication::activeWindow(), FOperacje);
}

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What the child sees and what an answer changes.
QString picture(const Session& s)
{
    QStringList answers;
    for (int digit = 0; digit <= 6; ++digit)
        answers << QStringLiteral("%1%2%3").arg(digit).arg(FOperacje->AnswerButtonFor(digit)->isChecked() ? "x" : "")
                       .arg(FOperacje->AnswerButtonFor(digit)->isEnabled() ? "" : "-");
    return QStringLiteral("slider %1, number %2, shapes %3, beeps %4, next %5, answers %6")
        .arg(s.main().TBOs->value()).arg(s.main().LLiczba->text()).arg(Stos->Count()).arg(s.platform.beeps)
        .arg(s.main().BDalej->isEnabled()).arg(answers.join(QLatin1Char(' ')));
}

} // namespace

void TestModalDialogs::menuActionIsAnsweredBeforeItsDialog_data()
{
    addDialogRows();
}

// A screen reader's press on a menu item returns before the dialog's own event
// loop runs: an assistive technology waiting for its answer is never held up
// for as long as the dialog stays open.
void TestModalDialogs::menuActionIsAnsweredBeforeItsDialog()
{
    QFETCH(QString, dialog);
    Session s;
    bool answered = false, answeredFirst = false;
    QWidget* opened = nullptr;
    const bool closed = whileModalAfter(
        [&] { answered = pressMenuItemAsScreenReader(openerOf(s, dialog)->text()); },
        [&](QWidget* open) {
            answeredFirst = answered;
            opened = open;
            dialog == QLatin1String("about") ? FOprogramie->ui->Button1->click() : FParametry->ui->BOK->click();
        });
    QVERIFY(answered);
    QVERIFY(closed);
    QCOMPARE(opened, dialogNamed(dialog));
    QVERIFY2(answeredFirst, "the press returned only when the dialog closed");
}

void TestModalDialogs::assistiveInputPastTheDialogIsRefused_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("input");
    for (const char* dialog : {"settings", "about"})
        for (const char* input : {"slider", "settings item", "about item", "answer", "next question"})
            QTest::addRow("%s open, %s", dialog, input) << QString::fromLatin1(dialog) << QString::fromLatin1(input);
}

// While a dialog is open, a screen reader's value or press sent to the main
// window's controls or menu changes nothing, and the dialog stays the one open.
void TestModalDialogs::assistiveInputPastTheDialogIsRefused()
{
    QFETCH(QString, dialog);
    QFETCH(QString, input);
    Session s;
    const bool exercise = input == QLatin1String("answer") || input == QLatin1String("next question");
    if (exercise) {
        s.options().CBEx->setChecked(true);
        s.platform.scripted = {3};
        FParametry->BOKClick();
        if (input == QLatin1String("next question"))   // answered: "Następne pytanie" waits for a press
            accessible(FOperacje->AnswerButtonFor(3))->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(s.main().BDalej->isEnabled(), input == QLatin1String("next question"));
    }
    const QString before = picture(s);
    bool onlyThisDialog = false;
    QString during;
    whileModal(s, dialog, [&](QDialog* open) {
        if (input == QLatin1String("slider"))
            accessible(s.main().TBOs)->valueInterface()->setCurrentValue(2);
        else if (input == QLatin1String("settings item"))
            pressMenuItemAsScreenReader(s.main().MenuItem1->text());
        else if (input == QLatin1String("about item"))
            pressMenuItemAsScreenReader(s.main().MenuItem3->text());
        else if (input == QLatin1String("answer"))
            accessible(FOperacje->AnswerButtonFor(3))->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        else
            accessible(s.main().BDalej)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(50);   // what the press queued has run
        during = picture(s);
        onlyThisDialog = QApplication::activeModalWidget() == open && !dialogNamed(
            dialog == QLatin1String("about") ? QStringLiteral("settings") : QStringLiteral("about"))->isVisible();
    });
    QVERIFY(onlyThisDialog);
    QCOMPARE(during, before);
    // Without a dialog the same input is taken, as it should be.
    if (input == QLatin1String("slider")) {
        accessible(s.main().TBOs)->valueInterface()->setCurrentValue(2);
        QCOMPARE(s.main().LLiczba->text(), QStringLiteral("2"));
    }
}

QTEST_MAIN(TestModalDialogs)
#include "tst_modaldialogs.moc"
