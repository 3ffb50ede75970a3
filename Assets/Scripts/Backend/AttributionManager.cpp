/*
 * Starts the attribution SDK from the one persistent component and gives it four callbacks that
 * write its answers to the log. Awake claims the singleton slot, and Start does the SDK work only
 * for the component that holds it. A start-up failure is logged in full and leaves the component
 * alive but not initialized.
 */
#include "Backend/AttributionManager.h"

#include "Backend/ServiceSettings.h"
#include "Engine/Base/Log.h"
#include "Engine/Loop/Application.h"
#include "Engine/Text/TextFormat.h"
#include "Platform/Attribution/AttributionSdk.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace Kelvaro::Backend {

namespace {

using Receiver = void (AttributionManager::*)(const std::string&);

// The SDK answers on the main thread; a receiver gone by then hears nothing.
std::function<void(const std::string&)> Forward(Engine::Ref<AttributionManager> self, Receiver receiver)
{
    return [self, receiver](const std::string& text) {
        if (self) {
            ((*self).*receiver)(text);
        }
    };
}

// The failure's whole text for the log: its type, its message and where it was caught.
std::string FullText(const std::exception& error)
{
    // The demangled name is allocated with malloc, so it must be released with free. A status
    // other than 0 means there is no readable name, and the raw type name is used instead.
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
    return std::string(status == 0 && name ? name.get() : typeid(error).name()) + ": " + error.what() + "\n" + Engine::Log::CurrentStackTrace();
}

} // namespace

Engine::SingletonSlot<AttributionManager> AttributionManager::_instance;

Engine::Ref<AttributionManager> AttributionManager::Instance() { return _instance.Get(); }

void AttributionManager::AutoBootstrap() { _instance.CreatePersistent(ObjectName); }

const std::string& AttributionManager::DevKey() { return ServiceSettings::Get().attributionDevKey; }

// The result of the claim is not used here; Start asks the slot again instead.
void AttributionManager::Awake() { _instance.ClaimPersistent(*this); }

void AttributionManager::Start()
{
    // Keeps a duplicate component from initializing the SDK a second time and replacing the
    // callbacks.
    if (_instance.Get().Get() != this) {
        return;
    }
    const bool development = Engine::Application::IsDevelopmentBuild();
    try {
        using Platform::Attribution::AttributionSdk;
        Engine::Ref<AttributionManager> self = this;
        const std::optional<std::string> appId = IOS_APP_ID ? std::optional<std::string>(*IOS_APP_ID) : std::nullopt;
        // The callbacks go by position: conversion success, conversion failure, app-open data,
        // app-open failure. All four take the same text parameter, so the compiler would not
        // notice two of them swapped.
        AttributionSdk::Initialize(DevKey(), appId,
            {Forward(self, &AttributionManager::onConversionDataSuccess), Forward(self, &AttributionManager::onConversionDataFail),
                Forward(self, &AttributionManager::onAppOpenAttribution), Forward(self, &AttributionManager::onAppOpenAttributionFailure)});
        // The debug switch is set before Start, so it already holds when the SDK begins its work.
        AttributionSdk::SetDebugLog(development);
        AttributionSdk::Start();
        // Reached only when all three SDK calls returned without throwing. It says that the start
        // was requested, not that conversion data has arrived.
        _isInitialized = true;
        Engine::Log::Info("[Attribution] SDK init started · debug=" + Engine::TextFormat::BoolText(development));
    } catch (const std::exception& error) {
        // The exception stops here, because the game can run without attribution.
        Engine::Log::Error("[Attribution] Init failed (non-fatal, app continues): " + FullText(error));
    }
}

void AttributionManager::onConversionDataSuccess(const std::string& conversionData)
{
    Engine::Log::Info("[Attribution] Conversion data: " + conversionData);
}

void AttributionManager::onConversionDataFail(const std::string& error) { Engine::Log::Warning("[Attribution] Conversion data failed: " + error); }

void AttributionManager::onAppOpenAttribution(const std::string& attributionData)
{
    Engine::Log::Info("[Attribution] App-open attribution: " + attributionData);
}

void AttributionManager::onAppOpenAttributionFailure(const std::string& error)
{
    Engine::Log::Warning("[Attribution] App-open attribution failed: " + error);
}

} // namespace Kelvaro::Backend
