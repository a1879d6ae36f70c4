/*
 * Puts a proxy between screen readers and the system's accessible object of a window. A
 * WM_GETOBJECT for the client object reaches AnswerWithProxy either from NamingProc, the subclass
 * NameControl installs on a control, or from AnswerGetObject, which a window calls for its drawn
 * part. The proxy owns the system's object, answers for the name or the part itself and forwards
 * the remaining questions. The part is known by a child id one above the number of the window's
 * own children, and NotifyPartValueChanged works out the same id for its event.
 */
#include "win32/Accessible.h"

#include <commctrl.h>

#include <atomic>
#include <utility>

namespace gridwell {
namespace {

constexpr UINT_PTR kNamingSubclass = 1;

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

VARIANT ChildVariant(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Hands out a new BSTR, which is the caller's to free. An empty string still gives a non-null BSTR
// and S_OK; null means the allocation failed.
HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's accessible object of a window, passed through, with two changes: a name of
// its own for the object itself, and a window-less part added as its last child. Every
// other question goes to the system's object.
class AccessibleProxy final : public IAccessible, public IOleWindow {
public:
    // Takes over the caller's reference to inner without an AddRef; the destructor releases it.
    // The part is copied because a client may hold the proxy after the call that made it has
    // returned, so its name pointer and whatever its functions capture must last as long.
    AccessibleProxy(HWND window, IAccessible* inner, std::wstring name, const WindowlessPart* part)
        : window(window), inner(inner), name(std::move(name)) {
        if (part) this->part = *part;
        LONG count = 0;
        inner->get_accChildCount(&count);
        // Child ids count from 1, as 0 is the object itself: with 3 children the part gets 4.
        // Without a part, 0 stands for none.
        partId = part ? count + 1 : 0;
    }
    AccessibleProxy(const AccessibleProxy&) = delete;
    AccessibleProxy& operator=(const AccessibleProxy&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // Both bases derive from IUnknown, so a cast has to choose one. IUnknown is given as
        // IAccessible each time, since COM tells objects apart by that pointer.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
        } else if (iid == IID_IOleWindow) {
            *out = static_cast<IOleWindow*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references;
        if (left == 0) delete this;
        return left;
    }

    // IOleWindow: the window, for WindowFromAccessibleObject.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
        if (!out) return E_POINTER;
        *out = window;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return inner->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return inner->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return inner->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return inner->Invoke(id, iid, locale, flags, params, result, exception, argument);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return inner->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        // The part's id is also the new total: 3 children and the part make 4.
        if (!partId) return inner->get_accChildCount(count);
        *count = partId;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!IsPart(child)) return inner->get_accChild(child, out);
        if (!out) return E_POINTER;
        *out = nullptr;  // an element of this object, not an object of its own
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        if (IsPart(child)) return Text(part.name, out);
        // AnswerGetObject passes an empty name, so a window with a part keeps the system's name
        // for itself.
        if (IsSelf(child) && !name.empty()) return Text(name, out);
        return inner->get_accName(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        if (IsPart(child)) return part.value ? Text(part.value(), out) : Absent(out);
        return inner->get_accValue(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        if (IsPart(child)) return Absent(out);
        return inner->get_accDescription(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        if (!IsPart(child)) return inner->get_accRole(child, out);
        if (!out) return E_POINTER;
        *out = ChildVariant(part.role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        if (!IsPart(child)) return inner->get_accState(child, out);
        if (!out) return E_POINTER;
        *out = ChildVariant(STATE_SYSTEM_READONLY);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        if (IsPart(child)) return Absent(out);
        return inner->get_accHelp(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (IsPart(child)) return S_FALSE;
        return inner->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        if (IsPart(child)) return Absent(out);
        return inner->get_accKeyboardShortcut(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        return inner->get_accFocus(out);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return inner->get_accSelection(out);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        if (IsPart(child)) return Absent(out);
        return inner->get_accDefaultAction(child, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        if (IsPart(child)) return S_FALSE;
        return inner->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (!IsPart(child)) return inner->accLocation(left, top, width, height, child);
        if (!left || !top || !width || !height) return E_POINTER;
        // Asked afresh on each call, so the place may change while a client holds the proxy.
        // screenRect is called untested and must be set on every part. A rectangle from 10 to 110
        // gives a width of 100.
        const RECT r = part.screenRect();
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (IsPart(start)) return S_FALSE;  // the part has no neighbours of its own kind
        return inner->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
        // The part is tried first, since the system's object knows nothing of it. PtInRect leaves
        // out the right and bottom edges, so a part from 10 to 110 is hit at 109 but not at 110.
        if (partId) {
            const RECT r = part.screenRect();
            if (PtInRect(&r, POINT{x, y})) {
                if (!out) return E_POINTER;
                *out = ChildVariant(partId);
                return S_OK;
            }
        }
        return inner->accHitTest(x, y, out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (IsPart(child)) return DISP_E_MEMBERNOTFOUND;
        return inner->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        if (IsPart(child)) return E_NOTIMPL;
        return inner->put_accValue(child, value);
    }

private:
    ~AccessibleProxy() { inner->Release(); }
    bool IsPart(const VARIANT& child) const {
        // CHILDID_SELF is 0, as is partId without a part; without the first test a question about
        // the object itself would then be taken for the part's.
        return partId && child.vt == VT_I4 && child.lVal == partId;
    }
    static HRESULT Absent(BSTR* out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        return S_FALSE;
    }

    std::atomic<ULONG> references{1};
    HWND window;
    IAccessible* inner;
    std::wstring name;
    WindowlessPart part{};
    LONG partId = 0;
};

// The proxy's answer to a WM_GETOBJECT for the client object, or 0 when the system cannot
// make its own object for the window.
LRESULT AnswerWithProxy(HWND window, WPARAM wParam, std::wstring name, const WindowlessPart* part) {
    IAccessible* inner = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&inner))) ||
        !inner)
        return 0;
    auto* proxy = new AccessibleProxy(window, inner, std::move(name), part);
    const LRESULT answer =
        LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(proxy));
    // The count starts at 1 for this function, which gives its reference up here.
    // LresultFromObject holds its own where it succeeds; after a failure this destroys the proxy
    // and releases inner with it.
    proxy->Release();
    // A failure comes back as a negative error code; turning it into 0 lets the system's answer be
    // used instead.
    return answer > 0 ? answer : 0;
}

bool AsksForClient(LPARAM lParam) {
    // Only the low 32 bits count: OBJID_CLIENT is negative, and a 64-bit lParam may hold it with
    // or without sign extension.
    return static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT);
}

LRESULT CALLBACK NamingProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR name) {
    if (message == WM_GETOBJECT && AsksForClient(lParam)) {
        // An answer of 0 falls through to DefSubclassProc, where the control replies under the
        // name the system finds.
        if (const LRESULT answer =
                AnswerWithProxy(control, wParam, reinterpret_cast<const wchar_t*>(name), nullptr))
            return answer;
    }
    // A subclass has to be removed before its window is gone; the message still goes on down the
    // chain below.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(control, NamingProc, kNamingSubclass);
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

void NameControl(HWND control, const wchar_t* name) {
    // The pointer itself is stored as the subclass's reference data, not a copy of the text.
    // Naming a control again replaces it, since procedure and id are the same.
    SetWindowSubclass(control, NamingProc, kNamingSubclass, reinterpret_cast<DWORD_PTR>(name));
}

LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, const WindowlessPart& part) {
    if (!AsksForClient(lParam)) return 0;
    return AnswerWithProxy(window, wParam, {}, &part);
}

void NotifyPartValueChanged(HWND window) {
    // A fresh system object is asked, not the proxy, whose count already includes the part. With 3
    // children the event names child 4, the id the proxy gave it; the two agree as long as the
    // number of children is unchanged.
    IAccessible* own = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&own))) ||
        !own)
        return;
    LONG count = 0;
    own->get_accChildCount(&count);
    own->Release();
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, count + 1);
}

}  // namespace gridwell
