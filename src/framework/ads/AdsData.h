#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace framework
{

/// A problem with the advertising configuration; the message names the file, the entry and the problem.
class AdsDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One `ad` element of the advertising configuration.
struct AdEntry
{
    std::string source; ///< network name ("admob"), compared ignoring case
    std::string os;     ///< operating system ("android", "linux"), compared ignoring case
    std::string type;   ///< one of the k_type* values
    std::string id;     ///< the element's text: the identifier itself
    int line = 0;       ///< where the element starts in the file, for messages
};

/// The advertising configuration, the resource "configs/ads.xml": a root element `data` holding
/// `ad` elements with the attributes source, os and type and the identifier as text. Read once at
/// start-up; immutable afterwards.
class AdsData
{
public:
    /// Path of the resource under the assets folder.
    static constexpr std::string_view k_resourcePath = "configs/ads.xml";
    static constexpr std::string_view k_typeAppId = "app_id";
    static constexpr std::string_view k_typeReward = "reward";
    static constexpr std::string_view k_typeInterstitial = "interstitial";

    AdsData() = default;

    /// Reads `file`. Throws AdsDataError naming the file when it cannot be read, is not well-formed
    /// XML, has another root than `data`, or holds an element other than `ad`, an `ad` without a
    /// non-empty source, os or type, an unknown type, or an empty identifier (naming the line).
    static AdsData LoadFile(const std::filesystem::path& file);
    /// The same for XML text; `origin` names it in messages.
    static AdsData Parse(std::string_view xml, std::string origin);

    const std::vector<AdEntry>& Entries() const { return m_entries; }
    /// Where the configuration came from (the file path), for messages.
    const std::string& Origin() const { return m_origin; }

    /// The first entry whose source and os equal the given ones ignoring case and whose type
    /// equals `type`; null when none does.
    const AdEntry* Find(std::string_view source, std::string_view os, std::string_view type) const;
    /// Find()'s identifier; throws AdsDataError naming the origin and the three keys when none matches.
    const std::string& RequireId(std::string_view source, std::string_view os, std::string_view type) const;

private:
    std::vector<AdEntry> m_entries;
    std::string m_origin;
};

} // namespace framework
