// Writing the export files through the framework's safe save.
#include "editor/ExportFile.h"

#include <ostream>

#include "framework/Files.h"
#include "framework/FrameworkState.h"
#include "framework/ProgressWindow.h"
#include "nexus/ReadingLog.h"

namespace {

// Passes a caller's writing function to SafeSave, with a progress window alongside, and turns the
// outcome into true or false plus a log line. Ready-made text takes the same path through a small
// lambda.
class ExportWriter : public SafeSaveWriter {
  public:
    explicit ExportWriter(const std::function<void(std::ostream&)>& writing) : write(writing) {}
    bool WriteTo(std::ostream& out) override {
        write(out);
        // The function returns nothing, so the stream's state is the only sign of a failed write.
        return out.good();
    }

  private:
    // Held by reference, so the function must outlive the writer.
    const std::function<void(std::ostream&)>& write;
};

}  // namespace

bool WriteExportFile(const std::wstring& path, const std::function<void(std::ostream&)>& write) {
    const std::string name = AnsiOf(path);
    ExportWriter writer(write);
    std::string reason;
    SaveOptions options;
    options.exactBytes = true;
    VProgressWindow window("Exporting",
                           ("Writing \"" + std::string(NameOf(name.c_str())) + "\"...").c_str());
    options.progress = [&](ULONGLONG done) { return window.Step(static_cast<long long>(done), 0); };
    if (SafeSave(path, writer, reason, options)) {
        return true;
    }
    // A cancelled save also comes back false, so this is tested first: cancelling is logged
    // without an error box.
    if (window.Cancelled()) {
        Log << "Writing \"" << name.c_str() << "\" was cancelled\n";
        return false;
    }
    Log << "Cannot write to file \"" << name.c_str() << "\": " << reason.c_str() << "\n";
    const std::string text =
        "Cannot write to file \"" + name + "\"\n(it may be in use by another application)";
    Message(kMessageError, text.c_str());
    return false;
}

bool WriteExportText(const std::wstring& path, const std::string& text) {
    return WriteExportFile(path, [&](std::ostream& out) {
        // Writing by length keeps any null characters inside the text.
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    });
}
