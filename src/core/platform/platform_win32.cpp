// Win32 implementation of the platform layer.
#ifdef _WIN32

#include "platform.h"
#include "platform_ic.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <string>
#include <vector>

#include <io.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

namespace mirvelta::platform {

namespace {
std::wstring genis(const QString& s) {
    return s.toStdWString();
}
} // namespace

bool ic::sistemde_ac(const QString& hedef, bool url_mi) {
    const std::wstring w = genis(url_mi ? hedef : QDir::toNativeSeparators(hedef));
    const HINSTANCE sonuc = ::ShellExecuteW(nullptr, L"open", w.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(sonuc) > 32; // values up to 32 are error codes
}

// --- Single instance --------------------------------------------------------------------------------

struct TekOrnekKilidi::Ic {
    QString ad;
    HANDLE tutamac = nullptr;
    KilitDurumu durum = KilitDurumu::Bos;
};

TekOrnekKilidi::TekOrnekKilidi(const QString& ad) : ic_(std::make_unique<Ic>()) {
    ic_->ad = ad;
}

TekOrnekKilidi::~TekOrnekKilidi() {
    birak();
}

bool TekOrnekKilidi::al() {
    if (ic_->tutamac != nullptr) {
        return true;
    }
    // Not initially owned: the mutex marks the instance by existing.
    const std::wstring ad = genis(ic_->ad);
    HANDLE h = ::CreateMutexW(nullptr, FALSE, ad.c_str());
    const DWORD hata = ::GetLastError();
    if (h == nullptr) {
        ic_->durum = hata == ERROR_ACCESS_DENIED ? KilitDurumu::BaskaSurecte : KilitDurumu::Kurulamadi;
        return false;
    }
    if (hata == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(h);
        ic_->durum = KilitDurumu::BaskaSurecte;
        return false;
    }
    ic_->tutamac = h;
    ic_->durum = KilitDurumu::Alindi;
    return true;
}

void TekOrnekKilidi::birak() {
    if (ic_ && ic_->tutamac != nullptr) {
        ::ReleaseMutex(ic_->tutamac); // fails harmlessly: the mutex was never owned
        ::CloseHandle(ic_->tutamac);
        ic_->tutamac = nullptr;
        ic_->durum = KilitDurumu::Bos;
    }
}

bool TekOrnekKilidi::alindi() const {
    return ic_->tutamac != nullptr;
}

KilitDurumu TekOrnekKilidi::durum() const {
    return ic_->durum;
}

// --- Files ------------------------------------------------------------------------------------------

namespace {
QString sistem_hatasi(DWORD kod) {
    return qt_error_string(static_cast<int>(kod));
}
} // namespace

bool diske_yaz(QFileDevice& f, QString* hata) {
    const int fd = f.handle();
    const intptr_t ham = fd >= 0 ? ::_get_osfhandle(fd) : -1;
    if (ham == -1) {
        *hata = QStringLiteral("dosya açık değil");
        return false;
    }
    if (!::FlushFileBuffers(reinterpret_cast<HANDLE>(ham))) {
        *hata = sistem_hatasi(::GetLastError());
        return false;
    }
    return true;
}

bool yerine_koy(const QString& gecici, const QString& hedef, QString* hata) {
    const std::wstring g = genis(QDir::toNativeSeparators(gecici));
    const std::wstring h = genis(QDir::toNativeSeparators(hedef));
    if (!::MoveFileExW(g.c_str(), h.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *hata = sistem_hatasi(::GetLastError());
        return false;
    }
    return true;
}

bool klasoru_diske_yaz(const QString&, QString*) {
    // MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk.
    return true;
}

struct DosyaKilidi::Ic {
    QString yol;
    HANDLE tutamac = INVALID_HANDLE_VALUE;
    KilitDurumu durum = KilitDurumu::Bos;
    QString hata;
};

DosyaKilidi::DosyaKilidi(const QString& yol) : ic_(std::make_unique<Ic>()) {
    ic_->yol = yol;
}

DosyaKilidi::~DosyaKilidi() {
    birak();
}

bool DosyaKilidi::al() {
    if (ic_->tutamac != INVALID_HANDLE_VALUE) {
        return true;
    }
    const std::wstring yol = genis(QDir::toNativeSeparators(ic_->yol));
    // FILE_FLAG_OPEN_REPARSE_POINT: a planted link or junction is opened itself, never followed.
    HANDLE h = ::CreateFileW(yol.c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD kod = ::GetLastError();
        ic_->hata = sistem_hatasi(kod);
        ic_->durum = kod == ERROR_SHARING_VIOLATION ? KilitDurumu::BaskaSurecte : KilitDurumu::Kurulamadi;
        return false;
    }
    OVERLAPPED ov{};
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &ov)) {
        const DWORD kod = ::GetLastError();
        ::CloseHandle(h);
        ic_->hata = sistem_hatasi(kod);
        ic_->durum = kod == ERROR_LOCK_VIOLATION || kod == ERROR_IO_PENDING ? KilitDurumu::BaskaSurecte
                                                                            : KilitDurumu::Kurulamadi;
        return false;
    }
    ic_->tutamac = h;
    ic_->hata.clear();
    ic_->durum = KilitDurumu::Alindi;
    return true;
}

void DosyaKilidi::birak() {
    if (ic_ && ic_->tutamac != INVALID_HANDLE_VALUE) {
        OVERLAPPED ov{};
        ::UnlockFileEx(ic_->tutamac, 0, MAXDWORD, MAXDWORD, &ov);
        ::CloseHandle(ic_->tutamac);
        ic_->tutamac = INVALID_HANDLE_VALUE;
        ic_->durum = KilitDurumu::Bos;
    }
}

bool DosyaKilidi::alindi() const {
    return ic_->tutamac != INVALID_HANDLE_VALUE;
}

KilitDurumu DosyaKilidi::durum() const {
    return ic_->durum;
}

QString DosyaKilidi::hata() const {
    return ic_->hata;
}

// --- Screen -----------------------------------------------------------------------------------------

QRect masaustu_calisma_alani() {
    RECT r{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
        return {};
    }
    return QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                 static_cast<int>(r.bottom - r.top));
}

double ekran_dpi() {
    HDC dc = ::GetDC(nullptr);
    if (dc == nullptr) {
        return 96.0;
    }
    const int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
    ::ReleaseDC(nullptr, dc);
    return dpi > 0 ? static_cast<double>(dpi) : 96.0;
}

// --- Memory -----------------------------------------------------------------------------------------

int bellek_yuku_yuzde() {
    MEMORYSTATUSEX durum{};
    durum.dwLength = sizeof(durum);
    if (!::GlobalMemoryStatusEx(&durum)) {
        return -1;
    }
    return static_cast<int>(durum.dwMemoryLoad);
}

// --- Processes --------------------------------------------------------------------------------------

bool ayrik_baslat(const QString& program, const QStringList& argumanlar, const QString& calisma_dizini,
                  qint64* pid) {
    if (program.isEmpty()) {
        return false;
    }
    const QString yerel_program = QDir::toNativeSeparators(program);
    // A full path is started as it is; a bare name is looked up by the system from the command line.
    const bool tam_yol = QFileInfo(program).isAbsolute();
    const std::wstring uygulama = genis(yerel_program);
    const std::wstring satir = genis(windows_komut_satiri(yerel_program, argumanlar));
    std::vector<wchar_t> tampon(satir.begin(), satir.end()); // CreateProcessW may write into it
    tampon.push_back(L'\0');
    const std::wstring dizin = genis(QDir::toNativeSeparators(calisma_dizini));

    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi{};
    const BOOL tamam =
        ::CreateProcessW(tam_yol ? uygulama.c_str() : nullptr, tampon.data(), nullptr, nullptr, FALSE,
                         CREATE_NO_WINDOW | DETACHED_PROCESS | CREATE_UNICODE_ENVIRONMENT, nullptr,
                         calisma_dizini.isEmpty() ? nullptr : dizin.c_str(), &si, &pi);
    if (!tamam) {
        return false;
    }
    if (pid != nullptr) {
        *pid = static_cast<qint64>(pi.dwProcessId);
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return true;
}

// --- Folders ----------------------------------------------------------------------------------------

QString gecici_klasor() {
    wchar_t tampon[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, tampon);
    if (n == 0 || n > MAX_PATH) {
        return QDir::cleanPath(QDir::tempPath());
    }
    return QDir::cleanPath(QDir::fromNativeSeparators(QString::fromWCharArray(tampon, static_cast<int>(n))));
}

QString ozel_gecici_klasor() {
    // The user's temporary folder is already closed to other users; a folder of our own inside it,
    // never a link or junction planted there.
    const QString yol = QDir(gecici_klasor()).filePath(QStringLiteral("mirvelta"));
    const QFileInfo bilgi(yol);
    if (bilgi.isSymLink() || bilgi.isJunction() || (bilgi.exists() && !bilgi.isDir())) {
        return {};
    }
    if (!QDir().mkpath(yol)) {
        return {};
    }
    return yol;
}

// --- Word automation --------------------------------------------------------------------------------

bool word_otomasyonu_var(QString* neden) {
    // Word's automation server is registered under its ProgID when Word is installed.
    const HRESULT baslat = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CLSID clsid{};
    const HRESULT hr = ::CLSIDFromProgID(L"Word.Application", &clsid);
    if (SUCCEEDED(baslat)) {
        ::CoUninitialize();
    }
    if (FAILED(hr)) {
        if (neden != nullptr) {
            *neden = QStringLiteral("Word.Application kayıtlı değil (HRESULT 0x%1)")
                         .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
        }
        return false;
    }
    return true;
}

} // namespace mirvelta::platform

#endif // _WIN32
