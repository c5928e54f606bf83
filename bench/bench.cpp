// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up, memory and per-operation timings of the main window, each set
// against a bare Qt main window of the same size built in the same tree: an
// empty client area under a menu bar with the same two items, so that both
// pay for the font set-up that any window with text needs.
//
//   tamburek_bench            runs every measurement in fresh processes and prints a table
//   tamburek_bench app|bare   one start: prints "<ms to first paint> <peak KiB>"
//   tamburek_bench ops        prints "<median µs slider change> <median µs repaint>"

#include "platform.h"
#include "program.h"
#include "u_operacje.h"
#include "ui_u_operacje.h"
#include "u_parametry.h"
#include "ui_u_parametry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kStarts = 31;
constexpr int kOperations = 2000;

// Silent stand-in: a benchmark must not ring the bell thousands of times.
class QuietPlatform final : public Platform
{
public:
    void beep() override {}
    std::uint32_t tickCount() override { return 1; }
};

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QElapsedTimer& clock) : m_clock(clock) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            const double ms = m_clock.nsecsElapsed() / 1e6;
            QTimer::singleShot(0, qApp, [ms] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("%.3f %ld\n", ms, usage.ru_maxrss);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
    bool m_done = false;
};

int startOnce(int argc, char** argv, bool bare)
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    FirstPaint probe(clock);
    QuietPlatform platform;
    if (bare) {
        QMainWindow window;
        window.setCentralWidget(new QWidget);   // the window owns it
        window.menuBar()->addAction(QStringLiteral("Ustawienia"));
        window.menuBar()->addAction(QStringLiteral("   o programie"));
        window.resize(770, 574);
        window.centralWidget()->installEventFilter(&probe);
        window.show();
        return QApplication::exec();
    }
    Program program(platform);
    FOperacje->clientArea()->installEventFilter(&probe);
    FOperacje->show();
    return QApplication::exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int operations(int argc, char** argv)
{
    QApplication application(argc, argv);
    QuietPlatform platform;
    Program program(platform);
    FOperacje->show();
    QApplication::processEvents();
    auto& ui = *FOperacje->ui;
    ui.TBOs->setValue(6);

    std::vector<double> change, repaint;
    QElapsedTimer clock;
    for (int i = 0; i < kOperations; ++i) {
        clock.start();
        FOperacje->TBOsChange(ui.TBOs);   // domino: six shapes freed and six made
        change.push_back(clock.nsecsElapsed() / 1e3);
        clock.start();
        FOperacje->clientArea()->repaint();
        repaint.push_back(clock.nsecsElapsed() / 1e3);
    }
    std::printf("%.1f %.1f\n", median(change), median(repaint));
    return 0;
}

struct Start { double ms; double kib; };

Start runChild(const QString& mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.waitForFinished(60000);
    const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).split(' ');
    return {fields.value(0).toDouble(), fields.value(1).toDouble()};
}

int drive(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::vector<double> appMs, bareMs, appKib, bareKib;
    for (int i = 0; i < kStarts; ++i) {   // alternate, so drift hits both alike
        const Start bare = runChild("bare");
        const Start app = runChild("app");
        bareMs.push_back(bare.ms);
        bareKib.push_back(bare.kib);
        appMs.push_back(app.ms);
        appKib.push_back(app.kib);
    }
    QProcess ops;
    ops.start(QCoreApplication::applicationFilePath(), {"ops"});
    ops.waitForFinished(120000);
    const QStringList opFields = QString::fromLatin1(ops.readAllStandardOutput()).simplified().split(' ');

    const double startRatio = median(appMs) / median(bareMs);
    const double memoryRatio = median(appKib) / median(bareKib);
    std::printf("| measure | TamburekPlus | bare Qt window | ratio or figure | goal |\n");
    std::printf("|---|---|---|---|---|\n");
    std::printf("| start to first paint (median of %d) | %.1f ms | %.1f ms | %.2f | ≤ 1.2 |\n",
                kStarts, median(appMs), median(bareMs), startRatio);
    std::printf("| peak memory (median) | %.0f KiB | %.0f KiB | %.2f | ≤ 1.15 |\n",
                median(appKib), median(bareKib), memoryRatio);
    std::printf("| slider change, domino, six shapes rebuilt (median of %d) | %s µs | | %.3f ms | ≤ 0.2 ms |\n",
                kOperations, qPrintable(opFields.value(0)), opFields.value(0).toDouble() / 1000);
    std::printf("| one repaint of the client area (median of %d) | %s µs | | %.3f ms | ≤ 0.2 ms |\n",
                kOperations, qPrintable(opFields.value(1)), opFields.value(1).toDouble() / 1000);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "app" || mode == "bare")
        return startOnce(argc, argv, mode == "bare");
    if (mode == "ops")
        return operations(argc, argv);
    return drive(argc, argv);
}
