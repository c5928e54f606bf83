// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded only by the tests' private GNOME Shell: every 100 ms it writes what the
// shell knows of each window (title, process, frame, focus, type, the desktop
// entry it matched) to tamburek-windows.json in the session's runtime folder.
// The shell gives window places to no other client. The session starts in the
// activities overview, as GNOME does at login; the extension leaves it as a
// user would first, so that the pointer reaches the windows.
const { GLib, Shell } = imports.gi;
const Main = imports.ui.main;

let timer = 0;

function report() {
    const tracker = Shell.WindowTracker.get_default();
    const windows = global.get_window_actors().map(actor => {
        const window = actor.get_meta_window();
        const frame = window.get_frame_rect();
        const app = tracker.get_window_app(window);
        const parent = window.get_transient_for();
        return {
            title: window.get_title(), pid: window.get_pid(),
            frame: [frame.x, frame.y, frame.width, frame.height],
            focus: window.has_focus(), type: window.get_window_type(),
            x11: window.get_client_type() === 1,
            app: app ? app.get_id() : null, parent: parent ? parent.get_title() : null,
        };
    });
    const path = GLib.build_filenamev([GLib.get_user_runtime_dir(), 'tamburek-windows.json']);
    GLib.file_set_contents(path, JSON.stringify(windows));   // written whole: a reader never sees half
    return GLib.SOURCE_CONTINUE;
}

function init() {
    return {
        enable() {
            timer = GLib.timeout_add(GLib.PRIORITY_DEFAULT, 100, report);
            if (Main.layoutManager._startingUp)
                Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
            else
                Main.overview.hide();
        },
        disable() { GLib.source_remove(timer); timer = 0; },
    };
}
