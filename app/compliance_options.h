#pragma once
// Command-line switches of the compliance layer: --anti-mode turns the
// anti-addiction rule checks on (the shipped content never does),
// --services points the compliance addresses at another HTTPS base, and
// --ca trusts only the given CA file (both for runs against a local double).

#include <CLI/CLI.hpp>

#include <string>

void AddComplianceOptions(CLI::App& cli, bool& antiMode, std::string& services, std::string& caFile);
void ApplyComplianceOptions(bool antiMode, const std::string& services, const std::string& caFile);
