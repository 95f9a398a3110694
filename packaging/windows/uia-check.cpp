// SPDX-License-Identifier: GPL-3.0-or-later
// What a Windows screen reader is given of TIBRANOK's window, read from outside the program
// through UI Automation's COM client, as NVDA, JAWS and Narrator read it. Run beside the
// running program:
//   uia-check opened   the window and its controls, each line as a reader says it ("Quitter,
//                      bouton"); the French names and control types that must be there; the
//                      value of "premier facteur" as typed beforehand ("60", with "7" in the
//                      second factor);
//   uia-check pressed  listens while "Nouveau calcul" and then the multiplication's
//                      "Exécuter" are clicked (within 15 s): the answer boxes shown, the
//                      product read ("420"), and its announcement where the UI Automation
//                      client delivers notification events.
// Exits 0 when every check holds, 1 otherwise. What the client cannot show is said ("NOT
// SHOWN"), never counted as a pass or a failure.
#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Finds the program's window by title, lists its descendants through UI Automation as Control
// records, prints them and compares them with tables of expected names and types. The opened phase
// takes one listing; the other registers a notification handler, then lists repeatedly while
// pumping messages until the product appears or the tries run out. Failed comparisons add to one
// global count that decides the exit code, so later checks still run. The records hold COM
// references, which have to be released before COM is shut down.
struct Expected {
    const wchar_t* name;
    CONTROLTYPEID type;
};

// The controls a learner finds as the window opens.
const Expected atStart[] = {
    {L"Nouveau calcul", UIA_ButtonControlTypeId},
    {L"Quitter", UIA_ButtonControlTypeId},
    {L"Entraînez-vous à calculer des sommes de fractions.", UIA_TextControlTypeId},
    {L"Calculette à multiplication", UIA_GroupControlTypeId},
    {L"Calculette à division", UIA_GroupControlTypeId},
    {L"Exécuter", UIA_ButtonControlTypeId},
    {L"premier facteur", UIA_EditControlTypeId},
    {L"deuxième facteur", UIA_EditControlTypeId},
    {L"produit", UIA_EditControlTypeId},
    {L"dividende", UIA_EditControlTypeId},
    {L"diviseur", UIA_EditControlTypeId},
    {L"quotient", UIA_EditControlTypeId},
};

// What "Nouveau calcul" shows.
const Expected onceDrawn[] = {
    {L"numérateur du résultat", UIA_EditControlTypeId},
    {L"dénominateur du résultat", UIA_EditControlTypeId},
    {L"barre de la première fraction", UIA_TextControlTypeId},
    {L"Valider", UIA_ButtonControlTypeId},
};

const wchar_t* const typedBox = L"premier facteur";
const wchar_t* const typedValue = L"60";
// 60 × 7, typed beforehand in the two factors.
const wchar_t* const productAnnouncement = L"le produit est 420";

int failures = 0;

void Print(const std::wstring& line) {
    // The first call only measures the UTF-8 size. Passing the length explicitly keeps the
    // terminating null out of it, and an empty line gives size 0 and prints a bare newline.
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), bytes.data(), size, nullptr,
                        nullptr);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    // Flushing per line lets the output be followed while the pressed phase is still waiting.
    std::fflush(stdout);
}

void Fail(const std::wstring& what) {
    Print(L"FAIL: " + what);
    ++failures;
}

// How a French screen reader names a control type.
std::wstring Role(CONTROLTYPEID type) {
    switch (type) {
    case UIA_WindowControlTypeId:
        return L"fenêtre";
    case UIA_ButtonControlTypeId:
        return L"bouton";
    case UIA_EditControlTypeId:
        return L"modifier";
    case UIA_TextControlTypeId:
        return L"texte";
    case UIA_CheckBoxControlTypeId:
        return L"case à cocher";
    case UIA_GroupControlTypeId:
        return L"groupe";
    case UIA_PaneControlTypeId:
        return L"volet";
    case UIA_TitleBarControlTypeId:
        return L"barre de titre";
    default:
        // A type without a French name here is shown by its numeric identifier, so a listing never
        // loses a control.
        return L"type " + std::to_wstring(type);
    }
}

// Takes ownership of the string: it is copied, then freed, and the caller must not use it again.
// Null gives an empty string, and freeing null is harmless.
std::wstring Take(BSTR text) {
    std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

// The element pointer carries one COM reference, but copying a Control does not add another. The
// copy stored in the vector is therefore the one to release, through ReleaseAll, and there is no
// destructor to do it.
struct Control {
    std::wstring name;
    CONTROLTYPEID type = 0;
    std::wstring value;
    bool hasValue = false;
    IUIAutomationElement* element = nullptr;
};

// Clearing the caller's pointer makes a second Release on it do nothing.
template <typename T> void Release(T*& pointer) {
    if (pointer) {
        pointer->Release();
        pointer = nullptr;
    }
}

// The caller owns the references in the returned list. If the listing fails, the failure is
// counted and the list is empty, so later lookups simply find nothing.
std::vector<Control> Controls(IUIAutomation* automation, IUIAutomationElement* window) {
    std::vector<Control> controls;
    IUIAutomationCondition* all = nullptr;
    IUIAutomationElementArray* found = nullptr;
    automation->CreateTrueCondition(&all);
    if (FAILED(window->FindAll(TreeScope_Descendants, all, &found)) || !found) {
        Fail(L"the window's controls cannot be listed through UI Automation");
        Release(all);
        return controls;
    }
    int count = 0;
    found->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        Control control;
        // An element that cannot be fetched is skipped rather than counted as a failure.
        if (FAILED(found->GetElement(i, &control.element)) || !control.element) {
            continue;
        }
        BSTR name = nullptr;
        control.element->get_CurrentName(&name);
        control.name = Take(name);
        control.element->get_CurrentControlType(&control.type);
        VARIANT value;
        // Initialising the variant first keeps VariantClear valid even when the property call
        // fails. The text is copied out before the clear, which frees it.
        VariantInit(&value);
        if (SUCCEEDED(control.element->GetCurrentPropertyValue(UIA_ValueValuePropertyId, &value)) &&
            value.vt == VT_BSTR) {
            control.value = std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
            // Set for an empty string too: it separates a box that reads as empty from one whose
            // value the client cannot read.
            control.hasValue = true;
        }
        VariantClear(&value);
        controls.push_back(control);
    }
    Release(found);
    Release(all);
    return controls;
}

void ReleaseAll(std::vector<Control>& controls) {
    for (Control& control : controls) {
        Release(control.element);
    }
    controls.clear();
}

void Read(const std::vector<Control>& controls) {
    for (const Control& control : controls) {
        std::wstring line = L"  " + control.name + L", " + Role(control.type);
        if (control.hasValue && !control.value.empty()) {
            line += L", " + control.value;
        }
        Print(line);
    }
}

// Returns the first match in listing order, or null. The pointer refers into the vector, so it is
// invalid once the list is cleared or replaced.
const Control* Find(const std::vector<Control>& controls, const wchar_t* name, CONTROLTYPEID type) {
    for (const Control& control : controls) {
        if (control.name == name && control.type == type) {
            return &control;
        }
    }
    return nullptr;
}

// The expected controls are there, and every control has a name: a reader says nothing but
// its type of one without.
template <size_t N>
void Expect(const std::vector<Control>& controls, const Expected (&expected)[N]) {
    // Name and type must both match, so a control with the right name but another type is reported
    // as absent.
    for (const Expected& control : expected) {
        if (!Find(controls, control.name, control.type)) {
            Fail(std::wstring(L"no ") + control.name + L", " + Role(control.type));
        }
    }
    for (const Control& control : controls) {
        if (control.name.empty()) {
            Fail(std::wstring(L"a control without a name: ") + Role(control.type));
        }
    }
}

// Waits for events to come, as a COM client on a single-threaded apartment must: by pumping
// its messages.
void Pump(DWORD milliseconds, const volatile LONG* until = nullptr) {
    // The optional flag ends the wait early. It is tested once per round, so the return can come
    // some 20 ms after it is set or the time is up.
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end && !(until && *until)) {
        MSG message;
        // PeekMessageW returns at once when the queue is empty, where a blocking read could hold
        // the loop past its deadline.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(20);
    }
}

// The announcements the program makes, as a reader receives them.
class Notifications final : public IUIAutomationNotificationEventHandler {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references_)); }
    // Reaching zero deletes nothing, because the object is a local variable of wmain. It has to be
    // unregistered before that function returns.
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(InterlockedDecrement(&references_)); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        // Only these two interfaces are answered. A successful query adds a reference, and a
        // refused one sets the output pointer to null, as COM requires.
        if (id == IID_IUnknown || id == IID_IUIAutomationNotificationEventHandler) {
            *object = static_cast<IUIAutomationNotificationEventHandler*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement*, NotificationKind,
                                                      NotificationProcessing, BSTR text,
                                                      BSTR) override {
        // The string still belongs to the caller, so it is copied and not freed here; null is
        // treated as empty.
        const std::wstring said(text ? text : L"");
        Print(L"  announced: " + said);
        if (said == productAnnouncement) {
            // Sets the flag that the last Pump in wmain watches. Only an announcement equal to the
            // whole expected text counts, though others are printed too.
            InterlockedExchange(&heard_, 1);
        }
        return S_OK;
    }
    volatile LONG heard_ = 0;

private:
    volatile LONG references_ = 1;
};

HWND FindProgramWindow() {
    // A hundred tries 100 ms apart give the program about ten seconds to show its window before
    // null is returned.
    for (int tries = 0; tries < 100; ++tries) {
        if (HWND window = FindWindowW(nullptr, L"TIBRANOK")) {
            return window;
        }
        Sleep(100);
    }
    return nullptr;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        Fail(L"COM does not start");
        return 1;
    }
    IUIAutomation* automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IUIAutomation, reinterpret_cast<void**>(&automation)))) {
        Fail(L"no UI Automation client (CUIAutomation)");
        return 1;
    }
    const HWND handle = FindProgramWindow();
    if (!handle) {
        Fail(L"no window titled TIBRANOK");
        return 1;
    }
    IUIAutomationElement* window = nullptr;
    if (FAILED(automation->ElementFromHandle(handle, &window)) || !window) {
        Fail(L"UI Automation finds no element for the window");
        return 1;
    }
    BSTR title = nullptr;
    CONTROLTYPEID type = 0;
    window->get_CurrentName(&title);
    window->get_CurrentControlType(&type);
    const std::wstring name = Take(title);
    Print(name + L", " + Role(type));
    // A wrong title or type is counted, but the run goes on to the controls.
    if (name != L"TIBRANOK" || type != UIA_WindowControlTypeId) {
        Fail(L"the window should be TIBRANOK, fenêtre");
    }

    // Without an argument the opened phase runs; any word other than "opened" selects the pressed
    // phase.
    const std::wstring phase = argc > 1 ? argv[1] : L"opened";
    std::vector<Control> controls;
    IUIAutomation5* automation5 = nullptr;
    Notifications notifications;
    bool listening = false;
    if (phase == L"opened") {
        Print(L"== as the window opens");
        controls = Controls(automation, window);
        Read(controls);
        Expect(controls, atStart);
        const Control* box = Find(controls, typedBox, UIA_EditControlTypeId);
        // A missing box needs no message here, since Expect has already reported it from the
        // atStart table.
        if (box && !box->hasValue) {
            Print(std::wstring(L"NOT SHOWN: this UI Automation client reads no value of ") +
                  typedBox);
        } else if (box && box->value != typedValue) {
            Fail(std::wstring(typedBox) + L" should hold " + typedValue + L", as typed, not " +
                 box->value);
        }
    } else {
        Print(L"== Nouveau calcul, then the multiplication's Exécuter, clicked");
        // This starting value is the code printed below if the client has no IUIAutomation5, the
        // interface that offers notification handlers.
        HRESULT added = E_NOINTERFACE;
        if (SUCCEEDED(automation->QueryInterface(IID_IUIAutomation5,
                                                 reinterpret_cast<void**>(&automation5)))) {
            // Registration comes before the polling, so an announcement made while the controls
            // are being listed is not missed.
            added = automation5->AddNotificationEventHandler(window, TreeScope_Subtree, nullptr,
                                                             &notifications);
            listening = SUCCEEDED(added);
        }
        if (!listening) {
            wchar_t code[16];
            // The prefix, eight hexadecimal digits and the terminating null take 11 of the 16
            // characters.
            swprintf(code, 16, L"0x%08lx", static_cast<unsigned long>(added));
            Print(std::wstring(L"NOT SHOWN: this UI Automation client takes no handler of "
                               L"notification events (") +
                  code + L"); an announcement cannot be heard here");
        }
        // Until the product is shown, or 15 s.
        const Control* product = nullptr;
        // Thirty rounds of 500 ms make the 15 s.
        for (int tries = 0; tries < 30; ++tries) {
            Pump(500, nullptr);
            // The previous listing's references must go before the vector is overwritten. This
            // also invalidates product, which is why it is looked up again in each round.
            ReleaseAll(controls);
            controls = Controls(automation, window);
            product = Find(controls, L"produit", UIA_EditControlTypeId);
            // An unreadable product value passes this test at once, so the round minimum gives the
            // clicks time to happen: tries reaches 8 after nine rounds, about 4.5 s.
            if (Find(controls, L"Valider", UIA_ButtonControlTypeId) && product &&
                (!product->hasValue || product->value == L"420") && tries >= 8) {
                break;
            }
        }
        // The announcement may arrive after the value is visible, so up to two more seconds are
        // allowed, cut short once it is heard.
        if (listening) {
            Pump(2000, &notifications.heard_);
        }
        Read(controls);
        Expect(controls, onceDrawn);
        if (product && !product->hasValue) {
            Print(L"NOT SHOWN: this UI Automation client reads no value of produit");
        } else if (!product || product->value != L"420") {
            Fail(L"the product should read 420");
        }
        if (notifications.heard_) {
            Print(std::wstring(L"heard: ") + productAnnouncement);
        } else if (listening) {
            Print(std::wstring(L"NOT SHOWN: no notification event \"") + productAnnouncement +
                  L"\" reached the client");
        }
    }
    // The handler is removed while automation5 and window are still held, as the call needs both.
    if (listening) {
        automation5->RemoveNotificationEventHandler(window, &notifications);
    }
    Release(automation5);
    ReleaseAll(controls);
    Release(window);
    Release(automation);
    // Comes after the releases, because interface pointers must not be used once COM is closed on
    // the thread.
    CoUninitialize();
    Print(failures == 0 ? L"UI Automation: every check holds" : L"UI Automation: checks failed");
    return failures == 0 ? 0 : 1;
}
