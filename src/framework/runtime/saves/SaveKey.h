#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace framework
{

class SaveUtils;

/// What every key has regardless of its value type: the name and whether the cache holds a value.
class SaveKeyBase
{
public:
    /// The name is the key's XML element in Saves.xml, so it must be an XML name without a colon: a
    /// letter or "_" first, then letters, digits, ".", "-" or "_" (bytes of non-ASCII UTF-8 count as
    /// letters). Throws std::invalid_argument naming the key otherwise.
    explicit SaveKeyBase(std::string key);

    const std::string& Key() const { return m_key; }
    /// True once the cache holds the value: after the first read or any write.
    bool WasSet() const { return m_wasSet; }

    static bool IsValidName(std::string_view name);

protected:
    bool m_wasSet = false;

private:
    std::string m_key;
};

/// A typed persistent value of the framework, read and written through SaveUtils, which keeps the
/// value here after the first read. Missing values read as T's default (false, 0, an absent
/// optional). Copying a key copies its cache; the key tables hand out references to one object per
/// name so that the cache is shared.
template <class T> class SaveKey : public SaveKeyBase
{
public:
    using ValueType = T;

    explicit SaveKey(std::string key) : SaveKeyBase(std::move(key)) {}

    /// The cached value; T's default while WasSet() is false.
    const T& CachedValue() const { return m_cachedValue; }
    /// Drops the cache, as if the key were made anew: the next read goes to the store.
    void Reset()
    {
        m_cachedValue = T{};
        m_wasSet = false;
    }

private:
    friend class SaveUtils;

    void Cache(T value)
    {
        m_cachedValue = std::move(value);
        m_wasSet = true;
    }

    T m_cachedValue{};
};

} // namespace framework
