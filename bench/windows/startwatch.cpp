// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows benchmark's watch: starts a program RUNS times and measures, on
// Windows' own clock, how long until its first window with the given title is
// shown, and then, two seconds later, its memory (working set and private
// bytes, as Task Manager shows them); each run ends the program as a user
// does (WM_CLOSE). One line per run, tab-separated: milliseconds, working set
// KiB, private KiB.
//   startwatch PROGRAM.exe TITLE RUNS

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD pid;
    const wchar_t* title;
    HWND found;
};

HWND shownWindow(DWORD pid, const wchar_t* title)
{
    Search search{pid, title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[256] = {};
            InternalGetWindowText(window, text, 256);
            if (owner == s->pid && IsWindowVisible(window) && std::wstring(text) == s->title) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

double now(const LARGE_INTEGER& frequency)
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

bool oneRun(const wchar_t* program, const wchar_t* title, const LARGE_INTEGER& frequency)
{
    std::wstring line = L"\"" + std::wstring(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double began = now(frequency);
    if (!CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("error: cannot start the program (%lu)\n", GetLastError());
        return false;
    }
    HWND window = nullptr;
    double shown = 0;
    while (now(frequency) - began < 60000) {
        if ((window = shownWindow(process.dwProcessId, title))) {
            shown = now(frequency) - began;
            break;
        }
        if (WaitForSingleObject(process.hProcess, 2) == WAIT_OBJECT_0)
            break;
    }
    bool measured = false;
    if (window) {
        Sleep(2000);
        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof memory;
        if (GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                 sizeof memory)) {
            // PagefileUsage: the private bytes (Wine leaves PrivateUsage at 0; on Windows the two are one).
            std::printf("%.1f\t%zu\t%zu\n", shown, memory.WorkingSetSize / 1024, memory.PagefileUsage / 1024);
            measured = true;
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else {
        std::printf("error: no window titled as asked within a minute\n");
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::fflush(stdout);
    return measured;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::printf("usage: startwatch PROGRAM.exe TITLE RUNS\n");
        return 2;
    }
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const int runs = _wtoi(argv[3]);
    for (int i = 0; i < runs; ++i)
        if (!oneRun(argv[1], argv[2], frequency))
            return 1;
    return 0;
}
