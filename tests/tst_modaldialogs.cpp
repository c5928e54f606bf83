// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A minimised modal dialog must never leave the child with only a blocked
// main window: the two go down together and come back together.

#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <functional>

class TestModalDialogs : public QObject
{
    Q_OBJECT

private slots:
    void minimisedDialogComesBack_data();
    void minimisedDialogComesBack();
    void activatingTheMainWindowActivatesTheDialog_data();
    void activatingTheMainWindowActivatesTheDialog();
    void mainWindowAloneIsUntouched();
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
    QTimer::singleShot(0, dialog, [=] {
        whileOpen(dialog);
        dialog->setWindowState(Qt::WindowNoState);
        name == QLatin1String("about") ? FOprogramie->ui->Button1->click() : FParametry->ui->BOK->click();
    });
    openerOf(s, name)->trigger();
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
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->showMinimized();
        mainWentDown = QTest::qWaitFor([] { return FOperacje->isMinimized(); }, 2000);
        // The desktop brings the main window back, from its task-bar entry.
        FOperacje->setWindowState(Qt::WindowNoState);
        dialogCameBack = QTest::qWaitFor([d] { return !d->isMinimized() && d->isVisible(); }, 2000);
        dialogActive = QTest::qWaitForWindowActive(d);
    });
    QVERIFY(mainWentDown);
    QVERIFY(dialogCameBack);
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
        QVERIFY(QTest::qWaitForWindowActive(d));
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

QTEST_MAIN(TestModalDialogs)
#include "tst_modaldialogs.moc"
