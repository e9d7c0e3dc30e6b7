// Writing the export files through the framework's safe save.
#include "editor/ExportFile.h"

#include <ostream>

#include "framework/Files.h"
#include "framework/FrameworkState.h"
#include "nexus/ReadingLog.h"

namespace {

// Adapts a plain writing function to the interface SafeSave calls, so that WriteExportFile can
// hand over any callable.
class ExportWriter : public SafeSaveWriter {
  public:
    explicit ExportWriter(const std::function<void(std::ostream&)>& writing) : write(writing) {}
    bool WriteTo(std::ostream& out) override {
        write(out);
        // The writing function returns nothing, so a failed write shows only in the stream's
        // state, which becomes the result here.
        return out.good();
    }

  private:
    // A reference, not a copy: the function must outlive the writer, as it does within
    // WriteExportFile's single call.
    const std::function<void(std::ostream&)>& write;
};

}  // namespace

bool WriteExportFile(const std::string& path, const std::function<void(std::ostream&)>& write) {
    ExportWriter writer(write);
    std::string reason;
    if (SafeSave(path.c_str(), writer, reason, true)) {
        return true;
    }
    // The reason goes to the log only; the message box gives a general hint instead.
    Log << "Cannot write to file \"" << path.c_str() << "\": " << reason.c_str() << "\n";
    const std::string text =
        "Cannot write to file \"" + path + "\"\n(it may be in use by another application)";
    Message(kMessageError, text.c_str());
    return false;
}

bool WriteExportText(const std::string& path, const std::string& text) {
    return WriteExportFile(path, [&](std::ostream& out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    });
}
