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
//   tamburek_bench sound      beside a sound server whose default sink's monitor is
//                             "bell.monitor" (tests/with-pulse.sh): prints
//                             "<median µs that beep() holds the caller> <median ms click to first samples>"

#include "platform.h"
#include "sound.h"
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
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <pulse/simple.h>
#include <thread>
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
    SystemPlatform platform;   // the real sound layer: it makes no sound context at start-up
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

// Records the server's bell monitor and tells when the first loud sample after
// a moment arrived, on the steady clock.
class BellListener
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kRate = 44100;
    static constexpr int kChunk = 441;   // 10 ms

    BellListener()
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.fragsize = kChunk * 2;
        m_stream = pa_simple_new(nullptr, "tamburek_bench", PA_STREAM_RECORD, "bell.monitor", "bell", &format, nullptr,
                                 &buffer, nullptr);
        if (m_stream)
            m_thread = std::thread([this] { listen(); });
    }
    ~BellListener()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_stream)
            pa_simple_free(m_stream);
    }
    bool ready() const { return m_stream != nullptr; }

    void expectAfter(Clock::time_point moment)
    {
        const std::lock_guard lock(m_mutex);
        m_after = moment;
        m_heard.reset();
    }
    std::optional<Clock::time_point> heard()
    {
        const std::lock_guard lock(m_mutex);
        return m_heard;
    }

private:
    void listen()
    {
        std::vector<qint16> chunk(kChunk);
        while (!m_stop) {
            if (pa_simple_read(m_stream, chunk.data(), chunk.size() * 2, nullptr) < 0)
                return;
            const Clock::time_point arrived = Clock::now();
            for (int i = 0; i < kChunk; ++i) {
                if (std::abs(chunk[static_cast<std::size_t>(i)]) < 655)   // 2 % of full scale
                    continue;
                // The sample was taken this long before its chunk arrived.
                const auto sampled = arrived - std::chrono::microseconds((kChunk - i) * 1000000LL / kRate);
                const std::lock_guard lock(m_mutex);
                if (!m_heard && sampled >= m_after)
                    m_heard = sampled;
                break;
            }
        }
    }

    pa_simple* m_stream = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    Clock::time_point m_after = Clock::time_point::max();
    std::optional<Clock::time_point> m_heard;
};

int sound(int argc, char** argv)
{
    QApplication application(argc, argv);
    SystemPlatform platform;
    Program program(platform);
    FOperacje->show();
    BellListener listener;
    if (!listener.ready()) {
        std::fprintf(stderr, "no sound server with a bell.monitor source\n");
        return 1;
    }
    const auto wait = [](int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    wait(1500);   // the first picture's bell is over

    std::vector<double> latency;
    for (int i = 0; i < 15; ++i) {
        listener.expectAfter(BellListener::Clock::now());
        const auto clicked = BellListener::Clock::now();
        FOperacje->L0MouseDown(i % 2 ? FOperacje->ui->L2 : FOperacje->ui->L3);
        wait(1200);
        if (const auto heard = listener.heard())
            latency.push_back(std::chrono::duration<double, std::milli>(*heard - clicked).count());
    }

    AlertSound sound([] {});
    std::vector<double> hold;
    QElapsedTimer clock;
    for (int i = 0; i < kOperations; ++i) {
        clock.start();
        sound.beep();
        hold.push_back(clock.nsecsElapsed() / 1e3);
    }
    std::printf("%.2f %.1f %zu\n", median(hold), latency.empty() ? -1.0 : median(latency), latency.size());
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
    QProcess bell;
    bell.start(QCoreApplication::applicationFilePath(), {"sound"});
    bell.waitForFinished(120000);
    const QStringList soundFields = QString::fromLatin1(bell.readAllStandardOutput()).simplified().split(' ');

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
    std::printf("| time beep() holds the user-interface thread (median of %d) | %s µs | | %.4f ms | ≤ 0.02 ms |\n",
                kOperations, qPrintable(soundFields.value(0)), soundFields.value(0).toDouble() / 1000);
    std::printf("| digit click to the bell's first samples (median of %s) | %s ms | | %s ms | ≤ 50 ms |\n",
                qPrintable(soundFields.value(2)), qPrintable(soundFields.value(1)), qPrintable(soundFields.value(1)));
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
    if (mode == "sound")
        return sound(argc, argv);
    return drive(argc, argv);
}
