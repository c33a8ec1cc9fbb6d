#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"

namespace engine_test {

// An engine on the headless backend with an empty asset folder, and a shared event record.
class EngineTest : public ::testing::Test {
  protected:
    std::vector<std::string> events;  // outlives the engine, whose teardown still records
    platform::HeadlessBackend backend;
    platform::Engine engine{backend, std::filesystem::temp_directory_path() / "no-assets-here"};

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
        }
    }
};

// Records every lifecycle hook as "<name>.<Hook>".
class Recorder : public platform::Component {
  public:
    Recorder(std::vector<std::string>& events, std::string name)
        : events_(events), name_(std::move(name)) {}
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        if (recordUpdates) {
            Record("Update");
        }
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void Record(const std::string& what) { events_.push_back(name_ + "." + what); }

    bool recordUpdates = false;

  private:
    std::vector<std::string>& events_;
    std::string name_;
};

}  // namespace engine_test
