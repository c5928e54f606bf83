// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader on Windows reads of the program, through UI Automation,
// printed as lines (UTF-8) for the Windows tests, which run it under Wine
// beside the program:
//   uia_reader windows          every visible top-level window: its frame, its
//                               client area, whether it is enabled and in front
//   uia_reader tree TITLE       the window's UI Automation tree, one element a
//                               line: its control type, name, place and value
//   uia_reader focus SECONDS    the element with the keyboard focus, and each
//                               new one for that long, as the focus-changed
//                               event tells it and as asked every 50 ms
//   uia_reader answers TITLE MS whether the window's thread takes a message
//                               within MS milliseconds (exit 0) or hangs (1)
// Built with the MinGW-w64 cross compiler (tests/windows/build-tools).

#include <windows.h>

#include <uiautomation.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <string>
#include <utility>

namespace {

std::string utf8(const wchar_t* text, int length = -1)
{
    if (text == nullptr)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty())
        out.pop_back();   // the terminating zero
    return out;
}

// Lines go out whole, so that a reader of a pipe never sees half of one.
void say(const std::string& line)
{
    static CRITICAL_SECTION* lock = [] {
        static CRITICAL_SECTION section;
        InitializeCriticalSection(&section);
        return &section;
    }();
    EnterCriticalSection(lock);
    const std::string whole = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), whole.data(), DWORD(whole.size()), &written, nullptr);
    LeaveCriticalSection(lock);
}

// A COM pointer that releases what it holds.
template <typename T>
class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() { reset(); }
    T** out() { reset(); return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { if (p_) p_->Release(); p_ = nullptr; }

private:
    T* p_ = nullptr;
};

class Bstr {
public:
    Bstr() = default;
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(s_); }
    BSTR* out() { SysFreeString(s_); s_ = nullptr; return &s_; }
    std::string text() const { return s_ ? utf8(s_, int(SysStringLen(s_))) : std::string(); }

private:
    BSTR s_ = nullptr;
};

constexpr std::array<std::pair<CONTROLTYPEID, const char*>, 39> kControlTypes{{
    {UIA_ButtonControlTypeId, "Button"}, {UIA_CalendarControlTypeId, "Calendar"},
    {UIA_CheckBoxControlTypeId, "CheckBox"}, {UIA_ComboBoxControlTypeId, "ComboBox"},
    {UIA_EditControlTypeId, "Edit"}, {UIA_HyperlinkControlTypeId, "Hyperlink"},
    {UIA_ImageControlTypeId, "Image"}, {UIA_ListItemControlTypeId, "ListItem"},
    {UIA_ListControlTypeId, "List"}, {UIA_MenuControlTypeId, "Menu"},
    {UIA_MenuBarControlTypeId, "MenuBar"}, {UIA_MenuItemControlTypeId, "MenuItem"},
    {UIA_ProgressBarControlTypeId, "ProgressBar"}, {UIA_RadioButtonControlTypeId, "RadioButton"},
    {UIA_ScrollBarControlTypeId, "ScrollBar"}, {UIA_SliderControlTypeId, "Slider"},
    {UIA_SpinnerControlTypeId, "Spinner"}, {UIA_StatusBarControlTypeId, "StatusBar"},
    {UIA_TabControlTypeId, "Tab"}, {UIA_TabItemControlTypeId, "TabItem"},
    {UIA_TextControlTypeId, "Text"}, {UIA_ToolBarControlTypeId, "ToolBar"},
    {UIA_ToolTipControlTypeId, "ToolTip"}, {UIA_TreeControlTypeId, "Tree"},
    {UIA_TreeItemControlTypeId, "TreeItem"}, {UIA_CustomControlTypeId, "Custom"},
    {UIA_GroupControlTypeId, "Group"}, {UIA_ThumbControlTypeId, "Thumb"},
    {UIA_DataGridControlTypeId, "DataGrid"}, {UIA_DataItemControlTypeId, "DataItem"},
    {UIA_DocumentControlTypeId, "Document"}, {UIA_SplitButtonControlTypeId, "SplitButton"},
    {UIA_WindowControlTypeId, "Window"}, {UIA_PaneControlTypeId, "Pane"},
    {UIA_HeaderControlTypeId, "Header"}, {UIA_HeaderItemControlTypeId, "HeaderItem"},
    {UIA_TableControlTypeId, "Table"}, {UIA_TitleBarControlTypeId, "TitleBar"},
    {UIA_SeparatorControlTypeId, "Separator"},
}};

std::string controlTypeName(CONTROLTYPEID id)
{
    for (const auto& [type, name] : kControlTypes)
        if (type == id)
            return name;
    return "Type" + std::to_string(id);
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + ","
           + std::to_string(r.bottom - r.top);
}

// A property as GetCurrentPropertyValueEx gives it: Wine 10 implements that one
// way of asking, its plain GetCurrentPropertyValue and most get_Current...
// getters (IsEnabled, HelpText, AutomationId, ...) being stubs.
class Property {
public:
    Property(IUIAutomationElement* element, PROPERTYID id)
    {
        VariantInit(&v_);
        if (FAILED(element->GetCurrentPropertyValueEx(id, TRUE, &v_)))
            VariantInit(&v_);
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    ~Property() { VariantClear(&v_); }
    bool isText() const { return v_.vt == VT_BSTR && v_.bstrVal && SysStringLen(v_.bstrVal) > 0; }
    std::string text() const { return isText() ? utf8(v_.bstrVal, int(SysStringLen(v_.bstrVal))) : std::string(); }
    bool isTrue() const { return v_.vt == VT_BOOL && v_.boolVal != VARIANT_FALSE; }
    bool isFalse() const { return v_.vt == VT_BOOL && v_.boolVal == VARIANT_FALSE; }
    bool isNumber() const { return v_.vt == VT_R8; }
    double number() const { return v_.dblVal; }

private:
    VARIANT v_;
};

// One element: type, name, place, texts and states, and its values as each way
// of asking gives them. The RangeValue pattern object and the RangeValue.Value
// property are asked apart, because a client may get one and not the other.
std::string describe(IUIAutomationElement* element)
{
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    Bstr name;
    element->get_CurrentName(name.out());
    RECT place{};
    element->get_CurrentBoundingRectangle(&place);
    std::string line = controlTypeName(type) + " " + quoted(name.text()) + " at=" + rectText(place);
    for (const auto& [id, label] : {std::pair{UIA_AutomationIdPropertyId, " id="},
                                    std::pair{UIA_FullDescriptionPropertyId, " description="},
                                    std::pair{UIA_HelpTextPropertyId, " help="}}) {
        const Property text(element, id);
        if (text.isText())
            line += label + quoted(text.text());
    }

    Com<IUIAutomationRangeValuePattern> range;
    if (SUCCEEDED(element->GetCurrentPatternAs(UIA_RangeValuePatternId, IID_PPV_ARGS(range.out()))) && range) {
        double value = 0, low = 0, high = 0;
        const bool read = SUCCEEDED(range->get_CurrentValue(&value));
        range->get_CurrentMinimum(&low);
        range->get_CurrentMaximum(&high);
        line += read ? " range=" + number(value) + "(" + number(low) + ".." + number(high) + ")" : " range=?";
    }
    if (const Property value(element, UIA_RangeValueValuePropertyId); value.isNumber())
        line += " range-property=" + number(value.number());
    Com<IUIAutomationValuePattern> value;
    if (SUCCEEDED(element->GetCurrentPatternAs(UIA_ValuePatternId, IID_PPV_ARGS(value.out()))) && value) {
        Bstr text;
        if (SUCCEEDED(value->get_CurrentValue(text.out())))
            line += " value=" + quoted(text.text());
    }
    if (const Property text(element, UIA_ValueValuePropertyId); text.isText())
        line += " value-property=" + quoted(text.text());

    if (Property(element, UIA_IsOffscreenPropertyId).isTrue())
        line += " offscreen";
    if (Property(element, UIA_IsEnabledPropertyId).isFalse())
        line += " disabled";
    if (Property(element, UIA_HasKeyboardFocusPropertyId).isTrue())
        line += " focused";
    return line;
}

int listWindows()
{
    const HWND front = GetForegroundWindow();
    EnumWindows(
        [](HWND window, LPARAM frontWindow) -> BOOL {
            if (!IsWindowVisible(window))
                return TRUE;
            wchar_t title[256] = {};
            InternalGetWindowText(window, title, 256);
            RECT frame{}, client{};
            GetWindowRect(window, &frame);
            GetClientRect(window, &client);
            POINT origin{0, 0};
            ClientToScreen(window, &origin);
            OffsetRect(&client, origin.x, origin.y);
            DWORD pid = 0;
            GetWindowThreadProcessId(window, &pid);
            char handle[32];
            std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(window));
            const HWND owner = GetWindow(window, GW_OWNER);
            wchar_t ownerTitle[256] = {};
            if (owner)
                InternalGetWindowText(owner, ownerTitle, 256);
            say(std::string("window ") + handle + " pid=" + std::to_string(pid)
                + " enabled=" + (IsWindowEnabled(window) ? "1" : "0")
                + " front=" + (window == reinterpret_cast<HWND>(frontWindow) ? "1" : "0")
                + " frame=" + rectText(frame) + " client=" + rectText(client) + " owner=" + quoted(utf8(ownerTitle))
                + " title=" + quoted(utf8(title)));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(front));
    // The foreground thread's active window and keyboard focus, as Windows keeps them.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(0, &info)) {
        wchar_t active[256] = {}, focus[256] = {};
        if (info.hwndActive)
            InternalGetWindowText(info.hwndActive, active, 256);
        const HWND focusTop = info.hwndFocus ? GetAncestor(info.hwndFocus, GA_ROOT) : nullptr;
        if (focusTop)
            InternalGetWindowText(focusTop, focus, 256);
        say("keyboard active=" + quoted(utf8(active)) + " focus-in=" + quoted(utf8(focus)));
    }
    return 0;
}

int printTree(IUIAutomation* automation, const wchar_t* title)
{
    const HWND window = FindWindowW(nullptr, title);
    if (!window) {
        say("error: no window titled " + quoted(utf8(title)));
        return 1;
    }
    Com<IUIAutomationElement> root;
    if (FAILED(automation->ElementFromHandle(window, root.out())) || !root) {
        say("error: no UI Automation element for the window");
        return 1;
    }
    say("root " + describe(root.get()));
    Com<IUIAutomationCondition> all;
    automation->CreateTrueCondition(all.out());
    Com<IUIAutomationElementArray> found;
    if (FAILED(root->FindAll(TreeScope_Descendants, all.get(), found.out())) || !found) {
        say("error: FindAll failed");
        return 1;
    }
    int count = 0;
    found->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        Com<IUIAutomationElement> element;
        if (SUCCEEDED(found->GetElement(i, element.out())) && element)
            say("element " + describe(element.get()));
    }
    say("end " + std::to_string(count));
    return 0;
}

// Prints each element that the focus-changed event names.
class FocusHandler final : public IUIAutomationFocusChangedEventHandler {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }   // lives on main's stack
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IUIAutomationFocusChangedEventHandler)) {
            *object = static_cast<IUIAutomationFocusChangedEventHandler*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override
    {
        if (sender)
            say("event-focus " + describe(sender));
        return S_OK;
    }

private:
    std::atomic<ULONG> references_{1};
};

int followFocus(IUIAutomation* automation, int seconds)
{
    FocusHandler handler;
    const HRESULT added = automation->AddFocusChangedEventHandler(nullptr, &handler);
    say(std::string("handler ") + (SUCCEEDED(added) ? "added" : "refused"));
    std::string last;
    const ULONGLONG end = GetTickCount64() + ULONGLONG(seconds) * 1000;
    while (GetTickCount64() < end) {
        Com<IUIAutomationElement> focused;
        if (SUCCEEDED(automation->GetFocusedElement(focused.out())) && focused) {
            const std::string now = describe(focused.get());
            if (now != last)
                say("polled-focus " + now);
            last = now;
        }
        Sleep(50);
    }
    if (SUCCEEDED(added))
        automation->RemoveFocusChangedEventHandler(&handler);
    return 0;
}

// What Windows itself asks before it calls a window "not responding".
int answers(const wchar_t* title, int milliseconds)
{
    const HWND window = FindWindowW(nullptr, title);
    if (!window) {
        say("error: no window titled " + quoted(utf8(title)));
        return 2;
    }
    DWORD_PTR result = 0;
    const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                              UINT(milliseconds), &result) != 0;
    say(answered ? "answered" : "no answer");
    return answered ? 0 : 1;
}

int usage()
{
    say("usage: uia_reader windows | tree TITLE | focus SECONDS | answers TITLE MS");
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return usage();
    const std::wstring command = argv[1];
    if (command == L"windows")
        return listWindows();
    if (command == L"answers")
        return argc == 4 ? answers(argv[2], _wtoi(argv[3])) : usage();
    if ((command != L"tree" && command != L"focus") || argc != 3)
        return usage();
    // Multithreaded: the focus events come on UI Automation's own threads.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    int result = 1;
    {
        Com<IUIAutomation> automation;
        if (FAILED(CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(automation.out())))) {
            say("error: no UI Automation");
        } else if (command == L"tree") {
            result = printTree(automation.get(), argv[2]);
        } else {
            result = followFocus(automation.get(), _wtoi(argv[2]));
        }
    }
    CoUninitialize();
    return result;
}
