// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform.h"
#include "program.h"
#include "u_oprogramie.h"
#include "ui_u_oprogramie.h"
#include "u_operacje.h"
#include "u_parametry.h"
#include "ui_u_operacje.h"
#include "ui_u_parametry.h"

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

// Keeps count of the browser objects alive, so a test can see them released.
struct LiveCounts
{
    int lookups = 0;
    int processes = 0;
};

class CountedLookup final : public BrowserLookup
{
public:
    CountedLookup(LiveCounts& live, std::optional<BrowserCommand> fixed) : m_live(live), m_fixed(std::move(fixed))
    {
        ++m_live.lookups;
    }
    ~CountedLookup() override { --m_live.lookups; }
    BrowserCommand defaultBrowser() override { return m_fixed ? *m_fixed : SystemBrowserLookup().defaultBrowser(); }

private:
    LiveCounts& m_live;
    std::optional<BrowserCommand> m_fixed;
};

class CountedProcess final : public ProcessStarter
{
public:
    CountedProcess(LiveCounts& live, QList<QStringList>* recorded) : m_live(live), m_recorded(recorded)
    {
        ++m_live.processes;
    }
    ~CountedProcess() override { --m_live.processes; }
    void start(const QString& program, const QStringList& arguments) override
    {
        if (m_recorded)
            m_recorded->append(QStringList{program} + arguments);
        else
            SystemProcessStarter().start(program, arguments);
    }

private:
    LiveCounts& m_live;
    QList<QStringList>* m_recorded;
};

// Counts beeps, fixes the tick count and lets a test script the random draws
// and the browser that the lookup finds.
class FakePlatform final : public Platform
{
public:
    std::unique_ptr<BrowserLookup> newBrowserLookup() override
    {
        return std::make_unique<CountedLookup>(live, browser);
    }
    std::unique_ptr<ProcessStarter> newProcess() override
    {
        return std::make_unique<CountedProcess>(live, recordStarts ? &started : nullptr);
    }

    void beep() override { ++beeps; }
    std::uint32_t tickCount() override { return tick; }
    int random(int range) override
    {
        ranges.push_back(range);
        if (scripted.empty())
            return Platform::random(range);
        const int value = scripted.front();
        scripted.pop_front();
        return value;
    }

    int beeps = 0;
    std::uint32_t tick = 4242;
    std::deque<int> scripted;
    std::vector<int> ranges;
    std::optional<BrowserCommand> browser;   // the lookup's answer; the real lookup when empty
    LiveCounts live;
    bool recordStarts = false;   // record each start, program then arguments, instead of starting it
    QList<QStringList> started;
};

// Where a window's frame must stand: at the designed place where the frame
// fits; otherwise the nearest place where it does, or the area's corner for a
// frame larger than the area.
inline QPoint expectedPlace(const QPoint& designed, const QSize& frame, const QRect& area)
{
    auto axis = [](int want, int length, int start, int areaLength) {
        return length >= areaLength ? start : std::clamp(want, start, start + areaLength - length);
    };
    return {axis(designed.x(), frame.width(), area.left(), area.width()),
            axis(designed.y(), frame.height(), area.top(), area.height())};
}

// Pixels dark enough to be ink, in an area of a picture.
inline int darkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 80;
    return dark;
}

// A screen reader's press on an item of the main window's menu, found by its
// name as the accessibility bus shows it; false when there is no such item.
inline bool pressMenuItemAsScreenReader(const QString& name)
{
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(FOperacje->menuBar());
    for (int i = 0; bar && i < bar->childCount(); ++i) {
        QAccessibleInterface* item = bar->child(i);
        if (item->text(QAccessible::Name) == name && item->actionInterface()) {
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
    }
    return false;
}

// Runs `choose` and returns once the modal dialog it opened has closed again;
// `whileOpen` runs while that dialog is the open one and must close it. A menu
// item only asks for its dialog: it opens on the next turn of the event loop.
// False when no dialog opened and closed within the time.
inline bool whileModalAfter(const std::function<void()>& choose, const std::function<void(QWidget*)>& whileOpen,
                            int timeoutMs = 10000)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* open = QApplication::activeModalWidget(); open && !ran) {
            ran = true;
            poll.stop();
            whileOpen(open);
        }
    });
    poll.start();
    choose();
    return QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, timeoutMs);
}

inline bool chooseWhileModal(QAction* item, const std::function<void(QWidget*)>& whileOpen, int timeoutMs = 10000)
{
    return whileModalAfter([item] { item->trigger(); }, whileOpen, timeoutMs);
}

// Waits until `window` is the application's active window, the one the keys go
// to. QTest::qWaitForWindowActive takes a dialog for active as soon as the main
// window it belongs to is, before the dialog itself has been activated.
inline bool waitUntilActive(const QWidget* window, int timeoutMs = 5000)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, timeoutMs);
}

// The offscreen platform warns about every raise() and size hint it cannot pass on.
inline void quietOffscreenWarnings()
{
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QLatin1String("This plugin does not support")))
                previous(type, context, message);
        });
}

// The whole program as start-up builds it, on a fake platform.
class Session
{
public:
    explicit Session(bool show = true) : m_program(std::make_unique<Program>(platform))
    {
        // The program makes the about dialog after the first picture; tests use it at once.
        m_program->makeAboutDialog();
        quietOffscreenWarnings();
        if (show) {
            FOperacje->show();
            if (!QTest::qWaitForWindowExposed(FOperacje))
                qWarning("main window was not exposed");
        }
    }

    Ui::TFOperacje& main() const { return *FOperacje->ui; }
    Ui::TFParametry& options() const { return *FParametry->ui; }

    // Every shape of the group, slot 1 first.
    std::vector<TMojShape*> shapes() const
    {
        std::vector<TMojShape*> result;
        for (int slot = 1; slot <= Stos->Count(); ++slot)
            result.push_back(Stos->Shape(slot));
        return result;
    }
    std::vector<QPoint> places() const
    {
        std::vector<QPoint> result;
        for (const TMojShape* shape : shapes())
            result.push_back(shape->pos());
        return result;
    }

    FakePlatform platform;

private:
    std::unique_ptr<Program> m_program;
};
