// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program compares with a bare Qt main window of the same size (bare.cpp),
// both started as real programs on a real X server with a window manager, beside
// a private sound server and without one, measured from outside through the X
// server; and the costs of single operations, measured in one process.
//
//   tamburek_bench          runs every measurement and prints a table
//   tamburek_bench ops      prints "<median µs slider change> <median µs repaint>"
//   tamburek_bench sound    beside a sound server whose default sink's monitor is
//                           "bell.monitor" (tests/with-pulse.sh): prints
//                           "<median µs that beep() holds the caller> <median ms click to first samples> <count>"

#include "platform.h"
#include "xwatch.h"
#include "sound.h"
#include "program.h"
#include "u_operacje.h"
#include "ui_u_operacje.h"
#include "u_parametry.h"
#include "ui_u_parametry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QXmlStreamReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <pulse/simple.h>
#include <thread>
#include <vector>

namespace {

// Fewer with TAMBUREK_BENCH_STARTS, for a quick look; TAMBUREK_BENCH_PROGRAM
// names another build of the program.
const int kStarts = qEnvironmentVariableIntValue("TAMBUREK_BENCH_STARTS") > 0
                        ? qEnvironmentVariableIntValue("TAMBUREK_BENCH_STARTS") : 21;
const int kWaylandStarts = (kStarts + 1) / 2;
// A start's time spreads by a quarter from start to start on a shared machine;
// it is timed over more starts of its own, each ended once the window shows.
const int kTimedStarts = 5 * kStarts;
// Each start's figures on standard error, for a closer look at their course.
const bool kTrace = qEnvironmentVariableIsSet("TAMBUREK_BENCH_TRACE");
constexpr int kOperations = 2000;

// Silent stand-in: a benchmark must not ring the bell thousands of times.
class QuietPlatform final : public Platform
{
public:
    void beep() override {}
    std::uint32_t tickCount() override { return 1; }
};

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
            // What the server still holds for us, and what the source has taken but not yet handed on: a
            // server that hands data over in larger periods (PipeWire's quantum) would otherwise make the
            // listener's own wait count as the bell's.
            const pa_usec_t latency = pa_simple_get_latency(m_stream, nullptr);
            const std::chrono::microseconds behind(latency == static_cast<pa_usec_t>(-1) ? 0 : latency);
            for (int i = 0; i < kChunk; ++i) {
                if (std::abs(chunk[static_cast<std::size_t>(i)]) < 655)   // 2 % of full scale
                    continue;
                // The sample was taken this long before its chunk arrived.
                const auto sampled = arrived - behind - std::chrono::microseconds((kChunk - i) * 1000000LL / kRate);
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
    // Listening first: on PulseAudio's idle null sink the recorder's small
    // buffer takes effect only once the sink has played out what it prepared
    // before (up to 2 s), and bells until then would arrive late or unheard.
    BellListener listener;
    if (!listener.ready()) {
        std::fprintf(stderr, "no sound server with a bell.monitor source\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    SystemPlatform platform;
    Program program(platform);
    FOperacje->show();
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

// ---- real programs on real displays

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kClientHeight = 555;   // the main window's client area, under its menu bar
constexpr int kClicksPerStart = 5;
constexpr auto kQuiet = 300ms;       // a picture is complete once its window stays still this long

// A program the benchmark started; ended when it goes out of scope.
class Started
{
public:
    Started(const QString& program, const QProcessEnvironment& environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(program, {});
        m_process.waitForStarted();
    }
    ~Started()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    pid_t pid() const { return static_cast<pid_t>(m_process.processId()); }

    // The peak of its resident memory so far, in KiB.
    double peakKib() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble();
        return 0;
    }

    // The processor time that all its threads have used so far, in ms.
    double cpuMs() const
    {
        double ns = 0;
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid());
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile schedule(tasks + '/' + task + QStringLiteral("/schedstat"));
            if (schedule.open(QIODevice::ReadOnly))
                ns += schedule.readAll().split(' ').value(0).toDouble();
        }
        return ns / 1e6;
    }

private:
    QProcess m_process;
};

bool mapsSoundLibrary(pid_t pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libpulse.so");
}

// The resident part of the sound server's client and the sound-file reader,
// with the codecs it loads, in KiB: what the program's sound thread loads after
// its first picture (the bare window loads none of them).
double soundLibrariesKib(pid_t pid)
{
    static const QRegularExpression library(
        QStringLiteral("/(libpulse|libpulsecommon|libsndfile|libasyncns|libvorbis|libvorbisenc|libogg|libFLAC|libopus|"
                       "libmp3lame|libmpg123)[-.][^/]*$"));
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return 0;
    double kib = 0;
    bool counted = false;   // the lines below a mapping's heading are its own
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2)
            continue;
        if (!words.first().endsWith(':'))
            counted = words.size() >= 6 && library.match(QString::fromLocal8Bit(words.last())).hasMatch();
        else if (counted && words.first() == "Rss:")
            kib += words.at(1).toDouble();
    }
    return kib;
}

// The centre of a control in the main window's design.
QPoint designedCentre(const QString& name)
{
    QFile file(QStringLiteral(TAMBUREK_MAIN_WINDOW_UI));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the main window's design: %s", qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    bool inside = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"widget")
            inside = xml.attributes().value(QStringLiteral("name")) == name;
        if (inside && xml.name() == u"rect") {
            int value[4]{};
            for (int& v : value) {
                xml.readNextStartElement();
                v = xml.readElementText().toInt();
            }
            return QRect(value[0], value[1], value[2], value[3]).center();
        }
    }
    return {};
}

struct Figures
{
    std::vector<double> shownMs, cpuShownMs, kibShown, kibLater, clickMs;
    void add(const Figures& other)
    {
        for (auto [to, from] : {std::pair{&shownMs, &other.shownMs}, {&cpuShownMs, &other.cpuShownMs}, {&kibShown, &other.kibShown},
                                {&kibLater, &other.kibLater}, {&clickMs, &other.clickMs}})
            to->insert(to->end(), from->begin(), from->end());
    }
};

// Waits until the window first draws; a program that never draws ends the benchmark.
XWatch::Drawn untilShown(XWatch& display, pid_t pid, const QString& program)
{
    const auto drawn = display.firstDrawing(pid, 20s);
    if (!drawn) {
        std::fprintf(stderr, "%s never drew on the display (%s, %s)\n", qPrintable(program),
                     ::kill(pid, 0) == 0 ? "still running" : "ended", display.describe(pid).c_str());
        std::fprintf(stderr, "windows asked to draw again after 2 s: %d\n", display.nudges());
        std::exit(1);
    }
    return *drawn;
}

// One start, ended once its window shows: how long that took and the processor
// time of all its threads by then.
Figures timedStartOnX(XWatch& display, const QString& program, const QProcessEnvironment& environment)
{
    Figures figures;
    const Clock::time_point started = Clock::now();
    const Started child(program, environment);
    const XWatch::Drawn drawn = untilShown(display, child.pid(), program);
    figures.shownMs.push_back(std::chrono::duration<double, std::milli>(drawn.at - started).count());
    figures.cpuShownMs.push_back(child.cpuMs());
    display.forget();
    return figures;
}

// One start: its peak memory when the window first draws and a second later,
// then clicks on two digits in turn.
Figures startOnX(XWatch& display, const QString& program, const QProcessEnvironment& environment)
{
    Figures figures;
    Started child(program, environment);
    const XWatch::Drawn drawn = untilShown(display, child.pid(), program);
    // By the time the window server reports the drawing, the program's sound
    // thread may have begun loading its libraries, which it does after the
    // first picture: they count a second later, with the bell.
    figures.kibShown.push_back(child.peakKib() - soundLibrariesKib(child.pid()));
    std::this_thread::sleep_for(1s);
    figures.kibLater.push_back(child.peakKib());

    static const QPoint digits[2] = {designedCentre(QStringLiteral("L2")), designedCentre(QStringLiteral("L3"))};
    const int clientTop = display.height(drawn.window) - kClientHeight;
    for (int i = 0; i <= kClicksPerStart; ++i) {
        const QPoint digit = digits[i % 2];
        const auto ms = display.click(drawn.window, digit.x(), clientTop + digit.y(), kQuiet);
        if (i > 0 && ms)   // the first only makes sure that each counted click changes the picture
            figures.clickMs.push_back(*ms);
    }
    display.forget();
    return figures;
}

struct WaylandPeaks
{
    std::vector<double> kibShown, kibLater;
};

// Peak memory of a program on a headless weston of the benchmark's own: when
// its window shows, which on Wayland is read as the last peak before the sound
// library is loaded (the program loads it after its first picture; the bare
// window never does, and stands still by then), and 3 s after the start, the
// start-up bell played.
void readWaylandPeaks(const Started& child, WaylandPeaks& peaks)
{
    const auto end = Clock::now() + 3s;
    double shown = 0;
    while (Clock::now() < end) {
        const double peak = child.peakKib();
        if (mapsSoundLibrary(child.pid()))
            break;
        shown = peak;
        std::this_thread::sleep_for(2ms);
    }
    std::this_thread::sleep_until(end);
    peaks.kibShown.push_back(shown);
    peaks.kibLater.push_back(child.peakKib());
}

std::pair<WaylandPeaks, WaylandPeaks> peaksOnWayland(int starts, const QString& program, const QString& bare)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = QStringLiteral("tamburek-bench-%1").arg(QCoreApplication::applicationPid());
    QProcess weston;
    weston.setStandardOutputFile(QProcess::nullDevice());
    weston.setStandardErrorFile(QProcess::nullDevice());
    weston.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                                            "--socket=" + socket, QStringLiteral("--width=1280"),
                                            QStringLiteral("--height=1024"), QStringLiteral("--idle-time=0")});
    for (int i = 0; i < 200 && !QFile::exists(runtime + '/' + socket); ++i)
        std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(1s);   // its shell ready for clients
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    WaylandPeaks app, yardstick;
    for (int i = 0; i < starts; ++i) {
        for (auto [path, peaks] : {std::pair{&bare, &yardstick}, {&program, &app}}) {
            const Started child(*path, environment);
            readWaylandPeaks(child, *peaks);
        }
    }
    weston.terminate();
    weston.waitForFinished();
    return {app, yardstick};
}

QStringList runMode(const char* mode, const char* platform)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    child.waitForFinished(180000);
    return QString::fromLatin1(child.readAllStandardOutput()).simplified().split(' ');
}

void printRatio(const char* what, double app, double bare, const char* unit, const char* goal)
{
    std::printf("| %s | %.1f %s | %.1f %s | %.2f | %s |\n", what, app, unit, bare, unit, app / bare, goal);
}

int drive(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    XWatch display;
    if (!display.ready()) {
        std::fprintf(stderr, "needs an X display with the DAMAGE and XTEST extensions (tests/with-display.sh)\n");
        return 1;
    }
    // Another build of the program to set against the same yardstick.
    const QString program = qEnvironmentVariable("TAMBUREK_BENCH_PROGRAM", QStringLiteral(TAMBUREK_PROGRAM));
    const QString bare = QStringLiteral(TAMBUREK_BARE);

    const QProcessEnvironment withServer = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment noServer = withServer;
    noServer.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/tamburek-bench"));

    const Clock::time_point benchStarted = Clock::now();
    std::printf("| measure | TamburekPlus | bare Qt window | ratio or figure | goal |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const QString& path : {bare, program})   // the first starts read the files from disk: not counted
        startOnX(display, path, withServer);
    for (const auto& [environment, condition] : {std::pair{&withServer, "sound server running"},
                                                 {&noServer, "no sound server"}}) {
        Figures app, yardstick;
        // In turn, so that drift hits both alike.
        const auto alternate = [&](int starts, auto start) {
            for (int i = 0; i < starts; ++i) {
                for (auto [path, figures] : {std::pair{&bare, &yardstick}, {&program, &app}}) {
                    const Figures one = start(display, *path, *environment);
                    figures->add(one);
                    if (kTrace && !one.shownMs.empty())
                        std::fprintf(stderr, "%.1f s\t%s\t%s\t%d\t%.1f ms\t%.1f ms cpu\n",
                                     std::chrono::duration<double>(Clock::now() - benchStarted).count(), condition,
                                     path == &bare ? "bare" : "program", i, one.shownMs.front(),
                                     one.cpuShownMs.front());
                }
            }
        };
        alternate(kTimedStarts, timedStartOnX);
        alternate(kStarts, startOnX);
        printRatio(("start to a shown main window, " + QByteArray(condition) + " (median of " +
                    QByteArray::number(kTimedStarts) + ")")
                       .constData(),
                   median(app.shownMs), median(yardstick.shownMs), "ms", "≤ 1.10");
        printRatio(("processor time of all threads until then, " + QByteArray(condition)).constData(),
                   median(app.cpuShownMs), median(yardstick.cpuShownMs), "ms", "–");
        printRatio(("peak memory when the window shows, " + QByteArray(condition)).constData(),
                   median(app.kibShown) / 1024, median(yardstick.kibShown) / 1024, "MiB", "≤ 1.10");
        printRatio(("peak memory 1 s later, start-up bell played, " + QByteArray(condition)).constData(),
                   median(app.kibLater) / 1024, median(yardstick.kibLater) / 1024, "MiB", "≤ 1.20");
        printRatio(("digit click to the complete new picture, " + QByteArray(condition) + " (median of " +
                    QByteArray::number(app.clickMs.size()) + ")")
                       .constData(),
                   median(app.clickMs), median(yardstick.clickMs), "ms", "≤ 1.20");
    }
    if (display.nudges() > 0)
        std::fprintf(stderr, "windows asked to draw again after 2 s without a drawing: %d\n", display.nudges());
    if (display.lateWatches() > 0)
        std::fprintf(stderr, "the watch came late for %d windows (already mapped): each was asked to draw again\n",
                     display.lateWatches());
    const auto [appWayland, bareWayland] = peaksOnWayland(kWaylandStarts, program, bare);
    printRatio("peak memory on Wayland (headless weston) when the window shows", median(appWayland.kibShown) / 1024,
               median(bareWayland.kibShown) / 1024, "MiB", "≤ 1.10");
    printRatio("peak memory on Wayland, 3 s after start, start-up bell played", median(appWayland.kibLater) / 1024,
               median(bareWayland.kibLater) / 1024, "MiB", "≤ 1.20");

    // Single operations in memory, without the display's costs; the bell beside the window on the display.
    const QStringList operationFields = runMode("ops", "offscreen");
    const QStringList soundFields = runMode("sound", "xcb");
    std::printf("| slider change, domino, six shapes rebuilt (median of %d) | %s µs | | %.3f ms | ≤ 0.2 ms |\n",
                kOperations, qPrintable(operationFields.value(0)), operationFields.value(0).toDouble() / 1000);
    std::printf("| one repaint of the client area (median of %d) | %s µs | | %.3f ms | ≤ 0.2 ms |\n",
                kOperations, qPrintable(operationFields.value(1)), operationFields.value(1).toDouble() / 1000);
    std::printf("| time beep() holds the user-interface thread (median of %d) | %s µs | | %.4f ms | ≤ 0.02 ms |\n",
                kOperations, qPrintable(soundFields.value(0)), soundFields.value(0).toDouble() / 1000);
    std::printf("| digit click to the bell's first samples (median of %s) | %s ms | | %s ms | ≤ 20 ms |\n",
                qPrintable(soundFields.value(2)), qPrintable(soundFields.value(1)), qPrintable(soundFields.value(1)));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "ops")
        return operations(argc, argv);
    if (mode == "sound")
        return sound(argc, argv);
    return drive(argc, argv);
}
