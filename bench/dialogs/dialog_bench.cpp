// Measures the matrix view's dialog commands under Wine on one matrix (bench/run-dialogs.sh
// gives it the 1,000 x 10,000 one), each against loading the matrix into a view:
//   - Character Properties opened on the last character (and closed at once);
//   - Manage Characters deleting the first 100 characters;
//   - New Taxa adding 100 taxa;
//   - Manage Taxa closed with OK at once (every taxon reordered in place), and moving the
//     last taxon to the top (one UP per place) and OK.
// A dialog is answered when it becomes active (its lists and fields are filled by then):
// the answer is posted, so the command's own dialog loop carries it out.
//
//     dialog_bench.exe MATRIX.nex [REPETITIONS]       (default 3)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "WinTestSupport.h"
#include "bench/BenchTiming.h"
#include "editor/MyApp.h"
#include "editor/TavikDoc.h"
#include "editor/TavikFrame.h"
#include "editor/TavikView.h"
#include "framework/App.h"
#include "framework/ProgramStart.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

std::function<void(HWND)> answer;
HHOOK hook = nullptr;
HWND answerer = nullptr;
constexpr UINT kAnswerMessage = WM_APP + 1;

// The answer runs from a posted message, so after everything the command does before its
// dialog loop starts (a dialog may become active while it is still being filled).
LRESULT CALLBACK AnswererProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAnswerMessage && answer) {
        std::function<void(HWND)> once = answer;
        answer = nullptr;
        once(reinterpret_cast<HWND>(wParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK AnswerOnActivate(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && answer) {
        char name[16] = "";
        HWND window = reinterpret_cast<HWND>(wParam);
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpA(name, "#32770") == 0) {
            PostMessageA(answerer, kAnswerMessage, wParam, 0);
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

void Click(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TavikDoc* NewestMatrix() {
    TavikDoc* newest = nullptr;
    VList& documents = TheApp->GetMainWindow()->GetDocuments();
    for (VObject* item = documents.First(); item != nullptr; item = documents.Next()) {
        if (TavikDoc* document = dynamic_cast<TavikDoc*>(item)) {
            newest = document;
        }
    }
    return newest;
}

// Opens the matrix in a new view; the time of reading it and showing the view.
double Load(const char* path, TavikDoc*& document) {
    const double ms = Milliseconds([&] {
        TheApp->GetMainWindow()->OpenFromDropEvent(path);
        wintest::PumpPending();
    });
    document = NewestMatrix();
    return ms;
}

void CloseMatrix(TavikDoc* document) {
    document->SetModified(0);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    wintest::PumpPending();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialog_bench MATRIX.nex [REPETITIONS]\n");
        return 2;
    }
    const char* path = argv[1];
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // The templates place picture buttons: the library that registers them must be loaded.
    if (!PictButtonsAvailable()) {
        std::fprintf(stderr, "sheenctl.dll could not be loaded\n");
        return 1;
    }
    if (!InitialiseFramework(GetModuleHandleA(nullptr))) {
        std::fprintf(stderr, "the framework could not start (no printer?)\n");
        return 1;
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Kesmar\\Tavik");
    MyApp* app = new MyApp;
    TheApp = app;
    app->Create();
    wintest::PumpPending();
    WNDCLASSA answererClass{};
    answererClass.lpfnWndProc = AnswererProc;
    answererClass.hInstance = GetModuleHandleA(nullptr);
    answererClass.lpszClassName = "DialogBenchAnswerer";
    RegisterClassA(&answererClass);
    answerer = CreateWindowA("DialogBenchAnswerer", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             answererClass.hInstance, nullptr);
    hook = SetWindowsHookExA(WH_CBT, AnswerOnActivate, nullptr, GetCurrentThreadId());

    std::vector<double> load, characters, deleting, adding, moving, unchanged;
    int taxa = 0;
    int columns = 0;
    for (int r = 0; r < repetitions; ++r) {
        TavikDoc* document = nullptr;
        load.push_back(Load(path, document));
        if (document == nullptr || document->GetView() == nullptr) {
            std::fprintf(stderr, "%s did not open\n", path);
            return 1;
        }
        TavikView* view = document->GetView();
        Data& data = document->GetNEXUSFile().GetData();
        taxa = data.GetNumTaxa();
        columns = data.GetNumCharacters();

        answer = [](HWND dialog) { Click(dialog, IDCANCEL); };
        characters.push_back(Milliseconds([&] { view->DoCharacters(columns - 1); }));

        answer = [](HWND dialog) {
            SendDlgItemMessageA(dialog, IDC_MANAGE_LIST, LB_SETSEL, FALSE, -1);
            SendDlgItemMessageA(dialog, IDC_MANAGE_LIST, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 99));
            Click(dialog, IDC_MANAGE_DELETE);
            Click(dialog, IDOK);
        };
        deleting.push_back(Milliseconds([&] { view->DoManageCharacters(); }));

        answer = [](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_NEW_COUNT, "100");
            Click(dialog, IDOK);
        };
        adding.push_back(Milliseconds([&] { view->DoNewTaxa(); }));

        answer = [](HWND dialog) { Click(dialog, IDOK); };
        unchanged.push_back(Milliseconds([&] { view->DoManageTaxa(); }));

        const int rows = data.GetNumTaxa();
        answer = [rows](HWND dialog) {
            SendDlgItemMessageA(dialog, IDC_MANAGE_LIST, LB_SETSEL, FALSE, -1);
            SendDlgItemMessageA(dialog, IDC_MANAGE_LIST, LB_SETSEL, TRUE, rows - 1);
            for (int k = 0; k < rows - 1; ++k) {
                Click(dialog, IDC_MANAGE_UP);
            }
            Click(dialog, IDOK);
        };
        moving.push_back(Milliseconds([&] { view->DoManageTaxa(); }));
        if (data.GetNumCharacters() != columns - 100 || data.GetNumTaxa() != rows ||
            data.GetIthTaxon(0)->GetID() != rows - 1) {
            std::fprintf(stderr,
                         "the commands did not do what was asked: %d characters, %d taxa, the "
                         "first taxon's id %d\n",
                         data.GetNumCharacters(), data.GetNumTaxa(), data.GetIthTaxon(0)->GetID());
            return 1;
        }
        CloseMatrix(document);
    }
    UnhookWindowsHookEx(hook);

    const double loaded = Median(load);
    std::printf("matrix %d taxa x %d characters, %d repetitions, medians in milliseconds\n", taxa,
                columns, repetitions);
    std::printf("%-44s %9s %9s\n", "operation", "ms", "/ load");
    auto line = [&](const char* what, const std::vector<double>& times) {
        std::printf("%-44s %9.1f %9.3f\n", what, Median(times), Median(times) / loaded);
    };
    line("loading the matrix into a view", load);
    line("Character Properties on the last character", characters);
    line("Manage Characters: deleting 100 characters", deleting);
    line("New Taxa: adding 100 taxa", adding);
    line("Manage Taxa: OK at once (every taxon kept)", unchanged);
    line("Manage Taxa: the last taxon moved to the top", moving);
    std::printf("one UP press in Manage Taxa: %.2f ms\n",
                (Median(moving) - Median(unchanged)) / std::max(1, taxa + 100 - 1));

    DestroyWindow(_hWndFrame);
    wintest::PumpPending();
    delete app;
    TheApp = nullptr;
    ShutDownFramework();
    return 0;
}
