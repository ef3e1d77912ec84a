/*
 * Keeps the saves file as an XML tree in memory and moves values between it and the keys. Opening
 * loads the file, or sets a bad one aside or deletes it and writes an empty store, then loads
 * again from disk. A read takes the element's text through decryption and JSON parsing; a write
 * runs the other way, changes the tree and rewrites the whole file. Failures to decode become
 * SaveError, which is what Prime() catches to let start-up go on.
 */
#include "framework/runtime/saves/SaveUtils.h"

#include "base/Dbg.h"
#include "framework/runtime/saves/AtomicFile.h"

#include <pugixml.hpp>
#include <system_error>

namespace framework
{
namespace
{

// Comments and the declaration are kept so that a rewrite writes them back.
constexpr unsigned int k_parseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;

// Collects pugixml's output, which may arrive in several pieces, into one string.
class StringWriter : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, std::size_t size) override
    {
        m_out.append(static_cast<const char*>(data), size);
    }

private:
    std::string& m_out;
};

// Separates bad content from trouble in reaching it. CreateSavesFileIfNotExist() deletes a file
// whose content is bad, so a status for failed access or lack of memory must give false here.
bool IsParseError(pugi::xml_parse_status status)
{
    switch (status)
    {
    case pugi::status_ok:
    case pugi::status_file_not_found:
    case pugi::status_io_error:
    case pugi::status_out_of_memory:
    case pugi::status_internal_error:
        return false;
    default:
        return true;
    }
}

/// pugixml accepts fragments; a document has exactly one root element and no text beside it.
bool HasOneRoot(const pugi::xml_document& document)
{
    // Comments and the declaration are not counted; "<a/><b/>" gives 2 and fails, as does a
    // document without elements.
    int elements = 0;
    for (const pugi::xml_node node : document.children())
    {
        if (node.type() == pugi::node_element)
        {
            ++elements;
        }
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        {
            return false;
        }
    }
    return elements == 1;
}

} // namespace

// Defined here so that the header needs no pugixml.
struct SaveUtils::Document
{
    pugi::xml_document xml;

    pugi::xml_node Root() const { return xml.document_element(); }
};

SaveUtils::SaveUtils(SaveUtilsSettings settings)
    : m_settings(std::move(settings)), m_savesPath(m_settings.folder / k_fileName)
{
}

// Defaulted here, where Document is complete, because unique_ptr needs the full type to delete it.
SaveUtils::~SaveUtils() = default;

bool SaveUtils::IsOpen() const
{
    // A null pugixml node converts to false, so a document without a root counts as closed.
    return m_document && m_document->Root();
}

void SaveUtils::ResetState()
{
    CreateSavesFileIfNotExist();
    // Reads from disk even when the call above has just loaded or written the document, so the
    // held tree is what the file really contains.
    ReloadSaves();
}

// Has three outcomes: true for a usable document, false for bad content, and an exception when the
// file could not be read at all. The exception keeps an unreadable but perhaps intact file from
// being deleted by the caller.
bool SaveUtils::Load(Document& document, std::string& problem) const
{
    const pugi::xml_parse_result result = document.xml.load_file(m_savesPath.c_str(), k_parseOptions);
    if (result.status == pugi::status_ok)
    {
        if (HasOneRoot(document.xml))
        {
            return true;
        }
        problem = "it does not have exactly one root element";
        return false;
    }
    if (IsParseError(result.status))
    {
        problem = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return false;
    }
    throw SaveError("SaveUtils: " + m_savesPath.string() + " cannot be read (" + result.description() + ")");
}

void SaveUtils::CreateSavesFileIfNotExist()
{
    std::filesystem::create_directories(m_settings.folder);
    // A temporary file left by a crash during a write is never read; the old file stands.
    const std::filesystem::path temp = AtomicFile::TempPath(m_savesPath);
    // The error code overloads keep a failed clean-up from stopping start-up.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(temp, ignored))
    {
        std::filesystem::remove(temp, ignored);
    }

    if (std::filesystem::exists(m_savesPath))
    {
        if (!std::filesystem::is_regular_file(m_savesPath))
        {
            throw SaveError("SaveUtils: " + m_savesPath.string() +
                            " is not a file; move it away so that the store can be created");
        }
        // Loaded into a local document, which becomes the held one only after its root has been
        // checked.
        auto document = std::make_unique<Document>();
        std::string problem;
        if (Load(*document, problem))
        {
            if (HasOurRoot(*document))
            {
                m_document = std::move(document);
                return;
            }
            // Not ours to read or to delete: it is kept beside the new store.
            const std::filesystem::path aside = MoveAside();
            Dbg::LogError("SaveUtils: " + m_savesPath.string() + " has the root element <" +
                          document->Root().name() + ">, not <" + std::string(k_rootName) +
                          ">, so it cannot be read; it is kept as " + aside.string() +
                          " and an empty store starts, with the framework's values at their defaults");
        }
        else
        {
            Dbg::LogWarning("SaveUtils: " + m_savesPath.string() + " is not well-formed XML (" + problem +
                            "); it is deleted and replaced by an empty store, so the framework's values "
                            "are back to their defaults");
            std::filesystem::remove(m_savesPath);
        }
    }

    // Reached when the file was missing, moved aside or deleted; the path is free by now.
    auto document = std::make_unique<Document>();
    pugi::xml_node declaration = document->xml.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    document->xml.append_child(pugi::node_comment).set_value(std::string(k_comment).c_str());
    document->xml.append_child(std::string(k_rootName).c_str());
    // Has to precede WriteDocument(), which saves the held document.
    m_document = std::move(document);
    WriteDocument();
}

bool SaveUtils::HasOurRoot(const Document& document)
{
    return k_rootName == document.Root().name();
}

std::filesystem::path SaveUtils::MoveAside() const
{
    const std::string stem = m_savesPath.string() + ".unreadable";
    std::filesystem::path target = stem;
    // Tries "Saves.xml.unreadable", then "-2", "-3" and so on, so that no earlier kept file is
    // overwritten.
    for (int counter = 2; std::filesystem::exists(target); ++counter)
    {
        target = stem + "-" + std::to_string(counter);
    }
    std::filesystem::rename(m_savesPath, target);
    return target;
}

void SaveUtils::ReloadSaves()
{
    // A failed reload throws before the assignment at the end, so the document held until then
    // stays in use.
    auto document = std::make_unique<Document>();
    std::string problem;
    if (!Load(*document, problem))
    {
        throw SaveError("SaveUtils::ReloadSaves: " + m_savesPath.string() + " is not well-formed XML (" +
                        problem + ")");
    }
    if (!HasOurRoot(*document))
    {
        throw SaveError("SaveUtils::ReloadSaves: " + m_savesPath.string() + " has the root element <" +
                        document->Root().name() + ">, not <" + std::string(k_rootName) + ">");
    }
    m_document = std::move(document);
}

std::optional<std::string> SaveUtils::StoredText(std::string_view key) const
{
    if (!IsOpen())
    {
        return std::nullopt;
    }
    // The copy supplies the terminating null that pugixml needs and a string_view does not
    // promise.
    const pugi::xml_node child = m_document->Root().child(std::string(key).c_str());
    if (!child)
    {
        return std::nullopt;
    }
    // An element without text gives an empty string, not an absent one; GetValue() turns both into
    // the default.
    return std::string(child.text().get());
}

std::optional<std::string> SaveUtils::ReadStored(const std::string& key) const
{
    if (!IsOpen())
    {
        Dbg::LogWarning("SaveUtils::GetValue(" + key +
                        "): the store is not open, so the default is read; call ResetState() at start-up "
                        "before the first read");
    }
    return StoredText(key);
}

nlohmann::json SaveUtils::Decode(const std::string& key, const std::string& text)
{
    std::string plain;
    // The flag must match the mode in which the file was written, since nothing in the stored text
    // tells plain JSON from cipher text.
    if (m_settings.inEditor)
    {
        plain = text;
    }
    else
    {
        try
        {
            plain = SharedCryptography().Decrypt(text);
        }
        catch (const CryptographyError& error)
        {
            throw SaveError("SaveUtils::GetValue(" + key +
                            "): the stored value cannot be read: " + error.what());
        }
    }
    // parse_error derives from json::exception, so its handler has to come first to be reached.
    try
    {
        return nlohmann::json::parse(plain);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        // The parser's message quotes the text it read, which may be a secret: give the offset only.
        throw SaveError("SaveUtils::GetValue(" + key + "): the stored value is not JSON (error at byte " +
                        std::to_string(error.byte) + ")");
    }
    catch (const nlohmann::json::exception&)
    {
        // A number beyond a double (1e400); the message would quote it too.
        throw SaveError("SaveUtils::GetValue(" + key + "): the stored value holds a number out of range");
    }
}

// Gives conversion errors of both kinds caught in GetValue() the same SaveError form, with the
// key's name added.
void SaveUtils::ThrowUnfit(const std::string& key, const char* what)
{
    throw SaveError("SaveUtils::GetValue(" + key + "): the stored value does not fit the key's type (" +
                    what + ")");
}

void SaveUtils::LogPrimingError(const SaveError& error)
{
    Dbg::LogError(std::string(error.what()) + "; the key stays unread until its first use");
}

// PutValue() has already cached the value, so returning early on a closed store loses only the
// stored copy.
void SaveUtils::Store(const std::string& key, const nlohmann::json& value)
{
    if (!IsOpen())
    {
        Dbg::LogError(k_noRootError);
        return;
    }
    // Both texts are made before the tree is touched, so an exception from dumping or encrypting
    // leaves the document as it was.
    const std::string json = SaveValueJson::Dump(value);
    const std::string text = m_settings.inEditor ? json : SharedCryptography().Encrypt(json);
    pugi::xml_node root = m_document->Root();
    pugi::xml_node child = root.child(key.c_str());
    // A new key goes to the end; an existing one is overwritten in place and keeps its position.
    if (!child)
    {
        child = root.append_child(key.c_str());
    }
    child.text().set(text.c_str());
    WriteDocument();
}

void SaveUtils::WriteDocument()
{
    // The document is serialised completely in memory first, so AtomicFile receives the finished
    // text in one call.
    std::string text;
    StringWriter writer(text);
    m_document->xml.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    AtomicFile::Write(m_savesPath, text);
}

Cryptography& SaveUtils::SharedCryptography()
{
    // Built from the settings kept in m_settings, so an object made after DisposeCryptography()
    // uses the same pair. That call also ends the life of the reference returned here, so callers
    // should not hold on to it.
    if (!m_cryptography)
    {
        m_cryptography = std::make_unique<Cryptography>(m_settings.cryptography);
    }
    return *m_cryptography;
}

void SaveUtils::DisposeCryptography()
{
    m_cryptography.reset();
}

} // namespace framework
