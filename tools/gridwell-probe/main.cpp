// gridwell-probe: prints, as one JSON object, what a running Gridwell shows: the main
// window's place, every control's rectangle (screen pixels), state and text, the
// Parameters lines and the selected algorithm, and which dialogs are open. The
// end-to-end tests read it to find where to click and what the window says.
// Usage: gridwell-probe            prints the JSON object
//        gridwell-probe --pointer X Y   moves the pointer to screen pixel (X, Y)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view piece : pieces) out += piece;
    return out;
}

const char* Bool(bool value) { return value ? "true" : "false"; }

std::string Json(const std::wstring& text) {
    std::string out = "\"";
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

std::wstring WindowText(HWND window) {
    wchar_t buffer[4096] = {};
    SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::string Rect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    char text[64];
    std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right, r.bottom);
    return text;
}

std::string Controls(HWND dialog) {
    std::string out = "{";
    bool first = true;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id <= 0 || id == 0xFFFF) continue;
        wchar_t className[64] = {};
        GetClassNameW(child, className, 64);
        out += Cat({first ? "\"" : ", \"", std::to_string(id), "\": {\"rect\": ", Rect(child),
                    ", \"class\": ", Json(className),
                    ", \"enabled\": ", Bool(IsWindowEnabled(child)),
                    ", \"visible\": ", Bool(IsWindowVisible(child)),
                    ", \"text\": ", Json(WindowText(child)), "}"});
        first = false;
    }
    return out + "}";
}

std::string ListLines(HWND list) {
    std::string out = "[";
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t line[1024] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 1024)
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
        out += Cat({i ? ", " : "", Json(line)});
    }
    return out + "]";
}

std::string Combo(HWND combo) {
    const LRESULT selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    wchar_t label[256] = {};
    if (selection >= 0 && SendMessageW(combo, CB_GETLBTEXTLEN, selection, 0) < 256)
        SendMessageW(combo, CB_GETLBTEXT, selection, reinterpret_cast<LPARAM>(label));
    return Cat({"{\"selection\": ", std::to_string(selection), ", \"label\": ", Json(label), "}"});
}

std::string Dialog(const wchar_t* caption) {
    HWND dialog = FindWindowW(L"#32770", caption);
    if (!dialog) return "null";
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    return Cat({"{\"rect\": ", Rect(dialog), ", \"client\": [", std::to_string(origin.x), ", ",
                std::to_string(origin.y), "], \"enabled\": ", Bool(IsWindowEnabled(dialog)),
                ", \"controls\": ", Controls(dialog), "}"});
}

}  // namespace

int main(int argc, char** argv) {
    // --pointer X Y: only places the pointer, so that Wine knows where it is before a
    // window opens under it.
    if (argc == 4 && std::string(argv[1]) == "--pointer")
        return SetCursorPos(std::atoi(argv[2]), std::atoi(argv[3])) ? 0 : 1;

    HWND main = FindWindowW(L"#32770", L"Gridwell By Tovren");
    std::string out = Cat({"{\"main\": ", Dialog(L"Gridwell By Tovren")});
    if (main) {
        HWND focus = nullptr;
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) focus = info.hwndFocus;
        out += Cat({", \"parameters\": ", ListLines(GetDlgItem(main, 1027)),
                    ", \"algorithm\": ", Combo(GetDlgItem(main, 1023)),
                    ", \"focus\": ", std::to_string(focus ? GetDlgCtrlID(focus) : 0)});
    }
    out += Cat({", \"about\": ", Dialog(L"About"), ", \"colour\": ", Dialog(L"Color Selection"),
                "}\n"});
    std::fwrite(out.data(), 1, out.size(), stdout);
    return main ? 0 : 1;
}
