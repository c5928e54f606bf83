// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser that the Windows tests register in their Wine prefix for web
// addresses: it writes the command line it was started with, one line (UTF-8)
// appended to the file named by its first argument, and ends.
//   url_recorder LOG_FILE ADDRESS...

#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    // The whole command line after the log file's name, as the shell passed it.
    std::wstring rest;
    for (int i = 2; i < argc; ++i)
        rest += (i > 2 ? L" " : L"") + std::wstring(argv[i]);
    const int size = WideCharToMultiByte(CP_UTF8, 0, rest.c_str(), int(rest.size()), nullptr, 0, nullptr, nullptr);
    std::string line(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, rest.c_str(), int(rest.size()), line.data(), size, nullptr, nullptr);
    line += "\n";
    const HANDLE file = CreateFileW(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const bool whole = WriteFile(file, line.data(), DWORD(line.size()), &written, nullptr) && written == line.size();
    CloseHandle(file);
    return whole ? 0 : 1;
}
