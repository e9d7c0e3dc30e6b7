#ifndef TAVIK_TESTS_HELP_BROWSERREGISTRATION_H
#define TAVIK_TESTS_HELP_BROWSERREGISTRATION_H

#include <windows.h>

#include <string>

// Points the test prefix's "http" protocol at the stand-in browser (recording into
// `record`) and, with a service name, at a DDE service; takes both away again when it goes,
// so that no later test finds a browser (the test prefix has none of its own).
class BrowserRegistration {
  public:
    BrowserRegistration(const std::string& record, const std::string& service);
    ~BrowserRegistration();
    BrowserRegistration(const BrowserRegistration&) = delete;
    BrowserRegistration& operator=(const BrowserRegistration&) = delete;

    // The registered command line.
    const std::string& Command() const { return command; }

  private:
    std::string command;
};

// The lines of the stand-in browser's record: the command line, the number of arguments,
// then the arguments ("" and no lines when it did not run).
std::string BrowserRecord(const std::string& record);

// Runs the test DDE server for `service`, recording into `record`, until the object goes.
class TestDDEServer {
  public:
    TestDDEServer(const std::string& service, const std::string& record);
    ~TestDDEServer();
    TestDDEServer(const TestDDEServer&) = delete;
    TestDDEServer& operator=(const TestDDEServer&) = delete;

    bool Ready() const { return ready; }

  private:
    PROCESS_INFORMATION process{};
    HANDLE stop = nullptr;
    bool ready = false;
};

#endif
