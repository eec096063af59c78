// Win32 implementation of the platform layer.
#ifdef _WIN32

#include "platform.h"
#include "pdf_donusturucu.h"
#include "platform_ic.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <io.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <aclapi.h>
#include <objbase.h>
#include <sddl.h>
#include <shellapi.h>

namespace mirvelta::platform {

// The flag values of platform.h are the system's own.
static_assert(SUREC_AYRIK_KONSOLSUZ == DETACHED_PROCESS);
static_assert(SUREC_YENI_KONSOL == CREATE_NEW_CONSOLE);
static_assert(SUREC_UNICODE_ORTAM == CREATE_UNICODE_ENVIRONMENT);
static_assert(SUREC_GENIS_BASLANGIC == EXTENDED_STARTUPINFO_PRESENT);
static_assert(SUREC_PENCERESIZ_KONSOL == CREATE_NO_WINDOW);

namespace {
// wchar_t is 16 bits wide on Windows, so the UTF-16 units of the QString carry over one to one.
std::wstring genis(const QString& s) {
    return s.toStdWString();
}

// Closes a handle when it goes out of scope.
struct Tutamac {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit Tutamac(HANDLE t) : h(t) {}
    ~Tutamac() {
        if (gecerli()) {
            ::CloseHandle(h);
        }
    }
    // A copy would close the same handle a second time, possibly after the system has reused its
    // value.
    Tutamac(const Tutamac&) = delete;
    Tutamac& operator=(const Tutamac&) = delete;
    // Both failure values count as no handle: CreateFileW reports failure with
    // INVALID_HANDLE_VALUE, other calls with null.
    bool gecerli() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
};
} // namespace

bool ic::sistemde_ac(const QString& hedef, bool url_mi) {
    // Only a file path gets backslashes (C:/a/b becomes C:\a\b); a URL must keep its forward
    // slashes.
    const std::wstring w = genis(url_mi ? hedef : QDir::toNativeSeparators(hedef));
    // The shell may hand the request to a COM server (a program's file-type handler): COM must be
    // ready on this thread. An apartment of another kind already set up here serves as well.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // No verb: the file type's default one (not every type has "open").
    const HINSTANCE sonuc = ::ShellExecuteW(nullptr, nullptr, w.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Each successful CoInitializeEx needs its own CoUninitialize, and S_FALSE (COM already set up
    // here in the same mode) is a success too. RPC_E_CHANGED_MODE is a failure that took no
    // reference, so undoing it would take down somebody else's initialisation.
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return reinterpret_cast<INT_PTR>(sonuc) > 32; // values up to 32 are error codes
}

// --- Single instance --------------------------------------------------------------------------------

struct TekOrnekKilidi::Ic {
    QString ad;
    // Non-null exactly while the lock is held; al(), birak() and alindi() go by this handle, while
    // durum only reports the outcome.
    HANDLE tutamac = nullptr;
    KilitDurumu durum = KilitDurumu::Bos;
};

TekOrnekKilidi::TekOrnekKilidi(const QString& ad) : ic_(std::make_unique<Ic>()) {
    ic_->ad = ad;
}

TekOrnekKilidi::~TekOrnekKilidi() {
    birak();
}

// Asks for a named mutex and learns from the error code whether the name was there before. Calling
// it again while the lock is held succeeds without a second handle, so one birak() is enough.
bool TekOrnekKilidi::al() {
    if (ic_->tutamac != nullptr) {
        return true;
    }
    // Not initially owned: the mutex marks the instance by existing.
    const std::wstring ad = genis(ic_->ad);
    HANDLE h = ::CreateMutexW(nullptr, FALSE, ad.c_str());
    // Read before any other system call can overwrite it: CreateMutexW returns a handle for a new
    // and for an existing mutex alike, and only this code tells them apart.
    const DWORD hata = ::GetLastError();
    if (h == nullptr) {
        // Access denied means that the name exists but its security keeps this process from
        // opening it, so it counts as held elsewhere.
        ic_->durum = hata == ERROR_ACCESS_DENIED ? KilitDurumu::BaskaSurecte : KilitDurumu::Kurulamadi;
        return false;
    }
    // The handle must go at once. The mutex lives as long as any handle to it is open, so keeping
    // this one would make the name look taken even after the real holder has ended.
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
    // Asks the C runtime for the system handle behind the descriptor; it still belongs to f and
    // must not be closed here. FlushFileBuffers covers only data already handed to the system, so
    // the caller has to empty Qt's own write buffer with flush() first.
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
    // Replaces an existing target in the same call. MOVEFILE_COPY_ALLOWED is not given, so a move
    // to another volume fails instead of turning into a copy; gecici therefore has to lie on the
    // volume of hedef.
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

namespace {
// The locked byte lies far beyond any content, so that others can still read what the holder wrote
// (a locked range cannot be read by another process on Windows).
OVERLAPPED kilit_bolgesi() {
    OVERLAPPED ov{};
    ov.Offset = 0;
    // The high half counts in units of 2^32 bytes, so 0x40000000 (2^30) puts the byte at offset
    // 2^62; Windows allows locks past the end of a file. Locking and unlocking must name the same
    // range, which is why both take it from here.
    ov.OffsetHigh = 0x40000000;
    return ov;
}
} // namespace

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

// Opens or creates the file and then locks one byte of it. The lock marks the holder, not the
// file's existence, so a file left behind by an ended process is no obstacle.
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
        // Holders of this lock open the file with full sharing and do not collide here; a sharing
        // violation comes from an opener that allows less.
        ic_->durum = kod == ERROR_SHARING_VIOLATION ? KilitDurumu::BaskaSurecte : KilitDurumu::Kurulamadi;
        return false;
    }
    OVERLAPPED ov = kilit_bolgesi();
    // Fails at once instead of waiting when another process holds the byte.
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov)) {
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
        // Unlocked explicitly, because the system gives no promise on how soon it drops the locks
        // of a closed handle. The file itself stays on disk.
        OVERLAPPED ov = kilit_bolgesi();
        ::UnlockFileEx(ic_->tutamac, 0, 1, 0, &ov);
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

// Replaces the whole content of the locked file. Works only between a successful al() and birak();
// without the lock it returns false and leaves hata as it was.
bool DosyaKilidi::yaz(const QByteArray& icerik) {
    if (ic_->tutamac == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER bas{};
    // Cutting the file to zero length first leaves no tail of a longer earlier text: writing 42
    // over 12345 would otherwise give 42345. The locked byte is unaffected, as it lies far outside
    // the content.
    if (!::SetFilePointerEx(ic_->tutamac, bas, nullptr, FILE_BEGIN) || !::SetEndOfFile(ic_->tutamac)) {
        ic_->hata = sistem_hatasi(::GetLastError());
        return false;
    }
    DWORD yazilan = 0;
    if (!::WriteFile(ic_->tutamac, icerik.constData(), static_cast<DWORD>(icerik.size()), &yazilan,
                     nullptr) ||
        yazilan != static_cast<DWORD>(icerik.size())) {
        ic_->hata = sistem_hatasi(::GetLastError());
        return false;
    }
    return true;
}

// --- Screen -----------------------------------------------------------------------------------------

QRect masaustu_calisma_alani() {
    RECT r{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
        return {};
    }
    // The right and bottom edges lie just outside the area, so plain differences give the size:
    // left 0 and right 1920 make a width of 1920.
    return QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                 static_cast<int>(r.bottom - r.top));
}

double ekran_dpi() {
    HDC dc = ::GetDC(nullptr);
    if (dc == nullptr) {
        return 96.0;
    }
    // Horizontal dots per logical inch: 96 stands for 100 % scaling, 120 for 125 %. A zero answer
    // falls back to 96, so the result is always positive.
    const int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
    ::ReleaseDC(nullptr, dc);
    return dpi > 0 ? static_cast<double>(dpi) : 96.0;
}

// --- Memory -----------------------------------------------------------------------------------------

int bellek_yuku_yuzde() {
    MEMORYSTATUSEX durum{};
    durum.dwLength = sizeof(durum);
    if (!::GlobalMemoryStatusEx(&durum)) {
        // -1 cannot be mistaken for a load, which runs from 0 to 100.
        return -1;
    }
    return static_cast<int>(durum.dwMemoryLoad);
}

// --- Processes --------------------------------------------------------------------------------------

namespace {
QString sistem_klasoru() {
    wchar_t tampon[MAX_PATH + 1];
    const UINT n = ::GetSystemDirectoryW(tampon, MAX_PATH + 1);
    // On success n is the length without the terminating null; when the buffer is too small it is
    // the size needed, so a larger n means that no path was delivered.
    if (n == 0 || n > MAX_PATH) {
        return {};
    }
    return QString::fromWCharArray(tampon, static_cast<int>(n));
}

// The null device, as a handle the child may inherit.
HANDLE bos_aygit(DWORD erisim) {
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof(sa);
    // CreateProcessW rejects a handle list that contains a handle not marked inheritable, so
    // surec_olustur depends on this flag.
    sa.bInheritHandle = TRUE;
    return ::CreateFileW(L"NUL", erisim, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
}

// Starts `uygulama` (a full path) with the command line `satir`: no window, standard input and outputs
// on the null device, and no other handle of this process inherited.
bool surec_olustur(const QString& uygulama, const QString& satir, const QString& calisma_dizini,
                   qint64* pid) {
    const std::wstring u = genis(QDir::toNativeSeparators(uygulama));
    const std::wstring s = genis(satir);
    std::vector<wchar_t> tampon(s.begin(), s.end()); // CreateProcessW may write into it
    tampon.push_back(L'\0');
    const std::wstring dizin = genis(QDir::toNativeSeparators(calisma_dizini));

    const Tutamac girdi(bos_aygit(GENERIC_READ));
    const Tutamac cikti(bos_aygit(GENERIC_WRITE));
    if (!girdi.gecerli() || !cikti.gecerli()) {
        return false;
    }
    // The first call is expected to fail and only fills in the bytes needed for a list of one
    // attribute; the second one sets the list up in a buffer of that size.
    SIZE_T boyut = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &boyut);
    std::vector<unsigned char> liste_alani(boyut); // operator new: aligned for any object
    auto* liste = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(liste_alani.data());
    if (boyut == 0 || !::InitializeProcThreadAttributeList(liste, 1, 0, &boyut)) {
        return false;
    }
    // The list keeps a pointer to this array instead of copying it, so the array must live until
    // the list is deleted. The output handle appears once although it serves two streams.
    HANDLE miras[2] = {girdi.h, cikti.h};
    BOOL tamam = ::UpdateProcThreadAttribute(liste, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, miras,
                                             sizeof(miras), nullptr, nullptr);
    STARTUPINFOEXW si{};
    si.StartupInfo.cb = sizeof(si);
    si.StartupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    si.StartupInfo.wShowWindow = SW_HIDE;
    si.StartupInfo.hStdInput = girdi.h;
    si.StartupInfo.hStdOutput = cikti.h;
    si.StartupInfo.hStdError = cikti.h;
    si.lpAttributeList = liste;
    PROCESS_INFORMATION pi{};
    if (tamam) {
        // Inheritance must be TRUE for the handle list to work, and the list then narrows it to
        // the two null-device handles. The null environment passes on this process's own, and an
        // empty calisma_dizini means this process's current folder.
        tamam = ::CreateProcessW(u.c_str(), tampon.data(), nullptr, nullptr, TRUE, windows_surec_bayraklari(),
                                 nullptr, calisma_dizini.isEmpty() ? nullptr : dizin.c_str(), &si.StartupInfo,
                                 &pi);
    }
    ::DeleteProcThreadAttributeList(liste);
    if (!tamam) {
        return false;
    }
    // Closing the two handles below does not end the child. Once it exits, the system may give its
    // pid to another process.
    if (pid != nullptr) {
        *pid = static_cast<qint64>(pi.dwProcessId);
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return true;
}
} // namespace

bool ayrik_baslat(const QString& program, const QStringList& argumanlar, const QString& calisma_dizini,
                  qint64* pid) {
    if (program.isEmpty()) {
        return false;
    }
    // Always started by its full path: a bare name is looked up on PATH only, never in the program's
    // own folder or the current one, where CreateProcessW would look first.
    const QString yol = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
    if (yol.isEmpty()) {
        return false;
    }
    const QString yerel = QDir::toNativeSeparators(yol);
    return surec_olustur(yerel, windows_komut_satiri(yerel, argumanlar), calisma_dizini, pid);
}

// Runs a script through the cmd.exe of the system folder, named by its full path so that PATH and
// the current folder have no say. A relative script path is refused, as its meaning would depend
// on the current folder. The script starts in its own folder.
bool betik_baslat(const QString& betik) {
    const QFileInfo bilgi(betik);
    if (betik.isEmpty() || !bilgi.isAbsolute()) {
        return false;
    }
    const QString sistem = sistem_klasoru();
    if (sistem.isEmpty()) {
        return false;
    }
    const QString cmd = QDir::toNativeSeparators(
        QDir(QDir::fromNativeSeparators(sistem)).filePath(QStringLiteral("cmd.exe")));
    const QString satir = cmd_betik_satiri(cmd, QDir::toNativeSeparators(bilgi.absoluteFilePath()));
    if (satir.isEmpty()) {
        return false;
    }
    return surec_olustur(cmd, satir, bilgi.absolutePath(), nullptr);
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

namespace {
QString sid_metni(PSID sid) {
    LPWSTR metin = nullptr;
    if (sid == nullptr || !::ConvertSidToStringSidW(sid, &metin)) {
        return {};
    }
    const QString sonuc = QString::fromWCharArray(metin);
    ::LocalFree(metin);
    return sonuc;
}

// The SID of the user this process runs as.
QString kullanici_sid() {
    HANDLE jeton = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &jeton)) {
        return {};
    }
    const Tutamac kapat(jeton);
    // The first query only yields the size, since SIDs vary in length. The SID pointer in the
    // second answer points into tampon, so the text is made while the buffer still lives.
    DWORD boyut = 0;
    ::GetTokenInformation(jeton, TokenUser, nullptr, 0, &boyut);
    if (boyut == 0) {
        return {};
    }
    std::vector<unsigned char> tampon(boyut);
    if (!::GetTokenInformation(jeton, TokenUser, tampon.data(), boyut, &boyut)) {
        return {};
    }
    return sid_metni(reinterpret_cast<TOKEN_USER*>(tampon.data())->User.Sid);
}

// Reduces one access entry to what ozel_klasor_guvenligi_uygun judges. A SID is read only from the
// plain allow entry; object entries have further fields between mask and SID, so SidStart would
// not be the right place there.
ErisimGirdisi girdi_oku(const void* ace) {
    const auto* baslik = static_cast<const ACE_HEADER*>(ace);
    ErisimGirdisi g;
    // An inherit-only entry grants nothing on the folder itself; it is only handed on to what is
    // created inside.
    g.yalniz_devir = (baslik->AceFlags & INHERIT_ONLY_ACE) != 0;
    // Every kind of entry keeps its access mask right after the header.
    g.haklar = static_cast<const ACCESS_ALLOWED_ACE*>(ace)->Mask;
    switch (baslik->AceType) {
    case ACCESS_ALLOWED_ACE_TYPE:
        g.tur = ErisimGirdisi::Tur::Izin;
        g.sid = sid_metni(const_cast<DWORD*>(&static_cast<const ACCESS_ALLOWED_ACE*>(ace)->SidStart));
        break;
    case ACCESS_DENIED_ACE_TYPE:
    case ACCESS_DENIED_OBJECT_ACE_TYPE:
    case ACCESS_DENIED_CALLBACK_ACE_TYPE:
    case ACCESS_DENIED_CALLBACK_OBJECT_ACE_TYPE:
        g.tur = ErisimGirdisi::Tur::Ret;
        break;
    default:
        g.tur = ErisimGirdisi::Tur::Diger;
        break;
    }
    return g;
}

// Whether `yol` is a real folder (no link or junction) owned by `kullanici` that nobody else can write to.
bool klasor_ozel(const std::wstring& yol, const QString& kullanici) {
    // One handle serves all the checks, so they describe the same object even if the path is
    // changed meanwhile. FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder at all.
    const Tutamac h(::CreateFileW(yol.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr));
    if (!h.gecerli()) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION bilgi{};
    if (!::GetFileInformationByHandle(h.h, &bilgi) ||
        (bilgi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (bilgi.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return false;
    }
    // sahip and liste point into tanim, so only tanim is freed, and only after both have been
    // used.
    PSID sahip = nullptr;
    PACL liste = nullptr;
    PSECURITY_DESCRIPTOR tanim = nullptr;
    if (::GetSecurityInfo(h.h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &sahip,
                          nullptr, &liste, nullptr, &tanim) != ERROR_SUCCESS) {
        return false;
    }
    QList<ErisimGirdisi> girdiler;
    bool okundu = true;
    // A missing list grants everyone full access, whereas an empty one grants nobody anything.
    // girdiler is empty in both cases, so the check gets the difference as its own argument.
    if (liste != nullptr) {
        for (DWORD i = 0; i < liste->AceCount; ++i) {
            void* ace = nullptr;
            if (!::GetAce(liste, i, &ace)) {
                // An entry that cannot be read might grant anything, so the folder is refused.
                okundu = false;
                break;
            }
            girdiler.append(girdi_oku(ace));
        }
    }
    const bool uygun =
        okundu && ozel_klasor_guvenligi_uygun(sid_metni(sahip), kullanici, liste != nullptr, girdiler);
    ::LocalFree(tanim);
    return uygun;
}
} // namespace

QString ozel_gecici_klasor() {
    const QString taban = gecici_klasor();
    const QString kullanici = kullanici_sid();
    if (taban.isEmpty() || kullanici.isEmpty()) {
        return {};
    }
    const QString yol = QDir(taban).filePath(QStringLiteral("mirvelta"));
    const std::wstring w = genis(QDir::toNativeSeparators(yol));
    // Made with its final security in one step: owned by the user, open to the user alone, nothing
    // inherited from the folder above.
    const std::wstring sddl = genis(QStringLiteral("O:%1D:P(A;OICI;FA;;;%1)").arg(kullanici));
    // In the SDDL text P blocks inherited entries, and OICI passes the one allow entry on to files
    // and folders made inside. Both %1 take the same SID from the one arg() call.
    PSECURITY_DESCRIPTOR tanim = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &tanim,
                                                                nullptr)) {
        return {};
    }
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof(sa);
    sa.lpSecurityDescriptor = tanim;
    sa.bInheritHandle = FALSE;
    const BOOL yapildi = ::CreateDirectoryW(w.c_str(), &sa);
    const DWORD hata = ::GetLastError();
    ::LocalFree(tanim);
    // An existing folder is accepted at this point, but CreateDirectoryW leaves its security as it
    // was, which is why klasor_ozel has to look at the result in either case.
    if (!yapildi && hata != ERROR_ALREADY_EXISTS) {
        return {};
    }
    // Just made or found there: it must be a real folder of this user that nobody else can write to.
    if (!klasor_ozel(w, kullanici)) {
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
        // The code is cast to unsigned and padded to eight digits, so an invalid class string
        // reads 800401f3 and not as a negative number.
        if (neden != nullptr) {
            *neden = QStringLiteral("Word.Application kayıtlı değil (HRESULT 0x%1)")
                         .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
        }
        return false;
    }
    return true;
}

bool ic::word_ile_pdf(const QString&, const QString&, QString* hata) {
    // Word's own conversion is not wired in yet: the LibreOffice route follows.
    *hata = QStringLiteral("Word otomasyonu ile PDF dönüştürme bu sürümde yok");
    return false;
}

// --- Bounded processes ------------------------------------------------------------------------------

SurecSonucu sinirli_calistir(const QString& program, const QStringList& argumanlar,
                             std::chrono::milliseconds sure_siniri) {
    // The result tells three outcomes apart: basladi false with hata set when the start failed,
    // zaman_asimi true when the limit passed, otherwise cikis_kodu with the beginning of the error
    // output in hata.
    SurecSonucu sonuc;
    QProcess p;
    p.setProgram(program);
    p.setArguments(argumanlar);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
        a->flags |= SUREC_PENCERESIZ_KONSOL;
    });
    p.start();
    if (!p.waitForStarted(30'000)) {
        sonuc.hata = p.errorString();
        return sonuc;
    }
    sonuc.basladi = true;
    // waitForFinished takes an int: a limit of 30 days is 2,592,000,000 ms, above the int maximum
    // of 2,147,483,647, and is cut down to it.
    const int sure = static_cast<int>(std::min<qint64>(sure_siniri.count(), std::numeric_limits<int>::max()));
    if (!p.waitForFinished(sure)) {
        sonuc.zaman_asimi = true;
        // soffice.exe starts soffice.bin: the whole tree goes, through the system's own taskkill.
        const QString sistem = sistem_klasoru();
        // The /T option finds the children through their living parent, so taskkill must run
        // before p.kill().
        if (!sistem.isEmpty()) {
            QProcess sonlandir;
            sonlandir.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
                a->flags |= SUREC_PENCERESIZ_KONSOL;
            });
            sonlandir.start(QDir(sistem).filePath(QStringLiteral("taskkill.exe")),
                            {QStringLiteral("/PID"), QString::number(p.processId()), QStringLiteral("/T"),
                             QStringLiteral("/F")});
            sonlandir.waitForFinished(10'000);
        }
        // Still needed when taskkill could not be run or failed; the wait afterwards lets QProcess
        // notice the end before p is destroyed.
        p.kill();
        p.waitForFinished(10'000);
        return sonuc;
    }
    // -1 marks a crash, for which exitCode() has no meaningful value.
    sonuc.cikis_kodu = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    sonuc.hata = QString::fromLocal8Bit(p.readAllStandardError()).trimmed().left(500);
    return sonuc;
}

} // namespace mirvelta::platform

#endif // _WIN32
