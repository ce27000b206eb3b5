/*
 * Keeps three registry hives as a tree in memory, mirrored in one text file, and implements the
 * Reg functions on it. Except for closing a handle, a call works through an Access, which holds
 * the store's mutex and first brings the tree in line with the file. Changes run inside
 * ChangeStore, which also locks the file, reads it again, applies the change and saves the whole
 * tree. Handles hold paths instead of pointers, so they outlive a reload. A file that cannot be
 * read or parsed makes these calls fail with ERROR_BADDB, and nothing is saved over it.
 */
#include "platform/regstore.h"

#include "platform/paths.h"
#include "platform/strutil.h"
#include "platform/tempfile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

// Orders subkeys without regard to case, so "CLSID" and "clsid" are one map entry; the spelling
// kept is that of whoever made the key.
struct LessNoCase
{
    bool operator()(const CStringA& a, const CStringA& b) const { return CompareNoCase(a, b) < 0; }
};

// One named value. The type decides which field counts: number for REG_DWORD, text for REG_SZ and
// REG_EXPAND_SZ.
struct RegValue
{
    CStringA name;  // "" is the default value
    DWORD type = REG_SZ;
    CStringA text;
    DWORD number = 0;
};

// A key owns its subkeys through the map, so a pointer to a subkey stays good while siblings come
// and go. Values stand in the order they were first set, which is also the order of enumeration
// and of the file.
struct RegKey
{
    CStringA name;
    std::map<CStringA, std::unique_ptr<RegKey>, LessNoCase> subkeys;
    std::vector<RegValue> values;
    // Stored in the file with the key. The class does not enforce it: the Reg functions check it
    // before they change something. Setting a value looks only at the key itself, not at the keys
    // above it.
    bool writeProtected = false;

    RegKey() = default;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey() { ClearSubkeys(); }

    // Frees the subtree one key at a time through a chain of the keys still to free: freeing it
    // by recursion would take stack for every level. Allocates nothing.
    void ClearSubkeys() noexcept
    {
        // With subkeys A (holding B) and C, the chain becomes C, A. C is taken off and freed, then
        // A is taken off, B is moved to the chain, and A is freed with nothing below it.
        std::unique_ptr<RegKey> chain;
        auto detach = [&chain](RegKey& key) {
            for (auto& entry : key.subkeys) {
                entry.second->m_nextToFree = std::move(chain);
                chain = std::move(entry.second);
            }
            // The entries hold null pointers after the moves. Clearing them leaves the key without
            // subkeys, so its destructor finds nothing to descend into.
            key.subkeys.clear();
        };
        detach(*this);
        while (chain) {
            std::unique_ptr<RegKey> key = std::move(chain);
            // The link is moved out before key goes out of scope; otherwise freeing key would free
            // the rest of the chain by recursion.
            chain = std::move(key->m_nextToFree);
            detach(*key);
        }
    }

    RegKey* FindSubkey(const CStringA& subkeyName) const
    {
        auto it = subkeys.find(subkeyName);
        return it == subkeys.end() ? nullptr : it->second.get();
    }
    // Meant for a name that is not there yet; callers look with FindSubkey first. For an existing
    // name the map keeps its entry and that key is returned.
    RegKey& AddSubkey(const CStringA& subkeyName)
    {
        auto key = std::make_unique<RegKey>();
        key->name = subkeyName;
        return *subkeys.emplace(subkeyName, std::move(key)).first->second;
    }
    // The pointer leads into the vector, so it is good only until a value is added or erased.
    RegValue* FindValue(const CStringA& valueName)
    {
        for (RegValue& value : values)
            if (EqualsNoCase(value.name, valueName))
                return &value;
        return nullptr;
    }
    // Looks at this key and its whole subtree, with a list instead of recursion because the depth
    // comes from the file.
    bool AnyProtected() const
    {
        std::vector<const RegKey*> pending{this};
        while (!pending.empty()) {
            const RegKey* key = pending.back();
            pending.pop_back();
            if (key->writeProtected)
                return true;
            for (const auto& entry : key->subkeys)
                pending.push_back(entry.second.get());
        }
        return false;
    }

private:
    // Used only while ClearSubkeys runs; null at other times.
    std::unique_ptr<RegKey> m_nextToFree;
};

// The limits of the Windows registry: a deeper path or a longer name is never made, and a file
// that holds one cannot be read.
constexpr std::size_t kMaxKeyDepth = 512;
constexpr std::size_t kMaxKeyNameLength = 255;

// Depth is the number of names already above the new parts, the hive not counted: 510 names and 2
// more are accepted, 510 and 3 more are not.
bool FitsKeyLimits(std::size_t depth, const std::vector<CStringA>& parts)
{
    if (depth + parts.size() > kMaxKeyDepth)
        return false;
    return std::all_of(parts.begin(), parts.end(),
                       [](const CStringA& part) { return part.size() <= kMaxKeyNameLength; });
}

// A result of a change that found a new store's file made by another process meanwhile: the
// change is made again on what that file holds. Never returned by a call.
constexpr LONG kStoreMadeMeanwhile = -1;

constexpr int kHiveCount = 3;
// The index is shared: it selects the name here, the tree in Store::hives, the hive of
// kSeededKeys, and the predefined handle as kFirstHiveHandle plus the index. Handle 0x80000001 is
// thus index 1, HKEY_CURRENT_USER. A change of order has to be made in all these places.
constexpr const char* kHiveNames[kHiveCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
constexpr std::uintptr_t kFirstHiveHandle = 0x80000000;

// Asking for one of these rights on a write-protected key is refused when the handle is made.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x0020 /* create link */
                                | 0x00010000 /* delete */ | 0x00040000 /* write DAC */ | 0x00080000 /* owner */;

// The keys Windows always has, made when the store's file does not exist yet.
constexpr struct
{
    int hive;
    const char* path;
} kSeededKeys[] = {
    {0, "*\\ShellEx\\ContextMenuHandlers"},
    {0, "*\\ShellEx\\PropertySheetHandlers"},
    {0, "AppID"},
    {0, "CLSID"},
    {0, "Interface"},
    {0, "TypeLib"},
    {1, "Software"},
    {2, "Software\\Classes"},
    {2, "Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved"},
};

}  // namespace

// An open key: the path it was opened by, resolved again on every call, so a key deleted
// meanwhile (here or by a reload of the file) reports ERROR_KEY_DELETED.
struct RegistryKeyHandle
{
    int hive = 0;
    std::vector<CStringA> path;
    // The rights asked for when the handle was made. Later calls check them here, together with
    // the key's own protection flag.
    REGSAM access = 0;
};

namespace {

// Null or "" succeeds with no parts and so means the open key itself. A leading, trailing or
// doubled backslash gives an empty part and fails. Parts are appended to out, and some may already
// be there when it fails.
bool SplitPath(LPCSTR subKey, std::vector<CStringA>& out)
{
    if (!subKey || !*subKey)
        return true;
    const CStringA text(subKey);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\\', start);
        CStringA part = text.substr(start, end == CStringA::npos ? CStringA::npos : end - start);
        if (part.empty())
            return false;
        out.push_back(std::move(part));
        if (end == CStringA::npos)
            return true;
        start = end + 1;
    }
}

// ---- The file form ----------------------------------------------------------------------------

const char kHexDigits[] = "0123456789ABCDEF";

// Bytes from 0x80 up are not control characters here, so UTF-8 text passes into the file
// unchanged.
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// Writes a name so that ParseKeyName reads the same bytes back: "50%" becomes "50%25". A "]" needs
// no escape, since the parser takes only the last character of a key line as the closing bracket.
void AppendKeyName(CStringA& out, const CStringA& name)
{
    for (char c : name) {
        // Where char is signed, a byte such as 0xE9 would be negative and index outside the digit
        // table.
        const auto u = static_cast<unsigned char>(c);
        // A backslash inside a name (read from "%5C") would split it into two keys.
        if (IsControl(u) || c == '%' || c == '\\') {
            out += '%';
            out += kHexDigits[u >> 4];
            out += kHexDigits[u & 0xF];
        } else {
            out += c;
        }
    }
}

// Escapes keep a value on one line, which the line-based parser depends on: a newline becomes
// \x0A.
void AppendQuoted(CStringA& out, const CStringA& text)
{
    out += '"';
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (IsControl(u)) {
            out += "\\x";
            out += kHexDigits[u >> 4];
            out += kHexDigits[u & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Both cases are needed: escapes are written with upper-case digits and dwords with lower-case
// ones.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads two digits, so "41" gives 4 * 16 + 1 = 65. False when fewer than two characters are left
// or one is not a hex digit.
bool ReadHexByte(const CStringA& text, std::size_t at, char& out)
{
    if (at + 2 > text.size())
        return false;
    const int high = HexValue(text[at]);
    const int low = HexValue(text[at + 1]);
    if (high < 0 || low < 0)
        return false;
    out = static_cast<char>(high * 16 + low);
    return true;
}

// The inverse of AppendKeyName. The path is split at backslashes before this runs, so a "%5C"
// becomes a backslash inside one name. An empty name is refused.
bool ParseKeyName(const CStringA& text, CStringA& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        char c;
        if (!ReadHexByte(text, i + 1, c))
            return false;
        out += c;
        // Skips the two digits; the loop's step takes care of the percent sign.
        i += 2;
    }
    return !out.empty();
}

// Reads a quoted text at pos; pos ends after the closing quote.
bool ParseQuoted(const CStringA& line, std::size_t& pos, CStringA& out)
{
    out.clear();
    if (pos >= line.size() || line[pos] != '"')
        return false;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character escapes nothing, so the text is refused.
        if (++pos >= line.size())
            return false;
        if (line[pos] == '"' || line[pos] == '\\') {
            out += line[pos];
        } else if (line[pos] == 'x') {
            char byte;
            if (!ReadHexByte(line, pos + 1, byte))
                return false;
            out += byte;
            pos += 2;
        } else {
            return false;
        }
    }
    // The line ended before a closing quote.
    return false;
}

// Reads a default value as @="text" and a named one as "n"=dword:0000000a or "n"=expand:"text".
// The line must not be empty, which Parse ensures by skipping empty lines first.
bool ParseValueLine(const CStringA& line, RegValue& value)
{
    std::size_t pos = 0;
    if (line[0] == '@') {
        value.name.clear();
        pos = 1;
    } else if (!ParseQuoted(line, pos, value.name)) {
        return false;
    }
    if (pos >= line.size() || line[pos] != '=')
        return false;
    ++pos;
    const CStringA rest = line.substr(pos);
    // rfind with position 0 tests only the start of the text, so it works as a prefix test.
    if (rest.rfind("dword:", 0) == 0) {
        const CStringA digits = rest.substr(6);
        // Exactly eight digits fill 32 bits, so number cannot overflow below.
        if (digits.size() != 8)
            return false;
        DWORD number = 0;
        for (char c : digits) {
            const int digit = HexValue(c);
            if (digit < 0)
                return false;
            number = number * 16 + static_cast<DWORD>(digit);
        }
        value.type = REG_DWORD;
        value.number = number;
        return true;
    }
    value.type = REG_SZ;
    if (rest.rfind("expand:", 0) == 0) {
        value.type = REG_EXPAND_SZ;
        pos += 7;
    }
    // Text after the closing quote makes the line invalid instead of being dropped.
    return ParseQuoted(line, pos, value.text) && pos == line.size();
}

// The key's own lines: its path, its flag and its values.
void AppendKeyLines(CStringA& out, const CStringA& path, const RegKey& key, bool isHive)
{
    // A hive exists without being named in the file, so its line is left out when it has nothing
    // to tell. Other keys are written even when empty, or they would vanish at the next load.
    if (!isHive || !key.values.empty() || key.writeProtected) {
        out += '[';
        out += path;
        out += "]\n";
        if (key.writeProtected)
            out += "!write-protected\n";
        for (const RegValue& value : key.values) {
            if (value.name.empty())
                out += '@';
            else
                AppendQuoted(out, value.name);
            out += '=';
            if (value.type == REG_DWORD) {
                char digits[16];
                std::snprintf(digits, sizeof digits, "dword:%08x", value.number);
                out += digits;
            } else {
                if (value.type == REG_EXPAND_SZ)
                    out += "expand:";
                AppendQuoted(out, value.text);
            }
            out += '\n';
        }
    }
}

// The key and its subtree, each key before its subkeys, these in name order. Walked with a list
// of levels, not by recursion: the depth is the file's.
void AppendKey(CStringA& out, const CStringA& prefix, const RegKey& top, bool isHive)
{
    struct Level
    {
        const RegKey* key;
        std::size_t pathLength;
        // A const iterator, because top is const; that lets one type serve the whole walk.
        decltype(top.subkeys.begin()) next;
    };
    // One buffer serves the whole walk: each level remembers the length of its own path, and the
    // buffer is cut back to it before a subkey's name is added.
    CStringA path = prefix;
    AppendKeyLines(out, path, top, isHive);
    std::vector<Level> levels{{&top, path.size(), top.subkeys.begin()}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.key->subkeys.end()) {
            levels.pop_back();
            continue;
        }
        // The iterator and the path are dealt with before push_back, which may move the levels and
        // leave the level reference dangling.
        const RegKey& subkey = *(level.next++)->second;
        path.resize(level.pathLength);
        path += '\\';
        AppendKeyName(path, subkey.name);
        AppendKeyLines(out, path, subkey, false);
        levels.push_back({&subkey, path.size(), subkey.subkeys.begin()});
    }
}

// What stat tells about a file, used to see without reading it whether the store has changed since
// it was loaded.
struct FileIdentity
{
    bool exists = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    // Two missing files compare equal, so the tree of a store without a file is not built anew for
    // every read.
    bool operator==(const FileIdentity& other) const
    {
        return exists == other.exists && regular == other.regular && device == other.device && inode == other.inode
               && size == other.size && modified.tv_sec == other.modified.tv_sec
               && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileIdentity IdentityOf(const struct stat& info)
{
    FileIdentity identity;
    identity.exists = true;
    identity.regular = S_ISREG(info.st_mode);
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    identity.modified = info.st_mtim;
    return identity;
}

FileIdentity IdentifyFile(const CStringA& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? IdentityOf(info) : FileIdentity{};
}

// Appends from the descriptor's current position to the end of the file. On failure out keeps what
// was read before.
bool ReadDescriptor(int fd, CStringA& out)
{
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// O_NONBLOCK: a FIFO put in the store's place meanwhile must not block the open.
int OpenStoreFile(const CStringA& path)
{
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// A write may take fewer bytes than asked, so the rest is offered again. A result of 0 counts as
// failure, or the loop could spin without progress.
bool WriteAll(int fd, const CStringA& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Takes the code back out of an HRESULT made from a Win32 error: 0x80070005 gives 5. Other
// HRESULTs carry no such code and become ERROR_INVALID_PARAMETER.
DWORD Win32ErrorOf(HRESULT hr)
{
    const auto bits = static_cast<std::uint32_t>(hr);
    return (bits & 0xFFFF0000u) == 0x80070000u ? bits & 0xFFFFu : ERROR_INVALID_PARAMETER;
}

bool UsesDefaultPath()
{
    const char* named = std::getenv("VARNOLIX_REGISTRY");
    return !named || !*named;
}

// ---- The store --------------------------------------------------------------------------------

class Store
{
public:
    // Guards the rest of the store, the open handles included. The methods do not take it
    // themselves: the caller must hold it, in most calls through Access.
    std::mutex mutex;
    RegKey hives[kHiveCount];
    // Handles given out and not yet closed. A caller's pointer is looked up here before it is
    // dereferenced, so an unknown one gives an error instead of a stray read.
    std::unordered_set<RegistryKeyHandle*> handles;

    // Brings the tree in line with the file the environment names now.
    LONG Sync()
    {
        // The path is worked out at every call, so a change of the environment takes effect at the
        // next one.
        const CStringA path = RegistryStorePath();
        const FileIdentity identity = IdentifyFile(path);
        if (!m_loaded || path != m_path || !(identity == m_identity))
            Load(path, identity);
        return Status();
    }

    // For a change: the tree as the file holds it now, read under an exclusive lock on the file
    // that is kept until EndChange, so that no other process writes the file in between. A file
    // renamed over while this waited for the lock is opened again. A store whose file does not
    // exist yet has nothing to lock: Save makes it only where no file has appeared meanwhile.
    LONG BeginChange()
    {
        const CStringA path = RegistryStorePath();
        for (;;) {
            const FileIdentity named = IdentifyFile(path);
            // Load fills in the seeded keys for a missing file and marks anything that is not a
            // regular file as corrupt. No lock is held on either path.
            if (!named.exists || !named.regular) {
                Load(path, named);
                return Status();
            }
            const int fd = OpenStoreFile(path);
            if (fd < 0) {
                // The file went away between the look and the open, so look again.
                if (errno == ENOENT)
                    continue;
                Load(path, named);
                return Status();
            }
            struct stat locked;
            // The name may have come to mean something else since the first look; the descriptor
            // tells what was really opened.
            if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
                ::close(fd);
                Load(path, IdentifyFile(path));
                return Status();
            }
            int result;
            // Waits until other holders let go; a signal only restarts the wait.
            while ((result = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            if (result != 0) {
                const int error = errno;
                ::close(fd);
                // The tree may be out of date, so the next call has to read the file again.
                m_loaded = false;
                return static_cast<LONG>(Win32ErrorFromErrno(error));
            }
            struct stat now;
            // Another writer's rename has put a new file at this path. The lock is then on the old
            // one, which no longer stands for the store.
            if (::stat(path.c_str(), &now) != 0 || now.st_dev != locked.st_dev || now.st_ino != locked.st_ino) {
                ::close(fd);
                continue;
            }
            CStringA text;
            // Taken again under the lock, because the size and time may have changed during the
            // wait and the identity must match the text read.
            const bool read = ::fstat(fd, &locked) == 0 && ReadDescriptor(fd, text);
            // From here on EndChange closes the descriptor, on the failing paths too.
            m_lockedFile = fd;
            Reset(path, IdentityOf(locked));
            if (!read)
                MarkCorrupt(0);
            else if (const std::size_t line = Parse(text))
                MarkCorrupt(line);
            return Status();
        }
    }

    // Lets other processes change the file again.
    void EndChange()
    {
        // Closing the descriptor gives up the lock; -1 means that none is held.
        if (m_lockedFile >= 0)
            ::close(m_lockedFile);
        m_lockedFile = -1;
    }

    // Writes the tree through a temporary file renamed over the store's file. When that fails,
    // the tree is read again from the file before the next call, which undoes the change in
    // memory too.
    LONG Save()
    {
        // Belongs between BeginChange and EndChange, where the tree is known to match the file
        // apart from the caller's change.
        const CStringA text = Serialize();
        // Only the default location gets its folders made; the folders of a path named by the
        // environment must exist already.
        if (UsesDefaultPath())
            MakeParentFolders(m_path, 0777);
        FileIdentity written;
        if (const LONG status = WriteThrough(text, written)) {
            m_loaded = false;
            return status;
        }
        // With the new identity recorded, the next call does not read back what was just written.
        m_identity = written;
        return ERROR_SUCCESS;
    }

    std::optional<RegStoreFault> Fault() const
    {
        if (!m_corrupt)
            return std::nullopt;
        return RegStoreFault{m_path, m_faultLine};
    }

    // Copies the handle's data out. A predefined hive handle has no entry in handles: it stands
    // for an empty path with full access.
    bool GetHandle(HKEY key, RegistryKeyHandle& out) const
    {
        const auto value = reinterpret_cast<std::uintptr_t>(key);
        if (value >= kFirstHiveHandle && value < kFirstHiveHandle + kHiveCount) {
            out.hive = static_cast<int>(value - kFirstHiveHandle);
            out.path.clear();
            out.access = KEY_ALL_ACCESS;
            return true;
        }
        if (!handles.count(key))
            return false;
        out = *key;
        return true;
    }

    // Follows the first depth names from the hive and gives null as soon as one is missing. The
    // pointer is good only until the tree is reloaded or the key deleted.
    RegKey* Resolve(int hive, const std::vector<CStringA>& path, std::size_t depth)
    {
        RegKey* key = &hives[hive];
        for (std::size_t i = 0; i < depth && key; ++i)
            key = key->FindSubkey(path[i]);
        return key;
    }
    RegKey* Resolve(const RegistryKeyHandle& handle)
    {
        return Resolve(handle.hive, handle.path, handle.path.size());
    }

private:
    LONG Status() const { return m_corrupt ? ERROR_BADDB : ERROR_SUCCESS; }

    // Puts text in the store's file and gives ERROR_SUCCESS, or the Windows error; written gets
    // what the file is then. The file replaced is the one the path leads to through its links,
    // which stay links; it keeps its owner, group and mode, and a new store is private to its
    // user. A new store is linked in, never renamed: it replaces no file that another process
    // made meanwhile (kStoreMadeMeanwhile).
    LONG WriteThrough(const CStringA& text, FileIdentity& written) const
    {
        // A rename onto a symbolic link would replace the link itself, so the file at its end is
        // found first.
        CStringA target;
        if (const HRESULT hr = ResolveFileLinks(m_path, &target); FAILED(hr))
            return static_cast<LONG>(Win32ErrorOf(hr));
        struct stat old;
        bool replaces = false;
        if (::stat(target.c_str(), &old) == 0) {
            if (!S_ISREG(old.st_mode))
                return ERROR_FILE_INVALID;
            replaces = true;
        } else if (errno != ENOENT) {
            return static_cast<LONG>(Win32ErrorFromErrno(errno));
        }
        // BeginChange found no file to lock, yet there is one now. Writing would discard the other
        // process's content.
        if (replaces && m_lockedFile < 0)
            return kStoreMadeMeanwhile;
        // Made beside the target, because neither rename nor link works across file systems.
        CStringA temporary = target + ".XXXXXX";
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0)
            return static_cast<LONG>(Win32ErrorFromErrno(errno));
        int error = 0;
        // Lets a write that returned 0 without setting errno be told apart below; it is reported
        // as EIO.
        errno = 0;
        struct stat info;
        // The owner first: changing it may clear set-user and set-group bits that the mode restores.
        if (replaces && ::fchown(fd, old.st_uid, old.st_gid) != 0)
            error = errno;
        else if (::fchmod(fd, replaces ? old.st_mode & 07777 : 0600) != 0)
            error = errno;
        else if (!WriteAll(fd, text))
            error = errno ? errno : EIO;
        // On the device before the rename: else a crash could leave an empty store in its place.
        else if (::fsync(fd) != 0 || ::fstat(fd, &info) != 0)
            error = errno;
        // Closing can report a late write error. An earlier error is kept, as it tells more about
        // the cause.
        if (::close(fd) != 0 && !error)
            error = errno;
        bool madeMeanwhile = false;
        // The rename swaps the files in one step, so a reader finds either the whole old text or
        // the whole new one.
        if (!error && replaces && ::rename(temporary.c_str(), target.c_str()) != 0)
            error = errno;
        // Unlike rename, link fails with EEXIST when the name is taken, so the check and the
        // creation are one step.
        if (!error && !replaces && ::link(temporary.c_str(), target.c_str()) != 0) {
            error = errno;
            madeMeanwhile = error == EEXIST;
        }
        // A linked file has two names and loses the temporary one here. After a successful rename
        // the temporary name is already gone.
        if (error || !replaces)
            ::unlink(temporary.c_str());
        if (madeMeanwhile)
            return kStoreMadeMeanwhile;
        if (error)
            return static_cast<LONG>(Win32ErrorFromErrno(error));
        // Taken from the descriptor before the file got its final name. Neither rename nor link
        // alters the fields that are compared.
        written = IdentityOf(info);
        return ERROR_SUCCESS;
    }

    // Empties the tree and takes on a new file. Open handles are left alone, since they find their
    // key again by path.
    void Reset(const CStringA& path, const FileIdentity& identity)
    {
        for (RegKey& hive : hives) {
            hive.ClearSubkeys();
            hive.values.clear();
            hive.writeProtected = false;
        }
        m_loaded = true;
        m_path = path;
        m_identity = identity;
        m_corrupt = false;
        m_faultLine = 0;
    }

    // Drops what was parsed before the bad line, so no half-read tree is served. The identity
    // stays, so reads do not parse the same bad file again until it changes.
    void MarkCorrupt(std::size_t line)
    {
        m_corrupt = true;
        m_faultLine = line;
        for (RegKey& hive : hives) {
            hive.ClearSubkeys();
            hive.values.clear();
        }
    }

    // Reads without a file lock, which suffices against this store's own writers because they
    // replace the file by rename.
    void Load(const CStringA& path, const FileIdentity& identity)
    {
        Reset(path, identity);
        if (!identity.exists) {
            // These keys exist only in memory at first and reach the file with the first change
            // that is saved.
            for (const auto& seeded : kSeededKeys) {
                std::vector<CStringA> parts;
                SplitPath(seeded.path, parts);
                RegKey* key = &hives[seeded.hive];
                for (const CStringA& part : parts) {
                    // Seeded paths share their beginnings, such as "*\ShellEx", so a part that is
                    // already there is reused.
                    RegKey* next = key->FindSubkey(part);
                    key = next ? next : &key->AddSubkey(part);
                }
            }
            return;
        }
        CStringA text;
        // Anything but a regular file (a FIFO, a folder) is refused like a file that cannot be read.
        if (!identity.regular || FAILED(ReadWholeFile(path, text)))
            MarkCorrupt(0);
        else if (const std::size_t line = Parse(text))
            MarkCorrupt(line);
    }

    // 0 when the whole text is read, else the number of the first line that is not valid.
    std::size_t Parse(const CStringA& text)
    {
        // The key that value and flag lines belong to. It is null until the first key line, so
        // such a line before it is an error.
        RegKey* current = nullptr;
        std::size_t start = 0;
        for (std::size_t number = 1; start < text.size(); ++number) {
            std::size_t end = text.find('\n', start);
            // The last line may lack its newline.
            if (end == CStringA::npos)
                end = text.size();
            CStringA line = text.substr(start, end - start);
            start = end + 1;
            // Accepts files saved with CRLF line ends.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            if (line[0] == '[') {
                // The size test rejects a lone "[", for which the length size - 2 would wrap
                // around.
                if (line.size() < 2 || line.back() != ']' || !(current = ParseKeyLine(line.substr(1, line.size() - 2))))
                    return number;
            } else if (line == "!write-protected") {
                if (!current)
                    return number;
                current->writeProtected = true;
            } else {
                RegValue value;
                if (!current || !ParseValueLine(line, value))
                    return number;
                // For a value named twice under one key the later line wins, its spelling of the
                // name included.
                if (RegValue* existing = current->FindValue(value.name))
                    *existing = std::move(value);
                else
                    current->values.push_back(std::move(value));
            }
        }
        return 0;
    }

    // Finds the key of a path line and makes the missing ones on the way, so parents need no lines
    // of their own. Null means an invalid line; keys made before the fault was seen are dropped by
    // MarkCorrupt.
    RegKey* ParseKeyLine(const CStringA& path)
    {
        const std::size_t first = path.find('\\');
        const CStringA hiveName = path.substr(0, first);
        RegKey* key = nullptr;
        for (int i = 0; i < kHiveCount; ++i)
            if (EqualsNoCase(hiveName, kHiveNames[i]))
                key = &hives[i];
        if (!key)
            return nullptr;
        if (first == CStringA::npos)
            return key;
        // Counted before any key is made: a line of a great many levels is refused at once.
        if (static_cast<std::size_t>(std::count(path.begin() + first, path.end(), '\\')) > kMaxKeyDepth)
            return nullptr;
        std::size_t begin = first + 1;
        for (;;) {
            const std::size_t end = path.find('\\', begin);
            CStringA name;
            // The limit applies to the decoded name, in which a "%5C" counts as one character.
            if (!ParseKeyName(path.substr(begin, end == CStringA::npos ? CStringA::npos : end - begin), name)
                || name.size() > kMaxKeyNameLength)
                return nullptr;
            RegKey* next = key->FindSubkey(name);
            key = next ? next : &key->AddSubkey(name);
            if (end == CStringA::npos)
                return key;
            begin = end + 1;
        }
    }

    // The text is built from the tree alone, so comments and blank lines added to the file by hand
    // are lost at the next save.
    CStringA Serialize() const
    {
        CStringA text = "# Registry of the Windows stand-ins\n";
        for (int i = 0; i < kHiveCount; ++i)
            AppendKey(text, kHiveNames[i], hives[i], true);
        return text;
    }

    bool m_loaded = false;
    bool m_corrupt = false;
    std::size_t m_faultLine = 0;
    // Where the tree was loaded from. Save writes here and does not ask the environment again, so
    // a change ends up in the file it was based on.
    CStringA m_path;
    FileIdentity m_identity;
    int m_lockedFile = -1;
};

// Made at first use, which C++ guarantees to happen once even when several threads arrive
// together.
Store& TheStore()
{
    static Store store;
    return store;
}

// The store, locked and in line with its file, and the key a handle names. For a change, the
// store's file is locked against other processes too, and read again (Store::BeginChange).
class Access
{
public:
    enum class Purpose
    {
        Read,
        Change,
    };

    // The mutex is not recursive, so a thread that holds one Access must not make a second.
    explicit Access(Purpose purpose = Purpose::Read)
        : m_lock(TheStore().mutex), m_purpose(purpose),
          m_status(purpose == Purpose::Change ? TheStore().BeginChange() : TheStore().Sync())
    {
    }
    ~Access()
    {
        // Runs before the members are destroyed, so the file lock is given up while the mutex is
        // still held.
        if (m_purpose == Purpose::Change)
            TheStore().EndChange();
    }
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

    Store& store() { return TheStore(); }
    LONG status() const { return m_status; }

    // ERROR_SUCCESS with key and handle set, or the reason the handle names no key.
    LONG Open(HKEY handle, RegistryKeyHandle& ref, RegKey*& key)
    {
        // A store that could not be loaded is reported ahead of a bad handle. The key pointer is
        // good only while this Access lives.
        if (m_status != ERROR_SUCCESS)
            return m_status;
        if (!store().GetHandle(handle, ref))
            return ERROR_INVALID_HANDLE;
        key = store().Resolve(ref);
        return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    }

private:
    // Must stay the first member: members are initialized in the order of declaration, and the
    // initializer of m_status already works on the store.
    std::lock_guard<std::mutex> m_lock;
    Purpose m_purpose;
    LONG m_status;
};

// Runs change (which ends in Store::Save when it changes anything) on the store as its file holds
// it now; again when a new store's file was made by another process meanwhile.
template <class Change>
LONG ChangeStore(Change change)
{
    // Attempts 0 to 100 make 101 tries before giving up. Each makes a new Access and so reads the
    // tree again, which is why change must look its keys up itself and hand out no result before
    // Save has succeeded.
    for (int attempt = 0;; ++attempt) {
        Access registry(Access::Purpose::Change);
        const LONG status = change(registry);
        if (status != kStoreMadeMeanwhile)
            return status;
        if (attempt == 100)
            return ERROR_FILE_EXISTS;
    }
}

// No parts give the key itself. A null key is allowed and gives null.
RegKey* Walk(RegKey* key, const std::vector<CStringA>& parts)
{
    for (const CStringA& part : parts) {
        if (!key)
            return nullptr;
        key = key->FindSubkey(part);
    }
    return key;
}

// The key that subKey names below an open key; ref gets the open key and parts the names of
// subKey.
LONG FindKey(Access& registry, HKEY key, LPCSTR subKey, RegistryKeyHandle& ref, std::vector<CStringA>& parts,
             RegKey*& target)
{
    // Errors come in a fixed order: store or handle first, then a malformed path, then a missing
    // key.
    RegKey* base;
    if (LONG status = registry.Open(key, ref, base))
        return status;
    if (!SplitPath(subKey, parts))
        return ERROR_BAD_PATHNAME;
    target = Walk(base, parts);
    return target ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

// Value data in the caller's buffer, with the size rules of RegQueryValueExA.
LONG CopyValueData(const RegValue& value, DWORD* type, BYTE* data, DWORD* size)
{
    if (type)
        *type = value.type;
    const bool isString = value.type != REG_DWORD;
    // Text needs room for its terminating null: "abc" needs 4 bytes.
    const DWORD needed = isString ? static_cast<DWORD>(value.text.size() + 1) : 4;
    // Without a buffer this is a question for the size, which a caller asks before it allocates.
    if (!data) {
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    }
    if (!size)
        return ERROR_INVALID_PARAMETER;
    // The size needed is told with ERROR_MORE_DATA and the buffer stays untouched, so the caller
    // can try again with a larger one.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (isString)
        std::memcpy(data, value.text.c_str(), needed);
    else
        std::memcpy(data, &value.number, 4);
    *size = needed;
    return ERROR_SUCCESS;
}

// The size passed in counts the terminating null and the size given back does not: "CLSID" needs 6
// and reports 5. When the buffer is too small, the size is left as it was.
LONG CopyName(const CStringA& name, LPSTR out, DWORD* size)
{
    if (!out || !size)
        return ERROR_INVALID_PARAMETER;
    if (*size <= name.size())
        return ERROR_MORE_DATA;
    std::memcpy(out, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

}  // namespace

CStringA RegistryStorePath()
{
    if (const char* named = std::getenv("VARNOLIX_REGISTRY"); named && *named)
        return named;
    CStringA base;
    // A relative path here is ignored, since it would name a different store for every working
    // directory.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        // Without HOME, the user database gives the home folder.
        if (!home || !*home) {
            const struct passwd* user = ::getpwuid(::getuid());
            home = user ? user->pw_dir : "";
        }
        base = CStringA(home) + "/.config";
    }
    return base + "/varnolix/registry";
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Access registry;
    RegistryKeyHandle ref;
    std::vector<CStringA> parts;
    RegKey* target;
    if (LONG status = FindKey(registry, key, subKey, ref, parts, target))
        return status;
    // Protection refuses only write rights, so a protected key can still be opened for reading.
    if ((access & kWriteRights) && target->writeProtected)
        return ERROR_ACCESS_DENIED;
    // The rights are those asked for now, not those of the handle it was opened through. The
    // handle lives until RegCloseKey.
    auto* handle = new RegistryKeyHandle{ref.hive, ref.path, access};
    handle->path.insert(handle->path.end(), parts.begin(), parts.end());
    registry.store().handles.insert(handle);
    *result = handle;
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                     const void* security, HKEY* result, DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return ChangeStore([&](Access& registry) -> LONG {
        RegistryKeyHandle ref;
        RegKey* base;
        if (LONG status = registry.Open(key, ref, base))
            return status;
        // Needed even when the key turns out to exist already and is only opened.
        if (!(ref.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        std::vector<CStringA> parts;
        // Both checks come before the tree is touched, so a refused path leaves no keys behind.
        if (!SplitPath(subKey, parts) || !FitsKeyLimits(ref.path.size(), parts))
            return ERROR_BAD_PATHNAME;

        // Only the parent of the first missing key can refuse: everything below it is new.
        RegKey* keyNow = base;
        // For "A\B\C" with only A present, existing ends at 1 and keyNow at A; B and C are then
        // made below it.
        std::size_t existing = 0;
        while (existing < parts.size()) {
            RegKey* next = keyNow->FindSubkey(parts[existing]);
            if (!next)
                break;
            keyNow = next;
            ++existing;
        }
        const bool creates = existing < parts.size();
        if (creates ? keyNow->writeProtected : ((access & kWriteRights) && keyNow->writeProtected))
            return ERROR_ACCESS_DENIED;
        for (std::size_t i = existing; i < parts.size(); ++i)
            keyNow = &keyNow->AddSubkey(parts[i]);
        // Merely opening an existing key leaves the file unwritten.
        if (creates)
            if (LONG status = registry.store().Save())
                return status;

        // Made only after a successful save, so an attempt that is repeated leaves no handle
        // behind.
        auto* handle = new RegistryKeyHandle{ref.hive, ref.path, access};
        handle->path.insert(handle->path.end(), parts.begin(), parts.end());
        registry.store().handles.insert(handle);
        *result = handle;
        if (disposition)
            *disposition = creates ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY key)
{
    const auto value = reinterpret_cast<std::uintptr_t>(key);
    // The predefined hives are not allocated, so closing one does nothing and succeeds.
    if (value >= kFirstHiveHandle && value < kFirstHiveHandle + kHiveCount)
        return ERROR_SUCCESS;
    // Takes only the mutex and leaves the file alone, so handles can be closed even when the store
    // is corrupt.
    std::lock_guard<std::mutex> lock(TheStore().mutex);
    // Only a pointer found in the set is deleted; closing a handle again gives
    // ERROR_INVALID_HANDLE, as long as its address has not been reused for a new one.
    if (!TheStore().handles.erase(key))
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size)
{
    return ChangeStore([&](Access& registry) -> LONG {
        RegistryKeyHandle ref;
        RegKey* target;
        if (LONG status = registry.Open(key, ref, target))
            return status;
        if (!(ref.access & KEY_SET_VALUE) || target->writeProtected)
            return ERROR_ACCESS_DENIED;
        RegValue value;
        value.name = valueName ? valueName : "";
        value.type = type;
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            // Null data with size 0 is accepted and stores an empty string.
            if (!data && size)
                return ERROR_INVALID_PARAMETER;
            const char* text = reinterpret_cast<const char*>(data);
            // Stops at the first null or at size, whichever comes first. "abc" passed with size 4
            // or size 3 is stored as the same three characters.
            value.text.assign(text ? text : "", text ? strnlen(text, size) : 0);
        } else if (type == REG_DWORD) {
            if (!data || size != 4)
                return ERROR_INVALID_PARAMETER;
            std::memcpy(&value.number, data, 4);
        } else {
            return ERROR_INVALID_PARAMETER;
        }
        if (RegValue* existing = target->FindValue(value.name)) {
            // Setting a value again changes its data but keeps the spelling it was first stored
            // with.
            value.name = existing->name;
            *existing = std::move(value);
        } else {
            target->values.push_back(std::move(value));
        }
        return registry.store().Save();
    });
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size)
{
    Access registry;
    RegistryKeyHandle ref;
    RegKey* target;
    if (LONG status = registry.Open(key, ref, target))
        return status;
    if (!(ref.access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    const RegValue* value = target->FindValue(valueName ? valueName : "");
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    return CopyValueData(*value, type, data, size);
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName)
{
    return ChangeStore([&](Access& registry) -> LONG {
        RegistryKeyHandle ref;
        RegKey* target;
        if (LONG status = registry.Open(key, ref, target))
            return status;
        if (!(ref.access & KEY_SET_VALUE) || target->writeProtected)
            return ERROR_ACCESS_DENIED;
        const RegValue* value = target->FindValue(valueName ? valueName : "");
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        // The values lie contiguously, so the pointer difference is the index to erase.
        target->values.erase(target->values.begin() + (value - target->values.data()));
        return registry.store().Save();
    });
}

namespace {

// Deletes the subkey path under base; whole trees only when tree is set.
LONG DeleteKey(HKEY key, LPCSTR subKey, bool tree)
{
    return ChangeStore([&](Access& registry) -> LONG {
        RegistryKeyHandle ref;
        RegKey* base;
        if (LONG status = registry.Open(key, ref, base))
            return status;
        std::vector<CStringA> parts;
        if (!SplitPath(subKey, parts))
            return ERROR_BAD_PATHNAME;
        // An empty path means the open key itself: its contents are deleted, but the key and its
        // handles stay.
        if (parts.empty()) {
            if (!tree)
                return ERROR_INVALID_PARAMETER;
            if (!(ref.access & KEY_ENUMERATE_SUB_KEYS) || !(ref.access & KEY_QUERY_VALUE))
                return ERROR_ACCESS_DENIED;
            // Checked for the whole subtree before the first deletion, so a refusal leaves
            // everything in place.
            if (base->AnyProtected())
                return ERROR_ACCESS_DENIED;
            base->ClearSubkeys();
            base->values.clear();
            return registry.store().Save();
        }
        if (tree && (!(ref.access & KEY_ENUMERATE_SUB_KEYS) || !(ref.access & KEY_QUERY_VALUE)))
            return ERROR_ACCESS_DENIED;
        // Copied, because pop_back destroys the original.
        const CStringA last = parts.back();
        parts.pop_back();
        RegKey* parent = Walk(base, parts);
        RegKey* target = parent ? parent->FindSubkey(last) : nullptr;
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        // Deleting a key changes its parent too, so the parent's protection counts as well.
        if (parent->writeProtected || (tree ? target->AnyProtected() : target->writeProtected))
            return ERROR_ACCESS_DENIED;
        if (!tree && !target->subkeys.empty())
            return ERROR_ACCESS_DENIED;
        // Frees the target with its subtree. Handles still open on those keys report
        // ERROR_KEY_DELETED at their next use, unless the path has been made again.
        parent->subkeys.erase(last);
        return registry.store().Save();
    });
}

}  // namespace

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey)
{
    if (!subKey || !*subKey)
        return ERROR_INVALID_PARAMETER;
    return DeleteKey(key, subKey, false);
}

LONG RegDeleteTreeA(HKEY key, LPCSTR subKey)
{
    return DeleteKey(key, subKey, true);
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* reserved, LPSTR keyClass,
                   DWORD* classSize, void* lastWriteTime)
{
    Access registry;
    RegistryKeyHandle ref;
    RegKey* target;
    if (LONG status = registry.Open(key, ref, target))
        return status;
    if (!(ref.access & KEY_ENUMERATE_SUB_KEYS))
        return ERROR_ACCESS_DENIED;
    if (index >= target->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    // Subkeys are numbered in name order without regard to case. Deleting one moves the later ones
    // down, so a loop that deletes as it goes should ask for index 0 again or count backwards.
    auto it = target->subkeys.begin();
    std::advance(it, index);
    // Keys have no class here, so the caller gets an empty one.
    if (keyClass && classSize && *classSize)
        keyClass[0] = '\0';
    if (classSize)
        *classSize = 0;
    return CopyName(it->second->name, name, nameSize);
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* reserved, DWORD* type, BYTE* data,
                   DWORD* dataSize)
{
    Access registry;
    RegistryKeyHandle ref;
    RegKey* target;
    if (LONG status = registry.Open(key, ref, target))
        return status;
    if (!(ref.access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    if (index >= target->values.size())
        return ERROR_NO_MORE_ITEMS;
    const RegValue& value = target->values[index];
    // The name comes first, so when the data buffer is then too small, the name and its size have
    // already been written.
    if (LONG status = CopyName(value.name, name, nameSize))
        return status;
    return CopyValueData(value, type, data, dataSize);
}

// Checks neither the flag nor the handle's rights, so protection can be lifted again. The flag is
// saved with the key and so holds for other processes too.
LONG RegSetKeyWriteProtected(HKEY root, LPCSTR subKey, bool writeProtected)
{
    return ChangeStore([&](Access& registry) -> LONG {
        RegistryKeyHandle ref;
        std::vector<CStringA> parts;
        RegKey* target;
        if (LONG status = FindKey(registry, root, subKey, ref, parts, target))
            return status;
        target->writeProtected = writeProtected;
        return registry.store().Save();
    });
}

namespace {

// Null for a failure of any kind. The pointer leads into the tree, so the caller's Access must
// outlive its use.
const RegValue* FindValueAt(Access& registry, HKEY root, LPCSTR subKey, LPCSTR valueName)
{
    RegistryKeyHandle ref;
    std::vector<CStringA> parts;
    RegKey* target;
    if (FindKey(registry, root, subKey, ref, parts, target))
        return nullptr;
    return target->FindValue(valueName ? valueName : "");
}

}  // namespace

bool RegKeyExists(HKEY root, LPCSTR subKey)
{
    Access registry;
    RegistryKeyHandle ref;
    std::vector<CStringA> parts;
    RegKey* target;
    return FindKey(registry, root, subKey, ref, parts, target) == ERROR_SUCCESS;
}

std::optional<CStringA> RegReadString(HKEY root, LPCSTR subKey, LPCSTR valueName)
{
    Access registry;
    const RegValue* value = FindValueAt(registry, root, subKey, valueName);
    // A REG_EXPAND_SZ text is returned as stored, with its variables not expanded.
    if (!value || value->type == REG_DWORD)
        return std::nullopt;
    // The copy for the caller is made before registry is destroyed and the mutex released.
    return value->text;
}

std::optional<DWORD> RegReadDword(HKEY root, LPCSTR subKey, LPCSTR valueName)
{
    Access registry;
    const RegValue* value = FindValueAt(registry, root, subKey, valueName);
    if (!value || value->type != REG_DWORD)
        return std::nullopt;
    return value->number;
}

CStringA RegExportText(HKEY root, LPCSTR subKey)
{
    Access registry;
    RegistryKeyHandle ref;
    std::vector<CStringA> parts;
    RegKey* target;
    if (FindKey(registry, root, subKey, ref, parts, target))
        return "";
    CStringA prefix = kHiveNames[ref.hive];
    // Read ref.path from here on as the full path below the hive, the open key's part included.
    ref.path.insert(ref.path.end(), parts.begin(), parts.end());
    // Spell the path with the names as the keys keep them.
    RegKey* key = &registry.store().hives[ref.hive];
    for (const CStringA& part : ref.path) {
        // Cannot be null: FindKey has just followed the same names under the same lock.
        key = key->FindSubkey(part);
        prefix += '\\';
        AppendKeyName(prefix, key->name);
    }
    CStringA text;
    // An empty path means a hive, whose own line is left out when it has no values and no flag.
    AppendKey(text, prefix, *target, ref.path.empty());
    return text;
}

// Making the Access already checks the file. Its status is not consulted, because a corrupt store
// is just what is asked about here.
std::optional<RegStoreFault> RegFindStoreFault()
{
    Access registry;
    return registry.store().Fault();
}
