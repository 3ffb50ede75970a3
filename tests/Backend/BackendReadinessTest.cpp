/*
 * Checks the two steps that come before any backend use: the single-shot dependency check and the
 * installation of the attestation provider. Both keep static state, so the outcome of the first
 * call decides what later calls do, whether it succeeded or failed. Tests also change the engine's
 * build flag and data path, which the fixture records and puts back.
 */
#include <gtest/gtest.h>

#include "Support/LiveBackendFixture.h"

#include "Backend/AppCheckBootstrap.h"
#include "Backend/BackendInit.h"
#include "Engine/Loop/Application.h"
#include "Platform/Backend/AppAttestation.h"
#include "Platform/Backend/BackendApp.h"

#include <regex>

using Kelvaro::Backend::AppCheckBootstrap;
using Kelvaro::Backend::BackendInit;
using Platform::Backend::DependencyStatus;

namespace {

class BackendReadinessTest : public EngineTest::LiveBackendFixture {
protected:
    void TearDown() override
    {
        // The bootstrap's own memory and the installed provider are separate states, so both are
        // cleared; a provider left behind would make the next install refuse.
        AppCheckBootstrap::ResetForTests();
        Platform::Backend::AppAttestation::Uninstall();
        Engine::Application::SetDevelopmentBuild(_wasDevelopment);
        Engine::Application::SetPersistentDataPath(_dataPath);
        LiveBackendFixture::TearDown();
    }

    // Member initializers run before SetUp and the test body, so these hold the values from before
    // any change made here.
    bool _wasDevelopment = Engine::Application::IsDevelopmentBuild();
    std::filesystem::path _dataPath = Engine::Application::PersistentDataPath();
};

} // namespace

TEST_F(BackendReadinessTest, EveryCallerSharesTheOneCheckAndItsStatus)
{
    EXPECT_FALSE(BackendInit::IsCompleted());
    const auto first = BackendInit::EnsureReadyAsync();
    const auto second = BackendInit::EnsureReadyAsync();
    // Compares the tasks themselves, not their results: callers get the same task, both while it
    // runs and after it has completed.
    EXPECT_TRUE(first == second);
    EXPECT_EQ(FramesUntilDone(first), DependencyStatus::Available);
    EXPECT_TRUE(BackendInit::IsCompleted());
    EXPECT_TRUE(BackendInit::EnsureReadyAsync() == first);
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[BackendInit] starting CheckAndFixDependenciesAsync (single-shot)"), 1u);
}

TEST_F(BackendReadinessTest, AnUnavailableStatusIsKeptAndNeverRetried)
{
    Platform::Backend::BackendApp::Configure({}, {});
    EXPECT_EQ(FramesUntilDone(BackendInit::EnsureReadyAsync()), DependencyStatus::UnavailableMissing);
    // The settings are now good, yet the status stays UnavailableMissing until ResetForTests
    // clears it.
    Platform::Backend::BackendApp::Configure(server->BaseUrl(), {});
    EXPECT_EQ(FramesUntilDone(BackendInit::EnsureReadyAsync()), DependencyStatus::UnavailableMissing);
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[BackendInit] starting"), 1u);
}

TEST_F(BackendReadinessTest, ADevelopmentBuildInstallsTheDebugProviderOnceAndNeverLogsItsToken)
{
    Engine::Application::SetDevelopmentBuild(true);
    Engine::Application::SetPersistentDataPath(server->Folder());
    AppCheckBootstrap::InstallProviderFactory();
    AppCheckBootstrap::InstallProviderFactory();
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[AppCheckBootstrap] DEBUG attestation provider installed EARLY (AfterCodeLoad)"), 1u);

    const std::string token = Platform::Backend::AppAttestation::CurrentToken();
    // The token is 32 lowercase hex digits and stays the same between calls; it must not appear in
    // the log.
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{32}"))) << token;
    EXPECT_EQ(Platform::Backend::AppAttestation::CurrentToken(), token);
    EXPECT_FALSE(LogContains(token));
}

TEST_F(BackendReadinessTest, AReleaseBuildInstallsNoDebugProvider)
{
    Engine::Application::SetDevelopmentBuild(false);
    AppCheckBootstrap::InstallProviderFactory();
    EXPECT_TRUE(Platform::Backend::AppAttestation::CurrentToken().empty());
    EXPECT_TRUE(LogContains("[AppCheckBootstrap] release build: no debug attestation provider installed"));
}

TEST_F(BackendReadinessTest, AFailedInstallIsLoggedOnceAndStartUpGoesOn)
{
    Engine::Application::SetDevelopmentBuild(true);
    AppCheckBootstrap::InstallProviderFactory();
    // Makes the bootstrap forget its first install but leaves the provider in place.
    AppCheckBootstrap::ResetForTests();
    AppCheckBootstrap::InstallProviderFactory(); // a provider is in place already: the install refuses
    // A failed attempt counts as the one attempt, so this call adds no second error.
    AppCheckBootstrap::InstallProviderFactory();
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Error, "[AppCheckBootstrap] InstallProviderFactory FAILED: "), 1u);
}
