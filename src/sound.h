// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

// The desktop's own alert sound. On Windows it is the sound scheme's beep,
// which Windows plays itself. On Linux: the event's file from the desktop's
// freedesktop sound theme, played on the desktop's sound server (PulseAudio,
// or PipeWire's service for its clients) as an event sound, at the desktop's
// event-sound volume. The user-interface thread never waits on sound: a beep
// only leaves a request for the layer's own thread, handed over a few
// milliseconds after the repaints in hand are done; that thread loads the
// server's client, reads the sound and connects on the first beep, and makes
// the bell ready there in the way that server starts it at once. Beeps that come while one is still
// waiting are merged into it. Where the sound system fails (no server, no
// client library, no theme file, a server that went away), the fallback rings
// instead, on the user-interface thread, and only beeps from a few seconds later
// try a new connection. Where the user switched event sounds off, nothing rings.
class AlertSound
{
public:
    enum class Loading {
        AtFirstBeep,
        AfterBegin,   // not before begin(), or five seconds: beeps wait until then
    };

    // `fallback` rings the bell some other way; it is called on the
    // application's own (user-interface) thread.
    explicit AlertSound(std::function<void()> fallback, Loading loading = Loading::AtFirstBeep);
    ~AlertSound();   // returns within a second even while the sound server hangs

    AlertSound(const AlertSound&) = delete;
    AlertSound& operator=(const AlertSound&) = delete;

    void beep();

    // With Loading::AfterBegin: the program has shown its first picture, and
    // the sound library may load now.
    void begin();

    // How many connections the layer has opened so far: each opening asks the
    // sound server for a connection and reads the desktop's sound settings.
    int contextsOpened() const;

private:
    struct Shared;
    class AfterRepaint;

    void handOver();

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<AfterRepaint> m_afterRepaint;
};
