#pragma once

// The version resource of a Windows program file, as Explorer's Properties
// read it.
#include <windows.h>

#include <string>
#include <vector>

namespace fernwick::test {

class VersionResource {
  public:
    explicit VersionResource(const std::wstring& path) {
        DWORD ignored = 0;
        m_data.resize(GetFileVersionInfoSizeW(path.c_str(), &ignored));
        GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(m_data.size()), m_data.data());
    }
    // The value `name` of the US English, UTF-16 string table, or "<none>".
    std::wstring Value(const std::wstring& name) const {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring key = L"\\StringFileInfo\\040904B0\\" + name;
        if (m_data.empty() || !VerQueryValueW(m_data.data(), key.c_str(), &value, &length)) {
            return L"<none>";
        }
        return static_cast<const wchar_t*>(value);
    }
    const VS_FIXEDFILEINFO* Fixed() const {
        void* value = nullptr;
        UINT length = 0;
        return !m_data.empty() && VerQueryValueW(m_data.data(), L"\\", &value, &length)
                   ? static_cast<const VS_FIXEDFILEINFO*>(value)
                   : nullptr;
    }

  private:
    std::vector<char> m_data;
};

// The path of this program's own file.
inline std::wstring OwnPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace fernwick::test
