#pragma once

// Internal to the content loader: one reader per content file. Each fills its part of `content`
// and may read the parts filled before it (see the order in ContentDatabase::Load).

#include <filesystem>

namespace game
{
struct ContentDatabase;
}

namespace game::content_detail
{

void ReadCountries(const std::filesystem::path& file, ContentDatabase& content);
/// Needs the countries.
void ReadHeads(const std::filesystem::path& file, ContentDatabase& content);
/// Needs the heads.
void ReadRoster(const std::filesystem::path& file, ContentDatabase& content);
/// Needs the heads.
void ReadCareer(const std::filesystem::path& file, ContentDatabase& content);
void ReadUpgrades(const std::filesystem::path& file, ContentDatabase& content);
void ReadRewards(const std::filesystem::path& file, ContentDatabase& content);
void ReadMatch(const std::filesystem::path& file, ContentDatabase& content);
void ReadStadiums(const std::filesystem::path& file, ContentDatabase& content);
void ReadMenu(const std::filesystem::path& file, ContentDatabase& content);

} // namespace game::content_detail
