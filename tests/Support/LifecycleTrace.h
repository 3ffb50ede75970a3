#pragma once

#include "Engine/Objects/Component.h"

#include <string>
#include <vector>

namespace EngineTest {

// A component that writes "<object>.<step>" to a shared trace for every lifecycle step, so
// tests can assert on the order of steps across components.
class LifecycleTrace : public Engine::Component {
public:
    static std::vector<std::string>& Trace()
    {
        static std::vector<std::string> trace;
        return trace;
    }
    // The trace entries of one object, in order.
    static std::vector<std::string> StepsOf(const std::string& objectName)
    {
        std::vector<std::string> steps;
        for (const std::string& entry : Trace()) {
            if (entry.starts_with(objectName + ".")) {
                steps.push_back(entry.substr(objectName.size() + 1));
            }
        }
        return steps;
    }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }

    void Record(const std::string& step) { Trace().push_back(Name() + "." + step); }
};

} // namespace EngineTest
