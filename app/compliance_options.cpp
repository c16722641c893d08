/*
 * Declares the compliance switches on the caller's parser and later writes the parsed values into
 * process-wide settings. AddComplianceOptions binds the caller's variables by reference, so they
 * must outlive the parse, and ApplyComplianceOptions belongs after it.
 */
#include "app/compliance_options.h"

#include "compliance/settings/anti_setting.h"
#include "engine/web/http_client.h"
#include "game/version_data.h"

void AddComplianceOptions(CLI::App& cli, bool& antiMode, std::string& services, std::string& caFile) {
    cli.add_flag("--anti-mode", antiMode, "Run the anti-addiction rule checks (never on in the shipped content)");
    cli.add_option("--services", services, "HTTPS base address of the compliance services (test runs)")
        ->check([](const std::string& url) {
            // CLI11 takes an empty string as accepted and other text as the error message.
            return url.rfind("https://", 0) == 0 ? std::string() : std::string("must start with https://");
        });
    cli.add_option("--ca", caFile, "PEM file of the only CAs to trust for web requests (test runs)")
        ->check(CLI::ExistingFile);
}

void ApplyComplianceOptions(bool antiMode, const std::string& services, const std::string& caFile) {
    if (antiMode) Brinmor4::VersionData::antiMode = true;
    if (!services.empty()) AntiSetting::SetServiceBase(services);
    if (!caFile.empty()) {
        // Works on a copy of the current settings, so SetConfig changes caFile and keeps the rest.
        engine::HttpClientConfig config = engine::HttpClient::Main().config();
        config.caFile = caFile;
        engine::HttpClient::Main().SetConfig(config);
    }
}
