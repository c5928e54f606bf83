// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for the program that the about dialog starts on Windows: writes
// the command line it got, then each argument as Windows' own splitter reads
// it, to the file beside it named after it with ".args", separated by NULs.

#include <windows.h>
#include <shellapi.h>
#include <string>

int main()
{
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    const std::wstring target = std::wstring(self) + L".args";
    const std::wstring partial = target + L".tmp";

    const wchar_t* const line = GetCommandLineW();
    std::wstring record(line);
    record.push_back(L'\0');
    int count = 0;
    wchar_t** const words = CommandLineToArgvW(line, &count);
    for (int i = 1; words && i < count; ++i) {
        record += words[i];
        record.push_back(L'\0');
    }
    LocalFree(words);

    const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, record.data(), DWORD(record.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
    // Whole or not at all: the test reads it as soon as it is there.
    return wrote && MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
